// Input: plain state tables that the window procedure and the game-pad poll fill
// and that every screen reads. Keys are virtual-key codes 0..255; mouse buttons
// are 0 left, 1 middle, 2 right. Game pads have no input path of their own: they
// are turned into the same keys, mouse buttons, wheel values and cursor moves.
// Main thread only.
#pragma once

#include <cstdint>

#include "platform/pad.h"

// Keys that the key-bindings screen accepts: 8, 9, 12, 13, 16..20, 27, 32..57,
// 65..90, 96..123.
constexpr bool IsBindableKey(int key) {
  return key == 8 || key == 9 || key == 12 || key == 13 || (key >= 16 && key <= 20) || key == 27 ||
         (key >= 32 && key <= 57) || (key >= 65 && key <= 90) || (key >= 96 && key <= 123);
}

// Directions: 0 up/forward (Up arrow or 'W'), 1 down/backward (Down or 'S'),
// 2 left (Left or 'A'), 3 right (Right or 'D').
enum Direction : int { kDirectionUp = 0, kDirectionDown = 1, kDirectionLeft = 2, kDirectionRight = 3 };

// ---- Queries ----
bool IsKeyDown(int key);
bool WasKeyReleased(int key);
bool WasAnyKeyReleased();
// The lowest bindable key released this frame; 0 when none, and 0 when Escape is
// the lowest one.
int GetReleasedKey();
// The key's name for the key-bindings screen; "" for keys outside the bindable set.
const char* GetKeyName(int key);
bool IsMouseButtonDown(int button);
bool WasMouseButtonClicked(int button);
float GetCursorX();
float GetCursorY();
int32_t GetCursorPixelX();
int32_t GetCursorPixelY();
int32_t GetMouseWheel();
bool IsDirectionDown(int direction);
bool WasDirectionReleased(int direction);
// Direction k of the driving controls through the DirectionMap (k = 0..3).
bool IsMappedDirectionDown(int k);
bool WasMappedDirectionReleased(int k);
bool IsDirectionMapShuffled();
int GetDirectionMapEntry(int k);
bool IsAzertyLayout();
bool IsPadActive();
bool IsPadNavigating();
bool IsUpKeyDown();
bool IsDownKeyDown();
bool IsLeftKeyDown();
bool IsRightKeyDown();

// ---- Setters ----
void SetKeyState(int key, bool down);
void SetMouseButtonState(int button, bool down);
void SetCursorPosition(float x, float y);
void SetPadCursorPosition(float x, float y);
void SetMouseCursorPixel(int32_t x, int32_t y);
void SetCursorPixelPosition(int32_t x, int32_t y);
void SetMouseWheel(int32_t value);
void AddMouseWheel(int32_t delta);
void ResetDirectionMap();
void ShuffleDirectionMap();
void ClearPadActive();

// ---- Per frame and events ----
// Empties the key-release table and the click flags (end of every idle loop turn).
void ClearFrameInput();
// Everything up: keys, releases, mouse buttons, clicks.
void ClearInput();
void ClearMouseButtons();
// Clears the tables and notes whether the keyboard is AZERTY.
void DetectKeyboardLayout();

// ---- Game pads ----
inline constexpr int kPadDeadZone = 8192;        // -8192..8192 inclusive does nothing
inline constexpr int kPadTriggerThreshold = 96;  // a trigger at 96 or more is pressed
inline constexpr uint16_t kPadActivationMask = 0xF3FF;

void InitPads();
// Once per drawn frame, after the frame timer.
void PollPads();
// Moves the cursor with one stick axis: kinds 16 left x, 17 left y, 18 right x,
// 19 right y.
void MovePadCursor(int kind, int value);
// The on-road right-stick aim (and, for UpdatePadSticks, the left stick's keys).
void UpdatePadAim(int leftX, int leftY, int rightX, int rightY, bool paused);
void UpdatePadSticks(int leftX, int leftY, int rightX, int rightY, bool paused);
// The pad that last pressed a button; -1 before any.
int GetActivePad();
