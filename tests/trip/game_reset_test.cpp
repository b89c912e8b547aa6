// The game's state reset (ResetGameState) gives the long-lived objects built at
// start-up their start-up values, identities included, and puts the random
// generator and the frame clock back at their start: whatever one test leaves
// in them, the next starts as a fresh process would.
#include <gtest/gtest.h>

#include <cstdint>

#include "actors/ai.h"
#include "actors/passenger.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "effects/bullets.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "road_objects/global_objects.h"
#include "trip/game_state.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace game_reset_test {
namespace {

// What a test may leave in a car: a model, a crew, worn zones, a seat module,
// timers, crew records exchanged (their indexes with them) and a seat linked to
// another seat's record.
void MessUpCar(CarTemplate& car, int model) {
  car.model = model;
  car.lookVariant = 3;
  car.bossPhase = 2;
  car.specialCount = 9;
  car.weaponJamTimer = 4.0f;
  car.widget.x = 0.9f;
  car.hull.SetAllZones(1.0f);
  car.seats.seatModule[2] = 17;
  car.stats[1] = 4;
  for (Passenger& m : car.crew) {
    m.character = 12;
    m.active = 1;
    m.dead = 0;
    m.weapon = 7;
    m.health = 3.0f;
  }
  const Passenger second = car.crew[1];
  car.crew[1] = car.crew[2];
  car.crew[2] = second;
  car.seat[3] = &car.crew[0];
}

struct CarValues {
  int32_t tableIndex, model, lookVariant, bossPhase, specialCount;
  float weaponJamTimer, x, zone0, maxZone;
  int32_t module2, stat1;
  int32_t crewIndex[4], character[4], weapon[4];
  float health[4];
  const Passenger* seat[4];
};

CarValues ValuesOf(const CarTemplate& car) {
  CarValues v{};
  v.tableIndex = car.tableIndex;
  v.model = car.model;
  v.lookVariant = car.lookVariant;
  v.bossPhase = car.bossPhase;
  v.specialCount = car.specialCount;
  v.weaponJamTimer = car.weaponJamTimer;
  v.x = car.widget.x;
  v.zone0 = car.hull.Zone(0);
  v.maxZone = car.hull.Maximum();
  v.module2 = car.seats.seatModule[2];
  v.stat1 = car.stats[1];
  for (int i = 0; i < 4; ++i) {
    v.crewIndex[i] = car.crew[i].tableIndex;
    v.character[i] = car.crew[i].character;
    v.weapon[i] = car.crew[i].weapon;
    v.health[i] = car.crew[i].health;
    v.seat[i] = car.seat[i];
  }
  return v;
}

void ExpectSameValues(const CarValues& a, const CarValues& b) {
  EXPECT_EQ(a.tableIndex, b.tableIndex);
  EXPECT_EQ(a.model, b.model);
  EXPECT_EQ(a.lookVariant, b.lookVariant);
  EXPECT_EQ(a.bossPhase, b.bossPhase);
  EXPECT_EQ(a.specialCount, b.specialCount);
  EXPECT_FLOAT_EQ(a.weaponJamTimer, b.weaponJamTimer);
  EXPECT_FLOAT_EQ(a.x, b.x);
  EXPECT_FLOAT_EQ(a.zone0, b.zone0);
  EXPECT_FLOAT_EQ(a.maxZone, b.maxZone);
  EXPECT_EQ(a.module2, b.module2);
  EXPECT_EQ(a.stat1, b.stat1);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a.crewIndex[i], b.crewIndex[i]);
    EXPECT_EQ(a.character[i], b.character[i]);
    EXPECT_EQ(a.weapon[i], b.weapon[i]);
    EXPECT_FLOAT_EQ(a.health[i], b.health[i]);
    EXPECT_EQ(a.seat[i], b.seat[i]);
  }
}

TEST(GameReset, EveryStartUpCarGetsItsStartUpValuesAndIdentitiesBack) {
  struct Case {
    const char* what;
    CarTemplate* car;
    int model;
  };
  const Case cases[] = {
      {"the player's car", &PlayerCarObject, 33},  {"enemy car 0", &EnnemyCars[0], 99},
      {"enemy car 3", &EnnemyCars[3], 108},       {"enemy car 7", &EnnemyCars[7], 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetGameState();
    const CarValues startUp = ValuesOf(*c.car);
    MessUpCar(*c.car, c.model);
    ASSERT_NE(c.car->model, startUp.model);
    ResetGameState();
    ExpectSameValues(ValuesOf(*c.car), startUp);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c.car->seat[i], &c.car->crew[i]) << i;
  }
}

TEST(GameReset, EnemyDriversGunnersAndCountsComeBack) {
  EnnemyCar& car = EnnemyCars[5];
  const int pattern = car.aiDriver.pattern;
  const int aim = car.gunner[1].aimPattern;
  const int32_t crewCount = car.crewCount, stock = car.launchStock;
  car.aiDriver.pattern = 44;
  car.gunner[1].aimPattern = 89;
  car.crewCount = 3;
  car.launchStock = 6;
  car.specialTimer = 2.0f;
  ResetGameState();
  EXPECT_EQ(car.aiDriver.pattern, pattern);
  EXPECT_EQ(car.gunner[1].aimPattern, aim);
  EXPECT_EQ(car.crewCount, crewCount);
  EXPECT_EQ(car.launchStock, stock);
  EXPECT_FLOAT_EQ(car.specialTimer, 0.0f);
}

TEST(GameReset, TheStopsCrewRecordsAndThePoolsComeBackWithTheirIndexes) {
  struct Case {
    const char* what;
    Passenger* record;
  };
  Case cases[] = {
      {"the laboratory's subject", &LabSubject},
      {"the shop's offered record", &ShopOfferedPassenger},
      {"a shop record", &ShopPassengers[2]},
      {"an S.W.! record", &SwStopPassengers[3]},
      {"a motorbike's gunner", &MotoPool.items[100].gunner},
      {"a gyrocopter's pilot", &GyroPool.items[7].pilot},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetGameState();
    const Passenger startUp = *c.record;
    // A record exchanged with another takes that one's identity along.
    *c.record = ShopSecondPassenger;
    c.record->character = 21;
    c.record->clocks[0].rate = 99.0f;
    c.record->health = -4.0f;
    ResetGameState();
    EXPECT_EQ(c.record->tableIndex, startUp.tableIndex);
    EXPECT_EQ(c.record->character, startUp.character);
    EXPECT_EQ(c.record->serial, startUp.serial);
    EXPECT_FLOAT_EQ(c.record->clocks[0].rate, startUp.clocks[0].rate);
    EXPECT_FLOAT_EQ(c.record->health, startUp.health);
  }
  const float bulletHitPoints = BulletPool.items[3].hitPoints;
  const int32_t junkLook = JunkPool.items[9].look;
  BulletPool.items[3].hitPoints = 77.0f;
  JunkPool.items[9].look = 29;
  ResetGameState();
  EXPECT_FLOAT_EQ(BulletPool.items[3].hitPoints, bulletHitPoints);
  EXPECT_EQ(JunkPool.items[9].look, junkLook);
  // Every table entry is again the object with that index.
  for (int i = 0; i < AiTable::GetCount(); ++i) {
    const AI* a = AiTable::Lookup(i);
    ASSERT_NE(a, nullptr) << i;
    ASSERT_EQ(a->tableIndex, i);
  }
}

// The generator's reset runs before every other reset, some of which draw
// numbers (shuffled decks, crew records' weapon timers): whatever state a test
// left, the reset ends with the same state and the same draws behind it.
TEST(GameReset, TheGeneratorStartsAgainWhateverStateWasLeft) {
  ResetGameState();
  const uint32_t afterReset = GetGameRandState();
  const int next = GameRand();
  const uint32_t seeds[] = {1u, 0u, 7u, 123456789u, 0xFFFFFFFFu};
  for (uint32_t seed : seeds) {
    SCOPED_TRACE(seed);
    GameSrand(seed);
    for (int i = 0; i < 5; ++i) GameRand();
    ResetGameState();
    EXPECT_EQ(GetGameRandState(), afterReset);
    EXPECT_EQ(GameRand(), next);
  }
}

TEST(GameReset, TheClockStartsAgainWithoutSlowMotionAtFullSpeed) {
  constexpr float kStep = 1.0f / 60.0f;
  UseFixedFrameSteps(kStep);
  InitFrameTimer();
  for (int i = 0; i < 30; ++i) TickFrameTimer();
  ASSERT_GT(GetGameTime(), 0.0f);
  SetTimeScale(0.2f);
  BeginSlowMotion();
  ResetGameState();
  EXPECT_EQ(GetGameTime(), 0.0f);
  EXPECT_EQ(GetRawFrameTime(), 0.0f);
  EXPECT_EQ(GetFrameTime(), 0.0f);
  EXPECT_EQ(GetClockMilliseconds(), 0u) << "the fixed-step count starts again";
  TickFrameTimer();
  EXPECT_FLOAT_EQ(GetRawFrameTime(), kStep);
  // Neither halved by slow motion nor slowed by the time scale.
  EXPECT_FLOAT_EQ(GetFrameTime(), kStep);
  EXPECT_FLOAT_EQ(GetTimeScale(), 1.0f);
  UseFixedFrameSteps(0.0f);
}

}  // namespace
}  // namespace game_reset_test
