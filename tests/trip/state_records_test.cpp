// The game's state records: every record registered with the state reset goes
// back to a fresh value, fields nobody listed included, and the units' state
// that a test or a trip leaves behind does not reach the next one.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/state_records.h"
#include "trip/game_state.h"
#include "trip/options_state.h"
#include "cars/crew_weapons.h"
#include "economy/pending_seat_items.h"
#include "cars/achievements.h"
#include "screens/seat_walk.h"
#include "cars/victims_list.h"
#include "stops/shop_screen.h"
#include "tests/support/recording_observer.h"
#include "economy/slot_machine_luck.h"
#include "trip/tutorial_state.h"
#include "trip/trip_state.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace state_records_test {
namespace {

// A record as a unit would write one, grown by a field that no reset function
// names: `addedLater` and `addedName` stand for a field added after the reset
// was written.
struct ProbeRecord {
  int count = 4;
  float clock = 2.5f;
  int slots[3] = {1, 2, 3};
  int addedLater = -7;
  const char* addedName = "fresh";
};
StateRecord<ProbeRecord> g_probe;

TEST(StateRecords, ResetGivesARegisteredRecordItsFreshValuesIncludingAnAddedField) {
  g_probe.count = 99;
  g_probe.clock = -1.0f;
  g_probe.slots[2] = 42;
  g_probe.addedLater = 123;
  g_probe.addedName = "left behind";

  ResetGameState();

  EXPECT_EQ(g_probe.count, 4);
  EXPECT_FLOAT_EQ(g_probe.clock, 2.5f);
  EXPECT_EQ(g_probe.slots[0], 1);
  EXPECT_EQ(g_probe.slots[2], 3);
  EXPECT_EQ(g_probe.addedLater, -7);
  EXPECT_STREQ(g_probe.addedName, "fresh");
}

TEST(StateRecords, ARecordGoneOutOfScopeIsNoLongerReset) {
  const std::size_t before = CountStateResets();
  {
    StateRecord<ProbeRecord> local;
    EXPECT_EQ(CountStateResets(), before + 1);
    local.addedLater = 5;
    ResetStateRecords();
    EXPECT_EQ(local.addedLater, -7);
  }
  EXPECT_EQ(CountStateResets(), before);
  // Would write through the dropped record's address if it were still listed
  // (the sanitizer build reports that as a use after scope).
  ResetGameState();
  EXPECT_EQ(g_probe.addedLater, -7);
}

TEST(StateRecords, AssigningARecordKeepsItRegistered) {
  ProbeRecord changed;
  changed.addedLater = 11;
  g_probe = changed;
  EXPECT_EQ(g_probe.addedLater, 11);
  ResetGameState();
  EXPECT_EQ(g_probe.addedLater, -7);
}

// The units' own records, seen through what the game reads of them.
TEST(StateRecords, TheUnitsStateIsFreshAfterTheGameReset) {
  CurrentTrip.kmLeft = 12;
  CurrentRun.money = 5000;
  CurrentRun.enemyArrived[3] = 1;
  CurrentOptions.noPanning = 1;
  ClearVictimsList();
  SetVictimPlace("Dusty", "Gulch", "ville");
  AddVictim("Ann", "Smith", 0);
  AddVictim("Bob", "Jones", 1);
  ASSERT_GT(GetVictimsListCount(), 0);
  ASSERT_EQ(GetRecordedVictimCount(), 2);
  SetEndingState(16);
  Observed().OnMoneyPaid(250, true);
  ASSERT_EQ(ObservedMoneyCount(), 1);
  ResetTutorialTrip();
  ShowModeUnlockedBanner(2);

  ResetGameState();

  EXPECT_EQ(CurrentTrip.kmLeft, 666);
  EXPECT_EQ(CurrentRun.money, 0);
  EXPECT_FALSE(HasEnemyArrived(3));
  EXPECT_EQ(CurrentOptions.noPanning, 0);
  EXPECT_EQ(GetVictimsListCount(), 0);
  EXPECT_EQ(GetRecordedVictimCount(), 0);
  EXPECT_STREQ(GetLastVictimFirstName(), "");
  EXPECT_EQ(GetLastVictimKind(), -1);
  EXPECT_EQ(GetEndingState(), 3);
  EXPECT_EQ(ObservedMoneyCount(), 0);
  EXPECT_EQ(GetTutorialStep(), -1);
  EXPECT_FLOAT_EQ(GetTutorialFirstWait(), 0.0f);
  EXPECT_EQ(GetPendingModeBanner(), 0);
  EXPECT_EQ(GetBeamFrame(), 0);
}

// The shop, the arcade seat rewards, the slot machine's luck and the ending
// screens register their own resets: the game's reset reaches them without naming them.
TEST(StateRecords, TheShopRewardsAndEndingStateAreFreshAfterTheGameReset) {
  GetShopScreenState().mask = kShopMaskAll;
  GetShopScreenState().dragIndex = 5;
  SetPendingSeatItem(2, EncodePendingItem(17));
  SetSeatWalkEnding(17);
  SetSlotMachineLuck(true);

  ResetGameState();

  EXPECT_EQ(GetShopScreenState().mask, kShopMaskMenu);
  EXPECT_EQ(GetShopScreenState().dragIndex, 0);
  EXPECT_EQ(GetPendingSeatItem(2), -1);  // empty
  EXPECT_EQ(GetSeatWalkEnding(), 16);
  EXPECT_FALSE(HasSlotMachineLuck());
}

// A place left from the last trip would start the next list under the old
// place's heading only when the place changes; after the reset the first victim
// opens a heading and a place line of its own.
TEST(StateRecords, AListAfterTheResetOpensItsFirstKindAndPlaceAgain) {
  ClearVictimsList();
  SetVictimPlace("Dusty", "Gulch", "ville");
  AddVictim("Ann", "Smith", 0);
  const int firstTripLines = GetVictimsListCount();

  ResetGameState();
  ClearVictimsList();
  SetVictimPlace("Dusty", "Gulch", "ville");
  AddVictim("Ann", "Smith", 0);

  EXPECT_EQ(GetVictimsListCount(), firstTripLines);
  char line[128];
  FormatVictimsListLine(GetVictimsListCount() - 2, line, sizeof line);
  EXPECT_STREQ(line, "at Dusty Gulch ville");
}

}  // namespace
}  // namespace state_records_test
