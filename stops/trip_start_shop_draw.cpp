// The trip-start perk shop's pictures and its frame: the background, the ghost
// of the hovered card sliding towards the car, the bought cards on the car, the
// car rocking under a carried card, the leave button, the offers, the hovered
// price and the kill credits.
#include <cmath>
#include <cstdio>

#include "engine/assets/texture_table.h"
#include "engine/core/frame_timer.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/sprite.h"
#include "stops/texture_loaders.h"
#include "stops/trip_start_shop.h"
#include "tuning/tuning.h"
#include "cars/kill_register.h"
#include "stops/pictures_internal.h"

namespace {

// The pictures, registered at start-up; the game's reset keeps them.
struct TripShopPictures {
  TextureRecord* background = nullptr;
  TextureRecord* dropZone = nullptr;
  TextureRecord* leave = nullptr;
  TextureRecord* cards[kPerkCount] = {};
};
TripShopPictures g_pictures;

// When the texture table frees its records, the shop's pictures are forgotten
// until the loader registers them again.
void ForgetTripShopTextures() {
  ForgetTextureRecord(g_pictures.background);
  ForgetTextureRecord(g_pictures.dropZone);
  ForgetTextureRecord(g_pictures.leave);
  for (TextureRecord*& t : g_pictures.cards) ForgetTextureRecord(t);
}
const bool kTripShopTexturesHeld = RegisterTextureHolder(&ForgetTripShopTextures);

constexpr int kLeftButton = 0;
constexpr int kMaxShownCredits = 999999;

void Draw(const BoxedSprite& s) {
  if (s.texture == nullptr) return;
  Sprite copy = s;
  DrawSprites(&copy, 1, 0.0f, 0.0f);
}

// The hovered card's ghost: it leaves the card and fades on its way to the car,
// once a second.
void DrawGhost(const TripStartShopState& p) {
  const int i = p.hoveredAffordableOffer;
  if (i < 0 || i >= kPerkOfferCount || p.offerCards[i].texture == nullptr) return;
  const float f = std::fmod(GetGameTime(), 1.0f);
  Sprite g = p.offerCards[i];
  g.colour[0] = g.colour[1] = g.colour[2] = 1.0f;
  g.colour[3] = std::fmax(1.0f - f, 0.25f);
  g.addColour[0] = kPulseTintRed() * 0.25f;
  g.addColour[1] = kPulseTintGreen() * 0.25f;
  g.addColour[2] = kPulseTintBlue() * 0.25f;
  g.x = p.offerCards[i].x + (p.dropZone.x - p.offerCards[i].x) * f;
  g.y = p.offerCards[i].y + (p.dropZone.y - p.offerCards[i].y) * f;
  DrawSprites(&g, 1, 0.0f, 0.0f);
}

}  // namespace

void LoadTripStartShopTextures() {
  g_pictures.background = RegisterTextureHighlighted("trip start shop background", 0, 0);
  g_pictures.dropZone = RegisterTextureHighlighted("trip start shop drop zone", 0, 0);
  g_pictures.leave = RegisterTextureHighlighted("trip start shop leave button", 0, 0);
  for (TextureRecord*& t : g_pictures.cards) t = RegisterTextureHighlighted("perk card", 0, 0);
}

TextureRecord* GetTripShopBackground() { return g_pictures.background; }
TextureRecord* GetTripShopDropZoneTexture() { return g_pictures.dropZone; }
TextureRecord* GetTripShopLeaveTexture() { return g_pictures.leave; }
TextureRecord* GetPerkCardTexture(int perk) {
  return perk >= 0 && perk < kPerkCount ? g_pictures.cards[perk] : nullptr;
}

void DrawTripStartShop() {
  const TripStartShopState& p = GetTripStartShopState();
  if (g_pictures.background != nullptr) {
    Sprite bg;
    bg.texture = g_pictures.background;
    bg.flags = static_cast<uint8_t>(bg.flags & ~kSpriteCentred);
    bg.x = bg.y = 0.0f;
    DrawSprites(&bg, 1, 0.0f, 0.0f);
  }
  DrawGhost(p);
  for (const BoxedSprite& b : p.boughtCards) {
    if (b.texture == nullptr) continue;
    Sprite half = b;
    DrawSpritesScaled(&half, 1, 0.5f);
  }
  BoxedSprite zone = p.dropZone;
  const bool carried = p.draggedOffer >= 0 && (p.keyDrag || IsMouseButtonDown(kLeftButton));
  if (carried) zone.rotation = std::fabs(std::sin(4.0f * GetGameTime())) * 0.25f;
  Draw(zone);
  Draw(p.leaveButton);
  for (int i = 0; i < kPerkOfferCount; ++i)
    if (p.offers[i] != kNoPerk) Draw(p.offerCards[i]);
  char text[16];
  if (p.hoveredPrice >= 0) {
    std::snprintf(text, sizeof text, "%d", p.hoveredPrice);
    const float scale = kPerkPriceTextScale();
    DrawTextPixelHiRes(kPerkPriceTextX() - TextWidthPixelHiRes(text) * scale * 0.5f, kPerkPriceTextY(), text, scale, 1.0f,
                  1.0f, 1.0f, 1.0f);
  }
  int credits = GetKillCredits();
  if (credits > kMaxShownCredits) credits = kMaxShownCredits;
  std::snprintf(text, sizeof text, "%d", credits);
  const float scale = kCounterTextScale();
  DrawTextPixelHiRes(kTripShopMoneyTextX() + 0.205f - TextWidthPixelHiRes(text) * scale, kTripShopMoneyTextY(), text, scale,
                1.0f, 1.0f, 1.0f, 1.0f);
}

void SetTripShopTextures(TextureRecord* background, TextureRecord* dropZone, TextureRecord* leave,
                                TextureRecord* card) {
  g_pictures.background = background;
  g_pictures.dropZone = dropZone;
  g_pictures.leave = leave;
  for (TextureRecord*& t : g_pictures.cards) t = card;
}
