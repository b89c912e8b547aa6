// The encounter director: which set-up each stage entry chooses (asserted by
// the stage's footprint), repeats and replays, boss mode, the special lead cars,
// the gunners by region, the fixed set-ups, the third tutorial stage and the
// deployments that enemy drive patterns call mid-stage.
#include <bit>
#include <cmath>
#include <set>

#include "tests/road/encounter_fixture.h"
#include "tuning/tuning.h"
#include "cars/pictures_internal.h"
#include "cars/car_slots.h"
#include "trip/trip_state.h"
#include "enemies/enemy_car.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace encounter_director_test {
namespace {

// Special-run leads 100 to 103 and lead 0 do not count as bosses here, so a test that also accepts
// them has to say so itself.
bool IsBossModel(int m) { return (m >= 27 && m <= 35) || (m >= 106 && m <= 109); }
// The set is built on the first call and kept. The models are in no range order, so membership is
// a lookup and not a comparison of bounds.
bool IsEarlySpecial(int m) {
  static const std::set<int> k = {41, 40, 39, 38, 37, 36, 43, 42, 75, 6};
  return k.count(m) != 0;
}

// Adds nothing to the fixture; it gives these tests their suite name, while the trip state and
// helpers come from EncounterTrip.
class Director : public EncounterTrip {};

TEST_F(Director, StageZeroIsTheOpeningStage) {
  // The lead is drawn, so twenty seeds are tried: the model may differ from seed to seed, but the
  // layout code, car count, height and fork shops may not.
  for (unsigned seed = 1; seed <= 20; ++seed) {
    StartTrip(seed);
    CurrentTrip.stageNumber = 0;
    EncounterDirector();
    EXPECT_EQ(Code(), 48);
    EXPECT_TRUE(IsEarlySpecial(Lead())) << Lead();
    EXPECT_EQ(GetEnemyCarCount(), 1);
    EXPECT_EQ(Kinds(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(EnnemyCars[0].widget.y, -6.0f);
    EXPECT_EQ(Objects(), 0);
    EXPECT_EQ(GetRepeatCount(), 0);
    // The first fork: a shop on both sides.
    EXPECT_TRUE(HasShopStopLeft() && HasShopStopRight());
  }
}

// One trip runs through stages 0 to 4 without a restart, so each stage is set up on what the one
// before it left. Player model 75 is what selects the tutorial set-ups.
TEST_F(Director, TheTutorialCarPlaysTheFourTutorialStages) {
  PlayerCarObject.model = 75;
  CurrentTrip.stageNumber = 0;
  EncounterDirector();
  EXPECT_EQ(Lead(), 6);
  EXPECT_EQ(EnnemyCars[0].stats[1], 4);
  EXPECT_EQ(PlayerCarObject.seats.seatModule[0], 25);
  CurrentTrip.stageNumber = 1;
  EncounterDirector();
  EXPECT_EQ(Lead(), 6);
  EXPECT_FLOAT_EQ(BaseHull(EnnemyCars[0]), 31.25f);
  EXPECT_EQ(EnnemyCars[0].stats[1], 0);
  // The tutorial forks: a shop on both sides and nothing else.
  EXPECT_TRUE(HasShopStopLeft() && HasShopStopRight());
  EXPECT_FALSE(HasSlotStopLeft() || HasSlotStopRight() || HasLabStopLeft() || HasLabStopRight());
  CurrentTrip.stageNumber = 2;
  EncounterDirector();
  EXPECT_EQ(Lead(), 41);
  EXPECT_EQ(EnnemyCars[0].stats[1], 16);
  // The fork plans are plain pointers to four entries, so the length is given by hand. One bomber
  // and three zeros account for all four.
  for (const int32_t* side : {GetLeftForkSpawnKinds(), GetRightForkSpawnKinds()}) {
    EXPECT_EQ(std::count(side, side + 4, kSpawnSuicideBomber), 1) << "bombers on both sides next";
    EXPECT_EQ(std::count(side, side + 4, 0), 3);
  }
  CurrentTrip.stageNumber = 3;
  EncounterDirector();
  EXPECT_FLOAT_EQ(EnnemyCars[0].widget.y, -1000.0f) << "the lead waits far ahead";
  EXPECT_GT(SuicideBomberPool.used, 15);
  // Pool and world list must agree in number, so a bomber missing from the list, or another object
  // added to it, would show here.
  EXPECT_EQ(SuicideBomberPool.used, GetWorldListACount());
  EXPECT_EQ(GetEnemyCarCount(), 1);
  CurrentTrip.stageNumber = 4;
  // The player still drives model 75 here. The chosen pedestrian kind has to come through, which
  // shows that the tutorial no longer overrides the fork.
  ChooseRight({kSpawnPedestrian});
  EncounterDirector();
  EXPECT_EQ(Kinds(), (std::vector<int>{kSpawnPedestrian, 0, 0, 0})) << "stage 4 is an ordinary wave";
}

// One row of the branch table: the set-up and what it must leave.
struct Branch {
  // Shown through SCOPED_TRACE, so a failure names its row.
  const char* name;
  int stage;
  int gameType;
  int playerModel;
  int repeat;
  // 110 stands for no forced model; the test also expects this value back once a forced one has
  // been used.
  int forcedModel;
  // -1 stands for no forced special car. A value of 3 is expected to give lead 47.
  int forcedSpecial;
  // May hold fewer than four entries; the test pads the rest with zeros.
  std::vector<int> kinds;
  // Passed to ChooseRight together with the kinds. In rows with layout -2 it must be a single bit
  // of value 8 or more, because the table index is worked out from its position.
  int code;
  // Expected footprint.
  int layout;        // -1: any; -2: HazardLayoutOrder[code index]
  std::set<int> leads;  // empty: any
  int minCars, maxCars;
  // Since empty means unchecked, a row that expects no kinds at all has to list four zeros.
  std::vector<int> spawnKinds;  // empty: not checked
};

TEST_F(Director, BranchTable) {
  // Wider than IsBossModel: lead 0 and the special-run leads 100 to 103 are accepted as well, for
  // rows where the draw decides which encounter comes.
  const std::set<int> anyBoss = {0, 27, 28, 29, 30, 31, 32, 33, 34, 35, 100, 101, 102, 103, 106, 107, 108, 109};
  const Branch table[] = {
      {"ordinary wave", 5, 0, 0, 0, 110, -1, {1, 3}, 1, 48, {}, 1, 8, {1, 3, 0, 0}},
      {"hazard layout 0", 5, 0, 0, 0, 110, -1, {8, 8, 8, 8}, 8, -2, {}, 1, 1, {}},
      {"hazard layout 3", 5, 0, 0, 0, 110, -1, {8, 8, 8, 8}, 64, -2, {}, 1, 1, {}},
      {"hazard layout 7", 5, 0, 0, 0, 110, -1, {8, 8, 8, 8}, 1024, -2, {}, 1, 1, {}},
      {"boss from the bag", 5, 0, 0, 0, 110, -1, {0, 8}, 1, -1, anyBoss, 1, 8, {0, 0, 0, 0}},
      {"big wave", 5, 0, 0, 0, 110, -1, {8}, 2, 48, {22, 24, 25, 26, 84, 89}, 1, 3, {0, 0, 0, 0}},
      {"final special run", 5, 0, 0, 0, 110, -1, {8, 8, 8, 8}, 2048, 48, {100, 101, 102, 103}, 8, 8, {0, 0, 0, 0}},
      {"forced boss 30", 5, 0, 0, 0, 30, -1, {1}, 2, 48, {30}, 1, 1, {0, 0, 0, 0}},
      {"forced special run 101", 5, 0, 0, 0, 101, -1, {1}, 2, 48, {101}, 8, 8, {}},
      {"forced special car 3", 5, 0, 0, 0, 110, 3, {1}, 1, 48, {47}, 1, 8, {}},
      {"kind 14: model 98 leads", 5, 0, 0, 0, 110, -1, {1, 0, 14}, 1, 48, {98}, 3, 8, {}},
      {"kind 16: model 99", 5, 0, 0, 0, 110, -1, {0, 0, 16, 0}, 1, 48, {99}, 1, 1, {}},
      {"boss mode warm-up", 2, 2, 0, 0, 110, -1, {1}, 1, 48, {}, 1, 8, {1, 0, 0, 0}},
      {"boss mode first boss", 4, 2, 0, 0, 110, -1, {1}, 1, -1, anyBoss, 1, 8, {8, 8, 8, 8}},
      {"tutorial stage 2", 2, 0, 75, 0, 110, -1, {1}, 1, 48, {41}, 1, 1, {0, 0, 0, 0}},
      {"tutorial car after stage 3", 6, 0, 75, 0, 110, -1, {4}, 1, 48, {}, 1, 8, {4, 0, 0, 0}},
  };
  for (const Branch& b : table) {
    SCOPED_TRACE(b.name);
    // The restart comes first and the row's values are written over it. Each row writes every one
    // of these fields, so no row depends on its predecessor. The fixed seed makes each row's draws
    // repeatable.
    StartTrip(11);
    CurrentTrip.stageNumber = b.stage;
    CurrentTrip.gameType = b.gameType;
    PlayerCarObject.model = b.playerModel;
    CurrentEncounter.repeatCount = b.repeat;
    CurrentEncounter.forcedEncounterCarModel = b.forcedModel;
    CurrentEncounter.forcedSpecialCar = b.forcedSpecial;
    std::vector<int> kinds = b.kinds;
    // The table is const, so a copy is padded. {1, 3} becomes {1, 3, 0, 0}, and the four reads in
    // the call below stay within the vector.
    kinds.resize(4, 0);
    ChooseRight({kinds[0], kinds[1], kinds[2], kinds[3]}, b.code);
    EncounterDirector();
    if (b.layout == -2) {
      // Turns the single bit into an index: 8 has three trailing zeros and gives 0, 64 has six and
      // gives 3, 1024 has ten and gives 7. A code below 8 would index before the table.
      const int n = std::countr_zero(static_cast<unsigned>(b.code)) - 3;
      EXPECT_EQ(Code(), HazardLayoutOrder[n]);
    } else if (b.layout >= 0) {
      // A layout of -1 reaches neither branch, so those rows leave the code unchecked.
      EXPECT_EQ(Code(), b.layout);
    }
    if (!b.leads.empty()) {
      EXPECT_TRUE(b.leads.count(Lead())) << "lead model " << Lead();
    }
    EXPECT_GE(GetEnemyCarCount(), b.minCars);
    EXPECT_LE(GetEnemyCarCount(), b.maxCars);
    if (!b.spawnKinds.empty()) {
      EXPECT_EQ(Kinds(), b.spawnKinds);
    }
    // Checked for every row, forced or not, so a set-up that leaves a forced value behind for the
    // next stage fails here.
    EXPECT_EQ(CurrentEncounter.forcedEncounterCarModel, 110) << "a forced encounter is used once";
    EXPECT_EQ(CurrentEncounter.forcedSpecialCar, -1);
    // Set-ups that fill several slots must finish with the lead in slot 0 as the current car.
    EXPECT_EQ(CurrentRun.currentEnemyIndex, 0);
  }
}

TEST_F(Director, ABossCopiesTheRouteBitsIntoTheRegionBits) {
  // Three separate bits that add up to 0x1011. The region bits must read back as exactly that
  // value, so neither a lost bit nor an extra one passes.
  CurrentEncounter.routeFlags = 0x1 | 0x1000 | 0x10;
  ChooseRight({8}, 1);
  EncounterDirector();
  EXPECT_TRUE(IsBossModel(Lead()) || Lead() == 0);
  EXPECT_EQ(GetRegionFlags(), 0x1011);
  EXPECT_EQ(GetRegion(1), 1) << "the boss at 20 % moves the trip into region 1";
  EXPECT_EQ(GetRepeatCount(), 0);
}

TEST_F(Director, EnduranceInRegion2PlaysEveryOrdinaryStageThreeTimes) {
  SetEndurance(true);
  SetRegion(2);
  // Each pass enters the director three times: once for a new stage, which leaves a count of 2,
  // then twice for replays that bring it to 0. The next pass therefore starts with no replay
  // pending.
  for (int stage = 2; stage < 12; ++stage) {
    CurrentTrip.stageNumber = stage;
    ChooseRight({kSpawnJunk, kSpawnOil});
    EncounterDirector();
    EXPECT_EQ(GetRepeatCount(), 2) << "stage " << stage;
    // The fork plan, distance and kinds are saved after the first entry, as the reference for both
    // replays.
    const int32_t left0 = GetLeftForkSpawnKinds()[0];
    const int leftKm = GetLeftForkKm();
    const std::vector<int> kinds = Kinds();
    for (int replay = 1; replay >= 0; --replay) {
      // Overwrites the chosen fork after the stage has been set up. A replay that read the fork
      // again would put the gyro kind into the current kinds and fail the comparison.
      CurrentEncounter.rightForkSpawnKinds[0] = kSpawnGyro;  // what the signs would show: not used by a replay
      EncounterDirector();
      EXPECT_EQ(GetRepeatCount(), replay);
      EXPECT_EQ(Kinds(), kinds) << "a replay spawns the same kinds";
      EXPECT_EQ(GetLeftForkSpawnKinds()[0], left0) << "a replay keeps the fork plan";
      EXPECT_EQ(GetLeftForkKm(), leftKm);
      EXPECT_GT(Objects(), 0);
    }
  }
}

TEST_F(Director, NoRepeatsBeforeStage2AndNoneAfterAScheduledEncounter) {
  SetEndurance(true);
  SetRegion(2);
  // Endurance and region are the same as in the three-times test; only the stage number is below
  // the limit.
  CurrentTrip.stageNumber = 1;
  ChooseRight({1});
  EncounterDirector();
  EXPECT_EQ(GetRepeatCount(), 0);
  // Stage 5 would be repeated with ordinary kinds, so the four 8s with code 16 are what prevents
  // it here.
  CurrentTrip.stageNumber = 5;
  ChooseRight({8, 8, 8, 8}, 16);
  EncounterDirector();
  EXPECT_EQ(GetRepeatCount(), 0) << "a hazard layout is never replayed";
}

// Stages 0 to 3 come before the bosses. Leads are collected from stage 4 on, so leads[0] to
// leads[8] belong to stages 4 to 12 and leads[9] to stage 13.
TEST_F(Director, BossModeRunsNineBossesThenASpecialRun) {
  CurrentTrip.gameType = 2;
  // Starts above 600, so the distance check at stage 4 can pass only if something has lowered it.
  CurrentTrip.kmLeft = 666;
  std::vector<int> leads;
  for (int stage = 0; stage < 15; ++stage) {
    CurrentTrip.stageNumber = stage;
    EncounterDirector();
    if (stage == 4) {
      EXPECT_LE(GetKmLeft(), 600) << "the first boss";
    }
    if (stage >= 4) leads.push_back(Lead());
    if (stage >= 4) {
      // Both fork plans and the current kinds must be four 8s. The test chooses no fork, so these
      // values come from the director itself.
      for (const int32_t* side : {GetLeftForkSpawnKinds(), GetRightForkSpawnKinds(),
                                  static_cast<const int32_t*>(CurrentEncounter.currentSpawnKinds)})
        EXPECT_EQ(std::count(side, side + 4, 8), 4);
    }
  }
  // This is the strict test: lead 0, which the branch table tolerates, would fail here.
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(IsBossModel(leads[i])) << "boss " << i << " model " << leads[i];
  EXPECT_GE(leads[9], 100);
  EXPECT_LE(leads[9], 103) << "after the nine bosses a special run";
  EXPECT_TRUE(GetRouteFlags() & kFinalRunBit);
  EXPECT_EQ(GetRegion(1), 4);
}

TEST_F(Director, SpecialLeadCarsNeverBeforeStage8AndNeverTwice) {
  int drawn = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    StartTrip(seed);
    // Eight matches the number of models from 44 to 51, so the limit cannot end the draws before
    // each model has had its chance.
    CurrentEncounter.specialCarLimit = 8;
    std::set<int> seen;
    for (int stage = 0; stage < 400; ++stage) {
      CurrentTrip.stageNumber = stage;
      // Stages 0 to 399 are spread over regions 0 to 4, eighty stages each; stage 160, for
      // example, is in region 2.
      SetRegion(stage / 80);
      const int m = DrawSpecialLeadCar();
      // 110 means that no special car was drawn.
      if (m == 110) continue;
      ++drawn;
      EXPECT_GE(stage, 8);
      EXPECT_GE(m, 44);
      EXPECT_LE(m, 51);
      // insert reports false in second when the model is already in the set, so a repeat within
      // one trip fails. The set is new for each seed.
      EXPECT_TRUE(seen.insert(m).second) << "model " << m << " twice";
    }
    EXPECT_EQ(CurrentEncounter.specialCarCount, static_cast<int>(seen.size()));
  }
  // Without this, a draw that gave 110 every time would pass all the checks in the loop.
  EXPECT_GT(drawn, 40) << "the draw does succeed";
  // The trip's limit holds.
  StartTrip(3);
  CurrentEncounter.specialCarLimit = 2;
  // Nearly two thousand draws make it practically certain that the limit is reached, so the exact
  // count shows both that two cars come and that a third does not.
  for (int stage = 8; stage < 2000; ++stage) {
    CurrentTrip.stageNumber = stage;
    SetRegion(2);
    DrawSpecialLeadCar();
  }
  EXPECT_EQ(CurrentEncounter.specialCarCount, 2);
}

TEST_F(Director, GunnersByRegionAndStage) {
  struct Case {
    int region, stage;
    // Inclusive bounds on the active seats among 1 to 3; equal bounds demand an exact number.
    int lo, hi;
  } cases[] = {{0, 1, 0, 0}, {0, 2, 0, 0}, {0, 3, 1, 2}, {1, 5, 2, 2}, {2, 5, 3, 3}, {4, 5, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "region " << c.region << " stage " << c.stage);
    int seen = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
      StartTrip(seed);
      // A deck of one group-A model, so the gunners decide the armed seats.
      for (CarModelDeck& deck : CarModelDecks) {
        // With one entry and the position at the start, each deck has only model 0 to deal.
        deck.count = 1;
        deck.position = 0;
        deck.ids[0] = 0;
      }
      SetRegion(c.region);
      CurrentTrip.stageNumber = c.stage;
      ChooseRight({});
      // Calls the wave directly, past the director, so no scheduled encounter can take its place.
      SetUpCarWave(0.0f, false, true);
      if (Lead() != 0) continue;  // an early special or upgraded lead: other seats
      ++seen;
      // Each seat sets its own bit and popcount counts them: seats 1 and 3 active give 1 | 4 = 5,
      // which is two armed seats. A seat pointer may be null, so it is tested before active is
      // read. Seat 0 is left out.
      const int armed = std::popcount(static_cast<unsigned>(
          (EnnemyCars[0].seat[1] && EnnemyCars[0].seat[1]->active ? 1 : 0) |
          (EnnemyCars[0].seat[2] && EnnemyCars[0].seat[2]->active ? 2 : 0) |
          (EnnemyCars[0].seat[3] && EnnemyCars[0].seat[3]->active ? 4 : 0)));
      EXPECT_GE(armed, c.lo);
      EXPECT_LE(armed, c.hi);
    }
    // Skipped seeds check nothing, so enough of the sixty must have led with model 0.
    EXPECT_GT(seen, 10);
  }
}

TEST_F(Director, Boss27HullByRegion) {
  // The hull grows by half of the region 0 value per region and stops at double: 87.5, 131.25,
  // then 175 for region 2 and still 175 for region 4.
  const struct {
    int region;
    float hull;
  } cases[] = {{0, 87.5f}, {1, 131.25f}, {2, 175.0f}, {4, 175.0f}};
  for (const auto& c : cases) {
    SetRegion(c.region);
    SetUpBoss27();
    EXPECT_EQ(Lead(), 27);
    EXPECT_FLOAT_EQ(BaseHull(EnnemyCars[0]), c.hull) << "region " << c.region;
    EXPECT_EQ(Kinds(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Objects(), 0);
  }
}

TEST_F(Director, EveryBossLeavesNoRoadKindsAndAShopAhead) {
  void (*bosses[])() = {SetUpBoss27,  SetUpBoss28A, SetUpBoss28B, SetUpBoss28C, SetUpBoss29,  SetUpBoss30,
                        SetUpBoss31,  SetUpBoss32,  SetUpBoss33A, SetUpBoss33B, SetUpBoss33C, SetUpBoss34,
                        SetUpBoss35,  SetUpBoss106, SetUpBoss107, SetUpBoss108, SetUpBoss109, SetUpMirrorCar};
  for (auto boss : bosses) {
    // Leaves a stale kind and pending repeats first, so the zeros below prove that each set-up
    // clears them and does not merely find them clear.
    CurrentEncounter.currentSpawnKinds[1] = 5;
    CurrentEncounter.repeatCount = 2;
    boss();
    EXPECT_EQ(Kinds(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Objects(), 0);
    EXPECT_EQ(GetRepeatCount(), 0);
    // The list also holds a set-up that may leave another lead, and the shop is required only for
    // boss models.
    if (IsBossModel(Lead())) {
      EXPECT_TRUE(HasShopStopLeft() || HasShopStopRight()) << Lead();
    }
  }
}

TEST_F(Director, BossVariantsAndLayoutCodes) {
  SetUpBoss28A();
  EXPECT_EQ(EnnemyCars[0].lookVariant, 2);
  SetUpBoss33C();
  EXPECT_EQ(EnnemyCars[0].lookVariant, 0);
  SetUpBoss106();
  EXPECT_EQ(Code(), 26);
  SetUpBoss107();
  EXPECT_EQ(Code(), 38);
  SetUpBoss108();
  EXPECT_EQ(Code(), 22);
  std::set<int> codes;
  // The code is drawn on each call, so forty calls give every value a chance to appear. Comparing
  // whole sets fails on a missing code as well as on an unexpected one.
  for (int i = 0; i < 40; ++i) {
    SetUpBoss109();
    codes.insert(Code());
    EXPECT_EQ(GetEnemyCarCount(), 3);
  }
  EXPECT_EQ(codes, (std::set<int>{0, 10, 24, 48}));
}

TEST_F(Director, Boss108FillsEightSlotsAFifthOfAScreenApart) {
  SetUpBoss108();
  EXPECT_EQ(GetEnemyCarCount(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(EnnemyCars[i].model, 108);
    EXPECT_GE(EnnemyCars[i].widget.x, 0.25f);
    EXPECT_LE(EnnemyCars[i].widget.x, 0.75f);
    if (i > 0) {
      // Smaller y is further up the road, so each slot starts 0.2 ahead of the one before it and
      // slot 7 is 1.4 ahead of slot 0.
      EXPECT_NEAR(EnnemyCars[i - 1].widget.y - EnnemyCars[i].widget.y, 0.2f, 1e-4);
    }
  }
}

TEST_F(Director, SpecialRun102StartsItsCarsAtItsOffsets) {
  SetUpSpecialRun102();
  EXPECT_EQ(Lead(), 102);
  EXPECT_EQ(GetEnemyCarCount(), 8);
  EXPECT_EQ(GetKmLeft(), 0) << "the trip ends after the run";
  const float offsets[7] = {7, 12, 17, 22, 27, 32, 37};
  for (int slot = 1; slot < 8; ++slot) {
    // Solves the start height for R + offset, where R is a random part from 0 up to 1. For slot 1
    // a y of -10.4 gives 7.4, which lies between 7 and 8.
    const float start = -EnnemyCars[slot].widget.y - 3.0f;  // D = R + offset + 3
    EXPECT_GE(start, offsets[slot - 1]) << "slot " << slot;
    EXPECT_LT(start, offsets[slot - 1] + 1.0f) << "slot " << slot;
    EXPECT_NE(GetDriverCharacterForModel(EnnemyCars[slot].model), 18) << "not the lead's group";
  }
}

TEST_F(Director, Boss106UsesSlotsByRegion) {
  // The counts include the boss in slot 0, so region 0 has two model-98 cars and region 4 has
  // four.
  const int expected[5] = {3, 3, 4, 4, 5};
  for (int region = 0; region < 5; ++region) {
    SetRegion(region);
    SetUpBoss106();
    EXPECT_EQ(GetEnemyCarCount(), expected[region]) << "region " << region;
    for (int i = 1; i < expected[region]; ++i) {
      EXPECT_EQ(EnnemyCars[i].model, 98);
      EXPECT_GT(EnnemyCars[i].widget.y, 1.0f) << "starts below the screen, behind the player";
    }
  }
}

TEST_F(Director, TheEscortOfLead89HasTheLeadsHull) {
  int found = 0;
  // Lead 89 comes up only for some seeds. The search stops after three finds, and the check after
  // the loop fails if there were none.
  for (unsigned seed = 1; seed <= 400 && found < 3; ++seed) {
    StartTrip(seed);
    SetRegion(3);
    for (CarModelDeck& deck : CarModelDecks) {
      deck.count = 1;
      deck.position = 0;
      deck.ids[0] = 22;
    }
    ChooseRight({});
    CurrentTrip.stageNumber = 9;
    SetUpCarWave(0.0f, false, true);
    if (Lead() != 89) continue;
    ++found;
    const EnnemyCar& lead = EnnemyCars[0];
    const EnnemyCar& escort = EnnemyCars[1];
    EXPECT_GE(GetEnemyCarCount(), 2);
    EXPECT_GE(escort.model, 90);
    EXPECT_LE(escort.model, 97);
    EXPECT_FLOAT_EQ(escort.hull.Maximum(), lead.hull.Maximum());
    EXPECT_FLOAT_EQ(escort.hull.Quarter(), lead.hull.Quarter());
    // Maximum, quarter and all four zones are compared, since matching totals alone could hide a
    // different split between the zones.
    for (int z = 0; z < 4; ++z) EXPECT_FLOAT_EQ(escort.hull.Zone(z), lead.hull.Zone(z));
    EXPECT_FLOAT_EQ(escort.widget.y, lead.widget.y);
  }
  EXPECT_GT(found, 0);
}

TEST_F(Director, TutorialStage3WithBombersOfNoHeightEnds) {
  // Bombers without a picture have no height: the gauntlet stops at its row cap.
  SetRoadObjectTextures(nullptr);
  PlayerCarObject.model = 75;
  CurrentTrip.stageNumber = 3;
  EncounterDirector();
  // An exact total of 790, so the test fails if the cap moves as well as if the rows do not end.
  EXPECT_EQ(SuicideBomberPool.used, 768 + 15 + 7);
  EXPECT_EQ(GetEnemyCarCount(), 1);
}

TEST_F(Director, EscortDeploymentNeverDropsCarsOfTheStage) {
  SetUpSpecialRun100();
  ASSERT_EQ(GetEnemyCarCount(), 8);
  for (int slot = 0; slot < 8; ++slot) EnnemyCars[slot].widget.texture = &RoadObjectPictures()[0].record;
  // Makes slot 0 current before the call, so the later check shows that deploying into slot 1 did
  // not leave that slot selected.
  SelectEnemyCar(0);
  DeployEscortCar(1);
  EXPECT_EQ(GetEnemyCarCount(), 8) << "the seven escorts stay in the stage";
  EXPECT_EQ(EnnemyCars[1].model, 98);
  EXPECT_EQ(CurrentRun.currentEnemyIndex, 0) << "the caller's car stays current";
  // With fewer cars the deployed slot joins the stage.
  SetUpBoss27();
  // The count becomes the deployed slot plus one when that is larger: slot 3 gives 4. In the full
  // stage above, slot 1 must not lower it from 8 to 2.
  DeployEscortCar(3);
  EXPECT_EQ(GetEnemyCarCount(), 4);
  // Slot 0 is the lead's own and slot 8 is past the last one; neither may change the count.
  DeployEscortCar(0);
  DeployEscortCar(8);
  EXPECT_EQ(GetEnemyCarCount(), 4) << "slots outside 1..7 do nothing";
}

TEST_F(Director, DeploymentsStartAboveTheScreenHoweverFarTheRoadScrolled) {
  for (float scroll : {0.5f, 12.0f, 150.0f}) {
    SetUpSpecialRun100();
    CurrentTrip.roadScroll = scroll;
    // Marks the slot as arrived beforehand, so the final check proves that the deployment clears
    // the flag.
    CurrentRun.enemyArrived[3] = 1;
    DeployEscortCar(3);
    // Widget heights are world values and the scroll is added to get the screen height. At a
    // scroll of 12 the car must be placed between -18 and -16.5 to start between -6 and -4.5.
    const float screenY = EnnemyCars[3].widget.y + scroll;
    EXPECT_GE(screenY, -6.0f - 1e-3f) << "scroll " << scroll;
    EXPECT_LT(screenY, -4.5f + 1e-3f) << "scroll " << scroll;
    EXPECT_FALSE(HasEnemyArrived(3));
  }
}

TEST_F(Director, DeploymentsRefillOnlyTheStagesSpentSlots) {
  SetUpBoss106();  // region 0: the boss and two model-98 cars
  ASSERT_EQ(GetEnemyCarCount(), 3);
  for (int slot = 1; slot < 8; ++slot) {
    // Model 5 serves as a marker: a slot that still has it was not refilled. All seven slots are
    // made wrecks, though only 1 and 2 belong to the stage.
    EnnemyCars[slot].model = 5;
    EnnemyCars[slot].hull.SetAllZones(0.0f);
    EnnemyCars[slot].widget.y = 1.5f;  // every slot a wreck below the screen
  }
  EnnemyCars[1].widget.y = 0.5f;  // slot 1's wreck is still on screen
  CurrentTrip.roadScroll = 4.0f;
  SelectEnemyCar(0);
  DeployCarAhead();
  EXPECT_EQ(EnnemyCars[1].model, 5) << "a wreck still on screen stays";
  // With slot 1 passed over, slot 2 is the one spent slot of the stage. At a scroll of 4 its world
  // height lies between -8.5 and -7.
  EXPECT_EQ(EnnemyCars[2].model, 98);
  // Ahead of the screen (world y + scroll), waiting to arrive.
  EXPECT_GE(EnnemyCars[2].widget.y + 4.0f, -4.5f - 1e-4f);
  EXPECT_LT(EnnemyCars[2].widget.y + 4.0f, -3.0f + 1e-4f);
  EXPECT_FALSE(HasEnemyArrived(2));
  // Two more deployments by other routes must not reach for the wrecks in slots 3 to 7, nor raise
  // the car count to include them.
  DeployEscortCarAnySlot();
  DeployCarAtTopEdge();
  for (int slot = 3; slot < 8; ++slot) EXPECT_EQ(EnnemyCars[slot].model, 5) << "slot " << slot << " is not in the stage";
  EXPECT_EQ(GetEnemyCarCount(), 3);
  EXPECT_EQ(CurrentRun.currentEnemyIndex, 0);
}

TEST_F(Director, ReinforcementsFillASpentSlotOrRedirectALiveOne) {
  SetUpBoss27();
  EnnemyCar& one = EnnemyCars[1];
  // A slot is spent when its hull is zero and it is below the screen; both are set here so that
  // the call may reuse it.
  one.hull.SetAllZones(0.0f);
  one.widget.y = 1.5f;
  CallReinforcementSlot1(true);
  EXPECT_EQ(one.model, 4);
  for (int seat = 1; seat < 4; ++seat) EXPECT_TRUE(one.crew[seat].active) << "a heavy reinforcement mans three seats";
  EXPECT_FALSE(one.CheckWrecked());
  EXPECT_GE(GetEnemyCarCount(), 2);
  EXPECT_NEAR(one.widget.x, EnnemyCars[0].widget.x - 0.1f, 1e-5);
  // The argument now asks for a light car, but a living one keeps its model.
  CallReinforcementSlot1(false);  // alive now: only a new pattern
  EXPECT_EQ(one.model, 4);
  EnnemyCar& two = EnnemyCars[2];
  two.hull.SetAllZones(0.0f);
  two.widget.y = 2.0f;
  CallReinforcementSlot2(false);
  EXPECT_EQ(two.model, 9);
  EXPECT_TRUE(two.crew[1].active);
  EXPECT_FALSE(two.crew[2].active || two.crew[3].active) << "a light one mans seat 1";
  // Slot 2 comes in 0.1 to the right of the lead, mirroring slot 1, which comes in 0.1 to the
  // left.
  EXPECT_NEAR(two.widget.x, EnnemyCars[0].widget.x + 0.1f, 1e-5);
}

TEST_F(Director, OrdinaryWaveAddsKind15CarsFromStage3) {
  int withExtras = 0;
  for (unsigned seed = 1; seed <= 30; ++seed) {
    StartTrip(seed);
    SetRegion(4);
    CurrentTrip.stageNumber = 6;
    ChooseRight({kSpawnJunk, kSpawnCarWave15});
    StartStageWave(0.0f);
    // Leads 27 to 51 take in the bosses and the special lead cars, whose waves need not follow the
    // counts checked below.
    if (Lead() >= 27 && Lead() < 52) continue;
    EXPECT_GE(GetEnemyCarCount(), 2);
    // The comparison adds 1 or 0. Two cars are the minimum for each seed, but more than two need
    // only occur in some, which the check after the loop demands.
    withExtras += GetEnemyCarCount() > 2;
    for (int slot = 1; slot < GetEnemyCarCount(); ++slot) EXPECT_LT(EnnemyCars[slot].widget.y, 0.0f);
    EXPECT_EQ(CurrentRun.currentEnemyIndex, 0);
  }
  EXPECT_GT(withExtras, 0);
}

}  // namespace
}  // namespace encounter_director_test
