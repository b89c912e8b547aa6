// The texture browser's rules without a renderer: the column's measured length,
// the roll, the keys and the wheel, the digit jumps, the pause, the way back,
// the random music, and the main menu's X-O-R chord that leads there (only in
// the extended edition; the base edition has no browser).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/edition.h"
#include "engine/game_interface.h"
#include "trip/game_state.h"
#include "engine/input/input.h"
#include "screens/front_end.h"
#include "screens/texture_browser.h"
#include "screens/texture_browser_state.h"
#include "tests/support/screen_states.h"
#include "tests/support/test_pictures.h"
#include "screens/texture_loaders.h"
#include "engine/assets/assets_test_seams.h"

namespace S = ScreenState;

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace texture_browser_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpeed = 0.1f;  // the list scroll speed
constexpr float kStep = kSpeed * kFrame;
constexpr int kEscape = 27, kSpace = ' ';

enum class Kind { Plain, Highlighted, Hidden };

// A registered texture of w x h pixels (the extended edition's design size is
// 1280 x 800).
TextureRecord* AddTexture(Kind kind, int w, int h) {
  TextureRecord* t = kind == Kind::Hidden        ? RegisterTextureHidden("browser test", 0, 0)
                     : kind == Kind::Highlighted ? RegisterTextureHighlighted("browser test", 0, 0)
                                                 : RegisterTexture("browser test", 0, 0);
  t->width = w;
  t->height = h;
  t->UpdateScaledSize();
  return t;
}

class TextureBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kIsExtendedEdition) GTEST_SKIP() << "the base edition has no texture browser";
    ResetGameState();
    ScreenStates.Reset();
    ClearInput();
    SetMouseWheel(0);
    SetFrameDelta(kFrame);
    GameSrand(5);
    StopMusic();
    test_pictures::StartTextureTableOnPackDirectory();
  }
  void TearDown() override {
    ClearInput();
    SetMouseWheel(0);
    StopMusic();
    ResetAssetPackForTest();
    ResetTexturesForTest(nullptr, nullptr);
    ScreenStates.Reset();
    ResetGameState();
  }
  // Ten textures of 0.2 screen units each: a column of 10 x 0.22.
  static void TenTextures() {
    for (int i = 0; i < 10; ++i) AddTexture(Kind::Plain, 64, 160);
    MeasureTextureBrowser();
  }
  static void AtBrowser() {
    PutScreenState(S::TextureBrowser, S::TextureBrowser, 1.0f);
    EnterTextureBrowser();
  }
  // One frame with `key` held through the update.
  static void FrameHolding(int key) {
    ClearFrameInput();
    if (key) SetKeyState(key, true);
    UpdateTextureBrowser();
    if (key) SetKeyState(key, false);
    ClearFrameInput();
  }
  static void FrameReleasing(int key) {
    ClearFrameInput();
    SetKeyState(key, true);
    SetKeyState(key, false);
    UpdateTextureBrowser();
    ClearFrameInput();
  }
};

// The length is the column's whole advance: hidden textures add nothing, a
// full-screen picture adds a tenth of its height, every other its height, each
// shown texture a gap of 0.02.
TEST_F(TextureBrowser, LengthLeavesOutHiddenTexturesAndShrinksFullScreenPictures) {
  AddTexture(Kind::Plain, 64, 160);          // 0.2
  AddTexture(Kind::Highlighted, 128, 80);    // 0.1
  AddTexture(Kind::Hidden, 64, 400);         // no room
  AddTexture(Kind::Plain, 1280, 800);        // full-screen: 1.0 shown as 0.1
  AddTexture(Kind::Highlighted, 1280, 1600);  // full-screen: 2.0 shown as 0.2
  AddTexture(Kind::Plain, 1279, 800);        // a pixel narrower than the screen: 1.0
  MeasureTextureBrowser();
  const float expected = (0.2f + 0.02f) + (0.1f + 0.02f) + (0.1f + 0.02f) + (0.2f + 0.02f) + (1.0f + 0.02f);
  EXPECT_NEAR(GetTextureBrowserLength(), expected, 1e-5f);

  struct Case {
    int w, h;
    bool full;
    float shown;
  };
  const Case cases[] = {
      {1280, 800, true, 0.1f}, {1280, 1600, true, 0.2f}, {1279, 800, false, 1.0f},
      {1280, 799, false, 799.0f / 800.0f}, {64, 160, false, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    TextureRecord* t = AddTexture(Kind::Plain, c.w, c.h);
    EXPECT_EQ(IsBrowserFullScreenPicture(*t), c.full);
    EXPECT_NEAR(GetBrowserShownHeight(*t), c.shown, 1e-5f);
  }
  EXPECT_EQ(GetBrowserShownHeight(*GetTexture(2)), 0.0f) << "a hidden texture";
}

// Entering starts at the top, rolling, with a random track played once; when
// it ends the browser plays another.
TEST_F(TextureBrowser, EnterPlaysARandomTrackAndTheUpdatePlaysAnotherWhenItEnds) {
  TenTextures();
  TextureBrowserView.scroll = 1.0f;
  GameSrand(41);
  const int first = GameRand() % 54;
  const int second = GameRand() % 54;
  GameSrand(41);
  AtBrowser();
  EXPECT_EQ(GetTextureBrowserScroll(), 0.0f);
  EXPECT_FALSE(IsTextureBrowserPaused());
  EXPECT_TRUE(IsMusicPlaying());
  EXPECT_EQ(GetMusicTrack(), first);
  FrameHolding(0);
  EXPECT_EQ(GetMusicTrack(), first) << "a playing track is left alone";
  StopMusic();
  FrameHolding(0);
  EXPECT_TRUE(IsMusicPlaying());
  EXPECT_EQ(GetMusicTrack(), second);
}

// Each frame the column rolls on by twice the list speed; held keys wind it.
TEST_F(TextureBrowser, HeldKeysWindTheColumn) {
  TenTextures();
  struct Case {
    int key;
    float delta;
  };
  const Case cases[] = {
      {0, 2 * kStep},
      {'A', 2 * kStep - 80 * kStep},
      {'W', 2 * kStep - 80 * kStep},
      {'S', 2 * kStep + 64 * kStep},
      {'D', 2 * kStep + 64 * kStep},
      {'Q', 2 * kStep},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key);
    AtBrowser();
    TextureBrowserView.scroll = 1.0f;
    FrameHolding(c.key);
    EXPECT_NEAR(GetTextureBrowserScroll(), 1.0f + c.delta, 1e-5f);
  }
}

// The wheel winds the column only on a frame it moved, whatever how far, and is
// then set back to rest.
TEST_F(TextureBrowser, TheWheelScrollsOnlyWhenItMoved) {
  TenTextures();
  struct Case {
    int wheel;
    float delta;
  };
  const Case cases[] = {
      {0, 2 * kStep},
      {-1, 2 * kStep + 40 * kStep},
      {-4, 2 * kStep + 40 * kStep},
      {1, 2 * kStep - 50 * kStep},
      {3, 2 * kStep - 50 * kStep},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "wheel " << c.wheel);
    AtBrowser();
    TextureBrowserView.scroll = 1.0f;
    SetMouseWheel(c.wheel);
    FrameHolding(0);
    EXPECT_NEAR(GetTextureBrowserScroll(), 1.0f + c.delta, 1e-5f);
    EXPECT_EQ(GetMouseWheel(), 0);
  }
  // A still wheel over many frames only lets the column roll.
  AtBrowser();
  for (int i = 0; i < 60; ++i) FrameHolding(0);
  EXPECT_NEAR(GetTextureBrowserScroll(), 60 * 2 * kStep, 1e-4f);
}

// A held digit jumps to that tenth of the column: 5 to the middle; 0 back to
// the top; winding above the top stops there.
TEST_F(TextureBrowser, DigitsJumpThroughTheColumnAndZeroReturnsToTheTop) {
  TenTextures();
  const float length = GetTextureBrowserLength();
  ASSERT_NEAR(length, 2.2f, 1e-5f);
  AtBrowser();
  for (int digit = 1; digit <= 9; ++digit) {
    SCOPED_TRACE(digit);
    FrameHolding('0' + digit);
    EXPECT_NEAR(GetTextureBrowserScroll(), digit * 0.1f * length, 1e-5f);
  }
  FrameHolding('5');
  EXPECT_NEAR(GetTextureBrowserScroll(), length / 2, 1e-5f) << "the middle";
  FrameHolding('0');
  EXPECT_EQ(GetTextureBrowserScroll(), 0.0f) << "the top";
  TextureBrowserView.scroll = 0.05f;
  FrameHolding('W');
  EXPECT_EQ(GetTextureBrowserScroll(), 0.0f) << "never above the top";
}

// Space released pauses the roll and again resumes it; keys still wind a
// paused column.
TEST_F(TextureBrowser, SpacePausesTheRoll) {
  TenTextures();
  AtBrowser();
  TextureBrowserView.scroll = 1.0f;
  FrameReleasing(kSpace);
  EXPECT_TRUE(IsTextureBrowserPaused());
  const float paused = GetTextureBrowserScroll();
  for (int i = 0; i < 30; ++i) FrameHolding(0);
  EXPECT_EQ(GetTextureBrowserScroll(), paused);
  FrameHolding('S');
  EXPECT_NEAR(GetTextureBrowserScroll(), paused + 64 * kStep, 1e-5f);
  FrameReleasing(kSpace);
  EXPECT_FALSE(IsTextureBrowserPaused());
  const float resumed = GetTextureBrowserScroll();
  FrameHolding(0);
  EXPECT_NEAR(GetTextureBrowserScroll(), resumed + 2 * kStep, 1e-5f);
}

// Escape released goes back to the main menu; from then on, while the screen
// changes, keys and the wheel do nothing.
TEST_F(TextureBrowser, EscapeReturnsToTheMainMenuAndInputWaitsForTheChange) {
  TenTextures();
  AtBrowser();
  FrameReleasing(kEscape);
  EXPECT_TRUE(IsScreenChangePending());
  EXPECT_EQ(GetRequestedScreenState(), S::MainMenu);
  const float before = GetTextureBrowserScroll();
  FrameHolding('5');
  SetMouseWheel(-1);
  FrameHolding('S');
  FrameReleasing(kSpace);
  EXPECT_FALSE(IsTextureBrowserPaused());
  EXPECT_NEAR(GetTextureBrowserScroll(), before + 3 * 2 * kStep, 1e-5f) << "only the roll";
  SetMouseWheel(0);
}

// The main menu's chord: X, O and R held together open the browser, which then
// starts at the top with music; the base edition has neither.
TEST(TextureBrowserChord, HoldingXOAndRLeadsToTheBrowserInTheExtendedEditionOnly) {
  ResetGameState();
  ResetTexturesForTest(nullptr, nullptr);
  LoadMainMenuTextures();
  ScreenStates.Reset();
  ClearInput();
  SetFrameDelta(kFrame);
  StopMusic();
  PutScreenState(S::MainMenu, S::MainMenu, 1.0f);
  // Two of the three keys are not enough.
  SetKeyState('X', true);
  SetKeyState('O', true);
  UpdateMainMenu();
  EXPECT_FALSE(IsScreenChangePending());
  SetKeyState('R', true);
  UpdateMainMenu();
  ClearInput();
  EXPECT_EQ(HasTextureBrowser(), kIsExtendedEdition);
  if (!kIsExtendedEdition) {
    EXPECT_FALSE(IsScreenChangePending()) << "the base edition has no browser";
  } else {
    ASSERT_TRUE(IsScreenChangePending());
    EXPECT_EQ(GetRequestedScreenState(), S::TextureBrowser);
    StopMusic();
    for (int i = 0; i < 120 && GetScreenState() != S::TextureBrowser; ++i) UpdateScreens();
    EXPECT_EQ(GetScreenState(), S::TextureBrowser);
    EXPECT_TRUE(IsMusicPlaying()) << "the browser's own random track";
  }
  ClearInput();
  StopMusic();
  ResetTexturesForTest(nullptr, nullptr);
  ScreenStates.Reset();
  ResetGameState();
}

}  // namespace
}  // namespace texture_browser_test
