// The slot machine's pictures and its draw: the reels behind the machine's
// face, the buttons, the money and the bet, the win and skull flashes and the
// wrecked banner.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/assets/texture_table.h"
#include "engine/core/frame_timer.h"
#include "engine/core/math_helpers.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/sprite.h"
#include "engine/render/picture_draws.h"
#include "stops/slot_machine.h"
#include "stops/texture_loaders.h"
#include "tuning/tuning.h"
#include "driving/trip_end.h"
#include "trip/trip_state.h"
#include "stops/pictures_internal.h"

namespace {

// The pictures, registered at start-up; the game's reset keeps them.
struct SlotMachinePictures {
  TextureRecord* loaded[kSlotPictureCount] = {};
  TextureRecord* forTest[kSlotPictureCount] = {};
};
SlotMachinePictures g_pictures;

// When the texture table frees its records, the machine's pictures are
// forgotten until the loader registers them again.
void ForgetSlotMachinePictures() {
  for (TextureRecord*& t : g_pictures.loaded) ForgetTextureRecord(t);
}
const bool kSlotPicturesHeld = RegisterTextureHolder(&ForgetSlotMachinePictures);

constexpr int kMaxShownMoney = 99999;
// The win flash's phase runs towards 1 at twice the frame time and blinks four
// times on the way; it ends within 0.01 of 1.
constexpr float kWinFlashRate = 2.0f;
constexpr float kWinFlashBlinks = 8.0f * 3.14159265f;
constexpr float kWinFlashEnd = 0.01f;

void DrawButton(BoxedSprite b, const SlotMachineState& s) {
  if (b.texture == nullptr) return;
  const bool over = b.ContainsPoint(s.cursorX, s.cursorY, 0.0f, 0.0f);
  b.colour[0] = over ? kHighlightColourRed() : 1.0f;
  b.colour[1] = over ? kHighlightColourGreen() : 1.0f;
  b.colour[2] = over ? kHighlightColourBlue() : 1.0f;
  b.colour[3] = 1.0f;
  DrawSprites(&b, 1, 0.0f, 0.0f);
}

// A number right-aligned so that it ends at `right`.
void DrawNumberRight(int value, float right, float y, float scale) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  DrawTextPixel(right - TextWidthPixel(text) * scale, y, text, scale, 1.0f, 1.0f, 1.0f, 1.0f);
}

}  // namespace

TextureRecord* GetSlotMachinePicture(int picture) {
  if (picture < 0 || picture >= kSlotPictureCount) return nullptr;
  return g_pictures.forTest[picture] != nullptr ? g_pictures.forTest[picture] : g_pictures.loaded[picture];
}

void SetSlotMachinePicture(int picture, TextureRecord* texture) {
  if (picture >= 0 && picture < kSlotPictureCount) g_pictures.forTest[picture] = texture;
}

void GetSlotBetButtonTextures(TextureRecord** minus, TextureRecord** plus) {
  if (minus) *minus = GetSlotMachinePicture(kSlotMinusPicture);
  if (plus) *plus = GetSlotMachinePicture(kSlotPlusPicture);
}

void LoadSlotMachineTextures() {
  for (TextureRecord*& t : g_pictures.loaded) t = RegisterTextureHighlighted("gvx", 0, 0);
}

void DrawSlotMachineScreen() {
  SlotMachineState& s = GetSlotMachineState();
  // 1. The reels, each strip drawn twice (one strip height apart) so that
  // the window is always covered.
  if (TextureRecord* strip = GetSlotMachinePicture(kSlotStripPicture)) {
    const float h = strip->scaledHeight;
    for (int i = 0; i < kSlotReelCount; ++i) {
      const float p = s.reelPosition[i];
      const float y = h * (p - std::floor(p));
      DrawPictureTopLeft(strip, kSlotReelX(i), y);
      DrawPictureTopLeft(strip, kSlotReelX(i), y - h);
    }
  }
  // 2. The machine's face over them.
  DrawPictureTopLeft(GetSlotMachinePicture(kSlotFacePicture), 0.0f, 0.0f);
  // 3. The buttons.
  LayOutSlotButtons();
  DrawButton(s.buttons.minus, s);
  DrawButton(s.buttons.plus, s);
  if (s.leaveShown) DrawButton(s.buttons.leave, s);
  DrawButton(s.buttons.spin, s);
  // 4. The money and the bet.
  const int money = std::clamp(GetMoney(), 0, kMaxShownMoney);
  const bool large = money > 9999;
  DrawNumberRight(money, kSlotMoneyTextX() + 0.205f, kSlotMoneyTextY() + (large ? 0.0125f : 0.0f),
                  large ? 0.8f : 1.0f);
  DrawNumberRight(s.bet, kSlotBetTextX() + 0.205f, kSlotBetTextY(), 1.0f);
  // 5. The win flash.
  if (s.winFlash) {
    s.winPhase = Lerp(s.winPhase, 1.0f, kWinFlashRate * GetFrameTime());
    if (TextureRecord* flash = GetSlotMachinePicture(kSlotWinFlashPicture)) {
      Sprite f;
      f.texture = flash;
      f.x = kSlotWinFlashX();
      f.y = kSlotWinFlashY();
      f.colour[3] = std::fabs(std::sin(kWinFlashBlinks * s.winPhase));
      DrawSprites(&f, 1, 0.0f, 0.0f);
    }
    if (std::fabs(1.0f - s.winPhase) < kWinFlashEnd) s.winFlash = false;
  }
  // 6. The skull flash.
  if (s.loseFlash) DrawPictureTopLeft(GetSlotMachinePicture(kSlotSkullFlashPicture), 0.0f, 0.0f, 1.0f - s.loseTime);
  // 7. The wrecked car's banner over the dimmed machine.
  DrawWreckedBanner();
}
