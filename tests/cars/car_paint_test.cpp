// Painted damage: the damage level by quarters, the paint operations on small
// fixture surfaces, the damage look's repair renewal, the health set-up, the
// crew clock and the hit tests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "tests/support/recording_observer.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "cars/vehicle_texture_bank.h"
#include "tests/support/damage_fixture.h"
#include "tuning/tuning.h"
#include "tests/support/hull_values.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace car_paint_test {
namespace {

class CarPaint : public ::testing::Test {
 protected:
  EnnemyCar& car = EnnemyCars[3];
  PaintSurface& hit = VehicleSurfaces.enemyHit[3];
  void SetUp() override {
    GameSrand(1234);
    SetUpDamageCar(car, 0, 0.5f, 0.5f);
  }
  void TearDown() override { ReleaseDamageCar(car); }
  uint32_t Pixel(int x, int y) const { return hit.pixels[y * hit.pixelWidth + x]; }
  int CountChanged(uint32_t from) const {
    int n = 0;
    for (int i = 0; i < hit.pixelWidth * hit.pixelHeight; ++i) n += hit.pixels[i] != from;
    return n;
  }
};

TEST(DamageLevel, QuartersOfTheMaximum) {
  struct Case {
    float health;
    int level;
  } cases[] = {{100.0f, 0}, {75.01f, 0}, {75.0f, 1}, {50.01f, 1}, {50.0f, 2},
               {25.01f, 2}, {25.0f, 3}, {0.0f, 3},   {-10.0f, 3}};
  for (const Case& c : cases) EXPECT_EQ(GetDamageLevel(c.health, 100.0f), c.level) << c.health;
}

TEST_F(CarPaint, BulletHolesLowerAlphaToTheirFloorAndKeepTheColour) {
  struct Case {
    bool light;
    uint32_t before;
    uint32_t floorPixel;  // what a pixel of the window ends as after many holes
  } cases[] = {{false, 0xFF123456u, 0x80123456u},
               {true, 0xFF123456u, 0xBF123456u},
               {false, 0x00ABCDEFu, 0x80ABCDEFu},   // below the floor: raised to it
               {true, 0x10ABCDEFu, 0xBFABCDEFu}};
  for (const Case& c : cases) {
    FillSurface(hit, c.before);
    for (const Passenger& m : car.crew) FillSurface(*m.woundSurface, 0xFFFFFFFFu);
    for (int k = 0; k < 300; ++k) car.PaintBulletHoles(0.475f, 0.43f, c.light);
    EXPECT_EQ(hit.dirty, 1);
    // Every changed pixel keeps its colour and has its alpha between the floor
    // and what it had; the pixels hit often sit exactly at the floor.
    const uint32_t floorAlpha = c.floorPixel >> 24;
    int atFloor = 0;
    for (int i = 0; i < hit.pixelWidth * hit.pixelHeight; ++i) {
      const uint32_t p = hit.pixels[i];
      if (p == c.before) continue;
      EXPECT_EQ(p & 0x00FFFFFFu, c.before & 0x00FFFFFFu) << i;
      EXPECT_GE(p >> 24, floorAlpha) << i;
      if ((c.before >> 24) > floorAlpha) EXPECT_LT(p >> 24, c.before >> 24) << i;
      else EXPECT_EQ(p, c.floorPixel) << i;
      atFloor += p == c.floorPixel;
    }
    EXPECT_GT(atFloor, 5) << std::hex << c.before;
    // The point lies in zone 0, so the crew member of seat 0 gets holes too.
    const PaintSurface& wound = *car.crew[0].woundSurface;
    int woundHoles = 0;
    for (int i = 0; i < 64; ++i) {
      const uint32_t a = wound.pixels[i] >> 24;
      EXPECT_GE(a, 128u);
      woundHoles += a < 255;
    }
    EXPECT_GT(woundHoles, 0);
    EXPECT_EQ(car.crew[1].woundSurface->pixels[0], 0xFFFFFFFFu);
  }
}

TEST_F(CarPaint, AHoleStaysInsideItsWindowWhateverTheSignOfTheMargin) {
  // The point's column is 4 (0.025 units from the sprite's left edge); the margin
  // is at most 0.025 units (4 pixels) either way, so no hole lies past column 8.
  FillSurface(hit, 0xFFFFFFFFu);
  for (int k = 0; k < 2000; ++k) car.PaintBulletHoles(0.475f, 0.43f, false);
  for (int y = 0; y < hit.pixelHeight; ++y)
    for (int x = 9; x < hit.pixelWidth; ++x) EXPECT_EQ(Pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
  int left = 0;
  for (int y = 0; y < hit.pixelHeight; ++y)
    for (int x = 0; x < 4; ++x) left += Pixel(x, y) != 0xFFFFFFFFu;
  EXPECT_GT(left, 0);
}

TEST_F(CarPaint, NothingIsPaintedOffTheCarOrOnExcludedModels) {
  struct Case {
    int model;
    float x, y;
  } cases[] = {{0, 0.3f, 0.3f}, {0, 0.525f, 0.52f + 0.2f}, {34, 0.475f, 0.43f}, {98, 0.475f, 0.43f}};
  for (const Case& c : cases) {
    SetUpDamageCar(car, c.model, 0.5f, 0.5f);
    car.PaintBulletHoles(c.x, c.y, false);
    car.PaintExplosionHit(c.x, c.y);
    EXPECT_EQ(CountChanged(0xFFFFFFFFu), 0) << c.model;
    EXPECT_EQ(hit.dirty, 0) << c.model;
  }
  // A dead member's seat is not part of the car for the paint.
  SetUpDamageCar(car, 0, 0.5f, 0.5f);
  car.crew[0].dead = 1;
  car.PaintBloodHit(0.475f, 0.48f);  // seat 0 only, below zone 0
  EXPECT_EQ(CountChanged(0xFFFFFFFFu), 0);
}

TEST_F(CarPaint, MissingSurfacesAndPicturesPaintNothingAndDoNotFail) {
  car.looks.hitSurface = nullptr;
  car.PaintBulletHoles(0.475f, 0.43f, false);
  car.PaintWreckBurn();
  car.looks.hitSurface = &hit;
  car.widget.texture = nullptr;  // no size: an empty window, no division
  car.PaintBulletHoles(0.475f, 0.43f, false);
  car.PaintHitRect(Rect{0.45f, 0.4f, 0.55f, 0.6f});
  EXPECT_EQ(CountChanged(0xFFFFFFFFu), 0);
}

TEST_F(CarPaint, EachOperationChangesItsPixelsAsStated) {
  const Rect wholeCar{0.45f, 0.4f, 0.55f, 0.6f};
  // The values are chosen so that a pixel picked twice ends the same, except
  // for the explosion, whose pixels may be picked up to five times.
  struct Case {
    const char* what;
    int model;
    uint32_t before;
    uint32_t after[5];
    int maxPixels;
    void (*paint)(CarTemplate&, const Rect&);
  } cases[] = {
      {"explosion", 0, 0x00FF4020u, {0x7FFE9F8Fu, 0xBEFECEC6u, 0xDEFEE6E2u, 0xEEFEF2F0u, 0xF6FEF8F7u}, 16,
       [](CarTemplate& c, const Rect&) { c.PaintExplosionHit(0.475f, 0.43f); }},
      {"blood", 0, 0x10206020u, {0xFFFF3020u}, 8, [](CarTemplate& c, const Rect&) { c.PaintBloodHit(0.475f, 0.43f); }},
      {"blood 107", 107, 0x10602020u, {0xFF30FF20u}, 8,
       [](CarTemplate& c, const Rect&) { c.PaintBloodHit(0.475f, 0.45f); }},
      {"hit rect", 0, 0x20604020u, {0xFF304020u}, 16, [](CarTemplate& c, const Rect& r) { c.PaintHitRect(r); }},
      {"specks", 34, 0x00000080u, {0xC0C0C0C0u, 0xFFFFFFFFu}, 32, [](CarTemplate& c, const Rect& r) { c.PaintFlashSpecks(r); }},
      {"specks bright", 34, 0x000000C0u, {0xFFFFFFFFu}, 32, [](CarTemplate& c, const Rect& r) { c.PaintFlashSpecks(r); }},
  };
  for (const Case& c : cases) {
    SetUpDamageCar(car, c.model, 0.5f, 0.5f);
    FillSurface(hit, c.before);
    c.paint(car, wholeCar);
    int changed = 0;
    for (int i = 0; i < hit.pixelWidth * hit.pixelHeight; ++i) {
      const uint32_t p = hit.pixels[i];
      if (p == c.before) continue;
      bool known = false;
      for (uint32_t a : c.after) known = known || (a != 0 && p == a);
      EXPECT_TRUE(known) << c.what << " " << std::hex << p;
      ++changed;
    }
    EXPECT_GT(changed, 0) << c.what;
    EXPECT_LE(changed, c.maxPixels) << c.what;
    EXPECT_EQ(hit.dirty, 1) << c.what;
  }
}

TEST_F(CarPaint, WreckBurnDarkensEveryPixelByOneOrTwoShifts) {
  FillSurface(hit, 0x20FF8040u);
  car.PaintWreckBurn();
  int once = 0, twice = 0;
  for (int i = 0; i < hit.pixelWidth * hit.pixelHeight; ++i) {
    if (hit.pixels[i] == 0xFF7F4020u) ++once;
    else if (hit.pixels[i] == 0xFF3F2010u) ++twice;
    else ADD_FAILURE() << std::hex << hit.pixels[i];
  }
  EXPECT_GT(once, 0);
  EXPECT_GT(twice, 0);
  EXPECT_EQ(hit.dirty, 1);
}

TEST_F(CarPaint, RepairWhitensOrBrightensTheHitMaskAndCopiesTheLowerLevel) {
  for (bool full : {true, false}) {
    SetUpDamageCar(car, 0, 0.5f, 0.5f);
    car.hull.SetZone(0, 10.0f);
    car.UpdateDamageLook(false);
    EXPECT_EQ(car.looks.zoneLook[0], 3);
    EXPECT_EQ(car.looks.zoneLook[1], 0);
    FillSurface(hit, 0x00000000u);
    car.UpdateDamageLook(full);  // no change: the mask stays
    EXPECT_EQ(CountChanged(0u), 0);
    car.hull.SetZone(0, 60.0f);
    car.UpdateDamageLook(full);
    EXPECT_EQ(car.looks.zoneLook[0], 1);
    EXPECT_EQ(Pixel(3, 3), full ? 0xFFFFFFFFu : 0x7F202020u);
    EXPECT_EQ(CountChanged(full ? 0xFFFFFFFFu : 0x7F202020u), 0);
  }
}

TEST_F(CarPaint, MountLooksFollowTheirLevelsOnSmallCarsOnly) {
  car.mounts.mountType[0] = 1;
  car.mounts.mountHealth[0] = 100.0f;
  car.mounts.mountType[5] = 2;
  car.mounts.mountHealth[5] = 0.0f;
  car.UpdateDamageLook(false);
  EXPECT_EQ(car.mounts.mountLook[0], 0);
  EXPECT_EQ(car.mounts.mountLook[5], 4);
  EXPECT_EQ(car.mounts.mountLook[1], -1);  // no mount
  car.mounts.mountHealth[0] = 40.0f;  // a mount's own level change is copied
  car.UpdateDamageLook(false);
  EXPECT_EQ(car.mounts.mountLook[0], 2);
  car.model = 5;  // not a small car: no mount overlays
  car.mounts.mountHealth[0] = 10.0f;
  car.hull.SetZone(3, 100.0f);
  car.UpdateDamageLook(false);
  EXPECT_EQ(car.mounts.mountLook[0], 2);
}

TEST_F(CarPaint, SetHealthSetsZonesCrewArmourAndClearsMounts) {
  car.mounts.mountType[2] = 3;
  car.mounts.mountHealth[2] = 40.0f;
  car.mounts.mountLook[2] = 1;
  car.mounts.mountTimer[2] = 2.0f;
  car.looks.zoneLook[1] = 2;
  car.SetHealth(80.0f, 30.0f);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(car.hull.Zone(i), 80.0f);
    EXPECT_EQ(car.looks.zoneLook[i], -1);
    EXPECT_EQ(car.crew[i].health, 30.0f);
    EXPECT_EQ(car.crew[i].previousHealth, 30.0f);
    EXPECT_EQ(car.crew[i].maxHealth, 30.0f);
  }
  EXPECT_EQ(car.hull.Maximum(), 80.0f);
  EXPECT_EQ(car.hull.Quarter(), 20.0f);
  EXPECT_FLOAT_EQ(car.hull.MaxArmour(), kHullArmourFactor() * 80.0f);
  EXPECT_FLOAT_EQ(car.hull.Armour(), car.hull.MaxArmour());
  EXPECT_EQ(car.mounts.mountType[2], 0);
  EXPECT_EQ(car.mounts.mountHealth[2], 0.0f);
  EXPECT_EQ(car.mounts.mountLook[2], -1);
  EXPECT_EQ(car.mounts.mountTimer[2], 0.0f);
}

TEST(CrewClock, LoopsWrapOneShotsStopAndABadEndCannotHang) {
  Clock loop;
  loop.rate = 3.0f;
  loop.end = 2.0f;
  loop.loop = 1;
  loop.value = 1.5f;
  loop.Step(1.0f);
  EXPECT_FLOAT_EQ(loop.previous, 1.5f);
  EXPECT_FLOAT_EQ(loop.value, 0.5f);
  EXPECT_EQ(loop.done, 0);
  Clock once;
  once.rate = 1.0f;
  once.end = 4.0f;
  once.value = 3.5f;
  once.Step(1.0f);
  EXPECT_FLOAT_EQ(once.value, 3.0f);
  EXPECT_EQ(once.done, 1);
  Clock bad;
  bad.rate = 1.0f;
  bad.end = 0.0f;
  bad.loop = 1;
  bad.Step(1.0f);
  EXPECT_EQ(bad.value, 0.0f);
}

TEST_F(CarPaint, HitTestsFollowZonesSeatsArmourAndImmunity) {
  EXPECT_EQ(car.FindZoneAtPoint(0.475f, 0.43f), 0);
  EXPECT_EQ(car.FindZoneAtPoint(0.525f, 0.57f), 3);
  EXPECT_EQ(car.FindZoneAtPoint(0.475f, 0.48f), -1);  // a seat, not a zone
  EXPECT_TRUE(car.IsPointOnCar(0.475f, 0.48f));
  car.hull.SetZone(0, 0.0f);
  EXPECT_EQ(car.FindZoneAtPoint(0.475f, 0.43f), -1);
  EXPECT_FALSE(car.IsPointOnCar(0.475f, 0.43f));
  const Rect seat0{0.47f, 0.47f, 0.48f, 0.49f};
  EXPECT_TRUE(car.FindCrewHitByRect(seat0));
  EXPECT_TRUE(car.FindZonesHitByRect(seat0));
  SetHullArmour(car.hull, 5.0f, car.hull.MaxArmour());
  EXPECT_FALSE(car.FindCrewHitByRect(seat0));
  car.model = 30;
  SetHullArmour(car.hull, 0.0f, car.hull.MaxArmour());
  EXPECT_FALSE(car.FindCrewHitByRect(seat0));
  EXPECT_FALSE(car.FindZonesHitByRect(Rect{0, 0, 0, 0}));
  // An armoured model counts its armoured seats as the car even when empty.
  car.model = 13;
  SetHullArmour(car.hull, 5.0f, car.hull.MaxArmour());
  car.crew[0].active = 0;
  EXPECT_TRUE(car.FindZonesHitByRect(seat0));
  SetHullArmour(car.hull, 0.0f, car.hull.MaxArmour());
  EXPECT_FALSE(car.FindZonesHitByRect(seat0));
}

TEST_F(CarPaint, SmokeSparksDebrisAndShadows) {
  car.hull.SetZone(1, 10.0f);
  car.hull.SetZone(2, 10.0f);
  for (int k = 0; k < 100; ++k) car.EmitDamageSmoke(0.016f);
  const int smoke = ObservedEffects().smokePuffs;
  EXPECT_GT(smoke, 50);
  EXPECT_LT(smoke, 150);
  car.model = 107;
  car.EmitDamageSmoke(0.016f);
  EXPECT_EQ(ObservedEffects().smokePuffs, smoke);
  car.SpawnEdgeSparks(true);
  EXPECT_EQ(ObservedEffects().sparks, 1);
  car.BurstDebris();
  EXPECT_EQ(ObservedEffects().debrisParts, 36);
  car.BurstDebrisTwice();
  EXPECT_EQ(ObservedEffects().debrisParts, 108);
  car.model = 34;
  car.QueueShadow();
  EXPECT_EQ(ObservedEffects().spriteBatch, 0);
  car.model = 28;
  car.QueueShadow();
  EXPECT_EQ(ObservedEffects().spriteBatch, 1);
  EXPECT_FLOAT_EQ(ObservedEffects().lastBatchX, 0.526f);
  EXPECT_FLOAT_EQ(ObservedEffects().lastBatchY, 0.55f);
  car.model = 33;
  car.QueueShadow();
  // The health look (when the bank has one), then the shadow of position 567.
  EXPECT_EQ(ObservedEffects().spriteBatch, 1 + 1 + (GetHealthLookA(true) != nullptr ? 1 : 0));
  EXPECT_EQ(ObservedEffects().lastBatchTexture, GetVehicleBankTexture(567));
}


TEST_F(CarPaint, SeatPosesHideRelaxAndTurnOutwards) {
  int withPose48 = -1, withoutPose48 = -1;
  for (int c = 0; c < kCharacterCount; ++c) {
    if (CharacterHasPose(c, 48) && withPose48 < 0) withPose48 = c;
    if (!CharacterHasPose(c, 48) && withoutPose48 < 0) withoutPose48 = c;
  }
  struct Case {
    const char* what;
    int model, seat, character;
    bool dead;
    bool hidden;
  } cases[] = {
      {"boss seats are hidden", 30, 1, 1, false, true},
      {"a dead member is hidden", 0, 1, 1, true, true},
      {"a living driver stays", 0, 0, 1, false, false},
      {"a living seat-1 member stays", 0, 1, 1, false, false},
      {"a rear member with pose 48 stays", 0, 2, withPose48, false, false},
      {"a rear member without pose 48 is hidden", 0, 3, withoutPose48, false, true},
  };
  for (const Case& c : cases) {
    if (c.character < 0) continue;
    SetUpDamageCar(car, c.model, 0.5f, 0.5f);
    Passenger& m = car.crew[c.seat];
    m.character = c.character;
    m.dead = c.dead;
    m.SetHeading(1.0f);
    car.PoseSeatMember(&m);
    EXPECT_EQ((m.seatNumber & 4) != 0, c.hidden) << c.what;
    EXPECT_EQ(m.seatNumber & 3, c.seat) << c.what;
    if (c.dead) {
      EXPECT_EQ(m.GetHeading(), 0.0f) << c.what;
    }
  }
  // Headings relax towards 0, or towards pi in the rear-facing seats of model 7.
  SetUpDamageCar(car, 0, 0.5f, 0.5f);
  car.crew[1].SetHeading(1.0f);
  car.UpdateSeatPose(&car.crew[1], 1);
  EXPECT_FLOAT_EQ(car.crew[1].GetHeading(), 0.9f);
  car.model = 7;
  car.crew[2].SetHeading(kPi);
  car.UpdateSeatPose(&car.crew[2], 2);
  EXPECT_NEAR(car.crew[2].GetHeading(), kPi, 1e-5f);
  // Weapon 58: the strike state is cleared and a living member right of the centre faces right.
  car.model = 0;
  Passenger& m = car.crew[3];
  m.weapon = 58;
  m.aimAngles[0] = 2.0f;
  m.weaponTimer = 1.0f;
  m.stateBytes[0] = 1;
  m.widget.x = 0.55f;
  car.UpdateSeatPose(&m, 3);
  EXPECT_EQ(m.aimAngles[0], 0.0f);
  EXPECT_EQ(m.weaponTimer, 0.0f);
  EXPECT_EQ(m.stateBytes[0], 0);
  float fx, fy;
  AngleToVector(&fx, &fy, m.GetHeading());
  EXPECT_NEAR(fx, 1.0f, 1e-3f);  // FaceDirection(-1, 0): forward along +x
}

// The strike leans of weapons 58 and 59 ease back at their own rates; weapon
// 60 takes pose 11 and sways its chain towards the angle of the game clock.
TEST_F(CarPaint, StrikeLeansEaseBackAndTheChainSways) {
  const float savedDelta = GetFrameTime();
  SetFrameDelta(0.1f);
  ASSERT_FLOAT_EQ(GetFrameTime(), 0.1f);
  Passenger& m58 = car.crew[1];
  m58.weapon = 58;
  m58.aimAngles[1] = 1.0f;
  car.UpdateSeatPose(&m58, 1);
  EXPECT_NEAR(m58.aimAngles[1], 0.8f, 1e-5f);  // rate 2 x dt
  Passenger& m59 = car.crew[2];
  m59.weapon = 59;
  m59.aimAngles[1] = 1.0f;
  m59.aimAngles[0] = 0.5f;
  car.UpdateSeatPose(&m59, 2);
  EXPECT_NEAR(m59.aimAngles[1], 0.6f, 1e-5f);  // rate 4 x dt
  EXPECT_FLOAT_EQ(m59.aimAngles[0], 0.5f);      // weapon 59 keeps its strike clock
  Passenger& m60 = car.crew[3];
  m60.weapon = 60;
  m60.extra[2] = 0.0f;
  car.UpdateSeatPose(&m60, 3);
  const float g = GetGameTime(), t = g * 0.333f;
  const float target = (std::cos(5.0f * t - std::sin(1.5f * t)) + std::sin(t)) * 2.0f * kPi;
  const float k = std::min(1.0f, std::fabs((std::cos(-0.5f * g) - std::sin(0.333f * g)) * std::sin(0.123f * g)) + 0.666f);
  const float r = 0.1f * k * 0.25f;
  const float angle = target * 0.4f;  // eased from 0 at rate 4 x dt
  EXPECT_NEAR(m60.extra[2], angle, 1e-4f);
  EXPECT_NEAR(m60.extra[0], std::sin(angle) * r * 0.25f, 1e-5f);
  EXPECT_NEAR(m60.extra[1], r * 1.6f, 1e-6f);
  EXPECT_EQ(m60.widget.texture, GetCharacterSprite(11, m60.character, &m60));
  SetFrameDelta(savedDelta);
}

TEST_F(CarPaint, SmallCrewAndWeaponPredicates) {
  EXPECT_FALSE(car.mounts.HasStrikingMount());
  car.mounts.mountType[6] = 4;
  EXPECT_TRUE(car.mounts.HasStrikingMount());
  EXPECT_FALSE(car.IsCrewAllDead());
  for (Passenger& m : car.crew) m.health = 0.0f;
  EXPECT_TRUE(car.IsCrewAllDead());
  EXPECT_TRUE(car.IsPassiveRearSeat(2) == false);
  car.model = 10;
  car.crew[0].character = 35;
  EXPECT_TRUE(car.IsModel11or12());
  car.crew[0].character = 1;
  EXPECT_FALSE(car.IsModel11or12());
  // Weapon 57: the ready test wants its member in his own seat and no jam.
  SetUpDamageCar(car, 0, 0.5f, 0.5f);
  car.crew[2].weapon = 57;
  EXPECT_TRUE(car.IsWeapon57Ready());
  EXPECT_EQ(car.FindWeapon57Seat(), 2);
  car.weaponJamTimer = 0.5f;
  EXPECT_FALSE(car.IsWeapon57Ready());
  car.weaponJamTimer = 0.0f;
  car.crew[2].seatNumber = 1;
  EXPECT_FALSE(car.IsWeapon57Ready());
  car.crew[2].health = 0.0f;
  EXPECT_EQ(car.FindWeapon57Seat(), 2);  // health is not tested there
  car.hull.SetZone(0, 0.0f);
  EXPECT_EQ(car.FindWeapon57Seat(), -1);  // wrecked
  // Seat 2's weapon 65 counts on a turret seat only.
  SetUpDamageCar(car, 17, 0.5f, 0.5f);
  car.crew[2].weapon = 65;
  EXPECT_TRUE(car.HasMannedTurretBlade());
  car.model = 0;
  EXPECT_FALSE(car.HasMannedTurretBlade());
  // The scaled box and the hit test inside it.
  SetUpDamageCar(car, 0, 0.5f, 0.5f);
  EXPECT_TRUE(car.ContainsPointScaled(0.54f, 0.59f, 1.0f));
  EXPECT_FALSE(car.ContainsPointScaled(0.54f, 0.59f, 0.5f));
  EXPECT_TRUE(car.HitTestPointScaled(0.475f, 0.43f, 1.0f));
  EXPECT_FALSE(car.HitTestPointScaled(0.475f, 0.43f, 0.2f));
  car.widget.texture = nullptr;
  EXPECT_FALSE(car.ContainsPointScaled(0.5f, 0.5f, 1.0f));
}

}  // namespace
}  // namespace car_paint_test
