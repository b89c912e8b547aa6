// The cars' per-frame behaviours: road-edge scrapes and their payouts, the
// engine sound table and pitch, burning and jammed crews, wrecks, wheel traces,
// pushes and the driverless drift.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/recording_observer.h"
#include "trip/game_state.h"
#include "cars/car_behaviour.h"
#include "cars/car_speed.h"
#include "enemies/enemy_car.h"
#include "enemies/enemy_car.h"
#include "cars/cars.h"
#include "tests/support/damage_fixture.h"
#include "tuning/tuning.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace car_behaviour_test {
namespace {

// Each test puts a car into a known state, calls one behaviour method in small time steps, and
// compares the car's fields and the recorded sounds, effects, money and events with worked values.
// The cars are global objects, so the fixture resets the game state before and after every test.
// Most tests use the enemy in this slot; the burning test uses the player's car, and the tyre
// track test visits other slots and cleans them up itself. Recorded counts add up within a test,
// so a later phase either resets them or expects the running total.
constexpr int kSlot = 3;

class CarBehaviour : public ::testing::Test {
 protected:
  // The slot is selected after the reset, so the reset cannot undo the choice.
  void SetUp() override {
    ResetGameState();
    SelectEnemyCar(kSlot);
  }
  // Releases both cars whether or not the test set them up, then resets the state so that nothing
  // carries over to the next test.
  void TearDown() override {
    ReleaseDamageCar(EnnemyCars[kSlot]);
    ReleaseDamageCar(PlayerCarObject);
    ResetGameState();
  }
  EnnemyCar& Car() { return EnnemyCars[kSlot]; }
};

// Writes the fields directly instead of dealing damage, so the deaths themselves set off no sound
// or payout. Both the flag and the health are set, so a check of either one sees a dead member.
void KillCrew(CarTemplate& car) {
  for (Passenger& m : car.crew) {
    m.dead = 1;
    m.health = 0.0f;
  }
}

// ---- Road edge ----

struct EdgeCase {
  const char* what;
  float x;
  bool crewAboard;
  bool mount0;  // mount 0 standing with 1000 hit points
  // Expected hull after one second from 1000 in each zone. Zones 0 and 2 lose on the left side,
  // zones 1 and 3 on the right.
  float zones[4];
  // Compared only in the cases where mount0 is set; the zeros elsewhere are fillers.
  float mount0After;
};

TEST_F(CarBehaviour, HeldAtTheEdgeForOneSecondLosesTheStatedHull) {
  // Off the road a crewed car loses 50 a second in each zone of that side, giving 950, and a
  // crewless one loses 500. The verge takes only 0.25, giving 999.75. A standing mount 0 takes
  // zone 0's loss off the road but not on the verge.
  const EdgeCase cases[] = {
      {"off the road, left, crew aboard", 0.1f, true, false, {950, 1000, 950, 1000}, 0},
      {"off the road, left, no crew", 0.1f, false, false, {500, 1000, 500, 1000}, 0},
      {"off the road, right, crew aboard", 0.9f, true, false, {1000, 950, 1000, 950}, 0},
      {"off the road, mount 0 takes zone 0's share", 0.1f, true, true, {1000, 1000, 950, 1000}, 950},
      {"left verge: zones, even with the mount standing", 0.2f, true, true, {999.75f, 1000, 999.75f, 1000}, 1000},
      {"right verge", 0.8f, true, false, {1000, 999.75f, 1000, 999.75f}, 0},
      {"on the road", 0.5f, true, false, {1000, 1000, 1000, 1000}, 0},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUpDamageCar(Car(), 1, c.x, 0.5f);
    Car().SetHealth(1000.0f, 100.0f);
    if (c.mount0) {
      Car().mounts.mountType[0] = 1;
      Car().mounts.mountHealth[0] = 1000.0f;
    }
    if (!c.crewAboard) KillCrew(Car());
    // A hundred steps of 0.01 s make the second. UpdateRoadEdge moves the car back inside 0.175 to
    // 0.825, so x is set again before each step; otherwise the car would leave the band under test
    // after the first one.
    for (int i = 0; i < 100; ++i) {
      Car().widget.x = c.x;
      Car().UpdateRoadEdge(0.01f);
    }
    // The tolerance absorbs the rounding of a hundred float steps yet is still below the verge's
    // loss of 0.25, so a verge that did no damage would fail.
    for (int z = 0; z < 4; ++z) EXPECT_NEAR(Car().hull.Zone(z), c.zones[z], 0.05f) << z;
    if (c.mount0) {
      EXPECT_NEAR(Car().mounts.mountHealth[0], c.mount0After, 0.05f);
    }
    EXPECT_GE(Car().widget.x, 0.175f);
    EXPECT_LE(Car().widget.x, 0.825f);
  }
}

TEST_F(CarBehaviour, ScrapeLoopsPlayOnScreenAndStopBelowIt) {
  SetUpDamageCar(Car(), 1, 0.1f, 0.5f);
  Car().UpdateRoadEdge(0.01f);
  EXPECT_EQ(CountCarSoundPlays(65, &Car()), 1);
  // The scrape sets the timer to 0.125 and the same call already takes its own 0.01 s off.
  EXPECT_FLOAT_EQ(Car().edgeTimer, 0.125f - 0.01f);
  // The timer runs out on the road and the loop ends.
  Car().widget.x = 0.5f;
  // Twenty steps are 0.2 s, well past the 0.115 s left. The single stop expected next shows that
  // the loop is ended once, not at every later step.
  for (int i = 0; i < 20; ++i) Car().UpdateRoadEdge(0.01f);
  EXPECT_EQ(CountCarSoundStops(65, &Car()), 1);
  // Below the screen nothing scrapes and both loops stop.
  ResetCarSoundLog();
  Car().widget.x = 0.1f;
  Car().widget.y = 1.6f;
  const float before = Car().hull.Zone(0);
  Car().UpdateRoadEdge(0.1f);
  // Exact comparison is right here: below the screen neither the hull nor x may be written at all,
  // so x also stays outside the limits it is normally held to.
  EXPECT_EQ(Car().hull.Zone(0), before);
  EXPECT_EQ(Car().widget.x, 0.1f);
  EXPECT_EQ(CountCarSoundStops(65, &Car()), 1);
  EXPECT_EQ(CountCarSoundStops(58, &Car()), 1);
  EXPECT_EQ(CountCarSoundPlays(65, &Car()), 0);
}

// Counts payouts by amount alone, so it can tell two modules apart only while their rewards
// differ, as 150 and 125 do.
int CountMoney(int amount) {
  int n = 0;
  for (int i = 0; i < ObservedMoneyCount(); ++i) n += ObservedMoney(i).amount == amount;
  return n;
}

TEST_F(CarBehaviour, AnEnemyForcedOffTheRoadPaysTheKind1To4SeatsOnlyWithItsCrewAboard) {
  for (bool crewAboard : {true, false}) {
    SCOPED_TRACE(crewAboard ? "crew aboard" : "crew all out");
    ResetObservedMoney();
    SetUpDamageCar(Car(), 1, 0.1f, 0.5f);
    // So little hull is left that the first step off the road wrecks the car: 0.1 s at 50 a second
    // already costs 5.
    Car().hull.SetAllZones(0.001f);
    if (!crewAboard) KillCrew(Car());
    // Empties all four seats first, so that only the two modules placed next can pay.
    for (int s = 0; s < 4; ++s) PlayerCarObject.seats.seatModule[s] = 0;
    PlayerCarObject.seats.seatModule[1] = 2;  // pays 150
    PlayerCarObject.seats.seatModule[2] = 6;  // pays 125 for any car forced off
    Car().UpdateRoadEdge(0.1f);
    EXPECT_TRUE(Car().CheckWrecked());
    EXPECT_EQ(CountMoney(kSeatModuleMoneyReward(2)), crewAboard ? 1 : 0);
    EXPECT_EQ(CountMoney(kSeatModuleMoneyReward(6)), 1);
    // A wreck scraping on pays nothing more.
    ResetObservedMoney();
    Car().UpdateRoadEdge(0.1f);
    // Counts every payout, not just the two amounts, so a reward of some other size would fail as
    // well.
    EXPECT_EQ(ObservedMoneyCount(), 0);
  }
  // The player's car is shared between tests, so its seats are emptied again.
  for (int s = 0; s < 4; ++s) PlayerCarObject.seats.seatModule[s] = 0;
}

// ---- Engine sound ----

TEST_F(CarBehaviour, EngineSoundTable) {
  // A sound of -1 means no engine sound, which also covers models outside the table such as -1 and
  // 110. The character can change the answer for the same model: model 9 gives 7 for character 1
  // and 267 for 35, while character 36 gets the same sound as 1 for model 0.
  struct Row {
    int character, model, sound;
  } rows[] = {
      {1, 0, 6},     {1, 1, 17},    {1, 4, 20},    {1, 8, 28},    {1, 9, 7},     {1, 13, 34},  {1, 21, 15},
      {1, 25, 41},   {1, 26, 16},   {1, 29, 44},   {1, 34, 49},   {1, 41, 50},   {1, 43, 29},  {1, 44, 157},
      {1, 67, 180},  {1, 68, 43},   {1, 70, 31},   {1, 74, 184},  {1, 76, 21},   {1, 84, 232}, {1, 89, 235},
      {1, 90, -1},   {1, 97, -1},   {1, 98, 185},  {1, 99, 187},  {1, 106, 51},  {1, 107, 270}, {1, 109, 223},
      {35, 9, 267},  {35, 11, -1},  {35, 88, 264}, {35, 0, -1},   {34, 5, 259},  {34, 6, -1},  {34, 0, -1},
      {34, 85, 256}, {36, 0, 6},    {1, -1, -1},   {1, 110, -1},
  };
  for (const Row& r : rows) EXPECT_EQ(GetEngineSoundId(r.character, r.model), r.sound) << r.character << " " << r.model;
}

TEST_F(CarBehaviour, Model99EnginePitchFollowsTheHeightAndModel0IsSilentForCharacters34And35) {
  SetUpDamageCar(Car(), 99, 0.5f, 0.0f);
  Car().UpdateEngineSound();
  const CarSoundLogEntry* top = FindLastCarSoundPlay(187, &Car());
  // Stops the test here if nothing was played, since the next lines read through the pointer.
  ASSERT_NE(top, nullptr);
  EXPECT_FLOAT_EQ(top->pitch, 1.375f);
  EXPECT_FLOAT_EQ(top->gain, 1.0f);
  EXPECT_TRUE(top->loop);
  Car().widget.y = 1.0f;
  Car().UpdateEngineSound();
  EXPECT_FLOAT_EQ(FindLastCarSoundPlay(187, &Car())->pitch, 0.625f);
  // Above the screen the gain falls; far off it the sound stops.
  Car().widget.y = -0.5f;
  Car().UpdateEngineSound();
  EXPECT_FLOAT_EQ(FindLastCarSoundPlay(187, &Car())->gain, 0.5f);
  Car().widget.y = 1.6f;
  Car().UpdateEngineSound();
  EXPECT_EQ(CountCarSoundStops(187, &Car()), 1);
  // The player's jam slows every engine; a boosting car revs higher.
  Car().widget.y = 0.5f;
  // Sets only the player's jam, yet the enemy's pitch must drop. Pitch was 1.375 at y 0 and 0.625
  // at y 1, and halfway between them is 1.0, so the 0.25 expected at y 0.5 is the jam's factor,
  // multiplied by the boost's.
  SetPlayerCarTimers(1.0f, 0.0f, false);
  Car().boost = 1;
  Car().UpdateEngineSound();
  EXPECT_FLOAT_EQ(FindLastCarSoundPlay(187, &Car())->pitch, 0.25f * kBoostSoundPitch());
  Car().boost = 0;
  // Ends the player's jam so that it does not reach the silent cases below.
  SetPlayerCarTimers(0.0f, 0.0f, false);

  for (int character : {34, 35}) {
    // Clears the plays of model 99, so that a count of 0 means these two characters started
    // nothing.
    ResetCarSoundLog();
    SetUpDamageCar(Car(), 0, 0.5f, 0.5f);
    // The first crew member's character chooses the engine sound; for 34 and 35 model 0 has none,
    // as the table test shows.
    Car().crew[0].character = character;
    Car().UpdateEngineSound();
    EXPECT_EQ(GetCarSoundLogCount(), 0) << character;
  }
}

// ---- Fire and jam ----

TEST_F(CarBehaviour, ABurningMemberAt10HealthDiesIn4SecondsOrHalfASecondFast) {
  // Ten health gone in 4 s is 2.5 a second, and in half a second 20. Each pair of times brackets
  // the death: at 3.9 s about 0.25 health is left, and by 4.05 s the loss has passed 10.
  struct Case {
    bool fast;
    float aliveAt, deadBy;
  } cases[] = {{false, 3.9f, 4.05f}, {true, 0.45f, 0.55f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fast ? "fast" : "normal");
    SetUpDamageCar(PlayerCarObject, 1, 0.5f, 0.5f, true);
    // The others get far more health than the fire can take in this time, so only member 1 can
    // die.
    for (Passenger& m : PlayerCarObject.crew) m.health = m.maxHealth = 1000.0f;
    PlayerCarObject.crew[1].health = 10.0f;
    PlayerCarObject.fireTimer = kFireDuration();
    // This flag selects the fast burn, not whether the car burns: the normal case burns on
    // fireTimer alone with the flag at 0.
    PlayerCarObject.onFire = c.fast ? 1 : 0;
    float t = 0.0f;
    const float dt = 0.01f;
    // Stops before a step would pass aliveAt; the second loop carries on from the same t, so the
    // two checks follow one unbroken burn.
    while (t + dt <= c.aliveAt) {
      PlayerCarObject.UpdateDamageEffects(dt);
      t += dt;
    }
    EXPECT_EQ(PlayerCarObject.crew[1].dead, 0);
    EXPECT_GT(PlayerCarObject.fireTimer, 0.0f);
    while (t < c.deadBy) {
      PlayerCarObject.UpdateDamageEffects(dt);
      t += dt;
    }
    EXPECT_EQ(PlayerCarObject.crew[1].dead, 1);
    EXPECT_EQ(PlayerCarObject.crew[0].dead, 0);
    // Puts out the shared player car so that the next case starts without a fire.
    PlayerCarObject.onFire = 0;
    PlayerCarObject.fireTimer = 0.0f;
  }
}

TEST_F(CarBehaviour, FireRunsDownAndTheSharedLoopEndsOnlyWhenFireAndJamAreBothOut) {
  SetUpDamageCar(Car(), 1, 0.5f, 0.5f);
  Car().fireTimer = 0.05f;
  Car().UpdateDamageEffects(0.02f);
  EXPECT_EQ(ObservedCarEffects().firePuffs, kFirePuffCount());
  EXPECT_EQ(CountCarSoundPlays(113, &Car()), 1);
  EXPECT_EQ(CountCarSoundStops(113, &Car()), 0);  // no jam: the fire's loop goes on
  Car().weaponJamTimer = 0.05f;
  // Three steps take 0.06 s from a jam of 0.05 s, but the loop must still be playing. The timer is
  // found to have run out on the following update, which is the one that clears it and stops the
  // sound.
  for (int i = 0; i < 3; ++i) Car().UpdateDamageEffects(0.02f);
  EXPECT_EQ(Car().fireTimer, 0.0f);
  EXPECT_EQ(CountCarSoundStops(113, &Car()), 0);  // the jam keeps it
  EXPECT_EQ(ObservedCarEffects().jammedEffects, 3 * kSmokePuffCount());
  Car().UpdateDamageEffects(0.02f);
  EXPECT_EQ(Car().weaponJamTimer, 0.0f);
  EXPECT_EQ(CountCarSoundStops(113, &Car()), 1);
  // While the stage is over the fire is put out at once.
  CurrentTrip.stageOver = true;
  // A full second of fire would outlast this step fifty times over, so only the stage's end can
  // bring it to 0.
  Car().fireTimer = 1.0f;
  Car().UpdateDamageEffects(0.02f);
  EXPECT_EQ(Car().fireTimer, 0.0f);
}

TEST_F(CarBehaviour, DamagedZonesSmokeOnlyWithTheirLatchAndBelowTheirShare) {
  SetUpDamageCar(Car(), 1, 0.5f, 0.5f);
  Car().RollDamageEffects();
  for (auto& zone : Car().looks.smokePoint)
    for (auto& p : zone) {
      // Smoke points are fractions from 0 up to but not including 1.
      EXPECT_GE(p[0], 0.0f);
      EXPECT_LT(p[0], 1.0f);
    }
  // Only one latch is set, so the smoke counted below comes from that one alone.
  Car().looks.smokeLatchA = 1;
  Car().looks.smokeLatchB = 0;
  for (int i = 0; i < 200; ++i) Car().UpdateDamageEffects(0.01f);
  EXPECT_EQ(ObservedCarEffects().zoneDamageEffects, 0);  // full health
  Car().hull.SetZone(1, 0.15f * Car().hull.Maximum());
  for (int i = 0; i < 300; ++i) Car().UpdateDamageEffects(0.01f);
  // Smoke does not come at every step, so the count is held to a range: 300 steps must give more
  // than 50 and fewer than 150.
  EXPECT_GT(ObservedCarEffects().zoneDamageEffects, 50);
  EXPECT_LT(ObservedCarEffects().zoneDamageEffects, 150);
  // Model 30 shows none.
  ResetObservedCarEffects();
  // Only the model changes; the damaged zone and the latch stay, so the model alone must account
  // for the missing smoke.
  Car().model = 30;
  for (int i = 0; i < 100; ++i) Car().UpdateDamageEffects(0.01f);
  EXPECT_EQ(ObservedCarEffects().zoneDamageEffects, 0);
}

// ---- Wrecks ----

TEST_F(CarBehaviour, AWreckExplodesOnceAndFallsBehindSlowerAtTheEdges) {
  SetUpDamageCar(Car(), 1, 0.5f, 0.5f);
  Car().hull.SetAllZones(0.0f);
  Car().wreckExploded = 0;
  Car().UpdateWreck(0.1f);
  EXPECT_EQ(Car().wreckExploded, 1);
  EXPECT_EQ(ObservedCarEffects().explosionFlashes, 1);
  EXPECT_EQ(ObservedCarEffects().bigExplosions, 1);
  // A wreck in mid-road falls back 0.6 of the screen a second, so 0.1 s moves it from 0.5 to 0.56.
  // Near the edge the rate is 0.375, which gives the 0.0375 checked further down.
  EXPECT_NEAR(Car().widget.y, 0.56f, 1e-5f);
  for (int i = 0; i < 40; ++i) Car().UpdateWreck(0.01f);
  // After 0.4 s more the flash count is still 1, because wreckExploded keeps the big explosion
  // from repeating, while smaller explosions are counted separately.
  EXPECT_EQ(ObservedCarEffects().explosionFlashes, 1);
  const int explosions = ObservedEffects().explosions;
  EXPECT_GE(explosions, 1);
  Car().widget.x = 0.2f;
  const float y = Car().widget.y;
  Car().UpdateWreck(0.1f);
  EXPECT_NEAR(Car().widget.y, y + 0.0375f, 1e-5f);
  // Below the screen it stays where it is.
  Car().widget.y = 1.6f;
  Car().UpdateWreck(0.1f);
  EXPECT_EQ(Car().widget.y, 1.6f);
}

TEST_F(CarBehaviour, Model63AndACrewedModel99WreckDoNotExplode) {
  for (int model : {63, 99}) {
    ResetObservedCarEffects();
    SetUpDamageCar(Car(), model, 0.5f, 0.5f);
    Car().wreckExploded = 0;
    // Calls the effects step directly, so the hull need not be emptied first.
    Car().UpdateWreckEffects();
    EXPECT_EQ(Car().wreckExploded, 0) << model;
    EXPECT_EQ(ObservedCarEffects().bigExplosions, 0) << model;
  }
}

TEST_F(CarBehaviour, AModel98WreckDriftsSidewaysAfterFourSecondsAndTurnsEveryFour) {
  SetUpDamageCar(Car(), 98, 0.5f, -0.5f);
  Car().hull.SetAllZones(0.0f);
  Car().model98Timer = 0.0f;
  Car().sideFlag = 1;
  // Held on the screen while it drifts.
  auto step = [this](int n) {
    for (int i = 0; i < n; ++i) {
      // A wreck falls back at each step and stays put once below the screen, so y is reset every
      // time to keep it moving for the whole 8 s.
      Car().widget.y = 0.0f;
      Car().UpdateWreck(0.1f);
    }
  };
  step(39);
  EXPECT_EQ(Car().widget.x, 0.5f);  // no drift before 4 s
  step(42);  // past 8 s (a tenth of a second is not exact in floats)
  EXPECT_EQ(Car().sideFlag, 0);  // 8 s: back to 4 s, turned
  // The two runs make 81 steps, or 8.1 s. Taking off 4 s at the turn leaves about 4.1, just inside
  // the tolerance.
  EXPECT_NEAR(Car().model98Timer, 4.0f, 0.11f);
  EXPECT_NE(Car().widget.x, 0.5f);
}

TEST_F(CarBehaviour, CrewSoundLatchesClearForTheDeadAndForEveryMemberOfAWreck) {
  SetUpDamageCar(Car(), 1, 0.5f, 0.5f);
  for (Passenger& m : Car().crew)
    for (uint8_t& b : m.stateBytes) b = 1;
  Car().crew[1].dead = 1;
  Car().UpdateCrewSounds();
  // Latches 1 to 5 belong to the sounds that end with the member; member 2, still alive, must keep
  // all of them.
  for (int b = 1; b <= 5; ++b) {
    EXPECT_EQ(Car().crew[1].stateBytes[b], 0) << b;
    EXPECT_EQ(Car().crew[2].stateBytes[b], 1) << b;
  }
  EXPECT_EQ(Car().crew[1].stateBytes[6], 1);  // the sixth latch stays
  // One empty zone is enough to make the car a wreck, even with the other three full.
  Car().hull.SetZone(0, 0.0f);
  Car().UpdateCrewSounds();
  EXPECT_EQ(Car().crew[2].stateBytes[3], 0);
  // This sound is logged under the seat's occupant, not the car. The count spans both updates and
  // must be one: a latch already cleared sends no second stop.
  EXPECT_EQ(CountCarSoundStops(115, Car().seat[1]), 1);
}

// ---- Wheel traces ----

TEST_F(CarBehaviour, TyreTracksByModelAndTheChainRuleOfModels85To89) {
  struct Case {
    const char* what;
    int slot, model;
    // Matters only to the chain models, which leave tracks when the car in the next slot is
    // wrecked or crewless, or when there is no next slot.
    int followerState;  // 0 living, 1 wrecked, 2 crew all out (for the next slot)
    int tracks;
  } cases[] = {
      {"ordinary car", 3, 1, 0, 2},       {"model 64", 3, 64, 0, 1},           {"model 73", 3, 73, 0, 1},
      {"model 98", 3, 98, 0, 2},          {"model 34", 3, 34, 0, 0},           {"model 107", 3, 107, 0, 0},
      {"chain, follower alive", 5, 86, 0, 0}, {"chain, follower wrecked", 5, 86, 1, 2},
      {"chain, follower crewless", 5, 86, 2, 2}, {"chain, last enemy slot", 7, 86, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetObservedCarEffects();
    EnnemyCar& car = EnnemyCars[c.slot];
    SetUpDamageCar(car, c.model, 0.5f, 0.5f);
    // Slot 7 is the last of the eight, so it has no follower to prepare.
    if (c.slot + 1 < 8) {
      EnnemyCar& next = EnnemyCars[c.slot + 1];
      next.SetHealth(100.0f, 100.0f);
      for (int s = 0; s < 4; ++s) {
        // The follower never goes through SetUpDamageCar, so its seats, crew flags and health are
        // filled in by hand.
        next.seat[s] = &next.crew[s];
        next.crew[s].active = 1;
        next.crew[s].dead = c.followerState == 2 ? 1 : 0;
      }
      if (c.followerState == 1) next.hull.SetZone(0, 0.0f);
    }
    car.LeaveTyreTracks(1);
    EXPECT_EQ(ObservedCarEffects().tyreTracks, c.tracks);
    if (c.slot + 1 < 8) {
      EnnemyCar& next = EnnemyCars[c.slot + 1];
      // Restores the neighbouring car, which the fixture's tear-down does not touch, so the next
      // case does not meet a wreck or a dead crew.
      next.SetHealth(kCarHullHealth(), kCrewHealth());
      for (Passenger& m : next.crew) m.dead = 0;
    }
    // With no track recorded there is no variant to compare.
    if (c.tracks > 0) {
      EXPECT_EQ(ObservedCarEffects().lastTrackVariant, 1);
    }
    // Slots 5 and 7 lie outside what the tear-down releases, so each car is released here.
    ReleaseDamageCar(car);
  }
}

TEST_F(CarBehaviour, WheelDustCarriesTheCarsMoveAndTheRegionsVariant) {
  SetUpDamageCar(Car(), 1, 0.5f, 0.5f);
  // The last position is set so that the car's move is 0.01 across and 0.05 down; the dust's speed
  // must be that move times its factors.
  Car().prevPosition[0] = 0.49f;
  Car().prevPosition[1] = 0.45f;
  for (int i = 0; i < 50; ++i) Car().SpawnWheelDust();
  const CarEffectCounts& c = ObservedCarEffects();
  // Dust comes by chance, so fifty calls are checked against a wide range instead of an exact
  // count.
  EXPECT_GT(c.dust, 20);
  EXPECT_LT(c.dust, 80);
  EXPECT_NEAR(c.lastDustVx, 0.01f * kWheelDustSpread(), 1e-5f);
  EXPECT_NEAR(c.lastDustVy, 0.05f * kWheelDustSpeedFactor(), 1e-5f);
  // Wholly above the screen: none.
  ResetObservedCarEffects();
  Car().widget.y = -0.2f;
  for (int i = 0; i < 50; ++i) Car().SpawnWheelDust();
  EXPECT_EQ(ObservedCarEffects().dust, 0);
}

// ---- Pushes and drift ----

TEST_F(CarBehaviour, APushMovesByItsVelocityTimesItsTimeAndRunsDown) {
  SetUpDamageCar(Car(), 1, 0.5f, 0.5f);
  // Element 0 is the time left, and 1 and 2 are the velocity. The move is velocity times time left
  // times the step: 2.0 x 0.5 x 0.1 moves x by 0.1, and -1.0 x 0.5 x 0.1 moves y by -0.05. The
  // time from before the step is used, since 0.4 would give only 0.08 across.
  Car().pushB[0] = 0.5f;
  Car().pushB[1] = 2.0f;
  Car().pushB[2] = -1.0f;
  Car().ApplyPushB(0.1f);
  EXPECT_NEAR(Car().widget.x, 0.6f, 1e-6f);
  EXPECT_NEAR(Car().widget.y, 0.45f, 1e-6f);
  EXPECT_NEAR(Car().pushB[0], 0.4f, 1e-6f);
  EXPECT_EQ(ObservedCarEffects().tyreTracks, 2);
}

TEST_F(CarBehaviour, ADriverlessCarDriftsToItsSideAtItsClampedSpeedAndFallsBack) {
  SetUpDamageCar(Car(), 1, 0.5f, 0.5f);
  KillCrew(Car());
  Car().sideFlag = 1;
  // At 10 a second the car would move 0.1 in this step, so the much smaller move expected shows
  // the limit at work.
  Car().speedFactor = 10.0f;  // far above the limit
  Car().stats[1] = 0;
  const float limit = GetTuningByKind(1) * 0.5f;
  Car().DriftDriverless(0.01f);
  EXPECT_NEAR(Car().widget.x, 0.5f + limit * 0.01f, 1e-5f);
  // The fall back is 0.25 a second, or 0.0025 in this step, and does not depend on the sideways
  // speed.
  EXPECT_NEAR(Car().widget.y, 0.5025f, 1e-6f);
  Car().sideFlag = 0;
  // Starts just inside the left limit and drifts left for a full second, so the car must be held
  // at 0.175.
  Car().widget.x = 0.18f;
  for (int i = 0; i < 100; ++i) Car().DriftDriverless(0.01f);
  EXPECT_GE(Car().widget.x, 0.175f);
}

TEST_F(CarBehaviour, TheLaneStepSkipsCrewlessAndWreckedCars) {
  SetUpDamageCar(Car(), 1, 0.5f, 0.5f);
  UpdateAiDriver(Car(), 0.01f);
  EXPECT_EQ(ObservedEventCount("LaneStep", kSlot), 1);
  KillCrew(Car());
  UpdateAiDriver(Car(), 0.01f);
  // The event log is not cleared, so a count still at 1 means the crewless car added no lane step.
  EXPECT_EQ(ObservedEventCount("LaneStep", kSlot), 1);
  // Brings the crew back, so the hull alone can be the reason for the last skip.
  SetUpDamageCar(Car(), 1, 0.5f, 0.5f);
  Car().hull.SetZone(2, 0.0f);
  UpdateAiDriver(Car(), 0.01f);
  EXPECT_EQ(ObservedEventCount("LaneStep", kSlot), 1);
}

}  // namespace
}  // namespace car_behaviour_test
