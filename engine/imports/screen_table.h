// What the game tells the engine about each screen state: its callbacks, how the
// music behaves there and the mouse cursor it shows. The game owns the table
// (screens/screen_table.cpp); the screen state machine, the music levels and the
// cursor read it. The state numbers are stored in the save file and never change.
#pragma once

#include <cstdint>

#include "engine/app/screen_state.h"

struct TextureRecord;

// The cursor a screen shows this frame.
struct ScreenCursor {
  TextureRecord* texture;  // null: no cursor this frame
  bool centred;            // centred on the pointer, else drawn by its top-left corner
  float scale;             // 0: the picture's own size
};

struct ScreenEntry {
  ScreenCallbacks callbacks;
  // While this screen is the requested one the music plays at the full option
  // level (elsewhere it follows the fade).
  bool musicAtFullLevel;
  // On entering the screen the music goes on when this answers true; null: the
  // music stops.
  bool (*musicGoesOn)();
  // The cursor of the screen; null: the arrow, drawn by its corner.
  ScreenCursor (*cursor)();
};

// The entry of a state 1..33, null for any other value. The engine asks only for
// the states its edition has (33, the texture browser, is extended-only).
const ScreenEntry* GetScreenEntry(int32_t state);

// The road screens: states 9 and 10 are one driving screen, switched between
// without a transition.
bool IsRoadScreen(int32_t state);
