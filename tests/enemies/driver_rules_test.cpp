// The driver's own rules: crew loss, the road edge, the player's wreck, the
// periodic re-pick of some models and the stalemate check, each run frame by
// frame at 1/60 s; pattern changes, the trail, steering and lanes.
#include "tests/enemies/driver_fixture.h"

#include <vector>

#include "trip/game_state.h"
#include "trip/trip_state.h"
#include "trip/shuffle_bags.h"
#include "enemies/enemy_car.h"

using namespace driver_test;

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace driver_rules_test {
namespace {

// The first frame (from 1) at which the pattern changed, 0 when it never did.
int FramesUntilChange(EnnemyCar& car, int frames, void (*pin)(EnnemyCar&) = nullptr) {
  // The mark is set anew on each call, so a change before the call does not count and a test can
  // call this several times on one car.
  Mark(car.aiDriver);
  for (int f = 1; f <= frames; ++f) {
    // Pinning comes before the frame, so the driver's rules start each frame from the pinned
    // place, whatever the steering did in the frame before.
    if (pin) pin(car);
    DriverTest::Frame(car);
    if (Changed(car.aiDriver)) return f;
  }
  return 0;
}

// Flag and health are set together, so the seat counts as dead whichever of the two a rule reads.
void KillSeat(EnnemyCar& car, int s) {
  car.seat[s]->dead = 1;
  car.seat[s]->health = 0.0f;
}

// Looks at the bag's initial contents, so patterns already drawn from it still count as members.
// If the lookup leaves n at 0, the answer is false.
bool InBag(int bag, int pattern) {
  const int32_t* ids = nullptr;
  int32_t n = 0;
  GetInitialBagContents(bag, &ids, &n);
  for (int i = 0; i < n; ++i)
    if (ids[i] == pattern) return true;
  return false;
}

}  // namespace

class DriverRules : public DriverTest {};

TEST_F(DriverRules, CrewRuleFiresOnceWhenOneMemberIsLeft) {
  EnnemyCar& car = MakeCar(0, 48);
  car.crewCount = 3;
  // Keeps the stalemate re-pick out of the way. Even with its clock at double rate, 1000 s would
  // take 500 s of frames, and the longest run here is 2 s.
  car.aiDriver.stalematePeriod = 1000.0f;
  KillSeat(car, 3);  // four seated, three stored: the count now equals the stored one
  KillSeat(car, 2);  // one lost against the stored three: kept
  EXPECT_EQ(FramesUntilChange(car, 60), 0);
  EXPECT_EQ(car.aiDriver.flags[kDriverFlagCrewRule], 0);
  KillSeat(car, 1);  // one left: the bag of 12, once
  EXPECT_EQ(FramesUntilChange(car, 1), 1);
  EXPECT_TRUE(InBag(kDrivePatternBag12, car.aiDriver.pattern)) << car.aiDriver.pattern;
  EXPECT_EQ(car.aiDriver.flags[kDriverFlagCrewRule], 1);
  // Never again: not for the last member's loss, nor for heavy damage.
  SetDrivePattern(&car.aiDriver, 48);
  // SetDrivePattern has just drawn a new period of 4 to 8 s. At double rate a 4 s period ends
  // after 120 frames, just inside the run below, so it must be lengthened again.
  car.aiDriver.stalematePeriod = 1000.0f;
  // This is below the damage level that fires the rule for a full crew, so only the flag left at 1
  // holds the rule back.
  SetHealth(car, 0.3f);
  EXPECT_EQ(FramesUntilChange(car, 120), 0);
}

TEST_F(DriverRules, CrewRuleTakesTheRegionBagOnHeavyDamageWithFullCrew) {
  EnnemyCar& car = MakeCar(0, 48);
  car.aiDriver.stalematePeriod = 1000.0f;
  // The two health levels bracket the limit: at 60 of 100 the pattern lasts 30 frames, at 45 it
  // changes in the very first one. No seat is killed, so damage alone is the cause.
  SetHealth(car, 0.6f);
  EXPECT_EQ(FramesUntilChange(car, 30), 0);
  SetHealth(car, 0.45f);
  EXPECT_EQ(FramesUntilChange(car, 1), 1);
  EXPECT_EQ(car.aiDriver.flags[kDriverFlagCrewRule], 1);
}

TEST_F(DriverRules, EdgeRetreatWaitsForStageThreeAndAboutOneSecond) {
  // The lambda captures nothing, so it converts to the plain function pointer that
  // FramesUntilChange takes. It holds the car near the left edge, where steering would otherwise
  // carry it away.
  auto pinLeft = [](EnnemyCar& c) {
    c.widget.x = 0.15f;
    c.widget.y = 0.4f;
  };
  struct Case {
    int stage;
    uint32_t seed;
  };
  for (const Case& c : {Case{1, 1}, Case{2, 2}}) {
    EnnemyCar& car = MakeCar(0, 48, 0.15f, 0.4f, c.seed);
    // Set after MakeCar, so that nothing in the car's set-up can overwrite the stage.
    CurrentTrip.stageNumber = c.stage;
    car.aiDriver.stalematePeriod = 1000.0f;
    EXPECT_EQ(FramesUntilChange(car, 600, pinLeft), 0) << "stage " << c.stage;
  }
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    EnnemyCar& car = MakeCar(0, 48, 0.15f, 0.4f, seed);
    CurrentTrip.stageNumber = 3;
    // Read before any frame runs, because the clock moves on from this value and the expected time
    // depends on it.
    const float start = car.aiDriver.edgeClock;
    EXPECT_GE(start, -0.1f);
    EXPECT_LE(start, 0.1f);
    car.aiDriver.stalematePeriod = 1000.0f;
    const int f = FramesUntilChange(car, 600, pinLeft);
    EXPECT_GE(f, 53) << seed;  // 0.9 s
    EXPECT_LE(f, 67) << seed;  // 1.1 s
    // The clock runs from its start value up to 1. A start of 0.05 leaves 0.95 s, which is 57
    // frames; the tolerance allows about one frame of float rounding.
    EXPECT_NEAR(f * kFrame, 1.0f - start, kFrame * 1.01f) << seed;
    EXPECT_TRUE(InBag(kDrivePatternBag12, car.aiDriver.pattern));
    // Once per car.
    car.aiDriver.stalematePeriod = 1000.0f;
    // The car stays pinned at the edge for 5 s, several times the wait of about 1 s, so a second
    // retreat would have time to show.
    EXPECT_EQ(FramesUntilChange(car, 300, pinLeft), 0);
  }
}

TEST_F(DriverRules, PlayerWreckSendsMostCarsToPatternZeroWithTheirGain) {
  struct Case {
    int model;
    bool keeps;
  } cases[] = {{0, false}, {27, false}, {35, false}, {52, false}, {106, false}, {98, true},
               {100, true}, {101, true}, {102, true}, {103, true}, {107, true}};
  for (const Case& c : cases) {
    // The case before left a hull zone at 0, so the player must be whole again before the next car
    // is made.
    HealPlayer();
    EnnemyCar& car = MakeCar(c.model, 48);
    ASSERT_EQ(car.aiDriver.steeringGain, 2.0f);
    car.aiDriver.stalematePeriod = 1000.0f;
    // One zone at 0 is enough to count as a wreck; the other three need no damage. The next test
    // does the same with zone 0.
    PlayerCarObject.hull.SetZone(1, 0.0f);  // wrecked
    for (int f = 0; f < 120; ++f) {
      Frame(car);
      if (c.keeps) {
        ASSERT_EQ(car.aiDriver.pattern, 48) << c.model;
      } else {
        ASSERT_EQ(car.aiDriver.pattern, 0) << c.model;
        // Pattern 0 runs with the gain of the pattern it replaced, here the 2 of pattern 48.
        ASSERT_EQ(car.aiDriver.steeringGain, 2.0f) << c.model;
      }
      // The flag is raised for the models that keep their pattern too, so it records the wreck and
      // not a change of pattern.
      ASSERT_EQ(car.aiDriver.flags[kDriverFlagWreckedPlayer], 1);
    }
  }
}

TEST_F(DriverRules, AnotherPatternUnderAWreckedPlayerFallsBackNextFrame) {
  EnnemyCar& car = MakeCar(0, 48);
  PlayerCarObject.hull.SetZone(0, 0.0f);
  Frame(car);
  ASSERT_EQ(car.aiDriver.pattern, 0);
  // The wreck flag is already up from the first frame, so this shows that the fall back to pattern
  // 0 is repeated and not done once. The gain of 4 that comes with pattern 12 outlives it.
  SetDrivePattern(&car.aiDriver, 12);
  Frame(car);
  EXPECT_EQ(car.aiDriver.pattern, 0);
  EXPECT_EQ(car.aiDriver.steeringGain, 4.0f);
}

TEST_F(DriverRules, SomeModelsRepickEverySixSecondsAndBossesNever) {
  for (int model : {22, 23, 24, 25, 98, 106}) {
    EnnemyCar& car = MakeCar(model, 48);
    car.aiDriver.stalematePeriod = 1000.0f;
    const int f = FramesUntilChange(car, 600);
    // Six seconds are 360 frames; the two extra frames allow for rounding in the summed frame
    // times.
    EXPECT_GE(f, 360) << model;
    EXPECT_LE(f, 362) << model;
  }
  for (int model : {27, 28, 29, 30, 31, 32, 33, 34, 35, 100, 101, 102, 103}) {
    EnnemyCar& car = MakeCar(model, 48);
    // With a stored crew of 4 and only seat 0 alive, the crew rule's condition is met. The
    // stalemate period keeps its drawn 4 to 8 s, so that rule has time to act in the 20 s as well.
    car.crewCount = 4;
    KillSeat(car, 1);
    KillSeat(car, 2);
    KillSeat(car, 3);  // the crew rule would fire on others
    EXPECT_EQ(FramesUntilChange(car, 20 * 60), 0) << model;
  }
}

TEST_F(DriverRules, StalemateRepicksAfterHalfThePeriodOfStillness) {
  struct Case {
    int model;
    int pattern;
    int character;  // of the driver, -1 unchanged
    float y;
    float rate;  // clock rate, 0 for never
  } cases[] = {
      {0, 48, -1, 0.4f, 2.0f},   {0, 12, -1, 0.4f, 2.0f},   {0, 48, 34, 0.4f, 5.0f}, {0, 48, 35, 0.4f, 3.5f},
      {27, 48, -1, 0.4f, 0.0f},  {35, 48, -1, 0.4f, 0.0f},  {100, 48, -1, 0.4f, 0.0f},
      {105, 48, -1, 0.4f, 0.0f}, {0, 49, -1, 0.4f, 0.0f},   {0, 62, -1, 0.4f, 0.0f},
      {0, 48, -1, -0.3f, 0.0f},  {0, 48, -1, -0.02f, 0.0f},
  };
  for (const Case& c : cases) {
    EnnemyCar& car = MakeCar(c.model, c.pattern, 0.5f, c.y);
    // Seat 0 is the driver's. Character 34 or 35 there speeds up the stalemate clock of the same
    // model.
    if (c.character >= 0) car.seat[0]->character = c.character;
    car.aiDriver.stalematePeriod = 6.0f;
    const float y = c.y;
    // A lambda that captured y would not convert to a function pointer. A static variable can be
    // used without capture, so it carries the height of the current case.
    static float pinnedY;
    pinnedY = y;
    auto pin = [](EnnemyCar& k) {
      k.widget.y = pinnedY;
      k.widget.x = 0.5f;
    };
    const int f = FramesUntilChange(car, 10 * 60, pin);
    if (c.rate == 0.0f) {
      EXPECT_EQ(f, 0) << c.model << " " << c.pattern << " " << c.y;
    } else {
      // A 6 s period at rate 2 gives 3 s or 180 frames, at rate 5 it gives 72, and at 3.5 it gives
      // 102.9, rounded up to 103. The small subtraction stops a quotient just above a whole number
      // from gaining a frame.
      const int expected = static_cast<int>(std::ceil(6.0f / c.rate / kFrame - 1e-3f));
      EXPECT_NEAR(f, expected, 1) << c.model << " " << c.character;
    }
  }
}

TEST_F(DriverRules, NoStalemateWhileThePlayerTakesDamage) {
  EnnemyCar& car = MakeCar(0, 48);
  // Without damage this period would end after 2 s at double rate, well inside the 10 s that are
  // run.
  car.aiDriver.stalematePeriod = 4.0f;
  Mark(car.aiDriver);
  for (int f = 0; f < 10 * 60; ++f) {
    // Zone 2 loses 0.01 a frame and ends at 94.01, so damage is fresh in each later frame while
    // the player stays far from a wreck, which would change the pattern by another rule.
    PlayerCarObject.hull.SetZone(2, 100.0f - 0.01f * static_cast<float>(f));
    Frame(car);
  }
  EXPECT_FALSE(Changed(car.aiDriver));
}

TEST_F(DriverRules, StalematePeriodIsFourToEightSeconds) {
  EnnemyCar& car = MakeCar(0, 0);
  for (int i = 0; i < 200; ++i) {
    // Runs through patterns 0 to 47 four times and a little more, so the ranges are checked over
    // many draws and not for one pattern.
    SetDrivePattern(&car.aiDriver, i % 48);
    EXPECT_GE(car.aiDriver.stalematePeriod, 4.0f);
    EXPECT_LT(car.aiDriver.stalematePeriod, 8.0f);
    EXPECT_GE(car.aiDriver.spareValue, 1.0f);
    EXPECT_LT(car.aiDriver.spareValue, 3.0f);
  }
}

// ---- Pattern changes ----

TEST_F(DriverRules, PatternNumbersOutsideTheTableRunPatternZero) {
  EnnemyCar& car = MakeCar(0, 48);
  for (int bad : {68, 69, 1000, -1, -68, -2147483647}) {
    // Starting from 48 each time proves that the 0 below comes from the bad number and is not left
    // over from the round before.
    SetDrivePattern(&car.aiDriver, 48);
    SetDrivePattern(&car.aiDriver, bad);
    EXPECT_EQ(car.aiDriver.pattern, 0) << bad;
    // The update function must fall back along with the number, since a number of 0 with another
    // pattern's function would still drive wrongly.
    EXPECT_EQ(car.aiDriver.update, GetDrivePatternUpdate(0)) << bad;
    EXPECT_GE(car.aiDriver.waypointCount, 1);
    for (int f = 0; f < 30; ++f) Frame(car);
    EXPECT_TRUE(std::isfinite(car.widget.x));
  }
}

TEST_F(DriverRules, ResetKeepsTheOneShotFlagsAndTheEdgeClock) {
  EnnemyCar& car = MakeCar(0, 48);
  AIDriver& d = car.aiDriver;
  // All flags go up first, so those found at 0 after the change were cleared by it and those still
  // at 1 were kept.
  for (uint8_t& f : d.flags) f = 1;
  d.edgeClock = 0.42f;
  d.steeringGain = 9.0f;
  d.mountExtension[2] = 0.9f;
  d.weaponSwapBlend = 0.2f;
  SetDrivePattern(&d, 12);
  EXPECT_EQ(d.flags[kDriverFlagCrewRule], 1);
  EXPECT_EQ(d.flags[kDriverFlagEdgeRetreat], 1);
  EXPECT_EQ(d.flags[kDriverFlagLaneSteering], 1);
  for (int i : {2, 3, 4, 5}) EXPECT_EQ(d.flags[i], 0) << i;
  EXPECT_EQ(d.edgeClock, 0.42f);
  EXPECT_EQ(d.steeringGain, 4.0f);
  EXPECT_EQ(d.mountExtension[2], 0.1f);
  EXPECT_EQ(d.weaponSwapBlend, 1.0f);
  EXPECT_EQ(d.bossWear, 0.8f);
  // Unlike a pattern change, this call clears the two one-shot flags and draws a new edge clock
  // within 0.1 of 0, so both rules can fire again.
  RollOffset(d);
  EXPECT_EQ(d.flags[kDriverFlagCrewRule], 0);
  EXPECT_EQ(d.flags[kDriverFlagEdgeRetreat], 0);
  EXPECT_LE(std::fabs(d.edgeClock), 0.1f);
}

TEST_F(DriverRules, PursuitPatterns) {
  // Runs past both ends of the two ranges, so their neighbours 10, 20, 39 and 48, and negative
  // numbers, must answer false.
  for (int p = -2; p < 70; ++p)
    EXPECT_EQ(IsPursuitPattern(p), (p >= 11 && p <= 19) || (p >= 40 && p <= 47)) << p;
}

TEST_F(DriverRules, BumpedCarsTakeARegionPatternUnlessSpecial) {
  struct Case {
    int model, pattern;
    bool changes;
  } cases[] = {{0, 48, true}, {60, 12, true}, {27, 48, false}, {35, 48, false}, {41, 48, false},
               {44, 48, false}, {50, 48, false}, {100, 48, false}, {103, 48, false}, {0, 49, false},
               {0, 62, false}, {104, 48, true}};
  for (const Case& c : cases) {
    EnnemyCar& car = MakeCar(c.model, c.pattern);
    // The mark has to follow MakeCar, which sets the pattern. No frame is run, so only the direct
    // call below can remove it.
    Mark(car.aiDriver);
    PickRegionDrivePattern(&car);
    // Either the model or the running pattern can block the change: model 27 keeps pattern 48, and
    // model 0 keeps 49 and 62.
    EXPECT_EQ(Changed(car.aiDriver), c.changes) << c.model << " " << c.pattern;
  }
}

// ---- Trail ----

TEST_F(DriverRules, TrailTakesOneSampleEveryTenthOfASecond) {
  EnnemyCar& car = MakeCar(0, 48);
  AIDriver& d = car.aiDriver;
  for (int i = 0; i < 64; ++i) {
    float x, y;
    d.GetTrailSample(i, &x, &y);
    EXPECT_EQ(x, 0.5f);
    EXPECT_EQ(y, 0.5f);
  }
  // Samples k back are (cursor - k) mod 64: the player moves 0.001 per sample.
  for (int s = 1; s <= 100; ++s) {
    PlacePlayer(0.3f + 0.001f * static_cast<float>(s), 0.6f);
    // The two steps add up to 0.1001 s, just over the sampling interval, so each round stores one
    // sample. The excess over 100 rounds is only 0.01 s, too little for an extra one.
    RecordPlayerTrail(d, 0.05f);
    RecordPlayerTrail(d, 0.0501f);
  }
  EXPECT_EQ(d.trailCursor, 100 % 64);
  for (int k : {0, 1, 8, 32, 63}) {
    float x, y;
    d.GetTrailSample(k, &x, &y);
    // The newest sample, k = 0, holds 0.4. With the cursor at 36, k = 63 wraps round to slot 37,
    // written in round 37 and so holding 0.337.
    EXPECT_NEAR(x, 0.3f + 0.001f * static_cast<float>(100 - k), 1e-6f) << k;
    EXPECT_EQ(y, 0.6f);
  }
  // After a change every sample is the centre again and 6.4 s refill it.
  SetDrivePattern(&d, 14);
  PlacePlayer(0.7f, 0.8f);
  int centre = 64;
  for (int f = 0; f < 384; ++f) RecordPlayerTrail(d, kFrame);
  centre = 0;
  for (int i = 0; i < 64; ++i) centre += d.trail[i][0] == 0.5f ? 1 : 0;
  EXPECT_LE(centre, 1);  // 384 frames = 6.4 s: 63 or 64 samples, by float rounding
  // Another 0.2 s brings about two more samples, enough to overwrite a last centre sample left by
  // rounding.
  for (int f = 0; f < 12; ++f) RecordPlayerTrail(d, kFrame);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(d.trail[i][0], 0.7f) << i;
}

// ---- Steering ----

TEST_F(DriverRules, SteerTowardAveragesTheRingAndClampsBySpeed) {
  EnnemyCar& car = MakeCar(0, 48);
  AIDriver& d = car.aiDriver;
  SetDrivePattern(&d, 48);
  // A gain of 1 and no stats or mounts leave the request unscaled, so the figures below follow
  // from the ring mean and c alone.
  d.steeringGain = 1.0f;
  for (int& s : car.stats) s = 0;
  for (uint8_t& t : car.mounts.mountType) t = 0;
  const float c = GetTuningByKind(0);
  // One request of (0.016, 0) in an empty ring moves by the mean 0.001 x dt.
  float move[2] = {0.016f, 0.0f};
  const float x0 = car.widget.x;
  SteerToward(&d, &car, 1.0f, move, false);
  // SteerToward writes the averaged request back into move: 0.016 over 16 slots is 0.001, though
  // only one slot has been filled.
  EXPECT_NEAR(move[0], 0.001f, 1e-7f);
  EXPECT_NEAR(car.widget.x - x0, std::min(0.001f, 0.5f * c), 1e-6f);
  EXPECT_EQ(d.ringCursor, 1);
  // Large requests are clamped by (1 + 0.25 stat) x c x 0.5.
  struct Case {
    int model, stat1, stat2, stat3, mounts;
    float dy;
    float limitX, limitY;
  } cases[] = {
      {0, 0, 0, 0, 0, 10.0f, 0.5f, 0.5f},       {0, 2, 0, 4, 0, 10.0f, 0.75f, 1.0f},
      {0, 2, 3, 0, 0, -10.0f, 0.75f, 0.875f},   {0, 0, 0, 0, 3, 10.0f, 0.5f * 0.94f, 0.5f * 0.94f},
      {30, 4, 4, 4, 0, 10.0f, 3.0f, 3.0f},      {100, 0, 0, 0, 0, -10.0f, 3.0f, 3.0f},
      {108, 0, 0, 0, 2, 10.0f, 3.0f * 0.96f, 3.0f * 0.96f}, {109, 0, 0, 0, 0, 10.0f, 0.5f, 0.5f},
  };
  for (const Case& k : cases) {
    EnnemyCar& e = MakeCar(k.model, 48);
    SetDrivePattern(&e.aiDriver, 48);
    e.stats[1] = k.stat1;
    e.stats[2] = k.stat2;
    e.stats[3] = k.stat3;
    // Each filled mount takes 2 % off the limit, so three give 0.94. Stat 1 acts on x, stat 2 on
    // upward and stat 3 on downward movement: a stat 2 of 3 gives 1.75 x 0.5 = 0.875.
    for (int i = 0; i < 8; ++i) {
      e.mounts.mountType[i] = i < k.mounts ? 1 : 0;
      e.mounts.mountHealth[i] = 10.0f;
    }
    const float ck = GetTuningByKind(k.model);
    for (int i = 0; i < 16; ++i) {
      // The request is rebuilt on every pass, because the call overwrites it with the mean.
      float m[2] = {10.0f, k.dy};
      const float x = e.widget.x, y = e.widget.y;
      SteerToward(&e.aiDriver, &e, 0.01f, m, false);
      // Only the sixteenth pass is measured, when every slot holds the large request and the mean
      // no longer includes empty ones.
      if (i == 15) {
        EXPECT_NEAR((e.widget.x - x) / 0.01f, k.limitX * ck, 1e-3f) << k.model;
        EXPECT_NEAR(std::fabs(e.widget.y - y) / 0.01f, k.limitY * ck, 1e-3f) << k.model;
      }
    }
  }
}

TEST_F(DriverRules, Model5WithDriver34IsSixTimesFaster) {
  EnnemyCar& car = MakeCar(5, 48);
  SetDrivePattern(&car.aiDriver, 48);
  for (int& s : car.stats) s = 0;
  for (uint8_t& t : car.mounts.mountType) t = 0;
  auto speed = [&]() {
    // Filling the whole ring brings the mean to the full request at once, so a single short step
    // shows the clamped speed.
    for (float(&r)[2] : car.aiDriver.moveRing) r[0] = r[1] = 10.0f;
    float m[2] = {10.0f, 0.0f};
    const float x = car.widget.x;
    SteerToward(&car.aiDriver, &car, 0.001f, m, true);
    const float v = (car.widget.x - x) / 0.001f;
    // Puts the car back, so both measurements start from the same place.
    car.widget.x = 0.5f;
    return v;
  };
  const float plain = speed();
  car.seat[0]->character = 34;
  EXPECT_NEAR(speed(), plain * 6.0f, plain * 1e-3f);
}

TEST_F(DriverRules, DeadDriversDriftDownAndBossesStandStill) {
  for (int model : {0, 12, 27, 33, 35}) {
    EnnemyCar& car = MakeCar(model, 48);
    KillSeat(car, 0);
    const float x = car.widget.x, y = car.widget.y;
    for (int f = 0; f < 60; ++f) {
      // The request points up and to the right, yet the car sinks 0.125 in one second, so a dead
      // driver's request does not steer. Models 27 to 35 do not move at all.
      float m[2] = {0.3f, -0.3f};
      SteerToward(&car.aiDriver, &car, kFrame, m, false);
    }
    if (model >= 27 && model <= 35) {
      EXPECT_EQ(car.widget.x, x) << model;
      EXPECT_EQ(car.widget.y, y) << model;
    } else {
      EXPECT_NEAR(car.widget.y - y, 0.125f, 1e-4f) << model;
      EXPECT_LT(std::fabs(car.widget.x - x), 0.5f) << model;
    }
  }
}

TEST_F(DriverRules, TheRingCursorIsKeptInsideTheRing) {
  EnnemyCar& car = MakeCar(0, 48);
  for (int bad : {16, 17, -1, 1000, -1000}) {
    // The cursor must be brought into 0 to 15 before it indexes the ring, or the step would write
    // outside it. A plain remainder is not enough for negative values, as -1 % 16 is -1 in C++.
    car.aiDriver.ringCursor = bad;
    float m[2] = {0.0f, 0.0f};
    SteerToward(&car.aiDriver, &car, kFrame, m, false);
    EXPECT_GE(car.aiDriver.ringCursor, 0);
    EXPECT_LT(car.aiDriver.ringCursor, 16);
  }
}

TEST_F(DriverRules, ModelsFiftyTwoToFiftyFiveLayAMineEverySecond) {
  for (int model : {51, 52, 53, 54, 55, 56}) {
    // Each model starts from a full reset, so mines and positions of the one before do not carry
    // over. The player's set-up has to be repeated after it.
    ResetGameState();
    HealPlayer();
    PlayerCarObject.widget.texture = &DriverCarPicture();
    PlacePlayer(0.5f, 0.75f);
    // A scroll other than 0 shows whether the mine's height takes the road's movement into
    // account.
    CurrentTrip.roadScroll = 0.25f;
    EnnemyCar& car = MakeCar(model, 48);
    const int before = MinePool.used;
    float seenX = 0.0f, seenY = 0.0f;
    for (int f = 0; f < 181; ++f) {
      UpdateDriver(car.aiDriver, &car, kFrame);
      // A seenX of 0 means that no mine has been seen yet, so the car's place is stored only at
      // the end of the frame that laid the first one.
      if (MinePool.used == before + 1 && seenX == 0.0f) {
        seenX = car.widget.x;
        seenY = car.widget.y;
      }
    }
    // Models 51 and 56 lie just outside the range and must lay nothing.
    const bool lays = model >= 52 && model <= 55;
    EXPECT_EQ(MinePool.used - before, lays ? 2 : 0) << model;  // after 1.0x s and 2.0x s
    if (lays) {
      const Mine& m = MinePool.items[before];
      EXPECT_NEAR(m.widget.x, seenX, 0.01f) << model;
      // The mine lies 0.2 below the car, less the road scroll: a car at 0.4 with a scroll of 0.25
      // gives 0.35.
      EXPECT_NEAR(m.widget.y, seenY - 0.25f + 0.2f, 0.01f) << model;
    }
  }
}
}  // namespace driver_rules_test
