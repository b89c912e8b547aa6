// The options screen: keys leave it, clicks act on their widgets in order, the
// sliders follow a held button, Defaults leaves the window and the keys alone,
// the levels heard duck under narration, and the values outlive the program
// through the settings file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/game_interface.h"
#include "trip/game_state.h"
#include "trip/options_state.h"
#include "engine/store/settings.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "screens/key_bindings.h"
#include "screens/options_screen.h"
#include "tests/screens/options_fixture.h"
#include "tests/support/screen_states.h"
#include "tuning/tuning.h"
#include "tests/support/recording_observer.h"
#include "engine/audio/audio_test_seams.h"
#include "engine/store/store_test_seams.h"
#include "screens/screens_test_seams.h"

namespace S = ScreenState;
using namespace optionstest;

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace options_screen_test {
namespace {

std::vector<int> g_switches;
void RecordSwitch(int mode) { g_switches.push_back(mode); }

class OptionsScreen : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    g_switches.clear();
    SetDisplayModeSwitchForTest(RecordSwitch);
    At(S::Options);
    SetCursorPosition(0.99f, 0.01f);  // over nothing
    Idle(UpdateOptionsScreen);        // every widget placed
  }
  void TearDown() override {
    SetDisplayModeSwitchForTest(nullptr);
    ScreenFixture::TearDown();
  }
  static const BoxedSprite& Widget(int w) { return GetOptionsWidget(w); }
  static void Click(int w) {
    const BoxedSprite& b = Widget(w);
    ClickAt(CentreX(b), CentreY(b), UpdateOptionsScreen);
  }
};

TEST_F(OptionsScreen, AnyKeyGoesBackToTheMainMenuWithItsSound) {
  for (int key : {int{'A'}, int{'W'}, int{'1'}, 13, 27, 32, 38, 112}) {
    SCOPED_TRACE(key);
    At(S::Options);
    ResetObservedUiSounds();
    CurrentOptions.brightness = 0.3f;
    ReleaseKey(key, UpdateOptionsScreen);
    EXPECT_TRUE(IsScreenChangePending());
    EXPECT_EQ(GetRequestedScreenState(), S::MainMenu);
    EXPECT_EQ(ObservedLastUiSound(), 2);
    EXPECT_FLOAT_EQ(CurrentOptions.brightness, 0.3f) << "a key changes no option";
  }
  // While the screen is already leaving, a key does nothing more.
  PutScreenState(S::Options, S::MainMenu, 0.5f);
  ResetObservedUiSounds();
  ReleaseKey('A', UpdateOptionsScreen);
  EXPECT_EQ(ObservedUiSoundRequestCount(), 0);
}

// A held button over a bar sets its level from the cursor; the first 6.66 % of
// the sound and music bars is silence, never of the brightness bar.
TEST_F(OptionsScreen, SliderDragsSetTheirLevels) {
  const float x0 = kOptionsSliderX(), w = kOptionsSliderBarWidth;
  struct Case {
    int slider;
    float along;  // fraction of the bar under the cursor
    float dy;     // from the bar's row
    float level;  // expected; < 0: unchanged
  };
  const Case cases[] = {
      {kBrightnessSlider, 0.5f, 0.0f, 0.5f},   {kBrightnessSlider, 0.03f, 0.0f, 0.03f},
      {kSoundSlider, 0.25f, 0.01f, 0.25f},     {kSoundSlider, 0.05f, 0.0f, 0.0f},
      {kMusicSlider, 0.066f, 0.0f, 0.0f},      {kMusicSlider, 0.067f, 0.0f, 0.067f},
      {kMusicSlider, 0.9f, -0.01f, 0.9f},      {kMusicSlider, 0.5f, 0.02f, -1.0f},
      {kSoundSlider, 0.5f, -0.02f, -1.0f},     {kBrightnessSlider, 1.02f, 0.0f, -1.0f},
  };
  const float rows[3] = {kOptionsBrightnessY(), kOptionsSoundY(), kOptionsMusicY()};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slider " << c.slider << " at " << c.along << " dy " << c.dy);
    ResetGameState();
    At(S::Options);
    Idle(UpdateOptionsScreen);
    const float before[3] = {CurrentOptions.brightness, CurrentOptions.soundVolume, CurrentOptions.musicVolume};
    HoldAt(x0 + w * c.along, rows[c.slider] + c.dy, UpdateOptionsScreen);
    const float after[3] = {CurrentOptions.brightness, CurrentOptions.soundVolume, CurrentOptions.musicVolume};
    for (int s = 0; s < 3; ++s) {
      if (s == c.slider && c.level >= 0.0f) EXPECT_NEAR(after[s], c.level, 1e-4f);
      else EXPECT_FLOAT_EQ(after[s], before[s]);
    }
    // The next frame puts the knob where the level is.
    Idle(UpdateOptionsScreen);
    EXPECT_NEAR(Widget(kOptionsBrightnessKnob + c.slider).x, x0 + w * after[c.slider], 1e-5f);
    EXPECT_FLOAT_EQ(Widget(kOptionsBrightnessKnob + c.slider).y, rows[c.slider]);
  }
}

TEST_F(OptionsScreen, ALevelAlmostNothingBecomesNothing) {
  CurrentOptions.soundVolume = 0.005f;
  CurrentOptions.musicVolume = 0.004f;
  CurrentOptions.brightness = 0.004f;
  Idle(UpdateOptionsScreen);
  EXPECT_EQ(CurrentOptions.soundVolume, 0.0f);
  EXPECT_EQ(CurrentOptions.musicVolume, 0.0f);
  EXPECT_FLOAT_EQ(CurrentOptions.brightness, 0.004f);
}

// A click on each widget, from a scene where every value differs from its default.
TEST_F(OptionsScreen, ClicksActOnTheirWidgets) {
  struct Case {
    int widget;
    const char* what;
    void (*check)();
  };
  const Case cases[] = {
      {kOptionsBack, "Back", [] {
         EXPECT_EQ(GetRequestedScreenState(), S::MainMenu);
         EXPECT_TRUE(IsScreenChangePending());
         EXPECT_EQ(ObservedLastUiSound(), 2);
       }},
      {kOptionsDefaults, "Defaults", [] {
         EXPECT_FLOAT_EQ(CurrentOptions.brightness, 0.5f);
         EXPECT_FLOAT_EQ(CurrentOptions.soundVolume, 0.87f);
         EXPECT_FLOAT_EQ(CurrentOptions.musicVolume, 0.55f);
         EXPECT_EQ(CurrentOptions.skipHints + CurrentOptions.hideStatBoxes + CurrentOptions.noChromaShift +
                       CurrentOptions.noPanning,
                   0);
         EXPECT_EQ(CurrentOptions.displayMode, 1) << "the display mode stays";
         EXPECT_EQ(GetSettings()->boundKeys[0], 'I') << "the key bindings stay";
         EXPECT_EQ(GetSettings()->boundKeys[7], 'K');
         EXPECT_TRUE(g_switches.empty());
         EXPECT_FALSE(IsScreenChangePending());
       }},
      {kOptionsSwitch1, "switch 1", [] { EXPECT_EQ(CurrentOptions.skipHints, 0); }},
      {kOptionsSwitch2, "switch 2", [] { EXPECT_EQ(CurrentOptions.hideStatBoxes, 0); }},
      {kOptionsSwitch3, "switch 3", [] { EXPECT_EQ(CurrentOptions.noChromaShift, 0); }},
      {kOptionsSwitch4, "switch 4", [] { EXPECT_EQ(CurrentOptions.noPanning, 0); }},
      {kOptionsKeyBindings, "Key bindings", [] {
         EXPECT_EQ(GetScreenState(), S::KeyBindings);
         EXPECT_FALSE(IsScreenChangePending()) << "no fade";
         EXPECT_EQ(GetBindingIndex(), 0);
       }},
      {kOptionsMode0, "mode 0", [] { EXPECT_EQ(g_switches, std::vector<int>{0}); }},
      {kOptionsMode1, "mode 1", [] { EXPECT_EQ(g_switches, std::vector<int>{1}); }},
      {kOptionsMode2, "mode 2", [] { EXPECT_EQ(g_switches, std::vector<int>{2}); }},
      {kOptionsMode3, "mode 3", [] { EXPECT_EQ(g_switches, std::vector<int>{3}); }},
      {kOptionsReset, "Reset progress", [] {
         EXPECT_EQ(GetScreenState(), S::ConfirmDialog);
         EXPECT_FALSE(IsScreenChangePending()) << "no fade";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetGameState();
    g_switches.clear();
    ResetObservedUiSounds();
    At(S::Options);
    CurrentOptions.brightness = 0.1f;
    CurrentOptions.soundVolume = 0.2f;
    CurrentOptions.musicVolume = 0.3f;
    CurrentOptions.skipHints = CurrentOptions.hideStatBoxes = CurrentOptions.noChromaShift =
        CurrentOptions.noPanning = 1;
    CurrentOptions.displayMode = 1;
    GetSettings()->boundKeys[0] = 'I';
    GetSettings()->boundKeys[7] = 'K';
    SetCursorPosition(0.99f, 0.01f);
    Idle(UpdateOptionsScreen);
    Click(c.widget);
    c.check();
    if (c.widget == kOptionsDefaults) continue;
    EXPECT_FLOAT_EQ(CurrentOptions.brightness, 0.1f) << "no level changed";
    EXPECT_FLOAT_EQ(CurrentOptions.musicVolume, 0.3f) << "no level changed";
    if (c.widget < kOptionsSwitch1 || c.widget > kOptionsSwitch4) {
      EXPECT_EQ(CurrentOptions.skipHints + CurrentOptions.hideStatBoxes + CurrentOptions.noChromaShift +
                    CurrentOptions.noPanning,
                4)
          << "no switch changed";
    }
    if (c.widget < kOptionsMode0 || c.widget > kOptionsMode3) {
      EXPECT_TRUE(g_switches.empty());
    }
  }
  ResetGameState();
  GetSettings()->boundKeys[0] = 0;
  GetSettings()->boundKeys[7] = 0;
}

// A switch clicked twice is as it was; its picture follows its value.
TEST_F(OptionsScreen, ASwitchShowsItsValue) {
  const TextureRecord* off = Widget(kOptionsSwitch2).texture;
  Click(kOptionsSwitch2);
  EXPECT_EQ(CurrentOptions.hideStatBoxes, 1);
  Idle(UpdateOptionsScreen);
  EXPECT_NE(Widget(kOptionsSwitch2).texture, off);
  Click(kOptionsSwitch2);
  EXPECT_EQ(CurrentOptions.hideStatBoxes, 0);
  Idle(UpdateOptionsScreen);
  EXPECT_EQ(Widget(kOptionsSwitch2).texture, off);
}

// Each mode button's whole box switches the window once, to its own mode: the
// click is tested at the box's centre and at its four inner edges.
TEST_F(OptionsScreen, EveryPointOfAModeButtonSwitchesOnceToItsMode) {
  for (int mode = 0; mode < 4; ++mode) {
    const Rect r = Widget(kOptionsMode0 + mode).box;
    const float e = 0.002f;
    const float points[5][2] = {{(r.left + r.right) / 2, (r.top + r.bottom) / 2},
                                {(r.left + r.right) / 2, r.top + e},
                                {(r.left + r.right) / 2, r.bottom - e},
                                {r.left + e, (r.top + r.bottom) / 2},
                                {r.right - e, (r.top + r.bottom) / 2}};
    for (const auto& p : points) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " at " << p[0] << ", " << p[1]);
      g_switches.clear();
      ClickAt(p[0], p[1], UpdateOptionsScreen);
      EXPECT_EQ(g_switches, std::vector<int>{mode});
    }
  }
}

// The mode buttons' switch stores a mode only after switching to it: a mode
// outside 0..3 switches nothing and leaves the stored mode as it was.
TEST_F(OptionsScreen, AModeOutsideTheFourKeepsTheStoredMode) {
  for (uint8_t stored : {uint8_t{0}, uint8_t{3}}) {
    for (int mode : {-1, 4, 255}) {
      SCOPED_TRACE(testing::Message() << "stored " << int(stored) << " mode " << mode);
      CurrentOptions.displayMode = stored;
      SwitchDisplayMode(mode);
      EXPECT_EQ(CurrentOptions.displayMode, stored);
    }
  }
}

TEST_F(OptionsScreen, TheWidgetUnderTheCursorTakesTheHighlight) {
  const BoxedSprite& d = Widget(kOptionsDefaults);
  SetCursorPosition(CentreX(d), CentreY(d));
  Idle(UpdateOptionsScreen);
  for (int w = 0; w < kOptionsWidgetCount; ++w) {
    SCOPED_TRACE(w);
    const BoxedSprite& b = Widget(w);
    if (w == kOptionsDefaults) {
      EXPECT_FLOAT_EQ(b.colour[0], kHighlightColourRed());
      EXPECT_FLOAT_EQ(b.colour[1], kHighlightColourGreen());
      EXPECT_FLOAT_EQ(b.colour[2], kHighlightColourBlue());
    } else {
      EXPECT_FLOAT_EQ(b.colour[0] + b.colour[1] + b.colour[2], 3.0f);
    }
  }
}

// The levels the game plays at: quieter under a narration clip, except on the
// mode selection and the endings; by half-and-a-bit under the lead car of
// model 102, to a tenth in the tutorial car.
TEST_F(OptionsScreen, EffectiveLevelsDuckUnderNarration) {
  struct Case {
    int state;
    bool clip;
    int leadModel;
    int playerModel;
    float factor;
  };
  const Case cases[] = {
      {S::Driving, false, 102, 75, 1.0f},        {S::Driving, true, 0, 0, 1.0f},
      {S::Driving, true, 0, 75, 0.1f},           {S::Shop, true, 0, 75, 0.1f},
      {S::Driving, true, 102, 0, 0.55f},         {S::Driving, true, 102, 75, 0.55f},
      {S::ModeSelection, true, 102, 75, 1.0f},   {S::BadEnding, true, 0, 75, 1.0f},
      {S::GoodEnding, true, 0, 75, 1.0f},        {S::EndingPicture, true, 0, 75, 1.0f},
      {S::EndingSplash, true, 0, 75, 1.0f},      {S::Credits, true, 0, 75, 0.1f},
      {S::DrivingResume, true, 101, 75, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " clip " << c.clip << " lead " << c.leadModel
                                    << " player " << c.playerModel);
    At(c.state);
    EnnemyCars[0].model = c.leadModel;
    PlayerCarObject.model = c.playerModel;
    if (c.clip) PlayClip(5);
    else EndClipForTest();
    CurrentOptions.soundVolume = 0.8f;
    CurrentOptions.musicVolume = 0.4f;
    EXPECT_FLOAT_EQ(GetSoundVolume(0), 0.8f * c.factor);
    EXPECT_FLOAT_EQ(GetMusicVolume(), 0.4f * c.factor);
    EndClipForTest();
  }
}

// The eight values through the settings file and back into a fresh program,
// each different from the others and from its default.
TEST(OptionsSettings, AllEightValuesOutliveTheProgram) {
  char pattern[] = "/tmp/gv_options_XXXXXX";
  const char* dir = mkdtemp(pattern);
  ASSERT_NE(dir, nullptr);
  const char* old = std::getenv("APPDATA");
  const std::string oldAppData = old ? old : "";
  setenv("APPDATA", dir, 1);
  ResetGameState();
  ResetSettingsForTest();
  CurrentOptions.brightness = 0.125f;
  CurrentOptions.soundVolume = 0.375f;
  CurrentOptions.musicVolume = 0.625f;
  CurrentOptions.skipHints = 1;
  CurrentOptions.hideStatBoxes = 2;
  CurrentOptions.noChromaShift = 3;
  CurrentOptions.noPanning = 4;
  CurrentOptions.displayMode = 0;
  SaveSettings();
  ResetGameState();
  ResetSettingsForTest();
  EXPECT_FLOAT_EQ(CurrentOptions.brightness, 0.5f) << "a fresh program";
  LoadSettings();
  EXPECT_TRUE(IsSettingsLoaded());
  EXPECT_FLOAT_EQ(GetBrightness(), 0.125f);
  EXPECT_FLOAT_EQ(CurrentOptions.soundVolume, 0.375f);
  EXPECT_FLOAT_EQ(CurrentOptions.musicVolume, 0.625f);
  EXPECT_EQ(GetSkipHintsOption(), 1);
  EXPECT_EQ(GetHideStatBoxesOption(), 2);
  EXPECT_EQ(GetNoChromaShiftOption(), 3);
  EXPECT_EQ(GetNoPanningOption(), 4);
  EXPECT_EQ(GetDisplayMode(), 0);
  ResetGameState();
  ResetSettingsForTest();
  if (old) setenv("APPDATA", oldAppData.c_str(), 1);
  else unsetenv("APPDATA");
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace options_screen_test
