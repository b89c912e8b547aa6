// The stops' tooltips: the candidates under the cursor of each screen, the
// placement beside the element, the fade and character 17's voice, the picture
// and the weapon-bonus line; and the arcade crew-kill hook.
#include "stops/stop_tooltips.h"

#include <algorithm>
#include <cstdio>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "trip/options_state.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "cars/car_objects.h"
#include "cars/cars.h"
#include "actors/passenger.h"
#include "trip/name_tables.h"
#include "economy/shop_catalogue.h"
#include "stops/shop_screen.h"
#include "economy/shop_stock.h"
#include "stops/sw_stop.h"
#include "tuning/tuning.h"

namespace {

// Finds the widget under the cursor and draws its tooltip picture next to it. A Find function or
// FindInSeatColumn tests the candidates group by group, a later match overwriting an earlier one,
// and leaves the result in a TooltipHit. ShowTooltip compares that hit with the memory kept for
// the screen, restarts the fade when it changed, then places and draws the picture. The W.S! stop
// borrows the shop's widgets, cursor and memory. While the left button is held the draw functions
// return early, so the memory stays as it was.
constexpr int kLeftButton = 0;
constexpr int kTooltipCount = 241;
// The shelf's bottom middle slot: its tooltip goes above it, clear of the
// counter below.
constexpr int kShelfSlotAbove = 7;
constexpr float kFadeRate = 1.5f;
// Distance from the widget's edge to the tooltip's centre, as a fraction of the tooltip's size:
// half of it plus a 5 % gap. A tooltip 0.2 wide is centred 0.11 from the edge, leaving 0.01 free.
constexpr float kGap = 0.55f;

// What one screen's tooltip showed last frame.
struct TooltipMemory {
  int picture = -1;                      // tooltip number, -1 none
  // Compared by address and not dereferenced. A column rebuilt at another address every frame
  // would restart the fade each time.
  const BoxedSprite* element = nullptr;  // the widget it was shown for
  float fade = 0.0f;
};

struct StopTooltipState {
  TooltipMemory shop, sw, reroll;
};
StateRecord<StopTooltipState> g_tips;

// One seat column, wherever its widgets live.
struct SeatColumnView {
  // Borrowed pointers to arrays of four, indexed by seat. A hit keeps a pointer into them, so the
  // widgets must outlive both the view and the hit.
  const BoxedSprite *seatCard, *seatTile, *primaryBadge, *secondBadge, *extraBadge, *moduleBadge;
};

// A widget without a box (no picture) is under no cursor.
bool HasBox(const BoxedSprite& w) {
  return !(w.box.left == 0.0f && w.box.top == 0.0f && w.box.right == 0.0f && w.box.bottom == 0.0f);
}
bool Under(const BoxedSprite& w, float x, float y) { return HasBox(w) && w.ContainsPoint(x, y, 0.0f, 0.0f); }

// Clears the whole record first, so a bonus or an "above" flag from an overwritten candidate can't
// leak into this one. Those extras must therefore be set after the call.
void Hit(TooltipHit& hit, int number, const BoxedSprite& element) {
  hit = TooltipHit{};
  hit.number = number;
  hit.element = &element;
}

// The seats of the player car that are there to show: a seat the car has, with
// a crew record.
const Passenger* SeatMember(int s) {
  const PlayerCar& car = PlayerCarObject;
  return car.HasSeat(s) ? car.seat[s] : nullptr;
}

// The order of the loops is the priority: tile, card, primary, second and extra badge, then
// module. Badges overlap the cards, so testing them later lets them win. A hit passed in from an
// earlier group survives when nothing here matches.
void FindInSeatColumn(const SeatColumnView& c, float x, float y, TooltipHit& hit) {
  const PlayerCar& car = PlayerCarObject;
  for (int s = 0; s < 4; ++s) {
    const Passenger* m = SeatMember(s);
    if (m != nullptr && m->active && c.seatTile[s].texture != nullptr && Under(c.seatTile[s], x, y))
      Hit(hit, kTooltipSeatTile, c.seatTile[s]);
  }
  for (int s = 0; s < 4; ++s) {
    const Passenger* m = SeatMember(s);
    // An empty seat can still have a crew record, so the character is checked as well as the
    // pointer.
    if (m != nullptr && m->character != kEmptySeatCharacter && c.seatCard[s].texture != nullptr &&
        Under(c.seatCard[s], x, y))
      Hit(hit, kTooltipSeatCardFirst + m->character, c.seatCard[s]);
  }
  for (int s = 0; s < 4; ++s) {
    const Passenger* m = SeatMember(s);
    if (m == nullptr || c.primaryBadge[s].texture == nullptr || !Under(c.primaryBadge[s], x, y)) continue;
    // Placed beside the card and not the small badge, so the tooltip doesn't cover the member's
    // other badges. Weapon 3 gives number 153.
    Hit(hit, kTooltipWeaponFirst + m->weapon, c.seatCard[s]);
    hit.weaponBonus = true;
    hit.upgradeLevel = m->upgradeLevel;
  }
  for (int s = 0; s < 4; ++s) {
    const Passenger* m = SeatMember(s);
    if (m != nullptr && c.secondBadge[s].texture != nullptr && Under(c.secondBadge[s], x, y))
      Hit(hit, kTooltipWeaponFirst + m->spareWeapon, c.seatCard[s]);
  }
  for (int s = 0; s < 4; ++s) {
    const Passenger* m = SeatMember(s);
    if (m != nullptr && !m->dead && m->item57Flag && Under(c.extraBadge[s], x, y))
      Hit(hit, kTooltipExtraItem, c.seatCard[s]);
  }
  for (int s = 0; s < 4; ++s) {
    const Passenger* m = SeatMember(s);
    if (m == nullptr || m->dead || !Under(c.moduleBadge[s], x, y)) continue;
    // Module kind 0 also makes a hit, number 101, although the hover tint skips that kind.
    Hit(hit, kTooltipSeatModuleFirst + car.seats.seatModule[s], c.moduleBadge[s]);
    break;
  }
}

SeatColumnView ShopColumn() {
  const ShopWidgets& w = GetShopScreenState().w;
  return {w.seatCard, w.seatTile, w.primaryBadge, w.secondBadge, w.extraBadge, w.moduleBadge};
}

// The tab of each category mask in the tooltip numbering: seat modules,
// passengers and heals, second weapons, primary weapons, crew upgrades, car.
int TabTooltip(int tabMask) {
  // Searched by mask, so the order of the tab widgets doesn't matter: 0x10 is at index 3 and gives
  // 234 + 3 = 237.
  static constexpr int kOrder[kShopTabCount] = {0x02, 0x01, 0x20, 0x10, 0x04, 0x08};
  for (int i = 0; i < kShopTabCount; ++i)
    if (kOrder[i] == tabMask) return kTooltipTabFirst + i;
  // ShowTooltip takes a negative number as no tooltip.
  return -1;
}

// The rule's fade, voice and drawing for one screen. `speaks` allows
// character 17's voice.
void ShowTooltip(TooltipMemory& mem, const TooltipHit& hit, bool speaks) {
  // Advanced before the change test, so a new tooltip is first drawn at alpha 0. At 60 frames a
  // second it gains 0.025 a frame and is opaque after 40.
  mem.fade = std::min(1.0f, mem.fade + kFadeRate * GetFrameTime());
  const int picture = hit.number < 0 ? -1 : hit.number % kTooltipCount;
  // Both are needed: two members with the same weapon differ by element alone, two badges of one
  // member by picture alone.
  if (picture != mem.picture || hit.element != mem.element) {
    mem.fade = 0.0f;
    // 17 is the character on the offer card, 233 is 216 + 17, the same character on a seat card.
    // Being inside the change test, the voice starts once per hover, and it comes before the
    // option check, so hidden stat boxes don't mute it.
    if (speaks && !IsClipPlaying() && (picture == 17 || picture == 233)) {
      StopOwnedSound(kTrainerVoiceSound, &PlayerCarObject);
      PlayOwnedSound(kTrainerVoiceSound, &PlayerCarObject, false, 1.0f + 0.2f * Random01(), 1.0f);
    }
  }
  // Stored before the early returns. Leaving a widget records -1 and null, which makes a return to
  // it count as a change and fade in again.
  mem.picture = picture;
  mem.element = hit.element;
  if (GetHideStatBoxesOption() != 0 || picture < 0 || hit.element == nullptr) return;
  // Six numbers have no picture: no tooltip for them.
  TextureRecord* texture = GetTooltipTexture(picture);
  if (texture == nullptr) return;
  float x = 0.0f, y = 0.0f;
  if (hit.above)
    PlaceTooltipAbove(*hit.element, texture->scaledHeight, &x, &y);
  else
    PlaceTooltip(*hit.element, texture->scaledWidth, texture->scaledHeight, &x, &y);
  Sprite s;
  s.texture = texture;
  s.x = x;
  s.y = y;
  s.colour[0] = s.colour[1] = s.colour[2] = 1.0f;
  s.colour[3] = mem.fade;
  DrawSprites(&s, 1, 0.0f, 0.0f);
  if (!hit.weaponBonus) return;
  // The longest line, with both bytes at 255, reads 1275 % twice and takes under 30 characters.
  char line[64];
  FormatWeaponBonusLine(hit.upgradeLevel, line, sizeof line);
  if (line[0] != '\0')
    DrawTextPlain(x + kBonusTextOffsetX(), y + kBonusTextOffsetY(), line, kBonusTextScale(), kUpgradedCardColourRed(),
                  kUpgradedCardColourGreen(), kUpgradedCardColourBlue(), 1.0f);
}

// The same bits that open the seat column in FindShopTooltip; with the car category (0x08) alone
// the voice stays silent.
bool ShopMaskSpeaks() { return (GetShopCategoryMask() & 0x77) != 0; }

}  // namespace

// ---- The rule ----

void PlaceTooltip(const BoxedSprite& element, float tw, float th, float* x, float* y) {
  const float ew = element.box.right - element.box.left;
  const float eh = element.box.bottom - element.box.top;
  float px = element.x + ew / 2.0f + kGap * tw;
  float py = element.y;
  // A widget at x 0.9, 0.1 wide, with a 0.2 wide tooltip: the right side gives 1.06, whose edge at
  // 1.16 is off the screen, so the left side is taken at 0.74.
  if (px + tw / 2.0f >= 1.0f) px = element.x - ew / 2.0f - kGap * tw;
  // Tests the position chosen so far, so it catches a widget too wide for either side.
  if (px - tw / 2.0f <= 0.0f) {
    px = element.x;
    py = element.y + eh / 2.0f + kGap * th;
  }
  // The bottom is corrected before the top, so a tooltip as tall as the screen keeps its top edge
  // visible.
  if (py + th / 2.0f >= 1.0f) py = 1.0f - kGap * th;
  if (py - th / 2.0f <= 0.0f) py = kGap * th;
  *x = px;
  *y = py;
}

// Nothing is clamped here, so the caller must choose a widget with room above it.
void PlaceTooltipAbove(const BoxedSprite& element, float th, float* x, float* y) {
  const float eh = element.box.bottom - element.box.top;
  *x = element.x;
  *y = element.y - eh / 2.0f - kGap * th;
}

void FormatWeaponBonusLine(int32_t upgradeLevel, char* out, size_t size) {
  // With no room even for the terminator, the last branch would write outside the buffer.
  if (size == 0) return;
  // The word 0x0203 gives damage 3 * 5 = 15 % and speed 2 * 5 = 10 %. The upper two bytes are
  // ignored.
  const int d = (upgradeLevel & 0xFF) * 5;
  const int s = ((upgradeLevel >> 8) & 0xFF) * 5;
  if (d != 0 && s != 0)
    std::snprintf(out, size, "Damage +%d%%, Speed +%d%%", d, s);
  else if (d != 0)
    std::snprintf(out, size, "Damage +%d%%", d);
  else if (s != 0)
    std::snprintf(out, size, "Speed +%d%%", s);
  else
    out[0] = '\0';
}

// The hit points into the column given, so don't pass a temporary and keep the result.
TooltipHit FindSeatColumnTooltip(const SeatColumnWidgets& column, float x, float y) {
  TooltipHit hit;
  const SeatColumnView view{column.seatCard,    column.seatTile,   column.primaryBadge,
                            column.secondBadge, column.extraBadge, column.moduleBadge};
  FindInSeatColumn(view, x, y, hit);
  return hit;
}

TooltipHit FindShopTooltip() {
  const ShopScreenState& sh = GetShopScreenState();
  const ShopWidgets& w = sh.w;
  // Several bits may be set at once. 0x40 is the menu, 0x3c the four shelf categories, and 0x77
  // everything but the car's 0x08.
  const int mask = sh.mask;
  const float x = sh.cursorX, y = sh.cursorY;
  TooltipHit hit;
  // 1. The menu's tabs and the show-all button.
  if (mask & 0x40) {
    for (int t = 0; t < kShopTabCount; ++t)
      if (Under(w.tab[t], x, y)) Hit(hit, TabTooltip(kShopTabMask[t]), w.tab[t]);
    if (IsShopShowAllAllowed() && Under(w.showAll, x, y)) Hit(hit, kTooltipShowAll, w.showAll);
  }
  // 2. The passenger on offer.
  if ((mask & 0x01) && w.offerCard.texture != nullptr && GetPassengerOffer() != nullptr &&
      Under(w.offerCard, x, y))
    Hit(hit, GetPassengerOffer()->character, w.offerCard);
  // 3. The shelf.
  if (mask & 0x3c) {
    for (int k = 0; k < kShelfSlotCount; ++k) {
      // The first slot under the cursor settles the search. If it is empty or its item's category
      // is closed, an earlier hit stands.
      if (!Under(w.shelf[k], x, y)) continue;
      const int item = GetShelfItem(k);
      if (item == kNoShopItem) break;
      if (IsShelfItemInCategory(item)) {
        Hit(hit, kTooltipShopItemFirst + item, w.shelf[k]);
        hit.above = k == kShelfSlotAbove;
      }
      break;
    }
  }
  // 4. The services.
  if (mask & 0x09) {
    for (int k = 0; k < kServiceSlotCount; ++k) {
      if (!Under(w.service[k], x, y)) continue;
      const int kind = GetServiceSlot(k);
      if (kind == kNoService) break;
      // Kinds 0 to 3 belong to the heal category and 4 and 5 to the car: kind 4 gives 99 with 0x08
      // open and nothing without it.
      const bool heal = kind >= 0 && kind <= 3 && (mask & 0x01);
      const bool repair = (kind == 4 || kind == 5) && (mask & 0x08);
      if (heal || repair) Hit(hit, kTooltipServiceFirst + kind, w.service[k]);
      break;
    }
  }
  // 5. The seat-module offers.
  if (mask & 0x02) {
    for (int k = 0; k < kSeatModuleOfferCount; ++k) {
      const int kind = GetSeatModuleOffer(k);
      if (kind == 0 || !Under(w.moduleOffer[k], x, y)) continue;
      Hit(hit, kTooltipSeatModuleFirst + kind, w.moduleOffer[k]);
      break;
    }
  }
  // 6. The car.
  if (mask & 0x4c) {
    // Where badge and picture overlap, the picture wins because it is tested second.
    if (Under(w.carBadge, x, y)) Hit(hit, kTooltipCarBadge, w.carBadge);
    if (Under(w.carPicture, x, y)) Hit(hit, kTooltipCarPicture, w.carPicture);
  }
  // 7. The seat column.
  if (mask & 0x77) FindInSeatColumn(ShopColumn(), x, y, hit);
  return hit;
}

TooltipHit FindSwTooltip() {
  const SwStopState& sw = GetSwStopState();
  const float x = sw.cursorX, y = sw.cursorY;
  TooltipHit hit;
  for (int k = 0; k < kSwOfferCount; ++k) {
    if (!Under(sw.w.offer[k], x, y)) continue;
    const int item = sw.offers[k];
    // A sold offer holds a value that is no item id; it gets no tooltip, yet still ends the
    // search.
    if (IsShopItemId(item)) Hit(hit, kTooltipShopItemFirst + item, sw.w.offer[k]);
    break;
  }
  const SeatColumnView view{sw.w.seatCard,    sw.w.seatTile,   sw.w.primaryBadge,
                            sw.w.secondBadge, sw.w.extraBadge, sw.w.moduleBadge};
  FindInSeatColumn(view, x, y, hit);
  return hit;
}

// ---- The screens ----

void DrawShopTooltip() {
  if (GetScreenState() != ScreenState::Shop || IsMouseButtonDown(kLeftButton)) return;
  ShowTooltip(g_tips.shop, FindShopTooltip(), ShopMaskSpeaks());
}

void DrawWsTooltip(float x, float y) {
  ShopScreenState& sh = GetShopScreenState();
  // Written before the button test, so the shop's cursor keeps following during a drag.
  sh.cursorX = x;
  sh.cursorY = y;
  if (IsMouseButtonDown(kLeftButton)) return;
  TooltipHit hit;
  // Searches the seat column whatever the category mask; the mask still decides about the voice.
  FindInSeatColumn(ShopColumn(), x, y, hit);
  ShowTooltip(g_tips.shop, hit, ShopMaskSpeaks());
}

void DrawSwTooltip() {
  if (GetScreenState() != ScreenState::SwStop || IsMouseButtonDown(kLeftButton)) return;
  ShowTooltip(g_tips.sw, FindSwTooltip(), true);
}

// Doesn't check the screen; DrawRerollTooltip does that before calling it.
void DrawRerollTooltipOver(const SeatColumnWidgets& column, float x, float y) {
  if (IsMouseButtonDown(kLeftButton)) return;
  ShowTooltip(g_tips.reroll, FindSeatColumnTooltip(column, x, y), true);
}

void DrawRerollTooltip() {
  if (GetScreenState() != ScreenState::RerollStop) return;
  DrawRerollTooltipOver(GetRerollSeatColumn(), GetCursorX(), GetCursorY());
}
