#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/game_random.h"
#include "trip/car_model_decks.h"
#include "trip/encounter_state.h"
#include "trip/shuffle_bags.h"
#include "trip/trip_state.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace car_model_decks_test {
namespace {

std::map<int, int> DeckMultiset(const CarModelDeck& d) {
  std::map<int, int> m;
  for (int i = 0; i < d.count; ++i) ++m[d.ids[i]];
  return m;
}

TEST(CarModelDecks, RegionsHoldTheirModels) {
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    GameSrand(seed);
    BuildCarModelDeckContents();
    // Region 0: 1-4, 5, 7, 9 twice, 76-79 once, model 11 now and then, nothing else.
    auto m0 = DeckMultiset(CarModelDecks[0]);
    for (int id : {1, 2, 3, 4, 5, 7, 9}) EXPECT_EQ(m0[id], 2) << seed;
    for (int id : {76, 77, 78, 79}) EXPECT_EQ(m0[id], 1) << seed;
    EXPECT_LE(m0[11], 2);
    EXPECT_EQ(CarModelDecks[0].count, 18 + m0[11]);
    for (const auto& [id, n] : m0)
      EXPECT_TRUE(id <= 9 || id == 11 || (id >= 76 && id <= 79)) << id;
    // Region 4: never 5, 7, 9 or 76-79; 18-21 always twice; 11 always twice.
    auto m4 = DeckMultiset(CarModelDecks[4]);
    for (int id : {5, 7, 9, 76, 77, 78, 79}) EXPECT_EQ(m4.count(id), 0u) << id;
    for (int id : {18, 19, 20, 21, 11}) EXPECT_EQ(m4[id], 2) << id;
    for (const CarModelDeck& d : CarModelDecks) {
      EXPECT_LE(d.count, 40);
      EXPECT_EQ(d.position, 0);
    }
  }
}

TEST(CarModelDecks, AChanceOfZeroDrawsNoRandomNumber) {
  // Every roll of a non-zero chance is one GameRand, then each deck's shuffle
  // pass one per card; entries of chance 0 take none. Region 0 has 20 such
  // entries (18-21 and 13-16 in both passes, 52-55 in the second).
  GameSrand(77);
  BuildCarModelDeckContents();
  int expectedDraws = 0;
  GameSrand(77);
  int nonZero[5] = {0, 0, 0, 0, 0};
  const int first[20] = {1, 2, 3, 4, 76, 77, 78, 79, 5, 7, 9, 11, 18, 19, 20, 21, 13, 14, 15, 16};
  const int second[20] = {1, 2, 3, 4, 5, 7, 9, 11, 18, 19, 20, 21, 13, 14, 15, 16, 52, 53, 54, 55};
  // The run-time chance table, by region, of the models above.
  auto chance = [](int r, int model) -> float {
    const float t1[5] = {1.0f, 0.8f, 0.8f, 0.7f, 0.5f};
    const float t57[5] = {1.0f, 0.5f, 0.3f, 0.25f, 0};
    const float t9[5] = {1.0f, 0.8f, 0.8f, 0.25f, 0};
    const float t11[5] = {0.1f, 0.8f, 0.8f, 1.0f, 1.0f};
    const float t13[5] = {0, 1.0f, 0.5f, 0.25f, 0.25f};
    const float t18[5] = {0, 0, 0.5f, 1.0f, 1.2f};
    const float t52[5] = {0, 0.1f, 0.25f, 0.5f, 0.75f};
    const float t76[5] = {1.0f, 0.33f, 0.05f, 0, 0};
    if (model <= 4) return t1[r];
    if (model == 5 || model == 7) return t57[r];
    if (model == 9) return t9[r];
    if (model == 11) return t11[r];
    if (model >= 13 && model <= 16) return t13[r];
    if (model >= 18 && model <= 21) return t18[r];
    if (model >= 52 && model <= 55) return t52[r];
    return t76[r];
  };
  for (int r = 0; r < 5; ++r) {
    for (int m : first) nonZero[r] += chance(r, m) != 0.0f;
    for (int m : second) nonZero[r] += chance(r, m) != 0.0f;
    expectedDraws += nonZero[r] + CarModelDecks[r].count;  // the rolls, then one pass
  }
  for (int i = 0; i < expectedDraws; ++i) GameRand();
  const uint32_t replayed = GetGameRandState();
  GameSrand(77);
  BuildCarModelDeckContents();
  EXPECT_EQ(GetGameRandState(), replayed);
  EXPECT_EQ(nonZero[0], 20);
  EXPECT_EQ(nonZero[4], 30);
}

TEST(CarModelDecks, FullPassesDealTheDeckAndAnEmptyDeckGivesModel1) {
  GameSrand(8);
  BuildCarModelDeckContents();
  CarModelDeck& d = CarModelDecks[0];
  const auto contents = DeckMultiset(d);
  for (int pass = 0; pass < 3; ++pass) {
    std::map<int, int> dealt;
    for (int i = 0; i < d.count; ++i) ++dealt[DrawCarModelRegion(0)];
    EXPECT_EQ(dealt, contents);
    EXPECT_EQ(dealt[1], 2);
    EXPECT_EQ(dealt[76], 1);
  }
  CarModelDecks[2].count = 0;
  EXPECT_EQ(DrawCarModelRegion(2), 1);
  // Any earlier region from region 0 is region 0.
  SetRegionFlags(0);
  CurrentTrip.difficulty = 1;
  const int before = CarModelDecks[0].position;
  DrawCarModel(true);
  EXPECT_EQ(CarModelDecks[0].position, before == d.count ? 1 : before + 1);
}

TEST(CrewWeapons, PicksFollowTheRegionLists) {
  GameSrand(21);
  for (int i = 0; i < 500; ++i) {
    const int m0 = DrawMeleeWeaponIdRegion(0);
    EXPECT_TRUE(m0 == 8 || m0 == 10 || m0 == 12 || m0 == 14) << m0;
    const int r0 = DrawRangedWeaponIdRegion(0);
    EXPECT_TRUE(r0 == 0 || r0 == 2 || r0 == 3 || r0 == 7) << r0;
    const int m4 = DrawMeleeWeaponIdRegion(4);
    EXPECT_TRUE(m4 == 9 || m4 == 11 || m4 == 13 || m4 == 15 || m4 == 8) << m4;
    const int r3 = DrawRangedWeaponIdRegion(3);
    EXPECT_TRUE(r3 >= 1 && r3 <= 7 && r3 != 2) << r3;
  }
  // The named picks are the region's list.
  for (int i = 0; i < 100; ++i) {
    const int w = DrawRangedWeaponIdRegion4();
    EXPECT_TRUE(w == 1 || w == 2 || w == 4 || w == 5 || w == 6 || w == 7) << w;
    EXPECT_GE(DrawCarModelRegion0(), 1);
  }
  // Region 4's melee list can come up empty (every chance below 1 except 9):
  // it always holds 9, so 8 never appears there in practice.
  int eights = 0;
  for (int i = 0; i < 300; ++i) eights += DrawMeleeWeaponIdRegion(4) == 8;
  EXPECT_EQ(eights, 0);
}

TEST(EncounterReset, PutsTheTripStateBack) {
  GameSrand(4);
  CurrentEncounter.forkStopFlags[0] = 1;
  CurrentEncounter.forkStopFlags[1] = 1;
  CurrentEncounter.forkStopFlags[2] = 1;
  CurrentEncounter.chosenForkSide = 1;
  CurrentEncounter.repeatCount = 3;
  CurrentEncounter.routeFlags = 15;
  CurrentEncounter.specialCarMask = 0xFF;
  SetRegionFlags(15);
  *GetShuffleBag(kAimPatternBag64).position = 17;
  ResetEncounterState();
  EXPECT_EQ(CurrentEncounter.forkStopFlags[0], 0);
  EXPECT_EQ(CurrentEncounter.forkStopFlags[1], 0);
  EXPECT_EQ(CurrentEncounter.forkStopFlags[2], 1) << "only the shop flags are cleared";
  EXPECT_EQ(CurrentEncounter.chosenForkSide, 0);
  EXPECT_EQ(CurrentEncounter.repeatCount, 0);
  EXPECT_EQ(CurrentEncounter.routeFlags, 0);
  EXPECT_EQ(GetRegionFlags(), 0);
  EXPECT_EQ(CurrentEncounter.specialCarMask, 0);
  EXPECT_GE(CurrentEncounter.specialCarLimit, 2);
  EXPECT_LE(CurrentEncounter.specialCarLimit, 4);
  EXPECT_GE(CurrentEncounter.kind16Limit, 1);
  EXPECT_LE(CurrentEncounter.kind16Limit, 4);
  EXPECT_GE(CurrentEncounter.labVisitLimit, 2);
  EXPECT_LE(CurrentEncounter.labVisitLimit, 3);
  EXPECT_EQ(*GetShuffleBag(kAimPatternBag64).position, 0);
}

}  // namespace
}  // namespace car_model_decks_test
