// The perks' prices and what each does to the new trip when the player leaves
// the trip-start shop, and the game-mode unlock one of them buys.
#include <cstdint>

#include "engine/core/game_random.h"
#include "engine/store/settings.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "cars/achievements.h"
#include "stops/trip_start_shop.h"
#include "tuning/tuning.h"
#include "economy/slot_machine_luck.h"
#include "economy/shop_stock.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"

namespace {

constexpr int kUnlockPrice = 500;  // the mode unlock has no price of its own
constexpr int kStatCap = 4;
constexpr float kMountType3Factor = 1.666f;
constexpr float kDriverHealthFactor = 1.2f;
constexpr float kBoughtMoneyFactor = 1.1f;
constexpr float kBoughtRateFactor = 1.1f;
constexpr int kPerkMoneyAmount = 1000;
// InstallMount picks its starting slot with & 7, so this count and that mask have to change
// together.
constexpr int kMountSlots = 8;
// The order in which the mode unlock opens the locked game modes.
constexpr int kUnlockOrder[9] = {5, 2, 4, 8, 6, 9, 12, 10, 11};
// The driver's new weapon and spare weapon.
constexpr int kDriverWeapons[8] = {16, 3, 7, 19, 24, 10, 28, 26};
constexpr int kDriverSpares[16] = {32, 33, 34, 35, 36, 37, 38, 39, 40, 42, 43, 44, 45, 46, 47, 48};

// The perk byte each damage perk sets.
int PerkByteOf(int perk) {
  // Maps a perk number to its index in car.perks; -1 sends the perk on to the switches in
  // ApplyPerk.
  switch (perk) {
    case 5: return 0;
    case 7: return 1;
    case 10: return 2;
    case 8: return 3;
    case 6: return 4;
    case 1: return 5;
    case 11: return 6;
    case 9: return 7;
    default: return -1;
  }
}

// Adds one level up to the cap of 4. A counter already above the cap is pulled down to it, so 3
// becomes 4, 4 stays and 6 drops to 4.
void RaiseCapped(int32_t& counter) {
  if (counter < kStatCap) ++counter;
  if (counter > kStatCap) counter = kStatCap;
}

// One mount: a random slot, or the next free one after it; a car whose eight
// slots are all taken gets none.
void InstallMount(PlayerCar& car, int type) {
  int slot = GameRand() & 7;
  int tried = 0;
  // Starting at slot 6 the search goes 6, 7, 0, 1 and so on. After eight taken slots it is back
  // where it began, so the check below finds that slot taken and nothing is overwritten.
  while (car.mounts.mountType[slot] != 0 && tried < kMountSlots) {
    slot = (slot + 1) % kMountSlots;
    ++tried;
  }
  if (car.mounts.mountType[slot] != 0) return;
  car.mounts.mountLook[slot] = -1;
  car.mounts.mountHealth[slot] = car.hull.Maximum();
  car.mounts.mountType[slot] = static_cast<uint8_t>(type);
  // Scales the hull-based health set above: a hull maximum of 100 gives about 166.
  if (type == 3) car.mounts.mountHealth[slot] *= kMountType3Factor;
}

// The new passenger in seat 1 takes the driver's weapon.
void SeatNewPassenger(PlayerCar& car, Passenger* driver) {
  // Leaves before a character is drawn, so a car without this seat uses no card from the deck.
  if (!car.HasSeat(1) || car.seat[1] == nullptr) return;
  Passenger& m = *car.seat[1];
  m.Reset();
  m.character = CrewCharacterDeck::Draw();
  m.active = 1;
  m.health = m.maxHealth = m.previousHealth = kCrewHealth();
  m.dead = 0;
  m.RollName();
  // The weapon moves rather than being copied, so the driver is left with none. A driver weapon
  // perk applied earlier therefore ends up with the passenger, while one applied later arms the
  // driver again.
  if (driver != nullptr) {
    m.weapon = driver->weapon;
    driver->weapon = kNoWeapon;
  }
}

void ApplyPerk(int perk) {
  PlayerCar& car = PlayerCarObject;
  Passenger* driver = car.seat[0];
  TripStartShopState& p = GetTripStartShopState();
  const int perkByte = PerkByteOf(perk);
  // Perks with a byte are finished here and never reach the switches below.
  if (perkByte >= 0) {
    car.perks[perkByte] = 1;
    return;
  }
  switch (perk) {
    case kPerkMountsRandom: {
      // Drawn once for both mounts, so the pair is always of one type.
      const int type = (GameRand() & 1) != 0 ? 3 : 1;
      InstallMount(car, type);
      InstallMount(car, type);
      break;
    }
    case kPerkMountsType2:
      InstallMount(car, 2);
      InstallMount(car, 2);
      break;
    case kPerkMoneyFactor: SetMoneyFactor(kBoughtMoneyFactor); break;
    case kPerkPictureCard: p.pictureCardBought = true; break;
    case kPerkMoney: AddMoney(kPerkMoneyAmount, false); break;
    case kPerkPassenger: SeatNewPassenger(car, driver); break;
    case kPerkRateFactor: car.fireRateFactor = kBoughtRateFactor; break;
    case kPerkUnlockMode: UnlockNextGameMode(); break;
    case kPerkHealChance: SetHealUpgradeChance(1); break;
    case kPerkSlotLuck: SetSlotMachineLuck(true); break;
    case kPerkReroll: p.rerollRequested = true; break;
    case kPerkOneLevel: RaiseCapped(car.stats[GameRand() % 4]); break;
    // The two draws are independent: they may hit the same stat, and a draw that lands on a stat
    // at 4 is lost.
    case kPerkTwoLevels:
      RaiseCapped(car.stats[GameRand() % 4]);
      RaiseCapped(car.stats[GameRand() % 4]);
      break;
    default: break;
  }
  // The perks above work without a driver; those below change him and are skipped when seat 0 is
  // empty.
  if (driver == nullptr) return;
  switch (perk) {
    case kPerkEndingFlag: driver->item57Flag = 1; break;
    case kPerkFaceFlag: driver->faceVariant = 1; break;
    case kPerkDriverHealth:
      // Health and maximum grow by the same factor, so the share of health stays: 50 of 100
      // becomes 60 of 120.
      driver->health *= kDriverHealthFactor;
      driver->maxHealth *= kDriverHealthFactor;
      break;
    // The modulus here and in the next case must match the length of its table.
    case kPerkDriverWeapon: driver->weapon = kDriverWeapons[GameRand() % 8]; break;
    case kPerkDriverSpare: driver->spareWeapon = kDriverSpares[GameRand() % 16]; break;
    case kPerkTwoStats:
      RaiseCapped(driver->stats[GameRand() % 4]);
      RaiseCapped(driver->stats[GameRand() % 4]);
      break;
    case kPerkStats12:
      RaiseCapped(driver->stats[1]);
      RaiseCapped(driver->stats[2]);
      break;
    case kPerkStats03:
      RaiseCapped(driver->stats[0]);
      RaiseCapped(driver->stats[3]);
      break;
    default: break;
  }
}

}  // namespace

int GetPerkPrice(int perk) {
  // The range check comes first so that kPerkPrice is only asked about valid perks.
  if (perk < 0 || perk >= kPerkCount) return 0;
  if (perk == kPerkUnlockMode) return kUnlockPrice;
  return kPerkPrice(perk);
}

// Applies the perks in the order they are held in the list. The list is not cleared here, so a
// second call would add the money and raise the stats again.
void ApplyTripPerks() {
  for (int perk : GetTripStartShopState().bought)
    if (perk != kNoPerk) ApplyPerk(perk);
}

bool AreAllGameModesUnlocked() {
  const Settings* s = GetSettings();
  // One bit per mode: a count of 3 would give binary 111. Missing settings count as not all
  // unlocked.
  const uint32_t all = (1u << kGameModeCount) - 1u;
  return s != nullptr && (s->unlockedModes & all) == all;
}

void UnlockNextGameMode() {
  Settings* s = GetSettings();
  if (s == nullptr) return;
  // Takes the first mode in the order whose bit is still clear: with 5 and 2 open, mode 4 is next.
  // When all nine are open, nothing changes and no banner shows.
  for (int mode : kUnlockOrder) {
    if ((s->unlockedModes >> mode) & 1u) continue;
    s->unlockedModes |= 1u << mode;
    ShowModeUnlockedBanner(mode);
    return;
  }
}
