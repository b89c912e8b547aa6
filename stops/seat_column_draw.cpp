// The seat column's picture: per seat its tile, card, seat number, badges, health
// bar, stat pips and traits, seat module and name. A seat the car lacks shows
// the no-seat plate, except where the model shows nothing at all.
#include <algorithm>
#include <cstring>

#include "engine/render/bitmap_font.h"
#include "engine/render/sprite.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "driving/hud_state.h"
#include "stops/seat_column.h"
#include "economy/shop_catalogue.h"
#include "stops/shop_screen_draw.h"
#include "tuning/tuning.h"

namespace {

constexpr int kIconPip = 80, kIconTraitPlus = 81, kIconTraitMinus = 82;
// A name longer than this is cut and ends in a full stop.
constexpr size_t kLongestName = 21;

// The sprite comes by value and a null texture is skipped, so badges that the layout left without
// a picture need no test by the caller.
void Draw(Sprite s) {
  if (s.texture != nullptr) DrawSprites(&s, 1, 0.0f, 0.0f);
}
void DrawAt(TextureRecord* t, float x, float y) {
  if (t == nullptr) return;
  Sprite s;
  s.texture = t;
  s.x = x;
  s.y = y;
  DrawSprites(&s, 1, 0.0f, 0.0f);
}

// Drawn back to front: the tile lies under the card, and the badges, pips and name go over both.
void DrawSeat(const SeatColumnWidgets& w, int s) {
  PlayerCar& car = PlayerCarObject;
  const Passenger* m = car.seat[s];
  if (!car.HasSeat(s) || m == nullptr) {
    if (!EmptySeatShowsNoPlate(car.model, s)) DrawAt(GetNoSeatPlateTexture(), w.seatCard[s].x, w.seatCard[s].y);
    return;
  }
  const BoxedSprite& tile = w.seatTile[s];
  Draw(w.seatTile[s]);
  Draw(w.seatCard[s]);
  DrawAt(GetHudIcon(s), w.seatCard[s].x + 0.04f, w.seatCard[s].y - 0.06f);
  // Tinted on a copy, so the upgrade colour never stays in the column's own widget.
  BoxedSprite primary = w.primaryBadge[s];
  if (m->upgradeLevel != 0) {
    const bool special = IsUpgradedWeaponId(m->weapon);
    primary.colour[0] = special ? kUpgradedSpecialCardColourRed() : kUpgradedCardColourRed();
    primary.colour[1] = special ? kUpgradedSpecialCardColourGreen() : kUpgradedCardColourGreen();
    primary.colour[2] = special ? kUpgradedSpecialCardColourBlue() : kUpgradedCardColourBlue();
  }
  // A dead member shows only the weapons, which can still be dragged away, and none of the health
  // bar, extra item, pips, module or name.
  if (!IsMemberAlive(m)) {
    if (m->weapon != kNoWeapon) Draw(primary);
    if (m->spareWeapon != kNoWeapon) Draw(w.secondBadge[s]);
    return;
  }
  DrawCrewHealthBar(w.seatCard[s].x, w.seatCard[s].y, s);
  if (m->weapon != kNoWeapon) Draw(primary);
  if (m->spareWeapon != kNoWeapon) Draw(w.secondBadge[s]);
  if (m->item57Flag) Draw(w.extraBadge[s]);
  for (int stat = 0; stat < 4; ++stat) {
    const float y = tile.y + kCardStatPipOffsetY() + kCardStatRowStepY() * static_cast<float>(stat);
    // The card has room for four pips: a stat of 6 shows four, and a negative one shows none.
    const int pips = std::clamp(static_cast<int>(m->stats[stat]), 0, 4);
    for (int k = 0; k < pips; ++k)
      DrawAt(GetShopIcon(kIconPip), tile.x + kCardStatPipOffsetX() + kCardStatPipStepX() * static_cast<float>(k), y);
    // The mark stands four pip steps along, past the last possible pip (k = 3), so it keeps its
    // column however many pips are lit. A trait of 0 draws nothing.
    const int trait = GetCharacterTrait(m->character, stat);
    if (trait != 0)
      DrawAt(GetShopIcon(trait > 0 ? kIconTraitPlus : kIconTraitMinus),
             tile.x + 4.0f * kCardStatPipStepX() + kCardTraitPipOffsetX(),
             tile.y + kCardTraitPipOffsetY() + kCardStatRowStepY() * static_cast<float>(stat));
  }
  Sprite module = w.moduleBadge[s];
  if (module.texture != nullptr) DrawSpritesScaled(&module, 1, 0.5f);
  char name[160];
  FormatSeatCardName(m, name, sizeof name);
  if (std::strlen(name) > kLongestName) {
    // The stop replaces the 21st character and the end goes after it: a name of 25 characters
    // keeps its first 20 plus the stop, 21 in all.
    name[kLongestName - 1] = '.';
    name[kLongestName] = '\0';
  }
  DrawTextBold(w.seatCard[s].x + kCardNameOffsetX(), w.seatCard[s].y + kCardNameOffsetY(), name, 1.0f, 1.0f, 1.0f,
               1.0f, 1.0f);
}

}  // namespace

// Reads positions and textures from the widgets but health, weapons and stats from the car, so
// LayOutSeatColumn must have run since the crew last changed or the two will disagree.
void DrawSeatColumn(const SeatColumnWidgets& column) {
  for (int s = 0; s < 4; ++s) DrawSeat(column, s);
}
