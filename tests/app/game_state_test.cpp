// The one reset of the game's state: every shared record and every minimal unit's
// state is back at the start values, whatever a test left behind.
#include <gtest/gtest.h>

#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "engine/game_interface.h"
#include "trip/game_state.h"
#include "trip/options_state.h"
#include "engine/store/settings.h"
#include "cars/car_objects.h"
#include "trip/trip_state.h"
#include "trip/tutorial_state.h"
#include "cars/victims_list.h"
#include "cars/kill_register.h"

// The first test dirties the shared records by direct writes and through setters, resets once, and
// reads the start values back mostly through getters. The second copies the options into a local
// settings record, resets the live ones and loads them again, so the record alone carries the
// values across. Both work on global state, and the second leaves its loaded options in place when
// it ends.
TEST(GameState, ResetPutsEveryRecordBackToItsStartValues) {
  CurrentTrip.paused = true;
  CurrentTrip.difficulty = 2;
  CurrentTrip.stageNumber = 7;
  CurrentTrip.playerCarX = 0.1f;
  CurrentOptions.brightness = 0.9f;
  CurrentOptions.displayMode = 0;
  CurrentOptions.cardsSeenMask = 0x55;
  SetPlayerCarModel(75);
  Tutorial.active = 1;
  SetEndingState(16);
  EnnemyCars[0].hull.SetZone(0, 0.0f);
  RegisterKill(3, nullptr);

  ResetGameState();

  EXPECT_FALSE(IsPaused());
  EXPECT_TRUE(HasWindowFocus());
  EXPECT_EQ(GetDifficulty(), 1);
  EXPECT_EQ(GetStageNumber(), 0);
  EXPECT_EQ(GetKmLeft(), 666);
  EXPECT_EQ(GetRoadLayoutCode(), 48);
  EXPECT_FLOAT_EQ(GetPlayerCarX(), 0.5f);
  EXPECT_FLOAT_EQ(GetBrightness(), 0.5f);
  EXPECT_FLOAT_EQ(GetSoundVolume(0), 0.87f);
  EXPECT_FLOAT_EQ(GetMusicVolume(), 0.55f);
  EXPECT_EQ(GetDisplayMode(), 2);
  EXPECT_EQ(CurrentOptions.cardsSeenMask, 0);
  EXPECT_EQ(GetPlayerCarModel(), 0);
  EXPECT_FALSE(IsTutorialActive());
  EXPECT_EQ(GetEndingState(), 3);
  EXPECT_FALSE(IsCarSlotWrecked(0));
  EXPECT_EQ(GetKillsByKind(3), 0);
}

TEST(GameState, OptionsTravelThroughTheSettingsRecord) {
  Settings s{};
  CurrentOptions.brightness = 0.25f;
  CurrentOptions.musicVolume = 0.75f;
  CurrentOptions.displayMode = 1;
  CurrentOptions.noPanning = 1;
  // Bit 8 lies above the low byte: a mask narrowed to eight bits on the way would come back as 1.
  CurrentOptions.cardsSeenMask = 0x101;
  WriteOptionsToSettings(s);
  // Without this reset the live options would still hold the written values, and the checks would
  // pass even if loading did nothing.
  ResetGameState();
  ApplyOptionsFromSettings(s);
  EXPECT_FLOAT_EQ(CurrentOptions.brightness, 0.25f);
  EXPECT_FLOAT_EQ(CurrentOptions.musicVolume, 0.75f);
  EXPECT_EQ(CurrentOptions.displayMode, 1);
  EXPECT_EQ(CurrentOptions.noPanning, 1);
  EXPECT_EQ(CurrentOptions.cardsSeenMask, 0x101);
}
