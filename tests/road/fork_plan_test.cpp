// The fork plan: the first fork, stops after a boss, the scheduled route events
// in their order, the laboratory's placement and its forced return, the end of
// the stops after the final run, deduplication, milestones, and over many seeds
// at most one stop per side.
#include <climits>
#include <cmath>
#include <vector>

#include "tests/road/encounter_fixture.h"
#include "tests/support/lab_state.h"
#include "trip/picture_screen_state.h"
#include "economy/laboratory_state.h"
#include "cars/car_slots.h"
#include "trip/trip_state.h"
#include "enemies/enemy_car.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace fork_plan_test {
namespace {

class ForkPlan : public EncounterTrip {
 protected:
  // KmLeft for a trip fraction.
  static void AtFraction(float f) { CurrentTrip.kmLeft = static_cast<int>(std::lround(666.0 * (1.0 - f))); }
  static int StopsOn(bool left) {
    return left ? HasShopStopLeft() + HasSlotStopLeft() + HasRouletteStopLeft() + HasLabStopLeft()
                : HasShopStopRight() + HasSlotStopRight() + HasRouletteStopRight() + HasLabStopRight();
  }
};

TEST_F(ForkPlan, TheFirstForkIsAShopOnBothSides) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    StartTrip(seed);
    CurrentTrip.stageNumber = 0;
    PlanFork(false);
    EXPECT_TRUE(HasShopStopLeft() && HasShopStopRight());
    EXPECT_GE(GetLeftForkKm(), 1);
    EXPECT_LE(GetLeftForkKm(), 4);
    EXPECT_EQ(GetRightForkKm(), 0);
    for (const int32_t* side : {GetLeftForkSpawnKinds(), GetRightForkSpawnKinds()}) {
      EXPECT_NE(side[0], 0);
      EXPECT_EQ(side[1] + side[2] + side[3], 0) << "one road kind per side";
    }
  }
}

TEST_F(ForkPlan, ABossLeadBringsAShop) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    StartTrip(seed);
    EnnemyCars[0].model = 30;
    SelectEnemyCar(0);
    PlanFork(false);
    EXPECT_TRUE(HasShopStopLeft() != HasShopStopRight()) << "a shop on exactly one side";
  }
}

TEST_F(ForkPlan, At045WithTheEarlierBitsSetBothSidesLeadToTheFourthLayout) {
  CurrentEncounter.routeFlags = 0x1000 | 0x10 | 0x2000 | 0x1 | 0x20 | 0x4000 | 0x2;
  AtFraction(0.451f);
  PlanFork(false);
  for (const int32_t* side : {GetLeftForkSpawnKinds(), GetRightForkSpawnKinds()})
    for (int j = 0; j < 4; ++j) EXPECT_EQ(side[j], 8);
  EXPECT_EQ(GetForkEncounterCode(true), 64);
  EXPECT_EQ(GetForkEncounterCode(false), 64);
  EXPECT_TRUE(GetRouteFlags() & 0x8000);
  // Whichever branch is taken, the next stage is HazardLayoutOrder[3].
  for (int side : {0, 1}) {
    SetChosenForkSide(side);
    const int32_t saved = CurrentEncounter.routeFlags;
    EncounterDirector();
    EXPECT_EQ(Code(), HazardLayoutOrder[3]);
    CurrentEncounter.routeFlags = saved;
    for (int j = 0; j < 4; ++j) CurrentEncounter.leftForkSpawnKinds[j] = CurrentEncounter.rightForkSpawnKinds[j] = 8;
    CurrentEncounter.forkEncounterCode[0] = CurrentEncounter.forkEncounterCode[1] = 64;
  }
}

TEST_F(ForkPlan, OneEventPerCallEarliestFirst) {
  AtFraction(0.04f);
  EXPECT_FALSE(ScheduleRouteEvents(GetTripFraction()));
  AtFraction(0.12f);
  ASSERT_TRUE(ScheduleRouteEvents(GetTripFraction()));
  EXPECT_EQ(GetRouteFlags(), 0x1000);
  EXPECT_EQ(GetForkEncounterCode(true), 8);
  for (int j = 0; j < 4; ++j) EXPECT_EQ(GetLeftForkSpawnKinds()[j], 8);
  for (int j = 0; j < 4; ++j) CurrentEncounter.leftForkSpawnKinds[j] = CurrentEncounter.rightForkSpawnKinds[j] = 0;
  ASSERT_TRUE(ScheduleRouteEvents(GetTripFraction()));
  EXPECT_EQ(GetRouteFlags(), 0x1010);
  EXPECT_EQ(GetForkEncounterCode(false), 2);
  EXPECT_EQ(std::count(GetLeftForkSpawnKinds(), GetLeftForkSpawnKinds() + 4, 8), 1) << "one slot per side";
  EXPECT_EQ(std::count(GetRightForkSpawnKinds(), GetRightForkSpawnKinds() + 4, 8), 1);
  EXPECT_FALSE(ScheduleRouteEvents(GetTripFraction()));
  CurrentEncounter.routeEventsOff = 1;
  AtFraction(0.5f);
  EXPECT_FALSE(ScheduleRouteEvents(GetTripFraction()));
}

TEST_F(ForkPlan, TheWholeScheduleInOrder) {
  const int32_t order[] = {0x1000, 0x10,    0x2000, 0x1,     0x20,  0x4000,  0x2,      0x8000, 0x40,
                           0x10000, 0x4,    0x20000, 0x80,   0x8,   0x40000, 0x100,    0x80000, 0x100000};
  const int codes[] = {8, 2, 16, 1, 2, 32, 1, 64, 2, 128, 1, 256, 2, 1, 512, 2, 1024, 2048};
  CurrentTrip.kmLeft = 0;
  int32_t flags = 0;
  for (int i = 0; i < 18; ++i) {
    ASSERT_TRUE(ScheduleRouteEvents(GetTripFraction()));
    flags |= order[i];
    EXPECT_EQ(GetRouteFlags(), flags) << i;
    EXPECT_EQ(GetForkEncounterCode(true), codes[i]);
  }
  EXPECT_FALSE(ScheduleRouteEvents(GetTripFraction()));
}

// A trip's end takes the kilometres below 0 and a corrupt save loads any count:
// past the end every event comes due in the same order as at 0, before the start
// none does, and the milestone pictures follow alike.
TEST_F(ForkPlan, KilometresOutsideTheTripScheduleAsTheTripsEnds) {
  auto schedule = [](int km) {
    CurrentTrip.kmLeft = km;
    CurrentEncounter.routeFlags = 0;
    std::vector<int> codes;
    while (codes.size() < 40 && ScheduleRouteEvents(GetTripFraction())) codes.push_back(GetForkEncounterCode(true));
    return codes;
  };
  auto milestones = [](int km) {
    CurrentTrip.kmLeft = km;
    CurrentEncounter.routeFlags = 0;
    int n = 0;
    while (n < 10 && CheckTripMilestone()) ++n;
    return n;
  };
  const std::vector<int> atTheEnd = schedule(0);
  ASSERT_EQ(atTheEnd.size(), 18u);
  EXPECT_EQ(atTheEnd.back(), 2048) << "the final run last";
  for (int km : {INT_MIN, INT_MIN + 1, -2200, -49, -1}) {
    SCOPED_TRACE(km);
    EXPECT_EQ(schedule(km), atTheEnd);
    EXPECT_EQ(milestones(km), 3);
  }
  for (int km : {666, 667, 100000, INT_MAX}) {
    SCOPED_TRACE(km);
    EXPECT_TRUE(schedule(km).empty());
    EXPECT_EQ(milestones(km), 0);
  }
}

TEST_F(ForkPlan, ShopRightWithALabGivesLabLeftAndASlotGivesWay) {
  // Region 0 with a certain shop, slot and lab: force them through many seeds
  // and look at the forks where the shop came right.
  int seen = 0;
  for (unsigned seed = 1; seed <= 3000 && seen < 5; ++seed) {
    StartTrip(seed);
    CurrentEncounter.labVisitLimit = 3;
    PlanFork(false);
    if (!HasShopStopRight() || !HasLabStopLeft()) continue;
    ++seen;
    EXPECT_FALSE(HasSlotStopLeft() || HasRouletteStopLeft()) << "the left keeps only the lab";
    EXPECT_EQ(CurrentEncounter.labVisitCount, 1);
  }
  EXPECT_GT(seen, 0);
}

TEST_F(ForkPlan, TheLaboratorysReturnForcesALabOppositeTheShop) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    StartTrip(seed);
    CurrentEncounter.labVisitLimit = 0;  // the limit is reached
    SetLabTable(true, 1);       // occupied, one fork left
    EnnemyCars[0].model = 30;            // a shop is certain
    PlanFork(false);
    EXPECT_TRUE(HasLabStopLeft() || HasLabStopRight());
    EXPECT_NE(HasLabStopLeft(), HasLabStopRight());
    EXPECT_TRUE(HasLabStopLeft() ? HasShopStopRight() : HasShopStopLeft()) << "opposite the shop";
    EXPECT_EQ(CurrentEncounter.labVisitCount, 0) << "a forced return is not a visit";
    EXPECT_LE(StopsOn(true), 1);
    EXPECT_LE(StopsOn(false), 1);
  }
  // With the laboratory empty no lab stop is forced.
  StartTrip(2);
  SetLabTable(false, 1);
  CurrentEncounter.labVisitLimit = 0;
  PlanFork(false);
  EXPECT_FALSE(HasLabStopLeft() || HasLabStopRight());
}

TEST_F(ForkPlan, AfterTheFinalRunEveryStopIsGone) {
  CurrentEncounter.routeFlags = 0xFFFFF & ~0xE00;
  CurrentTrip.kmLeft = 0;
  EnnemyCars[0].model = 30;
  PlanFork(false);
  EXPECT_TRUE(GetRouteFlags() & kFinalRunBit);
  EXPECT_EQ(GetForkEncounterCode(true), 2048);
  EXPECT_EQ(StopsOn(true) + StopsOn(false), 0);
  EXPECT_TRUE(CurrentEncounter.forkStopFlags[0] || CurrentEncounter.forkStopFlags[1]) << "planned, but not offered";
}

TEST_F(ForkPlan, DeduplicationKeepsTheLastOfEqualKinds) {
  const struct {
    std::vector<int> in, out;
  } cases[] = {{{3, 3, 0, 0}, {0, 3, 0, 0}}, {{1, 2, 1, 2}, {0, 0, 1, 2}}, {{5, 5, 5, 5}, {0, 0, 0, 5}},
               {{1, 2, 3, 4}, {1, 2, 3, 4}}, {{0, 6, 0, 6}, {0, 0, 0, 6}}};
  for (const auto& c : cases) {
    for (int j = 0; j < 4; ++j) CurrentEncounter.leftForkSpawnKinds[j] = CurrentEncounter.rightForkSpawnKinds[j] = c.in[j];
    DeduplicateForkKinds();
    for (int j = 0; j < 4; ++j) {
      EXPECT_EQ(GetLeftForkSpawnKinds()[j], c.out[j]);
      EXPECT_EQ(GetRightForkSpawnKinds()[j], c.out[j]);
    }
  }
}

TEST_F(ForkPlan, ManySeedsOneStopPerSideAndNoneForModels68And69) {
  for (int model : {0, 17, 68, 69}) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
      StartTrip(seed);
      PlayerCarObject.model = model;
      SetRegion(seed % 5);
      CurrentTrip.stageNumber = static_cast<int>(seed % 40);
      AtFraction(static_cast<float>(seed % 100) / 100.0f);
      SetLabTable(seed % 7 == 0, static_cast<int>(seed % 3));
      CurrentEncounter.labVisitLimit = 3;
      EnnemyCars[0].model = static_cast<int>(seed % 110);
      PlanFork(seed % 11 == 0);
      EXPECT_LE(StopsOn(true), 1);
      EXPECT_LE(StopsOn(false), 1);
      if (model == 68 || model == 69) {
        EXPECT_EQ(StopsOn(true) + StopsOn(false), 0);
      }
      for (const int32_t* side : {GetLeftForkSpawnKinds(), GetRightForkSpawnKinds()})
        for (int j = 0; j < 4; ++j)
          if (side[j] != 0 && side[j] != 8)
            for (int k = 0; k < 4; ++k)
              if (k != j) {
                EXPECT_NE(side[j], side[k]) << "kinds are deduplicated";
              }
      EXPECT_GE(GetLeftForkKm(), 0);
      EXPECT_LE(GetLeftForkKm(), 49);
    }
  }
}

// How many road kinds a side gets follows the trip's exact region, as the
// stops do, also on Hard where other draws read a randomised region: at most
// one kind in regions 0 and 1, up to two in region 2, three in regions 3 and 4.
TEST_F(ForkPlan, TheNumberOfRoadKindsFollowsTheExactRegionOnEveryDifficulty) {
  struct Case {
    int difficulty;
    int region;
    int most;
  } const cases[] = {{2, 0, 1}, {2, 1, 1}, {2, 2, 2}, {2, 3, 3}, {2, 4, 3},
                     {0, 1, 1}, {1, 1, 1}, {1, 3, 3}, {0, 4, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " region " << c.region);
    int most = 0;
    for (unsigned seed = 1; seed <= 200; ++seed) {
      StartTrip(seed);
      CurrentTrip.difficulty = c.difficulty;
      SetRegion(c.region);
      CurrentTrip.stageNumber = 2;  // no car-wave kinds yet
      CurrentTrip.kmLeft = 666;     // no route event due
      PlanFork(false);
      for (const int32_t* side : {GetLeftForkSpawnKinds(), GetRightForkSpawnKinds()}) {
        const int kinds = 4 - static_cast<int>(std::count(side, side + 4, 0));
        EXPECT_LE(kinds, c.most) << "seed " << seed;
        most = std::max(most, kinds);
      }
    }
    EXPECT_EQ(most, c.most) << "the largest count is reached";
  }
}

TEST_F(ForkPlan, MilestonesOncePerQuarter) {
  AtFraction(0.2f);
  EXPECT_FALSE(CheckTripMilestone());
  AtFraction(0.8f);
  CurrentEncounter.repeatCount = 2;
  ASSERT_TRUE(CheckTripMilestone());
  EXPECT_EQ(GetMilestonePicture(), 0);
  EXPECT_EQ(GetRepeatCount(), 0);
  ASSERT_TRUE(CheckTripMilestone());
  EXPECT_EQ(GetMilestonePicture(), 1);
  ASSERT_TRUE(CheckTripMilestone());
  EXPECT_EQ(GetMilestonePicture(), 2);
  EXPECT_FALSE(CheckTripMilestone());
  EXPECT_EQ(GetRouteFlags() & 0xE00, 0xE00);
}

TEST_F(ForkPlan, RandomTableAndSide) {
  RefillRandomTable();
  for (int i = 0; i < 256; ++i) {
    EXPECT_GE(GetRandomTableEntry(i), 0);
    EXPECT_EQ(GetRandomTableEntry(i), GetRandomTableEntry(i + 256));
  }
  SetChosenForkSide(1);
  EXPECT_EQ(GetChosenForkSide(), 1);
  SetChosenForkSide(7);
  EXPECT_EQ(GetChosenForkSide(), 0);
}

TEST_F(ForkPlan, ForkKindsByRegionAndTheTutorialBombers) {
  PlayerCarObject.model = 75;
  CurrentTrip.stageNumber = 3;
  CurrentTrip.kmLeft = 666;  // no route event due
  PlanFork(true);
  for (const int32_t* side : {GetLeftForkSpawnKinds(), GetRightForkSpawnKinds()}) {
    EXPECT_EQ(std::count(side, side + 4, kSpawnSuicideBomber), 1);
    EXPECT_EQ(std::count(side, side + 4, 0), 3);
  }
  // Region 0 never draws rocket soldiers (chance 0).
  SetRegion(0);
  for (int i = 0; i < 500; ++i) EXPECT_NE(DrawForkSpawnKind(), kSpawnRpg);
}

}  // namespace
}  // namespace fork_plan_test
