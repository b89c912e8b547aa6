// The R.R.! stop's picture, in its fixed order: the room, the stranger, the
// crew's cards, the panel and the arrow, the leave button, the revolver with
// its cylinder, the pulls left, the flashes of a shot, and the banners; the
// won game's banner also takes the click that goes back to the road.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/app/screen_state.h"
#include "engine/core/frame_timer.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/sprite.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "stops/russian_roulette.h"
#include "stops/shop_screen.h"
#include "stops/shop_screen_draw.h"
#include "tuning/tuning.h"
#include "driving/trip_end.h"
#include "trip/trip_state.h"

namespace {

constexpr float kPi = 3.14159265f;

float Frac(float v) { return v - std::floor(v); }

void Draw(Sprite s) {
  if (s.texture != nullptr) DrawSprites(&s, 1, 0.0f, 0.0f);
}

// A picture centred at (x, y), mirrored or not, with this alpha.
void DrawAt(TextureRecord* t, float x, float y, bool mirrored = false, float alpha = 1.0f) {
  if (t == nullptr) return;
  Sprite s;
  s.texture = t;
  s.x = x;
  s.y = y;
  if (mirrored) s.flags |= kSpriteMirrored;
  s.colour[3] = alpha;
  DrawSprites(&s, 1, 0.0f, 0.0f);
}

// A picture from its top-left corner at (x, y), stretched to w x h (screen
// units) when given.
void DrawFromCorner(TextureRecord* t, float x, float y, float alpha, float w = 0.0f, float h = 0.0f) {
  if (t == nullptr) return;
  Sprite s;
  s.texture = t;
  s.x = x;
  s.y = y;
  s.flags &= static_cast<uint8_t>(~kSpriteCentred);
  s.colour[3] = alpha;
  if (w > 0.0f && h > 0.0f)
    DrawSpritesSized(&s, 1, 0.0f, 0.0f, w, h);
  else
    DrawSprites(&s, 1, 0.0f, 0.0f);
}

void DrawOpponent(const RouletteState& r) {
  DrawAt(r.opponentPortrait, kRouletteOpponentPortraitX(), kRouletteOpponentPortraitY());
  const char* names[2] = {r.opponentFirstName, r.opponentSurname};
  const float ys[2] = {kRouletteOpponentFirstNameY(), kRouletteOpponentLastNameY()};
  for (int k = 0; k < 2; ++k) {
    if (names[k] == nullptr) continue;
    const float x = kRouletteOpponentNameX() + (kRouletteOpponentNameWidth() - TextWidthBold(names[k])) * 0.5f;
    DrawTextBold(x, ys[k], names[k], 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
  }
}

void DrawRevolver(const RouletteState& r) {
  const int step = r.step;
  if (step == kRouletteSpinning) {
    // The cylinder turns a full turn for each unit of the animation value.
    Sprite cylinder;
    cylinder.texture = GetRouletteTexture(kRouletteSpinningCylinder);
    cylinder.x = r.revolver.x;
    cylinder.y = r.revolver.y;
    cylinder.rotation = Frac(r.v) * 2.0f * kPi;
    Draw(cylinder);
  }
  Sprite revolver = r.revolver;
  if (r.revolverMirrored) revolver.flags |= kSpriteMirrored;
  const bool pulled = step == kRoulettePlayerEmpty || step == kRouletteOpponentEmpty ||
                      step == kRoulettePassengerShot || step == kRouletteOpponentShot;
  if (pulled) {
    DrawAt(GetRouletteTexture(kRouletteRevolverAtRest), r.revolver.x, r.revolver.y, r.revolverMirrored);
    // The hammer falls and rises again over an empty chamber.
    if (step == kRoulettePlayerEmpty || step == kRouletteOpponentEmpty)
      revolver.colour[3] *= std::fabs(std::sin(kPi * r.v));
  }
  Draw(revolver);
}

void DrawShot(const RouletteState& r) {
  const float rise = std::min(1.0f, 4.0f * Frac(r.v));
  if (r.step == kRoulettePassengerShot) {
    DrawFromCorner(GetRouletteTexture(kRouletteRedFlash), 0.0f, 0.0f, rise, 1.0f, 1.0f);
  } else {
    // The winner's flash runs down the right edge, over the fallen stranger.
    if (TextureRecord* flash = GetRouletteTexture(kRouletteWinnerFlash))
      DrawFromCorner(flash, 1.0f - flash->scaledWidth, 0.0f, rise, flash->scaledWidth, 1.0f);
    if (r.chosenSeat >= 0 && r.chosenSeat < 4) {
      BoxedSprite cards[4];
      CopyShopSeatCards(cards);
      DrawAt(GetRouletteTexture(kRouletteWinnerBadge), cards[r.chosenSeat].x, cards[r.chosenSeat].y);
    }
  }
  const float x = r.revolverMirrored ? kRouletteShotFlashOpponentX() : kRouletteShotFlashPassengerX();
  DrawAt(GetRouletteTexture(kRouletteMuzzleFlash), x, kRouletteShotFlashY(), r.revolverMirrored, 1.0f - Frac(r.v));
}

}  // namespace

void DrawRussianRouletteStop() {
  RouletteState& r = GetRouletteState();
  PlayerCar& car = PlayerCarObject;
  // 1. The room.
  DrawFromCorner(GetRouletteTexture(kRouletteBackground), 0.0f, 0.0f, 1.0f);
  // 2. The stranger.
  DrawOpponent(r);
  // 3. The crew: this stop's cards, then the shop's drawer over them. The
  // drawer lays the shop's own tile and portrait over each card, so they take
  // this stop's colours for the draw: a lit card shows lit.
  for (int s = 0; s < 4; ++s)
    if (car.HasSeat(s)) Draw(r.cards[s]);
  ShopWidgets& shop = GetShopScreenState().w;
  float kept[2][4][4];
  for (int s = 0; s < 4; ++s)
    for (int c = 0; c < 4; ++c) {
      kept[0][s][c] = shop.seatTile[s].colour[c];
      kept[1][s][c] = shop.seatCard[s].colour[c];
      shop.seatTile[s].colour[c] = shop.seatCard[s].colour[c] = r.cards[s].colour[c];
    }
  DrawSeatCards(kShopMaskMenu);
  for (int s = 0; s < 4; ++s)
    for (int c = 0; c < 4; ++c) {
      shop.seatTile[s].colour[c] = kept[0][s][c];
      shop.seatCard[s].colour[c] = kept[1][s][c];
    }
  // 4. The panel, and the arrow at the staked passenger's card.
  Draw(r.panel);
  if (r.chosenSeat >= 0 && r.chosenSeat < 4) {
    Sprite arrow = r.arrow;
    arrow.x = kRouletteChoiceArrowX();
    arrow.y = r.cards[r.chosenSeat].y + kRouletteChoiceArrowOffsetY();
    Draw(arrow);
  }
  // 5. The leave button.
  if (r.leaveEnabled) {
    Sprite leave = r.leaveButton;
    if (r.leaveButton.ContainsPoint(r.cursorX, r.cursorY, 0.0f, 0.0f)) {
      leave.colour[0] = kHighlightColourRed();
      leave.colour[1] = kHighlightColourGreen();
      leave.colour[2] = kHighlightColourBlue();
    }
    Draw(leave);
  }
  // 6. and 7. The revolver.
  DrawRevolver(r);
  // 8. The hint while a passenger is to be chosen.
  if (r.step == kRouletteChoosing)
    DrawAt(GetRouletteTexture(kRouletteRevolverHint), r.revolver.x, r.revolver.y, false,
           (std::fabs(std::sin(kUiPulseRate() * GetGameTime())) + 1.0f) * 0.5f);
  // 9. The pulls left.
  char pulls[16];
  std::snprintf(pulls, sizeof pulls, "%d", r.pullsLeft);
  DrawTextPixelHiRes(kRoulettePullsTextX(), kRoulettePullsTextY(), pulls, kRoulettePullsTextScale(), 1.0f, 1.0f,
                     1.0f, 1.0f);
  // 10. A shot.
  if (r.step == kRoulettePassengerShot || r.step == kRouletteOpponentShot) DrawShot(r);
  // 11. The wreck.
  if (IsPlayerWrecked()) DrawWreckedBanner();
  // 12. The won game's banner; once it is in, a key or a click goes back to the
  // road.
  if (r.step == kRouletteOpponentShot) {
    DrawRouletteBanner();
    if (GetBannerTime() >= 1.0f && !IsScreenChangePending() && (WasAnyKeyReleased() || WasMouseButtonClicked(0))) {
      car.RefillDriverSeatSimple();
      car.RefreshSeats(false);
      RequestScreen(ScreenState::Driving);
    }
  }
}
