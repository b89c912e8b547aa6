/*
 * Checks the rules of a trip: how money is paid and charged, what a new trip starts with, which
 * region the flags give, how cars map to slots, and when a stage's enemies are gone. Most tests
 * run a table of cases through the game's own functions and read the result back through its
 * accessors. They share global state, namely CurrentRun, CurrentTrip, the player's car, the enemy
 * cars and the random generator. A test therefore resets that state first or puts back by hand
 * what a later test would trip over.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/assets/texture_table.h"
#include "engine/core/game_random.h"
#include "cars/car_slots.h"
#include "trip/game_events.h"
#include "trip/car_models.h"
#include "engine/game_interface.h"
#include "trip/game_state.h"
#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "cars/car_objects.h"
#include "trip/tutorial_state.h"
#include "economy/slot_machine_luck.h"
#include "economy/shop_stock.h"
#include "driving/hud_state.h"
#include "economy/reroll_state.h"
#include "tests/support/lab_state.h"
#include "tests/support/screen_states.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "economy/laboratory_state.h"
#include "stops/reroll_stop.h"
#include "driving/new_trip.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace trip_state_test {
namespace {

// Sets the player's and the lead car's models for one case, and puts them back.
struct Models {
  // AddMoney looks at both cars: the player's model gives the seat count, and the lead car's model
  // tells whether a special run is on.
  Models(int player, int lead) {
    PlayerCarObject.model = player;
    EnnemyCars[0].model = lead;
  }
  // Puts both cars at model 0, not at the models they had before.
  ~Models() {
    PlayerCarObject.model = 0;
    EnnemyCars[0].model = 0;
  }
};

// One call of AddMoney with the state it depends on. `expected` is both the returned and the
// stored money, and `changed` tells whether the call may mark the money as changed.
struct MoneyCase {
  const char* what;
  int money;
  int amount;
  bool bySeats;
  int playerModel;
  int leadModel;
  float factor;
  bool escaped;
  int screen;
  int expected;
  bool changed;
};

// By seats, fewer seats pay more: 1.6 for one, 1.5 for two, 1.25 for three and 1 for four, times
// the money factor, so 100 * 1.5 * 1.1 gives 165. A plain charge stops at 0, while one by seats
// may go below it. After an escape, screen 9 changes nothing, but screens 14, 20 and 28 still pay
// or charge. A special run blocks payments on screen 9, not charges. Sums past the int range stop
// at its ends instead of wrapping.
TEST(TripMoney, AddMoneyTable) {
  const MoneyCase cases[] = {
      {"plain payment", 300, 50, false, 0, 0, 1.0f, false, 9, 350, true},
      {"charge clamps at 0", 300, -500, false, 0, 0, 1.0f, false, 9, 0, true},
      {"two seats, factor 1.1", 0, 100, true, 5, 0, 1.1f, false, 9, 165, true},
      {"one seat x1.6", 0, 100, true, 30, 0, 1.0f, false, 9, 160, true},
      {"three seats x1.25", 0, 100, true, 11, 0, 1.0f, false, 9, 125, true},
      {"four seats plain", 0, 100, true, 0, 0, 1.0f, false, 9, 100, true},
      {"model 58 counts three", 0, 100, true, 58, 0, 1.0f, false, 9, 125, true},
      {"model 17 counts four", 0, 100, true, 17, 0, 1.0f, false, 9, 100, true},
      {"by seats does not clamp", 10, -100, true, 0, 0, 1.0f, false, 9, -90, true},
      {"after an escape", 300, 50, false, 0, 0, 1.0f, true, 9, 300, false},
      {"charge after an escape", 300, -50, false, 0, 0, 1.0f, true, 9, 300, false},
      {"a shop's price after an escape", 300, -50, false, 0, 0, 1.0f, true, 14, 250, true},
      {"a slot win after an escape", 300, 50, false, 0, 0, 1.0f, true, 20, 350, true},
      {"a lab charge after an escape", 300, -50, false, 0, 0, 1.0f, true, 28, 250, true},
      {"a sale during a special run", 300, 50, false, 0, 101, 1.0f, false, 14, 350, true},
      {"on the victims list", 300, 50, true, 0, 0, 1.0f, false, 26, 300, false},
      {"special run 100 pays nothing", 300, 50, true, 0, 100, 1.0f, false, 9, 300, false},
      {"special run 103 pays nothing", 300, 50, false, 0, 103, 1.0f, false, 9, 300, false},
      {"special run still charges", 300, -50, false, 0, 101, 1.0f, false, 9, 250, true},
      {"model 104 lead pays", 300, 50, false, 0, 104, 1.0f, false, 9, 350, true},
      {"saturates at the top", INT_MAX - 10, 1000, false, 0, 0, 1.0f, false, 9, INT_MAX, true},
      {"by seats saturates", INT_MAX - 10, 1000000, true, 30, 0, 1.0f, false, 9, INT_MAX, true},
      {"by seats saturates low", INT_MIN + 10, -1000000, true, 30, 0, 1.0f, false, 9, INT_MIN, true},
  };
  for (const MoneyCase& c : cases) {
    ResetRunState();
    Models models(c.playerModel, c.leadModel);
    PutScreenState(c.screen, c.screen, 0.0f);
    CurrentRun.money = c.money;
    // Cleared after the setup, so the flag read below speaks for this one call.
    CurrentRun.moneyChanged = 0;
    CurrentRun.moneyFactor = c.factor;
    CurrentRun.stageEscaped = c.escaped ? 1 : 0;
    EXPECT_EQ(AddMoney(c.amount, c.bySeats), c.expected) << c.what;
    EXPECT_EQ(GetMoney(), c.expected) << c.what;
    EXPECT_EQ(HasMoneyChanged(), c.changed) << c.what;
  }
  // The screen set by the last row must not reach the tests that follow.
  ScreenStates.Reset();
}

// Game types 0 and 1 start from 120 and type 2 from 1500. Difficulty 2 gives half as much again,
// so 1500 becomes 2250, while difficulty 1 adds nothing.
TEST(TripStart, StartMoneyByGameTypeAndDifficulty) {
  struct Case {
    int gameType, difficulty, money;
  } const cases[] = {{0, 0, 120}, {0, 1, 120}, {0, 2, 180}, {1, 2, 180}, {2, 1, 1500}, {2, 2, 2250}};
  for (const Case& c : cases) {
    ResetRunState();
    CurrentTrip.gameType = c.gameType;
    CurrentTrip.difficulty = c.difficulty;
    // Leftovers of an earlier trip, different from the start values, so the checks fail if
    // StartNewRun skips one of them.
    CurrentTrip.kmLeft = 12;
    CurrentTrip.stageNumber = 7;
    CurrentRun.moneyFactor = 1.1f;
    CurrentRun.specialRunWon = 1;
    CurrentRun.upgradedItemMask = 0xFF;
    CurrentRun.stageEscaped = 1;
    StartNewRun();
    EXPECT_EQ(GetMoney(), c.money) << c.gameType << "/" << c.difficulty;
    EXPECT_EQ(CurrentRun.stageEscaped, 0);
    EXPECT_EQ(GetKmLeft(), 666);
    EXPECT_EQ(GetStageNumber(), 0);
    EXPECT_FLOAT_EQ(CurrentRun.moneyFactor, 1.0f);
    EXPECT_FALSE(IsSpecialRunWon());
    EXPECT_EQ(GetUpgradedItemMask(), 0);
    // The mode is the game-mode screen's: a new trip keeps it.
    EXPECT_EQ(GetGameType(), c.gameType);
    EXPECT_EQ(GetDifficulty(), c.difficulty);
  }
}

// The highest of the four flag bits decides the region, whatever lower bits are set: flags 5 hold
// bits 0 and 2 and give region 3. No flag gives region 0.
TEST(TripRegion, ExactRegionFromTheFlags) {
  const int expected[16] = {0, 1, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4};
  for (int difficulty = 0; difficulty < 3; ++difficulty) {
    CurrentTrip.difficulty = difficulty;
    for (int f = 0; f < 16; ++f) {
      SetRegionFlags(f);
      // Asking for the exact region must leave the random sequence alone, or a mere query would
      // change later draws.
      const uint32_t before = GetGameRandState();
      EXPECT_EQ(GetRegion(1), expected[f]) << f;
      EXPECT_EQ(GetGameRandState(), before) << "the exact region draws nothing";
      // On difficulty 2, GetRegion(0) draws at random, so it has no fixed answer to compare here.
      if (difficulty != 2) {
        EXPECT_EQ(GetRegion(0), expected[f]) << f;
      }
    }
  }
}

// On difficulty 2 the region may be drawn later than the flags say. Flags 1 can give 1 to 4. Flags
// 4 stand for region 3 when asked exactly, yet the draw gives only 4.
TEST(TripRegion, HardTripsDrawALaterRegion) {
  CurrentTrip.difficulty = 2;
  GameSrand(7);
  struct Case {
    int flags, lo, hi;
  } const cases[] = {{0, 0, 1}, {1, 1, 4}, {3, 2, 4}, {4, 4, 4}, {8, 4, 4}};
  for (const Case& c : cases) {
    SetRegionFlags(c.flags);
    int seen[5] = {};
    for (int i = 0; i < 4000; ++i) {
      const int r = GetRegion(0);
      ASSERT_GE(r, c.lo);
      ASSERT_LE(r, c.hi);
      ++seen[r];
    }
    for (int r = c.lo; r <= c.hi; ++r) EXPECT_GT(seen[r], 0) << c.flags << " never gave " << r;
    // Over 4000 draws, a share of one half strays by about 0.008, so the 0.05 margin leaves ample
    // room for chance.
    if (c.flags == 3) {
      // 2 comes up for two of the four draws.
      EXPECT_NEAR(seen[2] / 4000.0, 0.5, 0.05);
    }
  }
}

// Starts without a reset, so it relies on the enemy count standing at its start value of 1.
TEST(TripState, AccessorsAndFractions) {
  EXPECT_EQ(GetEnemyCarCount(), 1);
  SetEnemyCarCount(9);  // out of range: ignored
  EXPECT_EQ(GetEnemyCarCount(), 1);
  EXPECT_EQ(SelectEnemyCar(5), &EnnemyCars[5]);
  EXPECT_EQ(GetCurrentEnemyIndex(), 5);
  // An index outside 0 to 7 leaves the selection alone and returns the car already chosen. Slot 5
  // stays current for the position checks further down.
  EXPECT_EQ(SelectEnemyCar(-1), &EnnemyCars[5]);
  EXPECT_EQ(SelectEnemyCar(8), &EnnemyCars[5]);

  CurrentTrip.kmLeft = 666;
  EXPECT_FLOAT_EQ(GetTripFraction(), 0.0f);
  EXPECT_EQ(SubtractKm(666), 0);
  EXPECT_FLOAT_EQ(GetTripFraction(), 1.0f);
  // The distance is not held at 0. With -10 left, 676 of 666 km are done, so the fraction passes 1
  // and its users must allow for that.
  EXPECT_EQ(SubtractKm(10), -10);
  EXPECT_GT(GetTripFraction(), 1.0f);

  const float factors[3] = {1.0f, 2.0f, 2.5f};
  for (int d = 0; d < 3; ++d) {
    SetDifficulty(d);
    EXPECT_FLOAT_EQ(GetDifficultyFactor(), factors[d]);
  }
  // Losing the window's focus is enough to count as paused.
  SetWindowFocus(false);
  EXPECT_TRUE(IsPaused());
  ForceStageTimeout();
  EXPECT_DOUBLE_EQ(GetStageTime(), 180.0);

  // Finished cars are kept as bits in two 32-bit words. Type 33 becomes bit 1 of the high word,
  // and type 3 becomes bit 3 of the low one.
  PlayerCarObject.playerCarType = 33;
  SetCarFinished();
  PlayerCarObject.playerCarType = 3;
  SetCarFinished();
  EXPECT_EQ(GetFinishedCarMaskLow(), 1 << 3);
  EXPECT_EQ(GetFinishedCarMaskHigh(), 1 << 1);
  PlayerCarObject.playerCarType = 0;
  AddAchievementBits(5);
  ClearAchievements();
  EXPECT_EQ(GetAchievementMask(), 0);
  // Clearing the achievements also wipes the record of finished cars.
  EXPECT_EQ(GetFinishedCarMaskLow(), 0);

  EnnemyCars[5].widget.x = 0.3f;
  EnnemyCars[5].widget.y = 0.9f;
  CurrentTrip.roadScroll = 0.4f;
  EXPECT_FLOAT_EQ(GetCurrentEnemyX(), 0.3f);
  // The world position is the screen position less the road scroll: 0.9 - 0.4 = 0.5. The x value
  // is not shifted.
  EXPECT_FLOAT_EQ(GetCurrentEnemyWorldY(), 0.5f);
  EnnemyCars[5].widget.x = 0.0f;
  EnnemyCars[5].widget.y = 0.0f;
  // Slot 8, one past the enemies, is the player's car.
  EXPECT_EQ(GetCarSlotModel(8), PlayerCarObject.model);
  EnnemyCars[3].model = 44;
  EXPECT_EQ(GetCarSlotModel(3), 44);
  EnnemyCars[3].model = 0;
}

// The effects read the slot model and the tutorial trip through the events
// record; the game's state reset leaves the record installed.
TEST(TripState, TheEffectsReadTheCarSlotsThroughTheEvents) {
  ResetGameState();
  EnnemyCars[3].model = 44;
  EXPECT_EQ(Events().carSlotModel(3), 44);
  // A slot past the player's gives model 0 rather than a read outside the cars.
  EXPECT_EQ(Events().carSlotModel(9), 0);
  EnnemyCars[3].model = 0;
  // A tutorial trip needs both the tutorial car and stage 0 or 1; either one alone is not enough.
  const struct {
    int model, stage;
    bool tutorial;
  } cases[] = {{kTutorialCarModel, 0, true}, {kTutorialCarModel, 1, true}, {kTutorialCarModel, 2, false}, {3, 0, false}};
  for (const auto& c : cases) {
    PlayerCarObject.model = c.model;
    CurrentTrip.stageNumber = c.stage;
    EXPECT_EQ(Events().isTutorialTrip(), c.tutorial) << c.model << " " << c.stage;
  }
  PlayerCarObject.model = 0;
  CurrentTrip.stageNumber = 0;
}

TEST(TripState, ACarAndItsSlotFindEachOther) {
  for (int slot = 0; slot < 8; ++slot) {
    const CarTemplate* car = GetCarSlot(slot);
    EXPECT_EQ(EnemySlotOf(car), slot);
    EXPECT_EQ(CarSlotOf(car), slot);
  }
  // The player's car stands in no enemy slot; CarSlotOf gives it slot 8, as
  // GetCarSlot numbers it, and so any car outside the slots.
  const struct {
    const char* name;
    const CarTemplate* car;
    int enemySlot, carSlot;
  } others[] = {
      {"the player's car", &PlayerCarObject, -1, 8},
      {"no car", nullptr, -1, 8},
  };
  for (const auto& o : others) {
    EXPECT_EQ(EnemySlotOf(o.car), o.enemySlot) << o.name;
    EXPECT_EQ(CarSlotOf(o.car), o.carSlot) << o.name;
  }
  EXPECT_EQ(GetCarSlot(CarSlotOf(&PlayerCarObject)), &PlayerCarObject);
}

// A month is 2,592,000 seconds. A float of that size moves in steps of 0.25, so adding 1/60 would
// round away and the clock would stand still. The sum has to stay in double all the way.
TEST(TripState, PlayTimeKeepsGrowingAfterDaysOfPlay) {
  CurrentRun.playTime = 30.0 * 24 * 3600;  // a month
  const double before = GetPlayTime();
  for (int i = 0; i < 60; ++i) AddPlayTime(1.0 / 60.0);
  EXPECT_NEAR(GetPlayTime() - before, 1.0, 1e-6);
}

}  // namespace

namespace {
// The stop needs a region flag and a model that is not shut out. Flags 1, 2 and 8 pass, while 0
// and 16 fail with model 1. Models are refused one by one, not by range: 97 is refused and 98
// passes.
TEST(SwStop, AvailableByRegionModelAndCrew) {
  struct Case {
    int flags, model;
    bool available;
  } const cases[] = {{0, 1, false}, {1, 1, true},  {8, 1, true},   {16, 1, false}, {1, 13, false}, {1, 25, false},
                     {1, 58, false}, {1, 105, false}, {1, 71, false}, {1, 7, false},  {1, 93, false}, {1, 90, false},
                     {1, 97, false}, {1, 98, true},  {2, 104, true}};
  for (const Case& c : cases) {
    SetRegionFlags(c.flags);
    PlayerCarObject.model = c.model;
    EXPECT_EQ(IsSwStopAvailable(), c.available) << c.flags << "/" << c.model;
  }
  PlayerCarObject.model = 0;
}
}  // namespace

// The enemies are gone once every car of the stage is wrecked and wholly
// below the screen; cars in slots at or above the count are not looked at.
TEST(TripState, EnemiesAreGoneWhenEveryStageCarIsAWreckBelowTheScreen) {
  ResetGameState();
  // The widgets point to this local record, so they must let go of it before the test returns.
  TextureRecord picture;
  picture.scaledWidth = 0.1f;
  picture.scaledHeight = 0.2f;
  for (int i = 0; i < 3; ++i) {
    CarTemplate& car = *GetCarSlot(i);
    car.widget.texture = &picture;
    car.SetHealth(100.0f, 10.0f);
    car.widget.y = 1.1f;
  }
  // With no cars to look at, the enemies count as gone.
  SetEnemyCarCount(0);
  EXPECT_TRUE(AreEnemiesGone());
  SetEnemyCarCount(2);
  EXPECT_FALSE(AreEnemiesGone());  // neither is wrecked
  // One zone at 0 is enough to wreck a car, whichever zone it is; the two cars use different ones
  // to show that.
  GetCarSlot(0)->hull.SetZone(1, 0.0f);
  GetCarSlot(1)->hull.SetZone(2, 0.0f);
  EXPECT_TRUE(AreEnemiesGone());   // y 1.1 less half of 0.2 is exactly the bottom edge
  GetCarSlot(1)->widget.y = 1.09f;
  EXPECT_FALSE(AreEnemiesGone());  // still touching the screen
  GetCarSlot(1)->widget.y = 1.1f;
  GetCarSlot(2)->widget.y = 0.5f;  // a car beyond the count, unhurt and on the screen
  EXPECT_TRUE(AreEnemiesGone());
  // Drops the pointers to the local picture and repairs the zones, for the third car as well, so
  // later tests find whole cars.
  for (int i = 0; i < 3; ++i) {
    GetCarSlot(i)->widget.texture = nullptr;
    GetCarSlot(i)->SetHealth(100.0f, 10.0f);
  }
  ResetGameState();
}

// Sets state kept by several other units and expects StartNewRun alone to clear it, so a unit left
// out of the new trip's reset is caught here.
TEST(TripState, ANewTripClearsTheStopsTheLaboratoryAndTheTutorial) {
  ResetGameState();
  SetSlotMachineLuck(true);
  SetHealUpgradeAlways(1);
  SetHealUpgradeChance(1);
  RerollFlag.rerolled = true;
  SetLabTable(true, 3);
  // A fixed seed makes the first wait and the place names drawn below the same on every run.
  GameSrand(11);
  StartNewRun();
  EXPECT_FALSE(HasSlotMachineLuck());
  EXPECT_EQ(GetHealUpgradeAlways(), 0);
  EXPECT_EQ(GetHealUpgradeChance(), 0);
  EXPECT_FALSE(WasCarRerolled());
  EXPECT_FALSE(IsLabOccupied());
  EXPECT_EQ(GetTutorialStep(), -1);
  // A plain reset leaves this wait at 0, so a value from 5 to 10 shows that the new trip drew one.
  EXPECT_GE(GetTutorialFirstWait(), 5.0f);
  EXPECT_LE(GetTutorialFirstWait(), 10.0f);
  // The new trip's first place names are drawn and shown on the left sign.
  EXPECT_NE(RouteSigns.placeText[0][1], nullptr);
}
}  // namespace trip_state_test
