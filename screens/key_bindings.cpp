// The key-bindings screen: each released key becomes the binding asked for, in
// the table's fixed order; the lines are drawn over the options screen in a
// frame, the one being asked for pulsing.
#include "screens/key_bindings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/app/screen_state.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/state_records.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/store/settings.h"
#include "driving/prompt_pictures.h"
#include "tuning/tuning.h"
#include "screens/options_screen.h"
#include "trip/sound_names.h"

namespace {

constexpr int kKeyEnter = 13, kKeyEscape = 27, kKeySpace = ' ';
constexpr int kKeyLeft = 37, kKeyDown = 40;
constexpr float kFirstLineY = 0.2f;
constexpr float kLineStep = 0.0666f;
constexpr float kShadowOffset = 0.002f;

constexpr const char* kTitle = "[Key Bindings - press esc to quit]";

struct Binding {
  const char* format;
  const char* shown;        // when not rebound
  const char* shownAzerty;  // the same with an AZERTY keyboard
};
constexpr Binding kBindings[kBindingCount] = {
    {"Move Forward: %s", "W", "Z"},
    {"Move Backward: %s", "S", "S"},
    {"Strafe Left: %s", "A", "Q"},
    {"Strafe Right: %s", "D", "D"},
    {"Toggle Special Driver: %s", "1", "1"},
    {"Toggle Special Passenger (top right): %s", "2", "2"},
    {"Toggle Special Passenger (behind the driver): %s", "3", "3"},
    {"Toggle Special Passenger (bottom Right): %s", "4", "4"},
};

struct KeyBindingsState {
  int index = 0;
};
StateRecord<KeyBindingsState> g_bindings;

// The lines are drawn over the options screen's buttons and sliders, which
// would show through the white letters; a dark plate under the lines, a little
// wider than the widest of them, keeps them readable and the options dimly seen.
constexpr float kPlateAlpha = 0.86f;
constexpr float kPlateMarginX = 0.03f;
constexpr float kPlateMarginY = 0.035f;

void DrawLinesPlate() {
  TextureRecord* plain = GetPostWhiteTexture();
  if (!plain) return;
  float widest = 0.0f;
  for (int line = 0; line <= kBindingCount; ++line)
    widest = std::max(widest, TextWidthPixel(GetKeyBindingsLine(line).c_str()));
  const float top = kFirstLineY - kPlateMarginY;
  const float bottom = kFirstLineY + kLineStep * static_cast<float>(kBindingCount) + kLineStep * 0.5f + kPlateMarginY;
  const float width = std::min(1.0f, widest + 2.0f * kPlateMarginX);
  Sprite s;
  s.texture = plain;
  s.x = 0.5f;
  s.y = (top + bottom) * 0.5f;
  s.colour[0] = s.colour[1] = s.colour[2] = 0.0f;
  s.colour[3] = kPlateAlpha;
  DrawSpritesSized(&s, 1, 0.0f, 0.0f, width, bottom - top);
}

void DrawLine(const std::string& text, float y, float grey) {
  const float x = 0.5f - TextWidthPixel(text.c_str()) * 0.5f;
  DrawTextPixel(x + kShadowOffset, y + kShadowOffset, text.c_str(), 1.0f, 0.0f, 0.0f, 0.0f, 1.0f);
  DrawTextPixel(x, y, text.c_str(), 1.0f, grey, grey, grey, 1.0f);
}

}  // namespace

int GetBindingIndex() { return g_bindings.index; }

bool IsMenuKey(int key) { return key == kKeyEnter || key == kKeySpace || (key >= kKeyLeft && key <= kKeyDown); }

std::string GetKeyBindingsLine(int line) {
  if (line <= 0 || line > kBindingCount) return kTitle;
  const Binding& b = kBindings[line - 1];
  const uint8_t key = GetSettings()->boundKeys[line - 1];
  const char* name = key != 0 ? GetKeyName(key) : (IsAzertyLayout() ? b.shownAzerty : b.shown);
  char text[96];
  std::snprintf(text, sizeof text, b.format, name);
  return text;
}

void EnterKeyBindings() { g_bindings.index = 0; }

void UpdateKeyBindings() {
  if (WasKeyReleased(kKeyEscape) || g_bindings.index >= kBindingCount) {
    SwitchScreenNow(ScreenState::Options, false);
    return;
  }
  const int key = GetReleasedKey();
  if (key == 0) return;
  if (IsMenuKey(key)) {
    // Refused: the screen keeps asking for the same binding.
    PlayUiSound(kRefusedSound);
    return;
  }
  GetSettings()->boundKeys[g_bindings.index] = static_cast<uint8_t>(key);
  ++g_bindings.index;
}

void DrawKeyBindings() {
  DrawOptionsScreen();
  SetLinearFiltering(-1);
  if (TextureRecord* frame = GetPauseFramePicture()) {
    Sprite s;
    s.texture = frame;
    s.x = 0.5f;
    s.y = 0.5f;
    for (int i = 0; i < 3; ++i) DrawSprites(&s, 1, 0.0f, 0.0f);
  }
  DrawLinesPlate();
  const float pulse = (std::fabs(std::sin(GetGameTime() * kUiPulseRate() * 2.0f)) + 1.0f) * 0.5f;
  for (int line = 0; line <= kBindingCount; ++line) {
    const float grey = line == g_bindings.index + 1 ? pulse : 1.0f;
    DrawLine(GetKeyBindingsLine(line), kFirstLineY + kLineStep * static_cast<float>(line), grey);
  }
  SetPointFiltering(-1);
}
