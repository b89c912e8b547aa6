// The window procedure, the key remapping, the cursor confinement and the cursor
// sprite, and the shell's globals.
#include <cstring>

#include "engine/app/display_modes.h"
#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/assets/texture_table.h"
#include "engine/core/game_observer.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/store/settings.h"
#include "engine/game_interface.h"

plat::WindowHandle MainWindow = nullptr;
uint8_t WindowUsable = 0;
uint8_t CursorShown = 0;
uint8_t QuitRequested = 0;
uint8_t NoVsync = 0;
int32_t ClientWidth = 0;
int32_t ClientHeight = 0;
TextureRecord* ArrowCursor = nullptr;
TextureRecord* GunnerAimCursor = nullptr;
TextureRecord* PlainAimCursor = nullptr;
TextureRecord* HandCursor = nullptr;

namespace {
// When the texture table frees its records the cursors let go of theirs until
// start-up makes them again.
void ForgetCursorPictures() {
  for (TextureRecord** c : {&ArrowCursor, &GunnerAimCursor, &PlainAimCursor, &HandCursor}) ForgetTextureRecord(*c);
}
const bool kCursorPicturesHeld = RegisterTextureHolder(&ForgetCursorPictures);
}  // namespace

void RequestQuit() { QuitRequested = 1; }

int RemapKey(uintptr_t wparam) {
  if (wparam & 0x7F) ClearPadActive();
  int key = static_cast<int>(wparam & 0xFF);
  // On AZERTY keyboards Z and Q sit where W and A are on others.
  if (IsAzertyLayout()) {
    if (key == 'Z') {
      key = 'W';
    } else if (key == 'Q') {
      key = 'A';
    }
  }
  if (key != 0 && GetScreenState() != ScreenState::KeyBindings) {
    // The first bound slot holding this key gives its fixed key.
    static constexpr int kSlotKeys[8] = {'W', 'S', 'A', 'D', '1', '2', '3', '4'};
    const uint8_t* bound = GetSettings()->boundKeys;
    for (int slot = 0; slot < 8; ++slot) {
      if (bound[slot] == key) {
        key = kSlotKeys[slot];
        break;
      }
    }
  }
  return key;
}

namespace {

void ReleaseMouseForFrame() {
  if (IsPadActive()) return;
  SetMouseWheel(0);
  for (int b = 0; b < 3; ++b) SetMouseButtonState(b, false);
}

// The cursor sprite at the cursor: centred on it or by its top-left corner; a
// scale other than 0 draws it scaled by that factor.
void DrawCursorPicture(TextureRecord* texture, bool centred, float scale) {
  Sprite sprite;
  sprite.texture = texture;
  sprite.x = GetCursorX();
  sprite.y = GetCursorY();
  if (centred) {
    sprite.flags = static_cast<uint8_t>(sprite.flags | kSpriteCentred);
  } else {
    sprite.flags = static_cast<uint8_t>(sprite.flags & ~kSpriteCentred);
  }
  if (GameObserver* o = ActiveGameObserver()) o->OnCursorDrawn(texture, centred, scale);
  if (scale != 0.0f) {
    DrawSpritesScaled(&sprite, 1, scale);
  } else {
    DrawSprites(&sprite, 1, 0.0f, 0.0f);
  }
}

void MouseButton(int button, bool down) {
  ClearPadActive();
  SetMouseButtonState(button, down);
}

}  // namespace

intptr_t WindowProc(plat::WindowHandle window, const plat::Message& m) {
  switch (m.id) {
    case plat::kMsgDestroy:
      SaveSettings();
      plat::PostQuitMessage(0);
      return 0;
    case plat::kMsgSize:
      ClientWidth = static_cast<int32_t>(plat::LowWord(static_cast<uintptr_t>(m.lparam)));
      ClientHeight = static_cast<int32_t>(plat::HighWord(static_cast<uintptr_t>(m.lparam)));
      return 0;
    case plat::kMsgActivate:
      WindowUsable = plat::HighWord(m.wparam) == 0 ? 1 : 0;
      SetWindowFocus(false);
      return 0;
    case plat::kMsgSetFocus:
      ClearInput();
      SetWindowFocus(true);
      break;
    case plat::kMsgKillFocus:
      ClearInput();
      SetWindowFocus(false);
      break;
    case plat::kMsgNcMouseMove:
      ReleaseMouseForFrame();
      CursorShown = 0;
      break;
    case plat::kMsgLButtonDown:
    case plat::kMsgNcLButtonDown:
      MouseButton(0, true);
      break;
    case plat::kMsgLButtonUp:
    case plat::kMsgNcLButtonUp:
      MouseButton(0, false);
      break;
    case plat::kMsgRButtonDown:
    case plat::kMsgNcRButtonDown:
      MouseButton(2, true);
      break;
    case plat::kMsgRButtonUp:
    case plat::kMsgNcRButtonUp:
      MouseButton(2, false);
      break;
    case plat::kMsgMButtonDown:
    case plat::kMsgNcMButtonDown:
      MouseButton(1, true);
      break;
    case plat::kMsgMButtonUp:
    case plat::kMsgNcMButtonUp:
      MouseButton(1, false);
      break;
    case plat::kMsgKeyDown:
    case plat::kMsgKeyUp:
      SetKeyState(RemapKey(m.wparam), m.id == plat::kMsgKeyDown);
      return 0;
    case plat::kMsgSysKeyDown:
    case plat::kMsgSysKeyUp:
      // Alt and Alt combinations (Alt+F4 among them) and F10 do nothing.
      ClearInput();
      return 0;
    case plat::kMsgSysCommand:
      if (m.wparam == plat::kSysCommandScreenSave || m.wparam == plat::kSysCommandMonitorPower) {
        // Refuse the screen saver and the monitor power-off.
        SaveSettings();
        return 0;
      }
      break;
    case plat::kMsgMouseMove: {
      plat::HideSystemCursor();
      if (!IsPadActive()) {
        SetMouseWheel(0);
        // The words are signed: while a button is held the pointer is still
        // followed to the left of and above the window.
        const int x = static_cast<int16_t>(plat::LowWord(static_cast<uintptr_t>(m.lparam)));
        const int y = static_cast<int16_t>(plat::HighWord(static_cast<uintptr_t>(m.lparam)));
        SetMouseCursorPixel(x, y);
        // The cursor goes where the pointer is on the picture as the display
        // mode shows it (letterboxed or centred). A minimised window has no
        // client area: the last position stays.
        float u = 0.0f, v = 0.0f;
        if (ClientPixelToScreenUnits(x, y, ClientWidth, ClientHeight, &u, &v)) SetCursorPosition(u, v);
      }
      CursorShown = 1;
      break;
    }
    case plat::kMsgMouseWheel: {
      ClearPadActive();
      if (plat::LowWord(m.wparam) & plat::kMouseKeyMiddleButton) break;
      const int d = static_cast<int16_t>(plat::HighWord(m.wparam));
      if (d != 0) {
        AddMouseWheel(d);
      } else {
        SetMouseWheel(0);
      }
      break;
    }
    default:
      break;
  }
  plat::DefaultWindowProc(window, m);
  return 0;
}

void ConfineCursor() {
  const int32_t s = GetScreenState();
  if (!IsRoadScreen(s) && s != ScreenState::Shop) return;
  if (IsPaused()) return;
  int x = 0, y = 0;
  plat::GetCursorPos(x, y);
  const plat::Rect r = plat::GetWindowOuterRect(MainWindow);
  int cx = x < r.left ? r.left : (x > r.right ? r.right : x);
  int cy = y < r.top ? r.top : (y > r.bottom ? r.bottom : y);
  if (cx != x || cy != y) plat::SetCursorPos(cx, cy);
}

void DrawMouseCursor() {
  if (!CursorShown || IsScreenChangePending()) return;
  // Each screen names its cursor in the game's screen table; the arrow, drawn by
  // its corner, where it names none.
  const int32_t s = GetScreenState();
  const ScreenEntry* entry = GetScreenEntry(s);
  ScreenCursor cursor{ArrowCursor, false, 0.0f};
  if (entry != nullptr && entry->cursor != nullptr) cursor = entry->cursor();
  if (cursor.texture == nullptr) return;
  DrawCursorPicture(cursor.texture, cursor.centred, cursor.scale);
}

