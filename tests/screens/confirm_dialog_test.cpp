// The confirm dialog: the opening click never answers it, a click anywhere but
// Yes is No, and Yes erases every kind of progress: the saved trip, the
// achievements and finished cars, the kill statistics, the cards seen and the
// play time, in memory and in the files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/store/save_file.h"
#include "engine/store/settings.h"
#include "screens/car_selection.h"
#include "screens/confirm_dialog.h"
#include "screens/front_end.h"
#include "screens/options_screen.h"
#include "screens/picture_cards.h"
#include "tests/screens/options_fixture.h"
#include "cars/kill_register.h"
#include "trip/trip_state.h"
#include "engine/app/screen_state.h"
#include "trip/game_state.h"
#include "engine/store/store_test_seams.h"
#include "trip/options_state.h"

namespace S = ScreenState;
using namespace optionstest;

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace confirm_dialog_test {
namespace {

class ConfirmDialog : public ScreenFixture {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/gv_confirm_XXXXXX";
    const char* dir = mkdtemp(pattern);
    ASSERT_NE(dir, nullptr);
    folder_ = dir;
    const char* old = std::getenv("APPDATA");
    hadAppData_ = old != nullptr;
    if (old) oldAppData_ = old;
    setenv("APPDATA", folder_.c_str(), 1);
    ResetSettingsForTest();
    ScreenFixture::SetUp();
    MakeProgress();
    // Opened the way the player opens it: the options' Reset progress.
    At(S::Options);
    SetCursorPosition(0.99f, 0.01f);
    Idle(UpdateOptionsScreen);
    const BoxedSprite& reset = GetOptionsWidget(kOptionsReset);
    ClickAt(CentreX(reset), CentreY(reset), UpdateOptionsScreen);
    ASSERT_EQ(GetScreenState(), S::ConfirmDialog);
  }
  void TearDown() override {
    ResetSaveDataForTest();
    ResetSettingsForTest();
    ScreenFixture::TearDown();
    if (hadAppData_) setenv("APPDATA", oldAppData_.c_str(), 1);
    else unsetenv("APPDATA");
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // A player with a saved trip and progress of every kind, from a settings file.
  void MakeProgress() {
    Settings s = DefaultSettings();
    s.lifetimeKills = 4000;
    s.killCredits = 1200;
    s.achievementMask = 0x00F0F0F;
    s.playTime = 7200.0f;
    s.cardsSeenMask = 0x0155;
    s.finishedCarMaskLow = 0x11;
    s.finishedCarMaskHigh = 0x1;
    s.lastGameMode = 5;
    s.unlockedModes = 0x1FFF;
    s.lastCar = 3;
    s.boundKeys[0] = 'I';
    s.brightness = 0.3f;
    uint8_t bytes[kSettingsSize];
    std::memcpy(bytes, &s, kSettingsSize);
    ScrambleSettingsBytes(bytes, kSettingsSize);
    LoadSettingsFromBytes(bytes, kSettingsSize);
    InitSaveData();
    SaveGameNow();
    ASSERT_TRUE(IsSavedGameValid());
    ASSERT_EQ(GetLifetimeKills(), 4000);
    ASSERT_EQ(GetCardsSeenMask(), 0x0155);
    ASSERT_GT(GetPlayTime(), 7000.0);
  }
  static void Click(const BoxedSprite& b) { ClickAt(CentreX(b), CentreY(b), UpdateConfirmDialog); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Idle(UpdateConfirmDialog);
  }
  static bool ProgressKept() {
    return IsSavedGameValid() && GetAchievementMask() == 0x00F0F0F && GetFinishedCarMaskLow() == 0x11 &&
           GetLifetimeKills() == 4000 && GetKillCredits() == 1200 && GetCardsSeenMask() == 0x0155 &&
           GetPlayTime() > 7000.0;
  }
  std::string folder_;
  std::string oldAppData_;
  bool hadAppData_ = false;
};

// A click before the dialog has shown a quarter of a second does nothing, so the
// click that opened it never answers it.
TEST_F(ConfirmDialog, AClickInTheFirstQuarterSecondIsIgnored) {
  Frames(1);
  for (int frame = 2; frame <= 14; ++frame) {
    SCOPED_TRACE(frame);
    Click(GetConfirmYesButton());
    EXPECT_FALSE(IsConfirmAnswered());
  }
  EXPECT_TRUE(ProgressKept());
  Frames(1);
  Click(GetConfirmYesButton());
  EXPECT_TRUE(IsConfirmAnswered());
  EXPECT_TRUE(GetConfirmAnswer());
}

// Anywhere but Yes is No: nothing is erased, and the options come back an
// eighth of a second after the answer, without a fade.
TEST_F(ConfirmDialog, AClickOutsideBothButtonsIsNo) {
  struct Case {
    float x, y;
  };
  for (const Case& c : {Case{0.1f, 0.1f}, Case{0.5f, 0.6f}, Case{0.95f, 0.95f}}) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    At(S::ConfirmDialog);
    EnterConfirmDialog();
    Frames(16);
    ClickAt(c.x, c.y, UpdateConfirmDialog);
    ASSERT_TRUE(IsConfirmAnswered());
    EXPECT_FALSE(GetConfirmAnswer());
    Frames(6);
    EXPECT_EQ(GetScreenState(), S::ConfirmDialog) << "still there before 0.125 s";
    Frames(2);
    EXPECT_EQ(GetScreenState(), S::Options);
    EXPECT_FALSE(IsScreenChangePending());
    EXPECT_TRUE(ProgressKept());
  }
  // No itself.
  At(S::ConfirmDialog);
  EnterConfirmDialog();
  Frames(16);
  Click(GetConfirmNoButton());
  EXPECT_FALSE(GetConfirmAnswer());
  EXPECT_TRUE(ProgressKept());
}

// Yes: every kind of progress is gone, the main menu's Continue is dimmed, the
// car selection offers the starting cars only, no trip is left in the user
// folder, and the next settings save cannot bring the cards or the play time
// back.
TEST_F(ConfirmDialog, YesErasesAllProgress) {
  CurrentTrip.gameType = 0;
  CurrentTrip.turbo = false;
  BuildCarSelectionList();
  const int countBefore = GetCarSelectionCount();
  Frames(16);
  Click(GetConfirmYesButton());
  ASSERT_TRUE(GetConfirmAnswer());
  Frames(8);
  EXPECT_EQ(GetScreenState(), S::Options);

  EXPECT_FALSE(IsSavedGameValid());
  EXPECT_FLOAT_EQ(MainMenuButtonAlpha(kContinueButton, true, IsSavedGameValid(), 1.0f), 0.5f) << "Continue dimmed";
  EXPECT_EQ(GetAchievementMask(), 0);
  EXPECT_EQ(GetFinishedCarMaskLow(), 0);
  EXPECT_EQ(GetFinishedCarMaskHigh(), 0);
  EXPECT_EQ(GetLifetimeKills(), 0);
  EXPECT_EQ(GetKillCredits(), 0);
  EXPECT_EQ(GetCardsSeenMask(), 0);
  EXPECT_EQ(GetPlayTime(), 0.0);

  BuildCarSelectionList();
  EXPECT_LT(GetCarSelectionCount(), countBefore);
  // The tutorial car, the three starting cars and the locked placeholder.
  ASSERT_EQ(GetCarSelectionCount(), 5);
  EXPECT_EQ(GetCarSelectionEntry(1), 0);
  EXPECT_EQ(GetCarSelectionEntry(2), 32);
  EXPECT_EQ(GetCarSelectionEntry(3), 33);
  EXPECT_EQ(GetCarSelectionEntry(4), kLockedCarEntry);

  // The files: a fresh program finds no trip and no progress, but the options
  // and the key bindings as they were.
  SaveSettings();
  ResetSaveDataForTest();
  ResetGameState();
  ResetSettingsForTest();
  LoadSettings();
  InitSaveData();
  EXPECT_FALSE(IsSavedGameValid()) << "no saved trip in the user folder";
  const Settings* s = GetSettings();
  EXPECT_EQ(s->lifetimeKills, 0);
  EXPECT_EQ(s->killCredits, 0);
  EXPECT_EQ(s->achievementMask, 0);
  EXPECT_EQ(s->playTime, 0.0f);
  EXPECT_EQ(s->cardsSeenMask, 0);
  EXPECT_EQ(s->finishedCarMaskLow, 0);
  EXPECT_EQ(s->finishedCarMaskHigh, 0);
  EXPECT_EQ(s->lastGameMode, 1);
  EXPECT_EQ(s->unlockedModes, 0x83u);
  EXPECT_EQ(s->lastCar, 31);
  EXPECT_EQ(s->boundKeys[0], 'I') << "the key bindings stay";
  EXPECT_FLOAT_EQ(GetBrightness(), 0.3f) << "the options stay";
}

// The button under the cursor takes the highlight colour, the other stays white.
TEST_F(ConfirmDialog, TheButtonUnderTheCursorIsHighlighted) {
  Frames(1);
  const BoxedSprite& yes = GetConfirmYesButton();
  SetCursorPosition(CentreX(yes), CentreY(yes));
  Frames(1);
  EXPECT_LT(GetConfirmYesButton().colour[1], 0.5f);
  EXPECT_FLOAT_EQ(GetConfirmNoButton().colour[1], 1.0f);
  const BoxedSprite& no = GetConfirmNoButton();
  SetCursorPosition(CentreX(no), CentreY(no));
  Frames(1);
  EXPECT_FLOAT_EQ(GetConfirmYesButton().colour[1], 1.0f);
  EXPECT_LT(GetConfirmNoButton().colour[1], 0.5f);
}

}  // namespace
}  // namespace confirm_dialog_test
