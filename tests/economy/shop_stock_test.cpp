// The shop's deals: the visit's services and passenger offer by stage, car
// model, game type and perk; the shelf's candidates, promotions and car-model
// removals; the model-99 encounter's shelf; the seat-module pick by trip
// progress; and seeded statistics of the shelf per region against a second,
// independent model of the deal built from the chance table.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_random.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "economy/pending_seat_items.h"
#include "actors/passenger.h"
#include "economy/shop_catalogue.h"
#include "economy/shop_stock.h"
#include "tuning/tuning.h"
#include "trip/trip_state.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace shop_stock_test {
namespace {

constexpr int kSmallCar = 0;   // IsSmallCarModel holds
constexpr int kLargeCar = 10;  // it does not

void SetRegion(int region) { SetRegionFlags(region == 0 ? 0 : 1 << (region - 1)); }

// A trip at a stage of a region with the player's car of a model.
void SetTrip(int region, int stage, int model, int gameType = 0) {
  SetRegion(region);
  SetStageNumber(stage);
  PlayerCarObject.model = model;
  SetGameType(gameType);
}

std::array<int, kShelfSlotCount> Shelf() {
  std::array<int, kShelfSlotCount> s{};
  for (int i = 0; i < kShelfSlotCount; ++i) s[i] = GetShelfItem(i);
  return s;
}
std::array<int, kServiceSlotCount> Services() {
  std::array<int, kServiceSlotCount> s{};
  for (int i = 0; i < kServiceSlotCount; ++i) s[i] = GetServiceSlot(i);
  return s;
}

// Sets one tuning value for a test (the next ApplyBakedTuningValues restores it).
void SetTuningFloat(const char* name, const char* index, float value) {
  for (int k = 0; k < kTuningValueInfoCount; ++k) {
    const TuningValueInfo& v = kTuningValueInfo[k];
    if (std::strcmp(v.name, name) == 0 && std::strcmp(v.index, index) == 0) {
      *static_cast<float*>(v.global) = value;
      return;
    }
  }
  FAIL() << "no tuning value " << name << " " << index;
}

class ShopStock : public ::testing::Test {
 protected:
  void TearDown() override {
    ApplyBakedTuningValues();
    PlayerCarObject.model = 0;
    for (int s = 0; s < 4; ++s) {
      PlayerCarObject.crew[s].dead = 0;
      PlayerCarObject.seats.seatModule[s] = 0;
    }
    SetUpgradedItemMask(0);
  }
};

// ---- The visit ----

TEST_F(ShopStock, EarlyVisitsOfferAPassengerAndOnlyQuarterRepairs) {
  for (int stage : {0, 1}) {
    for (int region = 0; region < 5; ++region) {
      SetTrip(region, stage, kLargeCar);
      int oneRepair = 0, moreRepairs = 0;
      for (uint32_t seed = 1; seed <= 400; ++seed) {
        GameSrand(seed);
        RollShopVisit();
        ASSERT_NE(GetPassengerOffer(), nullptr) << "stage " << stage << " seed " << seed;
        EXPECT_NE(GetOfferedCharacter(), kEmptySeatCharacter);
        int repairs = 0;
        for (int kind : Services()) {
          ASSERT_TRUE(kind == 4 || kind == kNoService) << "stage " << stage << " seed " << seed << " kind " << kind;
          repairs += kind == 4;
        }
        ASSERT_GE(repairs, 1);
        (repairs == 1 ? oneRepair : moreRepairs)++;
      }
      // Both outcomes happen: one repair, or more when 4 or 5 were rolled too.
      EXPECT_GT(oneRepair, 0) << region;
      EXPECT_GT(moreRepairs, 0) << region;
    }
  }
}

TEST_F(ShopStock, Model61GetsNoServicesAndLosesFiveSecondWeapons) {
  for (int region = 0; region < 5; ++region) {
    for (int stage : {0, 4, 9}) {
      SetTrip(region, stage, 61);
      for (uint32_t seed = 1; seed <= 300; ++seed) {
        GameSrand(seed * 31 + static_cast<uint32_t>(region));
        RollShopVisit();
        for (int kind : Services()) ASSERT_EQ(kind, kNoService);
        for (int item : Shelf())
          ASSERT_TRUE(item != 17 && item != 19 && item != 61 && item != 62 && item != 63)
              << "region " << region << " item " << item;
      }
    }
  }
}

TEST_F(ShopStock, Model66TurnsRepairsIntoHealsAndOffersAToughPassenger) {
  SetTrip(2, 5, 66);
  int heals50 = 0;
  for (uint32_t seed = 1; seed <= 600; ++seed) {
    GameSrand(seed);
    RollShopVisit();
    for (int kind : Services()) {
      ASSERT_NE(kind, 4);
      ASSERT_NE(kind, 5);
      heals50 += kind == 3;
    }
    for (int item : Shelf()) ASSERT_TRUE(item != 17 && item != 19 && item != 61 && item != 62 && item != 63);
    if (const Passenger* p = GetPassengerOffer()) {
      EXPECT_FLOAT_EQ(p->health, 200.0f);
      EXPECT_FLOAT_EQ(p->maxHealth, 200.0f);
    }
  }
  EXPECT_GT(heals50, 0);
  // On another car the offer has 100 of 100.
  SetTrip(2, 0, kLargeCar);
  GameSrand(3);
  RollShopVisit();
  ASSERT_NE(GetPassengerOffer(), nullptr);
  EXPECT_FLOAT_EQ(GetPassengerOffer()->health, 100.0f);
  EXPECT_FLOAT_EQ(GetPassengerOffer()->maxHealth, 100.0f);
}

TEST_F(ShopStock, RegionThreeNeverDealsService0) {
  SetRegion(3);
  for (uint32_t seed = 1; seed <= 5000; ++seed) {
    GameSrand(seed);
    ASSERT_NE(RollServiceKind(), 0) << seed;
  }
}

// The six service kinds come in proportion to their region's weights.
TEST_F(ShopStock, ServiceKindsFollowTheirWeights) {
  for (int region = 0; region < 5; ++region) {
    SetRegion(region);
    int counts[kServiceKindCount + 1] = {};
    constexpr int kDraws = 12000;
    GameSrand(static_cast<uint32_t>(100 + region));
    for (int i = 0; i < kDraws; ++i) counts[RollServiceKind()]++;
    float total = 0.0f;
    for (int k = 0; k < kServiceKindCount; ++k) total += kServiceKindWeight(region, k);
    EXPECT_EQ(counts[kNoService], 0);
    for (int k = 0; k < kServiceKindCount; ++k)
      EXPECT_NEAR(counts[k] / static_cast<double>(kDraws), kServiceKindWeight(region, k) / total, 0.02)
          << "region " << region << " kind " << k;
  }
}

struct OfferCase {
  const char* what;
  int model;
  int stage;
  int gameType;
  int offered;    // 1 always, 0 never, -1 by the region's chance
  int character;  // the dealt character when fixed, -1 from the deck
};

TEST_F(ShopStock, PassengerOfferForcedAndWithheld) {
  const OfferCase cases[] = {
      {"tutorial stage 0", 75, 0, 0, 0, -1},     {"tutorial stage 1", 75, 1, 0, 0, -1},
      {"tutorial stage 2", 75, 2, 0, 1, 0},      {"tutorial stage 3", 75, 3, 0, 1, 6},
      {"tutorial stage 4", 75, 4, 0, -1, -1},    {"normal stage 0", kLargeCar, 0, 0, 1, -1},
      {"normal stage 1", kLargeCar, 1, 0, 1, -1}, {"normal stage 2", kLargeCar, 2, 0, -1, -1},
      {"boss mode stage 7", kLargeCar, 7, 2, 1, -1}, {"tutorial boss mode stage 0", 75, 0, 2, 1, -1},
  };
  for (const OfferCase& c : cases) {
    SetTrip(4, c.stage, c.model, c.gameType);
    int offers = 0;
    constexpr int kVisits = 400;
    // One seed per case: the first draws after neighbouring seeds lie close
    // together, so the visits follow one another.
    GameSrand(static_cast<uint32_t>(c.stage * 101 + c.model));
    for (int visit = 0; visit < kVisits; ++visit) {
      RollPassengerOffer();
      const Passenger* p = GetPassengerOffer();
      if (!p) {
        EXPECT_EQ(GetOfferedCharacter(), kEmptySeatCharacter) << c.what;
        EXPECT_EQ(ShopOfferedPassenger.character, kEmptySeatCharacter) << c.what;
        continue;
      }
      ++offers;
      EXPECT_EQ(p->character, GetOfferedCharacter()) << c.what;
      EXPECT_FALSE(p->dead) << c.what;
      EXPECT_EQ(p->item57Flag, 0) << c.what;
      EXPECT_NE(p->namePrefix, nullptr) << c.what << ": the name is rolled";
      if (c.character >= 0) {
        EXPECT_EQ(p->character, c.character) << c.what;
      }
      EXPECT_GE(p->character, 0);
      EXPECT_LT(p->character, kCharacterCount);
    }
    if (c.offered == 1) {
      EXPECT_EQ(offers, kVisits) << c.what;
    }
    if (c.offered == 0) {
      EXPECT_EQ(offers, 0) << c.what;
    }
    // Region 4 offers a passenger 40 % of the time.
    if (c.offered == -1) {
      EXPECT_NEAR(offers / static_cast<double>(kVisits), 0.4, 0.07) << c.what;
    }
  }
}

// The heal perks: "always" upgrades each heal one step (0 to 2, 2 to 3, 3 to
// 1) with no draw of its own, so a seed deals the same services upgraded; the
// chance perk upgrades (0 and 2 to 3, 3 to 1) on a fifth of the visits.
TEST_F(ShopStock, HealPerksUpgradeTheHeals) {
  SetTrip(1, 6, kLargeCar);
  int upgradedVisits = 0, upgradableVisits = 0;
  for (uint32_t seed = 1; seed <= 2000; ++seed) {
    // A promoted weapon marks the trip, which changes the next deal's draws:
    // each of the three visits starts from the same trip.
    SetHealUpgradeAlways(0);
    SetHealUpgradeChance(0);
    SetUpgradedItemMask(0);
    GameSrand(seed);
    RollShopVisit();
    const auto plain = Services();
    SetHealUpgradeAlways(1);
    SetUpgradedItemMask(0);
    GameSrand(seed);
    RollShopVisit();
    const auto always = Services();
    for (int i = 0; i < kServiceSlotCount; ++i) {
      const int k = plain[i];
      const int expected = k == 0 ? 2 : k == 2 ? 3 : k == 3 ? 1 : k;
      ASSERT_EQ(always[i], expected) << "seed " << seed << " slot " << i;
    }
    SetHealUpgradeAlways(0);
    SetHealUpgradeChance(1);
    SetUpgradedItemMask(0);
    GameSrand(seed);
    RollShopVisit();
    const auto chance = Services();
    bool upgradable = false, upgraded = false;
    for (int i = 0; i < kServiceSlotCount; ++i) {
      const int k = plain[i];
      const int up = (k == 0 || k == 2) ? 3 : k == 3 ? 1 : k;
      ASSERT_TRUE(chance[i] == k || chance[i] == up);
      upgradable |= up != k;
      upgraded |= chance[i] != k;
    }
    // A visit is upgraded whole or not at all.
    if (upgraded)
      for (int i = 0; i < kServiceSlotCount; ++i) {
        const int k = plain[i];
        ASSERT_EQ(chance[i], (k == 0 || k == 2) ? 3 : k == 3 ? 1 : k);
      }
    upgradableVisits += upgradable;
    upgradedVisits += upgraded;
  }
  ASSERT_GT(upgradableVisits, 500);
  EXPECT_NEAR(upgradedVisits / static_cast<double>(upgradableVisits), 0.2, 0.04);
}

TEST_F(ShopStock, AVisitDropsTheModulesOfDeadCrewOnly) {
  SetTrip(1, 4, kLargeCar);
  PlayerCar& car = PlayerCarObject;
  for (int s = 0; s < 4; ++s) {
    car.seats.seatModule[s] = 10 + s;
    car.crew[s].dead = 0;
    car.crew[s].health = 50.0f;
  }
  car.crew[1].dead = 1;
  car.crew[1].health = 0.0f;
  car.crew[2].dead = 1;  // dead flag but still some health: keeps its module
  car.crew[2].health = 5.0f;
  car.crew[3].health = -3.0f;  // no health but not flagged dead: keeps it
  GameSrand(5);
  RollShopVisit();
  EXPECT_EQ(car.seats.seatModule[0], 10);
  EXPECT_EQ(car.seats.seatModule[1], 0);
  EXPECT_EQ(car.seats.seatModule[2], 12);
  EXPECT_EQ(car.seats.seatModule[3], 13);
}

// ---- The shelf ----

// The items a candidate can turn into on the shelf.
std::set<int> ImagesOf(int item, bool smallCar) {
  std::set<int> s = {item};
  switch (item) {
    case 0: case 3: s.insert(4); break;
    case 1: case 2: s.insert(5); break;
    case 6: case 7: case 8: case 9: s.insert(item + 6); break;
    case 16: s.insert(60); if (smallCar) s.insert(67); break;
    case 18: s.insert(64); if (smallCar) s.insert(65); break;
    case 52: s.insert(58); if (smallCar) s.insert(68); break;
    case 53: s.insert(62); if (smallCar) { s.insert(68); s.insert(66); } break;
    case 54: s.insert(63); if (smallCar) s.insert(66); break;
    case 55: s.insert(61); if (smallCar) s.insert(67); break;
    case 56: s.insert(59); if (smallCar) s.insert(65); break;
    default: if (item >= 20 && item <= 35) s.insert(item + 16); break;
  }
  return s;
}

// Every shelf item comes from a candidate of its region (a chance above 0) or
// from that candidate's promotion; the promoted forms show up, the small-car
// forms only on small cars.
TEST_F(ShopStock, ShelfItemsComeFromTheRegionsCandidatesOrTheirPromotions) {
  for (bool superDrugs : {false, true}) {
    ClearAchievements();
    if (superDrugs) AddAchievementBits(1 << kSuperDrugsAchievement);
    for (int model : {kSmallCar, kLargeCar}) {
      const bool small = model == kSmallCar;
      std::set<int> seenAll;
      for (int region = 0; region < 5; ++region) {
        std::set<int> allowed;
        for (int pos = 0; pos < kShelfCandidateCount; ++pos) {
          if (pos >= 34 && !superDrugs) continue;
          if (kShelfChance(region, pos) == 0.0f) continue;
          for (int i : ImagesOf(GetShelfCandidate(pos), small)) allowed.insert(i);
        }
        SetTrip(region, 5, model);
        for (uint32_t seed = 1; seed <= 1500; ++seed) {
          GameSrand(seed * 7 + static_cast<uint32_t>(region));
          SetUpgradedItemMask(0);
          RollShopStock();
          for (int item : Shelf()) {
            ASSERT_TRUE(allowed.count(item)) << "region " << region << " item " << item << " model " << model;
            seenAll.insert(item);
          }
        }
      }
      for (int item : {4, 5, 12, 13, 40, 36, 58, 59, 60, 61, 62, 63, 64}) EXPECT_TRUE(seenAll.count(item)) << item;
      for (int item : {65, 66, 67, 68}) EXPECT_EQ(seenAll.count(item) != 0, small) << item << " model " << model;
      // Items 10 and 11 only with the achievement; their doubles 14, 15 come from 8 and 9.
      EXPECT_EQ(seenAll.count(10) != 0, superDrugs);
      EXPECT_EQ(seenAll.count(11) != 0, superDrugs);
      // Neither the empty slot nor the special weapons.
      for (int item = 69; item <= 77; ++item) EXPECT_EQ(seenAll.count(item), 0u) << item;
    }
  }
}

TEST_F(ShopStock, SuperDrugsAppearOnlyWithTheAchievementFromRegionTwoOn) {
  for (bool unlocked : {false, true}) {
    ClearAchievements();
    if (unlocked) AddAchievementBits(1 << kSuperDrugsAchievement);
    for (int region = 0; region < 5; ++region) {
      SetTrip(region, 5, kLargeCar);
      int drugs = 0;
      for (uint32_t seed = 1; seed <= 2000; ++seed) {
        GameSrand(seed);
        RollShopStock();
        for (int item : Shelf()) drugs += item == 10 || item == 11;
      }
      if (!unlocked || region < 2)
        EXPECT_EQ(drugs, 0) << "region " << region;
      else
        EXPECT_GT(drugs, 0) << "region " << region;
    }
  }
}

TEST_F(ShopStock, EachPrimaryWeaponIsPromotedOncePerTrip) {
  SetTrip(1, 5, kLargeCar);
  SetUpgradedItemMask(0);
  int promotions = 0;
  for (uint32_t seed = 1; seed <= 3000; ++seed) {
    GameSrand(seed);
    const int before = GetUpgradedItemMask();
    RollShopStock();
    const int after = GetUpgradedItemMask();
    ASSERT_EQ(after & before, before) << "bits are only added";
    for (int item : Shelf()) {
      if (item < 36 || item > 51) continue;
      const int bit = 1 << (item - 36);
      ASSERT_EQ(before & bit, 0) << "item " << item << " promoted twice";
      ASSERT_NE(after & bit, 0);
      ++promotions;
    }
  }
  EXPECT_GT(promotions, 0);
  // With every bit set, nothing more is promoted: item 24 stays 24.
  SetUpgradedItemMask(0xFFFF);
  SetTrip(0, 5, kLargeCar);
  int plain24 = 0;
  for (uint32_t seed = 1; seed <= 2000; ++seed) {
    GameSrand(seed);
    RollShopStock();
    for (int item : Shelf()) {
      ASSERT_FALSE(item >= 36 && item <= 51) << item;
      plain24 += item == 24;
    }
  }
  EXPECT_GT(plain24, 0);
}

TEST_F(ShopStock, RegionZeroNeverDealsItem21) {
  SetTrip(0, 5, kLargeCar);
  for (uint32_t seed = 1; seed <= 3000; ++seed) {
    GameSrand(seed);
    RollShopStock();
    for (int item : Shelf()) {
      ASSERT_NE(item, 21);
      ASSERT_NE(item, 37);
    }
  }
}

TEST_F(ShopStock, TheShelfIsFullExceptForTheCarModelRemovals) {
  for (int region = 0; region < 5; ++region) {
    SetTrip(region, 5, kLargeCar);
    for (uint32_t seed = 1; seed <= 500; ++seed) {
      GameSrand(seed);
      RollShopStock();
      std::set<int> distinct;
      for (int item : Shelf()) {
        ASSERT_NE(item, kNoShopItem);
        distinct.insert(item);
      }
      // Only two candidates share a promoted form (0 and 3 to 4, 1 and 2 to 5).
      ASSERT_GE(distinct.size(), 7u);
    }
  }
}

// A second model of the deal, from the chance table alone: per region the mean
// number of shelf slots each candidate's family (the candidate and its
// promoted forms) takes, against the shelf the game deals.
TEST_F(ShopStock, ShelfStatisticsPerRegionMatchTheChanceTable) {
  constexpr int kDeals = 6000;
  for (int region = 0; region < 5; ++region) {
    SetTrip(region, 5, kLargeCar);
    // The game's deals, counted by the family's candidate position.
    std::vector<double> dealt(kShelfCandidateCount, 0.0);
    GameSrand(static_cast<uint32_t>(1000 + region));
    for (int d = 0; d < kDeals; ++d) {
      SetUpgradedItemMask(0);
      RollShopStock();
      for (int item : Shelf()) {
        int family = -1;
        for (int pos = 0; pos < kShelfCandidateCount && family < 0; ++pos)
          if (ImagesOf(GetShelfCandidate(pos), false).count(item)) family = pos;
        // 4 and 5 come from two candidates each: split them evenly.
        if (item == 4) dealt[0] += 0.5, dealt[3] += 0.5;
        else if (item == 5) dealt[1] += 0.5, dealt[2] += 0.5;
        else if (family >= 0) dealt[family] += 1.0;
      }
    }
    // The model: each candidate with a chance is drawn into the preferred or
    // the spare pile; both piles are shuffled by swapping each entry with one
    // picked at random (which favours some orders: the model does the same);
    // the shelf takes the first nine preferred, topped up with spares.
    std::mt19937 rng(static_cast<uint32_t>(region + 1));
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    std::vector<double> model(kShelfCandidateCount, 0.0);
    for (int d = 0; d < kDeals; ++d) {
      std::vector<int> preferred, spare;
      for (int pos = 0; pos < 34; ++pos) {
        const float c = kShelfChance(region, pos);
        if (c == 0.0f) continue;
        (u(rng) < c ? preferred : spare).push_back(pos);
      }
      const auto swapShuffle = [&rng](std::vector<int>& v) {
        for (size_t i = 0; i < v.size(); ++i) std::swap(v[i], v[rng() % v.size()]);
      };
      swapShuffle(spare);
      swapShuffle(preferred);
      for (int k = 0; k < kShelfSlotCount; ++k) {
        const int n = static_cast<int>(preferred.size());
        model[k < n ? preferred[k] : spare[k - n]] += 1.0;
      }
    }
    // Items 0..3 share the two promoted forms; compare them as one family.
    for (int pos = 0; pos < 34; ++pos) {
      const double got = dealt[pos] / kDeals, want = model[pos] / kDeals;
      EXPECT_NEAR(got, want, 0.035) << "region " << region << " candidate " << GetShelfCandidate(pos);
      if (kShelfChance(region, pos) == 0.0f) {
        EXPECT_EQ(dealt[pos], 0.0);
      }
    }
  }
}

// ---- The model-99 encounter's shelf ----

TEST_F(ShopStock, EncounterShelfHasWeaponsAtTheNextRegionsChances) {
  for (int region = 0; region < 5; ++region) {
    const int next = region == 4 ? 4 : region + 1;
    std::set<int> allowed;
    for (int pos = 8; pos <= 32; ++pos)
      if (kShelfChance(next, pos) > 0.0f)
        for (int i : ImagesOf(GetShelfCandidate(pos), false)) allowed.insert(i);
    SetTrip(region, 5, kLargeCar);
    int item22 = 0;
    for (uint32_t seed = 1; seed <= 1500; ++seed) {
      GameSrand(seed);
      SetUpgradedItemMask(0);
      RollEncounterShopStock();
      for (int item : Shelf()) {
        ASSERT_TRUE(allowed.count(item)) << "region " << region << " item " << item;
        const int c = GetShopItemCategory(item);
        ASSERT_TRUE(c == kCategoryPrimaryWeapons || c == kCategorySecondWeapons) << item;
        ASSERT_NE(item, 57);
        item22 += item == 22 || item == 38;
      }
    }
    // Region 0's encounter deals at region 1's chances, where item 22 is certain
    // to be preferred (region 0 gives it 0.05).
    if (region == 0) {
      EXPECT_GT(item22, 1500 * 6 / 10);
    }
  }
  // The same car-model removals.
  SetTrip(2, 5, 61);
  for (uint32_t seed = 1; seed <= 500; ++seed) {
    GameSrand(seed);
    RollEncounterShopStock();
    for (int item : Shelf()) ASSERT_TRUE(item != 17 && item != 19 && item != 61 && item != 62 && item != 63);
  }
}

// ---- Seat modules ----

TEST_F(ShopStock, SeatModulesFollowTheWeightsOfTheTripsBracket) {
  // Kilometres left for a trip fraction inside each bracket.
  const int kmLeft[5] = {600, 450, 300, 180, 20};
  for (int bracket = 0; bracket < 5; ++bracket) {
    SetKmLeft(kmLeft[bracket]);
    float total = 0.0f;
    for (int k = 1; k <= 44; ++k) total += kSeatModuleWeight(bracket, k);
    std::vector<int> counts(45, 0);
    constexpr int kPicks = 20000;
    GameSrand(static_cast<uint32_t>(bracket + 9));
    for (int i = 0; i < kPicks; ++i) {
      const int kind = PickSeatModule();
      ASSERT_GE(kind, 1);
      ASSERT_LE(kind, 44);
      counts[kind]++;
    }
    for (int k = 1; k <= 44; ++k) {
      const double want = kSeatModuleWeight(bracket, k) / total;
      if (want == 0.0) {
        EXPECT_EQ(counts[k], 0) << "bracket " << bracket << " kind " << k;
      }
      EXPECT_NEAR(counts[k] / static_cast<double>(kPicks), want, 0.012) << "bracket " << bracket << " kind " << k;
    }
  }
}

// Kilometres past the trip's end (a trip ends below 0, a corrupt save loads any
// count) pick from the last bracket, and counts above the trip's start from the
// first: the same module as a count inside that bracket, draw for draw.
TEST_F(ShopStock, KilometresOutsideTheTripPickFromTheNearerEndsBracket) {
  struct Case {
    int km;
    int inside;  // a count inside the bracket the case must pick from
  } cases[] = {{INT_MIN, 20}, {-2200, 20}, {-49, 20}, {0, 20}, {667, 600}, {100000, 600}, {INT_MAX, 600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.km);
    for (uint32_t seed = 1; seed <= 200; ++seed) {
      SetKmLeft(c.inside);
      GameSrand(seed);
      const int want = PickSeatModule();
      SetKmLeft(c.km);
      GameSrand(seed);
      ASSERT_EQ(PickSeatModule(), want) << "seed " << seed;
    }
  }
}

TEST_F(ShopStock, ABracketWithoutWeightsPicksNoModule) {
  SetKmLeft(600);  // the first bracket
  for (int k = 1; k <= 44; ++k) SetTuningFloat("kSeatModuleWeight", ("0." + std::to_string(k)).c_str(), 0.0f);
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    GameSrand(seed);
    EXPECT_EQ(PickSeatModule(), 0);
  }
  // Every service weight 0: no service.
  for (int k = 0; k < kServiceKindCount; ++k)
    SetTuningFloat("kServiceKindWeight", ("2." + std::to_string(k)).c_str(), 0.0f);
  SetRegion(2);
  GameSrand(1);
  EXPECT_EQ(RollServiceKind(), kNoService);
}

// ---- Bounds ----

TEST_F(ShopStock, OfferTablesOutsideTheirSlots) {
  SetShelfItem(0, 24);
  SetShelfItem(8, 52);
  SetShelfItem(9, 30);
  SetShelfItem(-1, 30);
  EXPECT_EQ(GetShelfItem(0), 24);
  EXPECT_EQ(GetShelfItem(8), 52);
  EXPECT_EQ(GetShelfItem(9), kNoShopItem);
  EXPECT_EQ(GetShelfItem(-1), kNoShopItem);
  SetServiceSlot(2, 5);
  SetServiceSlot(3, 1);
  EXPECT_EQ(GetServiceSlot(2), 5);
  EXPECT_EQ(GetServiceSlot(3), kNoService);
  EXPECT_EQ(GetServiceSlot(-1), kNoService);
  SetSeatModuleOffer(1, 17);
  SetSeatModuleOffer(3, 17);
  EXPECT_EQ(GetSeatModuleOffer(1), 17);
  EXPECT_EQ(GetSeatModuleOffer(3), 0);
  EXPECT_EQ(GetSeatModuleOffer(-1), 0);
  EXPECT_EQ(GetShelfCandidate(36), kNoShopItem);
  EXPECT_EQ(GetShelfCandidate(-1), kNoShopItem);
  // The reset empties them all.
  ResetShopOffers();
  for (int i = 0; i < kShelfSlotCount; ++i) EXPECT_EQ(GetShelfItem(i), kNoShopItem);
  for (int i = 0; i < kServiceSlotCount; ++i) EXPECT_EQ(GetServiceSlot(i), kNoService);
  for (int i = 0; i < kSeatModuleOfferCount; ++i) EXPECT_EQ(GetSeatModuleOffer(i), 0);
  EXPECT_EQ(GetOfferedCharacter(), kEmptySeatCharacter);
  EXPECT_EQ(GetPassengerOffer(), nullptr);
}

// A new trip (and an arcade wreck) clears the last visit's offers; the trip's
// perks are the trip start's to clear.
TEST_F(ShopStock, ClearingTheSeatRewardsEmptiesTheOffers) {
  SetTrip(1, 0, kLargeCar);
  GameSrand(8);
  RollShopVisit();
  for (int i = 0; i < kSeatModuleOfferCount; ++i) SetSeatModuleOffer(i, 5 + i);
  ASSERT_NE(GetPassengerOffer(), nullptr);
  ASSERT_NE(GetShelfItem(0), kNoShopItem);
  SetHealUpgradeAlways(1);
  DealPendingSeatItems(1);
  for (int i = 0; i < kShelfSlotCount; ++i) EXPECT_EQ(GetShelfItem(i), kNoShopItem);
  for (int i = 0; i < kServiceSlotCount; ++i) EXPECT_EQ(GetServiceSlot(i), kNoService);
  for (int i = 0; i < kSeatModuleOfferCount; ++i) EXPECT_EQ(GetSeatModuleOffer(i), 0);
  EXPECT_EQ(GetPassengerOffer(), nullptr);
  EXPECT_EQ(GetOfferedCharacter(), kEmptySeatCharacter);
  EXPECT_EQ(GetHealUpgradeAlways(), 1);
}

}  // namespace
}  // namespace shop_stock_test
