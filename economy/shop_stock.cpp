// The shop's deals: the shelf and its model-99 twin, the weighted services and
// seat modules, the passenger offer and the visit roll that ties them together.
#include "economy/shop_stock.h"

#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "trip/car_model_traits.h"
#include "cars/car_template.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "economy/shop_catalogue.h"
#include "economy/shop_effects.h"
#include "tuning/tuning.h"
#include "trip/trip_state.h"
#include "trip/game_events.h"

namespace {

constexpr int kShelfCandidates[kShelfCandidateCount] = {0,  1,  2,  3,  6,  7,  8,  9,  16, 17, 18, 19,
                                                        20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31,
                                                        32, 33, 34, 35, 52, 53, 54, 55, 56, 57, 10, 11};
// Positions of the encounter twin's candidates (items 16..35 and 52..56).
constexpr int kEncounterFirstPosition = 8;
constexpr int kEncounterLastPosition = 32;
constexpr int kSuperDrugsFirstPosition = 34;
constexpr int kRegionCount = 5;
constexpr int kSeatModuleKindsPicked = 44;
constexpr int kSeatModuleBrackets = 5;

struct ShopOffersState {
  int shelf[kShelfSlotCount] = {kNoShopItem, kNoShopItem, kNoShopItem, kNoShopItem, kNoShopItem,
                                kNoShopItem, kNoShopItem, kNoShopItem, kNoShopItem};
  int services[kServiceSlotCount] = {kNoService, kNoService, kNoService};
  int seatModuleOffers[kSeatModuleOfferCount] = {0, 0, 0};
  int offeredCharacter = kEmptySeatCharacter;
};
ShopOffersState g_offers;

// The trip-start perks that better the shop's healing services, for the rest
// of the trip.
struct HealUpgrades {
  uint8_t healUpgradeChance = 0;
  uint8_t healUpgradeAlways = 0;
};
TripRecord<HealUpgrades> g_healUpgrades;

int ClampRegion(int r) { return r < 0 ? 0 : (r >= kRegionCount ? kRegionCount - 1 : r); }

// The first index whose running sum (in single precision, from the first
// weight up) exceeds a draw below the total; -1 when every weight is 0.
template <typename Weight>
int WeightedPick(int count, Weight weight) {
  float total = 0.0f;
  for (int k = 0; k < count; ++k) total += weight(k);
  const float x = Random01() * total;
  float sum = 0.0f;
  for (int k = 0; k < count; ++k) {
    sum += weight(k);
    if (sum > x) return k;
  }
  return -1;
}

void Shuffle(int* list, int count) {
  for (int i = 0; i < count; ++i) {
    const int j = GameRand() % count;
    const int t = list[i];
    list[i] = list[j];
    list[j] = t;
  }
}

bool IsSmallPlayerCar() { return PlayerCarObject.IsSmallCarModel(); }

// A second weapon's promotion: above half the first draw gives the better
// weapon; otherwise a small car may, with the second draw, get the one for
// small cars.
int PromoteSecondWeapon(int item) {
  struct Rule {
    int item, better;
    float smallChance;
    int forSmall;
  };
  static constexpr Rule kRules[] = {{16, 60, 0.2f, 67},   {18, 64, 0.2f, 65},   {52, 58, 0.2f, 68},
                                    {53, 62, 0.125f, 68}, {54, 63, 0.2f, 66},   {55, 61, 0.125f, 67},
                                    {56, 59, 0.125f, 65}};
  for (const Rule& rule : kRules) {
    if (rule.item != item) continue;
    if (Random01() > 0.5f) return rule.better;
    if (!IsSmallPlayerCar()) return item;
    if (Random01() > rule.smallChance) return item;
    if (item == 53) return (GameRand() & 1) ? 68 : 66;
    return rule.forSmall;
  }
  return item;
}

int PromoteShelfItem(int item, float weaponChance) {
  const float upgradeChance = kShelfUpgradePromoteChance();
  switch (item) {
    case 0:
    case 3:
      return Random01() < upgradeChance ? 4 : item;
    case 1:
    case 2:
      return Random01() < upgradeChance ? 5 : item;
    case 6:
    case 7:
    case 8:
    case 9:
      return Random01() < upgradeChance ? item + 6 : item;
    default:
      break;
  }
  if (item >= 20 && item <= 35) {
    const int bit = 1 << (item - 20);
    const int mask = GetUpgradedItemMask();
    if ((mask & bit) == 0 && Random01() < weaponChance) {
      SetUpgradedItemMask(mask | bit);
      return item + 16;
    }
    return item;
  }
  return PromoteSecondWeapon(item);
}

bool IsRemovedForModel(int item) { return item == 17 || item == 19 || item == 61 || item == 62 || item == 63; }

// Deals the shelf from candidate positions first..last at the chances of one
// region: preferred items (those whose draw fell below their chance) first in
// shuffled order, topped up from the shuffled rest; then promotions and the
// removals of the two car models that cannot carry some second weapons.
void DealShelf(int first, int last, int region, float weaponChance) {
  int preferred[kShopItemCount];
  int spare[kShopItemCount];
  int n = 0, m = 0;
  const bool superDrugs = (GetAchievementMask() & (1 << kSuperDrugsAchievement)) != 0;
  for (int pos = first; pos <= last; ++pos) {
    if (pos >= kSuperDrugsFirstPosition && !superDrugs) continue;
    const float c = kShelfChance(region, pos);
    if (c == 0.0f) continue;
    if (Random01() < c)
      preferred[n++] = kShelfCandidates[pos];
    else
      spare[m++] = kShelfCandidates[pos];
  }
  Shuffle(spare, m);
  // Too few candidates leave the rest of the shelf empty.
  for (int k = 0; n + k < kShelfSlotCount; ++k) preferred[n + k] = k < m ? spare[k] : kNoShopItem;
  Shuffle(preferred, n);

  const int model = PlayerCarObject.model;
  const bool removals = model == kGothCoupeModel || model == kDungeonVanModel;
  for (int slot = 0; slot < kShelfSlotCount; ++slot) g_offers.shelf[slot] = preferred[slot];
  for (int& item : g_offers.shelf) item = PromoteShelfItem(item, weaponChance);
  if (removals)
    for (int& item : g_offers.shelf)
      if (IsRemovedForModel(item)) item = kNoShopItem;
}

}  // namespace

// ---- The offer tables ----

int GetShelfItem(int slot) { return slot >= 0 && slot < kShelfSlotCount ? g_offers.shelf[slot] : kNoShopItem; }
void SetShelfItem(int slot, int item) {
  if (slot >= 0 && slot < kShelfSlotCount) g_offers.shelf[slot] = item;
}
int GetServiceSlot(int slot) { return slot >= 0 && slot < kServiceSlotCount ? g_offers.services[slot] : kNoService; }
void SetServiceSlot(int slot, int kind) {
  if (slot >= 0 && slot < kServiceSlotCount) g_offers.services[slot] = kind;
}
int GetSeatModuleOffer(int slot) {
  return slot >= 0 && slot < kSeatModuleOfferCount ? g_offers.seatModuleOffers[slot] : 0;
}
void SetSeatModuleOffer(int slot, int kind) {
  if (slot >= 0 && slot < kSeatModuleOfferCount) g_offers.seatModuleOffers[slot] = kind;
}
int GetOfferedCharacter() { return g_offers.offeredCharacter; }
void SetOfferedCharacter(int character) { g_offers.offeredCharacter = character; }
const Passenger* GetPassengerOffer() { return ShopOfferedPassenger.active ? &ShopOfferedPassenger : nullptr; }
int GetShelfCandidate(int position) {
  return position >= 0 && position < kShelfCandidateCount ? kShelfCandidates[position] : kNoShopItem;
}

// ---- Heal upgrades ----

void SetHealUpgradeAlways(uint8_t on) { g_healUpgrades.healUpgradeAlways = on; }
void SetHealUpgradeChance(uint8_t on) { g_healUpgrades.healUpgradeChance = on; }
uint8_t GetHealUpgradeAlways() { return g_healUpgrades.healUpgradeAlways; }
uint8_t GetHealUpgradeChance() { return g_healUpgrades.healUpgradeChance; }

// ---- The deals ----

void RollShopStock() {
  DealShelf(0, kShelfCandidateCount - 1, ClampRegion(GetRegion(1)), kShelfWeaponPromoteChance());
}

void RollEncounterShopStock() {
  const int next = ClampRegion(GetRegion(1) + 1);
  DealShelf(kEncounterFirstPosition, kEncounterLastPosition, next, 2.0f * kShelfWeaponPromoteChance());
}

int RollServiceKind() {
  const int r = ClampRegion(GetRegion(1));
  const int k = WeightedPick(kServiceKindCount, [r](int kind) { return kServiceKindWeight(r, kind); });
  return k < 0 ? kNoService : k;
}

int PickSeatModule() {
  const float f = GetTripFraction();
  const int bracket = f < 0.2f ? 0 : f < 0.4f ? 1 : f < 0.6f ? 2 : f < 0.8f ? 3 : kSeatModuleBrackets - 1;
  const int k =
      WeightedPick(kSeatModuleKindsPicked, [bracket](int i) { return kSeatModuleWeight(bracket, i + 1); });
  return k < 0 ? 0 : k + 1;
}

void RollPassengerOffer() {
  bool offer = Random01() < kPassengerOfferChance(ClampRegion(GetRegion(1)));
  const int model = PlayerCarObject.model;
  const int stage = GetStageNumber();
  const bool tutorial = model == kTutorialCarModel;
  if (tutorial) {
    if (stage == 0 || stage == 1) offer = false;
    if (stage == 2 || stage == 3) offer = true;
  } else if (stage == 0 || stage == 1) {
    offer = true;
  }
  if (GetGameType() == 2) offer = true;

  Passenger& p = ShopOfferedPassenger;
  p.Reset();
  p.health = kCrewHealth();
  if (model == kDungeonVanModel) p.health = p.maxHealth = 2.0f * kCrewHealth();
  p.item57Flag = 0;
  if (offer) {
    int character;
    if (tutorial && stage == 3)
      character = 6;
    else if (tutorial && stage == 2)
      character = 0;
    else
      character = CrewCharacterDeck::Draw();
    p.character = character;
    g_offers.offeredCharacter = character;
    p.active = 1;
    p.dead = 0;
    p.RollName();
  } else {
    p.character = kEmptySeatCharacter;
    g_offers.offeredCharacter = kEmptySeatCharacter;
    p.active = 0;
  }
}

void RollShopVisit() {
  RollPassengerOffer();
  RollShopStock();
  RollPriceFactors();
  int* s = g_offers.services;
  for (int i = 0; i < kServiceSlotCount; ++i) s[i] = RollServiceKind();

  // Early visits offer only 25 % repairs.
  if (GetStageNumber() <= 1) {
    s[GameRand() % kServiceSlotCount] = 4;
    for (int i = 0; i < kServiceSlotCount; ++i) {
      if (s[i] >= 0 && s[i] <= 3) s[i] = kNoService;
      if (s[i] == 5) s[i] = 4;
    }
  }
  const int model = PlayerCarObject.model;
  // The goth coupe takes no services; the dungeon van, the healer car, is
  // offered services 2 and 3 in place of 4 and 5.
  if (model == kGothCoupeModel)
    for (int i = 0; i < kServiceSlotCount; ++i) s[i] = kNoService;
  if (model == kDungeonVanModel)
    for (int i = 0; i < kServiceSlotCount; ++i) s[i] = s[i] == 4 ? 2 : s[i] == 5 ? 3 : s[i];
  if (g_healUpgrades.healUpgradeChance && Random01() <= 0.2f)
    for (int i = 0; i < kServiceSlotCount; ++i) s[i] = (s[i] == 0 || s[i] == 2) ? 3 : s[i] == 3 ? 1 : s[i];
  if (g_healUpgrades.healUpgradeAlways)
    for (int i = 0; i < kServiceSlotCount; ++i) s[i] = s[i] == 0 ? 2 : s[i] == 2 ? 3 : s[i] == 3 ? 1 : s[i];

  ClearShopDamageLookRefresh();
  Events().setShopSeatModuleBadges(GetNoModuleIcon());
  PlayerCar& car = PlayerCarObject;
  for (int seat = 0; seat < 4; ++seat)
    if (car.crew[seat].dead && car.crew[seat].health <= 0.0f) car.seats.seatModule[seat] = 0;
}

void EndPassengerOffer() {
  g_offers.offeredCharacter = kEmptySeatCharacter;
  ShopOfferedPassenger.active = 0;
  ShopOfferedPassenger.character = kEmptySeatCharacter;
}

void ClearShopOffers() {
  const ShopOffersState empty;
  for (int i = 0; i < kShelfSlotCount; ++i) g_offers.shelf[i] = empty.shelf[i];
  for (int i = 0; i < kServiceSlotCount; ++i) g_offers.services[i] = empty.services[i];
  for (int i = 0; i < kSeatModuleOfferCount; ++i) g_offers.seatModuleOffers[i] = empty.seatModuleOffers[i];
  g_offers.offeredCharacter = kEmptySeatCharacter;
  ShopOfferedPassenger.active = 0;
  ShopOfferedPassenger.character = kEmptySeatCharacter;
}

void ResetShopOffers() { ClearShopOffers(); }

// The game's state reset runs this unit's reset with every other registered one.
namespace {
const bool kResetShopOffersRegistered = RegisterStateReset(&ResetShopOffers);
}  // namespace
