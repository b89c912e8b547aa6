/*
 * Checks the bags that deal ids at random without repeats beyond their stock: what each holds, how
 * its draws walk through it, and what happens at its end. Cases() states the expected size,
 * contents and draw function per bag, and the first two tests loop over it; the later tests take
 * up single bags and the rules that choose between them. The bags are global, so positions and
 * order left by one test reach the next, and tests that need a known position set it or draw up to
 * it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/game_random.h"
#include "cars/cars.h"
#include "trip/car_model_decks.h"
#include "trip/encounter_state.h"
#include "trip/shuffle_bags.h"
#include "trip/trip_state.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace shuffle_bags_test {
namespace {

// Counts copies per id, so two bags compare equal whatever their order; shuffled tables can be
// checked no other way.
std::map<int, int> Multiset(const int32_t* ids, int n) {
  std::map<int, int> m;
  for (int i = 0; i < n; ++i) ++m[ids[i]];
  return m;
}

// Each entry is {{first, last}, copies} with both ends included, and overlapping runs add up. {{0,
// 3}, 4} with {{4, 31}, 1} gives 4 * 4 + 28 = 44 cards.
std::map<int, int> Runs(std::initializer_list<std::pair<std::pair<int, int>, int>> runs) {
  std::map<int, int> m;
  for (const auto& r : runs)
    for (int id = r.first.first; id <= r.first.second; ++id) m[id] += r.second;
  return m;
}

using DrawFn = int (*)();

struct BagCase {
  const char* name;
  int bag;
  int size;
  std::map<int, int> contents;
  // Null where plain full passes do not apply: the boss car draw needs the player's model, and the
  // boss mode sequence ends instead of reshuffling.
  DrawFn draw;
};

std::vector<BagCase> Cases() {
  return {
      {"aim 64", kAimPatternBag64, 64,
       [] {
         // 24 ids twice, four more twice and two four times: 48 + 8 + 8 = 64.
         auto m = Runs({{{52, 75}, 2}});
         for (int id : {20, 22, 28, 30}) m[id] = 2;
         m[38] = 4;
         m[41] = 4;
         return m;
       }(),
       DrawAimPatternBag64},
      {"aim 150", kAimPatternBag150, 150, Runs({{{1, 75}, 2}}), DrawAimPatternBag150},
      {"aim 104", kAimPatternBag104, 104,
       [] {
         auto m = Runs({{{52, 75}, 4}});
         m[32] = 4;
         m[38] = 4;
         return m;
       }(),
       DrawAimPatternBag104},
      {"drive 44", kDrivePatternBag44, 44, Runs({{{0, 3}, 4}, {{4, 31}, 1}}), DrawDrivePatternBag44},
      {"drive 96", kDrivePatternBag96, 96, Runs({{{0, 47}, 2}}), DrawDrivePatternBag96},
      {"drive 104", kDrivePatternBag104, 104, Runs({{{0, 39}, 2}, {{40, 47}, 3}}), DrawDrivePatternBag104},
      {"drive 112", kDrivePatternBag112, 112, Runs({{{0, 39}, 2}, {{40, 47}, 4}}), DrawDrivePatternBag112},
      {"drive 67", kDrivePatternBag67, 67,
       Runs({{{0, 3}, 1}, {{7, 23}, 1}, {{28, 31}, 1}, {{36, 39}, 1}, {{4, 6}, 2}, {{24, 27}, 2}, {{32, 35}, 2},
             {{40, 47}, 2}}),
       DrawDrivePatternBag67},
      {"drive 39", kDrivePatternBag39, 39, Runs({{{11, 19}, 3}, {{28, 31}, 2}, {{40, 43}, 1}}), DrawDrivePatternBag39},
      {"drive 12", kDrivePatternBag12, 12, Runs({{{28, 31}, 1}, {{40, 47}, 1}}), DrawDrivePatternBag12},
      {"early special", kEarlySpecialCarBag, 10, Runs({{{36, 43}, 1}, {{75, 75}, 1}, {{6, 6}, 1}}),
       DrawEarlySpecialCar},
      {"boss cars", kBossCarBag, 14, Runs({{{27, 35}, 1}, {{106, 109}, 1}, {{0, 0}, 1}}), nullptr},
      {"boss mode", kBossModeSequence, 9, Runs({{{0, 8}, 1}}), nullptr},
  };
}

TEST(ShuffleBags, ContentsAndInitialOrder) {
  for (const BagCase& c : Cases()) {
    // The struct is a copy, but ids and position point into the live bag, so later reads see what
    // a draw changed.
    const ShuffleBag bag = GetShuffleBag(c.bag);
    ASSERT_EQ(bag.size, c.size) << c.name;
    EXPECT_EQ(Multiset(bag.ids, bag.size), c.contents) << c.name;
    EXPECT_EQ(*bag.position, 0) << c.name;
  }
  // Counts cannot see order, so a few entries of the initial layout are pinned by index.
  const int32_t* ids;
  int32_t n;
  GetInitialBagContents(kAimPatternBag64, &ids, &n);
  const std::vector<int32_t> head(ids, ids + 9);
  EXPECT_EQ(head, (std::vector<int32_t>{20, 22, 28, 30, 38, 41, 38, 41, 52}));
  GetInitialBagContents(kDrivePatternBag39, &ids, &n);
  EXPECT_EQ(ids[9], 40);
  EXPECT_EQ(ids[13], 11);
  EXPECT_EQ(ids[31], 28);
}

TEST(ShuffleBags, FullPassesDealTheMultisetAndReshuffle) {
  GameSrand(1234);
  ResetEncounterState();
  for (const BagCase& c : Cases()) {
    if (!c.draw) continue;
    const ShuffleBag bag = GetShuffleBag(c.bag);
    // Reach the end of the current pass, then deal three aligned passes.
    while (*bag.position < bag.size) c.draw();
    // A finished pass leaves the position at the size, and the reshuffle waits for the next draw.
    // Starting there, each group of c.size draws is one whole pass.
    for (int pass = 0; pass < 3; ++pass) {
      std::vector<int32_t> dealt;
      for (int i = 0; i < c.size; ++i) dealt.push_back(c.draw());
      EXPECT_EQ(Multiset(dealt.data(), c.size), c.contents) << c.name << " pass " << pass;
      EXPECT_EQ(*bag.position, c.size) << c.name;
      EXPECT_EQ(Multiset(bag.ids, bag.size), c.contents) << c.name << ": the table never changes";
    }
  }
}

TEST(ShuffleBags, TheDrawPastTheEndReshufflesFromPositionZero) {
  GameSrand(99);
  ShuffleAimPatternBag150();
  const ShuffleBag bag = GetShuffleBag(kAimPatternBag150);
  for (int i = 0; i < 150; ++i) DrawAimPatternBag150();
  const std::vector<int32_t> before(bag.ids, bag.ids + 150);
  // The generator's state changes with each number drawn, so comparing it shows whether a draw
  // shuffled.
  const uint32_t state = GetGameRandState();
  const int id = DrawAimPatternBag150();
  EXPECT_NE(GetGameRandState(), state) << "the 151st draw shuffles";
  EXPECT_EQ(*bag.position, 1);
  EXPECT_EQ(id, bag.ids[0]);
  EXPECT_NE(std::vector<int32_t>(bag.ids, bag.ids + 150), before);
  // A draw inside a pass uses no random number.
  const uint32_t s2 = GetGameRandState();
  DrawAimPatternBag150();
  EXPECT_EQ(GetGameRandState(), s2);
}

TEST(ShuffleBags, ABadPositionRestartsThePass) {
  const ShuffleBag bag = GetShuffleBag(kDrivePatternBag12);
  *bag.position = -5;
  const int id = DrawDrivePatternBag12();
  // The position is 1, not -4: the pass restarted at 0 and dealt one card.
  EXPECT_EQ(*bag.position, 1);
  EXPECT_TRUE((id >= 28 && id <= 31) || (id >= 40 && id <= 47));
}

TEST(ShuffleBags, BossCarModelZeroOnlyAgainstModelZero) {
  GameSrand(5);
  SetPlayerCarModel(5);
  // 2000 draws are over 140 passes of 14 cards, so an unfiltered 0 would surely turn up.
  for (int i = 0; i < 2000; ++i) ASSERT_NE(DrawBossCarModel(GetPlayerCarModel()), 0);
  SetPlayerCarModel(0);
  int zeros = 0;
  for (int i = 0; i < 14 * 400; ++i)
    if (DrawBossCarModel(GetPlayerCarModel()) == 0) ++zeros;
  // Zero is drawn about 400 times and kept about half of them.
  EXPECT_GT(zeros, 120);
  EXPECT_LT(zeros, 300);
}

TEST(ShuffleBags, BossModeSequenceDealsNineThenStops) {
  GameSrand(3);
  ShuffleBossModeSequence();
  std::vector<int> dealt;
  for (int i = 0; i < 9; ++i) dealt.push_back(DealBossModeSequence());
  // The deal order is random; sorting leaves only the question of whether each of the nine came
  // once.
  std::sort(dealt.begin(), dealt.end());
  EXPECT_EQ(dealt, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(DealBossModeSequence(), -1);
  *GetShuffleBag(kBossModeSequence).position = -3;
  // Unlike the drive bag above, a negative position here does not restart the pass but reads as
  // finished.
  EXPECT_EQ(DealBossModeSequence(), -1) << "a negative position never indexes the table";
}

TEST(ShuffleBags, HazardLayoutOrderIsAPermutationWithItsExclusions) {
  const int late[8] = {5, 8, 20, 27, 28, 29, 31, 40};
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    GameSrand(seed);
    BuildHazardLayoutOrder();
    std::vector<int32_t> v(HazardLayoutOrder, HazardLayoutOrder + 48);
    std::sort(v.begin(), v.end());
    // Sorted values equal to their indexes prove that none of the 48 layouts is missing or
    // repeated.
    for (int i = 0; i < 48; ++i) ASSERT_EQ(v[i], i) << "seed " << seed;
    // The listed layouts are barred from the first four places only; later they may stand
    // anywhere.
    for (int i = 0; i < 4; ++i)
      for (int l : late) ASSERT_NE(HazardLayoutOrder[i], l) << "seed " << seed;
  }
}

TEST(ShuffleBags, DrawAimPatternPicksTheBagByRegion) {
  GameSrand(11);
  ResetEncounterState();
  CurrentTrip.difficulty = 1;
  struct Case {
    int flags, seatClass, bag;
  } const cases[] = {{0, 0, kAimPatternBag64}, {0, 1, kAimPatternBag150}, {0, 2, kAimPatternBag150},
                     {0, 3, kAimPatternBag104}, {1, 0, kAimPatternBag104}, {2, 1, kAimPatternBag104},
                     {8, 2, kAimPatternBag104}};
  for (const Case& c : cases) {
    SetRegionFlags(c.flags);
    const ShuffleBag bag = GetShuffleBag(c.bag);
    // At the end of a bag the draw would wrap and leave 1, not before + 1: 64 would become 1
    // instead of 65. Moving back to 0 first keeps the check below valid.
    if (*bag.position >= bag.size) *bag.position = 0;
    const int before = *bag.position;
    DrawAimPattern(c.seatClass);
    EXPECT_EQ(*bag.position, before + 1) << c.flags << "/" << c.seatClass;
  }
  // Region 1, classes 1 and 2: either bag, by a coin.
  SetRegionFlags(1);
  int from150 = 0;
  for (int i = 0; i < 400; ++i) {
    const ShuffleBag bag = GetShuffleBag(kAimPatternBag150);
    const int before = *bag.position;
    DrawAimPattern(1);
    // No wrap guard is needed here, since a draw at 150 leaves 1, which still differs. A fair coin
    // gives about 200 of 400, and the bounds allow 80 either way.
    if (*bag.position != before) ++from150;
  }
  EXPECT_GT(from150, 120);
  EXPECT_LT(from150, 280);
}

}  // namespace
}  // namespace shuffle_bags_test
