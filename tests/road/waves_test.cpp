/*
 * These tests run the wave spawner, the random wave builder and the single-object spawn calls,
 * then read back what was placed. Results show up in three shared places: the object pools with
 * their used counts, the two world lists, and the observer's log of spawns in call order.
 * Encounter state, trip state and the random generator are globals too, so a test sets those it
 * depends on before spawning. SpawnWave also writes into the description passed to it, which is
 * why several tests inspect the description afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/game_random.h"
#include "trip/trip_state.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "road_objects/global_objects.h"
#include "tests/support/recording_observer.h"
#include "road_objects/road_objects.h"
#include "trip/encounter_state.h"
#include "road/waves.h"
#include "road_objects/world_lists.h"
#include "trip/game_events.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace waves_test {
namespace {

// A plain wave: one x, no jitter, fixed variant, fixed gaps of 1 screen.
WaveDescription PlainWave(int steps) {
  // With the scale at 0 only the addend is left of each gap, so step i lies i screens beyond
  // startDistance and positions can be checked exactly.
  WaveDescription d;
  d.stepCount = steps;
  d.gapScale = 0.0f;
  d.gapAdd = 1.0f;
  for (SpawnKindSlot& s : d.slots) {
    s.noJitter = 1;
    s.patternVariant = 1;
  }
  return d;
}

TEST(Waves, CumulativeWeights) {
  ClearWorldPools();
  // Zero steps leave only the preparation of the description to be observed, with no placements.
  WaveDescription d = PlainWave(0);
  d.slots[0].kind = kSpawnJunk;
  d.slots[1].kind = kSpawnOil;
  d.slots[3].kind = kSpawnPotHole;
  d.slots[0].weight = 1.0f;
  d.slots[1].weight = 1.0f;
  // This slot has no kind, so its 7 must neither enter the total nor be rewritten. The total is 1
  // + 1 + 2 = 4, and the running sums become 1/4, 2/4 and 4/4; the last used slot must reach 1.
  d.slots[2].weight = 7.0f;
  d.slots[3].weight = 2.0f;
  SpawnWave(d, false);
  EXPECT_FLOAT_EQ(d.slots[0].weight, 0.25f);
  EXPECT_FLOAT_EQ(d.slots[1].weight, 0.5f);
  EXPECT_FLOAT_EQ(d.slots[2].weight, 7.0f);
  EXPECT_FLOAT_EQ(d.slots[3].weight, 1.0f);
  EXPECT_EQ(d.kindsInUse, 3);
  EXPECT_EQ(CurrentEncounter.currentSpawnKinds[3], kSpawnPotHole);
}

TEST(Waves, AnEmptyDescriptionPlacesNothingAndClearsTheKinds) {
  ClearWorldPools();
  // A leftover kind is planted so that the clearing can be seen; the 500 steps below then show
  // that a long wave without kinds still places nothing.
  CurrentEncounter.currentSpawnKinds[1] = 8;
  WaveDescription d = PlainWave(500);
  SpawnWave(d, false);
  for (int k : CurrentEncounter.currentSpawnKinds) EXPECT_EQ(k, 0);
  EXPECT_EQ(d.kindsInUse, 0);
  EXPECT_EQ(GetWorldListACount() + GetWorldListBCount(), 0);
}

TEST(Waves, LimitedKindsStopAtThirtyScreens) {
  struct Case {
    int kind;
    bool limited;
  } const cases[] = {{kSpawnPedestrian, true}, {kSpawnRpg, true},    {kSpawnSuicideBomber, true},
                     {kSpawnMoto, true},       {kSpawnJunk, false},  {kSpawnOil, false},
                     {kSpawnPotHole, false},   {kSpawnGyro, false},  {kSpawnTruck, false}};
  for (const Case& c : cases) {
    ClearWorldPools();
    ResetObservedRoadObjectSpawns();
    WaveDescription d = PlainWave(100);
    d.startDistance = 5.0f;
    d.slots[0].kind = c.kind;
    d.slots[0].xPattern[0] = 0.45f;
    SpawnWave(d, false);
    // Textures are not loaded here: each step is 1 screen (the gap's addend).
    const int placed = ObservedRoadObjectSpawnCount();
    // From distance 5 in steps of 1, a limited kind fills 5, 6 and so on up to 30 inclusive, which
    // is 26 objects. An unlimited kind uses all 100 steps and ends at 104.
    EXPECT_EQ(placed, c.limited ? 26 : 100) << c.kind;
    for (int i = 0; i < placed; ++i) {
      EXPECT_FLOAT_EQ(ObservedRoadObjectSpawn(i).y, -(5.0f + i)) << c.kind;
      ASSERT_LE(-ObservedRoadObjectSpawn(i).y, c.limited ? 30.0f : 1000.0f);
    }
    EXPECT_EQ(GetWorldListACount() + GetWorldListBCount(), placed) << c.kind;
  }
}

TEST(Waves, TrucksSnapToALaneAndMarkTheWave) {
  // The nearest of four lanes wins. The midpoint of 0.262449 and 0.423862 is 0.3431555, and that
  // exact tie goes to the higher lane, while 0.34 falls to the lower. The next midpoint is
  // 0.503246, so 0.5032 still belongs to 0.423862.
  const struct {
    float x, lane;
  } cases[] = {{0.35f, 0.423862f}, {0.3431555f, 0.423862f}, {0.5032f, 0.423862f}, {0.34f, 0.262449f},
               {0.6f, 0.58263f},   {0.9f, 0.741302f}};
  for (const auto& c : cases) {
    ClearWorldPools();
    ResetObservedRoadObjectSpawns();
    WaveDescription d = PlainWave(1);
    d.slots[2].kind = kSpawnTruck;
    d.slots[2].xPattern[0] = c.x;
    SpawnWave(d, false);
    ASSERT_EQ(ObservedRoadObjectSpawnCount(), 1);
    EXPECT_FLOAT_EQ(ObservedRoadObjectSpawn(0).x, c.lane) << c.x;
    EXPECT_TRUE(IsTruckWave());
  }
  // A full truck pool still marks the wave.
  ClearWorldPools();
  // Setting the count alone makes the pool look full without creating trucks, so list A must stay
  // empty.
  TruckPool.used = 1024;
  WaveDescription d = PlainWave(3);
  d.slots[0].kind = kSpawnTruck;
  SpawnWave(d, false);
  EXPECT_TRUE(IsTruckWave());
  EXPECT_EQ(GetWorldListACount(), 0);
}

TEST(Waves, SoldiersStandAtTheRoadsideOfTheirHalf) {
  // The value 0.5 itself counts as the right half. The x asked for only selects the side; the
  // final x falls somewhere in a band 0.05 wide, hence the range checks.
  for (float x : {0.5f, 0.2f}) {
    ClearWorldPools();
    ResetObservedRoadObjectSpawns();
    WaveDescription d = PlainWave(1);
    d.slots[0].kind = kSpawnRpg;
    d.slots[0].xPattern[0] = x;
    SpawnWave(d, false);
    ASSERT_EQ(ObservedRoadObjectSpawnCount(), 1);
    const float placed = ObservedRoadObjectSpawn(0).x;
    if (x >= 0.5f) {
      EXPECT_GE(placed, 0.80f);
      EXPECT_LE(placed, 0.85f);
    } else {
      EXPECT_GE(placed, 0.15f);
      EXPECT_LE(placed, 0.20f);
    }
  }
}

TEST(Waves, ThePoolStopsAt1024) {
  ClearWorldPools();
  WaveDescription d = PlainWave(1100);
  d.slots[0].kind = kSpawnJunk;
  SpawnWave(d, false);
  // The count must stop at the capacity instead of running on to 1100, so that it stays equal to
  // the number of listed objects; the last 76 steps place nothing.
  EXPECT_EQ(JunkPool.used, 1024);
  EXPECT_EQ(GetWorldListACount(), 1024) << "the 1025th Junk is not created";
}

TEST(Waves, RerolledSidesMixKindsButKeepMarkers) {
  ClearWorldPools();
  GameSrand(9);
  CurrentEncounter.chosenForkSide = 1;
  CurrentEncounter.forkRerollFlags[0] = 1;
  WaveDescription d = PlainWave(20);
  d.slots[0].kind = kSpawnJunk;
  d.slots[1].kind = kSpawnForkEncounter;
  d.slots[2].kind = kSpawnCarWave15;
  SpawnWave(d, false);
  EXPECT_EQ(d.slots[1].kind, kSpawnForkEncounter);
  EXPECT_EQ(d.slots[2].kind, kSpawnCarWave15);
  EXPECT_EQ(CurrentEncounter.currentSpawnKinds[0], kSpawnJunk) << "the kinds are kept before any re-roll";
  // The test leaves the fork state set for this second call; with true passed, the junk slot must
  // come back unchanged.
  WaveDescription kept = PlainWave(20);
  kept.slots[0].kind = kSpawnJunk;
  SpawnWave(kept, true);
  EXPECT_EQ(kept.slots[0].kind, kSpawnJunk);
}

TEST(Waves, RandomisedDescriptionsStayInRange) {
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    GameSrand(seed);
    // Over the hundred seeds this covers 6 to 600 kilometres in steps of 6.
    CurrentTrip.kmLeft = static_cast<int>(seed * 6) % 700;
    WaveDescription d;
    RandomiseWaveDescription(d);
    ASSERT_GE(d.stepCount, 256);
    ASSERT_LE(d.stepCount, 1790);
    ASSERT_GE(d.startDistance, 1.0f);
    for (const SpawnKindSlot& s : d.slots) {
      // The builder fills in patterns and gaps but leaves the kinds at 0, so a description fresh
      // from it would place nothing until a kind is set.
      ASSERT_EQ(s.kind, 0);
      ASSERT_GE(s.patternLength, 4);
      ASSERT_LE(s.patternLength, 31);
      for (int i = 0; i < s.patternLength; ++i) {
        // The x range is 0.1 to 0.9, widened by 0.0001 for float rounding. Only the first
        // patternLength entries are checked.
        ASSERT_GE(s.xPattern[i], 0.0999f);
        ASSERT_LE(s.xPattern[i], 0.9001f);
        ASSERT_GE(s.variantPattern[i], 0);
        ASSERT_LE(s.variantPattern[i], 3);
      }
    }
    if (d.fixedGaps) {
      EXPECT_EQ(d.gapScaleSpread, 0.0f);
      EXPECT_EQ(d.gapAddSpread, 0.0f);
    }
  }
}

// A kilometre count far outside the trip (a corrupt save loads any) keeps the
// wave's length within what a trip's start and end give.
TEST(Waves, AKilometreCountOutsideTheTripKeepsTheWaveLengthInRange) {
  // The two integer extremes matter most: arithmetic on the raw count before it is limited could
  // overflow there.
  for (int km : {std::numeric_limits<int>::min(), -100000, -1, 667, 100000, std::numeric_limits<int>::max()}) {
    SCOPED_TRACE(km);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      GameSrand(seed);
      CurrentTrip.kmLeft = km;
      WaveDescription d;
      RandomiseWaveDescription(d);
      ASSERT_GE(d.stepCount, 256);
      ASSERT_LE(d.stepCount, 1790);
      ASSERT_TRUE(std::isfinite(d.gapScale) && std::isfinite(d.gapScaleSpread) && std::isfinite(d.gapAddSpread));
    }
  }
}

TEST(SingleSpawns, MotorbikesAlternateFromTheRightLane) {
  ClearWorldPools();
  ResetObservedRoadObjectSpawns();
  CurrentTrip.roadScroll = 0.5f;
  for (int i = 0; i < 3; ++i) SpawnMotoAhead();
  ASSERT_EQ(ObservedRoadObjectSpawnCount(), 3);
  EXPECT_FLOAT_EQ(ObservedRoadObjectSpawn(0).x, 0.75f);
  EXPECT_FLOAT_EQ(ObservedRoadObjectSpawn(1).x, 0.25f);
  EXPECT_FLOAT_EQ(ObservedRoadObjectSpawn(2).x, 0.75f);
  // World y is screen y minus roadScroll, so one screen ahead (-1.0) at scroll 0.5 gives -1.5.
  EXPECT_FLOAT_EQ(ObservedRoadObjectSpawn(0).y, -1.5f);
  EXPECT_EQ(GetWorldListACount(), 3);
}

}  // namespace

namespace {

TEST(SingleSpawns, OilMinesAndBombersGoToTheirLists) {
  SpawnOilSlickAt(0.3f, -2.0f);
  SpawnMineAt(0.4f, -3.0f, 1);
  SpawnSuicideBomberAt(0.6f, 4.0f);
  // Oil and mines share list B in call order, while the bomber goes to list A. The index 0 lookups
  // need pools and lists that start empty.
  EXPECT_EQ(GetWorldListBCount(), 2);
  EXPECT_EQ(GetWorldListBItem(0), &OilPool.items[0]);
  EXPECT_EQ(GetWorldListBItem(1), &MinePool.items[0]);
  EXPECT_EQ(GetWorldListACount(), 1);
  EXPECT_EQ(GetWorldListAItem(0), &SuicideBomberPool.items[0]);
  // The bomber's distance is passed as a positive 4.0 and stored negated, since ahead is negative
  // y.
  EXPECT_FLOAT_EQ(SuicideBomberPool.items[0].widget.y, -4.0f);
  // Index 2 is the bomber because the oil and the mine were logged first; its run type is drawn at
  // random, so either value is accepted.
  const int runType = ObservedRoadObjectSpawn(2).variant;
  EXPECT_TRUE(runType == 1 || runType == 2);
}

// The cars reach their drops through the events record the top folder installs
// at start-up: each call lands on the road objects' lists.
TEST(SingleSpawns, TheCarsDropsReachTheRoadObjectsThroughTheEvents) {
  Events().spawnOilSlickAt(0.3f, -2.0f);
  Events().spawnMineAt(0.4f, -3.0f, 1);
  ASSERT_EQ(GetWorldListBCount(), 2);
  EXPECT_EQ(GetWorldListBItem(0), &OilPool.items[0]);
  EXPECT_EQ(GetWorldListBItem(1), &MinePool.items[0]);
  GameSrand(1);
  int pieces = 0;
  // The number of pieces per wreck is random, so ten calls are summed through the growth of the
  // pool.
  for (int i = 0; i < 10; ++i) {
    const int before = JunkPool.used;
    Events().spawnWreckDebris(0.5f, 0.5f, &EnnemyCars[0]);
    pieces += JunkPool.used - before;
  }
  EXPECT_GT(pieces, 0);
  EXPECT_EQ(GetWorldListBCount(), 2 + pieces);
}

// A record installed without a call keeps that call's default, which does
// nothing: no call goes through a null pointer.
TEST(SingleSpawns, AnEventLeftOutOfTheRecordDoesNothing) {
  // This is a copy, so it survives the installation of the empty record and can be put back
  // afterwards.
  const GameEvents installed = Events();
  InstallGameEvents(GameEvents{});
  Events().spawnOilSlickAt(0.3f, -2.0f);
  Events().spawnMineAt(0.4f, -3.0f, 1);
  Events().spawnWreckDebris(0.5f, 0.5f, &EnnemyCars[0]);
  // The counts are saved and the record restored before anything is checked, so a failed
  // expectation cannot leave the empty record in place for later tests.
  const int lists = GetWorldListACount() + GetWorldListBCount();
  const int junk = JunkPool.used;
  InstallGameEvents(installed);
  EXPECT_EQ(lists, 0);
  EXPECT_EQ(junk, 0);
  EXPECT_EQ(Events().carSlotModel(3), EnnemyCars[3].model);
}

TEST(SingleSpawns, WreckDebrisStopsWhenTheJunkPoolIsFull) {
  GameSrand(1);
  int pieces = 0;
  for (int i = 0; i < 20; ++i) {
    const int before = JunkPool.used;
    SpawnWreckDebris(0.5f, 0.5f, &EnnemyCars[0]);
    pieces += JunkPool.used - before;
  }
  // Counting 12 tries per wreck gives 240 tries, so the accepted total lies between 48 and 110.4
  // pieces.
  EXPECT_GT(pieces, 20 * 12 * 0.2);
  EXPECT_LT(pieces, 20 * 12 * 0.46);
  // Wreck debris goes to list B, whereas the blast junk of explosions, taken from the same pool,
  // goes to list A.
  EXPECT_EQ(GetWorldListBCount(), pieces);
  for (int i = 0; i < pieces; ++i) EXPECT_NE(JunkPool.items[i].widget.flags & 0x10, 0);
  // Forcing the pool full checks both sides: no piece may be listed without a pool item, and the
  // count may not pass 1024.
  JunkPool.used = 1024;
  const int listed = GetWorldListBCount();
  for (int i = 0; i < 10; ++i) SpawnWreckDebris(0.5f, 0.5f, &EnnemyCars[0]);
  EXPECT_EQ(GetWorldListBCount(), listed);
  EXPECT_EQ(JunkPool.used, 1024);
}

TEST(SingleSpawns, ExplosionsThrowBlastJunk) {
  GameSrand(2);
  int pieces = 0;
  for (int i = 0; i < 50; ++i) SpawnExplosionAt(0.5f, -1.0f);
  pieces = JunkPool.used;
  // Four tries per explosion make 200, so the total must lie between 70 and 130, around a one in
  // two chance per try.
  EXPECT_GT(pieces, 50 * 4 * 0.35);
  EXPECT_LT(pieces, 50 * 4 * 0.65);
  EXPECT_EQ(GetWorldListACount(), pieces);
  for (int i = 0; i < ObservedRoadObjectSpawnCount(); ++i) {
    EXPECT_GE(ObservedRoadObjectSpawn(i).variant, 12);
    EXPECT_LE(ObservedRoadObjectSpawn(i).variant, 15);
  }
}

}  // namespace
}  // namespace waves_test
