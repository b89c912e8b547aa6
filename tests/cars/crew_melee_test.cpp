// Crew melee strikes between a car and the car alongside: who is struck, how
// much per blow, which kind the crew damage carries, and weapon 58's rhythm and
// shove. The members carry no sprite here, so the class boxes shrink to points
// at the member (weapon 58 keeps its reach).
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "cars/car_objects.h"
#include "tests/cars/crew_test_support.h"
#include "tests/support/damage_fixture.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "tests/support/recording_observer.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace crew_melee_test {
namespace {

float ZoneSum(const CarTemplate& car) {
  float s = 0.0f;
  for (float z : car.hull.Zones()) s += z;
  return s;
}

class CrewMelee : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetObservedEffects();
    CurrentTrip.roadScroll = 0.0f;
    // Slots 0..2 are far away and touch nothing.
    for (int k = 0; k < 3; ++k) {
      EnnemyCars[k].widget.x = -5.0f;
      for (Rect& r : EnnemyCars[k].hull.zoneRect) r = Rect{};
      for (Rect& r : EnnemyCars[k].seats.seatRect) r = Rect{};
    }
    SetEnemyCarCount(4);
    SelectEnemyCar(3);
    SetUpDamageCar(player_, 1, 0.4f, 0.5f, true);
    CurrentTrip.playerCarX = 0.4f;
    SetUpDamageCar(enemy_, 1, 0.5f, 0.5f);
    for (Passenger& m : player_.crew) m.InitClocks();
    for (Passenger& m : enemy_.crew) m.InitClocks();
    // The striking member sits right of his car's middle, inside the enemy's
    // front-left hull zone.
    striker_ = &player_.crew[1];
    striker_->widget.x = 0.47f;
    striker_->widget.y = 0.43f;
    striker_->widget.texture = nullptr;
  }
  void TearDown() override {
    SetMouseButtonState(1, false);
    player_.model = 0;
    player_.specialActive = 0;
    ReleaseDamageCar(player_);
    ReleaseDamageCar(enemy_);
  }
  // One frame of the striker with weapon w and his strike clock (if any) in
  // the last quarter of its cycle; returns the enemy's hull loss.
  float Blow(int w, float clockValue = 3.5f) {
    enemy_.hull.SetAllZones(100.0f);
    striker_->weapon = w;
    for (Clock& c : striker_->clocks) c.value = clockValue;
    const float before = ZoneSum(enemy_);
    player_.UpdateCrewMelee(striker_, 1, w, striker_->widget.x - 0.4f, true, 0.001f);
    return before - ZoneSum(enemy_);
  }
  PlayerCar& player_ = PlayerCarObject;
  EnnemyCar& enemy_ = EnnemyCars[3];
  Passenger* striker_ = nullptr;
};

TEST_F(CrewMelee, TheStrikeReachesTheCarAlongside) {
  ASSERT_TRUE(enemy_.FindZonesHitByRect(Rect{0.47f, 0.43f, 0.47f, 0.43f}));
  EXPECT_GT(Blow(9), 0.0f);
  EXPECT_EQ(striker_->stateBytes[0], 1);  // drawn turned toward the target
  EXPECT_FLOAT_EQ(striker_->aimAngles[1], 0.0125f);
  EXPECT_EQ(striker_->stateBytes[1], 1);  // the loop sound's latch
}

TEST_F(CrewMelee, TheMiddleButtonHoldsBackEveryBlowOfThePlayersCrew) {
  SetMouseButtonState(1, true);
  for (const int w : {8, 9, 12, 13, 14, 15, 24, 58, 59, 60}) {
    striker_->stateBytes[0] = 1;
    striker_->stateBytes[1] = 1;
    EXPECT_EQ(Blow(w), 0.0f) << w;
    if (w < 58) {
      EXPECT_EQ(striker_->stateBytes[0], 0) << w;
    }
    // A held-back member lets go of his loop sound.
    if (w == 9 || w == 59) {
      EXPECT_EQ(striker_->stateBytes[1], 0) << w;
    }
  }
  SetMouseButtonState(1, false);
  EXPECT_GT(Blow(9), 0.0f);
}

TEST_F(CrewMelee, ClockedClassesLandOnlyInTheLastQuarterOfTheirCycle) {
  EXPECT_EQ(Blow(12, 2.5f), 0.0f);
  EXPECT_GT(Blow(12, 3.5f), 0.0f);
  // No target: the clock starts over.
  striker_->widget.x = 0.9f;
  Blow(12, 2.5f);
  EXPECT_EQ(striker_->clocks[5].value, 0.0f);
}

TEST_F(CrewMelee, Weapon28DealsTheClassEightAmountTimesTheFactorWithoutTheTwinBonus) {
  const float w12 = Blow(12);
  const float w28 = Blow(28);
  const float w8 = Blow(8);
  const float w24 = Blow(24);
  ASSERT_GT(w12, 0.0f);
  EXPECT_NEAR(w28 / w12, 0.66f / 0.5f, 1e-3f);
  EXPECT_NEAR(w28 / w8, 1.0f, 1e-3f);
  EXPECT_NEAR(w24 / w8, 1.2f, 1e-3f);
  striker_->upgradeLevel = 4;  // four damage steps: factor 1.2
  EXPECT_NEAR(Blow(28) / w28, 1.2f, 1e-3f);
  EXPECT_NEAR(Blow(24) / w24, 1.2f, 1e-3f);
}

TEST_F(CrewMelee, EnemyWeapon24PassesKindEightAndOthersTheirOwnNumber) {
  Passenger& e = enemy_.crew[1];
  // The enemy striker stands in the middle of the player's seat 2.
  const Rect& seatBox = player_.seats.seatRect[2];
  e.widget.x = (seatBox.left + seatBox.right) * 0.5f;
  e.widget.y = (seatBox.top + seatBox.bottom) * 0.5f;
  e.widget.texture = nullptr;
  struct Row {
    int weapon;
    int kind;
  } rows[] = {{24, 8}, {8, 8}, {25, 25}, {28, 28}, {12, 12}, {29, 29}, {31, 31}};
  for (const Row& r : rows) {
    player_.crew[2].lastHitWeapon = 68;
    player_.crew[2].health = 100.0f;
    e.weapon = r.weapon;
    for (Clock& c : e.clocks) c.value = 3.5f;
    enemy_.UpdateCrewMelee(&e, 1, r.weapon, e.widget.x - 0.5f, false, 0.001f);
    EXPECT_EQ(player_.crew[2].lastHitWeapon, r.kind) << "weapon " << r.weapon;
  }
}

TEST_F(CrewMelee, EnemyTwinsDealTheClassAmountsAsTheyAre) {
  Passenger& e = enemy_.crew[1];
  e.widget.x = 0.42f;
  e.widget.y = 0.43f;
  e.widget.texture = nullptr;
  e.upgradeLevel = 10;  // an enemy's factor does not apply to melee
  float loss[2];
  int k = 0;
  for (const int w : {9, 25}) {
    player_.hull.SetAllZones(100.0f);
    const float before = ZoneSum(player_);
    enemy_.UpdateCrewMelee(&e, 1, w, e.widget.x - 0.5f, false, 0.001f);
    loss[k++] = before - ZoneSum(player_);
  }
  ASSERT_GT(loss[0], 0.0f);
  EXPECT_NEAR(loss[1] / loss[0], 1.0f, 1e-4f);
}

TEST_F(CrewMelee, Weapon30PaintsButDealsItsDamageThroughItsFireRoutine) {
  EXPECT_EQ(Blow(30), 0.0f);
  EXPECT_EQ(CountCalls("BulletType13Looped"), 1);
  EXPECT_EQ(CountCalls("MeleeHitEffect"), 0);
  EXPECT_GT(Blow(14), 0.0f);
}

TEST_F(CrewMelee, TurretAndBossSeatsNeverStrikeWithTheClassWeapons) {
  SetUpDamageCar(player_, 17, 0.4f, 0.5f, true);  // seat 2 is the turret seat
  Passenger& t = player_.crew[2];
  t.widget.x = 0.47f;
  t.widget.y = 0.43f;
  t.widget.texture = nullptr;
  const float before = ZoneSum(enemy_);
  for (const int w : {9, 13, 15}) player_.UpdateCrewMelee(&t, 2, w, 0.07f, true, 0.001f);
  EXPECT_EQ(ZoneSum(enemy_), before);
  player_.UpdateCrewMelee(&t, 2, 59, 0.07f, true, 0.001f);  // 58-60 are not barred
  EXPECT_LT(ZoneSum(enemy_), before);
}

class Weapon58 : public CrewMelee {
 protected:
  void SetUp() override {
    CrewMelee::SetUp();
    striker_->widget.x = 0.45f;
    striker_->weapon = 58;
    enemy_.widget.x = 0.52f;
    enemy_.UpdateHitLayout();
  }
  // Runs `seconds` of contact and counts the frames in which a blow landed.
  int Run(float seconds, float dt) {
    int blows = 0;
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int f = 0; f < frames; ++f) {
      const float before = ZoneSum(enemy_);
      player_.UpdateCrewMelee(striker_, 1, 58, striker_->widget.x - 0.4f, true, dt);
      if (ZoneSum(enemy_) < before) ++blows;
      EXPECT_LE(enemy_.meleePush[0], 0.5f);
    }
    return blows;
  }
};

TEST_F(Weapon58, StrikesAtMostTwoAndAHalfTimesASecondAndPushesAtMostHalfASecond) {
  for (const float dt : {1.0f / 30.0f, 1.0f / 144.0f}) {
    SCOPED_TRACE(dt);
    striker_->aimAngles[0] = 0.0f;
    striker_->weaponTimer = 0.0f;
    enemy_.meleePush[0] = 0.0f;
    const int blows = Run(2.0f, dt);
    EXPECT_GE(blows, 4);
    EXPECT_LE(blows, 5);
    EXPECT_FLOAT_EQ(enemy_.meleePush[0], 0.5f);
    EXPECT_GT(enemy_.meleePush[1], 0.0f);  // shoved away, to the right
  }
}

TEST_F(Weapon58, ShoveProofModelsAreNotPushed) {
  for (const int model : {26, 30, 35, 80, 97, 99, 103, 106, 109}) {
    enemy_.model = model;
    enemy_.meleePush[0] = enemy_.meleePush[1] = 0.0f;
    striker_->aimAngles[0] = 0.0f;
    striker_->weaponTimer = 0.0f;
    Run(0.5f, 1.0f / 60.0f);
    EXPECT_EQ(enemy_.meleePush[0], 0.0f) << model;
  }
}

TEST_F(Weapon58, Model74DrainsTheFourZonesDirectly) {
  player_.model = 74;
  player_.specialActive = 1;
  striker_->aimAngles[0] = 0.0f;
  striker_->weaponTimer = 0.0f;
  const float dt = 1.0f / 60.0f;
  int frames = 0;
  while (enemy_.hull.Zone(0) == 100.0f && frames < 120) {
    player_.UpdateCrewMelee(striker_, 1, 58, striker_->widget.x - 0.4f, true, dt);
    ++frames;
  }
  ASSERT_LT(frames, 120);
  for (float z : enemy_.hull.Zones()) EXPECT_NEAR(z, 100.0f - 3.0f * dt, 1e-4f);
  EXPECT_GT(enemy_.meleePush[0], 0.0f);  // the shove still applies
}

}  // namespace
}  // namespace crew_melee_test
