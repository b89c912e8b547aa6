// The shop screen's frame: the widget layout, the category keys and tabs, the
// buttons, the three drag phases with their pick-up and drop rules, the undo
// point, the first-visit lesson's steps and the way out.
#include "stops/shop_screen.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/state_records.h"
#include "trip/options_state.h"
#include "engine/input/input.h"
#include "engine/render/paint_surface.h"
#include "trip/car_model_traits.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "trip/tutorial_state.h"
#include "actors/passenger.h"
#include "driving/hud_state.h"
#include "trip/picture_sequence.h"
#include "economy/crew_records.h"
#include "economy/shop_catalogue.h"
#include "economy/shop_effects.h"
#include "economy/shop_stock.h"
#include "stops/stop_cursors.h"
#include "stops/stop_tooltips.h"
#include "tuning/tuning.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "trip/sound_names.h"
#include "trip/car_models.h"

namespace {

ShopScreenState g_shop;

constexpr int kLeftButton = 0;
constexpr int kKeyEscape = 27;
// Function keys F1..F8 as the input layer numbers them.
constexpr int kKeyF1 = 112;
// The repair the tutorial's car-repair lesson offers (50 %).
constexpr int kLessonRepair = 5;

// Registrations of the shop's loader (0-based).
constexpr int kRegTabSeatModules = 10, kRegTabCrew = 11, kRegTabCar = 12, kRegTabPrimary = 13, kRegTabSecond = 14,
              kRegTabHeals = 15, kRegShowAll = 16, kRegUndo = 19, kRegTutorialLeave = 181, kRegLeaveShop = 182;
// Icon table entries.
constexpr int kIconCarBadge = 26, kIconOccupiedTile = 27, kIconEmptyTile = 28, kIconNoPortrait = 78,
              kIconBackButton = 79;

PlayerCar& Car() { return PlayerCarObject; }

bool IsAlive(const Passenger* m) { return m != nullptr && m->active && !m->dead && m->health > 0.0f; }
bool SeatExists(int s) { return s >= 0 && s < 4 && Car().HasSeat(s) && Car().seat[s] != nullptr; }
Passenger* Member(int s) { return s >= 0 && s < 4 ? Car().seat[s] : nullptr; }

// Whether the shop is the screen being shown (its clicks and drags count only then).
bool IsOnShopScreen() { return GetScreenState() == ScreenState::Shop; }
bool LessonRunning() { return g_shop.lessonStep < kShopLessonOver; }
bool IsTutorialCar() { return Car().model == kTutorialCarModel; }

// Records move between seats and the offer by value. Each record the shop moves
// (the four crew records and the offer, and their undo copies) reads its names
// from the shop's own storage.
PinnedNameSlot g_pinnedNames[10];

void PinLiveNames() {
  PlayerCar& car = PlayerCarObject;
  Passenger* live[5] = {&car.crew[0], &car.crew[1], &car.crew[2], &car.crew[3], &ShopOfferedPassenger};
  PinRecordNames(live, 5, g_pinnedNames);
}
void PinUndoNames() {
  Passenger* undo[5] = {&ShopPassengers[0], &ShopPassengers[1], &ShopPassengers[2], &ShopPassengers[3],
                        &ShopSecondPassenger};
  PinRecordNames(undo, 5, g_pinnedNames + 5);
}

void Place(BoxedSprite& w, TextureRecord* texture, float x, float y) {
  w.texture = texture;
  w.x = x;
  w.y = y;
  w.FitBoxToTexture();
}
void PlaceScaled(BoxedSprite& w, TextureRecord* texture, float x, float y, float scale) {
  w.texture = texture;
  w.x = x;
  w.y = y;
  w.FitBoxToTextureScaled(scale, scale);
}

void Highlight(BoxedSprite& w) {
  w.colour[0] = kHighlightColourRed();
  w.colour[1] = kHighlightColourGreen();
  w.colour[2] = kHighlightColourBlue();
}
bool UnderCursor(const BoxedSprite& w) { return w.ContainsPoint(g_shop.cursorX, g_shop.cursorY, 0.0f, 0.0f); }
bool Clicked() { return IsOnShopScreen() && WasMouseButtonClicked(kLeftButton) && g_shop.drag == ShopDrag::None; }

float Pulse(float rate) { return std::fabs(std::sin(rate * kUiPulseRate() * GetGameTime())); }

// The widget a drag kind and index name; null for none.
BoxedSprite* DragWidget(ShopDrag kind, int i) {
  ShopWidgets& w = g_shop.w;
  switch (kind) {
    case ShopDrag::Offer: return &w.offerCard;
    case ShopDrag::SeatCard: return &w.seatCard[i];
    case ShopDrag::Primary: return &w.primaryBadge[i];
    case ShopDrag::Second: return &w.secondBadge[i];
    case ShopDrag::Extra: return &w.extraBadge[i];
    case ShopDrag::Module: return &w.moduleBadge[i];
    case ShopDrag::ModuleOffer: return &w.moduleOffer[i];
    case ShopDrag::Service: return &w.service[i];
    case ShopDrag::Shelf: return &w.shelf[i];
    case ShopDrag::None: break;
  }
  return nullptr;
}

void EndDrag() {
  if (BoxedSprite* w = DragWidget(g_shop.drag, g_shop.dragIndex)) w->colour[3] = 1.0f;
  g_shop.drag = ShopDrag::None;
  g_shop.dragIndex = 0;
}

void ChangeMask(int mask) {
  SaveShopState();
  EndDrag();
  g_shop.mask = mask;
  PlayUiSound(kUiConfirmSound);
}

// ---- Pick-up ----

bool StepAllows(std::initializer_list<int> steps) {
  for (int s : steps)
    if (g_shop.lessonStep == s) return true;
  return false;
}

void RefusePickUp() { PlayOwnedSound(kRefusedSound, &Car(), false, 1.0f, 1.0f); }

void StartDrag(ShopDrag kind, int i) {
  g_shop.drag = kind;
  g_shop.dragIndex = i;
  if (BoxedSprite* w = DragWidget(kind, i)) w->colour[3] = 0.5f;
  PlayUiSound(kPickUpSound);
}

// The first widget under the cursor that may be picked, tested badges first (they
// lie on the cards).
bool TryPickUp() {
  const int mask = g_shop.mask;
  ShopWidgets& w = g_shop.w;
  PlayerCar& car = Car();
  if (StepAllows({2, 5, 6})) {
    for (int s = 0; s < 4; ++s) {
      if (!SeatExists(s)) continue;
      const Passenger* m = Member(s);
      if (m->weapon != kNoWeapon && UnderCursor(w.primaryBadge[s])) return StartDrag(ShopDrag::Primary, s), true;
      if (m->spareWeapon != kNoWeapon && UnderCursor(w.secondBadge[s])) return StartDrag(ShopDrag::Second, s), true;
      if (m->item57Flag && UnderCursor(w.extraBadge[s])) return StartDrag(ShopDrag::Extra, s), true;
      if (IsAlive(m) && car.seats.seatModule[s] != 0 && UnderCursor(w.moduleBadge[s]))
        return StartDrag(ShopDrag::Module, s), true;
    }
  }
  if (StepAllows({1, 2, 5, 6}) && (mask & kCategoryCarUpgrades) == 0) {
    for (int s = 0; s < 4; ++s)
      if (IsAlive(Member(s)) && UnderCursor(w.seatCard[s])) return StartDrag(ShopDrag::SeatCard, s), true;
  }
  if (mask == kShopMaskMenu) return false;
  if (StepAllows({1, 5, 6}) && (mask == kShopMaskAll || (mask & 0x7e) == 0) && GetPassengerOffer() != nullptr &&
      w.offerCard.texture != nullptr && UnderCursor(w.offerCard))
    return StartDrag(ShopDrag::Offer, 0), true;
  if (StepAllows({4, 5, 6}) && (mask == kCategorySeatModules || mask == kShopMaskAll)) {
    for (int k = 0; k < kSeatModuleOfferCount; ++k)
      if (GetSeatModuleOffer(k) != 0 && UnderCursor(w.moduleOffer[k])) return StartDrag(ShopDrag::ModuleOffer, k), true;
  }
  if (StepAllows({3, 5, 6})) {
    for (int k = 0; k < kServiceSlotCount; ++k) {
      const int kind = GetServiceSlot(k);
      if (kind == kNoService || !(IsServiceInCategory(kind) || mask == kShopMaskAll)) continue;
      if (!UnderCursor(w.service[k])) continue;
      if (GetServicePrice(kind) > GetMoney()) return RefusePickUp(), true;
      return StartDrag(ShopDrag::Service, k), true;
    }
  }
  if (StepAllows({5, 6})) {
    for (int k = 0; k < kShelfSlotCount; ++k) {
      const int item = GetShelfItem(k);
      if (item == kNoShopItem || !(IsShelfItemInCategory(item) || mask == kShopMaskAll)) continue;
      if (!UnderCursor(w.shelf[k])) continue;
      if (GetItemPrice(item) > GetMoney()) return RefusePickUp(), true;
      return StartDrag(ShopDrag::Shelf, k), true;
    }
  }
  return false;
}

// ---- Targeting ----

// The dragged widget's copy centred on the cursor, its box refitted.
BoxedSprite Probe() {
  BoxedSprite p;
  if (const BoxedSprite* w = DragWidget(g_shop.drag, g_shop.dragIndex)) p = *w;
  p.x = g_shop.cursorX;
  p.y = g_shop.cursorY;
  p.FitBoxToTexture();
  return p;
}

bool DraggedShelfItemIs(int first, int last) {
  if (g_shop.drag != ShopDrag::Shelf) return false;
  const int item = GetShelfItem(g_shop.dragIndex);
  return item >= first && item <= last;
}
// Crew upgrades aim at the tile alone; they and the modules measure from it.
bool AimsAtTile() { return DraggedShelfItemIs(6, 15); }
bool MeasuresFromTile() {
  return AimsAtTile() || g_shop.drag == ShopDrag::Module || g_shop.drag == ShopDrag::ModuleOffer;
}

bool SeatHit(const BoxedSprite& probe, int s) {
  if (AimsAtTile()) return probe.Overlaps(g_shop.w.seatTile[s]);
  return probe.Overlaps(g_shop.w.seatCard[s]) || probe.Overlaps(g_shop.w.seatTile[s]);
}

// Whether dropping the dragged widget on seat b would do something.
bool AcceptsSeat(int b) {
  const int a = g_shop.dragIndex;
  const Passenger* target = Member(b);
  switch (g_shop.drag) {
    case ShopDrag::Offer:
      return SeatExists(b) && !(IsAlive(target) && (target->character == 0 || target->character == 17));
    case ShopDrag::SeatCard:
      return SeatExists(b) && b != a && (a != 0 || IsAlive(target));
    case ShopDrag::Primary:
    case ShopDrag::Second:
    case ShopDrag::Extra:
      return SeatExists(b) && b != a;
    // Modules exchange places; two of the same kind would exchange nothing, so
    // such a seat takes no drop (it is not lit, and the drop is refused).
    case ShopDrag::Module:
      return IsAlive(target) && b != a && Car().seats.seatModule[b] != Car().seats.seatModule[a];
    case ShopDrag::ModuleOffer:
      return IsAlive(target) && Car().seats.seatModule[b] != GetSeatModuleOffer(a);
    case ShopDrag::Service:
      return GetServiceSlot(a) <= 3 && IsAlive(target);
    case ShopDrag::Shelf: {
      const int item = GetShelfItem(a);
      if (item <= 5 || item >= 69) return false;
      if (item <= 15) return IsAlive(target);
      if (item == 57) return IsAlive(target) && !target->item57Flag;
      return SeatExists(b);
    }
    case ShopDrag::None: break;
  }
  return false;
}

bool OverSalePanel(const BoxedSprite& probe) {
  const int mask = g_shop.mask;
  return (probe.Overlaps(g_shop.w.counterPanel) && (mask & 0x3d) != 0) ||
         (probe.Overlaps(g_shop.w.shelfPanel) && (mask & 0x3c) != 0);
}
bool IsWeaponBadgeDrag() { return g_shop.drag == ShopDrag::Primary || g_shop.drag == ShopDrag::Second; }
bool OverCar(const BoxedSprite& probe, bool pictureToo) {
  return probe.Overlaps(g_shop.w.carBadge) || (pictureToo && probe.Overlaps(g_shop.w.carPicture));
}

// ---- Drop effects ----

void HireInto(int s) {
  Passenger& m = *Member(s);
  Passenger& offer = ShopOfferedPassenger;
  SwapCrewRecords(m, offer);
  // The seat keeps its weapons, extra item and upgrade level.
  std::swap(m.weapon, offer.weapon);
  std::swap(m.spareWeapon, offer.spareWeapon);
  std::swap(m.item57Flag, offer.item57Flag);
  std::swap(m.upgradeLevel, offer.upgradeLevel);
}

void SellBadge(int s, bool primary) {
  Passenger& m = *Member(s);
  int32_t& slot = primary ? m.weapon : m.spareWeapon;
  AddMoney(GetWeaponSaleValue(slot), false);
  slot = kNoWeapon;
  if (primary) m.upgradeLevel = 0;
}

// Runs the drop rule of the dragged widget; the sound of the rule that acted, 0
// when none did.
int ApplyDrop() {
  PlayerCar& car = Car();
  const BoxedSprite probe = Probe();
  const int a = g_shop.dragIndex;
  const int seat = FindShopDropSeat(true);
  switch (g_shop.drag) {
    case ShopDrag::Offer:
      if (seat < 0) return 0;
      HireInto(seat);
      PinLiveNames();
      return kPlacedSound;
    case ShopDrag::SeatCard:
      if (seat < 0) return 0;
      SwapCrewRecords(*Member(a), *Member(seat));
      std::swap(car.seats.seatModule[a], car.seats.seatModule[seat]);
      PinLiveNames();
      return kPlacedSound;
    case ShopDrag::Primary:
    case ShopDrag::Second: {
      const bool primary = g_shop.drag == ShopDrag::Primary;
      // One action per drop: over a sale panel the weapon is sold, not exchanged.
      if (OverSalePanel(probe)) {
        if (LessonRunning()) return 0;
        SellBadge(a, primary);
        return kShopPurchaseSound;
      }
      if (seat < 0) return 0;
      Passenger& from = *Member(a);
      Passenger& to = *Member(seat);
      if (primary) {
        std::swap(from.weapon, to.weapon);
        std::swap(from.upgradeLevel, to.upgradeLevel);
      } else {
        std::swap(from.spareWeapon, to.spareWeapon);
      }
      return kWeaponMovedSound;
    }
    case ShopDrag::Extra:
      if (seat < 0) return 0;
      std::swap(Member(a)->item57Flag, Member(seat)->item57Flag);
      return kWeaponMovedSound;
    case ShopDrag::Module:
      if (seat >= 0) {
        std::swap(car.seats.seatModule[a], car.seats.seatModule[seat]);
        return kModuleMovedSound;
      }
      for (int k = 0; k < kSeatModuleOfferCount; ++k) {
        if (!probe.Overlaps(g_shop.w.moduleOffer[k])) continue;
        const int offered = GetSeatModuleOffer(k);
        if (offered == car.seats.seatModule[a]) return 0;
        SetSeatModuleOffer(k, car.seats.seatModule[a]);
        car.seats.seatModule[a] = offered;
        return kModuleMovedSound;
      }
      return 0;
    case ShopDrag::ModuleOffer: {
      if (seat < 0) return 0;
      const int offered = GetSeatModuleOffer(a);
      SetSeatModuleOffer(a, car.seats.seatModule[seat]);
      car.seats.seatModule[seat] = offered;
      return kModuleMovedSound;
    }
    case ShopDrag::Service: {
      const int kind = GetServiceSlot(a);
      if (kind == kNoService || GetServicePrice(kind) > GetMoney()) return 0;
      if (kind <= 3) return seat >= 0 && ApplyShopService(a, seat) ? kShopPurchaseSound : 0;
      if (!OverCar(probe, true) || !ApplyShopService(a, 0)) return 0;
      g_shop.lessonRepairBought = true;
      return kShopPurchaseSound;
    }
    case ShopDrag::Shelf: {
      const int item = GetShelfItem(a);
      if (item == kNoShopItem || GetItemPrice(item) > GetMoney()) return 0;
      if (item <= 5) return OverCar(probe, false) && ApplyShopItem(a, 0) ? kShopPurchaseSound : 0;
      return seat >= 0 && ApplyShopItem(a, seat) ? kShopPurchaseSound : 0;
    }
    case ShopDrag::None: break;
  }
  return 0;
}

// ---- Layout ----

// The tutorial car's steps that keep the buttons off screen.
bool TutorialHidesButtons(int step) {
  return step == 9 || (step >= 14 && step <= 25) || (step >= 32 && step <= 40);
}
bool TutorialHidesUndo(int step) { return TutorialHidesButtons(step) || step == 10 || step == 26 || step == 41; }

void LayOutSeat(int s) {
  ShopWidgets& w = g_shop.w;
  const Passenger* m = Member(s);
  const float step = kSeatCardStepY() * static_cast<float>(s);
  const float cardX = kSeatCardX(), cardY = kSeatCardY() + step;
  TextureRecord* portrait = m != nullptr ? GetCrewHealthIcon(m, false) : nullptr;
  if (m == nullptr || m->character == kEmptySeatCharacter) portrait = nullptr;
  Place(w.seatCard[s], portrait != nullptr ? portrait : GetShopIcon(kIconNoPortrait), cardX, cardY);
  const bool empty = m == nullptr || m->character == kEmptySeatCharacter;
  Place(w.seatTile[s], GetShopIcon(empty ? kIconEmptyTile : kIconOccupiedTile), cardX + kSeatCardFrameOffsetX(),
        cardY + kSeatCardFrameOffsetY());
  const float py = kSeatWeaponIconY() + step, sy = kSeatSecondWeaponIconY() + step;
  Place(w.primaryBadge[s], m != nullptr ? GetWeaponIconOf(m) : nullptr, kSeatWeaponIconX(), py);
  if (m != nullptr && IsUpgradedWeaponId(m->weapon)) {
    w.primaryBadge[s].colour[1] *= 0.8671875f;
    w.primaryBadge[s].colour[2] = 0.0f;
  }
  Place(w.secondBadge[s], m != nullptr ? GetSecondItemIcon(m) : nullptr, kSeatSecondWeaponIconX(), sy);
  Place(w.extraBadge[s], g_shop.extraItemTexture != nullptr ? g_shop.extraItemTexture : GetPlaceholderTexture(),
        kSeatWeaponIconX() - 0.01f, (py + sy) * 0.5f);
  PlaceScaled(w.moduleBadge[s], GetSeatModuleBadgeIcon(Car().seats.seatModule[s]), cardX + kCardSeatModuleOffsetX(),
              cardY + kCardSeatModuleOffsetY(), 0.5f);
}

}  // namespace

ShopScreenState& GetShopScreenState() { return g_shop; }

void ResetShopScreen() {
  // The loader's pictures live for the program: they stay.
  TextureRecord* leave = g_shop.leaveTexture;
  TextureRecord* extra = g_shop.extraItemTexture;
  TextureRecord* module = g_shop.seatModuleBadgeTexture;
  const float offerX = g_shop.w.offerCard.x, offerY = g_shop.w.offerCard.y;
  g_shop = ShopScreenState{};
  ClearShopDamageLookRefresh();
  g_shop.leaveTexture = leave;
  g_shop.extraItemTexture = extra;
  g_shop.seatModuleBadgeTexture = module;
  g_shop.w.offerCard.x = offerX;
  g_shop.w.offerCard.y = offerY;
}

// ---- The loader's hooks ----

void SetUpShopScreenWidgets(TextureRecord* leaveButton, TextureRecord* seatTile, TextureRecord* extraItemBadge,
                            float offerCardX, float offerCardY) {
  g_shop.leaveTexture = leaveButton;
  for (BoxedSprite& t : g_shop.w.seatTile) t.texture = seatTile;
  g_shop.extraItemTexture = extraItemBadge;
  g_shop.w.offerCard.x = offerCardX;
  g_shop.w.offerCard.y = offerCardY;
}
void SetShopSeatModuleBadges(TextureRecord* badge) {
  g_shop.seatModuleBadgeTexture = badge;
  for (BoxedSprite& b : g_shop.w.moduleBadge) b.texture = badge;
}
void RunShopDamageLookRefresh() {
  if (!IsShopDamageLookRefreshRequested()) return;
  ClearShopDamageLookRefresh();
  Car().UpdateDamageLook(false);
}

// ---- Categories ----

int GetShopCategoryMask() { return g_shop.mask; }
void SetShopCategoryMask(int mask) { g_shop.mask = mask; }
bool IsShopCategoryMenu() { return g_shop.mask == kShopMaskMenu; }
void ShowShopPrimaryWeapons() { g_shop.mask = kCategoryPrimaryWeapons; }
void ShowShopSecondWeapons() { g_shop.mask = kCategorySecondWeapons; }
void ShowShopCategoryMenu() { g_shop.mask = kShopMaskMenu; }

void StartCarRepairLesson() {
  g_shop.mask = kCategoryCarUpgrades;
  SetServiceSlot(0, kLessonRepair);
  // The price raises both factors to at least 0.5 on the way.
  const int price = GetServicePrice(kLessonRepair);
  if (GetMoney() < price) SetMoney(price);
}
bool IsLessonServiceTaken() { return GetServiceSlot(0) != kLessonRepair; }
void StartSeatModuleLesson() {
  g_shop.mask = kCategorySeatModules;
  SetSeatModuleOffer(0, (GameRand() & 1) ? 6 : 5);
}
void CopyShopSeatTiles(BoxedSprite dst[4]) {
  for (int s = 0; s < 4; ++s) dst[s] = g_shop.w.seatTile[s];
}
void CopyShopSeatCards(BoxedSprite dst[4]) {
  for (int s = 0; s < 4; ++s) dst[s] = g_shop.w.seatCard[s];
}
TextureRecord* GetShopUndoTexture() { return GetShopTexture(kRegUndo); }
TextureRecord* GetStopLeaveTexture() { return GetShopTexture(kRegTutorialLeave); }

bool IsShelfItemInCategory(int item) {
  const int m = g_shop.mask;
  return ((m & kCategoryCrewUpgrades) && item >= 6 && item <= 15) || ((m & kCategoryCarUpgrades) && item >= 0 && item <= 5) ||
         ((m & kCategoryPrimaryWeapons) && item >= 20 && item <= 51) ||
         ((m & kCategorySecondWeapons) && ((item >= 16 && item <= 19) || (item >= 52 && item <= 68)));
}

bool IsServiceInCategory(int kind) {
  const int m = g_shop.mask;
  return ((m & kCategoryHeals) && kind >= 0 && kind <= 3) || ((m & kCategoryCarUpgrades) && (kind == 4 || kind == 5));
}

bool IsShopTabEmpty(int t) {
  auto anyShelf = [](int lo, int hi) {
    for (int k = 0; k < kShelfSlotCount; ++k)
      if (GetShelfItem(k) >= lo && GetShelfItem(k) <= hi) return true;
    return false;
  };
  auto anyService = [](int lo, int hi) {
    for (int k = 0; k < kServiceSlotCount; ++k)
      if (GetServiceSlot(k) >= lo && GetServiceSlot(k) <= hi) return true;
    return false;
  };
  switch (t) {
    case 0: return GetPassengerOffer() == nullptr && !anyService(0, 3);
    case 1:
      for (int k = 0; k < kSeatModuleOfferCount; ++k)
        if (GetSeatModuleOffer(k) != 0 && GetSeatModuleOffer(k) != 45) return false;
      return true;
    case 2: return !anyShelf(20, 51);
    case 3: return !anyService(4, 5) && !anyShelf(0, 5);
    case 4: return !anyShelf(6, 15);
    case 5: return !anyShelf(16, 19) && !anyShelf(52, 68);
    default: return true;
  }
}

bool IsShopShowAllAllowed() { return !LessonRunning() && g_shop.lessonAtEntry >= kShopLessonOver; }

void HandleShopCategoryKeys() {
  int mask = -1;
  if (WasKeyReleased(kKeyF1) || WasKeyReleased(kKeyEscape)) mask = kShopMaskMenu;
  for (int t = 0; t < kShopTabCount; ++t)
    if (WasKeyReleased(kKeyF1 + 1 + t)) mask = kShopTabMask[t];
  if (WasKeyReleased(kKeyF1 + 7)) mask = kShopMaskAll;
  if (mask >= 0 && mask != g_shop.mask) ChangeMask(mask);
}

void DrawShopCategoryTabs() {
  if (g_shop.lessonStep == 5) return;
  ShopWidgets& w = g_shop.w;
  Place(w.showAll, GetShopTexture(kRegShowAll), kShopShowAllButtonX(), kShopShowAllButtonY());
  if (IsShopShowAllAllowed() && UnderCursor(w.showAll)) {
    Highlight(w.showAll);
    if (Clicked()) {
      ChangeMask(kShopMaskAll);
      return;
    }
  }
  static constexpr int kTabTexture[kShopTabCount] = {kRegTabHeals, kRegTabSeatModules, kRegTabPrimary,
                                                     kRegTabCar,   kRegTabCrew,        kRegTabSecond};
  for (int t = 0; t < kShopTabCount; ++t) {
    BoxedSprite& tab = w.tab[t];
    Place(tab, GetShopTexture(kTabTexture[t]), kShopCategoryTabX() + kShopCategoryTabStepX() * static_cast<float>(t),
          kShopCategoryTabY());
    if (IsShopTabEmpty(t)) {
      for (int c = 0; c < 3; ++c) tab.colour[c] = kShopCategoryTabDim();
      continue;
    }
    if (!UnderCursor(tab)) continue;
    Highlight(tab);
    if (Clicked()) {
      ChangeMask(kShopTabMask[t]);
      return;
    }
  }
}

// ---- Lesson ----

int GetShopLessonStep() { return g_shop.lessonStep; }

void StartShopLesson() {
  // The lesson is for the first car only.
  const bool runs = Car().model == kFamilySedanModel && GetStageNumber() <= 1 && !GetSkipHintsOption() && GetGameType() != 2;
  g_shop.lessonStep = runs ? 0 : kShopLessonOver;
  g_shop.lessonAtEntry = g_shop.lessonStep;
  g_shop.lessonTimer = 0.0f;
  g_shop.lessonClickTimer = 0.0f;
  g_shop.lessonSoundPlayed = false;
  g_shop.lessonRepairBought = false;
}

namespace {

// A seat-module offer that holds a module (0 and 45 hold none).
bool IsModuleOffered(int kind) { return kind != 0 && kind != 45; }

// Whether the player can still do what a lesson step asks, judged from the
// shop as it stands. A step nobody can do passes on by itself, so a visit
// without what a step needs (no passenger on offer, no weapon to hand over,
// no repair the money pays for, no module that would change a seat) never
// holds the player in the lesson.
bool LessonStepCanBeDone(int step) {
  const Passenger* second = Member(1);
  const bool secondSeated = second != nullptr && second->character != kEmptySeatCharacter;
  switch (step) {
    case 0:
      // The passengers' tab must take a click: it is dimmed with nothing in it.
      return !IsShopTabEmpty(0);
    case 1: {
      if (secondSeated) return true;
      if (!SeatExists(1)) return false;
      // The offer hired straight into seat 1, or a member behind moved there.
      const Passenger* offer = GetPassengerOffer();
      if (offer != nullptr && g_shop.w.offerCard.texture != nullptr) return true;
      for (int s = 2; s < 4; ++s)
        if (SeatExists(s) && IsAlive(Member(s))) return true;
      return false;
    }
    case 2: {
      if (!secondSeated) return false;
      if (second->weapon != kNoWeapon) return true;
      for (int s = 0; s < 4; ++s)
        if (s != 1 && SeatExists(s) && Member(s)->weapon != kNoWeapon) return true;
      return false;
    }
    case 3:
      for (int k = 0; k < kServiceSlotCount; ++k) {
        const int kind = GetServiceSlot(k);
        if ((kind == 4 || kind == 5) && GetServicePrice(kind) <= GetMoney()) return true;
      }
      return false;
    case 4: {
      // An offer dropped on a seat changes that seat's module only when the
      // two kinds differ: an offer of the seat's own kind swaps nothing.
      const PlayerCar& car = Car();
      for (int k = 0; k < kSeatModuleOfferCount; ++k) {
        const int kind = GetSeatModuleOffer(k);
        if (!IsModuleOffered(kind)) continue;
        for (int s = 0; s < 4; ++s)
          if (IsAlive(Member(s)) && car.seats.seatModule[s] != kind) return true;
      }
      return false;
    }
    default: return true;  // step 5: a click anywhere
  }
}

void NoteLessonModules() {
  for (int s = 0; s < 4; ++s) g_shop.lessonNotedModule[s] = Car().seats.seatModule[s];
}

// A module was fitted since the module step began: any seat's module differs
// from the one noted (the step asks for a module on a seat, any seat).
bool LessonModuleFitted() {
  for (int s = 0; s < 4; ++s)
    if (Car().seats.seatModule[s] != g_shop.lessonNotedModule[s]) return true;
  return false;
}

}  // namespace

bool CanShopLessonStepBeDone(int step) { return LessonStepCanBeDone(step); }

void EndShopLesson() { g_shop.lessonStep = kShopLessonOver; }

void AdvanceShopLesson() {
  ShopScreenState& sh = g_shop;
  if (!LessonRunning()) return;
  const PlayerCar& car = Car();
  const Passenger* second = Member(1);
  const bool secondSeated = second != nullptr && second->character != kEmptySeatCharacter;
  const int before = sh.lessonStep;
  // Seat 1 emptied again: back to the hire, while a hire can still fill it.
  if (sh.lessonStep >= 2 && !secondSeated && LessonStepCanBeDone(1)) sh.lessonStep = 1;
  switch (sh.lessonStep) {
    case 0:
      if (sh.mask == kCategoryHeals) sh.lessonStep = 1;
      break;
    case 1:
      if (secondSeated) sh.lessonStep = 2;
      break;
    case 2:
      if (secondSeated && second->weapon != kNoWeapon) sh.lessonStep = 3;
      break;
    case 3: {
      // A repair bought ends the step even when it changed nothing (an
      // undamaged car), so the lesson can always end.
      bool changed = sh.lessonRepairBought;
      for (int z = 0; z < 4; ++z) changed = changed || car.hull.Zone(z) != sh.undo.zoneHealth[z];
      if (changed) {
        NoteLessonModules();
        sh.lessonStep = 4;
      }
      break;
    }
    case 4:
      if (LessonModuleFitted()) sh.lessonStep = 5;
      break;
    case 5:
      if (!sh.lessonSoundPlayed) {
        sh.lessonSoundPlayed = true;
        PlayOwnedSound(kTrainerVoiceSound, &Car(), false, 1.0f, 4.0f);
      }
      sh.lessonClickTimer += GetRawFrameTime();
      if (sh.lessonClickTimer >= 0.25f && WasMouseButtonClicked(kLeftButton)) sh.lessonStep = kShopLessonOver;
      break;
    default: break;
  }
  // Steps the shop gives no means for pass on, one after another.
  while (sh.lessonStep < 5 && !LessonStepCanBeDone(sh.lessonStep)) {
    if (sh.lessonStep == 3) NoteLessonModules();
    ++sh.lessonStep;
  }
  if (sh.lessonStep != before) {
    sh.lessonTimer = 0.0f;
    sh.lessonClickTimer = 0.0f;
  }
}

// ---- The frame ----

void ResetShopWidgetColours() {
  ShopWidgets& w = g_shop.w;
  BoxedSprite* groups[] = {w.seatCard, w.seatTile, w.primaryBadge, w.secondBadge, w.extraBadge, w.moduleBadge};
  auto reset = [](BoxedSprite& s) {
    for (int c = 0; c < 4; ++c) {
      s.colour[c] = 1.0f;
      s.addColour[c] = 0.0f;
    }
  };
  for (BoxedSprite* g : groups)
    for (int s = 0; s < 4; ++s) reset(g[s]);
  for (BoxedSprite& s : w.shelf) reset(s);
  for (BoxedSprite& s : w.service) reset(s);
  for (BoxedSprite& s : w.moduleOffer) reset(s);
  for (BoxedSprite& s : w.tab) reset(s);
  for (BoxedSprite* s : {&w.offerCard, &w.showAll, &w.counterPanel, &w.shelfPanel, &w.undoButton, &w.backButton,
                         &w.leaveButton, &w.carPicture, &w.carBadge})
    reset(*s);
  if (BoxedSprite* d = DragWidget(g_shop.drag, g_shop.dragIndex)) d->colour[3] = 0.5f;
}

void LayOutShopWidgets() {
  ShopWidgets& w = g_shop.w;
  PlayerCar& car = Car();
  Place(w.counterPanel, GetCounterPanelTexture(), kShopCategoryCaptionX(), kShopCategoryCaptionY());
  Place(w.shelfPanel, GetShelfPanelTexture(), kShopCategoryCaption2X(), kShopCategoryCaption2Y());
  TextureRecord* back = IsTutorialTrip() ? GetShopTexture(kRegTutorialLeave) : GetShopIcon(kIconBackButton);
  Place(w.backButton, back, kStopButtonX(), kStopButtonY());
  Place(w.leaveButton, GetShopTexture(kRegLeaveShop), kShopExitButtonX(), kShopExitButtonY());
  Place(w.undoButton, GetShopTexture(kRegUndo), kShopUndoButtonX(), kShopUndoButtonY());
  for (int s = 0; s < 4; ++s) LayOutSeat(s);
  // The car picture: the body turned a quarter turn, its box the turned size.
  TextureRecord* body = car.looks.lookSurface != nullptr ? car.looks.lookSurface->texture : nullptr;
  w.carPicture.texture = body;
  w.carPicture.x = kShopCarPictureX();
  w.carPicture.y = kShopCarPictureY();
  w.carPicture.rotation = 1.5707964f;
  if (body != nullptr) {
    // Design size: 1280 x 800 (extended) or 640 x 400 (base).
    const float designW = static_cast<float>(GetDesignWidth());
    const float bw = static_cast<float>(body->height) / designW;
    const float bh = static_cast<float>(body->width) / (designW * 0.625f);
    w.carPicture.box = {w.carPicture.x - bw * 0.5f, w.carPicture.y - bh * 0.5f, w.carPicture.x + bw * 0.5f,
                        w.carPicture.y + bh * 0.5f};
  } else {
    w.carPicture.box = {};
  }
  Place(w.carBadge, GetShopIcon(kIconCarBadge), kShopCarPictureX() + kShopCarBadgeOffsetX(),
        kShopCarPictureY() + kShopCarBadgeOffsetY());
  // The offers.
  for (int k = 0; k < kShelfSlotCount; ++k)
    Place(w.shelf[k], GetItemIcon(GetShelfItem(k)), kShelfGridX() + kShelfGridStepX() * static_cast<float>(k % 3),
          kShelfGridY() + kShelfGridStepY() * static_cast<float>(k / 3));
  for (int k = 0; k < kServiceSlotCount; ++k)
    Place(w.service[k], GetServiceIcon(GetServiceSlot(k)), kServiceSlotX(),
          kServiceSlotY() + kServiceSlotStepY() * static_cast<float>(k));
  for (int k = 0; k < kSeatModuleOfferCount; ++k)
    Place(w.moduleOffer[k], GetSeatModuleBadgeIcon(GetSeatModuleOffer(k)), kSeatModuleOfferX(),
          kSeatModuleOfferY() + kSeatModuleOfferStepY() * static_cast<float>(k));
  // Buttons off screen: the tutorial car's steps and the lesson.
  if (IsTutorialCar()) {
    const int step = GetTutorialStepB();
    if (TutorialHidesButtons(step)) {
      for (BoxedSprite* b : {&w.backButton, &w.leaveButton}) {
        b->x += 1.0f;
        b->FitBoxToTexture();
      }
    }
    if (TutorialHidesUndo(step)) w.undoButton.x += 1.0f;
  }
  if (LessonRunning()) w.undoButton.x += 1.0f;
  w.undoButton.FitBoxToTexture();
}

void UpdateShopScreen() {
  ShopScreenState& sh = g_shop;
  ShopWidgets& w = sh.w;
  // 1. Colours, the hover highlight, the offer's portrait.
  ResetShopWidgetColours();
  HighlightShopHover();
  const Passenger* offer = GetPassengerOffer();
  Place(w.offerCard, offer != nullptr ? GetCrewHealthIcon(offer, false) : nullptr, kOfferCardX(), kOfferCardY());
  // 2. The cursor.
  if (IsOnShopScreen() && !IsScreenChangePending()) {
    sh.cursorX = GetCursorX();
    sh.cursorY = GetCursorY();
  }
  // 3. The layout.
  LayOutShopWidgets();
  // 4. The category keys.
  if (!LessonRunning() && !IsTutorialTrip()) HandleShopCategoryKeys();
  // 5. Nothing more while the screen changes.
  if (IsScreenChangePending()) {
    sh.leftWasDown = IsMouseButtonDown(kLeftButton);
    return;
  }
  // 6. Undo.
  if ((sh.mask & 0x3f) != 0 && UnderCursor(w.undoButton)) {
    Highlight(w.undoButton);
    if (Clicked()) {
      PlayUiSound(kUiConfirmSound);
      RestoreShopState();
    }
  }
  // 7. Back and leave. The leave-shop button works in the menu during the
  // lesson too: leaving ends the lesson, so no step the player cannot or will
  // not finish keeps him in the shop. It pulses only once the lesson is over,
  // so that it does not draw the eye away from the steps.
  // During the lesson F1 and Escape return to the menu, in the menu too.
  const bool lessonKey =
      LessonRunning() && !IsTutorialTrip() && (WasKeyReleased(kKeyF1) || WasKeyReleased(kKeyEscape));
  if (LessonRunning() && sh.mask != kShopMaskMenu) {
    if (lessonKey || (UnderCursor(w.backButton) && Clicked())) {
      sh.mask = kShopMaskMenu;
      PlayUiSound(kUiConfirmSound);
    }
  } else if (lessonKey) {
    PlayUiSound(kUiConfirmSound);
  } else if (sh.mask == kShopMaskMenu) {
    if (UnderCursor(w.leaveButton)) {
      Highlight(w.leaveButton);
      for (int s = 0; s < 4; ++s)
        if (Passenger* m = Member(s)) m->holdSpare = 0;
      if (Clicked()) {
        PlayUiSound(kUiConfirmSound);
        EndShopLesson();
        LeaveShop();
      }
    } else if (!LessonRunning() && sh.lessonAtEntry < kShopLessonOver) {
      const float p = Pulse(4.0f);
      for (int c = 0; c < 3; ++c) w.leaveButton.colour[c] = p;
    }
  } else if (UnderCursor(w.backButton)) {
    Highlight(w.backButton);
    if (Clicked()) {
      PlayUiSound(kUiConfirmSound);
      if (IsTutorialTrip())
        LeaveShop();
      else
        sh.mask = kShopMaskMenu;
    }
  }
  // 8. The drag phases and the tabs; the lesson moves on.
  PickUpShopWidget();
  HighlightDropTargets();
  DropShopItem();
  if (sh.mask == kShopMaskMenu) DrawShopCategoryTabs();
  AdvanceShopLesson();
  sh.lessonTimer += GetFrameTime();
  sh.leftWasDown = IsMouseButtonDown(kLeftButton);
}

void PickUpShopWidget() {
  ShopScreenState& sh = g_shop;
  // On the press: holding the button over a refused widget refuses once.
  if (!IsOnShopScreen() || !IsMouseButtonDown(kLeftButton) || sh.leftWasDown || sh.drag != ShopDrag::None) return;
  if (sh.lessonStep == 0) return;
  TryPickUp();
}

void HighlightDropTargets() {
  if (g_shop.drag == ShopDrag::None) return;
  ShopWidgets& w = g_shop.w;
  const float p = Pulse(4.0f) * 0.25f;
  const float tint[3] = {kPulseTintRed() * p, kPulseTintGreen() * p, kPulseTintBlue() * p};
  auto light = [](BoxedSprite& s, const float* add) {
    for (int c = 0; c < 3; ++c) s.addColour[c] = add[c];
  };
  const float chosenTint[3] = {0.25f, 0.25f, 0.25f};
  for (int s = 0; s < 4; ++s) {
    if (!AcceptsSeat(s)) continue;
    light(w.seatCard[s], tint);
    light(w.seatTile[s], tint);
  }
  const int chosen = FindShopDropSeat(true);
  if (chosen >= 0) {
    light(w.seatCard[chosen], chosenTint);
    light(w.seatTile[chosen], chosenTint);
  }
  const BoxedSprite probe = Probe();
  if (g_shop.drag == ShopDrag::Shelf && GetShelfItem(g_shop.dragIndex) <= 5 && OverCar(probe, false))
    light(w.carBadge, chosenTint);
  if (g_shop.drag == ShopDrag::Service && GetServiceSlot(g_shop.dragIndex) >= 4 && OverCar(probe, true)) {
    light(w.carBadge, chosenTint);
    light(w.carPicture, chosenTint);
  }
  if (IsWeaponBadgeDrag()) {
    if (probe.Overlaps(w.counterPanel) && (g_shop.mask & 0x3d)) light(w.counterPanel, chosenTint);
    if (probe.Overlaps(w.shelfPanel) && (g_shop.mask & 0x3c)) light(w.shelfPanel, chosenTint);
  }
}

void DropShopItem() {
  ShopScreenState& sh = g_shop;
  if (!IsOnShopScreen() || sh.drag == ShopDrag::None || IsMouseButtonDown(kLeftButton)) return;
  const int sound = ApplyDrop();
  // The purchases play their own sound.
  if (sound == 0)
    PlayUiSound(kRefusedSound);
  else if (sound != kShopPurchaseSound || IsWeaponBadgeDrag())
    PlayUiSound(sound);
  EndDrag();
}

int FindShopDropSeat(bool accepted) {
  if (g_shop.drag == ShopDrag::None) return -1;
  const BoxedSprite probe = Probe();
  int best = -1;
  float bestDistance = 0.0f;
  for (int s = 0; s < 4; ++s) {
    if (!SeatHit(probe, s)) continue;
    if (accepted && !AcceptsSeat(s)) continue;
    const BoxedSprite& ref = MeasuresFromTile() ? g_shop.w.seatTile[s] : g_shop.w.seatCard[s];
    const float dx = ref.x - g_shop.cursorX, dy = ref.y - g_shop.cursorY;
    const float d = dx * dx + dy * dy;
    if (best < 0 || d < bestDistance) {
      best = s;
      bestDistance = d;
    }
  }
  return best;
}

TextureRecord* GetDraggedShopTexture() {
  const BoxedSprite* w = DragWidget(g_shop.drag, g_shop.dragIndex);
  return w != nullptr ? w->texture : nullptr;
}
TextureRecord* GetShopDragTexture() { return GetDraggedShopTexture(); }
ShopDrag GetShopDrag() { return g_shop.drag; }

// ---- Undo and leave ----

void SaveShopState() {
  ShopUndoState& u = g_shop.undo;
  PlayerCar& car = Car();
  for (int k = 0; k < kShelfSlotCount; ++k) u.shelf[k] = GetShelfItem(k);
  for (int k = 0; k < kServiceSlotCount; ++k) u.services[k] = GetServiceSlot(k);
  for (int k = 0; k < kSeatModuleOfferCount; ++k) u.modules[k] = GetSeatModuleOffer(k);
  AssignCrewRecord(ShopSecondPassenger, ShopOfferedPassenger);
  for (int s = 0; s < 4; ++s) {
    AssignCrewRecord(ShopPassengers[s], car.crew[s]);
    u.seatModule[s] = car.seats.seatModule[s];
    u.zoneHealth[s] = car.hull.Zone(s);
    u.carStats[s] = car.stats[s];
  }
  u.maxZoneHealth = car.hull.Maximum();
  u.quarterZoneHealth = car.hull.Quarter();
  u.armour = car.hull.Armour();
  u.maxArmour = car.hull.MaxArmour();
  u.money = GetMoney();
  u.taken = true;
  PinUndoNames();
}

void RestoreShopState() {
  const ShopUndoState& u = g_shop.undo;
  if (!u.taken) return;
  PlayerCar& car = Car();
  for (int k = 0; k < kShelfSlotCount; ++k) SetShelfItem(k, u.shelf[k]);
  for (int k = 0; k < kServiceSlotCount; ++k) SetServiceSlot(k, u.services[k]);
  for (int k = 0; k < kSeatModuleOfferCount; ++k) SetSeatModuleOffer(k, u.modules[k]);
  AssignCrewRecord(ShopOfferedPassenger, ShopSecondPassenger);
  for (int s = 0; s < 4; ++s) {
    AssignCrewRecord(car.crew[s], ShopPassengers[s]);
    car.seats.seatModule[s] = u.seatModule[s];
    car.stats[s] = u.carStats[s];
  }
  car.hull.Restore(u.zoneHealth, u.maxZoneHealth, u.quarterZoneHealth, u.armour, u.maxArmour);
  SetMoney(u.money);
  PinLiveNames();
  RequestShopDamageLookRefresh();
}

void NoteShopOfferAtEntry() {
  const Passenger& o = ShopOfferedPassenger;
  g_shop.offerSerialAtEntry = o.serial;
  g_shop.offerCharacterAtEntry = o.character;
  g_shop.offerNamesAtEntry[0] = o.firstName;
  g_shop.offerNamesAtEntry[1] = o.secondName;
}

// Serials alone could repeat (a record copied into a seat keeps its serial),
// and characters alone repeat once the crew deck deals the same one twice.
bool WasPassengerHired() {
  const Passenger& o = ShopOfferedPassenger;
  const bool same = o.serial == g_shop.offerSerialAtEntry && o.character == g_shop.offerCharacterAtEntry &&
                    o.firstName == g_shop.offerNamesAtEntry[0] && o.secondName == g_shop.offerNamesAtEntry[1];
  const int offered = GetOfferedCharacter();
  return offered != 0 && offered != kEmptySeatCharacter && !same;
}

void LeaveShop() {
  if (!WasPassengerHired()) {
    if (GetStageNumber() == 1 && IsTutorialCar()) {
      SetPictureSequencePage(4);
      SetPictureSequenceReturn(ScreenState::Driving);
      RequestScreen(ScreenState::PictureSequence);
    } else {
      RequestScreen(ScreenState::Driving);
    }
    return;
  }
  RunScreenEnter(ScreenState::PictureScreenToRoad);
  SwitchScreenNow(ScreenState::PictureScreenToRoad, false);
}

// The game's state reset runs this unit's reset with every other registered one.
namespace {
const bool kResetShopScreenRegistered = RegisterStateReset(&ResetShopScreen);
}  // namespace
