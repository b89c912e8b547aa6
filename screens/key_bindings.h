// The key-bindings screen (state 30): asks for the eight bindable keys one after
// another (they stand for W, S, A, D, 1, 2, 3 and 4 in play) and keeps each in
// the settings record. Escape leaves, keeping the keys bound so far.
#pragma once

#include <string>


inline constexpr int kBindingCount = 8;

// The binding being asked for, 0..8.
int GetBindingIndex();
// Keys that menus need (Enter, Space and the arrows): never bound, so the menus
// can always be worked from the keyboard.
bool IsMenuKey(int key);
// Line k of the screen: 0 the title, 1..8 the bindings as the screen shows them.
std::string GetKeyBindingsLine(int line);

// The screen's callbacks (enter, update, draw), named in the screen table.
void EnterKeyBindings(); void UpdateKeyBindings(); void DrawKeyBindings();
