// Keyboard, mouse, cursor and direction tables.
#include "engine/input/input.h"
#include "engine/input/input_internal.h"

#include <cstring>
#include <utility>

#include "engine/core/game_random.h"
#include "platform/pad.h"
#include "engine/input/input_test_seams.h"

namespace {

// Setters fill plain tables of what is down, what was released or clicked and where the cursor is,
// and the queries read them back without side effects. A release or click flag is raised on the
// way up and stays until ClearFrameInput, a full clear or a later event drops it, so screens must
// read it within the same loop turn. The down tables outlive the turn, which is how holding works.
// Driving controls go through one more step, a permutation of the four directions that can be
// shuffled. The mouse and the pad share one screen-unit cursor but keep separate pixel positions.
uint8_t g_keyDown[256];
uint8_t g_keyReleased[256];
uint8_t g_mouseDown[3];
uint8_t g_mouseClicked[3];
// The screen-unit cursor is kept once: the mouse and the pad always wrote both
// copies with the same values.
float g_cursorX = 0.5f;
float g_cursorY = 0.5f;
int32_t g_mousePixelX = 0, g_mousePixelY = 0;
int32_t g_padPixelX = 0, g_padPixelY = 0;
int32_t g_mouseWheel = 0;
bool g_azerty = false;
// Entry k is the real direction that control k listens to. It stays a permutation of 0..3, because
// it is changed only by the reset and by swaps.
int32_t g_directionMap[4] = {0, 1, 2, 3};
// The pad drives the cursor (set when a pad presses a button, cleared by every
// mouse button, wheel and keyboard event).
bool g_padActive = false;

// Clamps instead of rejecting, so the tables are never overrun: button 5 counts as 2 and button -1
// as 0.
int ButtonIndex(int button) { return button > 2 ? 2 : (button < 0 ? 0 : button); }

// One row per Direction value, holding the arrow key's code and then the letter, so the row order
// must follow the enum.
constexpr int kDirectionKeys[4][2] = {{38, 'W'}, {40, 'S'}, {37, 'A'}, {39, 'D'}};


}  // namespace

bool PadActiveFlag() { return g_padActive; }
bool IsPadActive() { return g_padActive; }
bool IsPadNavigating() { return g_padActive; }
void ClearPadActive() { g_padActive = false; }
void SetPadActive() { g_padActive = true; }

bool IsKeyDown(int key) { return g_keyDown[key & 0xFF] != 0; }
bool WasKeyReleased(int key) { return g_keyReleased[key & 0xFF] != 0; }

bool WasAnyKeyReleased() {
  for (int key = 8; key <= 123; ++key) {
    if (IsBindableKey(key) && g_keyReleased[key]) return true;
  }
  return false;
}

// Escape ends the search with 0 even when a higher key came up in the same frame: 27 with 65 gives
// 0, but 13 with 27 gives 13. When WasAnyKeyReleased is true and this returns 0, Escape was the
// lowest key.
int GetReleasedKey() {
  for (int key = 8; key <= 123; ++key) {
    if (IsBindableKey(key) && g_keyReleased[key]) return key == 27 ? 0 : key;
  }
  return 0;
}

const char* GetKeyName(int key) {
  static const char* const kDigits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  static const char* const kLetters[26] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                           "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
  static const char* const kNumPad[10] = {"Num Pad 0", "Num Pad 1", "Num Pad 2", "Num Pad 3", "Num Pad 4",
                                          "Num Pad 5", "Num Pad 6", "Num Pad 7", "Num Pad 8", "Num Pad 9"};
  static const char* const kFunction[12] = {"F1", "F2", "F3", "F4", "F5", "F6",
                                            "F7", "F8", "F9", "F10", "F11", "F12"};
  // Indexed by key - 32, so 37 takes entry 5, "Left Arrow". The other range tables work the same
  // way from their own first code.
  static const char* const k32to47[16] = {"Spacebar", "Page Up", "Page Down", "End", "Home", "Left Arrow",
                                          "Up Arrow", "Right Arrow", "Down Arrow", "Select", "Print",
                                          "Execute", "Print Screen", "Insert", "Delete", "Help"};
  static const char* const k106to111[6] = {"*", "+", "Separator", "-", ".", "/"};
  switch (key) {
    case 8: return "Backspace";
    case 9: return "Tab";
    case 12: return "Clear";
    case 13: return "Enter";
    case 16: return "Shift";
    case 17: return "Control";
    case 18: return "Alt";
    case 19: return "Pause";
    case 20: return "Caps Lock";
    case 27: return "Escape";
    default: break;
  }
  if (key >= 32 && key <= 47) return k32to47[key - 32];
  if (key >= 48 && key <= 57) return kDigits[key - 48];
  if (key >= 65 && key <= 90) return kLetters[key - 65];
  if (key >= 96 && key <= 105) return kNumPad[key - 96];
  if (key >= 106 && key <= 111) return k106to111[key - 106];
  if (key >= 112 && key <= 123) return kFunction[key - 112];
  return "";
}

bool IsMouseButtonDown(int button) { return g_mouseDown[ButtonIndex(button)] != 0; }
bool WasMouseButtonClicked(int button) { return g_mouseClicked[ButtonIndex(button)] != 0; }
float GetCursorX() { return g_cursorX; }
float GetCursorY() { return g_cursorY; }
// The flag picks the copy, so the reported pixel can change when the pad becomes active or
// inactive without any movement.
int32_t GetCursorPixelX() { return PadActiveFlag() ? g_padPixelX : g_mousePixelX; }
int32_t GetCursorPixelY() { return PadActiveFlag() ? g_padPixelY : g_mousePixelY; }
int32_t GetMouseWheel() { return g_mouseWheel; }

bool IsDirectionDown(int direction) {
  if (direction < 0 || direction > 3) return false;
  return IsKeyDown(kDirectionKeys[direction][0]) || IsKeyDown(kDirectionKeys[direction][1]);
}

bool WasDirectionReleased(int direction) {
  if (direction < 0 || direction > 3) return false;
  return WasKeyReleased(kDirectionKeys[direction][0]) || WasKeyReleased(kDirectionKeys[direction][1]);
}

// Looks k up in the map and then tests both keys of the direction found: with entry 0 holding 2,
// control 0 answers to Left or 'A'.
bool IsMappedDirectionDown(int k) {
  if (k < 0 || k > 3) return false;
  return IsDirectionDown(g_directionMap[k]);
}

bool WasMappedDirectionReleased(int k) {
  if (k < 0 || k > 3) return false;
  return WasDirectionReleased(g_directionMap[k]);
}

bool IsDirectionMapShuffled() {
  return g_directionMap[0] != 0 || g_directionMap[1] != 1 || g_directionMap[2] != 2 || g_directionMap[3] != 3;
}

int GetDirectionMapEntry(int k) { return (k < 0 || k > 3) ? -1 : g_directionMap[k]; }

bool IsAzertyLayout() { return g_azerty; }
bool IsUpKeyDown() { return IsKeyDown(38); }
bool IsDownKeyDown() { return IsKeyDown(40); }
bool IsLeftKeyDown() { return IsKeyDown(37); }
bool IsRightKeyDown() { return IsKeyDown(39); }

void SetKeyState(int key, bool down) {
  key &= 0xFF;
  // A second up in the same frame wipes the release: only an up after a down counts.
  if (!down) g_keyReleased[key] = g_keyDown[key] != 0 ? 1 : 0;
  g_keyDown[key] = down ? 1 : 0;
}

// Each call rewrites the click flag, so a new press in the same frame drops an earlier click,
// while a key's release flag survives a new press.
void SetMouseButtonState(int button, bool down) {
  int b = ButtonIndex(button);
  g_mouseClicked[b] = (g_mouseDown[b] == 1 && !down) ? 1 : 0;
  g_mouseDown[b] = down ? 1 : 0;
}

void SetCursorPosition(float x, float y) {
  g_cursorX = x;
  g_cursorY = y;
}

void SetPadCursorPosition(float x, float y) { SetCursorPosition(x, y); }

void SetMouseCursorPixel(int32_t x, int32_t y) {
  g_mousePixelX = x;
  g_mousePixelY = y;
}

// Writes both copies, so the pixel position stays put when control passes from the pad back to the
// mouse. SetMouseCursorPixel leaves the pad's copy alone.
void SetCursorPixelPosition(int32_t x, int32_t y) {
  g_mousePixelX = g_padPixelX = x;
  g_mousePixelY = g_padPixelY = y;
}

void SetMouseWheel(int32_t value) { g_mouseWheel = value; }
void AddMouseWheel(int32_t delta) {
  // Wrap like the classic 32-bit sum instead of overflowing.
  g_mouseWheel = static_cast<int32_t>(static_cast<uint32_t>(g_mouseWheel) + static_cast<uint32_t>(delta));
}

void ResetDirectionMap() {
  for (int k = 0; k < 4; ++k) g_directionMap[k] = k;
}

// Swaps from the current order, not from a fresh one, and may end on the identity, in which case
// IsDirectionMapShuffled answers false. Each call takes four numbers from GameRand.
void ShuffleDirectionMap() {
  for (int k = 0; k < 4; ++k) {
    int j = GameRand() & 3;
    std::swap(g_directionMap[k], g_directionMap[j]);
  }
}

// The down tables must stay, or a held key would stop counting as held after one frame. The wheel
// value is not reset here either.
void ClearFrameInput() {
  std::memset(g_keyReleased, 0, sizeof g_keyReleased);
  std::memset(g_mouseClicked, 0, sizeof g_mouseClicked);
}

// With the down bytes at 0, the later up event of a key or button still physically held raises no
// release or click.
void ClearInput() {
  std::memset(g_keyDown, 0, sizeof g_keyDown);
  std::memset(g_keyReleased, 0, sizeof g_keyReleased);
  std::memset(g_mouseDown, 0, sizeof g_mouseDown);
  std::memset(g_mouseClicked, 0, sizeof g_mouseClicked);
}

void ClearMouseButtons() {
  std::memset(g_mouseDown, 0, sizeof g_mouseDown);
  std::memset(g_mouseClicked, 0, sizeof g_mouseClicked);
}

void DetectKeyboardLayout() {
  ClearInput();
  g_azerty = plat::IsAzertyKeyboard();
}

void SetAzertyLayoutForTest(bool azerty) { g_azerty = azerty; }
