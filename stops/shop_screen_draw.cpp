// The shop screen's picture, in its fixed order, and the seat-card drawers.
#include "stops/shop_screen_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/app/screen_state.h"
#include "engine/core/frame_timer.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "cars/vehicle_texture_bank.h"
#include "driving/hud_state.h"
#include "trip/name_tables.h"
#include "economy/shop_catalogue.h"
#include "stops/seat_column.h"
#include "stops/shop_screen.h"
#include "economy/shop_stock.h"
#include "stops/stop_tooltips.h"
#include "stops/tutorial_script.h"
#include "tuning/tuning.h"
#include "road/encounter_director.h"
#include "trip/trip_state.h"

namespace {

// Registrations of the shop's loader (0-based).
constexpr int kRegPremiumBadge = 8, kRegOfferHint = 9, kRegLessonFirst = 165, kRegReturnFirst = 171,
              kRegOverlayFirst = 176, kRegNoSeatPlate = 180;
// These index GetShopIcon, not the GetShopTexture registrations above. A trait value of 1 takes
// the plus icon and every other non-zero value the second one.
constexpr int kIconPip = 80, kIconTraitPlus = 81, kIconTraitOther = 82, kIconTraitPanel = 83;

ShopScreenState& Shop() { return GetShopScreenState(); }
PlayerCar& Car() { return PlayerCarObject; }
// The null test comes first, so an empty seat can be passed in. A member whose health has reached
// 0 counts as not alive even while the dead flag is still unset.
bool IsAlive(const Passenger* m) { return m != nullptr && m->active && !m->dead && m->health > 0.0f; }

// A widget without a texture is skipped here, so callers need not test for one that has not been
// given its picture.
void Draw(Sprite& s) {
  if (s.texture != nullptr) DrawSprites(&s, 1, 0.0f, 0.0f);
}
// Brightness scales only the three colour channels and alpha stays separate, so a picture can be
// faded without darkening it.
void DrawAt(TextureRecord* t, float x, float y, float alpha = 1.0f, float brightness = 1.0f) {
  if (t == nullptr) return;
  Sprite s;
  s.texture = t;
  s.x = x;
  s.y = y;
  s.colour[0] = s.colour[1] = s.colour[2] = brightness;
  s.colour[3] = alpha;
  DrawSprites(&s, 1, 0.0f, 0.0f);
}
// Taken by value as a plain Sprite, so a BoxedSprite loses its box here and only the picture is
// drawn at half size.
void DrawHalf(Sprite s) {
  if (s.texture != nullptr) DrawSpritesScaled(&s, 1, 0.5f);
}
// The absolute value folds the sine into 0 to 1, which gives two peaks per sine period. It runs on
// game time, so the pulse stands still whenever that clock does.
float Pulse(float rate) { return std::fabs(std::sin(rate * kUiPulseRate() * GetGameTime())); }

// The match is on the exact mask, not on bits. Show-all (63) and any other combination therefore
// fall through to picture 0.
TextureRecord* Background(int mask) {
  switch (mask) {
    case kShopMaskMenu: return GetShopTexture(1);
    case 0x04: return GetShopTexture(2);
    case 0x08: return GetShopTexture(3);
    case 0x10: return GetShopTexture(4);
    case 0x20: return GetShopTexture(5);
    case 0x01: return GetShopTexture(6);
    case 0x02: return GetShopTexture(7);
    default: return GetShopTexture(0);
  }
}

bool OfferShowsPortrait() { return GetPassengerOffer() != nullptr && Shop().w.offerCard.texture != nullptr; }

// Four rows of pips, `count(row)` per row, from (x, y).
template <typename Count>
void DrawPipRows(float x, float y, float stepX, float stepY, Count count) {
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k < count(row); ++k)
      DrawAt(GetShopIcon(kIconPip), x + stepX * static_cast<float>(k), y + stepY * static_cast<float>(row));
}

// The look decides what reacts to the cursor and to the flag: nothing for Shop, the whole card for
// Lab, and only the primary weapon's badge for WeaponStore.
enum class CardLook { Shop, Lab, WeaponStore };

// Draws one seat from back to front: tile, card, seat icon, health bar, weapons, then the details
// of a living member. The flag starts the pulse in the Lab and WeaponStore looks and has no effect
// in the Shop look. The positions come from the shared widgets, so LayOutShopWidgets must have
// placed them first.
void DrawOneSeatCard(int s, int mask, CardLook look, bool flag) {
  ShopScreenState& sh = Shop();
  ShopWidgets& w = sh.w;
  PlayerCar& car = Car();
  const Passenger* m = car.seat[s];
  const bool pointer = EmptySeatShowsNoPlate(car.model, s);
  // A seat the car lacks and a seat nobody sits in are treated alike. Returning here also
  // guarantees that m is not null in the rest of the function.
  if (!car.HasSeat(s) || m == nullptr) {
    if (!pointer) DrawAt(GetShopTexture(kRegNoSeatPlate), w.seatCard[s].x, w.seatCard[s].y);
    return;
  }
  const float cx = w.seatCard[s].x, cy = w.seatCard[s].y;
  const bool under = w.seatCard[s].ContainsPoint(sh.cursorX, sh.cursorY, 0.0f, 0.0f);
  // Tints are applied to copies, because the widgets are shared state and a highlight written into
  // them would outlast this draw.
  BoxedSprite tile = w.seatTile[s];
  BoxedSprite card = w.seatCard[s];
  if (look == CardLook::Lab) {
    // The cursor wins over the flag: a hovered card takes the steady highlight and stops pulsing,
    // while the other cards go on pulsing.
    if (under) {
      card.colour[0] = kHighlightColourRed();
      card.colour[1] = kHighlightColourGreen();
      card.colour[2] = kHighlightColourBlue();
    } else if (flag) {
      const float p = Pulse(4.0f) * 0.25f;
      card.addColour[0] = kPulseTintRed() * p;
      card.addColour[1] = kPulseTintGreen() * p;
      card.addColour[2] = kPulseTintBlue() * p;
    }
  }
  Draw(tile);
  Draw(card);
  // This draws the icon on the card only for a seat that has no place on the car picture.
  // DrawSeatIcon makes that choice itself.
  if (mask != kCategoryCarUpgrades) DrawSeatIcon(s, true);
  BoxedSprite primary = w.primaryBadge[s];
  if (IsAlive(m)) {
    if (look == CardLook::WeaponStore) {
      // Hovering takes precedence over the yellow tint, which marks an upgraded weapon held by a
      // member whose own upgrade level is still 0.
      if (primary.ContainsPoint(sh.cursorX, sh.cursorY, 0.0f, 0.0f)) {
        primary.colour[0] = kHighlightColourRed();
        primary.colour[1] = kHighlightColourGreen();
        primary.colour[2] = kHighlightColourBlue();
      } else if (m->upgradeLevel == 0 && IsUpgradedWeaponId(m->weapon)) {
        primary.colour[0] = 1.0f;
        primary.colour[1] = 0.8671875f;
        primary.colour[2] = 0.0f;
      }
      // The pulse goes into the add-colour, so it lies on top of whichever tint was chosen above
      // instead of replacing it.
      if (flag) {
        const float p = Pulse(4.0f) * 0.25f;
        primary.addColour[0] = kPulseTintRed() * p;
        primary.addColour[1] = kPulseTintGreen() * p;
        primary.addColour[2] = kPulseTintBlue() * p;
      }
    }
    // This tint applies in all three looks and overwrites the badge's colour. The hovered badge of
    // the weapon store is left out, or the highlight set above would be lost.
    if (m->upgradeLevel != 0 && !(look == CardLook::WeaponStore &&
                                  primary.ContainsPoint(sh.cursorX, sh.cursorY, 0.0f, 0.0f))) {
      const bool special = IsUpgradedWeaponId(m->weapon);
      primary.colour[0] = special ? kUpgradedSpecialCardColourRed() : kUpgradedCardColourRed();
      primary.colour[1] = special ? kUpgradedSpecialCardColourGreen() : kUpgradedCardColourGreen();
      primary.colour[2] = special ? kUpgradedSpecialCardColourBlue() : kUpgradedCardColourBlue();
    }
    DrawCrewHealthBar(cx, cy, s);
  }
  // Weapons are drawn for a dead member too, so his guns stay visible on the card. Everything
  // after the next test is for the living only.
  if (m->weapon != kNoWeapon) Draw(primary);
  if (m->spareWeapon != kNoWeapon) Draw(w.secondBadge[s]);
  if (!IsAlive(m)) return;
  if (m->item57Flag) Draw(w.extraBadge[s]);
  // Stats are cut to whole pips and capped at four: 2.9 shows two pips and 6 shows four.
  DrawPipRows(cx + kCardStatPipOffsetX(), cy + kCardStatPipOffsetY(), kCardStatPipStepX(), kCardStatRowStepY(),
              [m](int row) { return std::clamp(static_cast<int>(m->stats[row]), 0, 4); });
  // A trait of 0 leaves its row empty without moving the others up. The rows use the same vertical
  // step as the stat pips, so each trait stays level with its stat row if both offsets start at
  // the same height.
  for (int row = 0; row < 4; ++row) {
    const int trait = GetCharacterTrait(m->character, row);
    if (trait == 0) continue;
    DrawAt(GetShopIcon(trait == 1 ? kIconTraitPlus : kIconTraitOther), cx + kCardTraitPipOffsetX() + 0.044f,
           cy + kCardTraitPipOffsetY() + kCardStatRowStepY() * static_cast<float>(row));
  }
  if (car.seats.seatModule[s] != 0) DrawHalf(w.moduleBadge[s]);
  char name[160];
  FormatSeatCardName(m, name, sizeof name);
  DrawTextBold(cx + kCardNameOffsetX(), cy + kCardNameOffsetY(), name, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
}

// The ghost of the widget the lesson asks for, gliding toward its target once a
// second.
void DrawLessonGhost(const BoxedSprite& from, const BoxedSprite& to) {
  // The fractional part of the lesson timer is the progress of the glide. At 2.25 seconds the
  // ghost is a quarter of the way along with alpha 0.75; from three quarters of the way on, alpha
  // stays at 0.25. With the same widget as start and target it fades in place, which is how a
  // button to be clicked is marked.
  if (from.texture == nullptr) return;
  const float phase = Shop().lessonTimer - std::floor(Shop().lessonTimer);
  Sprite g = from;
  g.x = from.x + (to.x - from.x) * phase;
  g.y = from.y + (to.y - from.y) * phase;
  // The copy's own colour is reset, so a dimmed or highlighted widget still gives a ghost of full
  // brightness.
  g.colour[0] = g.colour[1] = g.colour[2] = 1.0f;
  g.colour[3] = std::max(0.25f, 1.0f - phase);
  const float p = Pulse(4.0f) * 0.25f;
  g.addColour[0] = kPulseTintRed() * p;
  g.addColour[1] = kPulseTintGreen() * p;
  g.addColour[2] = kPulseTintBlue() * p;
  DrawSprites(&g, 1, 0.0f, 0.0f);
}

// Returns the first slot holding service kind 4 or 5. The -1 must be tested before the result is
// used as a widget index.
int RepairServiceSlot() {
  for (int k = 0; k < kServiceSlotCount; ++k)
    if (GetServiceSlot(k) == 4 || GetServiceSlot(k) == 5) return k;
  return -1;
}

}  // namespace

// ---- Texts ----

void FormatSeatCardName(const Passenger* m, char* out, size_t size) {
  // With a size of at least 1 the result is always terminated, and a null member gives an empty
  // string. Names too long for the buffer are cut by snprintf.
  if (size == 0) return;
  out[0] = '\0';
  if (m == nullptr) return;
  // Passing a null pointer to %s is undefined behaviour, so missing names become empty strings
  // first.
  auto text = [](const char* s) { return s != nullptr ? s : ""; };
  const char* prefix = m->namePrefix;
  // A prefix is shown only for a member marked as experimented; the stored text alone is not
  // enough.
  const bool hasPrefix = m->experimented && prefix != nullptr && prefix[0] != '\0';
  // Character 0 takes the name from GetPlayerCharacterName, and the first and second name in his
  // record are ignored.
  if (m->character == 0) {
    const char* own = text(GetPlayerCharacterName());
    if (hasPrefix)
      std::snprintf(out, size, "%s %s", prefix, own);
    else
      std::snprintf(out, size, "%s", own);
    return;
  }
  const char* first = text(m->firstName);
  // An empty second name is treated like a missing one, since it would otherwise leave a trailing
  // space after the first name.
  const char* last = m->secondName != nullptr && m->secondName[0] != '\0' ? m->secondName : nullptr;
  if (hasPrefix && last != nullptr)
    std::snprintf(out, size, "%s %s %s", prefix, first, last);
  else if (hasPrefix)
    std::snprintf(out, size, "%s %s", prefix, first);
  else if (last != nullptr)
    std::snprintf(out, size, "%s %s", first, last);
  else
    std::snprintf(out, size, "%s", first);
}

// The clamp is for display only: 120000 is shown as 99999 and a debt as 0. Whether something can
// be afforded is tested against GetMoney itself.
int GetShownShopMoney() { return std::clamp(GetMoney(), 0, 99999); }

// Turns the lost share of the armour into five steps, from 0 for intact to 4 for none left. With
// 60 of 100 left, 4 * 0.4 = 1.6 is cut to level 1; level 4 is reached only at zero or below.
int GetArmourDamageLevel(float armour, float maxArmour) {
  // Written as a negated comparison so that a NaN maximum is caught along with zero and negative
  // ones, before the division.
  if (!(maxArmour > 0.0f)) return 0;
  const float level = std::trunc(4.0f * (1.0f - armour / maxArmour));
  // A NaN armour value would still get through to here, and converting a non-finite float to int
  // is undefined.
  if (!std::isfinite(level)) return 0;
  return std::clamp(static_cast<int>(level), 0, 4);
}

// The sign tells the kind of amount: plus for what a dragged weapon would bring in, minus for what
// a dragged item or service costs, and a dollar sign for the price of something merely under the
// cursor. An empty label tells DrawShopScreen to draw no text.
void FormatShopDragLabel(char* out, size_t size) {
  if (size == 0) return;
  out[0] = '\0';
  ShopScreenState& sh = Shop();
  const Passenger* const* seat = Car().seat;
  // Only an idle cursor goes on to the hover tests below. Drags without a price, such as a seat
  // card, return with the empty label, so prices under the cursor do not show up during them.
  switch (sh.drag) {
    case ShopDrag::Primary:
      if (seat[sh.dragIndex]) std::snprintf(out, size, "+%d", GetWeaponSaleValue(seat[sh.dragIndex]->weapon));
      return;
    case ShopDrag::Second:
      if (seat[sh.dragIndex]) std::snprintf(out, size, "+%d", GetWeaponSaleValue(seat[sh.dragIndex]->spareWeapon));
      return;
    case ShopDrag::Shelf:
      std::snprintf(out, size, "-%d", GetItemPrice(GetShelfItem(sh.dragIndex)));
      return;
    case ShopDrag::Service:
      std::snprintf(out, size, "-%d", GetServicePrice(GetServiceSlot(sh.dragIndex)));
      return;
    case ShopDrag::None: break;
    default: return;
  }
  // The shelf is searched before the services and the first hit ends the search, so at most one
  // price is written. Slots outside the open category are passed over even though their widgets
  // still have positions.
  for (int k = 0; k < kShelfSlotCount; ++k) {
    const int item = GetShelfItem(k);
    if (item == kNoShopItem || !IsShelfItemInCategory(item)) continue;
    if (!sh.w.shelf[k].ContainsPoint(sh.cursorX, sh.cursorY, 0.0f, 0.0f)) continue;
    std::snprintf(out, size, "$%d", GetItemPrice(item));
    return;
  }
  for (int k = 0; k < kServiceSlotCount; ++k) {
    const int kind = GetServiceSlot(k);
    if (kind == kNoService || !IsServiceInCategory(kind)) continue;
    if (!sh.w.service[k].ContainsPoint(sh.cursorX, sh.cursorY, 0.0f, 0.0f)) continue;
    std::snprintf(out, size, "$%d", GetServicePrice(kind));
    return;
  }
}

// ---- Seat cards ----

void DrawSeatCards(int mask) {
  for (int s = 0; s < 4; ++s) DrawOneSeatCard(s, mask, CardLook::Shop, false);
}
void DrawSeatCardsLab(bool choosingTarget) {
  for (int s = 0; s < 4; ++s) DrawOneSeatCard(s, 0, CardLook::Lab, choosingTarget);
}
void DrawSeatCardsWeaponStore(bool holding) {
  for (int s = 0; s < 4; ++s) DrawOneSeatCard(s, 0, CardLook::WeaponStore, holding);
}
// The portrait follows the member's health. An empty seat, or a member without an icon, keeps the
// previous texture; for the empty seat this does not show, because DrawOneSeatCard returns before
// drawing the card.
void RefreshSeatCardPortraits() {
  ShopWidgets& w = Shop().w;
  for (int s = 0; s < 4; ++s) {
    const Passenger* m = Car().seat[s];
    TextureRecord* t = m != nullptr ? GetCrewHealthIcon(m, true) : nullptr;
    if (t != nullptr) w.seatCard[s].texture = t;
  }
}

// Looks up where a seat's icon lies relative to the centre position of the car picture. On false,
// dx and dy are left untouched, so callers must set them beforehand or not read them.
bool GetSeatIconOffset(int model, int seat, float* dx, float* dy) {
  // A false onCar entry means the seat has no spot on that body, and the zeros stored for it are
  // only filler.
  struct Row {
    float x[4], y[4];
    bool onCar[4];
  };
  static constexpr Row kCommon = {{0.02f, 0.02f, -0.02f, -0.02f}, {-0.03f, 0.03f, -0.03f, 0.03f}, {1, 1, 1, 1}};
  static constexpr Row kFront2 = {{-0.02f, -0.02f, 0, 0}, {-0.03f, 0.03f, 0, 0}, {1, 1, 0, 0}};
  static constexpr Row kLong = {{0.02f, 0.02f, -0.07f, -0.07f}, {-0.03f, 0.03f, -0.03f, 0.03f}, {1, 1, 1, 1}};
  static constexpr Row kInline2 = {{0.02f, -0.02f, 0, 0}, {-0.03f, -0.03f, 0, 0}, {1, 1, 0, 0}};
  static constexpr Row kInline3 = {{0.02f, -0.02f, -0.02f, 0}, {-0.03f, -0.03f, 0.03f, 0}, {1, 1, 1, 0}};
  static constexpr Row kThree = {{0.02f, 0.02f, -0.02f, 0}, {-0.03f, 0.03f, 0.0f, 0}, {1, 1, 1, 0}};
  static constexpr Row kHorseTrailerRow = {{0.016f, 0.016f, 0.016f, 0.016f}, {0, 0, 0, 0}, {1, 1, 1, 1}};
  static constexpr Row kWarRigRow = {{-0.02f, -0.02f, 0.085f, 0.085f}, {-0.03f, 0.03f, -0.03f, 0.03f}, {1, 1, 1, 1}};
  static constexpr Row kBlackCoupeRow = {{0.015f, 0.015f, -0.015f, -0.015f}, {-0.0225f, 0.0225f, -0.0225f, 0.0225f}, {1, 1, 1, 1}};
  static constexpr Row kLogTruckRow = {{-0.015f, -0.015f, -0.015f, -0.015f}, {0.015f, -0.0525f, -0.0225f, 0.0225f}, {1, 1, 1, 1}};
  const Row* row = nullptr;
  switch (model) {
    case kFamilySedanModel: case 1: case 2: case 3: case 4: case 13: case 14: case 15: case 16: case 22: case 24:
    case 25: case kDildoraModel: case kMysteryVanModel: case kCommandatorModel: case kShotgunWagonModel:
    case kSniperCarModel: case kBrawlerCarModel: case kArmoredBrawlerModel: case kArmoredGunnerModel: case 52:
    case 53: case 54: case 55: case kStreetCruiserModel: case kPunkVanModel: case kJalopyModel:
    case kDungeonVanModel: case kArmyJeepModel: case kFlowerBusModel: case kShieldCarModel: case kTutorialCarModel:
    case 76: case 77: case 78: case 79: case kPickupTruckModel: case kArmoredVanModel:
      row = &kCommon; break;
    case 5: case kMuscleCarModel: case 23: case kRigidickModel: case kAssholoffModel: case kMaxMelModel:
    case kHearseModel: case kRageWagonModel: case kGothCoupeModel:
      row = &kFront2; break;
    case 7: case kArmoredTruckModel: case kChuckBorisModel: case kFlameWagonModel: case kAmbulanceModel:
      row = &kLong; break;
    case 9: case kRocketCarModel: row = &kInline2; break;
    case 11: case kHarvesterModel: row = &kInline3; break;
    case kTurretCarModel: case kTurretCruiserModel: case kBuzzsawCruiserModel: case kSaucerCarModel:
      row = &kThree; break;
    case kHorseTrailerModel: row = &kHorseTrailerRow; break;
    case kWarRigModel: row = &kWarRigRow; break;
    case kBlackCoupeModel: row = &kBlackCoupeRow; break;
    case kLogTruckModel: row = &kLogTruckRow; break;
    // A model not listed has no icons on its picture at all, so all of its seats show their icons
    // on the cards. A new car needs an entry above to get them onto the body.
    default: return false;
  }
  // The range test has to come first, as it protects the array access that follows.
  if (seat < 0 || seat > 3 || !row->onCar[seat]) return false;
  *dx = row->x[seat];
  *dy = row->y[seat];
  return true;
}

// The card pass and the car pass share one lookup, so a seat's icon appears in exactly one of
// them. On a car of the kFront2 group, seats 0 and 1 are marked on the picture and seats 2 and 3
// on their cards.
void DrawSeatIcon(int seat, bool onCard) {
  ShopWidgets& w = Shop().w;
  float dx = 0.0f, dy = 0.0f;
  const bool onCar = GetSeatIconOffset(Car().model, seat, &dx, &dy);
  if (onCard) {
    if (!onCar) DrawAt(GetHudIcon(seat), w.seatCard[seat].x + 0.04f, w.seatCard[seat].y - 0.06f);
    return;
  }
  if (onCar) DrawAt(GetHudIcon(seat), w.carPicture.x + dx, w.carPicture.y + dy);
}

// ---- The car view ----

void DrawShopCarView() {
  ShopWidgets& w = Shop().w;
  PlayerCar& car = Car();
  const float px = w.carPicture.x, py = w.carPicture.y;
  // Draws a car part turned by a quarter circle (pi / 2). A null texture is skipped, so parts can
  // be requested without checking.
  auto turned = [](TextureRecord* t, float x, float y) {
    if (t == nullptr) return;
    Sprite part;
    part.texture = t;
    part.x = x;
    part.y = y;
    part.rotation = 1.5707964f;
    DrawSprites(&part, 1, 0.0f, 0.0f);
  };
  Draw(w.carBadge);
  // The extras that sit under the body: the spinning mounts of the log truck
  // and the goth coupe, and the horse trailer's striking top at rest.
  if (car.model == kLogTruckModel) turned(GetSpinningMountTexture(), px - 0.009f, py + 0.0675f);
  if (car.model == kGothCoupeModel) {
    turned(GetSpinningMountTexture(), px + 0.09f, py - 0.05f);
    turned(GetSpinningMountTexture(), px + 0.09f, py + 0.05f);
  }
  if (car.model == kHorseTrailerModel) turned(GetCarTopTexture(0), px - kMountDrawOffset() + 0.04f, py);
  // The picture is drawn to the measure of its box, with the height passed before the width.
  if (w.carPicture.texture != nullptr) {
    const float bw = w.carPicture.box.right - w.carPicture.box.left;
    const float bh = w.carPicture.box.bottom - w.carPicture.box.top;
    Sprite pic = w.carPicture;
    DrawSpritesSized(&pic, 1, 0.0f, 0.0f, bh, bw);
  }
  // The armour's part of the hearse, the jalopy and the armoured van by how much
  // armour is left.
  const int level = GetArmourDamageLevel(car.hull.Armour(), car.hull.MaxArmour());
  if (car.model == kHearseModel) turned(GetCarPartTexture(30 + level), px - 0.025f, py);
  if (car.model == kJalopyModel) turned(GetCarPartTexture(35 + level), px, py);
  if (car.model == kArmoredVanModel) turned(GetCarPartTexture(40 + level), px - 0.625f * kTopLayerPartOffset2(), py);
  // The turret of a turret seat 2, by the car's built-in weapon.
  if (car.IsTurretSeat(2)) {
    // The look is an index for GetTurretTexture, and -1 means no turret is drawn. The saucer car
    // always takes 12. The guns from kQuadTurretGun to kTurretBlade count up from 0, or from 4 on
    // model 26, so the order of those weapon constants matters.
    const bool model26 = car.model == 26;
    int look = -1;
    if (car.model == kSaucerCarModel) look = 12;
    else if (car.builtInWeapon >= kQuadTurretGun && car.builtInWeapon <= kTurretBlade)
      look = car.builtInWeapon - kQuadTurretGun + (model26 ? 4 : 0);
    else if (car.builtInWeapon == kSideGuns) {
      // Side guns have two looks, 8 and 9, or 10 and 11 on model 26. While the left button is held
      // and the gunner has health, the second one shows in every odd twelfth of a second, which
      // makes six flashes a second.
      look = model26 ? 10 : 8;
      const Passenger* gunner = car.seat[2];
      if (IsMouseButtonDown(0) && gunner != nullptr && gunner->health > 0.0f &&
          static_cast<int>(GetGameTime() * 12.0f) % 2 == 1)
        ++look;
    }
    if (look >= 0) turned(GetTurretTexture(look, &car), px - 0.055f, py - 0.077f);
    if (car.builtInWeapon == kTurretBlade) turned(GetSpinningMountTexture(), px + 0.024f, py + 0.005f);
  }
  // The icons come after the body and the turret, so neither can cover them.
  for (int s = 0; s < 4; ++s)
    if (car.HasSeat(s)) DrawSeatIcon(s, false);
  // The car's stats are shown in a different order from the one they are stored in: the rows read
  // stats 0, 3, 2 and 1 from top to bottom.
  static constexpr int kRowStat[4] = {0, 3, 2, 1};
  DrawPipRows(w.carBadge.x + kOfferCardStatPipOffsetX(), w.carBadge.y + kOfferCardStatPipOffsetY(),
              kOfferCardStatPipStepX(), kOfferCardStatRowStepY(),
              [&car](int row) { return std::clamp(static_cast<int>(car.stats[kRowStat[row]]), 0, 4); });
  DrawHullPercentagesAt(w.carPicture);
}

void DrawRouteIcons() {
  if (IsSpecialRunWon()) return;
  // Side 1 is the left fork; any other value reads the right fork's list.
  const bool left = GetChosenForkSide() == 1;
  const int32_t* kinds = left ? GetLeftForkSpawnKinds() : GetRightForkSpawnKinds();
  if (kinds == nullptr) return;
  int shown = 0;
  for (int i = 0; i < 4; ++i) {
    // Empty entries take up no room, because the place is counted by shown and not by i. Kinds {0,
    // 5, 0, 7} land in places 0 and 1.
    if (kinds[i] == 0) continue;
    Sprite icon;
    icon.texture = nullptr;
    PickRouteSignIcon(&icon, kinds[i], left);
    icon.x = kShopRouteIconsX() + kShopRouteIconsStepX() * static_cast<float>(shown++);
    icon.y = kShopRouteIconsY();
    if (icon.texture != nullptr) DrawSpritesScaled(&icon, 1, kShopRouteIconsScale());
  }
}

void DrawCategoryBadges() {
  ShopWidgets& w = Shop().w;
  if (IsShopShowAllAllowed()) Draw(w.showAll);
  for (BoxedSprite& t : w.tab) Draw(t);
  // Both bounds are inclusive, so equal bounds test for a single item.
  auto anyShelf = [](int lo, int hi) {
    for (int k = 0; k < kShelfSlotCount; ++k)
      if (GetShelfItem(k) >= lo && GetShelfItem(k) <= hi) return true;
    return false;
  };
  // In tab order, matching kShopTabMask. The first tab is marked while a passenger is on offer,
  // the second never, and the others when the shelf holds an item in the given range.
  const bool premium[kShopTabCount] = {GetPassengerOffer() != nullptr, false, anyShelf(37, 51), anyShelf(4, 5),
                                       anyShelf(12, 15), anyShelf(57, 57)};
  for (int t = 0; t < kShopTabCount; ++t)
    if (premium[t])
      DrawAt(GetShopTexture(kRegPremiumBadge), w.tab[t].x + kShopCategoryBadgeOffsetX(),
             w.tab[t].y + kShopCategoryBadgeOffsetY());
}

void DrawShopLesson() {
  ShopScreenState& sh = Shop();
  const int step = sh.lessonStep;
  if (step >= kShopLessonOver) return;
  // The mask in which each step is carried out; steps 0 and 5 take place in the menu itself.
  static constexpr int kStepMask[kShopLessonOver] = {kShopMaskMenu, 0x01, 0x01, 0x08, 0x02, kShopMaskMenu};
  // The menu never counts as wrong, since every category is reached through it. In step 3 with
  // mask 0x02 open, the player sees picture 173 and a ghost on the back button instead of the
  // lesson page.
  const bool wrong = sh.mask != kShopMaskMenu && sh.mask != kStepMask[step];
  if (wrong && step >= 1 && step <= 4) {
    DrawAt(GetShopTexture(kRegReturnFirst + step - 1), 0.5f, 0.5f);
    DrawLessonGhost(sh.w.backButton, sh.w.backButton);
    return;
  }
  DrawAt(GetShopTexture(kRegLessonFirst + step), 0.5f, 0.5f);
  if (step >= 1 && step <= 4) DrawAt(GetShopTexture(kRegOverlayFirst + step - 1), 0.5f, 0.5f);
  ShopWidgets& w = sh.w;
  switch (step) {
    case 0: DrawLessonGhost(w.tab[0], w.tab[0]); break;
    case 1: DrawLessonGhost(w.offerCard, w.seatCard[1]); break;
    case 2: DrawLessonGhost(w.primaryBadge[0], w.seatCard[1]); break;
    // In the menu the ghost marks the tab to open; inside the category it glides from the repair
    // to the car. If no slot holds a repair, no ghost is drawn.
    case 3:
      if (sh.mask == kShopMaskMenu)
        DrawLessonGhost(w.tab[3], w.tab[3]);
      else if (const int k = RepairServiceSlot(); k >= 0)
        DrawLessonGhost(w.service[k], w.carPicture);
      break;
    // Each of the three offers is shown for three seconds, which is three glides, before the next
    // takes over. At 7.5 seconds, 2.5 is cut to 2, the last offer.
    case 4:
      if (sh.mask == kShopMaskMenu)
        DrawLessonGhost(w.tab[1], w.tab[1]);
      else
        DrawLessonGhost(w.moduleOffer[static_cast<int>(sh.lessonTimer / 3.0f) % 3], w.seatTile[0]);
      break;
    default: break;
  }
}

// ---- The screen ----

void DrawShopScreen() {
  ShopScreenState& sh = Shop();
  ShopWidgets& w = sh.w;
  const int mask = sh.mask;
  const bool lesson = sh.lessonStep < kShopLessonOver;
  // 1. and 2.
  ClearTargetBlack();
  DrawAt(Background(mask), 0.5f, 0.5f);
  // The steps below test bits of the mask, so show-all takes part in every category's drawing,
  // while the menu's 64 matches only tests that include 0x40. Later draws cover earlier ones, so
  // moving a step changes what hides what.
  if (mask == kShopMaskMenu) DrawCategoryBadges();
  // 3. The panels.
  if (mask & 0x3d) Draw(w.counterPanel);
  // The shelf panel is left out for 0x01 and 0x02, and the counter panel only for 0x02 and the
  // menu.
  if (mask & 0x3c) Draw(w.shelfPanel);
  // 4. The road ahead.
  if ((mask == kShopMaskMenu || mask == kShopMaskAll) && !IsScreenChangePending()) DrawRouteIcons();
  // 5. and 6. The buttons.
  Draw(mask == kShopMaskMenu ? w.leaveButton : w.backButton);
  if (mask & 0x3f) Draw(w.undoButton);
  // 7. and 8. The car and the crew.
  if (mask & (0x08 | 0x40)) DrawShopCarView();
  // All masks except 0x08 alone show the crew. Show-all has both the car and the cards on screen.
  if (mask & 0x77) DrawSeatCards(mask);
  // 9. The passenger on offer.
  if ((mask & 0x01) && w.offerCard.texture != nullptr) {
    Draw(w.offerCard);
    // The offer can be gone while its card still has a texture, so the details need their own
    // test.
    if (const Passenger* offer = GetPassengerOffer(); offer != nullptr && OfferShowsPortrait()) {
      DrawAt(GetShopIcon(kIconTraitPanel), kOfferTraitPanelX(), kOfferTraitPanelY());
      for (int t = 0; t < 4; ++t) {
        const int trait = GetCharacterTrait(offer->character, t);
        if (trait == 0) continue;
        DrawAt(GetShopIcon(trait == 1 ? kIconTraitPlus : kIconTraitOther), kOfferTraitPipX(),
               kOfferTraitPanelY() + kOfferTraitPipOffsetY() + kOfferTraitPipStepY() * static_cast<float>(t));
      }
      DrawAt(GetShopTexture(kRegPremiumBadge), w.offerCard.x + kOfferPriceOffsetX(), w.offerCard.y + kOfferPriceOffsetY());
    }
  }
  // 10. The label and the money.
  if (mask & 0x3d) {
    char label[32];
    FormatShopDragLabel(label, sizeof label);
    if (label[0] != '\0') DrawTextPixel(kStopDragLabelX(), kStopDragLabelY(), label, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    char money[16];
    const int shown = GetShownShopMoney();
    std::snprintf(money, sizeof money, "%d", shown);
    // Five digits are drawn at 0.8 and slightly lower. The text is right-aligned, so its width has
    // to be multiplied by the same scale, or the last digit would move away from the right edge.
    const float scale = shown > 9999 ? 0.8f : 1.0f;
    const float y = kStopMoneyTextY() + (shown > 9999 ? 0.0125f : 0.0f);
    const float right = kStopMoneyTextX() + 0.205f;
    DrawTextPixelHiRes(right - TextWidthPixelHiRes(money) * scale, y, money, scale, 1.0f, 1.0f, 1.0f, 1.0f);
  }
  // 11. The shelf.
  if (mask & 0x3c) {
    for (int k = 0; k < kShelfSlotCount; ++k) {
      const int item = GetShelfItem(k);
      if (item == kNoShopItem || !(IsShelfItemInCategory(item) || mask == kShopMaskAll)) continue;
      // Halving the colour of a copy dims what the player cannot pay for without darkening the
      // shared widget a little more on each draw. An item costing exactly the money in hand stays
      // bright.
      BoxedSprite icon = w.shelf[k];
      if (GetItemPrice(item) > GetMoney())
        for (int c = 0; c < 3; ++c) icon.colour[c] *= 0.5f;
      Draw(icon);
      if (IsPremiumShopItem(item)) DrawAt(GetShopTexture(kRegPremiumBadge), icon.x - 0.033f, icon.y + 0.01f);
    }
  }
  // 12. The services.
  if (mask & 0x09) {
    // Bits 0x01 and 0x08 can both show services; IsServiceInCategory decides which slots belong to
    // the open one.
    for (int k = 0; k < kServiceSlotCount; ++k) {
      const int kind = GetServiceSlot(k);
      if (kind == kNoService || !(IsServiceInCategory(kind) || mask == kShopMaskAll)) continue;
      BoxedSprite icon = w.service[k];
      if (GetServicePrice(kind) > GetMoney())
        for (int c = 0; c < 3; ++c) icon.colour[c] *= 0.5f;
      Draw(icon);
    }
  }
  // 13. The seat-module offers.
  if (mask & 0x02)
    for (BoxedSprite& m : w.moduleOffer) Draw(m);
  // 14. The hull gauges.
  if (mask == 0x08) {
    // Tested by equality and not by bit, so the gauges appear only with the car category open
    // alone and not in show-all.
    DrawHullGauges(true);
    DrawHullPercentages(true);
  }
  // 15.
  RunShopDamageLookRefresh();
  // 16. The offer hint, the lesson and the tooltip.
  if (GetScreenState() == ScreenState::Shop) {
    // The hint needs the offered character still on the card, nobody hired during this visit, and
    // no lesson running, whose pages use the same centre of the screen. Its alpha is the pulse
    // itself, so it fades out completely between peaks.
    if (const Passenger* offer = GetPassengerOffer(); offer != nullptr && offer->character == GetOfferedCharacter() &&
                                                      !WasPassengerHired() && (mask & 0x01) && !lesson)
      DrawAt(GetShopTexture(kRegOfferHint), 0.5f, 0.5f, Pulse(0.5f));
    // The lesson is drawn only up to stage 1, even if its step would still be open later.
    if (GetStageNumber() <= 1) DrawShopLesson();
    if (!IsScreenChangePending()) DrawShopTooltip();
  }
  // 17. The tutorial's step over the shop.
  UpdateTutorial();
}
