// The crew gunner controller: the rate table, the fire gates, the burst
// patterns, the synchronised patterns and the record's save.
#include <cmath>
#include <set>

#include "enemies/crew_gunner.h"
#include "enemies/enemy_driver.h"
#include "tests/support/recording_observer.h"
#include "cars/crew_weapons.h"
#include "tests/support/save_harness.h"
#include "tests/support/projectile_fixture.h"
#include "trip/game_state.h"
#include "enemies/enemy_car.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace gunner_test {
namespace {

using Gunners = ProjectileFight;

// One expected row of GetGunnerFireRate: its four inputs, the rate returned, and the flag it
// writes through its last argument.
struct RateRow {
  int model, phase, weapon, pattern;
  float rate;
  bool follows;
};

TEST(GunnerRates, ByWeaponPatternAndTurretPhase) {
  // Models 80 to 84, 92 and 109 take their rate from the phase and disregard weapon and pattern.
  // Weapon 36 on pattern 78 gives 2 per second on model 10, but 32 on model 109 in phase 2. A
  // phase without a rate, such as 9, gives 0.
  const RateRow rows[] = {
      {10, 0, 0, 2, 2.5f, false},   {10, 0, 1, 2, 16.0f, false},  {10, 0, 1, 79, 128.0f, false},
      {10, 0, 2, 2, 1.0f, false},   {10, 0, 3, 2, 1.5f, false},   {10, 0, 4, 2, 64.0f, false},
      {10, 0, 5, 2, 5.0f, false},   {10, 0, 6, 2, 0.33f, true},   {10, 0, 7, 2, 24.0f, false},
      {10, 0, 36, 2, 0.5f, false},  {10, 0, 36, 78, 2.0f, false}, {10, 0, 36, 85, 2.0f, false},
      {10, 0, 36, 90, 2.0f, false}, {10, 0, 36, 93, 2.0f, false}, {10, 0, 36, 79, 0.5f, false},
      {10, 0, 53, 2, 2.0f, true},   {10, 0, 54, 2, 0.75f, true},  {10, 0, 55, 2, 128.0f, true},
      {10, 0, 56, 2, 75.0f, true},  {10, 0, 61, 2, -1.0f, false}, {10, 0, 62, 2, 32.0f, true},
      {10, 0, 63, 2, 8.0f, true},   {10, 0, 64, 2, 0.5f, true},   {10, 0, 65, 2, 1.0f, true},
      {10, 0, 66, 2, 64.0f, true},  {10, 0, 8, 2, 0.0f, false},   {10, 0, 68, 2, 0.0f, false},
      {80, 0, 0, 2, 1.5f, true},    {81, 1, 0, 2, 64.0f, true},   {82, 2, 0, 2, 32.0f, true},
      {83, 3, 0, 2, 8.0f, true},    {84, 4, 0, 2, 0.75f, true},   {92, 5, 0, 2, 1.0f, true},
      {109, 2, 36, 78, 32.0f, true}, {109, 9, 0, 2, 0.0f, true},
  };
  for (const RateRow& r : rows) {
    // The flag starts as the opposite of the expected value, so a row passes only if the function
    // writes it, including the rows that expect false.
    bool follows = !r.follows;
    EXPECT_FLOAT_EQ(GetGunnerFireRate(r.model, r.phase, r.weapon, r.pattern, &follows), r.rate)
        << "model " << r.model << " phase " << r.phase << " weapon " << r.weapon << " pattern " << r.pattern;
    EXPECT_EQ(follows, r.follows) << "model " << r.model << " weapon " << r.weapon;
  }
}

// A gunner of seat 1 with weapon w on pattern p, ready to fire.
CrewGunner& Arm(EnnemyCar& car, int weapon, int pattern, bool gate = false) {
  // The order matters: SetAimPattern clears burstGating, so the gate must be set after it. The
  // reference returned is the car's own gunner 1, so one taken earlier stays valid and sees every
  // later call of Arm.
  CrewGunner& g = car.gunner[1];
  SetAimPattern(&g, pattern);
  g.burstGating = gate ? 1 : 0;
  car.crew[1].weapon = weapon;
  car.crew[1].weaponTimer = 1.0f;
  return g;
}

TEST_F(Gunners, Weapon6SetsTheHeadingToTheAimFirstAndFiresAtAThirdPerSecond) {
  CrewGunner& g = Arm(Enemy(), 6, 91);
  Passenger& m = Enemy().crew[1];
  m.weaponTimer = 0.0f;
  SetMemberAimAngle(&m, 1.0f);
  SetMemberBodyAngle(&m, 1.0f);
  // The heading starts well away from the aim of 1.0. If the blend ran from the old heading, the
  // member would end somewhere between 1.0 and 2.5.
  m.SetHeading(2.5f);
  // One second at 0.33 per second takes the timer from 0 to 0.33, short of the 1 needed for a
  // shot, so nothing resets it before the check.
  UpdateGunner(g, &Enemy(), &m, 1.0f, true);
  EXPECT_NEAR(m.weaponTimer, 0.33f, 1e-5f);
  EXPECT_NEAR(m.GetHeading(), 1.0f, 1e-5f);  // the aim first, then the blend keeps it
}

TEST_F(Gunners, FireGates) {
  ResetObservedSpawns();
  // Patterns 0 and 1 without the burst gate never fire.
  for (int p : {0, 1}) {
    CrewGunner& g = Arm(Enemy(), 0, p);
    for (int i = 0; i < 50; ++i) {
      // The timer is made ready on each round, so that the pattern is the only thing left that can
      // keep the gunner silent.
      Enemy().crew[1].weaponTimer = 1.0f;
      UpdateGunner(g, &Enemy(), &Enemy().crew[1], 0.016f, true);
    }
    EXPECT_EQ(ObservedEventCount("GunnerShot"), 0) << p;
  }
  // A pattern set after set-up fires without beats.
  CrewGunner& g = Arm(Enemy(), 0, 5);
  UpdateGunner(g, &Enemy(), &Enemy().crew[1], 0.016f, true);
  EXPECT_EQ(ObservedEventCount("GunnerShot"), 1);
  EXPECT_EQ(Enemy().crew[1].weaponTimer, 0.0f);
  // The burst gate closes on an off beat; weapon 4 ignores its pattern.
  for (uint8_t& b : g.burstPattern) b = 0;
  g.burstGating = 1;
  Enemy().crew[1].weaponTimer = 1.0f;
  UpdateGunner(g, &Enemy(), &Enemy().crew[1], 0.016f, true);
  EXPECT_EQ(ObservedEventCount("GunnerShot"), 1);
  EXPECT_EQ(g.fireAllowed, 0);
  Enemy().crew[1].weapon = 4;
  g.fireAllowed = 1;
  Enemy().crew[1].weaponTimer = 1.0f;
  UpdateGunner(g, &Enemy(), &Enemy().crew[1], 0.016f, true);
  EXPECT_EQ(ObservedEventCount("GunnerShot"), 2);
  // The caller's mayFire and a car whose top edge is below the screen.
  Enemy().crew[1].weapon = 0;
  g.burstGating = 0;
  Enemy().crew[1].weaponTimer = 1.0f;
  UpdateGunner(g, &Enemy(), &Enemy().crew[1], 0.016f, false);
  EXPECT_EQ(ObservedEventCount("GunnerShot"), 2);
  Enemy().widget.y = 1.11f;  // half height 0.1: top edge at 1.01
  Enemy().crew[1].weaponTimer = 1.0f;
  // Heading 0 is a marker: the check below can tell that the gunner turned towards its target
  // although the shot was withheld.
  Enemy().crew[1].SetHeading(0.0f);
  UpdateGunner(g, &Enemy(), &Enemy().crew[1], 0.016f, true);
  EXPECT_EQ(ObservedEventCount("GunnerShot"), 2);
  EXPECT_NE(Enemy().crew[1].GetHeading(), 0.0f);  // it still aims
  // The top edge is now at 1.09 - 0.1 = 0.99, just on the screen. The timer needs no new charge,
  // because the blocked step did not spend the old one.
  Enemy().widget.y = 1.09f;
  UpdateGunner(g, &Enemy(), &Enemy().crew[1], 0.016f, true);
  EXPECT_EQ(ObservedEventCount("GunnerShot"), 3);
}

TEST_F(Gunners, SomeModelsHoldFireWhileThePlayerIsWrecked) {
  CurrentRun.playerWrecked = 1;
  const struct {
    int model;
    // The rows sit on both sides of the limits: 26 holds fire and 27 shoots, 35 holds and 36
    // shoots, 51 holds and 52 shoots.
    bool fires;
  } cases[] = {{0, false}, {26, false}, {35, false}, {44, false}, {51, false}, {27, true}, {52, true}, {36, true}};
  for (const auto& c : cases) {
    ResetObservedEvents();
    Enemy().model = c.model;
    CrewGunner& g = Arm(Enemy(), 0, 5);
    UpdateGunner(g, &Enemy(), &Enemy().crew[1], 0.016f, true);
    EXPECT_EQ(ObservedEventCount("GunnerShot"), c.fires ? 1 : 0) << c.model;
  }
}

TEST_F(Gunners, Weapon65FiresNothingAndTurretPhaseFiveNeither) {
  ResetObservedSpawns();
  CrewGunner& g = Arm(Enemy(), 65, 5);
  UpdateGunner(g, &Enemy(), &Enemy().crew[1], 0.016f, true);
  EXPECT_EQ(ObservedEventCount("GunnerShot"), 0);
  EXPECT_EQ(ObservedSpawnCount(), 0);
  // The charge is spent although nothing is spawned, so weapon 65 still runs through its firing
  // cycle.
  EXPECT_EQ(Enemy().crew[1].weaponTimer, 0.0f);
  Enemy().model = 80;
  Enemy().bossPhase = 5;
  Arm(Enemy(), 0, 5);
  UpdateGunner(g, &Enemy(), &Enemy().crew[1], 0.016f, true);
  EXPECT_EQ(ObservedEventCount("GunnerShot"), 0);
  // Only the phase changes between the two halves. The shot that follows shows that phase 5 was
  // the reason for the silence, and not model 80 itself.
  Enemy().bossPhase = 0;
  Arm(Enemy(), 0, 5);
  UpdateGunner(g, &Enemy(), &Enemy().crew[1], 0.016f, true);
  EXPECT_EQ(ObservedEventCount("GunnerShot"), 1);
}

TEST_F(Gunners, Model98DrawsANewPatternEveryFiveSeconds) {
  Enemy().model = 98;
  CrewGunner& g = Arm(Enemy(), 68, 91);
  // These steps add up to 4.9 seconds. The last step is 0.11 and not 0.1, so the total of 5.01
  // passes the mark whatever rounding the 49 additions left behind.
  for (int i = 0; i < 49; ++i) UpdateGunner(g, &Enemy(), &Enemy().crew[1], 0.1f, true);
  EXPECT_EQ(g.aimPattern, 91);
  UpdateGunner(g, &Enemy(), &Enemy().crew[1], 0.11f, true);
  EXPECT_NE(g.aimPattern, 91);
  EXPECT_FLOAT_EQ(g.rerollClock, 0.0f);
}

TEST(GunnerPatterns, SetAimPatternMapsOutOfRangeTo38AndResets) {
  CrewGunner g;
  for (uint8_t& b : g.burstPattern) b = 1;
  g.side = 1;
  g.burstGating = 1;
  g.burstRate = 8.0f;
  // The table ends at 93, so 94 is the first number outside it. Numbers above and below the table
  // both become 38, and the path, gate and rate are set up for that pattern.
  SetAimPattern(&g, 94);
  EXPECT_EQ(g.aimPattern, 38);
  EXPECT_GE(g.pathCount, 1);
  EXPECT_LE(g.pathCount, 16);
  EXPECT_EQ(g.burstGating, 0);
  EXPECT_FLOAT_EQ(g.burstRate, 1.0f);
  EXPECT_EQ(g.side, 1);  // kept
  EXPECT_EQ(g.burstPattern[3], 1);
  SetAimPattern(&g, -7);
  EXPECT_EQ(g.aimPattern, 38);
}

TEST(GunnerPatterns, TooFewBeatsBecomeAlternating) {
  // Many draws: each keeps more beats on than its floor, or alternates.
  GameSrand(5);
  void (*roll[3])(CrewGunner*) = {RollBurstPattern4, RollBurstPattern8, RollBurstPattern16};
  const int fewestOn[3] = {4, 6, 5};  // of 16 beats, when not alternating
  int alternatingSeen = 0;
  for (int i = 0; i < 600; ++i) {
    CrewGunner g;
    roll[i % 3](&g);
    int ones = 0;
    bool alternating = true;
    for (int k = 0; k < 16; ++k) {
      ones += g.burstPattern[k];
      // Alternating means off on even beats and on for odd ones, which gives eight beats on.
      alternating = alternating && g.burstPattern[k] == (k & 1);
    }
    alternatingSeen += alternating ? 1 : 0;
    EXPECT_TRUE(alternating || ones >= fewestOn[i % 3]) << i;
    const int period = i % 3 == 0 ? 4 : (i % 3 == 1 ? 8 : 16);
    // A pattern of period 4 or 8 must repeat itself across the sixteen beats. For period 16 the
    // loop body does not run, since there is nothing to compare.
    for (int k = 0; k + period < 16; ++k) EXPECT_EQ(g.burstPattern[k], g.burstPattern[k + period]) << i;
  }
  // At least one draw must have used the fallback, or the test would say nothing about patterns
  // with too few beats.
  EXPECT_GT(alternatingSeen, 0);
}

// ---- Synchronised patterns ----

struct SyncRow {
  // The role goes into the gunner's orderNumber. The step, clock and blend go into the car's
  // driver, which is how several gunners stay in time with one another.
  int pattern, role, sub;
  float clock, blend;
  bool fires;
  float heading;  // NAN: not checked
};

TEST_F(Gunners, SynchronisedPatternsFollowTheDriversStepAndClock) {
  // Rows often come in pairs that differ in one input. Pattern 82 in step 3 holds at clock 0.4 and
  // fires at 0.5, pattern 90 in step 2 waits until the blend is 1, and pattern 88 in step 2 fires
  // for role 0 but not for role 2.
  const SyncRow rows[] = {
      {77, 0, 0, 0.0f, 1.0f, true, kPi},     {77, 0, 1, 0.0f, 1.0f, false, kPi},
      {80, 0, 2, 0.0f, 1.0f, true, NAN},     {80, 0, 0, 0.0f, 1.0f, false, NAN},
      {82, 0, 0, 0.9f, 1.0f, false, NAN},    {82, 0, 10, 0.0f, 1.0f, true, NAN},
      {82, 0, 3, 0.4f, 1.0f, false, NAN},    {82, 0, 3, 0.5f, 1.0f, true, NAN},
      {82, 0, 5, 0.3f, 1.0f, true, NAN},     {84, 0, 1, 2.5f, 1.0f, true, kPi / 2},
      {84, 2, 3, 1.0f, 1.0f, false, kPi / 2}, {84, 0, 4, 2.1f, 1.0f, true, -kPi / 4},
      {88, 0, 2, 0.95f, 1.0f, true, NAN},    {88, 2, 2, 0.95f, 1.0f, false, NAN},
      {88, 1, 6, 0.99f, 1.0f, false, NAN},   {90, 0, 2, 0.0f, 0.5f, false, NAN},
      {90, 0, 2, 0.0f, 1.0f, true, NAN},     {90, 0, 17, 0.05f, 1.0f, true, NAN},
      {90, 1, 17, 0.05f, 1.0f, false, NAN},  {90, 1, 119, 0.2f, 1.0f, true, NAN},
      {90, 0, 39, 0.75f, 1.0f, true, NAN},   {90, 0, 48, 1.9f, 1.0f, false, NAN},
      {90, 0, 4, 0.0f, 1.0f, false, NAN},    {91, 0, 2, 0.0f, 1.0f, false, NAN},
      {92, 0, 12, 0.1f, 1.0f, true, NAN},    {92, 1, 12, 0.1f, 1.0f, false, NAN},
      {92, 0, 32, 0.2f, 1.0f, true, NAN},    {92, 0, 33, 0.2f, 1.0f, false, NAN},
      {92, 0, 34, 0.0f, 0.99f, false, NAN},  {93, 1, 4, 0.3f, 1.0f, true, NAN},
      {93, 0, 4, 0.3f, 1.0f, false, NAN},    {93, 0, 5, 0.1f, 1.0f, false, NAN},
      {78, 0, 2, 0.0f, 1.0f, true, NAN},     {78, 0, 7, 0.0f, 1.0f, false, NAN},
      {79, 0, 3, 0.5f, 1.0f, true, kPi * 1.5f}, {79, 0, 4, 0.5f, 1.0f, true, kPi + 1.2566371f},
      {79, 0, 0, 0.5f, 1.0f, false, NAN},    {81, 0, 5, 0.0f, 1.0f, false, kPi},
      {83, 0, 1, 0.0f, 1.0f, false, NAN},
  };
  for (const SyncRow& r : rows) {
    CrewGunner& g = Arm(Enemy(), 68, r.pattern);
    g.orderNumber = r.role;
    Enemy().aiDriver.subState = r.sub;
    Enemy().aiDriver.patternClock = r.clock;
    Enemy().aiDriver.weaponSwapBlend = r.blend;
    Passenger& m = Enemy().crew[1];
    // None of the expected headings is 0.3, so a match proves that the pattern turned the member
    // itself.
    m.SetHeading(0.3f);
    // The pattern's update is called directly, past the rate timer and the other gates of
    // UpdateGunner, so fireAllowed shows the pattern's own decision.
    g.update(&g, &Enemy(), &m);
    EXPECT_EQ(g.fireAllowed != 0, r.fires) << r.pattern << " role " << r.role << " s " << r.sub << " c " << r.clock;
    if (!std::isnan(r.heading)) {
      EXPECT_NEAR(m.GetHeading(), r.heading, 1e-4f) << r.pattern << " s " << r.sub;
    }
  }
}

TEST_F(Gunners, Pattern89AnswersOncePerPlayerShot) {
  CrewGunner& g = Arm(Enemy(), 0, 89);
  Passenger& m = Enemy().crew[1];
  Player().shotCount = 3;
  g.update(&g, &Enemy(), &m);
  EXPECT_EQ(g.fireAllowed, 1);
  // The gunner remembers the player's shot count it last answered. With the count still at 3 there
  // is nothing new, and permission is withdrawn until it becomes 4.
  g.update(&g, &Enemy(), &m);
  EXPECT_EQ(g.fireAllowed, 0);
  Player().shotCount = 4;
  g.update(&g, &Enemy(), &m);
  EXPECT_EQ(g.fireAllowed, 1);
}

TEST_F(Gunners, Pattern88ChangesTheWeaponByStep) {
  CrewGunner& g = Arm(Enemy(), 0, 88);
  // The update overwrites the member's weapon, so the 0 given by Arm is gone after the first step.
  // The weapon changes to 5 and back to 11 twice as the steps advance.
  for (auto [s, w] : {std::pair{0, 11}, {3, 5}, {6, 11}, {8, 5}, {9, 11}}) {
    Enemy().aiDriver.subState = s;
    g.update(&g, &Enemy(), &Enemy().crew[1]);
    EXPECT_EQ(Enemy().crew[1].weapon, w) << s;
  }
}

TEST_F(Gunners, PathPatternsWalkTheirWaypointsOnceASecond) {
  CrewGunner& g = Arm(Enemy(), 0, 33);
  // At least two waypoints are needed: with only one, the cursor would wrap back to 0 and the
  // advance to 1 could not be seen.
  ASSERT_GE(g.pathCount, 2);
  Passenger& m = Enemy().crew[1];
  g.update(&g, &Enemy(), &m);
  EXPECT_EQ(g.pathCursor, 0);
  // The clock is set just short of a second, so the time added by the next update carries it over
  // the mark and moves the cursor on.
  g.pathClock = 0.9999f;
  g.update(&g, &Enemy(), &m);
  EXPECT_EQ(g.pathCursor, 1);
  EXPECT_EQ(g.fireAllowed, 1);
  // It faces its waypoint.
  const int point = g.pathList[1];
  const float (*points)[2] = GetPathPoints();
  // The expected heading comes from the same FaceDirection call, with the waypoint subtracted from
  // the member's position. The heading is then cleared, so that only the update can bring it back.
  m.FaceDirection(m.widget.x - points[point][0], m.widget.y - points[point][1]);
  const float expected = m.GetHeading();
  m.SetHeading(0.0f);
  g.update(&g, &Enemy(), &m);
  EXPECT_FLOAT_EQ(m.GetHeading(), expected);
  // A path with no entries stays on its first point instead of dividing by zero.
  g.pathCount = 0;
  // The cursor is put far outside the sixteen entries as well, so the update must bring it back to
  // 0 and not merely leave it alone.
  g.pathCursor = 40;
  g.pathClock = 0.9999f;
  g.update(&g, &Enemy(), &m);
  EXPECT_EQ(g.pathCursor, 0);
}

// ---- Save ----

CrewGunner* g_saved = nullptr;
// The harness takes a function without arguments, so the gunner travels through g_saved. Point it
// at the right object before each Save or Load, or the wrong gunner is written or overwritten.
void SerialiseGunner() { SerializeGunner(*g_saved); }

TEST(GunnerSave, RoundTrips123BytesAndRejectsBadValues) {
  ResetGameState();
  SaveHarness harness;
  CrewGunner g;
  SetAimPattern(&g, 35);
  g.orbitAngle = 1.5f;
  g.fireAllowed = 1;
  g.orderNumber = 2;
  g.burstClock = 3.5f;
  g.lastPlayerShotCount = 9;
  g_saved = &g;
  const std::vector<uint8_t> image = harness.Save(SerialiseGunner);
  ASSERT_TRUE(harness.LastSaveOk());
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, 0), 35);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, 19), 2);      // role after 4 x 4 + 3 bytes
  // The last field starts at byte 119 and takes four bytes, which gives the 123 bytes of the
  // record. A field added before it would shift these offsets and those of the bad values below.
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, 119), g.pathCount);  // the last field
  CrewGunner back;
  g_saved = &back;
  ASSERT_TRUE(harness.Load(SerialiseGunner, image));
  EXPECT_EQ(back.aimPattern, 35);
  EXPECT_EQ(back.pathCount, g.pathCount);
  // The update function follows from the loaded pattern number, so a loaded gunner must again have
  // the function that belongs to pattern 35.
  EXPECT_EQ(back.update, GetAimPatternUpdate(35));
  EXPECT_FLOAT_EQ(back.orbitAngle, 1.5f);
  // A pattern outside the table loads as 0.
  for (int32_t p : {94, -3, 1000}) {
    std::vector<uint8_t> bad = image;
    SaveHarness::Write<int32_t>(bad, 0, p);
    ASSERT_TRUE(harness.Load(SerialiseGunner, bad)) << p;
    EXPECT_EQ(back.aimPattern, 0);
    EXPECT_EQ(back.update, GetAimPatternUpdate(0));
  }
  // Each row damages one field. The path count at 119 may not exceed 16, the index at 51 must stay
  // within 0 to 15, and the role at 19 must stay below 3. The path entries start at 55, four bytes
  // each, so 55 + 60 is the sixteenth and last.
  struct Bad {
    size_t at;
    int32_t value;
  } bads[] = {{119, 17}, {119, -1}, {51, 16}, {51, -1}, {55, 17}, {55 + 60, -2}, {19, 3}};
  for (const Bad& b : bads) {
    std::vector<uint8_t> bad = image;
    SaveHarness::Write<int32_t>(bad, b.at, b.value);
    EXPECT_FALSE(harness.Load(SerialiseGunner, bad)) << b.at << " " << b.value;
  }
  std::vector<uint8_t> nan = image;
  // A float that is not a number makes the load fail as a whole, unlike a bad pattern number,
  // which is replaced by 0.
  SaveHarness::Write<float>(nan, 4, NAN);
  EXPECT_FALSE(harness.Load(SerialiseGunner, nan));
}

// The dispatch rows: the idle patterns and anything outside the table share the
// idle update, a group shares one update, and each boss-synchronised pattern
// from 77 on has its own.
TEST(AimPatternDispatch, GroupsShareAnUpdateAndTheBossPatternsHaveTheirOwn) {
  const AimPatternUpdate idle = GetAimPatternUpdate(0);
  EXPECT_EQ(GetAimPatternUpdate(76), idle);
  EXPECT_EQ(GetAimPatternUpdate(94), idle);
  EXPECT_EQ(GetAimPatternUpdate(-1), idle);
  // Only the first and last pattern of each group are compared, which pins down where the groups
  // begin and end.
  static constexpr int kGroups[][2] = {{2, 31}, {32, 43}, {44, 51}, {52, 75}};
  for (const auto& g : kGroups) {
    EXPECT_EQ(GetAimPatternUpdate(g[0]), GetAimPatternUpdate(g[1])) << g[0];
    EXPECT_NE(GetAimPatternUpdate(g[0]), idle) << g[0];
  }
  std::set<AimPatternUpdate> seen = {idle, GetAimPatternUpdate(1), GetAimPatternUpdate(2), GetAimPatternUpdate(32),
                                     GetAimPatternUpdate(44), GetAimPatternUpdate(52)};
  EXPECT_EQ(seen.size(), 6u);
  // Inserting into the set reports false for a function already there. Each of the 17 patterns
  // must therefore differ from the six shared updates and from the ones inserted before it.
  for (int p = 77; p <= 93; ++p) EXPECT_TRUE(seen.insert(GetAimPatternUpdate(p)).second) << p;
}

}  // namespace
}  // namespace gunner_test
