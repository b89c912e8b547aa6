// The seat modules' payout: what one seat pays and in which order, and which
// seats a kind range pays, in seat order, with the reward multiplied.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "cars/car_slots.h"
#include "tests/support/recording_observer.h"
#include "trip/trip_state.h"
#include "tuning/tuning.h"

namespace car_seats_test {
namespace {

// Keeps the player's seat modules, their timers and the trip's money, and puts
// them back at the end.
class KeptSeats {
 public:
  KeptSeats() : money_(CurrentRun.money), changed_(CurrentRun.moneyChanged), escaped_(CurrentRun.stageEscaped) {
    std::memcpy(modules_, PlayerCarObject.seats.seatModule, sizeof modules_);
    std::memcpy(timers_, PlayerCarObject.seats.seatModuleTimer, sizeof timers_);
  }
  ~KeptSeats() {
    std::memcpy(PlayerCarObject.seats.seatModule, modules_, sizeof modules_);
    std::memcpy(PlayerCarObject.seats.seatModuleTimer, timers_, sizeof timers_);
    CurrentRun.money = money_;
    CurrentRun.moneyChanged = changed_;
    CurrentRun.stageEscaped = escaped_;
    ResetObservedMoney();
  }
  KeptSeats(const KeptSeats&) = delete;
  KeptSeats& operator=(const KeptSeats&) = delete;

 private:
  int32_t modules_[4];
  float timers_[4];
  int32_t money_;
  uint8_t changed_;
  uint8_t escaped_;
};

TEST(SeatModules, PayoutOrderTimesAndSeatOrder) {
  KeptSeats kept;
  PlayerCar& car = PlayerCarObject;
  EnnemyCar& loot = EnnemyCars[3];  // an enemy car's loot burst draws random numbers
  CurrentRun.stageEscaped = 0;
  const int32_t money = CurrentRun.money;

  // One seat: money, then the loot burst, then the timer's draw. Replaying the
  // three by hand from the same seed gives the timer and the generator's state.
  GameSrand(1234);
  AddMoney(150, true);
  SpawnLootBurst(&loot, true);
  const float timer = Random01() * 0.5f;
  const uint32_t stateAfter = GetGameRandState();
  // Drawn before the loot, the timer would differ: the check below can tell.
  GameSrand(1234);
  EXPECT_NE(Random01() * 0.5f, timer);
  CurrentRun.money = money;

  for (float& t : car.seats.seatModuleTimer) t = 9.0f;
  ResetObservedMoney();
  GameSrand(1234);
  car.seats.PaySeatModule(2, 150, &loot, true);
  EXPECT_EQ(car.seats.seatModuleTimer[2], timer);
  EXPECT_EQ(GetGameRandState(), stateAfter);
  EXPECT_LT(car.seats.seatModuleTimer[2], 0.5f);
  for (int s : {0, 1, 3}) EXPECT_EQ(car.seats.seatModuleTimer[s], 9.0f) << s;
  ASSERT_EQ(ObservedMoneyCount(), 1);
  EXPECT_EQ(ObservedMoney(0).amount, 150);
  EXPECT_TRUE(ObservedMoney(0).bySeats);
  ASSERT_EQ(ObservedLootCount(), 1);
  EXPECT_EQ(ObservedLoot(0).object, &loot);
  EXPECT_TRUE(ObservedLoot(0).fromCorner);

  // A kind range pays its seats in seat order (kind 8 in seat 0 before kind 5
  // in seat 3), each reward `times` over in one payment; kinds 4 and 9 lie
  // outside 5..8 and pay nothing.
  struct Case {
    int modules[4];
    int firstKind;
    int times;
    int paidSeats[4];  // -1 ends the list
  } cases[] = {
      {{8, 4, 9, 5}, 5, 2, {0, 3, -1, -1}},
      {{8, 4, 9, 5}, 1, 1, {1, -1, -1, -1}},
      {{8, 4, 9, 5}, 9, 3, {2, -1, -1, -1}},
      {{37, 40, 0, 38}, 37, 2, {0, 1, 3, -1}},
      {{0, 0, 0, 0}, 5, 1, {-1, -1, -1, -1}},
      {{20, 17, 21, 16}, 17, 1, {0, 1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstKind);
    std::memcpy(car.seats.seatModule, c.modules, sizeof c.modules);
    for (float& t : car.seats.seatModuleTimer) t = 9.0f;
    ResetObservedMoney();
    car.seats.PaySeatModuleKinds(c.firstKind, &loot, false, c.times);
    int paid = 0;
    bool pays[4] = {};
    for (int seatIndex : c.paidSeats) {
      if (seatIndex < 0) break;
      pays[seatIndex] = true;
      EXPECT_EQ(ObservedMoney(paid).amount, c.times * kSeatModuleMoneyReward(c.modules[seatIndex])) << seatIndex;
      EXPECT_TRUE(ObservedMoney(paid).bySeats);
      EXPECT_EQ(ObservedLoot(paid).object, &loot);
      EXPECT_FALSE(ObservedLoot(paid).fromCorner);
      ++paid;
    }
    EXPECT_EQ(ObservedMoneyCount(), paid);
    EXPECT_EQ(ObservedLootCount(), paid);
    for (int s = 0; s < 4; ++s) {
      if (pays[s])
        EXPECT_LT(car.seats.seatModuleTimer[s], 0.5f) << s;
      else
        EXPECT_EQ(car.seats.seatModuleTimer[s], 9.0f) << s;
    }
    CurrentRun.money = money;
  }
}

}  // namespace
}  // namespace car_seats_test
