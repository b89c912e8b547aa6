// The multipliers of hull and crew damage that depend on who is hit and by
// whom: perks, the player's own model against the current enemy car, the
// special-run models and their drivers, the drivers whose character a perk
// guards against, the spare weapons of the striker's seat and of the member
// hit, and model 75's crew on the first stages. Also the lead car of the
// model-98 run that stops one of its payouts.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/game_random.h"
#include "trip/game_state.h"
#include "enemies/enemy_car.h"
#include "cars/cars.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "tests/support/damage_fixture.h"
#include "tests/support/recording_observer.h"
#include "tests/support/enemy_state.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace car_damage_factors_test {
namespace {

constexpr int kSlot = 3;
constexpr Rect kZone0{0.46f, 0.41f, 0.47f, 0.42f};
constexpr Rect kSeat0{0.46f, 0.47f, 0.47f, 0.48f};

enum class From { None, CurrentEnemy, EnemyShot, PlayerSeat0 };

struct FactorCase {
  const char* what;
  bool onPlayer;       // the player's car is hit (else enemy slot 3, the current car)
  int hitModel;        // model of the car hit
  int otherModel;      // model of the other car (the player's, or the current enemy's)
  int perk;            // perk flag set on the player's car, -1 for none
  From source;
  bool crew;           // DamageCrew (else TakeDamage)
  bool melee;
  int effects;         // TakeDamage's shard flag
  float driverLevel;   // the hit enemy's driver level, -1 to leave it
  int memberSpare;     // spare weapon of the hit car's seat-0 member
  float after;         // zone 0 (hull hits) or the seat-0 member's health (crew hits)
};

class CarDamageFactors : public ::testing::Test {
 protected:
  EnnemyCar& enemy = EnnemyCars[kSlot];
  PlayerCar& player = PlayerCarObject;
  void SetUp() override {
    GameSrand(91);
    SelectEnemyCar(kSlot);
    SetUpDamageCar(enemy, 0, 0.5f, 0.5f);
    SetUpDamageCar(player, 0, 0.5f, 0.5f, true);
    std::memset(player.perks, 0, sizeof player.perks);
    player.spareWeaponFlags = 0;
  }
  void TearDown() override {
    ReleaseDamageCar(enemy);
    ReleaseDamageCar(player);
    player.model = 0;
    EnnemyCars[0].model = 0;
    ResetGameState();
  }
};

TEST_F(CarDamageFactors, TableOfFactors) {
  const float kLeave = -1.0f;
  const FactorCase cases[] = {
      // Perks on hull hits.
      {"perk 3: melee on an enemy x1.1", false, 0, 0, 3, From::None, false, true, 1, kLeave, 68, 89.0f},
      {"perk 3 leaves the player's car alone", true, 0, 0, 3, From::None, false, true, 1, kLeave, 68, 93.34f},
      // The player's own model against the current enemy car.
      {"player model 65: melee x1.5", false, 0, 65, -1, From::None, false, true, 1, kLeave, 68, 85.0f},
      {"player model 65: ranged x0.5", false, 0, 65, -1, From::None, false, false, 1, kLeave, 68, 94.5f},
      {"player model 67: melee x0.5", false, 0, 67, -1, From::None, false, true, 1, kLeave, 68, 95.0f},
      {"player model 67: ranged x1.5", false, 0, 67, -1, From::None, false, false, 1, kLeave, 68, 83.5f},
      // Special-run models.
      {"model 100 under driver level 1 ignores the hit", false, 100, 0, -1, From::None, false, true, 1, 0.5f, 68,
       100.0f},
      {"model 102 under driver level 1 ignores the hit", false, 102, 0, -1, From::None, false, false, 1, 0.99f, 68,
       100.0f},
      {"model 100 at level 1: melee x0.75", false, 100, 0, -1, From::None, false, true, 1, 1.0f, 68, 92.5f},
      {"model 101: melee x0.5", false, 101, 0, -1, From::None, false, true, 1, kLeave, 68, 95.0f},
      {"model 102 at level 1: melee x0.5", false, 102, 0, -1, From::None, false, true, 1, 1.0f, 68, 95.0f},
      {"model 103: melee x0.25", false, 103, 0, -1, From::None, false, true, 1, kLeave, 68, 97.5f},
      {"model 103: ranged without shards x0.25", false, 103, 0, -1, From::None, false, false, 0, kLeave, 68, 97.25f},
      {"model 103: ranged with shards is not cut", false, 103, 0, -1, From::None, false, false, 1, kLeave, 68,
       89.0f},
      // Perks 4..7 guard the player's car against drivers of characters 18..21.
      {"perk 4 against a character-18 driver", true, 0, 1, 4, From::CurrentEnemy, false, false, 1, kLeave, 68,
       94.006f},
      {"perk 5 against a character-20 driver", true, 0, 3, 5, From::CurrentEnemy, false, false, 1, kLeave, 68,
       94.006f},
      {"perk 6 against a character-19 driver's shot", true, 0, 2, 6, From::EnemyShot, false, false, 1, kLeave, 68,
       94.006f},
      {"perk 7 against a character-21 driver's shot", true, 0, 4, 7, From::EnemyShot, false, false, 1, kLeave, 68,
       94.006f},
      {"perk 4 against a character-20 driver does nothing", true, 0, 3, 4, From::CurrentEnemy, false, false, 1,
       kLeave, 68, 93.34f},
      {"perk 4 without a source does nothing", true, 0, 1, 4, From::None, false, false, 1, kLeave, 68, 93.34f},
      // Crew hits.
      {"perk 0: the player's crew x0.9", true, 0, 0, 0, From::None, true, false, 0, kLeave, 68, 95.5f},
      {"perk 0: an enemy crew x1.1", false, 0, 0, 0, From::None, true, false, 0, kLeave, 68, 80.75f},
      {"perk 3: melee on an enemy crew x1.1", false, 0, 0, 3, From::None, true, true, 0, kLeave, 68, 80.75f},
      {"perk 3: ranged on an enemy crew unchanged", false, 0, 0, 3, From::None, true, false, 0, kLeave, 68, 82.5f},
      {"perk 4 guards the player's crew", true, 0, 1, 4, From::CurrentEnemy, true, false, 0, kLeave, 68, 95.5f},
      {"spare 48 against the striker's seat: melee x1.2", false, 0, 0, -1, From::PlayerSeat0, true, true, 0, kLeave,
       48, 73.75f},
      {"spare 48 does nothing against a ranged hit", false, 0, 0, -1, From::PlayerSeat0, true, false, 0, kLeave, 48,
       78.125f},
      {"spare 44 against the striker's seat: ranged x1.2", false, 0, 0, -1, From::PlayerSeat0, true, false, 0,
       kLeave, 44, 73.75f},
      {"the member's own spare 43 takes melee x0.6", false, 0, 0, -1, From::None, true, true, 0, kLeave, 43, 89.5f},
      {"the member's own spare 42 takes ranged x0.6", false, 0, 0, -1, From::None, true, false, 0, kLeave, 42,
       89.5f},
      {"spare 43 does nothing against a ranged hit", false, 0, 0, -1, From::None, true, false, 0, kLeave, 43, 82.5f},
      {"player model 65: melee on the enemy crew x1.5", false, 0, 65, -1, From::None, true, true, 0, kLeave, 68,
       73.75f},
      {"player model 67: ranged on the enemy crew x1.5", false, 0, 67, -1, From::None, true, false, 0, kLeave, 68,
       73.75f},
      {"model 75's crew x0.25 on the first stages", false, 75, 0, -1, From::None, true, false, 0, kLeave, 68,
       95.625f},
  };
  for (const FactorCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    CarTemplate& car = c.onPlayer ? static_cast<CarTemplate&>(player) : enemy;
    CarTemplate& other = c.onPlayer ? static_cast<CarTemplate&>(enemy) : player;
    SetUpDamageCar(car, c.hitModel, 0.5f, 0.5f, c.onPlayer);
    SetUpDamageCar(other, c.otherModel, 0.5f, 0.5f, !c.onPlayer);
    if (c.perk >= 0) player.perks[c.perk] = 1;
    if (c.driverLevel >= 0.0f) SetEnemyDriver(kSlot, 0, c.driverLevel);
    car.crew[0].spareWeapon = c.memberSpare;
    AI* source = nullptr;
    switch (c.source) {
      case From::CurrentEnemy: source = &enemy; break;
      case From::EnemyShot: {
        Bullets& b = BulletPool.items[1];
        b.ownerCar = &enemy;
        b.shooterSide = 1;
        source = &b;
        break;
      }
      case From::PlayerSeat0:
        // Traits and stats that leave only the stat formula's 1.25.
        player.seat[0]->character = kEmptySeatCharacter;
        car.crew[0].character = kEmptySeatCharacter;
        source = player.seat[0];
        break;
      case From::None: break;
    }
    if (c.crew) {
      car.DamageCrew(&kSeat0, 10.0f, source, c.melee, 1, 68);
      EXPECT_NEAR(car.crew[0].health, c.after, 1e-3f);
      EXPECT_FLOAT_EQ(car.hull.Zone(0), 100.0f);
    } else {
      const bool taken = car.TakeDamage(&kZone0, 10.0f, c.melee, source, static_cast<uint8_t>(c.effects), 68);
      EXPECT_TRUE(taken);
      EXPECT_NEAR(car.hull.Zone(0), c.after, 1e-3f);
      EXPECT_FLOAT_EQ(car.crew[0].health, 100.0f);
    }
    TearDown();
  }
}

// Perks 4..7 name the usual driver of the attacking car's model (the driver
// group of its CarModel), whoever sits in its seat 0: a car whose crew table
// seats another character, or a member moved into seat 0, changes nothing.
TEST_F(CarDamageFactors, DriverPerksFollowTheModelsUsualDriver) {
  struct Case {
    const char* what;
    int model;      // the attacking car
    int seat0;      // the character in its seat 0
    int perk;
    bool guarded;
  } const cases[] = {
      {"model 1 (driver 18) with character 22 in seat 0", 1, 22, 4, true},
      {"model 1 with its own driver", 1, 18, 4, true},
      {"model 4 (driver 21) with character 6 in seat 0", 4, 6, 7, true},
      {"model 38 (driver 22) seats character 20", 38, 20, 5, false},
      {"model 90 (driver 22) with the previous car's character 19", 90, 19, 6, false},
      {"model 6 (driver 6) seats character 21", 6, 21, 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    SetUpDamageCar(player, 0, 0.5f, 0.5f, true);
    SetUpDamageCar(enemy, c.model, 0.5f, 0.5f, false);
    enemy.crew[0].character = c.seat0;
    player.perks[c.perk] = 1;
    ASSERT_TRUE(player.TakeDamage(&kZone0, 10.0f, false, &enemy, 1, 68));
    EXPECT_NEAR(player.hull.Zone(0), c.guarded ? 94.006f : 93.34f, 1e-3f);
    TearDown();
  }
}

// A zone of the model-98 car destroyed by the player's shot pays the model-98
// row and the ranged row; with a model-106 car in slot 0 the model-98 row is
// stopped and the ranged row still pays.
TEST_F(CarDamageFactors, ALeadModel106StopsTheModel98Payout) {
  for (const bool leadIs106 : {false, true}) {
    SCOPED_TRACE(leadIs106 ? "model 106 in slot 0" : "an ordinary car in slot 0");
    SetUp();
    SetUpDamageCar(enemy, 98, 0.5f, 0.5f);
    EnnemyCars[0].model = leadIs106 ? 106 : 0;
    player.seats.seatModule[0] = 21;
    player.seats.seatModule[1] = 13;
    enemy.hull.SetZone(0, 5.0f);
    Bullets& shot = BulletPool.items[0];
    shot.ownerCar = &player;
    shot.shooterSide = 0;
    enemy.TakeDamage(&kZone0, 10.0f, 0, &shot, 0, 68);
    EXPECT_TRUE(enemy.CheckWrecked());
    ASSERT_EQ(ObservedMoneyCount(), leadIs106 ? 1 : 2);
    EXPECT_EQ(ObservedLootCount(), ObservedMoneyCount());
    // Both rows pay 150 at their first level; the model-98 row's loot comes
    // from the car's centre, the ranged row's from a corner.
    for (int k = 0; k < ObservedMoneyCount(); ++k) EXPECT_EQ(ObservedMoney(k).amount, 150);
    EXPECT_EQ(ObservedLoot(0).fromCorner, leadIs106);
    EXPECT_TRUE(ObservedLoot(ObservedLootCount() - 1).fromCorner);
    TearDown();
  }
}

}  // namespace
}  // namespace car_damage_factors_test
