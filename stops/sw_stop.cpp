// The S.W.! stop's entry, frame and loader: the offers are dealt, the price
// factors rolled and the undo point taken on entry; every frame the widgets are
// tinted and laid out, the buttons answer, and the three drag phases run (drop
// targets lit, the drop applied, a new pick-up).
#include "stops/sw_stop.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/state_records.h"
#include "engine/input/input.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "driving/hud_state.h"
#include "stops/seat_column.h"
#include "economy/shop_catalogue.h"
#include "stops/shop_screen.h"
#include "stops/stop_cursors.h"
#include "tuning/tuning.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "stops/texture_loaders.h"
#include "trip/sound_names.h"

namespace {

StateRecord<SwStopState> g_sw;

// The background lives for the program: the game's reset keeps it.
struct SwStopPictures {
  TextureRecord* background = nullptr;
};
SwStopPictures g_pictures;

constexpr int kLeftButton = 0;
// Icon table entries.
constexpr int kIconNoModule = 84;

PlayerCar& Car() { return PlayerCarObject; }
Passenger* Member(int s) { return SeatMember(s); }

// Whether the S.W. stop is the screen being shown (its clicks and drags count only then).
bool IsOnSwStop() { return GetScreenState() == ScreenState::SwStop; }
bool UnderCursor(const BoxedSprite& w) { return w.ContainsPoint(g_sw.cursorX, g_sw.cursorY, 0.0f, 0.0f); }

bool HoldsItem(int k) { return k >= 0 && k < kSwOfferCount && IsShopItemId(g_sw.offers[k]); }

// The seat column's part of a drag (none for an offer).
SeatColumnDrag ColumnPart(SwDrag kind) {
  switch (kind) {
    case SwDrag::SeatCard: return SeatColumnDrag::SeatCard;
    case SwDrag::Primary: return SeatColumnDrag::Primary;
    case SwDrag::Second: return SeatColumnDrag::Second;
    case SwDrag::Extra: return SeatColumnDrag::Extra;
    case SwDrag::Module: return SeatColumnDrag::Module;
    case SwDrag::Offer:
    case SwDrag::None: break;
  }
  return SeatColumnDrag::None;
}
SwDrag FromColumnPart(SeatColumnDrag kind) {
  switch (kind) {
    case SeatColumnDrag::SeatCard: return SwDrag::SeatCard;
    case SeatColumnDrag::Primary: return SwDrag::Primary;
    case SeatColumnDrag::Second: return SwDrag::Second;
    case SeatColumnDrag::Extra: return SwDrag::Extra;
    case SeatColumnDrag::Module: return SwDrag::Module;
    case SeatColumnDrag::None: break;
  }
  return SwDrag::None;
}

// ---- Crew records ----

// Each undo copy reads its names from its own storage, as the crew's records do
// from the seat column's (a load leaves them pointing into buffers the next save
// refills seat by seat). The storage outlives the game's resets.
PinnedNameSlot g_snapshotNames[4];

void PinSnapshotNames() {
  Passenger* copies[4] = {&SwStopPassengers[0], &SwStopPassengers[1], &SwStopPassengers[2], &SwStopPassengers[3]};
  PinRecordNames(copies, 4, g_snapshotNames);
}

// ---- Widgets ----

BoxedSprite* DragWidget(SwDrag kind, int i) {
  if (kind == SwDrag::Offer) return &g_sw.w.offer[i];
  return SeatColumnWidget(g_sw.w, ColumnPart(kind), i);
}

void ResetColours() {
  SwWidgets& w = g_sw.w;
  ResetSeatColumnColours(w);
  for (BoxedSprite& o : w.offer) ResetWidgetColour(o);
  ResetWidgetColour(w.counterPanel);
  ResetWidgetColour(w.shelfPanel);
  if (BoxedSprite* d = DragWidget(g_sw.drag, g_sw.dragIndex)) d->colour[3] = 0.5f;
}

// The widgets under the cursor pulse, while no button is held.
void HighlightHover() {
  if (AnyMouseButtonDown()) return;
  SwWidgets& w = g_sw.w;
  const float p = StopPulse();
  for (int k = 0; k < kSwOfferCount; ++k) {
    if (!UnderCursor(w.offer[k])) continue;
    if (HoldsItem(k)) AddWidgetPulse(w.offer[k], p);
    break;
  }
  HighlightSeatColumnHover(w, g_sw.cursorX, g_sw.cursorY);
}

void LayOut() {
  SwWidgets& w = g_sw.w;
  LayOutSeatColumn(w);
  for (int k = 0; k < kSwOfferCount; ++k)
    PlaceWidget(w.offer[k], GetItemIcon(g_sw.offers[k]), kShelfGridX() + kShelfGridStepX(),
                kShelfGridY() + kShelfGridStepY() * static_cast<float>(k));
  PlaceWidget(w.counterPanel, GetCounterPanelTexture(), kShopCategoryCaptionX(), kShopCategoryCaptionY());
  PlaceWidget(w.shelfPanel, GetShelfPanelTexture(), kShopCategoryCaption2X(), kShopCategoryCaption2Y());
  PlaceWidget(w.undoButton, GetShopUndoTexture(), kShopUndoButtonX(), kShopUndoButtonY());
  PlaceWidget(w.leaveButton, GetStopLeaveTexture(), kStopButtonX(), kStopButtonY());
}

// ---- Drag ----

void StartDrag(SwDrag kind, int i) {
  g_sw.drag = kind;
  g_sw.dragIndex = i;
  if (BoxedSprite* w = DragWidget(kind, i)) w->colour[3] = 0.5f;
  PlayUiSound(kPickUpSound);
}

void EndDrag() {
  if (BoxedSprite* w = DragWidget(g_sw.drag, g_sw.dragIndex)) w->colour[3] = 1.0f;
  g_sw.drag = SwDrag::None;
  g_sw.dragIndex = 0;
}

// On the press: holding the button over a refused offer refuses once. Of the
// widgets under the cursor the last tested is taken: an offer, else a badge
// (they lie on the cards), else a crew member's card.
void PickUp() {
  SwStopState& sw = g_sw;
  if (!IsOnSwStop() || !IsMouseButtonDown(kLeftButton) || sw.leftWasDown || sw.drag != SwDrag::None) return;
  SwWidgets& w = sw.w;
  SeatColumnDrag part = SeatColumnDrag::None;
  int index = 0;
  FindSeatColumnPickUp(w, sw.cursorX, sw.cursorY, &part, &index);
  SwDrag kind = FromColumnPart(part);
  for (int k = 0; k < kSwOfferCount; ++k) {
    if (!HoldsItem(k) || !UnderCursor(w.offer[k])) continue;
    if (GetItemPrice(sw.offers[k]) > GetMoney()) {
      PlayOwnedSound(kRefusedSound, &Car(), false, 1.0f, 1.0f);
      return;
    }
    kind = SwDrag::Offer;
    index = k;
    break;
  }
  if (kind != SwDrag::None) StartDrag(kind, index);
}

// The dragged widget's copy at the cursor, its box refitted.
BoxedSprite Probe() {
  return SeatColumnProbe(DragWidget(g_sw.drag, g_sw.dragIndex), g_sw.drag == SwDrag::Module, g_sw.cursorX,
                         g_sw.cursorY);
}

// Whether seat b is a target of the dragged widget (the drop then picks the
// nearest of those under the dragged box). A weapon is bought for a crew
// member: an empty seat or a dead member takes none.
bool AcceptsSeat(int b) {
  if (g_sw.drag == SwDrag::Offer) return SeatAlive(b);
  return SeatColumnAccepts(ColumnPart(g_sw.drag), g_sw.dragIndex, b);
}
void AcceptingSeats(bool accepts[4]) {
  for (int s = 0; s < 4; ++s) accepts[s] = AcceptsSeat(s);
}

bool IsWeaponDrag() { return g_sw.drag == SwDrag::Primary || g_sw.drag == SwDrag::Second; }

void LightDropTargets() {
  if (g_sw.drag == SwDrag::None) return;
  SwWidgets& w = g_sw.w;
  const BoxedSprite probe = Probe();
  if (g_sw.drag == SwDrag::Module) {
    LightSeatModuleTargets(w, probe);
    return;
  }
  bool accepts[4];
  AcceptingSeats(accepts);
  LightSeatCardTargets(w, accepts, FindSwDropSeat());
  if (IsWeaponDrag()) {
    const float p = StopPulse();
    for (BoxedSprite* panel : {&w.counterPanel, &w.shelfPanel}) {
      if (probe.Overlaps(*panel))
        AddWidgetChosen(*panel);
      else
        AddWidgetPulse(*panel, p);
    }
  }
}

void SellWeapon(Passenger& m, bool primary) {
  int32_t& slot = primary ? m.weapon : m.spareWeapon;
  AddMoney(GetWeaponSaleValue(slot), false);
  slot = kNoWeapon;
  if (primary) m.upgradeLevel = 0;
}

// Applies the drop of the dragged widget; the sound of what it did, 0 when it
// changed nothing.
int ApplyDrop() {
  const BoxedSprite probe = Probe();
  const int a = g_sw.dragIndex;
  const int seat = FindSwDropSeat();
  if (IsWeaponDrag()) {
    const bool primary = g_sw.drag == SwDrag::Primary;
    Passenger& from = *Member(a);
    // One action per drop: over a sale panel (one or both) the weapon is sold
    // once, and not exchanged with a seat.
    if (probe.Overlaps(g_sw.w.counterPanel) || probe.Overlaps(g_sw.w.shelfPanel)) {
      if ((primary ? from.weapon : from.spareWeapon) == kNoWeapon) return 0;
      SellWeapon(from, primary);
      return kShopPurchaseSound;
    }
  }
  if (g_sw.drag == SwDrag::Offer) {
    const int item = g_sw.offers[a];
    if (seat < 0 || !IsShopItemId(item) || item < kFirstSpecialItem) return 0;
    const int price = GetItemPrice(item);
    if (GetMoney() < price) return 0;
    Passenger& m = *Member(seat);
    // The weapon in hand is sold first; the new one carries no bonus.
    if (m.weapon != kNoWeapon) AddMoney(GetWeaponSaleValue(m.weapon), false);
    m.weapon = kFirstSpecialWeapon + (item - kFirstSpecialItem);
    m.upgradeLevel = 0;
    AddMoney(-price, false);
    g_sw.offers[a] = kSwEmptyOffer;
    return kShopPurchaseSound;
  }
  return MoveSeatColumnPart(ColumnPart(g_sw.drag), a, seat);
}

void Drop() {
  if (!IsOnSwStop() || g_sw.drag == SwDrag::None || IsMouseButtonDown(kLeftButton)) return;
  const int sound = ApplyDrop();
  PlayUiSound(sound != 0 ? sound : kRefusedSound);
  EndDrag();
}

void LeaveStop() { RequestScreen(ScreenState::Driving); }

}  // namespace

SwStopState& GetSwStopState() { return g_sw; }

bool IsShopItemId(int id) { return id >= 0 && id < kShopItemCount; }

void DealSwOffers() {
  int list[8];
  for (int i = 0; i < 8; ++i) list[i] = kFirstSpecialItem + i;
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < 8; ++i) std::swap(list[i], list[GameRand() & 7]);
  for (int k = 0; k < kSwOfferCount; ++k) g_sw.offers[k] = list[k];
}

int GetSwOffer(int k) { return k >= 0 && k < kSwOfferCount ? g_sw.offers[k] : kSwEmptyOffer; }
void SetSwOffer(int k, int item) {
  if (k >= 0 && k < kSwOfferCount) g_sw.offers[k] = item;
}

void TakeSwSnapshot() {
  SwSnapshot& u = g_sw.snapshot;
  PlayerCar& car = Car();
  u.money = GetMoney();
  for (int k = 0; k < kSwOfferCount; ++k) u.offers[k] = g_sw.offers[k];
  for (int s = 0; s < 4; ++s) {
    u.seatModule[s] = car.seats.seatModule[s];
    AssignCrewRecord(SwStopPassengers[s], car.crew[s]);
  }
  u.taken = true;
  PinSnapshotNames();
}

void RestoreSwSnapshot() {
  const SwSnapshot& u = g_sw.snapshot;
  if (!u.taken) return;
  PlayerCar& car = Car();
  SetMoney(u.money);
  for (int k = 0; k < kSwOfferCount; ++k) g_sw.offers[k] = u.offers[k];
  for (int s = 0; s < 4; ++s) {
    car.seats.seatModule[s] = u.seatModule[s];
    AssignCrewRecord(car.crew[s], SwStopPassengers[s]);
  }
  PinCrewNames();
}

int FindSwDropSeat() {
  if (g_sw.drag == SwDrag::None) return -1;
  bool accepts[4];
  AcceptingSeats(accepts);
  return FindSeatColumnDropSeat(g_sw.w, Probe(), g_sw.drag == SwDrag::Module, accepts, g_sw.cursorX, g_sw.cursorY);
}

TextureRecord* GetSwDraggedTexture() {
  const BoxedSprite* w = DragWidget(g_sw.drag, g_sw.dragIndex);
  return w != nullptr ? w->texture : nullptr;
}
TextureRecord* GetSwDragTexture() { return GetSwDraggedTexture(); }
bool IsSwOfferTexture(const TextureRecord* texture) {
  if (texture == nullptr) return false;
  for (const BoxedSprite& o : g_sw.w.offer)
    if (o.texture == texture) return true;
  return false;
}

TextureRecord* GetSwBackgroundTexture() { return g_pictures.background; }

// ---- The screen's callbacks ----

void EnterSwStop() {
  PlayerCar& car = Car();
  DealSwOffers();
  RollPriceFactors();
  for (int s = 0; s < 4; ++s) {
    g_sw.w.moduleBadge[s].texture = GetShopIcon(kIconNoModule);
    const Passenger* m = Member(s);
    if (m != nullptr && m->dead && m->health <= 0.0f) car.seats.seatModule[s] = 0;
  }
  PlayMusic(kSwStopMusic, true);
  g_sw.drag = SwDrag::None;
  g_sw.dragIndex = 0;
  g_sw.leftWasDown = IsMouseButtonDown(kLeftButton);
  TakeSwSnapshot();
}

void UpdateSwStop() {
  SwStopState& sw = g_sw;
  SwWidgets& w = sw.w;
  // 1. and 2. Colours, then the hover highlights.
  ResetColours();
  HighlightHover();
  // 3. The cursor.
  if (IsOnSwStop() && !IsScreenChangePending()) {
    sw.cursorX = GetCursorX();
    sw.cursorY = GetCursorY();
  }
  // 4. The layout.
  LayOut();
  // 5. The buttons.
  if (!IsScreenChangePending()) {
    const bool click = IsOnSwStop() && WasMouseButtonClicked(kLeftButton) && sw.drag == SwDrag::None;
    if (UnderCursor(w.undoButton)) {
      HighlightWidget(w.undoButton);
      if (click) {
        PlayUiSound(kUiConfirmSound);
        RestoreSwSnapshot();
      }
    } else {
      SetWidgetColour(w.undoButton, 1.0f, 1.0f, 1.0f);
    }
    if (AnswerLeaveButton(w.leaveButton, UnderCursor(w.leaveButton), click)) LeaveStop();
  }
  // 6. The drop targets, the drop, a new pick-up.
  LightDropTargets();
  Drop();
  PickUp();
  sw.leftWasDown = IsMouseButtonDown(kLeftButton);
}

// ---- The loader ----

namespace {
// When the texture table frees its records, the background is forgotten until
// the loader registers it again.
void ForgetSwPictures() { ForgetTextureRecord(g_pictures.background); }
const bool kSwPicturesHeld = RegisterTextureHolder(&ForgetSwPictures);
}  // namespace

void LoadSwStopTextures() { g_pictures.background = RegisterTextureHighlighted("gvx", 0, 0); }
