// The purchase effects of the shop: what a bought item or service does to the
// player car and its crew, with the rows that refuse a purchase.
#include "economy/shop_effects.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/state_records.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "economy/shop_catalogue.h"
#include "economy/shop_stock.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "trip/sound_names.h"

namespace {
// A repair's request that the shop screen redraw the car's damage look; the
// screen runs it once on its next draw. Nothing of it is saved.
struct DamageLookRefresh {
  bool requested = false;
};
StateRecord<DamageLookRefresh> g_damageLook;

constexpr int kMaxStat = 4;
// The crew stat each single upgrade (6..9) and each double upgrade (12..15) raises.
constexpr int kCrewUpgradeStat[4] = {1, 3, 0, 2};

void Pay(int price) { AddMoney(-price, false); }

bool IsMemberAlive(const Passenger* m) { return m != nullptr && m->active && !m->dead; }

// Car stat 0 and the hull: the maximum and every zone rise by a quarter of the
// starting maximum.
void RaiseHullStat(PlayerCar& car) {
  ++car.stats[0];
  car.hull.RaiseMaximum(car.hull.Quarter());
}

// The car's upgrades, items 0..5.
bool ApplyCarItem(PlayerCar& car, int item) {
  int32_t* st = car.stats;
  switch (item) {
    case 0: case 2: case 3: {
      const int stat = item == 0 ? 3 : item == 2 ? 2 : 1;
      if (st[stat] >= kMaxStat) return false;
      ++st[stat];
      return true;
    }
    case 1:
      if (st[0] >= kMaxStat) return false;
      RaiseHullStat(car);
      return true;
    case 4:
      if (st[3] >= kMaxStat && st[1] >= kMaxStat) return false;
      if (st[3] < kMaxStat) ++st[3];
      if (st[1] < kMaxStat) ++st[1];
      return true;
    case 5:
      if (st[2] >= kMaxStat && st[0] >= kMaxStat) return false;
      if (st[2] < kMaxStat) ++st[2];
      if (st[0] < kMaxStat) RaiseHullStat(car);
      return true;
    default:
      return false;
  }
}

void TakeFromShelf(int slot) {
  SetShelfItem(slot, kNoShopItem);
  PlayUiSound(kShopPurchaseSound);
}
}  // namespace

bool ApplyShopItem(int slot, int seat) {
  if (slot < 0 || slot >= kShelfSlotCount) return false;
  const int item = GetShelfItem(slot);
  if (item < 0 || item >= kShopItemCount) return false;
  const int price = GetItemPrice(item);
  if (GetMoney() < price) return false;
  PlayerCar& car = PlayerCarObject;

  if (item <= 5) {
    if (!ApplyCarItem(car, item)) return false;
    Pay(price);
    TakeFromShelf(slot);
    return true;
  }
  if (seat < 0 || seat > 3) return false;
  Passenger* m = car.seat[seat];
  if (m == nullptr) return false;

  if (item <= 15) {
    if (!IsMemberAlive(m)) return false;
    int32_t* st = m->stats;
    if (item <= 9 || item >= 12) {
      int32_t& target = st[kCrewUpgradeStat[item <= 9 ? item - 6 : item - 12]];
      if (target >= kMaxStat) return false;
      target = std::min(kMaxStat, target + (item <= 9 ? 1 : 2));
      Pay(price);
      TakeFromShelf(slot);
      return true;
    }
    // Items 10 and 11 raise two stats, each for half the price.
    const int first = item == 10 ? 3 : 1, second = item == 10 ? 0 : 2;
    if (st[first] >= kMaxStat && st[second] >= kMaxStat) return false;
    const int half = price / 2;
    if (st[first] < kMaxStat) {
      ++st[first];
      Pay(half);
      TakeFromShelf(slot);
    }
    if (st[second] < kMaxStat) {
      ++st[second];
      Pay(half);
      TakeFromShelf(slot);
    }
    return true;
  }
  if (item == 57) {
    if (!IsMemberAlive(m) || m->item57Flag) return false;
    m->item57Flag = 1;
    Pay(price);
    TakeFromShelf(slot);
    return true;
  }
  if (item >= 69) return false;  // sold at the S.W.! stop

  // A weapon: the one it replaces is traded in first.
  const int weapon = GetShopItemWeapon(item);
  const bool primary = item >= 20 && item <= 51;
  if (!primary) {
    if (m->spareWeapon != kNoWeapon) AddMoney(GetWeaponSaleValue(m->spareWeapon), false);
    m->spareWeapon = weapon;
  } else {
    if (m->weapon != kNoWeapon) AddMoney(GetWeaponSaleValue(m->weapon), false);
    m->weapon = weapon;
    m->upgradeLevel = 0;
  }
  Pay(price);
  TakeFromShelf(slot);
  return true;
}

bool ApplyShopService(int slot, int seat) {
  if (slot < 0 || slot >= kServiceSlotCount) return false;
  const int kind = GetServiceSlot(slot);
  if (kind < 0 || kind >= kServiceKindCount) return false;
  const int price = GetServicePrice(kind);
  if (GetMoney() < price) return false;
  PlayerCar& car = PlayerCarObject;

  if (kind <= 3) {
    if (seat < 0 || seat > 3) return false;
    Passenger* m = car.seat[seat];
    if (!IsMemberAlive(m) || !(m->health > 0.0f)) return false;
    if (kind == 1) {
      m->health = m->maxHealth;
    } else {
      const float share = kind == 0 ? 0.1f : kind == 2 ? 0.25f : 0.5f;
      m->health = std::clamp(m->health + share * m->maxHealth, 0.0f, m->maxHealth);
    }
  } else {
    // A repair raises the armour once and every zone by the same share, each
    // kept within its maximum.
    const float f = kind == 4 ? 0.25f : 0.5f;
    car.hull.RepairArmour(f * car.hull.MaxArmour());
    for (int z = 0; z < 4; ++z) car.hull.RepairZone(z, f * car.hull.Maximum(), HullCap::kZeroToMax);
    RequestShopDamageLookRefresh();
  }
  Pay(price);
  SetServiceSlot(slot, kNoService);
  PlayUiSound(kShopPurchaseSound);
  return true;
}

void ClearShopDamageLookRefresh() { g_damageLook.requested = false; }
void RequestShopDamageLookRefresh() { g_damageLook.requested = true; }
bool IsShopDamageLookRefreshRequested() { return g_damageLook.requested; }
