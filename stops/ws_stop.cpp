// The W.S! stop's frame: the visit's entry, the buttons, picking weapons up from
// the seat cards and the bench, the drop rules, the upgrade and the weapons given
// back to the seats on the way out.
#include "stops/ws_stop.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/app/screen_state.h"
#include "engine/audio/audio.h"
#include "engine/core/state_records.h"
#include "stops/shop_screen_draw.h"
#include "engine/input/input.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "driving/hud_state.h"
#include "economy/shop_catalogue.h"
#include "stops/shop_screen.h"
#include "stops/stop_cursors.h"
#include "stops/seat_drop.h"
#include "tuning/tuning.h"

namespace {

StateRecord<WsStopState> g_ws;

constexpr int kLeftButton = 0;
// The registrations of the loader (0-based).
constexpr int kRegMainFrame = 1, kRegLeave = 2, kRegUpgrade = 3;
constexpr float kDimmedAlpha = 0.33f;

// The drop zones of the bench, edges included.
constexpr Rect kMainZone = {0.65f, 0.55f, 0.95f, 0.765f};
constexpr Rect kStorageZone = {0.65f, 0.81f, 0.86f, 0.98f};

// Steps each weapon adds when it is melted: {damage, speed} by weapon id.
constexpr WsBonusSteps kBonusTable[kWsBonusTableSize] = {
    {0, 3}, {0, 6}, {0, 5}, {0, 4}, {0, 6}, {0, 8}, {0, 7}, {0, 5}, {4, 0}, {7, 0},  // 0..9
    {5, 0}, {6, 0}, {3, 0}, {8, 0}, {5, 0}, {6, 0}, {2, 4}, {4, 7}, {3, 6}, {3, 5},  // 10..19
    {4, 7}, {5, 9}, {4, 8}, {3, 6}, {5, 3}, {8, 4}, {6, 3}, {7, 4}, {4, 2}, {9, 5},  // 20..29
    {6, 3}, {7, 4}, {2, 0}, {1, 0}, {0, 3}, {0, 3}, {2, 0}, {1, 0}, {0, 1}, {0, 2},  // 30..39
    {1, 1}, {2, 2}, {0, 3}, {0, 3}, {3, 0}, {3, 0}, {0, 1}, {0, 1}, {3, 0}, {0, 0},  // 40..49
    {0, 0}, {0, 0}, {0, 0}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5},  // 50..59
    {5, 5},                                                                          // 60
};

PlayerCar& Car() { return PlayerCarObject; }
bool SeatExists(int s) { return s >= 0 && s < 4 && Car().HasSeat(s) && Car().seat[s] != nullptr; }
bool InRect(const Rect& r, float x, float y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }
bool Holds(const WsSlot& slot) { return slot.weapon != kNoWeapon; }

void Place(BoxedSprite& w, TextureRecord* texture, float x, float y) {
  w.texture = texture;
  w.x = x;
  w.y = y;
  w.FitBoxToTexture();
}
void White(BoxedSprite& w) {
  for (int c = 0; c < 4; ++c) {
    w.colour[c] = 1.0f;
    w.addColour[c] = 0.0f;
  }
}
bool UnderCursor(const BoxedSprite& w) {
  return w.texture != nullptr && w.ContainsPoint(g_ws.cursorX, g_ws.cursorY, 0.0f, 0.0f);
}
bool ClickedOn(const BoxedSprite& w) {
  return WasMouseButtonClicked(kLeftButton) && (w.flags & kSpriteDrawn) != 0 && UnderCursor(w);
}

// The shop lays out the seat column; the stop keeps copies of its tiles and cards.
void CopyShopSeats() {
  CopyShopSeatTiles(g_ws.w.seatTile);
  CopyShopSeatCards(g_ws.w.seatCard);
}
void RefreshSeats() {
  UpdateShopScreen();
  DrawShopScreen();
  CopyShopSeats();
}

// The widgets as the bench stands; the upgrade button dimmed while it cannot be
// used.
void LayOut() {
  LayOutWsWidgets();
  if (!IsWsUpgradeAvailable()) g_ws.w.upgradeButton.colour[3] = kDimmedAlpha;
}

// A seat's primary weapon and bonus exchanged with a slot's, the slot now
// belonging to that seat.
void ExchangeSeatAndSlot(int seat, WsSlot& slot) {
  Passenger& m = *Car().seat[seat];
  std::swap(m.weapon, slot.weapon);
  std::swap(m.upgradeLevel, slot.bonus);
  slot.origin = seat;
}
void ExchangeSlots(int a, int b) { std::swap(g_ws.slots[a], g_ws.slots[b]); }

// What is dragged exchanged with bench slot `target`.
void ExchangeWithSlot(int target) {
  const int from = g_ws.dragIndex;
  if (from < kWsDragSlot0)
    ExchangeSeatAndSlot(from, g_ws.slots[target]);
  else
    ExchangeSlots(from - kWsDragSlot0, target);
}

// The seat a drop would reach: among the seats (other than the dragged one)
// whose card or tile overlaps a portrait-sized box at the cursor, the one whose
// card centre is nearest the cursor; -1 for none.
int FindDropSeat() {
  BoxedSprite probe;
  Place(probe, GetCrewHealthIcon(nullptr, false), g_ws.cursorX, g_ws.cursorY);
  bool accepts[4];
  for (int s = 0; s < 4; ++s) accepts[s] = SeatExists(s) && s != g_ws.dragIndex;
  return FindNearestSeatUnder(probe, g_ws.w.seatCard, g_ws.w.seatTile, g_ws.w.seatCard, accepts, g_ws.cursorX,
                              g_ws.cursorY);
}

void PickUp() {
  WsStopState& ws = g_ws;
  if (!IsMouseButtonDown(kLeftButton) || ws.dragIndex != kWsNoDrag) return;
  for (int s = 0; s < 4; ++s) {
    if (!SeatExists(s) || !ws.w.seatCard[s].ContainsPoint(ws.cursorX, ws.cursorY, 0.0f, 0.0f)) continue;
    ws.dragIndex = s;
    PlayUiSound(kPickUpSound);
    return;
  }
  if (InRect(kMainZone, ws.cursorX, ws.cursorY)) {
    ws.dragIndex = kWsDragSlot0;
    PlayUiSound(kPickUpSound);
  }
  for (int k = 1; k < kWsSlotCount; ++k) {
    if (!Holds(ws.slots[k]) || !UnderCursor(ws.w.slotIcon[k])) continue;
    ws.dragIndex = kWsDragSlot0 + k;
    PlayUiSound(kPickUpSound);
  }
}

// The drop's rules in their order; false when nothing took the weapon.
bool ApplyDrop() {
  WsStopState& ws = g_ws;
  const int from = ws.dragIndex;
  const int seat = FindDropSeat();
  if (seat >= 0) {
    if (from < kWsDragSlot0) {
      Passenger& a = *Car().seat[from];
      Passenger& b = *Car().seat[seat];
      std::swap(a.weapon, b.weapon);
      std::swap(a.upgradeLevel, b.upgradeLevel);
    } else {
      ExchangeSeatAndSlot(seat, ws.slots[from - kWsDragSlot0]);
    }
    return true;
  }
  if (InRect(kMainZone, ws.cursorX, ws.cursorY)) {
    ExchangeWithSlot(0);
    return true;
  }
  for (int j = 1; j < kWsSlotCount; ++j) {
    if (!UnderCursor(ws.w.slotIcon[j])) continue;
    ExchangeWithSlot(j);
    return true;
  }
  if (!InRect(kStorageZone, ws.cursorX, ws.cursorY)) return false;
  for (int j = 1; j < kWsSlotCount; ++j) {
    if (Holds(ws.slots[j])) continue;
    ExchangeWithSlot(j);
    return true;
  }
  return false;
}

void Drop() {
  WsStopState& ws = g_ws;
  if (IsMouseButtonDown(kLeftButton) || ws.dragIndex == kWsNoDrag) return;
  // A dragged seat that is gone (it cannot be, the car is the same all visit)
  // takes part in nothing.
  const bool fromSeat = ws.dragIndex < kWsDragSlot0;
  if (fromSeat && !SeatExists(ws.dragIndex)) {
    PlayUiSound(kRefusedSound);
  } else if (ApplyDrop()) {
    PlayUiSound(kPlacedSound);
    RefreshSeats();
    LayOut();
  } else {
    PlayUiSound(kRefusedSound);
  }
  ws.dragIndex = kWsNoDrag;
}

void ClearBench() {
  for (WsSlot& slot : g_ws.slots) slot = WsSlot{};
  for (BoxedSprite& icon : g_ws.w.slotIcon) Place(icon, nullptr, icon.x, icon.y);
}

// The first seat that holds no primary weapon, the weapon's own seat first; -1
// when every seat holds one.
int FreeSeatFor(const WsSlot& slot) {
  auto free = [](int s) { return SeatExists(s) && Car().seat[s]->weapon == kNoWeapon; };
  if (free(slot.origin)) return slot.origin;
  for (int s = 0; s < 4; ++s)
    if (free(s)) return s;
  return -1;
}

}  // namespace

WsStopState& GetWsStopState() { return g_ws; }

WsBonusSteps GetWsBonusSteps(int weapon) {
  if (weapon < 0 || weapon >= kWsBonusTableSize) return {};
  return kBonusTable[weapon];
}

int32_t PackWsBonus(int damage, int speed) { return (damage & 0xFF) | (speed & 0xFF) << 8; }
int GetWsDamageSteps(int32_t bonus) { return bonus & 0xFF; }
int GetWsSpeedSteps(int32_t bonus) { return (bonus >> 8) & 0xFF; }

bool IsWsUpgradeAvailable() {
  const WsStopState& ws = g_ws;
  if (ws.upgradeApplied || !Holds(ws.slots[0])) return false;
  return Holds(ws.slots[1]) || Holds(ws.slots[2]) || Holds(ws.slots[3]);
}

void ApplyWsUpgrade() {
  WsStopState& ws = g_ws;
  ws.upgradeApplied = true;
  WsSlot& main = ws.slots[0];
  for (int k = 1; k < kWsSlotCount; ++k) {
    WsSlot& slot = ws.slots[k];
    if (!Holds(slot)) continue;
    const WsBonusSteps add = GetWsBonusSteps(slot.weapon);
    const int damage = std::clamp(GetWsDamageSteps(main.bonus) + add.damage, 0, kWsMaxSteps);
    const int speed = std::clamp(GetWsSpeedSteps(main.bonus) + add.speed, 0, kWsMaxSteps);
    main.bonus = PackWsBonus(damage, speed);
    // The melted weapon is used up, its own bonus with it.
    slot = WsSlot{};
  }
}

int BuildWsBonusLines() {
  WsStopState& ws = g_ws;
  for (char* line : ws.bonusLines) line[0] = '\0';
  int n = 0;
  auto add = [&](const char* format, int steps) {
    if (steps == 0 || n >= kWsBonusLineCount) return;
    std::snprintf(ws.bonusLines[n++], kWsBonusLineBytes, format, steps * kWsStepPercent);
  };
  for (int k = 1; k < kWsSlotCount; ++k) {
    if (!Holds(ws.slots[k])) continue;
    const WsBonusSteps steps = GetWsBonusSteps(ws.slots[k].weapon);
    add("Damage +%d%%", steps.damage);
    add("Speed +%d%%", steps.speed);
  }
  return n;
}

void LayOutWsWidgets() {
  WsWidgets& w = g_ws.w;
  Place(w.leaveButton, GetWsTexture(kRegLeave), kWsLeaveButtonX(), kWsLeaveButtonY());
  Place(w.upgradeButton, GetWsTexture(kRegUpgrade), kWsUpgradeButtonX(), kWsUpgradeButtonY());
  Place(w.mainFrame, GetWsTexture(kRegMainFrame), 0.827f, 0.78f);
  White(w.leaveButton);
  White(w.upgradeButton);
  White(w.mainFrame);
  const WsSlot& main = g_ws.slots[0];
  TextureRecord* mainPicture = nullptr;
  if (Holds(main)) mainPicture = main.bonus != 0 ? GetWsBonusIcon(main.weapon) : GetShopWeaponIcon(main.weapon);
  Place(w.slotIcon[0], mainPicture, kWsMainSlotX(), kWsMainSlotY());
  for (int k = 1; k < kWsSlotCount; ++k) {
    const WsSlot& slot = g_ws.slots[k];
    Place(w.slotIcon[k], Holds(slot) ? GetWeaponIcon(slot.weapon) : nullptr, kWsStorageSlotX(k), kWsStorageSlotY(k));
  }
  for (BoxedSprite& icon : w.slotIcon) White(icon);
}

void ReturnStoredWeapons() {
  for (WsSlot& slot : g_ws.slots) {
    if (!Holds(slot)) continue;
    const int seat = FreeSeatFor(slot);
    if (seat >= 0) {
      Passenger& m = *Car().seat[seat];
      m.weapon = slot.weapon;
      m.upgradeLevel = slot.bonus;
    }
    // With every seat armed the weapon is lost.
    slot = WsSlot{};
  }
  g_ws.dragIndex = kWsNoDrag;
}

TextureRecord* GetWsDragIcon() {
  const int i = g_ws.dragIndex;
  if (i == kWsNoDrag) return nullptr;
  if (i >= kWsDragSlot0) return GetWeaponIcon(g_ws.slots[i - kWsDragSlot0].weapon);
  return i >= 0 && i < 4 ? GetWeaponIconOf(Car().seat[i]) : nullptr;
}

void EnterWsStop() {
  PlayMusic(kWsMusic, true);
  UpdateShopScreen();
  DrawShopScreen();
  CopyShopSeats();
  g_ws.dragIndex = kWsNoDrag;
  g_ws.upgradeApplied = false;
  ClearBench();
  for (char* line : g_ws.bonusLines) line[0] = '\0';
}

void UpdateWsStop() {
  WsStopState& ws = g_ws;
  // 1. The buttons; the upgrade button dimmed while it cannot be used.
  LayOut();
  // 2.
  if (IsScreenChangePending()) return;
  ws.cursorX = GetCursorX();
  ws.cursorY = GetCursorY();
  // 3. The way out: every weapon on the bench goes back to a seat.
  if (ClickedOn(ws.w.leaveButton)) {
    PlayUiSound(kUiConfirmSound);
    Car().RefillDriverSeat();
    Car().RefreshSeats(false);
    ReturnStoredWeapons();
    RequestScreen(ScreenState::Driving);
    return;
  }
  // 4. The upgrade.
  if (ClickedOn(ws.w.upgradeButton)) {
    if (IsWsUpgradeAvailable()) {
      PlayUiSound(kWeaponUpgradeSound);
      ApplyWsUpgrade();
      LayOut();
    } else {
      PlayUiSound(kRefusedSound);
    }
  }
  // 5. and 6. Dragging.
  PickUp();
  Drop();
}
