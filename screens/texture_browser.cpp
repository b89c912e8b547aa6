// The texture browser (state 33, extended edition). The column rolls up at twice
// the list scroll speed; every texture not hidden takes its shown height and a
// gap below it, in registration order, centred on the screen's middle and
// labelled at the left edge. The road tiles registered as backdrops scroll down
// behind it, one after another.
#include "screens/texture_browser.h"

#include <cmath>
#include <cstdio>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/state_records.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/sprite.h"
#include "screens/texture_browser_state.h"
#include "tuning/tuning.h"
#include "engine/game_interface.h"

StateRecord<TextureBrowserState> TextureBrowserView;

namespace {

constexpr int kKeyEscape = 27, kKeySpace = ' ';
constexpr int kMusicTrackChoices = 54;
constexpr float kFullScreenFactor = 0.1f;  // full-screen pictures are shown at a tenth
constexpr float kColumnGap = 0.02f;
constexpr float kColumnX = 0.5f;
constexpr float kRollFactor = 2.0f;
constexpr float kWheelDownFactor = 40.0f, kWheelUpFactor = 50.0f;
constexpr float kKeyBackFactor = 80.0f, kKeyOnFactor = 64.0f;
constexpr float kBackdropRate = 0.25f;
constexpr float kBackdropSpan = 2.0f;  // a road tile is two screens tall
constexpr float kShadowOffset = 0.001f;
constexpr float kShadowAlpha = 0.5f, kLabelAlpha = 0.75f;


// Measured once at start-up from the texture table; the game's state reset
// keeps it, as it keeps the textures themselves.
struct TextureBrowserMeasure {
  float length = 0.0f;
};
TextureBrowserMeasure g_measure;

void DrawCentred(TextureRecord* texture, float x, float y, float factor) {
  if (!texture) return;
  Sprite s;
  s.texture = texture;
  s.x = x;
  s.y = y;
  if (factor == 1.0f) {
    DrawSprites(&s, 1, 0.0f, 0.0f);
  } else {
    DrawSpritesScaled(&s, 1, factor);
  }
}

void DrawBackdrop(float dt) {
  TextureBrowserState& b = TextureBrowserView;
  b.backdropPhase += kBackdropRate * dt;
  if (b.backdropPhase > kBackdropSpan) {
    b.backdropPhase = std::fmod(b.backdropPhase, kBackdropSpan);
    // Back to the first backdrop past the list's end; with no backdrops the
    // index stays 0 and the draws below find nothing to draw.
    ++b.backdropIndex;
    if (b.backdropIndex >= GetBackdropTextureCount()) b.backdropIndex = 0;
  }
  if (GetBackdropTextureCount() == 0) return;
  DrawCentred(GetBackdropTexture(b.backdropIndex), 0.5f, b.backdropPhase, 1.0f);
  // Past the last backdrop the next one is the first.
  DrawCentred(GetBackdropTexture(b.backdropIndex + 1), 0.5f, b.backdropPhase - kBackdropSpan, 1.0f);
}

void DrawLabel(const TextureRecord& texture, int index, int count, float y) {
  char label[32];
  std::snprintf(label, sizeof label, "%d/%d", index, count);
  DrawTextBold(kShadowOffset, y + kShadowOffset, label, 1.0f, 0.0f, 0.0f, 0.0f, kShadowAlpha);
  float r = 1.0f, g = 1.0f, bl = 1.0f;
  if (IsBrowserFullScreenPicture(texture)) {
    g = 0.0f;  // magenta
  } else if (texture.flags & kTextureFlagHighlighted) {
    r = 0.0f;  // cyan
  }
  DrawTextBold(0.0f, y, label, 1.0f, r, g, bl, kLabelAlpha);
}

void DrawColumn() {
  const int count = GetTextureCount();
  float y = -TextureBrowserView.scroll;
  for (int i = 0; i < count; ++i) {
    TextureRecord* t = GetTexture(i);
    if (t->flags & kTextureFlagHidden) continue;
    // The column ends at the first texture that would start below the screen.
    if (y >= 1.0f) break;
    const float half = GetBrowserShownHeight(*t) * 0.5f;
    y += half;
    if (y >= -half) {
      DrawCentred(t, kColumnX, y, IsBrowserFullScreenPicture(*t) ? kFullScreenFactor : 1.0f);
      DrawLabel(*t, i, count, y);
    }
    y += half + kColumnGap;
  }
}

}  // namespace

bool IsBrowserFullScreenPicture(const TextureRecord& texture) {
  // A record without a picture keeps a nominal size of one screen: it is not
  // counted as a full-screen picture.
  return texture.width >= GetDesignWidth() && texture.scaledHeight >= 1.0f;
}

float GetBrowserShownHeight(const TextureRecord& texture) {
  if (texture.flags & kTextureFlagHidden) return 0.0f;
  return texture.scaledHeight * (IsBrowserFullScreenPicture(texture) ? kFullScreenFactor : 1.0f);
}

void MeasureTextureBrowser() {
  float length = 0.0f;
  for (int i = 0; i < GetTextureCount(); ++i) {
    const TextureRecord* t = GetTexture(i);
    if (t->flags & kTextureFlagHidden) continue;
    length += GetBrowserShownHeight(*t) + kColumnGap;
  }
  g_measure.length = length;
}

float GetTextureBrowserLength() { return g_measure.length; }

void EnterTextureBrowser() {
  TextureBrowserView.scroll = 0.0f;
  TextureBrowserView.paused = false;
  PlayMusic(GameRand() % kMusicTrackChoices, false);
}

void UpdateTextureBrowser() {
  TextureBrowserState& b = TextureBrowserView;
  const float s = kListScrollSpeed();
  const float dt = GetFrameTime();
  if (!IsMusicPlaying()) PlayMusic(GameRand() % kMusicTrackChoices, false);

  if (!b.paused) b.scroll += s * dt * kRollFactor;
  const bool listening = !IsScreenChangePending();
  if (listening) {
    if (WasKeyReleased(kKeySpace)) b.paused = !b.paused;
    if (WasKeyReleased(kKeyEscape)) RequestScreen(ScreenState::MainMenu);

    // The wheel acts only when it has moved: down winds the column on, up back.
    const int wheel = GetMouseWheel();
    if (wheel != 0) {
      SetMouseWheel(0);
      if (wheel < 0) {
        b.scroll += s * dt * kWheelDownFactor;
      } else {
        b.scroll -= s * dt * kWheelUpFactor;
      }
    }
    if (IsKeyDown('A') || IsKeyDown('W')) b.scroll -= s * dt * kKeyBackFactor;
    if (IsKeyDown('S') || IsKeyDown('D')) b.scroll += s * dt * kKeyOnFactor;

    // A held digit jumps to that tenth of the column; the highest held wins.
    for (int digit = 1; digit <= 9; ++digit)
      if (IsKeyDown('0' + digit)) b.scroll = static_cast<float>(digit) * 0.1f * g_measure.length;
    if (IsKeyDown('0')) b.scroll = 0.0f;
  }
  if (b.scroll < 0.0f) b.scroll = 0.0f;
}

void DrawTextureBrowser() {
  DrawBackdrop(GetFrameTime());
  DrawColumn();
}

float GetTextureBrowserScroll() { return TextureBrowserView.scroll; }
bool IsTextureBrowserPaused() { return TextureBrowserView.paused; }
float GetTextureBrowserBackdropPhase() { return TextureBrowserView.backdropPhase; }
int GetTextureBrowserBackdropIndex() { return TextureBrowserView.backdropIndex; }
