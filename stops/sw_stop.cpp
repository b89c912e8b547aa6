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
#include "engine/imports/stops.h"
#include "engine/input/input.h"
#include "entities/cars.h"
#include "entities/global_objects.h"
#include "entities/passenger.h"
#include "screens/hud_state.h"
#include "stops/shop_catalogue.h"
#include "stops/shop_screen.h"
#include "stops/stop_cursors.h"
#include "tuning/tuning.h"
#include "world/trip_state.h"

namespace {

StateRecord<SwStopState> g_sw;

// The background lives for the program: the game's reset keeps it.
struct SwStopPictures {
  TextureRecord* background = nullptr;
};
SwStopPictures g_pictures;

constexpr int kLeftButton = 0;
// Icon table entries.
constexpr int kIconOccupiedTile = 27, kIconEmptyTile = 28, kIconNoPortrait = 78, kIconNoModule = 84;
// Sounds.
constexpr int kButtonSound = 2, kSaleSound = 75, kPickUpSound = 76, kRefusedSound = 77, kCrewMovedSound = 78,
              kWeaponMovedSound = 79, kModuleMovedSound = 129;

PlayerCar& Car() { return PlayerCarObject; }
Passenger* Member(int s) { return s >= 0 && s < 4 ? Car().seat[s] : nullptr; }
bool SeatExists(int s) { return s >= 0 && s < 4 && Car().HasSeat(s) && Car().seat[s] != nullptr; }
bool IsAlive(const Passenger* m) { return m != nullptr && m->active && !m->dead && m->health > 0.0f; }
bool SeatAlive(int s) { return SeatExists(s) && IsAlive(Member(s)); }

bool InState31() { return GetScreenState() == ScreenState::SwStop; }
bool UnderCursor(const BoxedSprite& w) { return w.ContainsPoint(g_sw.cursorX, g_sw.cursorY, 0.0f, 0.0f); }
float Pulse() { return std::fabs(std::sin(GetGameTime() * kUiPulseRate() * 4.0f)); }

bool HoldsItem(int k) { return k >= 0 && k < kSwOfferCount && IsShopItemId(g_sw.offers[k]); }

// ---- Crew records ----

// Copies a crew record over another, the target keeping its place in the AI
// table and its seat number: records move between seats and the undo copies by
// value.
void AssignRecord(Passenger& dst, const Passenger& src) {
  const int32_t index = dst.tableIndex;
  const int32_t seatNumber = dst.seatNumber;
  dst = src;
  dst.tableIndex = index;
  dst.seatNumber = seatNumber;
}
void SwapRecords(Passenger& a, Passenger& b) {
  const Passenger copy = a;
  AssignRecord(a, b);
  AssignRecord(b, copy);
}

// Each crew record the stop moves, and each undo copy, reads its names from its
// own storage. After a load the names point into the car's per-seat buffers,
// which the next save refills seat by seat from those pointers: two members
// exchanged between seats would then both save one name. The storage outlives
// the game's resets, as the records do.
constexpr int kPinnedRecords = 8;
constexpr int kPinnedNameBytes = 64;
char g_pinnedNames[kPinnedRecords][2][kPinnedNameBytes];

void PinNames(Passenger* const* records, int first) {
  // Copied out first: a record may already read from the slot it is given.
  char copies[4][2][kPinnedNameBytes] = {};
  for (int i = 0; i < 4; ++i) {
    const char* names[2] = {records[i]->firstName, records[i]->secondName};
    for (int n = 0; n < 2; ++n)
      if (names[n] != nullptr) std::strncpy(copies[i][n], names[n], kPinnedNameBytes - 1);
  }
  for (int i = 0; i < 4; ++i) {
    const char** names[2] = {&records[i]->firstName, &records[i]->secondName};
    for (int n = 0; n < 2; ++n) {
      if (*names[n] == nullptr) continue;
      std::memcpy(g_pinnedNames[first + i][n], copies[i][n], kPinnedNameBytes);
      *names[n] = g_pinnedNames[first + i][n];
    }
  }
}
void PinCrewNames() {
  PlayerCar& car = Car();
  Passenger* crew[4] = {&car.crew[0], &car.crew[1], &car.crew[2], &car.crew[3]};
  PinNames(crew, 0);
}
void PinSnapshotNames() {
  Passenger* copies[4] = {&SwStopPassengers[0], &SwStopPassengers[1], &SwStopPassengers[2], &SwStopPassengers[3]};
  PinNames(copies, 4);
}

// ---- Widgets ----

BoxedSprite* DragWidget(SwDrag kind, int i) {
  SwWidgets& w = g_sw.w;
  switch (kind) {
    case SwDrag::SeatCard: return &w.seatCard[i];
    case SwDrag::Primary: return &w.primaryBadge[i];
    case SwDrag::Second: return &w.secondBadge[i];
    case SwDrag::Extra: return &w.extraBadge[i];
    case SwDrag::Module: return &w.moduleBadge[i];
    case SwDrag::Offer: return &w.offer[i];
    case SwDrag::None: break;
  }
  return nullptr;
}

void Place(BoxedSprite& w, TextureRecord* texture, float x, float y) {
  w.texture = texture;
  w.x = x;
  w.y = y;
  w.FitBoxToTexture();
}

void SetColour(BoxedSprite& w, float r, float g, float b) {
  w.colour[0] = r;
  w.colour[1] = g;
  w.colour[2] = b;
}
void SetAdd(BoxedSprite& w, float r, float g, float b) {
  w.addColour[0] = r;
  w.addColour[1] = g;
  w.addColour[2] = b;
}
// The red pulse as an add-colour at a quarter strength, and as a colour.
void AddPulse(BoxedSprite& w, float p) {
  SetAdd(w, kPulseTintRed() * 0.25f * p, kPulseTintGreen() * 0.25f * p, kPulseTintBlue() * 0.25f * p);
}
void ColourPulse(BoxedSprite& w, float p) {
  SetColour(w, kPulseTintRed() * p, kPulseTintGreen() * p, kPulseTintBlue() * p);
}
void AddChosen(BoxedSprite& w) { SetAdd(w, 0.25f, 0.25f, 0.25f); }
void Highlight(BoxedSprite& w) { SetColour(w, kHighlightColourRed(), kHighlightColourGreen(), kHighlightColourBlue()); }

void ResetColours() {
  SwWidgets& w = g_sw.w;
  auto reset = [](BoxedSprite& s) {
    for (int c = 0; c < 4; ++c) {
      s.colour[c] = 1.0f;
      s.addColour[c] = 0.0f;
    }
  };
  BoxedSprite* groups[] = {w.seatCard, w.seatTile, w.primaryBadge, w.secondBadge, w.extraBadge, w.moduleBadge};
  for (BoxedSprite* g : groups)
    for (int s = 0; s < 4; ++s) reset(g[s]);
  for (BoxedSprite& o : w.offer) reset(o);
  reset(w.counterPanel);
  reset(w.shelfPanel);
  if (BoxedSprite* d = DragWidget(g_sw.drag, g_sw.dragIndex)) d->colour[3] = 0.5f;
}

// The widgets under the cursor pulse, while no button is held.
void HighlightHover() {
  if (IsMouseButtonDown(0) || IsMouseButtonDown(1) || IsMouseButtonDown(2)) return;
  SwWidgets& w = g_sw.w;
  const float p = Pulse();
  for (int k = 0; k < kSwOfferCount; ++k) {
    if (!UnderCursor(w.offer[k])) continue;
    if (HoldsItem(k)) AddPulse(w.offer[k], p);
    break;
  }
  bool badge = false;
  for (int s = 0; s < 4; ++s) {
    const Passenger* m = Member(s);
    if (m == nullptr) continue;
    if (m->weapon != kNoWeapon && UnderCursor(w.primaryBadge[s])) {
      ColourPulse(w.primaryBadge[s], p);
      badge = true;
    }
    if (m->spareWeapon != kNoWeapon && UnderCursor(w.secondBadge[s])) {
      ColourPulse(w.secondBadge[s], p);
      badge = true;
    }
    if (!m->dead && m->item57Flag && UnderCursor(w.extraBadge[s])) {
      ColourPulse(w.extraBadge[s], p);
      badge = true;
    }
  }
  if (!badge) {
    for (int s = 0; s < 4; ++s) {
      const Passenger* m = Member(s);
      if (m != nullptr && m->character != kEmptySeatCharacter && UnderCursor(w.seatCard[s])) AddPulse(w.seatCard[s], p);
    }
  }
  for (int s = 0; s < 4; ++s) {
    const Passenger* m = Member(s);
    if (m == nullptr || m->dead || !UnderCursor(w.moduleBadge[s])) continue;
    if (Car().seatModule[s] != 0) ColourPulse(w.moduleBadge[s], p);
    break;
  }
}

void LayOutSeat(int s) {
  SwWidgets& w = g_sw.w;
  const Passenger* m = Member(s);
  const float step = kSeatCardStepY() * static_cast<float>(s);
  const float cardX = kSeatCardX(), cardY = kSeatCardY() + step;
  TextureRecord* portrait = m != nullptr ? GetCrewHealthIcon(m, false) : nullptr;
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
  Place(w.extraBadge[s], GetPlaceholderTexture(), kSeatWeaponIconX() - 0.01f, (py + sy) * 0.5f);
  BoxedSprite& module = w.moduleBadge[s];
  module.texture = GetSeatModuleBadgeIcon(Car().seatModule[s]);
  module.x = cardX + kCardSeatModuleOffsetX();
  module.y = cardY + kCardSeatModuleOffsetY();
  module.FitBoxToTextureScaled(0.5f, 0.5f);
}

void LayOut() {
  SwWidgets& w = g_sw.w;
  for (int s = 0; s < 4; ++s) LayOutSeat(s);
  for (int k = 0; k < kSwOfferCount; ++k)
    Place(w.offer[k], GetItemIcon(g_sw.offers[k]), kShelfGridX() + kShelfGridStepX(),
          kShelfGridY() + kShelfGridStepY() * static_cast<float>(k));
  Place(w.counterPanel, GetCounterPanelTexture(), kShopCategoryCaptionX(), kShopCategoryCaptionY());
  Place(w.shelfPanel, GetShelfPanelTexture(), kShopCategoryCaption2X(), kShopCategoryCaption2Y());
  Place(w.undoButton, GetShopUndoTexture(), kShopUndoButtonX(), kShopUndoButtonY());
  Place(w.leaveButton, GetStopLeaveTexture(), kStopButtonX(), kStopButtonY());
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
  if (!InState31() || !IsMouseButtonDown(kLeftButton) || sw.leftWasDown || sw.drag != SwDrag::None) return;
  SwWidgets& w = sw.w;
  SwDrag kind = SwDrag::None;
  int index = 0;
  auto hit = [&](SwDrag k, int i) {
    kind = k;
    index = i;
  };
  for (int s = 0; s < 4; ++s)
    if (SeatAlive(s) && UnderCursor(w.seatCard[s])) hit(SwDrag::SeatCard, s);
  for (int s = 0; s < 4; ++s) {
    if (!SeatExists(s)) continue;
    const Passenger* m = Member(s);
    if (m->weapon != kNoWeapon && UnderCursor(w.primaryBadge[s])) hit(SwDrag::Primary, s);
    if (m->spareWeapon != kNoWeapon && UnderCursor(w.secondBadge[s])) hit(SwDrag::Second, s);
    if (m->item57Flag && UnderCursor(w.extraBadge[s])) hit(SwDrag::Extra, s);
    if (IsAlive(m) && Car().seatModule[s] != 0 && UnderCursor(w.moduleBadge[s])) hit(SwDrag::Module, s);
  }
  for (int k = 0; k < kSwOfferCount; ++k) {
    if (!HoldsItem(k) || !UnderCursor(w.offer[k])) continue;
    if (GetItemPrice(sw.offers[k]) > GetMoney()) {
      PlayOwnedSound(kRefusedSound, &Car(), false, 1.0f, 1.0f);
      return;
    }
    hit(SwDrag::Offer, k);
    break;
  }
  if (kind != SwDrag::None) StartDrag(kind, index);
}

// The dragged widget's copy at the cursor, its box refitted.
BoxedSprite Probe() {
  BoxedSprite p;
  if (const BoxedSprite* w = DragWidget(g_sw.drag, g_sw.dragIndex)) p = *w;
  p.x = g_sw.cursorX;
  p.y = g_sw.cursorY;
  if (g_sw.drag == SwDrag::Module)
    p.FitBoxToTextureScaled(0.5f, 0.5f);
  else
    p.FitBoxToTexture();
  return p;
}

// Whether seat b is a target of the dragged widget (the drop then picks the
// nearest of those under the dragged box).
bool AcceptsSeat(int b) {
  switch (g_sw.drag) {
    case SwDrag::SeatCard: return SeatExists(b) && (g_sw.dragIndex != 0 || SeatAlive(b));
    case SwDrag::Primary:
    case SwDrag::Second:
    case SwDrag::Extra: return SeatExists(b);
    // A weapon is bought for a crew member: an empty seat or a dead member
    // takes none.
    case SwDrag::Offer: return SeatAlive(b);
    case SwDrag::Module: return SeatAlive(b);
    case SwDrag::None: break;
  }
  return false;
}

bool SeatHit(const BoxedSprite& probe, int s) {
  const SwWidgets& w = g_sw.w;
  if (g_sw.drag == SwDrag::Module) return probe.Overlaps(w.moduleBadge[s]) || probe.Overlaps(w.seatTile[s]);
  return probe.Overlaps(w.seatCard[s]) || probe.Overlaps(w.seatTile[s]);
}

bool IsWeaponDrag() { return g_sw.drag == SwDrag::Primary || g_sw.drag == SwDrag::Second; }

void LightDropTargets() {
  if (g_sw.drag == SwDrag::None) return;
  SwWidgets& w = g_sw.w;
  const float p = Pulse();
  const BoxedSprite probe = Probe();
  if (g_sw.drag == SwDrag::Module) {
    const float f = (p + 1.0f) * 0.5f;
    for (int s = 0; s < 4; ++s) {
      if (!SeatAlive(s)) continue;
      BoxedSprite& b = w.moduleBadge[s];
      if (probe.Overlaps(b)) {
        ColourPulse(b, 1.0f);
        b.colour[3] = 1.0f;
      } else {
        ColourPulse(b, f);
        b.colour[3] = f;
      }
    }
    return;
  }
  for (int s = 0; s < 4; ++s) {
    if (!AcceptsSeat(s)) continue;
    AddPulse(w.seatCard[s], p);
  }
  const int chosen = FindSwDropSeat();
  if (chosen >= 0) AddChosen(w.seatCard[chosen]);
  if (IsWeaponDrag()) {
    for (BoxedSprite* panel : {&w.counterPanel, &w.shelfPanel}) {
      if (probe.Overlaps(*panel))
        AddChosen(*panel);
      else
        AddPulse(*panel, p);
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
  PlayerCar& car = Car();
  const BoxedSprite probe = Probe();
  const int a = g_sw.dragIndex;
  const int seat = FindSwDropSeat();
  switch (g_sw.drag) {
    case SwDrag::SeatCard:
      if (seat < 0 || seat == a) return 0;
      SwapRecords(*Member(a), *Member(seat));
      std::swap(car.seatModule[a], car.seatModule[seat]);
      PinCrewNames();
      return kCrewMovedSound;
    case SwDrag::Primary:
    case SwDrag::Second: {
      const bool primary = g_sw.drag == SwDrag::Primary;
      Passenger& from = *Member(a);
      // One action per drop: over a sale panel (one or both) the weapon is
      // sold once, and not exchanged with a seat.
      if (probe.Overlaps(g_sw.w.counterPanel) || probe.Overlaps(g_sw.w.shelfPanel)) {
        if ((primary ? from.weapon : from.spareWeapon) == kNoWeapon) return 0;
        SellWeapon(from, primary);
        return kSaleSound;
      }
      if (seat < 0 || seat == a) return 0;
      Passenger& to = *Member(seat);
      if (primary) {
        std::swap(from.weapon, to.weapon);
        std::swap(from.upgradeLevel, to.upgradeLevel);
      } else {
        std::swap(from.spareWeapon, to.spareWeapon);
      }
      return kWeaponMovedSound;
    }
    case SwDrag::Extra:
      if (seat < 0 || seat == a) return 0;
      std::swap(Member(a)->item57Flag, Member(seat)->item57Flag);
      return kWeaponMovedSound;
    case SwDrag::Offer: {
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
      return kSaleSound;
    }
    case SwDrag::Module:
      if (seat < 0 || seat == a) return 0;
      std::swap(car.seatModule[a], car.seatModule[seat]);
      return kModuleMovedSound;
    case SwDrag::None: break;
  }
  return 0;
}

void Drop() {
  if (!InState31() || g_sw.drag == SwDrag::None || IsMouseButtonDown(kLeftButton)) return;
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
    u.seatModule[s] = car.seatModule[s];
    AssignRecord(SwStopPassengers[s], car.crew[s]);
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
    car.seatModule[s] = u.seatModule[s];
    AssignRecord(car.crew[s], SwStopPassengers[s]);
  }
  PinCrewNames();
}

int FindSwDropSeat() {
  if (g_sw.drag == SwDrag::None) return -1;
  const BoxedSprite probe = Probe();
  int best = -1;
  float bestDistance = 0.0f;
  for (int s = 0; s < 4; ++s) {
    if (!AcceptsSeat(s) || !SeatHit(probe, s)) continue;
    // Modules measure from the tile, everything else from the card.
    const BoxedSprite& ref = g_sw.drag == SwDrag::Module ? g_sw.w.seatTile[s] : g_sw.w.seatCard[s];
    const float dx = ref.x - g_sw.cursorX, dy = ref.y - g_sw.cursorY;
    const float d = dx * dx + dy * dy;
    if (best < 0 || d < bestDistance) {
      best = s;
      bestDistance = d;
    }
  }
  return best;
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
    if (m != nullptr && m->dead && m->health <= 0.0f) car.seatModule[s] = 0;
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
  if (InState31() && !IsScreenChangePending()) {
    sw.cursorX = GetCursorX();
    sw.cursorY = GetCursorY();
  }
  // 4. The layout.
  LayOut();
  // 5. The buttons.
  if (!IsScreenChangePending()) {
    const bool click = InState31() && WasMouseButtonClicked(kLeftButton) && sw.drag == SwDrag::None;
    if (UnderCursor(w.undoButton)) {
      Highlight(w.undoButton);
      if (click) {
        PlayUiSound(kButtonSound);
        RestoreSwSnapshot();
      }
    } else {
      SetColour(w.undoButton, 1.0f, 1.0f, 1.0f);
    }
    if (UnderCursor(w.leaveButton)) {
      Highlight(w.leaveButton);
      for (int s = 0; s < 4; ++s)
        if (Passenger* m = Member(s)) m->holdSpare = 0;
      if (click) {
        PlayUiSound(kButtonSound);
        LeaveStop();
      }
    } else {
      SetColour(w.leaveButton, 1.0f, 1.0f, 1.0f);
    }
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
