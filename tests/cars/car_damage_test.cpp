// Hull and crew damage: one table of hits (model, perks, side, source, target,
// amount) against the zones, mounts and crew they reach, the payouts they make
// and the wreck they cause; the reflections between the model-74 car and the
// model-30 boss; the turret shield; armour; the wreck rules of models 63 and 99
// and the registration of a wreck's crew.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/recording_observer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "trip/game_state.h"
#include "enemies/enemy_car.h"
#include "cars/cars.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "stops/stop_tooltips.h"
#include "tests/support/damage_fixture.h"
#include "tuning/tuning.h"
#include "cars/kill_register.h"
#include "tests/support/enemy_state.h"
#include "tests/support/hull_values.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace car_damage_test {
namespace {

constexpr int kSlot = 3;

// Target rectangles on a first-family car at (0.5, 0.5) with a 0.1 x 0.2 sprite.
constexpr Rect kZone0{0.46f, 0.41f, 0.47f, 0.42f};
constexpr Rect kSeat0{0.46f, 0.47f, 0.47f, 0.48f};
constexpr Rect kWholeCar{0.45f, 0.40f, 0.55f, 0.60f};

enum class Src { None, PlayerCar, PlayerShot, EnemyShot, PlayerGunner, CurrentEnemy };

struct HitCase {
  const char* what;
  int model;
  bool onPlayer;  // the player's car is hit (else enemy slot 3, the current car)
  int perk;       // a perk flag set on the player's car, -1 for none
  Src source;
  bool crew;      // DamageCrew (else TakeDamage)
  Rect rect;
  float amount;
  bool melee;
  int weaponKind;
  // Set-up touches.
  float zone0;          // zone 0 health before (100 unless set)
  float crew0;          // seat-0 member's health before
  int mountType0;       // mount 0 (zone 0), or mount 4 (seat 0) for crew hits
  float mountHealth0;
  int spareFlags;       // the player car's spare-weapon flags
  int modules[4];       // the player's seat-module kinds
  // Expected after the hit.
  float zones[4];
  float crewAfter;      // seat-0 member
  float mountAfter;
  int payouts;          // AddMoney calls
  bool wrecked;
};

AI* SourceObject(Src s) {
  switch (s) {
    case Src::PlayerCar: return &PlayerCarObject;
    case Src::PlayerGunner: return PlayerCarObject.seat[1];
    case Src::CurrentEnemy: return GetCurrentEnemyCar();
    case Src::PlayerShot: {
      Bullets& b = BulletPool.items[0];
      b.ownerCar = &PlayerCarObject;
      b.shooterSide = 0;
      return &b;
    }
    case Src::EnemyShot: {
      Bullets& b = BulletPool.items[1];
      b.ownerCar = &EnnemyCars[kSlot];
      b.shooterSide = 1;
      return &b;
    }
    default: return nullptr;
  }
}

class CarDamage : public ::testing::Test {
 protected:
  EnnemyCar& enemy = EnnemyCars[kSlot];
  PlayerCar& player = PlayerCarObject;
  void SetUp() override {
    GameSrand(77);
    SelectEnemyCar(kSlot);
    SetUpDamageCar(enemy, 0, 0.5f, 0.5f);
    SetUpDamageCar(player, 0, 0.5f, 0.5f, true);
    std::memset(player.perks, 0, sizeof player.perks);
    player.spareWeaponFlags = 0;
    for (int32_t& w : player.seatWords) w = 0;
  }
  void TearDown() override {
    ReleaseDamageCar(enemy);
    ReleaseDamageCar(player);
    player.model = 0;
    EnnemyCars[0].model = 0;
  }
};

TEST_F(CarDamage, TableOfHits) {
  const float n = -1.0f;  // "as set up"
  const HitCase cases[] = {
      // what, model, onPlayer, perk, source, crew, rect, amount, melee, kind,
      // zone0, crew0, mountType0, mountHealth0, spareFlags, modules,
      // zones, crewAfter, mountAfter, payouts, wrecked
      {"ranged 10 on an enemy removes 11", 0, false, -1, Src::None, false, kZone0, 10, false, 68,
       n, n, 0, 0, 0, {0, 0, 0, 0}, {89, 100, 100, 100}, 100, 0, 0, false},
      {"ranged 10 on the player removes 6.66", 0, true, -1, Src::None, false, kZone0, 10, false, 68,
       n, n, 0, 0, 0, {0, 0, 0, 0}, {93.34f, 100, 100, 100}, 100, 0, 0, false},
      {"perk 2: ranged on an enemy x1.1 more", 0, false, 2, Src::None, false, kZone0, 10, false, 68,
       n, n, 0, 0, 0, {0, 0, 0, 0}, {87.9f, 100, 100, 100}, 100, 0, 0, false},
      {"melee on an enemy without perks x1", 0, false, -1, Src::None, false, kZone0, 10, true, 68,
       n, n, 0, 0, 0, {0, 0, 0, 0}, {90, 100, 100, 100}, 100, 0, 0, false},
      {"perk 1 on the player x0.9", 0, true, 1, Src::None, false, kZone0, 10, false, 68,
       n, n, 0, 0, 0, {0, 0, 0, 0}, {94.006f, 100, 100, 100}, 100, 0, 0, false},
      {"a hit over all four zones", 0, false, -1, Src::None, false, kWholeCar, 10, false, 68,
       n, n, 0, 0, 0, {0, 0, 0, 0}, {89, 89, 89, 89}, 100, 0, 0, false},
      {"model 99: only the first two zones", 99, false, -1, Src::None, false, kWholeCar, 10, false, 68,
       n, n, 0, 0, 0, {0, 0, 0, 0}, {89, 89, 100, 100}, 100, 0, 0, false},
      {"model 7: only the front zones", 7, false, -1, Src::None, false, kWholeCar, 10, true, 68,
       n, n, 0, 0, 0, {0, 0, 0, 0}, {90, 90, 100, 100}, 100, 0, 0, false},
      {"special weapon on a boss x0.666", 27, false, -1, Src::None, false, Rect{0.47f, 0.43f, 0.48f, 0.44f}, 10,
       false, 55, n, n, 0, 0, 0, {0, 0, 0, 0}, {92.674f, 100, 100, 100}, 100, 0, 0, false},
      {"type-2 mount with 5 absorbs 4", 0, false, -1, Src::None, false, kZone0, 4, true, 68,
       n, n, 2, 5, 0, {0, 0, 0, 0}, {100, 100, 100, 100}, 100, -3, 0, false},
      {"type-4 mount takes 1.5 times", 0, false, -1, Src::None, false, kZone0, 4, true, 68,
       n, n, 4, 5, 0, {0, 0, 0, 0}, {100, 100, 100, 100}, 100, -1, 0, false},
      {"a dead mount lets the hit through", 0, false, -1, Src::None, false, kZone0, 4, true, 68,
       n, n, 2, 0, 0, {0, 0, 0, 0}, {96, 100, 100, 100}, 100, 0, 0, false},
      {"player's shot destroys a zone: modules 5 and 13 pay", 0, false, -1, Src::PlayerShot, false, kZone0, 10,
       false, 68, 5, n, 0, 0, 0, {5, 13, 9, 25}, {0, 0, 0, 0}, 100, 0, 2, true},
      {"player's car rams a zone off: modules 5 and 9 pay", 0, false, -1, Src::PlayerCar, false, kZone0, 10,
       true, 68, 5, n, 0, 0, 0, {5, 13, 9, 25}, {0, 0, 0, 0}, 100, 0, 2, true},
      {"an enemy shot destroys a zone: nobody pays", 0, false, -1, Src::EnemyShot, false, kZone0, 10, false, 68,
       5, n, 0, 0, 0, {5, 13, 9, 25}, {0, 0, 0, 0}, 100, 0, 0, true},
      {"crew of an enemy x1.75", 0, false, -1, Src::None, true, kSeat0, 10, false, 68,
       n, n, 0, 0, 0, {0, 0, 0, 0}, {100, 100, 100, 100}, 82.5f, 0, 0, false},
      {"crew of the player x0.5", 0, true, -1, Src::None, true, kSeat0, 10, false, 68,
       n, n, 0, 0, 0, {0, 0, 0, 0}, {100, 100, 100, 100}, 95, 0, 0, false},
      {"spare flags 3: enemy crew x1.45", 0, false, -1, Src::None, true, kSeat0, 10, false, 68,
       n, n, 0, 0, 3, {0, 0, 0, 0}, {100, 100, 100, 100}, 85.5f, 0, 0, false},
      {"spare flags 1: player crew x0.6", 0, true, -1, Src::None, true, kSeat0, 10, false, 68,
       n, n, 0, 0, 1, {0, 0, 0, 0}, {100, 100, 100, 100}, 94, 0, 0, false},
      {"an immune crew", 30, false, -1, Src::None, true, kWholeCar, 10, false, 68,
       n, n, 0, 0, 0, {0, 0, 0, 0}, {100, 100, 100, 100}, 100, 0, 0, false},
      {"a seat mount of a small car takes the crew hit", 0, false, -1, Src::None, true, kSeat0, 2, false, 68,
       n, n, 1, 10, 0, {0, 0, 0, 0}, {100, 100, 100, 100}, 100, 6.5f, 0, false},
      {"a gunner's traits (character 36 reads as no trait)", 0, false, -1, Src::PlayerGunner, true, kSeat0, 10,
       false, 68, n, n, 0, 0, 0, {0, 0, 0, 0}, {100, 100, 100, 100}, 73.75f, 0, 0, false},
      {"a kill pays each matching module once", 0, false, -1, Src::None, true, kSeat0, 10, false, 68,
       n, 5, 0, 0, 0, {25, 26, 33, 5}, {100, 100, 100, 100}, -12.5f, 0, 3, false},
      {"a melee kill pays the melee row", 0, false, -1, Src::None, true, kSeat0, 10, true, 68,
       n, 5, 0, 0, 0, {29, 33, 25, 0}, {100, 100, 100, 100}, -12.5f, 0, 2, false},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    CarTemplate& car = c.onPlayer ? static_cast<CarTemplate&>(player) : enemy;
    SetUpDamageCar(car, c.model, 0.5f, 0.5f, c.onPlayer);
    if (c.perk >= 0) player.perks[c.perk] = 1;
    player.spareWeaponFlags = c.spareFlags;
    for (int s = 0; s < 4; ++s) player.seats.seatModule[s] = c.modules[s];
    if (c.zone0 >= 0) car.hull.SetZone(0, c.zone0);
    if (c.crew0 >= 0) car.crew[0].health = c.crew0;
    const int mount = c.crew ? 4 : 0;
    car.mounts.mountType[mount] = static_cast<uint8_t>(c.mountType0);
    car.mounts.mountHealth[mount] = c.mountHealth0;
    if (c.source == Src::PlayerGunner) {
      player.seat[1]->character = kEmptySeatCharacter;
      player.seat[1]->stats[1] = 2;   // w = 1 + 2 x 0.25 = 1.5
      car.crew[0].character = kEmptySeatCharacter;
      car.crew[0].stats[3] = 1;       // v = 1: x1.0
    }
    AI* source = SourceObject(c.source);
    if (c.crew)
      car.DamageCrew(&c.rect, c.amount, source, c.melee, 0, c.weaponKind);
    else
      car.TakeDamage(&c.rect, c.amount, c.melee, source, 1, c.weaponKind);
    const bool wrecked = car.CheckWrecked();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(car.hull.Zone(i), c.zones[i], 1e-3f) << "zone " << i;
    EXPECT_NEAR(car.crew[0].health, c.crewAfter, 1e-3f);
    if (c.mountType0 != 0) {
      EXPECT_NEAR(car.mounts.mountHealth[mount], c.mountAfter, 1e-3f);
    }
    EXPECT_EQ(ObservedMoneyCount(), c.payouts);
    EXPECT_EQ(ObservedLootCount(), c.payouts);
    for (int k = 0; k < ObservedMoneyCount(); ++k) EXPECT_TRUE(ObservedMoney(k).bySeats);
    EXPECT_EQ(wrecked, c.wrecked);
    ResetGameState();
    TearDown();
  }
}

TEST_F(CarDamage, PayoutsNameTheirRewardsAndSetTheModuleTimers) {
  player.seats.seatModule[0] = 5;
  player.seats.seatModule[1] = 14;
  player.seats.seatModuleTimer[0] = player.seats.seatModuleTimer[1] = 9.0f;
  enemy.hull.SetZone(0, 1.0f);
  enemy.TakeDamage(&kZone0, 10.0f, 0, SourceObject(Src::PlayerShot), 0, 68);
  ASSERT_EQ(ObservedMoneyCount(), 2);
  EXPECT_EQ(ObservedMoney(0).amount, kSeatModuleMoneyReward(5));
  EXPECT_EQ(ObservedMoney(1).amount, kSeatModuleMoneyReward(14));
  EXPECT_EQ(ObservedLoot(0).object, &enemy);
  EXPECT_TRUE(ObservedLoot(0).fromCorner);
  EXPECT_LT(player.seats.seatModuleTimer[0], 0.5f);
  EXPECT_LT(player.seats.seatModuleTimer[1], 0.5f);
  // Model 98 pays its own row, with the loot from the current car, not from the corner.
  SetUpDamageCar(enemy, 98, 0.5f, 0.5f);
  player.seats.seatModule[0] = 22;
  player.seats.seatModule[1] = 6;
  enemy.hull.SetZone(0, 1.0f);
  enemy.TakeDamage(&kWholeCar, 10.0f, 0, SourceObject(Src::PlayerShot), 0, 68);
  ASSERT_EQ(ObservedMoneyCount(), 3);
  EXPECT_EQ(ObservedMoney(2).amount, kSeatModuleMoneyReward(22));
  EXPECT_FALSE(ObservedLoot(2).fromCorner);
  // Under the mirror-car pattern nothing pays.
  SetUpDamageCar(enemy, 0, 0.5f, 0.5f);
  SetEnemyDriver(kSlot, 62, 1.0f);
  enemy.hull.SetZone(0, 1.0f);
  enemy.TakeDamage(&kZone0, 10.0f, 0, SourceObject(Src::PlayerShot), 0, 68);
  EXPECT_EQ(ObservedMoneyCount(), 3);
}

TEST_F(CarDamage, AKilledMemberIsRegisteredOnceEvenWhenTheWreckRegistersItsCrew) {
  player.seats.seatModule[0] = 25;
  enemy.crew[0].health = 1.0f;
  enemy.DamageCrew(&kSeat0, 10.0f, nullptr, 0, 0, 68);
  EXPECT_EQ(enemy.crew[0].dead, 1);
  EXPECT_EQ(GetKillsByKind(3), 1);
  EXPECT_EQ(ObservedMoneyCount(), 1);
  enemy.DamageCrew(&kSeat0, 10.0f, nullptr, 0, 0, 68);  // a dead member takes nothing more
  EXPECT_EQ(ObservedMoneyCount(), 1);
  enemy.RegisterWreckedCrew();
  EXPECT_EQ(GetKillsByKind(3), 4);  // the three others, once each
  enemy.RegisterWreckedCrew();
  EXPECT_EQ(GetKillsByKind(3), 4);
  // The player's own crew registers as kind 7.
  player.RegisterWreckedCrew();
  EXPECT_EQ(GetKillsByKind(7), 4);
}

TEST_F(CarDamage, ArcadeKillsAndTheExplodingCrewOfModel37) {
  CurrentTrip.gameType = 1;
  SetUpDamageCar(enemy, 37, 0.5f, 0.5f);
  enemy.crew[0].health = 1.0f;
  enemy.DamageCrew(&kSeat0, 10.0f, nullptr, 0, 0, 68);
  EXPECT_EQ(ObservedEventCount("ArcadeCrewKill"), 1);
  EXPECT_EQ(ObservedEffects().explosions, 1);
}

TEST_F(CarDamage, WoundPaintAndWoundLevels) {
  // The player's member at half health darkens 16 pixel picks; the wound level
  // follows the hit.
  player.crew[0].health = 50.0f;
  PaintSurface& wound = *player.crew[0].woundSurface;
  FillSurface(wound, 0x00808080u);
  player.DamageCrew(&kSeat0, 10.0f, nullptr, 0, 1, 68);  // 5 after x0.5
  EXPECT_EQ(player.crew[0].previousHealth, 50.0f);
  EXPECT_NEAR(player.crew[0].health, 45.0f, 1e-4f);
  int dark = 0;
  for (int i = 0; i < 64; ++i) {
    if (wound.pixels[i] == 0x00808080u) continue;
    EXPECT_EQ(wound.pixels[i], 0xFFFF4040u);
    ++dark;
  }
  EXPECT_GT(dark, 0);
  EXPECT_LE(dark, 16);
  EXPECT_EQ(wound.dirty, 1);
  EXPECT_GE(player.seatWords[0], 3);  // 5 x 60 = 300: level 4, or 3 by the 1-in-16 chance
  // A member without a positive maximum paints nothing and does not divide by zero.
  player.crew[1].maxHealth = 0.0f;
  PaintSurface& wound1 = *player.crew[1].woundSurface;
  FillSurface(wound1, 0x00808080u);
  const Rect seat1{0.51f, 0.47f, 0.52f, 0.48f};
  player.DamageCrew(&seat1, 10.0f, nullptr, 0, 1, 68);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(wound1.pixels[i], 0x00808080u);
  // A light hit gives wound level 1.
  player.DamageCrew(&kSeat0, 0.2f, nullptr, 0, 1, 68);
  EXPECT_EQ(player.seatWords[0], 1);
}

TEST_F(CarDamage, ArmourTakesTheSeatHitUntilItIsGone) {
  SetUpDamageCar(enemy, 13, 0.5f, 0.5f);
  SetHullArmour(enemy.hull, 3.0f, enemy.hull.MaxArmour());
  enemy.DamageCrew(&kSeat0, 10.0f, nullptr, 0, 0, 68);
  EXPECT_EQ(enemy.hull.Armour(), 0.0f);
  EXPECT_EQ(enemy.crew[0].health, 100.0f);
  enemy.DamageCrew(&kSeat0, 10.0f, nullptr, 0, 0, 68);
  EXPECT_NEAR(enemy.crew[0].health, 82.5f, 1e-4f);
}

TEST_F(CarDamage, TurretShieldCoversTheFrontAcrossTheAngleSeam) {
  // Model 17's turret seat 2 is centred at (0.5, 0.55).
  SetUpDamageCar(enemy, 17, 0.5f, 0.5f);
  Passenger& gunner = enemy.crew[2];
  AI* shot = SourceObject(Src::PlayerShot);
  struct Case {
    const char* what;
    float heading;
    Rect rect;
    bool hurt;
  } cases[] = {
      {"straight ahead", 0.0f, Rect{0.495f, 0.531f, 0.505f, 0.541f}, false},
      {"from behind", 0.0f, Rect{0.495f, 0.559f, 0.505f, 0.569f}, true},
      {"ahead, just left of the seam", 0.1f, Rect{0.4985f, 0.535f, 0.4995f, 0.545f}, false},
      {"ahead, just right of the seam", kTwoPi - 0.1f, Rect{0.5005f, 0.535f, 0.5015f, 0.545f}, false},
      {"from the side", 0.0f, Rect{0.515f, 0.545f, 0.525f, 0.555f}, true},
  };
  for (const Case& c : cases) {
    gunner.health = 100.0f;
    gunner.SetHeading(c.heading);
    enemy.DamageCrew(&c.rect, 10.0f, shot, 0, 1, 68);
    EXPECT_EQ(gunner.health < 100.0f, c.hurt) << c.what;
  }
}

TEST_F(CarDamage, AHitReflectedBetweenTheModel74CarAndTheModel30BossEnds) {
  SetUpDamageCar(enemy, 30, 0.5f, 0.5f);
  SetEnemyBurstGate(kSlot, 1, true);
  player.model = 74;
  player.specialActive = 1;
  player.UpdateHitLayout();
  // The player's car rams the boss: the boss reflects the hit onto the player's
  // car, whose special would pass it straight back.
  const bool taken = enemy.TakeDamage(&kWholeCar, 10.0f, 0, &player, 1, 68);
  EXPECT_TRUE(taken);
  EXPECT_LT(enemy.hull.Zone(0), 100.0f);
  EXPECT_LT(player.hull.Zone(0), 100.0f);  // the reflection landed on the player's car
  // With any other current car the special passes the enemy's hits back.
  SetUpDamageCar(enemy, 0, 0.5f, 0.5f);
  SetUpDamageCar(player, 74, 0.5f, 0.5f, true);
  player.specialActive = 1;
  EXPECT_FALSE(player.TakeDamage(&kZone0, 10.0f, 0, &enemy, 1, 68));
  EXPECT_EQ(player.hull.Zone(0), 100.0f);
  EXPECT_NEAR(enemy.hull.Zone(0), 100.0f - 10.0f * 0.666f * 1.1f, 1e-3f);  // the player side factor, then the enemy one
  EXPECT_FALSE(player.TakeDamage(&kZone0, 10.0f, 0, nullptr, 1, 68));
  EXPECT_EQ(player.hull.Zone(0), 100.0f);
}

TEST_F(CarDamage, IgnoredHits) {
  // A wrecked car, the finished stage on the player's car, a model-100 car whose
  // driver level is below 1 (taken as handled), the boss's closed gate on melee.
  enemy.hull.SetZone(2, 0.0f);
  EXPECT_FALSE(enemy.TakeDamage(&kZone0, 10.0f, 0, nullptr, 1, 68));
  EXPECT_EQ(enemy.hull.Zone(0), 0.0f);  // the wreck set every zone to 0
  CurrentTrip.stageOver = true;
  EXPECT_FALSE(player.TakeDamage(&kZone0, 10.0f, 0, nullptr, 1, 68));
  player.DamageCrew(&kSeat0, 10.0f, nullptr, 0, 1, 68);
  EXPECT_EQ(player.hull.Zone(0), 100.0f);
  EXPECT_EQ(player.crew[0].health, 100.0f);
  SetUpDamageCar(enemy, 100, 0.5f, 0.5f);
  SetEnemyDriver(kSlot, 0, 0.5f);
  EXPECT_TRUE(enemy.TakeDamage(&kWholeCar, 10.0f, 0, nullptr, 1, 68));
  for (float z : enemy.hull.Zones()) EXPECT_EQ(z, 100.0f);
  SetUpDamageCar(enemy, 30, 0.5f, 0.5f);
  SetEnemyBurstGate(kSlot, 1, true);
  EXPECT_FALSE(enemy.TakeDamage(&kWholeCar, 10.0f, 1, nullptr, 1, 68));
  EXPECT_FALSE(enemy.TakeDamage(nullptr, 10.0f, 0, nullptr, 1, 68));
}

TEST_F(CarDamage, WreckRulesOfModels63And99) {
  // Model 63 on the screen holds at 0.01 until its crew is all out.
  SetUpDamageCar(enemy, 63, 0.5f, 0.5f);
  enemy.hull.SetZone(1, -4.0f);
  EXPECT_FALSE(enemy.CheckWrecked());
  EXPECT_FLOAT_EQ(enemy.hull.Zone(1), 0.01f);
  EXPECT_EQ(enemy.hull.Zone(0), 100.0f);
  enemy.widget.y = 1.2f;  // wholly below the screen: the general rule
  enemy.hull.SetZone(1, 0.0f);
  EXPECT_TRUE(enemy.CheckWrecked());
  SetUpDamageCar(enemy, 63, 0.5f, 0.5f);
  for (Passenger& m : enemy.crew) m.dead = 1;
  EXPECT_TRUE(enemy.CheckWrecked());
  for (float z : enemy.hull.Zones()) EXPECT_EQ(z, 0.0f);
  // Model 99 holds while its y is at most 1.
  SetUpDamageCar(enemy, 99, 0.5f, 1.0f);
  enemy.hull.SetZone(0, 0.0f);
  EXPECT_FALSE(enemy.CheckWrecked());
  EXPECT_FLOAT_EQ(enemy.hull.Zone(0), 0.01f);
  enemy.widget.y = 1.01f;
  enemy.hull.SetZone(0, 0.0f);
  EXPECT_TRUE(enemy.CheckWrecked());
  SetUpDamageCar(enemy, 99, 0.5f, 0.5f);
  for (Passenger& m : enemy.crew) m.health = 0.0f;
  EXPECT_TRUE(enemy.CheckWrecked());
  // The general rule: any zone at 0 wrecks, and the wreck stays.
  SetUpDamageCar(enemy, 0, 0.5f, 0.5f);
  EXPECT_FALSE(enemy.CheckWrecked());
  enemy.hull.SetZone(3, 0.0f);
  EXPECT_TRUE(enemy.CheckWrecked());
  EXPECT_TRUE(enemy.CheckWrecked());
}

TEST_F(CarDamage, CrewAllOutCountsOnlyCountedSeats) {
  SetUpDamageCar(enemy, 17, 0.5f, 0.5f);  // seat 2 is a turret
  enemy.crew[0].dead = enemy.crew[1].dead = enemy.crew[3].dead = 1;
  EXPECT_TRUE(enemy.IsCrewAllOut());
  enemy.crew[3].dead = 0;
  EXPECT_FALSE(enemy.IsCrewAllOut());
  SetUpDamageCar(enemy, 71, 0.5f, 0.5f);
  enemy.crew[0].active = enemy.crew[1].active = 0;
  EXPECT_TRUE(enemy.IsCrewAllOut());
  SetUpDamageCar(enemy, 93, 0.5f, 0.5f);  // model 93 counts its rear seats
  enemy.crew[0].active = enemy.crew[1].active = 0;
  EXPECT_FALSE(enemy.IsCrewAllOut());
}

TEST_F(CarDamage, RestingPoseByWeapon) {
  Passenger& m = enemy.crew[1];
  m.SetHeading(1.0f);
  m.weapon = 58;
  m.aimAngles[0] = 3.0f;
  m.weaponTimer = 2.0f;
  m.stateBytes[0] = 1;
  m.widget.x = 0.45f;  // left of the car's centre: faces right
  enemy.ResetCrewPose(&m, 1);
  EXPECT_EQ(m.aimAngles[0], 0.0f);
  EXPECT_EQ(m.weaponTimer, 0.0f);
  EXPECT_EQ(m.stateBytes[0], 0);
  float fx, fy;
  AngleToVector(&fx, &fy, m.GetHeading());
  EXPECT_NEAR(fx, -1.0f, 1e-3f);  // FaceDirection(+1, 0) points the forward vector along -(1, 0)
  SetUpDamageCar(enemy, 7, 0.5f, 0.5f);
  enemy.crew[2].weapon = 0;
  enemy.ResetCrewPose(&enemy.crew[2], 2);
  EXPECT_FLOAT_EQ(enemy.crew[2].GetHeading(), kPi);
  SetUpDamageCar(enemy, 80, 0.5f, 0.5f);
  enemy.crew[0].SetHeading(2.0f);
  enemy.ResetCrewPose(&enemy.crew[0], 0);
  EXPECT_EQ(enemy.crew[0].GetHeading(), 2.0f);
}

TEST_F(CarDamage, HitLayoutOfTheFirstFamilyAndTheTurretShift) {
  const Rect& z0 = enemy.hull.zoneRect[0];
  EXPECT_NEAR(z0.left, 0.45f, 1e-6f);
  EXPECT_NEAR(z0.right, 0.5f, 1e-6f);
  EXPECT_NEAR(z0.top, 0.40375f, 1e-6f);
  EXPECT_NEAR(z0.bottom, 0.45875f, 1e-6f);
  EXPECT_NEAR(enemy.seats.seatRect[3].left, 0.5f, 1e-6f);
  EXPECT_NEAR(enemy.seats.seatRect[3].bottom, 0.54f, 1e-6f);
  enemy.touching = 1;
  CurrentTrip.roadScroll = 0.25f;  // rectangles are in world coordinates
  enemy.UpdateHitLayout();
  EXPECT_EQ(enemy.touching, 0);
  EXPECT_NEAR(enemy.hull.zoneRect[0].top, 0.15375f, 1e-6f);
  SetUpDamageCar(enemy, 17, 0.5f, 0.5f);
  enemy.crew[2].weapon = 66;
  enemy.sideFlag = 1;
  enemy.UpdateHitLayout();
  const float cx = (enemy.seats.seatRect[2].left + enemy.seats.seatRect[2].right) * 0.5f;
  EXPECT_NEAR(cx, 0.525f, 1e-6f);
  // A car without a picture has no rectangles, so nothing can hit it.
  enemy.widget.texture = nullptr;
  enemy.UpdateHitLayout();
  EXPECT_FALSE(enemy.TakeDamage(&kWholeCar, 10.0f, 0, nullptr, 1, 68));
}


TEST_F(CarDamage, ShardsBleedingHullsAndTheCrewFedModel66) {
  // Hull shards fly from about half the zones hit when effects are asked for.
  for (int k = 0; k < 100; ++k) enemy.TakeDamage(&kWholeCar, 0.01f, 0, nullptr, 1, 68);
  const int shards = ObservedEffects().hullShards;
  EXPECT_GT(shards, 120);
  EXPECT_LT(shards, 280);
  enemy.TakeDamage(&kWholeCar, 0.01f, 0, nullptr, 0, 68);
  EXPECT_EQ(ObservedEffects().hullShards, shards);
  // Model 107 bleeds from each zone hit instead.
  SetUpDamageCar(enemy, 107, 0.5f, 0.5f);
  enemy.TakeDamage(&kWholeCar, 1.0f, 0, nullptr, 1, 68);
  EXPECT_EQ(ObservedEffects().bloodBurstsB, 4);
  EXPECT_EQ(ObservedEffects().hullShards, shards);
  // Model 66's zones gain twice what its crew loses, up to the maximum.
  SetUpDamageCar(enemy, 66, 0.5f, 0.5f);
  enemy.hull.SetAllZones(50.0f);
  enemy.hull.SetZone(3, 99.0f);
  enemy.DamageCrew(&kSeat0, 10.0f, nullptr, 0, 1, 68);  // 17.5 to the member
  EXPECT_NEAR(enemy.hull.Zone(0), 85.0f, 1e-3f);
  EXPECT_EQ(enemy.hull.Zone(3), 100.0f);
}

}  // namespace
}  // namespace car_damage_test
