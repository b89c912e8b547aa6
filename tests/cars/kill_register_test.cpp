/*
 * Exercises the counting that follows a kill: RegisterKill takes a kind and an optional car and
 * feeds the run, lifetime and per-kind counts, the credits, the recorded victims and, through the
 * player car's seat modules, the money. These totals live outside the tests and are read back
 * through free functions. Several tests expect them to start at zero without resetting them in
 * their own body, so they rely on a clean state beforehand.
 */
#include <gtest/gtest.h>

#include "engine/app/screen_state_record.h"
#include "tests/support/recording_observer.h"
#include "engine/app/screen_state.h"
#include "engine/store/settings.h"
#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "cars/car_objects.h"
#include "cars/victims_list.h"
#include "tests/support/screen_states.h"
#include "tests/support/victims_state.h"
#include "cars/kill_register.h"
#include "trip/trip_state.h"
#include "driving/new_trip.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace kill_register_test {
namespace {

// Fits the four seats for one scope. The destructor writes zeros, not the earlier values: the
// player's car outlives the test, and a module left in it would pay in later ones.
struct SeatModules {
  explicit SeatModules(int a, int b = 0, int c = 0, int d = 0) {
    const int m[4] = {a, b, c, d};
    for (int s = 0; s < 4; ++s) PlayerCarObject.seats.seatModule[s] = m[s];
  }
  ~SeatModules() {
    for (int s = 0; s < 4; ++s) PlayerCarObject.seats.seatModule[s] = 0;
  }
};

TEST(KillRegister, KindsCountOnceAndMotosTwice) {
  struct Case {
    int kind, kills, victims;
  } const cases[] = {{0, 1, 1}, {1, 1, 1}, {2, 1, 1}, {3, 1, 0}, {4, 2, 2}, {5, 1, 0}, {6, 1, 0}, {7, 1, 0}};
  for (const Case& c : cases) {
    // Cleared per case, or the run total would carry over: kind 4 after kinds 0 to 3 would read 6
    // in place of 2.
    ResetKillRegister();
    ForgetRecordedVictims();
    RegisterKill(c.kind, nullptr);
    EXPECT_EQ(GetKillsByKind(c.kind), c.kills) << c.kind;
    EXPECT_EQ(GetRunKills(), c.kills) << c.kind;
    EXPECT_EQ(GetLifetimeKills(), c.kills) << c.kind;
    EXPECT_EQ(GetKillCredits(), c.kills) << c.kind;
    EXPECT_EQ(GetRecordedVictimCount(), c.victims) << c.kind;
  }
}

TEST(KillRegister, NothingCountsOnTheVictimsList) {
  PutScreenState(26, 26, 0.0f);
  SeatModules modules(40);
  RegisterKill(4, nullptr);
  EXPECT_EQ(GetRunKills(), 0);
  EXPECT_EQ(GetKillCredits(), 0);
  EXPECT_EQ(GetRecordedVictimCount(), 0);
  EXPECT_EQ(GetMoney(), 0);
  ScreenStates.Reset();
}

TEST(KillRegister, RewardSeatsPayEachKillTwiceForMotos) {
  // Model 0 has four seats: payments go through unscaled.
  SeatModules modules(37, 40, 12, 39);
  // Seats 0, 1 and 3 pay 32 between them; the 12 in seat 2 is no paying module. Kind 4 counts as
  // two kills and adds 64, so the money ends at 96.
  RegisterKill(0, nullptr);
  EXPECT_EQ(GetMoney(), 4 + 16 + 12);
  ResetObservedEffects();
  RegisterKill(4, &EnnemyCars[1]);
  EXPECT_EQ(GetMoney(), 3 * (4 + 16 + 12));
  // One loot burst per paying seat, 9..16 chunks each for a car.
  EXPECT_GE(ObservedEffectPieceCount(), 3 * 9);
  EXPECT_LE(ObservedEffectPieceCount(), 3 * 16);
  for (int s : {0, 1, 3}) {
    EXPECT_GE(PlayerCarObject.seats.seatModuleTimer[s], 0.0f);
    EXPECT_LT(PlayerCarObject.seats.seatModuleTimer[s], 0.5f);
    PlayerCarObject.seats.seatModuleTimer[s] = 0.0f;
  }
}

TEST(KillRegister, CreditsClampInEveryPath) {
  SetKillCredits(40);
  AddKillCredits(-100);
  EXPECT_EQ(GetKillCredits(), 0);
  SetKillCredits(20000000);
  EXPECT_EQ(GetKillCredits(), kMaxKillCredits);
  AddKillCredits(5);
  EXPECT_EQ(GetKillCredits(), kMaxKillCredits);
  RegisterKill(4, nullptr);
  EXPECT_EQ(GetKillCredits(), kMaxKillCredits) << "a kill never lifts the credits past the clamp";
  SetKillCredits(-3);
  EXPECT_EQ(GetKillCredits(), 0);
  // The credits are 0 here, so the plain sum still fits an int before it is held to the maximum.
  AddKillCredits(2147483647);
  EXPECT_EQ(GetKillCredits(), kMaxKillCredits);
}

TEST(KillRegister, TheLifetimeAchievementAt25000) {
  Settings s{};
  // Two kills short: the first reaches 24999 and sets nothing, the second sets the bit of value 2.
  s.lifetimeKills = 24998;
  ReadKillStats(s);
  RegisterKill(0, nullptr);
  EXPECT_EQ(GetAchievementMask() & 2, 0);
  RegisterKill(0, nullptr);
  EXPECT_EQ(GetLifetimeKills(), 25000);
  EXPECT_NE(GetAchievementMask() & 2, 0);
  RegisterKill(0, nullptr);
  EXPECT_EQ(GetAchievementMask(), 2);
}

TEST(KillRegister, TickOnlyOnAChange) {
  const int slot = GetKillTickSlot();
  SetRunKills(0);
  EXPECT_EQ(GetKillTickSlot(), slot);
  for (int i = 1; i <= 9; ++i) SetRunKills(i);
  // Nine changes move the slot on by nine around eight slots, so slot 5 would end at 14 & 7 = 6.
  EXPECT_EQ(GetKillTickSlot(), (slot + 9) & 7);
  EXPECT_EQ(GetRunKills(), 9);
}

TEST(KillRegister, ClearsAndSettings) {
  RegisterKill(4, nullptr);
  // The run's count and the counts by kind go, while lifetime and credits keep the 2 of the kind 4
  // kill until ClearKillStats.
  ClearRunKills();
  EXPECT_EQ(GetRunKills(), 0);
  EXPECT_EQ(GetKillsByKind(4), 0);
  EXPECT_EQ(GetLifetimeKills(), 2);
  EXPECT_EQ(GetKillCredits(), 2);
  Settings s{};
  WriteKillStats(s);
  EXPECT_EQ(s.lifetimeKills, 2);
  EXPECT_EQ(s.killCredits, 2);
  ClearKillStats();
  EXPECT_EQ(GetLifetimeKills(), 0);
  EXPECT_EQ(GetKillCredits(), 0);
  // A settings file with credits out of range is held to the range.
  s.killCredits = -7;
  s.lifetimeKills = -1;
  ReadKillStats(s);
  EXPECT_EQ(GetKillCredits(), 0);
  EXPECT_EQ(GetLifetimeKills(), 0);
  s.killCredits = 0x7FFFFFFF;
  ReadKillStats(s);
  EXPECT_EQ(GetKillCredits(), kMaxKillCredits);
}

TEST(KillRegister, NewTripClearsTheTripsKills) {
  RegisterKill(1, nullptr);
  StartNewRun();
  EXPECT_EQ(GetRunKills(), 0);
  EXPECT_EQ(GetLifetimeKills(), 1);
}

}  // namespace
}  // namespace kill_register_test
