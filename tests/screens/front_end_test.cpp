// The logo, the title and the main menu: the input delays that only count
// releases, the alternate logo's odds, the menu's pad focus, what works while
// the pack is loading, the share pages, and the hover sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/app/shell.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "trip/game_state.h"
#include "engine/input/input.h"
#include "engine/store/save_file.h"
#include "screens/front_end.h"
#include "trip/picture_sequence.h"
#include "tests/support/screen_states.h"
#include "trip/trip_state.h"
#include "tests/support/recording_observer.h"
#include "screens/texture_loaders.h"
#include "engine/assets/assets_test_seams.h"
#include "screens/screens_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace front_end_test {
namespace {

constexpr int kEnter = 13, kSpace = ' ';
constexpr float kFrame = 1.0f / 60.0f;

std::vector<std::string> g_opened;
bool RecordOpen(const char* address) {
  g_opened.emplace_back(address);
  return true;
}

class FrontEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadMenuPictures();
    ScreenStates.Reset();
    ResetShellState();
    ClearInput();
    SetFrameDelta(kFrame);
    GameSrand(3);
    g_opened.clear();
    SetShareOpenerForTest(RecordOpen);
  }
  void TearDown() override {
    SetShareOpenerForTest(nullptr);
    ClearInput();
    ResetAssetPackForTest();
    ResetTexturesForTest(nullptr, nullptr);
    ScreenStates.Reset();
    ResetShellState();
    ResetGameState();
  }
  static void AtState(int state) { PutScreenState(state, state, 0.0f); }
  static bool Requested(int state) { return IsScreenChangePending() && GetRequestedScreenState() == state; }
  // Presses and releases a key during the frame that update() then runs.
  static void ReleaseKey(int key, void (*update)()) {
    ClearFrameInput();
    SetKeyState(key, true);
    SetKeyState(key, false);
    update();
  }
  static void Frames(int n, void (*update)()) {
    for (int i = 0; i < n; ++i) {
      ClearFrameInput();
      update();
    }
  }
  // The menu's pictures with their design sizes (no renderer here creates them):
  // buttons of 512 x 96 pixels and share buttons of 64 x 64 at 1280 x 800.
  static void LoadMenuPictures() {
    ResetTexturesForTest(nullptr, nullptr);
    LoadMainMenuTextures();
    for (int i = 0; i < kMainMenuButtonCount + kShareButtonCount; ++i) {
      TextureRecord* r = GetMainMenuButtonTexture(i);
      ASSERT_NE(r, nullptr);
      const bool share = i >= kMainMenuButtonCount;
      r->scaledWidth = share ? 0.05f : 0.4f;
      r->scaledHeight = share ? 0.08f : 0.12f;
    }
  }
  // Pack read (the loader ended) and nothing waiting to be created.
  static void MenuReady() {
    StartAssetPackLoaderFrom("/nonexistent/gorevane-test-pack");
    JoinAssetPackLoader();
    ASSERT_TRUE(IsAssetPackLoaded());
  }
  static void ClickAt(float x, float y) {
    ClearFrameInput();
    SetCursorPosition(x, y);
    SetMouseButtonState(0, true);
    SetMouseButtonState(0, false);
    UpdateMainMenu();
  }
  static void Centre(int button, float* x, float* y) { GetMainMenuButtonCentre(button, x, y); }
};

TEST_F(FrontEnd, LogoIgnoresInputForItsFirstSecondAndAQuarter) {
  AtState(ScreenState::Logo);
  EnterLogoScreen();
  Frames(74, UpdateLogoScreen);  // 1.233 s
  ReleaseKey(kEnter, UpdateLogoScreen);  // 1.25 s: not yet past it
  EXPECT_FALSE(IsScreenChangePending());
  // A held key is no release: it never skips the screen.
  SetKeyState(kSpace, true);
  Frames(10, UpdateLogoScreen);
  EXPECT_FALSE(IsScreenChangePending());
  SetKeyState(kSpace, false);  // released now: this frame counts
  UpdateLogoScreen();
  EXPECT_TRUE(Requested(ScreenState::Title));
}

TEST_F(FrontEnd, TitleTimerRunsAtFourFifthsSoInputWaitsAboutOneAndAHalfSeconds) {
  AtState(ScreenState::Title);
  EnterTitleScreen();
  Frames(92, UpdateTitleScreen);
  ReleaseKey(kEnter, UpdateTitleScreen);  // 1.55 s: the timer is at 1.24
  EXPECT_FALSE(IsScreenChangePending());
  EXPECT_NEAR(GetTitleTimer(), 0.8f * 93 * kFrame, 1e-4f);
  Frames(2, UpdateTitleScreen);
  ReleaseKey(kEnter, UpdateTitleScreen);
  EXPECT_TRUE(Requested(ScreenState::MainMenu));
}

TEST_F(FrontEnd, TheAlternateLogoShowsOnAboutOneEntryInFourWithTheHiddenBit) {
  int alternate = 0;
  constexpr int kEntries = 4000;
  for (int i = 0; i < kEntries; ++i) {
    EnterLogoScreen();
    alternate += IsAlternateLogoShown();
  }
  EXPECT_EQ(alternate, 0);
  AddAchievementBits(1 << 30);
  for (int i = 0; i < kEntries; ++i) {
    EnterLogoScreen();
    alternate += IsAlternateLogoShown();
  }
  EXPECT_GT(alternate, kEntries / 4 - 150);
  EXPECT_LT(alternate, kEntries / 4 + 150);
}

TEST_F(FrontEnd, PadFocusWrapsBetweenContinueAndQuitAndMovesTheCursor) {
  AtState(ScreenState::MainMenu);
  EnterMainMenu();
  EXPECT_EQ(GetFocusedMainMenuButton(), 0);
  ReleaseKey(0x26, UpdateMainMenu);  // up from Continue
  EXPECT_EQ(GetFocusedMainMenuButton(), kQuitButton);
  float x, y;
  Centre(kQuitButton, &x, &y);
  EXPECT_FLOAT_EQ(GetCursorX(), x);
  EXPECT_FLOAT_EQ(GetCursorY(), y);
  ReleaseKey(0x28, UpdateMainMenu);  // down from Quit
  EXPECT_EQ(GetFocusedMainMenuButton(), kContinueButton);
  ReleaseKey('S', UpdateMainMenu);  // S is down too
  EXPECT_EQ(GetFocusedMainMenuButton(), kNewTripButton);
  Centre(kNewTripButton, &x, &y);
  EXPECT_FLOAT_EQ(GetCursorY(), y);
}

TEST_F(FrontEnd, WhileLoadingOnlyQuitActs) {
  AtState(ScreenState::MainMenu);
  ResetAssetPackForTest();
  ASSERT_FALSE(IsAssetPackLoaded());
  EnterMainMenu();
  float x, y;
  Centre(kNewTripButton, &x, &y);
  ClickAt(x, y);
  EXPECT_FALSE(IsMainMenuEnabled());
  EXPECT_FALSE(IsScreenChangePending());
  Centre(kMainMenuButtonCount, &x, &y);  // Facebook
  ClickAt(x, y);
  EXPECT_TRUE(g_opened.empty());
  Centre(kQuitButton, &x, &y);
  ClickAt(x, y);
  EXPECT_EQ(QuitRequested, 1);
}

// The menu has no Escape action: the player quits with its Quit button, by a
// click or by Enter with the focus moved onto it (the arrows put the cursor there).
TEST_F(FrontEnd, EscapeOnTheMainMenuDoesNothingAndQuitIsTheWayOut) {
  MenuReady();
  AtState(ScreenState::MainMenu);
  EnterMainMenu();
  ReleaseKey(0x26, UpdateMainMenu);  // up from Continue: the focus and the cursor on Quit
  ASSERT_EQ(GetFocusedMainMenuButton(), kQuitButton);
  ReleaseKey(27, UpdateMainMenu);
  Frames(30, UpdateMainMenu);
  EXPECT_EQ(QuitRequested, 0);
  EXPECT_FALSE(IsScreenChangePending());
  EXPECT_EQ(GetFocusedMainMenuButton(), kQuitButton);
  ReleaseKey(kEnter, UpdateMainMenu);
  EXPECT_EQ(QuitRequested, 1);
}

TEST_F(FrontEnd, ButtonsLeadToTheirScreensOnceReady) {
  MenuReady();
  struct Case {
    int button, state;
  } cases[] = {{kNewTripButton, ScreenState::ModeSelection},
               {kCreditsButton, ScreenState::Credits},
               {kOptionsButton, ScreenState::Options},
               {kAchievementsButton, ScreenState::Achievements},
               {kHowToPlayButton, ScreenState::PictureSequence}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    AtState(ScreenState::MainMenu);
    ResetObservedUiSounds();
    float x, y;
    Centre(c.button, &x, &y);
    ClickAt(x, y);
    EXPECT_TRUE(IsMainMenuEnabled());
    EXPECT_TRUE(Requested(c.state));
    EXPECT_EQ(ObservedLastUiSound(), 2);
  }
  EXPECT_TRUE(IsPictureSequenceHowTo());
  EXPECT_EQ(GetPictureSequencePage(), 0);
  EXPECT_EQ(GetPictureSequenceReturn(), ScreenState::MainMenu);
}

TEST_F(FrontEnd, ContinueWithoutASavedGameDoesNothing) {
  MenuReady();
  AtState(ScreenState::MainMenu);
  ASSERT_FALSE(IsSavedGameValid());
  ResetObservedUiSounds();
  float x, y;
  Centre(kContinueButton, &x, &y);
  ClickAt(x, y);
  EXPECT_FALSE(IsScreenChangePending());
  EXPECT_EQ(ObservedUiSoundRequestCount(), 0);
}

TEST_F(FrontEnd, ShareButtonsOpenTheirFixedHttpsPages) {
  MenuReady();
  AtState(ScreenState::MainMenu);
  for (int j = 0; j < kShareButtonCount; ++j) {
    float x, y;
    Centre(kMainMenuButtonCount + j, &x, &y);
    ClickAt(x, y);
  }
  ASSERT_EQ(g_opened.size(), 3u);
  for (int j = 0; j < kShareButtonCount; ++j) {
    EXPECT_EQ(g_opened[j], GetShareAddress(j));
    EXPECT_EQ(g_opened[j].rfind("https://", 0), 0u);
  }
  EXPECT_FALSE(IsScreenChangePending());  // the menu stays
  EXPECT_EQ(GetShareAddress(3), nullptr);
}

TEST_F(FrontEnd, HoverSoundPlaysOnceOnEnteringAButton) {
  MenuReady();
  AtState(ScreenState::MainMenu);
  ResetObservedUiSounds();
  auto frameAt = [](float x, float y) {
    ClearFrameInput();
    SetCursorPosition(x, y);
    UpdateMainMenu();
    DrawMainMenu();
  };
  float x1, y1, x2, y2;
  Centre(kCreditsButton, &x1, &y1);
  Centre(kOptionsButton, &x2, &y2);
  frameAt(0.1f, 0.1f);    // empty space
  frameAt(x1, y1);        // onto Credits: the draw marks it hovered
  frameAt(x1, y1);        // the update now plays the sound once
  frameAt(x1, y1);
  EXPECT_EQ(ObservedUiSoundRequestCount(), 1);
  EXPECT_EQ(ObservedLastUiSound(), 3);
  frameAt(0.1f, 0.1f);    // off to empty space: no sound
  frameAt(0.1f, 0.1f);
  EXPECT_EQ(ObservedUiSoundRequestCount(), 1);
  frameAt(x1, y1);
  frameAt(x2, y2);        // straight onto Options
  frameAt(x2, y2);
  EXPECT_EQ(ObservedUiSoundRequestCount(), 3);
}

}  // namespace

TEST(MainMenuLoading, ButtonsFadeInWithThePackAndQuitStaysFull) {
  struct Case {
    int button;
    bool enabled, saved;
    float progress, alpha;
  };
  const Case cases[] = {
      {kQuitButton, false, false, 0.0f, 1.0f},      {kQuitButton, true, false, 1.0f, 1.0f},
      {kNewTripButton, false, false, 0.0f, 0.0f},   {kNewTripButton, false, false, 0.5f, 0.25f},
      {kHowToPlayButton, false, true, 1.0f, 0.5f},  {kOptionsButton, true, false, 0.3f, 1.0f},
      {kContinueButton, false, true, 0.5f, 0.25f},  {kContinueButton, false, false, 0.5f, 0.125f},
      {kContinueButton, true, false, 1.0f, 0.5f},   {kContinueButton, true, true, 1.0f, 1.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(MainMenuButtonAlpha(c.button, c.enabled, c.saved, c.progress), c.alpha)
        << "button " << c.button << " enabled " << c.enabled << " saved " << c.saved << " p " << c.progress;
}

TEST(MainMenuLoading, PercentWhileThePackIsReadThenPulsingDots) {
  EXPECT_EQ(MainMenuLoadingLine(false, 0.0f, 0.0f), "Loading: 0%");
  EXPECT_EQ(MainMenuLoadingLine(false, 0.374f, 5.0f), "Loading: 37%");
  EXPECT_EQ(MainMenuLoadingLine(false, 1.0f, 0.0f), "Loading: 100%");
  // Once read: the integer part of 4 x |sin t| dots.
  EXPECT_EQ(MainMenuLoadingLine(true, 1.0f, 0.0f), "Loading");
  EXPECT_EQ(MainMenuLoadingLine(true, 1.0f, 0.3f), "Loading.");        // 4 x 0.296 = 1.18
  EXPECT_EQ(MainMenuLoadingLine(true, 1.0f, 0.6f), "Loading..");       // 4 x 0.565 = 2.26
  EXPECT_EQ(MainMenuLoadingLine(true, 1.0f, 1.2f), "Loading...");      // 4 x 0.932 = 3.73
  EXPECT_EQ(MainMenuLoadingLine(true, 1.0f, 1.5707964f), "Loading....");  // the peak: 4 x 1
  EXPECT_EQ(MainMenuLoadingLine(true, 1.0f, -0.6f), "Loading..");      // |sin| of a negative time
}
}  // namespace front_end_test
