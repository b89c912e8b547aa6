// The player's car: the driving model on the mapped keys, hull health by model,
// the crew's fire dispatch and volleys, the forced target, model 62's turret,
// the arcade pending seat items and repairs, the driver's refill, the late-stage
// seat modules and the save of its own words.
#include <gtest/gtest.h>

#include <string>

#include <cmath>
#include <cstring>
#include <vector>

#include "tests/support/recording_observer.h"
#include "trip/game_state.h"
#include "engine/input/input.h"
#include "cars/car_behaviour.h"
#include "cars/car_speed.h"
#include "enemies/enemy_car.h"
#include "cars/crew_weapons.h"
#include "economy/pending_seat_items.h"
#include "cars/car_objects.h"
#include "economy/shop_stock.h"
#include "effects/projectiles.h"
#include "cars/cars.h"
#include "cars/vehicle_texture_bank.h"
#include "tests/support/damage_fixture.h"
#include "tests/support/save_harness.h"
#include "tuning/tuning.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "tests/support/enemy_state.h"
#include "tests/support/hull_values.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace player_car_test {
namespace {

constexpr int kEnemySlot = 3;
constexpr int kKeyLeft = 37, kKeyUp = 38, kKeyDown = 40;

PlayerCar& Car() { return PlayerCarObject; }

// Shares the one global player car between tests, so input, game state and cursor are put to known
// values before each test, and held keys and the wheel are let go after it. SetUp places no car: a
// test calls SetUpCar first, and calls it again to start the next case fresh.
class PlayerCarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    ClearInput();
    ResetDirectionMap();
    SetCursorPosition(0.5f, 0.5f);
    SelectEnemyCar(kEnemySlot);
  }
  void TearDown() override {
    ClearInput();
    SetMouseWheel(0);
    ReleaseDamageCar(Car());
    ResetGameState();
  }
  // The player's car of a model at (x, y) with four living members holding weapon 0.
  void SetUpCar(int model, float x = 0.5f, float y = 0.5f) {
    SetUpDamageCar(Car(), model, x, y, true);
    PlayerCar& car = Car();
    // Levels, timers, pushes and counters feed into what the next step computes, so each case
    // starts them at zero.
    for (int32_t& s : car.stats) s = 0;
    car.boost = 0;
    car.fireRateFactor = 1.0f;
    car.shotCount = 0;
    car.driftAngle = 0.0f;
    car.weaponJamTimer = car.fireTimer = 0.0f;
    for (float& p : car.pushA) p = 0.0f;
    for (float& p : car.pushB) p = 0.0f;
    for (float& p : car.pushC) p = 0.0f;
    for (float& p : car.meleePush) p = 0.0f;
    // The previous position equals the current one, so the first step does not see a jump from
    // where the last case ended.
    car.prevPosition[0] = x;
    car.prevPosition[1] = y;
    for (Passenger& m : car.crew) {
      m.upgradeLevel = 0;
      m.holdSpare = 0;
      m.weaponTimer = 0.0f;
      m.shotCounter = 0;
    }
  }
};

// ---- Driving ----

TEST_F(PlayerCarTest, SpeedFactorByLevelAndBoost) {
  // A level is worth a quarter, so level 2 gives 1 + 2 * 0.25 = 1.5. The boost takes level 0 to
  // 2.0, and 2.25 is the ceiling: levels 1 and 4 with boost end at the same factor.
  struct Case {
    int level;
    bool boost;
    float factor;
  } cases[] = {{0, false, 1.0f}, {2, false, 1.5f}, {4, false, 2.0f}, {0, true, 2.0f}, {1, true, 2.25f}, {4, true, 2.25f}};
  const float base = GetTuningByKind(0);
  SetKeyState(kKeyLeft, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " boost " << c.boost);
    SetUpCar(0);
    Car().stats[1] = c.level;
    Car().boost = c.boost ? 1 : 0;
    Car().Drive(0.01f, 1.0f);
    EXPECT_NEAR(0.5f - Car().widget.x, base * c.factor * 0.01f, 1e-6f);
  }
  SetKeyState(kKeyLeft, false);
  // Forward uses the acceleration level and the road-edge factor.
  SetUpCar(0);
  Car().stats[3] = 2;
  SetKeyState(kKeyUp, true);
  Car().Drive(0.01f, kRoadEdgeSpeedFactor());
  EXPECT_NEAR(0.5f - Car().widget.y, base * 1.5f * 0.01f * kRoadEdgeSpeedFactor(), 1e-6f);
}

TEST_F(PlayerCarTest, BackAtTheBottomNeitherMovesNorStartsTheBrakeSoundAndReleasingStopsIt) {
  SetUpCar(0, 0.5f, 0.95f);  // 0.2 high: the bottom limit is 1 - 0.05
  SetKeyState(kKeyDown, true);
  Car().Drive(0.01f, 1.0f);
  EXPECT_EQ(Car().widget.y, 0.95f);
  EXPECT_EQ(CountCarSoundPlays(5, &Car()), 0);
  EXPECT_EQ(ObservedCarEffects().tyreTracks, 0);
  // Above the bottom it backs off, brakes and leaves tracks.
  Car().widget.y = 0.5f;
  Car().Drive(0.01f, 1.0f);
  EXPECT_NEAR(Car().widget.y, 0.5f + GetTuningByKind(0) * 0.01f, 1e-6f);
  ASSERT_NE(FindLastCarSoundPlay(5, &Car()), nullptr);
  EXPECT_TRUE(FindLastCarSoundPlay(5, &Car())->loop);
  EXPECT_FLOAT_EQ(FindLastCarSoundPlay(5, &Car())->pitch, 1.0f);
  EXPECT_EQ(ObservedCarEffects().tyreTracks, 2);
  EXPECT_EQ(ObservedCarEffects().lastTrackVariant, 1);
  SetKeyState(kKeyDown, false);
  Car().Drive(0.01f, 1.0f);
  // The brake sound loops, so it has to be stopped when the key is let go; one stop is expected
  // for the one start.
  EXPECT_EQ(CountCarSoundStops(5, &Car()), 1);
}

// ---- Hull health ----

TEST_F(PlayerCarTest, Model0StartsAtThreeQuartersHullOnEasyAndHalfOtherwise) {
  for (int d : {0, 1, 2}) {
    SetUpCar(0);
    // SetHullHealth reads the difficulty when it is called, so a change has to come before it. The
    // maximum stays at the full value; on easy the zones start at 75 % of it.
    SetDifficulty(d);
    Car().SetHullHealth();
    const float f = d == 0 ? 0.75f : 0.5f;
    for (float z : Car().hull.Zones()) EXPECT_FLOAT_EQ(z, kCarHullHealth() * f) << d;
    EXPECT_FLOAT_EQ(Car().hull.Maximum(), kCarHullHealth());
  }
}

TEST_F(PlayerCarTest, HullHealthByModel) {
  struct Case {
    int model;
    float zones[4];
    float max;
    float crewHealth;
  };
  // A factor of 50000 makes a pair of zones all but unbreakable: zones 2 and 3 for models 8 and
  // 56, zones 0 and 1 for model 68. The maximum keeps the plain value, so it can be far below such
  // a zone. Model 75 is the reverse, with zones at 66.6 of 100.
  const float H = kCarHullHealth(), C = kCrewHealth();
  const Case cases[] = {
      {6, {2 * H, 2 * H, 2 * H, 2 * H}, 2 * H, C},
      {17, {90, 90, 90, 90}, 90, C},
      {8, {H, H, H * 50000, H * 50000}, H, C},
      {56, {62.5f, 62.5f, 62.5f * 50000, 62.5f * 50000}, 62.5f, C},
      {57, {66, 66, 66, 66}, 66, C},
      {62, {50, 50, 50, 50}, 50, C},
      {66, {125, 125, 125, 125}, 125, 2 * C},
      {68, {250 * 50000.0f, 250 * 50000.0f, 250, 250}, 250, C},
      {69, {500, 500, 500, 500}, 500, C},
      {75, {66.6f, 66.6f, 66.6f, 66.6f}, 100, C},
      {104, {200, 200, 200, 200}, 200, C},
      {105, {45, 45, 45, 45}, 45, C},
      {12, {H, H, H, H}, H, C},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    SetUpCar(c.model);
    Car().SetHullHealth();
    // The tolerance grows with the value: 62.5 * 50000 = 3125000 allows 31.25, where a fixed small
    // one would be finer than a float can hold.
    for (int z = 0; z < 4; ++z) EXPECT_NEAR(Car().hull.Zone(z), c.zones[z], c.zones[z] * 1e-5f) << z;
    EXPECT_FLOAT_EQ(Car().hull.Maximum(), c.max);
    EXPECT_FLOAT_EQ(Car().crew[1].maxHealth, c.crewHealth);
  }
}

TEST_F(PlayerCarTest, InitialiseSeatsThePlayerAloneWithFullHull) {
  SetUpCar(64);
  Car().seats.seatModule[2] = 5;
  Car().perks[3] = 1;
  Car().fireRateFactor = 2.0f;
  Car().Initialise();
  EXPECT_EQ(Car().crew[0].character, 0);
  EXPECT_EQ(Car().crew[0].active, 1);
  EXPECT_TRUE(Car().crew[0].weapon == 0 || Car().crew[0].weapon == 12);
  for (int s = 1; s < 4; ++s) {
    EXPECT_EQ(Car().crew[s].active, 0);
    EXPECT_EQ(Car().crew[s].weapon, kNoWeapon);
    EXPECT_EQ(Car().seats.seatModule[s], 0);
  }
  EXPECT_EQ(Car().perks[3], 0);
  EXPECT_EQ(Car().fireRateFactor, 1.0f);
  EXPECT_EQ(Car().builtInWeapon, kNoWeapon);
  EXPECT_GE(Car().speedFactor, 0.3f);
  for (float z : Car().hull.Zones()) EXPECT_FLOAT_EQ(z, kCarHullHealth());
  EXPECT_EQ(Car().CountLivingCrew(), 1);
  EXPECT_TRUE(Car().IsLastCrewCharacter0());
}

// ---- Crew fire ----

// The shots the crew fire routines spawned, and those a member fired.
int ShotCount() { return ObservedSpawnCount(); }
// The spawn count can run past the log, which holds kSpawnLogCapacity entries, so the loop stops
// at the smaller of the two. A shot beyond the log is not credited to its shooter.
int ShotsBy(const Passenger* member) {
  int n = 0;
  for (int i = 0; i < std::min(ObservedSpawnCount(), kSpawnLogCapacity); ++i) n += ObservedSpawn(i).shooter == member;
  return n;
}

TEST_F(PlayerCarTest, TheForcedTargetMakesTheCrewFireWithoutTheMouseAndAFullVolleySpreadsTheTimers) {
  SetUpCar(1, 0.5f, 0.8f);
  EnnemyCars[kEnemySlot].widget.x = 0.3f;
  EnnemyCars[kEnemySlot].widget.y = 0.1f;
  // A 0.01 s step adds 0.025, so 0.99 becomes 1.015, past the 1 that means charged. The timer may
  // stay above 1 while there is nothing to shoot at.
  for (int s = 1; s < 4; ++s) Car().crew[s].weaponTimer = 0.99f;
  // Mouse up and no forced target: the timers fill but nobody fires.
  Car().FireCrewWeapons(0.01f);
  EXPECT_EQ(ShotCount(), 0);
  for (int s = 1; s < 4; ++s) EXPECT_NEAR(Car().crew[s].weaponTimer, 1.015f, 1e-5f);
  SetEnemyForcedTarget(kEnemySlot, true);
  Car().FireCrewWeapons(0.01f);
  for (int i = 0; i < 3; ++i) EXPECT_GT(ShotsBy(&Car().crew[i + 1]), 0) << "seat " << i + 1;
  EXPECT_EQ(Car().shotCount, 3);
  // Every gunner fired: the next volley is spread.
  for (int s = 1; s < 4; ++s) {
    EXPECT_GE(Car().crew[s].weaponTimer, 0.0f);
    EXPECT_LT(Car().crew[s].weaponTimer, 0.5f);
  }
  // The gunners face the forced target.
  Car().UpdateCrewAim(0.01f);
  const Passenger& g = Car().crew[1];
  float vx = 0.0f, vy = 0.0f;
  AngleToVector(&vx, &vy, g.GetHeading());
  const float tx = 0.3f - g.widget.x, ty = 0.1f - g.widget.y;
  // The dot product is compared with the distance, so for a unit heading 0.99 lets the aim be off
  // by about 8 degrees.
  EXPECT_GT(vx * tx + vy * ty, 0.99f * std::sqrt(tx * tx + ty * ty));
}

TEST_F(PlayerCarTest, ATargetTooCloseSpendsTheShotWithoutFiring) {
  SetUpCar(1, 0.5f, 0.5f);
  // The cursor is 0.01 from the car's centre in x and in y. The gunner is charged and the button
  // is down, so distance alone holds back the shot, yet the timer restarts below 0.5 as after a
  // real one.
  SetCursorPosition(0.51f, 0.51f);
  SetMouseButtonState(0, true);
  Car().crew[1].weaponTimer = 1.0f;
  Car().crew[2].dead = Car().crew[3].dead = 1;
  Car().FireCrewWeapons(0.01f);
  EXPECT_EQ(ShotCount(), 0);
  EXPECT_EQ(Car().shotCount, 0);
  EXPECT_LT(Car().crew[1].weaponTimer, 0.5f);
}

// The crew's fire step hands each charged member's weapon to the player's fire
// table (whose routines are tested with the crew weapons): a weapon with a
// routine shoots, one without (melee, 61, 65, none) fires nothing.
TEST_F(PlayerCarTest, FireDispatchByWeaponAndModel) {
  using R = CrewFireRoutine;
  // In this table an upgraded weapon has the plain number plus 16, so 17 is weapon 1 upgraded. On
  // model 68 the plain weapons 1 and 4 have a vehicle routine, while the upgraded 17 goes to the
  // common one. Weapon 36 depends on the model too.
  struct Case {
    int model, weapon;
    R routine;
    bool upgraded;
  } cases[] = {
      {1, 0, R::kWeapon0, false},          {1, 16, R::kWeapon0, true},         {1, 1, R::kWeapon1, false},
      {1, 17, R::kWeapon1, true},          {68, 1, R::kWeapon1Vehicle, false}, {68, 17, R::kWeapon1, true},
      {1, 2, R::kWeapon2, false},          {1, 19, R::kWeapon3, true},         {68, 4, R::kWeapon4Vehicle, false},
      {1, 20, R::kWeapon4, true},          {34, 5, R::kWeapon5Model34, false}, {34, 21, R::kWeapon5, true},
      {1, 22, R::kWeapon6, true},          {1, 7, R::kWeapon7, false},         {69, 36, R::kWeapon36Spread, false},
      {1, 36, R::kWeapon36Heavy, false},   {1, 53, R::kWeapon53, false},       {1, 56, R::kWeapon56, false},
      {1, 62, R::kWeapon62, false},        {1, 63, R::kWeapon63, false},       {1, 64, R::kWeapon64, false},
      {1, 66, R::kWeapon66, false},        {1, 8, R::kNone, false},            {1, 61, R::kWeapon61, false},
      {1, 65, R::kNone, false},            {1, 68, R::kNone, false},
  };
  SetMouseButtonState(0, true);
  // The cursor at the top edge keeps the target well away from the car at y 0.8, since a close one
  // would spend the shot.
  SetCursorPosition(0.5f, 0.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model << " weapon " << c.weapon);
    const CrewFireChoice choice = SelectPlayerFireRoutine(c.model, c.weapon);
    EXPECT_EQ(choice.routine, c.routine);
    EXPECT_EQ(choice.upgraded, c.upgraded);
    ResetObservedEffects();
    SetUpCar(c.model, 0.5f, 0.8f);
    Car().crew[2].dead = Car().crew[3].dead = 1;
    Car().crew[1].weapon = c.weapon;
    // Some routines fire each of their tries by chance: give them a few turns.
    for (int turn = 0; turn < 8 && ShotCount() == 0; ++turn) {
      // Set just under 1 again for each turn, as a shot or a spent try restarts it; the 0.1 s step
      // then charges a weapon that has a fire rate.
      Car().crew[1].weaponTimer = 0.999f;
      Car().FireCrewWeapons(0.1f);
    }
    // Weapon 61 has a routine but no fire rate: its timer never fills.
    if (c.routine == R::kNone || c.weapon == 61) {
      EXPECT_EQ(ShotCount(), 0);
      continue;
    }
    EXPECT_GT(ShotsBy(&Car().crew[1]), 0);
  }
}

TEST_F(PlayerCarTest, Model62sTurretFiresAtTheForcedTargetWhenCharged) {
  SetUpCar(62, 0.5f, 0.8f);
  EnnemyCars[kEnemySlot].widget.x = 0.5f;
  EnnemyCars[kEnemySlot].widget.y = 0.1f;
  // For model 62 driftAngle holds the turret's charge: below 1 it grows by the charge rate times
  // the step, and past 1 the turret fires and it returns to 0.
  Car().driftAngle = 0.5f;
  SetEnemyForcedTarget(kEnemySlot, true);
  Car().FireCrewWeapons(0.1f);
  EXPECT_EQ(ShotCount(), 0);  // still charging
  EXPECT_NEAR(Car().driftAngle, 0.5f + 0.1f * kBuiltInWeaponChargeRate(), 1e-6f);
  Car().driftAngle = 0.99f;
  Car().FireCrewWeapons(0.1f);
  EXPECT_GT(ShotsBy(Car().seat[2]), 0);
  EXPECT_EQ(Car().driftAngle, 0.0f);
  EXPECT_NEAR(Car().seat[2]->widget.y, 0.9f, 1e-6f);
}

TEST_F(PlayerCarTest, Model64sBuiltInGunsFireFromSeats2And3) {
  SetUpCar(64, 0.5f, 0.8f);
  SetMouseButtonState(0, true);
  SetCursorPosition(0.5f, 0.0f);
  // The crew is disarmed, so the shots come from the built-in guns alone; specialState[3] is their
  // shared charge, which one step brings from 0.99 to full.
  for (Passenger& m : Car().crew) m.weapon = kNoWeapon;
  Car().specialState[3] = 0.99f;
  Car().FireCrewWeapons(0.01f);
  EXPECT_GT(ShotsBy(Car().seat[2]), 0);
  EXPECT_GT(ShotsBy(Car().seat[3]), 0);
  EXPECT_EQ(ShotCount(), ShotsBy(Car().seat[2]) + ShotsBy(Car().seat[3]));
  EXPECT_EQ(Car().specialState[3], 0.0f);
}

// ---- Pending seat items ----

TEST_F(PlayerCarTest, PendingSeatItems) {
  // The entry is put in seat 1, and -1 in after means it was used up or thrown away. handsOut
  // tells the two apart: a delivered item lets go of the held spare, an invalid entry leaves the
  // hold. Item 4 at level 4 is delivered though no level rises.
  struct Case {
    const char* what;
    int entry;
    int levelsBefore;  // every car level
    int after;         // the seat's entry afterwards
    int raisedStat;    // the car level the entry raises by one (-1: none)
    bool handsOut;     // an item was handed out (the hold is let go)
  } cases[] = {
      {"no entry", -1, 0, -1, -1, false},
      {"an empty shelf slot", EncodePendingItem(77), 0, -1, -1, false},
      {"a negative entry", -5, 0, -1, -1, false},
      {"an item and a service at once", EncodePendingItem(2) | EncodePendingService(4), 0, -1, -1, false},
      {"item 4 at full levels", EncodePendingItem(4), 4, -1, -1, true},
      {"item 2", EncodePendingItem(2), 0, -1, 2, true},
      {"item 0", EncodePendingItem(0), 0, -1, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUpCar(1);
    Passenger& m = Car().crew[1];
    m.spareWeapon = 40;
    m.holdSpare = 1;
    for (int32_t& l : Car().stats) l = c.levelsBefore;
    SetPendingSeatItem(1, c.entry);
    Car().ApplyPendingSeatItem(1);
    EXPECT_EQ(GetPendingSeatItem(1), c.after);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Car().stats[i], c.levelsBefore + (i == c.raisedStat ? 1 : 0)) << i;
    EXPECT_EQ(m.weapon, 0);
    EXPECT_EQ(m.spareWeapon, 40);
    EXPECT_EQ(m.holdSpare, c.handsOut ? 0 : 1);
  }
}

TEST_F(PlayerCarTest, PendingItemsGiveWeaponsSparesStatsAndServices) {
  SetUpCar(1);
  Passenger& m = Car().crew[2];
  SetPendingSeatItem(2, EncodePendingItem(20));
  // Items 20 and 39 replace the weapon in hand, the second replacing the first. Item 16 fills the
  // spare place instead and turns the hold on.
  Car().ApplyPendingSeatItem(2);
  EXPECT_EQ(m.weapon, 8);
  SetPendingSeatItem(2, EncodePendingItem(39));
  Car().ApplyPendingSeatItem(2);
  EXPECT_EQ(m.weapon, 17);
  SetPendingSeatItem(2, EncodePendingItem(16));
  Car().ApplyPendingSeatItem(2);
  EXPECT_EQ(m.spareWeapon, 32);
  EXPECT_EQ(m.holdSpare, 1);
  SetPendingSeatItem(2, EncodePendingItem(12));
  Car().ApplyPendingSeatItem(2);
  EXPECT_EQ(m.stats[1], 2);
  SetPendingSeatItem(2, EncodePendingItem(1));
  Car().ApplyPendingSeatItem(2);
  EXPECT_FLOAT_EQ(Car().hull.Maximum(), 125.0f);
  EXPECT_EQ(Car().stats[0], 1);
  // A heal: +25 % of the maximum, no more than the maximum, with puffs.
  m.health = 90.0f;
  SetPendingSeatItem(2, EncodePendingService(2));
  Car().ApplyPendingSeatItem(2);
  EXPECT_FLOAT_EQ(m.health, 100.0f);
  int puffs = 0;
  for (int i = 0; i < std::min(ObservedSpawnCount(), kSpawnLogCapacity); ++i)
    puffs += std::string(ObservedSpawn(i).name) == "PuffOnSprite" && ObservedSpawn(i).owner == &m;
  EXPECT_EQ(puffs, 8);
  // The 10 % heal is delivered too.
  m.health = 50.0f;
  SetPendingSeatItem(2, EncodePendingService(0));
  Car().ApplyPendingSeatItem(2);
  EXPECT_FLOAT_EQ(m.health, 60.0f);
  // An offered passenger takes the first seat whose member is dead.
  Passenger& offer = ShopOfferedPassenger;
  offer.Reset();
  offer.character = 7;
  offer.active = 1;
  offer.dead = 0;
  offer.health = offer.maxHealth = 100.0f;
  ASSERT_NE(GetPassengerOffer(), nullptr);
  Car().crew[3].dead = 1;
  SetPendingSeatItem(2, EncodePendingPassenger(7));
  Car().ApplyPendingSeatItem(2);
  // The entry was placed on seat 2, whose member lives, so the passenger went to the dead member's
  // seat 3. The offer is used up and the entry cleared.
  ASSERT_TRUE(Car().HasSeat(3));
  EXPECT_EQ(Car().seat[3]->character, 7);
  EXPECT_EQ(Car().seat[3]->dead, 0);
  EXPECT_EQ(Car().seat[3]->seatNumber, 3);
  EXPECT_EQ(GetPassengerOffer(), nullptr);
  EXPECT_EQ(GetPendingSeatItem(2), -1);
  // A dead member's item waits.
  m.dead = 1;
  SetPendingSeatItem(2, EncodePendingItem(20));
  Car().ApplyPendingSeatItem(2);
  EXPECT_EQ(GetPendingSeatItem(2), EncodePendingItem(20));
}

TEST_F(PlayerCarTest, ARepairLeavesThePassiveRearSeatZonesUnclamped) {
  SetUpCar(7);
  Car().hull.SetZone(0, 90.0f);
  Car().hull.SetZone(2, 100.0f);
  SetHullArmour(Car().hull, 0.0f, 100.0f);
  SetPendingSeatItem(0, EncodePendingService(5));
  Car().ApplyPendingSeatItem(0);
  // Zone 0 gains 10 from the repair and stops at 100, while zone 2 goes from 100 to 150 with no
  // upper limit applied.
  EXPECT_FLOAT_EQ(Car().hull.Zone(0), 100.0f);
  EXPECT_FLOAT_EQ(Car().hull.Zone(2), 150.0f);
  EXPECT_FLOAT_EQ(Car().hull.Armour(), 100.0f);
  EXPECT_GT(ObservedEffects().seatBursts, 0);
  EXPECT_LE(ObservedEffects().seatBursts, 8);
}

TEST_F(PlayerCarTest, ArcadeWheelAndSeatKeysReachThePendingItems) {
  SetUpCar(1);
  SetGameType(1);
  // The wheel has to act before the seat key of the same frame. Items 21, 22 and 23 move from
  // seats 0, 1 and 2 to 1, 2 and 3; then key 2 hands seat 1 the item 21 that has just arrived,
  // which is weapon 9. In the other order seat 1 would have received item 22.
  SetMouseWheel(-120);
  // The wheel turned down moves each living seat's entry on to the next one.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(Car().HasSeat(i) && !Car().seat[i]->dead) << i;
  SetPendingSeatItem(0, EncodePendingItem(21));
  SetPendingSeatItem(1, EncodePendingItem(22));
  SetPendingSeatItem(2, EncodePendingItem(23));
  SetPendingSeatItem(3, -1);
  SetKeyState('2', true);
  SetKeyState('2', false);  // released this frame
  Car().Update(1.0f / 60.0f);
  EXPECT_EQ(GetPendingSeatItem(0), -1);
  EXPECT_EQ(GetPendingSeatItem(2), EncodePendingItem(22));
  EXPECT_EQ(GetPendingSeatItem(3), EncodePendingItem(23));
  EXPECT_EQ(GetMouseWheel(), 0);
  EXPECT_EQ(Car().crew[1].weapon, 9);
  EXPECT_EQ(GetPendingSeatItem(1), -1);
}

// ---- Seats ----

TEST_F(PlayerCarTest, ADeadDriverIsReplacedByTheFirstUnarmedGunner) {
  SetUpCar(1);
  Car().crew[0].dead = 1;
  Car().crew[3].weapon = Car().crew[2].weapon = kNoWeapon;
  Car().seats.seatModule[2] = 9;
  // The refill changes which member a seat points at, so serial numbers and not crew indices tell
  // who sits where.
  const int serial2 = Car().crew[2].serial;
  Car().RefillDriverSeat();
  EXPECT_EQ(Car().seat[0]->serial, serial2);
  EXPECT_EQ(Car().seat[0]->dead, 0);
  EXPECT_EQ(Car().seat[2]->dead, 1);
  // The module moves with the member who takes the wheel, and his old seat is left with the dead
  // driver and no module.
  EXPECT_EQ(Car().seats.seatModule[0], 9);
  EXPECT_EQ(Car().seats.seatModule[2], 0);
  // Nobody unarmed: the first living gunner takes the wheel.
  SetUpCar(1);
  Car().crew[0].dead = 1;
  const int serial1 = Car().crew[1].serial;
  Car().RefillDriverSeat();
  EXPECT_EQ(Car().seat[0]->serial, serial1);
}

TEST_F(PlayerCarTest, HoldingTheSpareTogglesOnlyWithASpareAndTheDriverHandsHisOn) {
  SetUpCar(1);
  Car().crew[1].spareWeapon = 40;
  Car().ToggleSeatHold(1);
  EXPECT_EQ(Car().crew[1].holdSpare, 1);
  Car().ToggleSeatHold(1);
  EXPECT_EQ(Car().crew[1].holdSpare, 0);
  Car().ToggleSeatHold(3);  // no spare
  EXPECT_EQ(Car().crew[3].holdSpare, 0);
  Car().crew[0].spareWeapon = 45;
  Car().ToggleSeatHold(0);
  EXPECT_EQ(Car().crew[0].spareWeapon, kNoWeapon);
  EXPECT_EQ(Car().crew[2].spareWeapon, 45);  // seat 1 already has one
}

TEST_F(PlayerCarTest, StageStartKeepsAnOnScreenPositionOnlyWhenAsked) {
  // y 0.3 is on screen and stays when keep is set; y 1.2 lies below the screen, so the start
  // position (0.6, 0.8) is used in spite of keep.
  struct Case {
    float y;
    bool keep;
    float xAfter, yAfter;
  } cases[] = {{0.3f, true, 0.4f, 0.3f}, {0.3f, false, 0.6f, 0.8f}, {1.2f, true, 0.6f, 0.8f}};
  // The look surface lends the car its picture: a 0.1-wide test picture here.
  TestRecord look(16, 32);
  BorrowedSurface lookLoan(VehicleSurfaces.looks[0], look.record);
  for (const Case& c : cases) {
    SetUpCar(1, 0.4f, c.y);
    Car().fireTimer = Car().weaponJamTimer = 2.0f;
    Car().shotCount = 9;
    Car().boost = 1;
    Car().pushB[0] = 1.0f;
    Car().seatWords[2] = 3;
    Car().PlaceAtStageStart(0.6f, 0.8f, c.keep, true);
    EXPECT_EQ(Car().widget.x, c.xAfter);
    EXPECT_EQ(Car().widget.y, c.yAfter);
    EXPECT_EQ(Car().fireTimer, 0.0f);
    EXPECT_EQ(Car().weaponJamTimer, 0.0f);
    EXPECT_EQ(Car().shotCount, 0);
    EXPECT_EQ(Car().boost, 0);
    EXPECT_EQ(Car().pushB[0], 0.0f);
    EXPECT_EQ(Car().seatWords[2], 0);
    EXPECT_EQ(Car().looks.lookSurface, GetPlayerLookSurface());
    EXPECT_EQ(Car().widget.texture, &look.record);
    EXPECT_EQ(Car().crew[2].woundSurface, GetPlayerCrewSurface(2));
    for (int32_t look : Car().looks.zoneLook) EXPECT_EQ(look, -1);
  }
}

TEST_F(PlayerCarTest, AGunnerIsAnArmedLivingMemberOrAMountedGun) {
  SetUpCar(1);
  EXPECT_TRUE(Car().HasGunner());
  EXPECT_TRUE(PlayerCarHasGunner());
  for (int s = 1; s < 4; ++s) Car().crew[s].weapon = 9;  // melee only
  EXPECT_FALSE(Car().HasGunner());
  Car().crew[3].weapon = 55;
  EXPECT_TRUE(Car().HasGunner());
  Car().crew[3].dead = 1;
  EXPECT_FALSE(Car().HasGunner());
  // The model is changed without SetUpCar to keep the crew as it is, with no gunner left in it.
  // The car's own gun then decides, and on model 68 a dead member in seat 2 does not change that.
  Car().model = 62;  // seat 2 is a turret
  EXPECT_TRUE(Car().HasGunner());
  Car().model = 68;
  Car().crew[2].dead = 1;
  EXPECT_TRUE(Car().HasGunner());
}

TEST_F(PlayerCarTest, InTheArcadeTheDriverHandsHisWeaponAndSpareToTheGunners) {
  SetUpCar(1);
  SetGameType(1);
  // Weapon 0 is a real weapon and kNoWeapon marks empty hands, so seat 1 is passed over and seat 2
  // takes weapon 5 with its upgrade level. Seat 3 gets nothing, as the driver has one weapon to
  // give.
  Car().crew[0].weapon = 5;
  Car().crew[0].upgradeLevel = 0x0102;
  Car().crew[0].spareWeapon = 36;
  Car().crew[1].weapon = 0;
  Car().crew[2].weapon = kNoWeapon;
  Car().crew[3].weapon = kNoWeapon;
  Car().UpdateCrewAim(0.01f);
  EXPECT_EQ(Car().crew[0].weapon, kNoWeapon);
  EXPECT_EQ(Car().crew[0].upgradeLevel, 0);
  EXPECT_EQ(Car().crew[2].weapon, 5);
  EXPECT_EQ(Car().crew[2].upgradeLevel, 0x0102);
  EXPECT_EQ(Car().crew[3].weapon, kNoWeapon);
  // The spare went to seat 1, and spare 36 is held at once: the crew
  // controller of the same frame fires it from there and it is used up.
  EXPECT_GT(ShotsBy(&Car().crew[1]), 0);
  EXPECT_EQ(ShotsBy(&Car().crew[0]), 0);
  EXPECT_EQ(Car().crew[1].spareWeapon, kNoWeapon);
  EXPECT_EQ(Car().crew[0].spareWeapon, kNoWeapon);
}

TEST_F(PlayerCarTest, RefreshingSeatsEmptiesTheDeadOnes) {
  SetUpCar(1);
  Car().crew[2].health = 0.0f;
  Car().crew[2].spareWeapon = 40;
  Car().crew[2].holdSpare = 1;
  Car().crew[2].stats[1] = 3;
  Car().seats.seatModule[2] = 7;
  Car().seatWords[2] = 4;
  // The order matters: without the reset the dead member keeps weapon 0 and spare 40, and the
  // second pass clears them. Starting with true would leave nothing for the other pass to keep.
  for (bool resetWeapons : {false, true}) {
    Car().RefreshSeats(resetWeapons);
    const Passenger& m = Car().crew[2];
    EXPECT_EQ(m.dead, 1);
    EXPECT_EQ(m.character, kEmptySeatCharacter);
    EXPECT_EQ(m.holdSpare, 0);
    EXPECT_EQ(m.stats[1], 0);
    EXPECT_EQ(Car().seats.seatModule[2], 0);
    EXPECT_EQ(Car().seatWords[2], 0);
    EXPECT_EQ(m.weapon, resetWeapons ? kNoWeapon : 0);
    EXPECT_EQ(m.spareWeapon, resetWeapons ? kNoWeapon : 40);
  }
  EXPECT_EQ(Car().crew[1].character, 1);
}

TEST_F(PlayerCarTest, KillBonusesPayTheKind17To20Seats) {
  SetUpCar(1);
  for (int& k : Car().seats.seatModule) k = 0;
  // Kind 18 is inside the paying range 17 to 20 and 21 just outside, so one payment is expected.
  // The paying seat's timer starts at 1 and is restarted below 0.5.
  Car().seats.seatModule[1] = 18;
  Car().seats.seatModule[3] = 21;
  Car().seats.seatModuleTimer[1] = 1.0f;
  ResetObservedMoney();
  PlayerCar::PayKillBonuses();
  ASSERT_EQ(ObservedMoneyCount(), 1);
  EXPECT_EQ(ObservedMoney(0).amount, kSeatModuleMoneyReward(18));
  EXPECT_TRUE(ObservedMoney(0).bySeats);
  EXPECT_LT(Car().seats.seatModuleTimer[1], 0.5f);
  for (int& k : Car().seats.seatModule) k = 0;
}

// ---- Frame update ----

TEST_F(PlayerCarTest, LateInAStageTheSeatModuleTimersStayAt1) {
  // The limit is 180 s into the stage: at 100 s the frame leaves the timers at 0.2, at 181 s they
  // end at 1.
  for (double stageTime : {100.0, 181.0}) {
    SetUpCar(1);
    CurrentRun.stageTime = stageTime;
    for (float& t : Car().seats.seatModuleTimer) t = 0.2f;
    Car().Update(1.0f / 60.0f);
    for (float t : Car().seats.seatModuleTimer) EXPECT_FLOAT_EQ(t, stageTime > 180.0 ? 1.0f : 0.2f);
  }
}

TEST_F(PlayerCarTest, UpdateDrivesFromTheKeysAndKeepsTheCarOnTheRoad) {
  SetUpCar(0, 0.2f, 0.5f);
  SetKeyState('A', true);
  Car().crew[3].health = 0.0f;  // the crew controller marks him dead
  // Two seconds of frames are enough to take the car from x 0.2 to the road edge and hold it
  // there. The contact costs health in zone 0 and plays sound 65, while zone 1 stays whole.
  for (int i = 0; i < 120; ++i) Car().Update(1.0f / 60.0f);
  EXPECT_GE(Car().widget.x, 0.175f);
  EXPECT_LT(Car().widget.x, 0.195f);
  EXPECT_GT(CountCarSoundPlays(65, &Car()), 0);
  EXPECT_LT(Car().hull.Zone(0), Car().hull.Maximum());
  EXPECT_EQ(Car().hull.Zone(1), Car().hull.Maximum());
  EXPECT_EQ(Car().crew[3].dead, 1);
}

TEST_F(PlayerCarTest, AWreckedCarFallsBehindInsteadOfDriving) {
  SetUpCar(0, 0.5f, 0.5f);
  Car().hull.SetAllZones(0.0f);
  SetKeyState('W', true);
  Car().Update(0.1f);
  // The car slides down 0.05 * 0.6 = 0.03 in the 0.1 s step although the forward key is held, so a
  // wreck ignores the keys.
  EXPECT_NEAR(Car().widget.y, 0.5f + 0.05f * 0.6f, 1e-6f);
  EXPECT_EQ(Car().wreckExploded, 1);
}

// ---- Save ----

PlayerCar* g_saved = nullptr;
// Runs in both directions, as the harness is given the same function for saving and loading. The
// sentinel after the car's record marks its end, so the test can count back to the last words
// without knowing the length of what comes before.
void StreamPlayerCar() {
  g_saved->Save();
  int32_t sentinel = 0x5EA1C0DE;
  SerializeBytes(&sentinel, 4);
}

// Steps by single bytes, so the find does not depend on alignment. The result counts from the data
// start, as the harness's Read and Write expect, and is -1 when there is no match.
long FindSentinel(const std::vector<uint8_t>& image) {
  const int32_t sentinel = 0x5EA1C0DE;
  for (size_t i = kHarnessDataStart; i + 4 <= image.size(); ++i)
    if (std::memcmp(image.data() + i, &sentinel, 4) == 0) return static_cast<long>(i - kHarnessDataStart);
  return -1;
}

TEST_F(PlayerCarTest, SaveStreamsItsOwnWordsAfterTheCarAndRejectsBadOnes) {
  SaveHarness h;
  SetUpCar(1);
  g_saved = &Car();
  // Test pictures are not in the texture table: the save keeps no texture.
  Car().widget.texture = nullptr;
  for (Passenger& m : Car().crew) m.widget.texture = nullptr;
  Car().seatWords[1] = 3;
  Car().shotCount = 77;
  Car().fireRateFactor = 1.25f;
  Car().perks[6] = 1;
  Car().spareWeaponFlags = 2;
  Car().playerCarType = 12;
  const auto image = h.Save(StreamPlayerCar);
  ASSERT_TRUE(h.LastSaveOk());
  const long end = FindSentinel(image);
  // Guards the subtraction below, which would wrap in an unsigned offset if the sentinel were
  // missing or came too early.
  ASSERT_GT(end, 40);
  const size_t own = static_cast<size_t>(end - 40);
  // The last 40 bytes hold four seat words from 0, the shot count at 16, the fire rate at 20,
  // perks of one byte each from 24, the spare flags at 32 and the car type at 36. So seat word 1
  // is at 4 and perk 6 at 24 + 6 = 30.
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, own + 4), 3);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, own + 16), 77);
  EXPECT_EQ(SaveHarness::Read<float>(image, own + 20), 1.25f);
  EXPECT_EQ(SaveHarness::Read<uint8_t>(image, own + 30), 1);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, own + 32), 2);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, own + 36), 12);

  Car().shotCount = 5;
  ASSERT_TRUE(h.Load(StreamPlayerCar, image));
  EXPECT_EQ(Car().shotCount, 77);
  EXPECT_EQ(Car().playerCarType, 12);

  // The values are written as 32-bit integers, so the NaN is given by its bit pattern 0x7FC00000.
  // The wound level at own + 8 is seat word 2.
  struct Bad {
    const char* what;
    size_t at;
    int32_t value;
  } bad[] = {{"car type 34", own + 36, 34}, {"car type -1", own + 36, -1}, {"wound level 5", own + 8, 5},
             {"spare flags 4", own + 32, 4}, {"fire rate NaN", own + 20, 0x7FC00000}};
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    auto corrupt = image;
    SaveHarness::Write<int32_t>(corrupt, b.at, b.value);
    EXPECT_FALSE(h.Load(StreamPlayerCar, corrupt));
  }
}

}  // namespace
}  // namespace player_car_test
