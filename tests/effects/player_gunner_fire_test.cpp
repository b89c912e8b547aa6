// The player's gunner by the mouse, from the button to the hit: a living member
// of seat 1, 2 or 3 holding a ranged weapon turns to the cursor while the left
// button is held, fires, and his shots fly along the aim and hurt the enemy car
// under the cursor; with the button up he fires nothing. The tutorial car fires
// as the others do.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/input.h"
#include "road/projectile_flight.h"
#include "tests/support/projectile_fixture.h"
#include "tests/support/recording_observer.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace player_gunner_fire_test {
namespace {

class PlayerGunnerFire : public ProjectileFight {
 protected:
  void TearDown() override {
    ClearInput();
    ProjectileFight::TearDown();
  }
  // The player's car of `model` left of the enemy, with one living member of
  // seats 1..3, in `gunnerSeat`, holding `weapon`; the cursor on the enemy car.
  Passenger& ArmOneGunner(int model, int gunnerSeat, int weapon) {
    PlayerCar& car = Player();
    car.model = model;
    car.widget.x = 0.35f;
    car.widget.y = 0.75f;
    car.fireRateFactor = 1.0f;
    car.weaponJamTimer = 0.0f;
    car.shotCount = 0;
    for (int s = 1; s < 4; ++s) {
      Passenger& m = *car.seat[s];
      m.dead = s == gunnerSeat ? 0 : 1;
      m.weapon = s == gunnerSeat ? weapon : kNoWeapon;
      m.holdSpare = 0;
      m.upgradeLevel = 0;
      m.weaponTimer = 0.0f;
      m.SetHeading(0.0f);
      // Seats 1 and 2 in front, 3 behind, each a little aside.
      m.widget.x = car.widget.x + (s == 2 ? 0.015f : -0.015f);
      m.widget.y = car.widget.y + (s == 3 ? 0.03f : -0.01f);
    }
    SetCursorPosition(Enemy().widget.x, Enemy().widget.y);
    return *car.seat[gunnerSeat];
  }
  // Frames of the road, the player's crew and the shots, as the driving frame
  // runs them: the road scrolls by one unit a second, which the shots' upward
  // unit of speed makes up for, and the enemy's zones follow it.
  void RunFrames(int frames) {
    const float dt = 1.0f / 60.0f;
    CurrentTrip.roadScroll = 0.0f;
    for (int i = 0; i < frames; ++i) {
      CurrentTrip.roadScroll += dt;
      Enemy().UpdateHitLayout();
      Player().UpdateCrewAim(dt);
      // The crew's pose pictures are not loaded here: the pose step leaves no
      // sprite, so each member gets back a picture of a crew member's size.
      for (int s = 1; s < 4; ++s) Player().seat[s]->widget.texture = Shot(0);
      Player().FireCrewWeapons(dt);
      UpdateBullets(dt, CurrentTrip.roadScroll);
      CheckBulletHits(dt, true);
    }
  }
};

int ShotsBy(const Passenger& m) {
  int n = 0;
  for (int i = 0; i < std::min(ObservedSpawnCount(), kSpawnLogCapacity); ++i)
    if (ObservedSpawn(i).shooter == &m && ObservedSpawn(i).owner == &PlayerCarObject) ++n;
  return n;
}

// The direction a shot was sent in, the road's scroll taken off its velocity.
float CosineToCursor(const SpawnEvent& shot, const Passenger& m) {
  const float vx = shot.vx, vy = shot.vy + 1.0f;
  const float tx = GetCursorX() - m.widget.x, ty = GetCursorY() - m.widget.y;
  return (vx * tx + vy * ty) / (std::sqrt(vx * vx + vy * vy) * std::sqrt(tx * tx + ty * ty));
}

TEST_F(PlayerGunnerFire, AGunnerInEachRearSeatFiresAtTheCursorWhileTheLeftButtonIsHeldAndHitsTheEnemy) {
  struct Case {
    int model, seat, weapon;
  } cases[] = {{0, 1, 0}, {0, 2, 16}, {0, 3, 16}, {75, 1, 16}, {75, 2, 0}, {75, 3, 16}, {0, 1, 1}, {75, 3, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model << " seat " << c.seat << " weapon " << c.weapon);
    ResetProjectiles();
    ResetObservedEffects();
    Enemy().SetHealth(100.0f, 100.0f);
    Passenger& gunner = ArmOneGunner(c.model, c.seat, c.weapon);
    const float before = ZoneSum(Enemy());
    SetMouseButtonState(0, true);
    RunFrames(120);
    SetMouseButtonState(0, false);
    // He faces the cursor.
    float hx = 0.0f, hy = 0.0f;
    AngleToVector(&hx, &hy, gunner.GetHeading());
    const float tx = GetCursorX() - gunner.widget.x, ty = GetCursorY() - gunner.widget.y;
    EXPECT_GT((hx * tx + hy * ty) / std::sqrt(tx * tx + ty * ty), 0.99f);
    // He fired, every shot along the aim (within the weapon's spread).
    ASSERT_GT(ShotsBy(gunner), 0);
    EXPECT_GT(Player().shotCount, 0);
    for (int i = 0; i < std::min(ObservedSpawnCount(), kSpawnLogCapacity); ++i) {
      const SpawnEvent& shot = ObservedSpawn(i);
      if (shot.shooter != &gunner || shot.owner != &PlayerCarObject) continue;
      EXPECT_GT(CosineToCursor(shot, gunner), 0.9f) << "shot " << i;
    }
    // The shots flew to the enemy car and hurt it.
    EXPECT_LT(ZoneSum(Enemy()), before - 1.0f);
  }
}

TEST_F(PlayerGunnerFire, WithTheButtonUpOrAMeleeWeaponNoShotLeavesAndTheEnemyIsUnhurt) {
  struct Case {
    int model, seat, weapon;
    bool button;
  } cases[] = {{0, 1, 0, false}, {75, 2, 16, false}, {0, 2, 8, true}, {75, 3, 24, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model << " seat " << c.seat << " weapon " << c.weapon
                                    << " button " << c.button);
    ResetProjectiles();
    ResetObservedEffects();
    Enemy().SetHealth(100.0f, 100.0f);
    Passenger& gunner = ArmOneGunner(c.model, c.seat, c.weapon);
    const float before = ZoneSum(Enemy());
    SetMouseButtonState(0, c.button);
    RunFrames(120);
    SetMouseButtonState(0, false);
    EXPECT_EQ(ShotsBy(gunner), 0);
    EXPECT_EQ(Player().shotCount, 0);
    EXPECT_FLOAT_EQ(ZoneSum(Enemy()), before);
  }
}

}  // namespace
}  // namespace player_gunner_fire_test
