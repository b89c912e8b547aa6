// The game-mode selection: the modes' trip parameters, Random's draws, stepping
// with wrap, the lock, the unlocked-mode mask with and without a settings file,
// and the arcade modes emptying the pending seat items before the car selection.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <tuple>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/audio/audio.h"
#include "engine/core/game_random.h"
#include "trip/game_state.h"
#include "engine/input/input.h"
#include "engine/store/settings.h"
#include "cars/achievements.h"
#include "screens/mode_selection.h"
#include "economy/pending_seat_items.h"
#include "economy/shop_stock.h"
#include "tests/support/screen_states.h"
#include "trip/trip_state.h"
#include "tests/support/recording_observer.h"
#include "engine/store/store_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace mode_selection_test {
namespace {

constexpr int kEnter = 13, kEscape = 27, kUp = 0x26, kDown = 0x28;

class ModeSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsForTest();
    ScreenStates.Reset();
    PutScreenState(ScreenState::ModeSelection, ScreenState::ModeSelection, 0.0f);
    ClearInput();
    GameSrand(5);
  }
  void TearDown() override {
    ClearInput();
    ResetSettingsForTest();
    ScreenStates.Reset();
    ResetGameState();
  }
  // One frame with a key pressed and released before it.
  static void Release(int key) {
    ClearFrameInput();
    SetKeyState(key, true);
    SetKeyState(key, false);
    UpdateModeSelection();
  }
  static bool Requested(int state) { return IsScreenChangePending() && GetRequestedScreenState() == state; }
};

TEST_F(ModeSelection, EachModeSetsItsTripParameters) {
  struct Row {
    int mode, difficulty, gameType;
    bool turbo, endurance;
    const char* name;
  } rows[] = {
      {0, 0, 0, false, false, "Easy"},
      {1, 1, 0, false, false, "Medium"},
      {2, 2, 0, false, false, "Hard"},
      {3, 1, 1, false, false, "Arcade Medium"},
      {4, 2, 1, false, false, "Arcade Hard"},
      {5, 1, 0, false, true, "Endurance Medium"},
      {6, 2, 0, false, true, "Endurance Hard"},
      {7, 1, 0, true, false, "Turbo Medium"},
      {8, 2, 0, true, false, "Turbo Hard"},
      {9, 1, 1, true, false, "Arcade Turbo Medium"},
      {10, 2, 1, true, false, "Arcade Turbo Hard"},
      {11, 1, 2, true, false, "Boss Mode"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Start from the opposite flags so every field is seen to be written.
    SetTurbo(true);
    SetEndurance(true);
    SetDifficulty(-1);
    SetGameType(-1);
    ApplyGameMode(r.mode);
    EXPECT_EQ(GetDifficulty(), r.difficulty);
    EXPECT_EQ(GetGameType(), r.gameType);
    EXPECT_EQ(IsTurbo(), r.turbo);
    EXPECT_EQ(IsEndurance(), r.endurance);
    EXPECT_STREQ(GetGameModeName(r.mode), r.name);
  }
  // An unknown id clears turbo and endurance and leaves the rest.
  ApplyGameMode(1);
  SetTurbo(true);
  SetEndurance(true);
  ApplyGameMode(13);
  EXPECT_FALSE(IsTurbo());
  EXPECT_FALSE(IsEndurance());
  EXPECT_EQ(GetDifficulty(), 1);
  EXPECT_EQ(GetGameModeName(-1), nullptr);
}

TEST_F(ModeSelection, RandomNeverStartsEasyAndRandomOfRandomIsPlain) {
  std::set<std::tuple<int, int, bool, bool>> seen;
  for (uint32_t seed = 0; seed < 2000; ++seed) {
    GameSrand(seed);
    SetModeSelectionIndex(12);
    SelectShownMode(true);
    EXPECT_NE(GetDifficulty(), 0) << seed;
    seen.insert({GetDifficulty(), GetGameType(), IsTurbo(), IsEndurance()});
    EXPECT_EQ(GetSettings()->lastGameMode, 12);  // Random is what is remembered
  }
  // Random of Random: medium or hard, normal or arcade, no turbo or endurance.
  for (int d : {1, 2})
    for (int t : {0, 1}) EXPECT_TRUE(seen.count({d, t, false, false})) << d << " " << t;
  // And the drawn modes reach the other rows too (boss mode, endurance).
  EXPECT_TRUE(seen.count({1, 2, true, false}));
  EXPECT_TRUE(seen.count({2, 0, false, true}));
  for (const auto& s : seen) EXPECT_NE(std::get<0>(s), 0);
}

TEST_F(ModeSelection, ApplyingRandomDrawsDifficultyThenTypeFromTwoNumbers) {
  for (uint32_t seed = 0; seed < 64; ++seed) {
    GameSrand(seed);
    const bool firstOdd = (GameRand() & 1) != 0;
    const bool secondOdd = (GameRand() & 1) != 0;
    GameSrand(seed);
    ApplyGameMode(12);
    EXPECT_EQ(GetDifficulty(), firstOdd ? 1 : 2);
    EXPECT_EQ(GetGameType(), secondOdd ? 0 : 1);
    EXPECT_FALSE(IsTurbo());
  }
}

TEST_F(ModeSelection, SteppingWrapsAndPlaysTheChangeSound) {
  EnterModeSelection();
  EXPECT_EQ(GetModeSelectionIndex(), 1);  // Medium at start-up
  EXPECT_EQ(ObservedUiSoundRequestCount(), 0);  // entering is quiet
  Release(kUp);
  EXPECT_EQ(GetModeSelectionIndex(), 0);
  EXPECT_EQ(GetDifficulty(), 0);
  EXPECT_EQ(ObservedLastUiSound(), 128);
  Release(kUp);  // back from Easy shows Random
  EXPECT_EQ(GetModeSelectionIndex(), 12);
  EXPECT_EQ(ModeDisplayOrder[GetModeSelectionIndex()], 12);
  Release(kDown);
  EXPECT_EQ(GetModeSelectionIndex(), 0);
  // The wheel: down (negative) steps on, up steps back, and is used up.
  ClearFrameInput();
  SetMouseWheel(-120);
  UpdateModeSelection();
  EXPECT_EQ(GetModeSelectionIndex(), 1);
  EXPECT_EQ(GetMouseWheel(), 0);
  ClearFrameInput();
  SetMouseWheel(120);
  UpdateModeSelection();
  EXPECT_EQ(GetModeSelectionIndex(), 0);
  EXPECT_EQ(ObservedUiSoundRequestCount(), 5);
}

TEST_F(ModeSelection, GoOnAnUnlockedModeOpensTheCarSelection) {
  EnterModeSelection();
  ResetObservedUiSounds();
  SetPendingSeatItem(2, EncodePendingItem(4));
  Release(kEnter);  // Medium, unlocked by default
  EXPECT_TRUE(Requested(ScreenState::CarSelection));
  EXPECT_EQ(ObservedLastUiSound(), 2);
  EXPECT_EQ(GetPendingSeatItem(2), EncodePendingItem(4));  // not an arcade mode: nothing emptied
}

TEST_F(ModeSelection, GoOnALockedModeIsRefusedAndStays) {
  EnterModeSelection();
  SetModeSelectionIndex(5);  // Arcade Medium: locked without a settings file
  SelectShownMode(true);
  EXPECT_FALSE(IsShownModeUnlocked());
  SetPendingSeatItem(2, EncodePendingItem(4));
  Release(kEnter);
  EXPECT_FALSE(IsScreenChangePending());
  EXPECT_EQ(ObservedLastUiSound(), 77);
  EXPECT_EQ(GetPendingSeatItem(2), EncodePendingItem(4));
}

TEST_F(ModeSelection, AnArcadeModeEmptiesThePendingSeatItemsFirst) {
  GetSettings()->unlockedModes |= 1u << 3;
  EnterModeSelection();
  SetModeSelectionIndex(5);  // Arcade Medium
  SelectShownMode(true);
  SetPendingSeatItem(2, EncodePendingItem(5));
  SetPendingSeatItem(11, EncodePendingService(3));
  SetShelfItem(4, 20);
  Release(kEnter);
  EXPECT_EQ(GetPendingSeatItem(2), -1);
  EXPECT_EQ(GetPendingSeatItem(11), -1);
  EXPECT_EQ(GetShelfItem(4), 77);
  EXPECT_TRUE(Requested(ScreenState::CarSelection));
}

TEST_F(ModeSelection, TheMaskIsTheDefaultWithoutASettingsFileAndMergedWithOne) {
  EnterModeSelection();
  EXPECT_EQ(GetSettings()->unlockedModes, 0x83u);
  // A settings file that remembers Hard and unlocked only Easy.
  Settings file = DefaultSettings();
  file.lastGameMode = 2;
  file.unlockedModes = 0x1;
  uint8_t bytes[sizeof(Settings)];
  std::memcpy(bytes, &file, sizeof bytes);
  ScrambleSettingsBytes(bytes, sizeof bytes);
  LoadSettingsFromBytes(bytes, sizeof bytes);
  ASSERT_TRUE(IsSettingsLoaded());
  EnterModeSelection();
  EXPECT_EQ(GetSettings()->unlockedModes, 0x8bu);
  EXPECT_EQ(GetModeSelectionIndex(), 3);  // Hard's place in the display order
  EXPECT_EQ(GetDifficulty(), 2);
}

TEST_F(ModeSelection, EscapeLeavesForTheMainMenu) {
  EnterModeSelection();
  Release(kEscape);
  EXPECT_TRUE(Requested(ScreenState::MainMenu));
}

}  // namespace
}  // namespace mode_selection_test
