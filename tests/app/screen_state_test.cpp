// The screen state machine: fades, switches, enter functions, the road pair and
// the save section.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>
#include <cstring>

#include "engine/app/screen_state_record.h"
#include "engine/game_interface.h"
#include "trip/options_state.h"
#include "trip/trip_state.h"
#include "engine/edition.h"
#include "engine/app/screen_state.h"
#include "engine/core/frame_timer.h"
#include "engine/render/post_process.h"
#include "engine/store/refused_load_state.h"
#include "engine/store/save_file.h"
#include "tests/app/app_test_support.h"
#include "tests/support/recording_observer.h"
#include "tests/support/screen_states.h"
#include "engine/store/store_test_seams.h"

namespace screen_state_test {
namespace {

// Counting callbacks for a few states.
struct Counts {
  int enter = 0, update = 0, draw = 0;
};
Counts g_counts[ScreenState::LastState + 1];
std::vector<int> g_log;  // state numbers of enter calls, in order

template <int S>
void Enter() {
  ++g_counts[S].enter;
  g_log.push_back(S);
}
template <int S>
void Update() {
  ++g_counts[S].update;
}
template <int S>
void Draw() {
  ++g_counts[S].draw;
}
template <int S>
ScreenCallbacks Callbacks() {
  return {Enter<S>, Update<S>, Draw<S>};
}

// Replaces the callbacks of one state (null: the screen's own again).
void ReplaceCallbacks(int state, const ScreenCallbacks* callbacks) {
  ScreenStates.hasOverride[state] = callbacks != nullptr;
  if (callbacks) ScreenStates.override[state] = *callbacks;
}

class ScreenStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScreenStates.Reset();
    ResetObservedEvents();
    for (Counts& c : g_counts) c = Counts{};
    g_log.clear();
    const ScreenCallbacks table[] = {Callbacks<1>(), Callbacks<2>(), Callbacks<3>(), Callbacks<4>(),
                                     Callbacks<9>(), Callbacks<10>(), Callbacks<13>(), Callbacks<14>()};
    const int states[] = {1, 2, 3, 4, 9, 10, 13, 14};
    for (int i = 0; i < 8; ++i) ReplaceCallbacks(states[i], &table[i]);
    SetFrameDelta(0.1f);
    SetWindowFocus(true);
    ClearPaused();
  }
  void TearDown() override {
    ScreenStates.Reset();
    SetFrameDelta(0.0f);
  }
  static void Frame() {
    UpdateScreens();
    DrawScreens();
  }
};

TEST_F(ScreenStateTest, StartsOnTheLogoFadingInWithoutItsEnterFunction) {
  EXPECT_EQ(GetScreenState(), 1);
  EXPECT_EQ(GetRequestedScreenState(), 1);
  EXPECT_EQ(GetPreviousScreenState(), 1);
  EXPECT_FLOAT_EQ(GetFadeLevel(), 0.0f);
  Frame();
  EXPECT_NEAR(GetFadeLevel(), 0.2f, 1e-6);  // rises by 2 x frame time
  EXPECT_EQ(g_counts[1].enter, 0);
  EXPECT_EQ(g_counts[1].update, 1);
  EXPECT_EQ(g_counts[1].draw, 1);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_FLOAT_EQ(GetFadeLevel(), 1.0f) << "capped at 1";
}

TEST_F(ScreenStateTest, FadeOutSwitchRunsEnterOnceThenFadesIn) {
  PutScreenState(2, 2, 1.0f);
  RequestScreen(3);
  EXPECT_TRUE(IsScreenChangePending());
  const float expectedFades[] = {0.8f, 0.6f, 0.4f, 0.2f};
  for (float f : expectedFades) {
    Frame();
    EXPECT_NEAR(GetFadeLevel(), f, 1e-5);
    EXPECT_EQ(GetScreenState(), 2);
    EXPECT_EQ(g_counts[3].enter, 0);
  }
  // 0.2 - 0.2 reaches 0 (within rounding) and switches; a last frame below 0 surely does.
  while (GetScreenState() == 2) Frame();
  EXPECT_EQ(GetScreenState(), 3);
  EXPECT_EQ(GetPreviousScreenState(), 2);
  EXPECT_FALSE(IsScreenChangePending());
  EXPECT_FLOAT_EQ(GetFadeLevel(), 0.0f);
  EXPECT_EQ(g_counts[3].enter, 1);
  EXPECT_EQ(g_counts[3].update, 1) << "the new screen updates in the frame of the switch";
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(g_counts[3].enter, 1) << "enter runs once";
  EXPECT_FLOAT_EQ(GetFadeLevel(), 1.0f);
}

TEST_F(ScreenStateTest, FadeRateFollowsTheFrameTime) {
  struct Case {
    float frameTime;
    int framesOut;  // frames until the switch from full brightness
  };
  const Case cases[] = {{0.25f, 2}, {0.1f, 5}, {1.0f / 30.0f, 15}, {1.0f / 60.0f, 30}, {0.6f, 1}};
  for (const Case& c : cases) {
    ScreenStates.Reset();
    ReplaceCallbacks(2, nullptr);
    const ScreenCallbacks two = Callbacks<2>(), three = Callbacks<3>();
    ReplaceCallbacks(2, &two);
    ReplaceCallbacks(3, &three);
    SetFrameDelta(c.frameTime);
    PutScreenState(2, 3, 1.0f);
    int frames = 0;
    while (GetScreenState() != 3 && frames < 100) {
      Frame();
      ++frames;
    }
    // Float rounding may leave a tiny positive rest after the exact number of steps.
    EXPECT_GE(frames, c.framesOut) << c.frameTime;
    EXPECT_LE(frames, c.framesOut + 1) << c.frameTime;
  }
}

TEST_F(ScreenStateTest, RoadPairSwitchesAtOnceWithoutTransitionAndRunsEnter) {
  for (const auto& pair : {std::pair<int, int>{9, 10}, std::pair<int, int>{10, 9}}) {
    SetUp();
    PutScreenState(pair.first, pair.first, 1.0f);
    RequestScreen(pair.second);
    DrawScreens();  // a request made during the update: no transition picture for this pair
    EXPECT_EQ(ObservedEventCount("TransitionDrawn"), 0);
    UpdateScreens();
    EXPECT_EQ(GetScreenState(), pair.second);
    EXPECT_EQ(GetPreviousScreenState(), pair.first);
    EXPECT_FLOAT_EQ(GetFadeLevel(), 1.0f);
    EXPECT_EQ(g_counts[pair.second].enter, 1);
    DrawScreens();
    EXPECT_EQ(ObservedEventCount("TransitionDrawn"), 0);
  }
}

TEST_F(ScreenStateTest, DrivingStartsAtFullBrightnessAndStaysThere) {
  PutScreenState(8, 9, 0.3f);
  SetFrameDelta(0.2f);
  UpdateScreens();  // 0.3 - 0.4 < 0: switch
  EXPECT_EQ(GetScreenState(), 9);
  EXPECT_FLOAT_EQ(GetFadeLevel(), 1.0f);
  EXPECT_EQ(g_counts[9].enter, 1);
  PutScreenState(9, 9, 0.1f);
  UpdateScreens();
  EXPECT_FLOAT_EQ(GetFadeLevel(), 1.0f) << "on the road the level is always 1";
}

// The picture brightness is (option + 0.5) x the fade level of this frame, after
// the fade step; losing the window focus halves the music, never the picture.
TEST_F(ScreenStateTest, PictureBrightnessFollowsTheOptionAndTheFade) {
  struct Case {
    const char* what;
    int current, requested;
    float fadeBefore, option;
    bool focus;
    float expected;
  };
  const Case cases[] = {
      {"idle, full picture", 3, 3, 1.0f, 0.5f, true, 1.0f},
      {"idle, bright option", 3, 3, 1.0f, 1.0f, true, 1.5f},
      {"idle, darkest option", 3, 3, 1.0f, 0.0f, true, 0.5f},
      {"fading in", 3, 3, 0.3f, 0.5f, true, 0.5f},          // fade 0.3 + 0.2
      {"fading out", 3, 4, 0.7f, 1.0f, true, 0.75f},        // fade 0.7 - 0.2
      {"switch frame", 3, 4, 0.1f, 0.5f, true, 0.0f},       // falls below 0: fade 0
      {"road starts at full fade", 8, 9, 0.1f, 0.25f, true, 0.75f},
      {"no focus: the picture is not dimmed", 3, 3, 1.0f, 0.5f, false, 1.0f},
      {"no focus, fading in", 3, 3, 0.3f, 1.0f, false, 0.75f},
  };
  for (const Case& c : cases) {
    SetUp();
    CurrentOptions.brightness = c.option;
    SetWindowFocus(c.focus);
    PutScreenState(c.current, c.requested, c.fadeBefore);
    UpdateScreens();
    EXPECT_NEAR(GetPostBrightness(), c.expected, 1e-6f) << c.what;
  }
  CurrentOptions.brightness = 0.5f;
}

TEST_F(ScreenStateTest, TransitionPictureOnlyWhileFadingOut) {
  PutScreenState(3, 3, 1.0f);
  DrawScreens();
  EXPECT_EQ(ObservedEventCount("TransitionDrawn"), 0);
  RequestScreen(4);
  DrawScreens();
  EXPECT_EQ(ObservedEventCount("TransitionDrawn"), 1) << "drawn in the frame of the request";
  while (GetScreenState() != 4) Frame();
  const int afterSwitch = ObservedEventCount("TransitionDrawn");
  Frame();
  Frame();
  EXPECT_EQ(ObservedEventCount("TransitionDrawn"), afterSwitch) << "not drawn while fading in";
}

TEST_F(ScreenStateTest, SwitchScreenNowRunsNoEnterAndKeepsTheFade) {
  PutScreenState(3, 3, 0.7f);
  SwitchScreenNow(4, false);
  EXPECT_EQ(GetScreenState(), 4);
  EXPECT_EQ(GetRequestedScreenState(), 4);
  EXPECT_EQ(GetPreviousScreenState(), 3);
  EXPECT_FLOAT_EQ(GetFadeLevel(), 0.7f);
  Frame();
  EXPECT_EQ(g_counts[4].enter, 0);
  EXPECT_EQ(g_counts[4].update, 1);
  EXPECT_NEAR(GetFadeLevel(), 0.9f, 1e-6) << "fading in goes on";
  SwitchScreenNow(3, true);
  Frame();
  EXPECT_EQ(g_counts[3].enter, 0);
}

TEST_F(ScreenStateTest, ResumeAfterNoticeReturnsToTheRememberedState) {
  // The obituary notice interrupts the road: its caller runs the notice's enter
  // function itself and switches at once; the notice then switches straight back.
  PutScreenState(9, 9, 1.0f);
  const int interrupted = GetScreenState();
  const int next = ScreenState::ResumeAfterNotice;
  EXPECT_EQ(next, kIsExtendedEdition ? 34 : 33);
  Enter<13>();
  SwitchScreenNow(13, false);
  Frame();
  EXPECT_EQ(GetScreenState(), 13);
  EXPECT_EQ(GetPreviousScreenState(), 9);
  EXPECT_EQ(g_counts[13].enter, 1);
  // Notice done: the pseudo value means "go back to the interrupted state".
  ASSERT_EQ(next, ScreenState::ResumeAfterNotice);
  SwitchScreenNow(interrupted, false);
  Frame();
  EXPECT_EQ(GetScreenState(), 9);
  EXPECT_FALSE(IsScreenChangePending());
  EXPECT_EQ(g_counts[9].enter, 0) << "the road resumes without a new stage";
  EXPECT_FLOAT_EQ(GetFadeLevel(), 1.0f);
}

TEST_F(ScreenStateTest, PseudoAndUnknownStatesKeepThePreviousCallbacks) {
  PutScreenState(3, 3, 1.0f);
  Frame();
  EXPECT_EQ(g_counts[3].update, 1);
  for (int bogus : {ScreenState::ResumeAfterNotice, 0, -5, 1000}) {
    SwitchScreenNow(bogus, false);
    Frame();
  }
  EXPECT_EQ(g_counts[3].update, 5) << "the triple of the last valid state stays in force";
}

TEST_F(ScreenStateTest, RequestWhilePendingRedirectsWithoutRestartingTheFade) {
  PutScreenState(2, 2, 1.0f);
  RequestScreen(3);
  Frame();
  Frame();
  EXPECT_NEAR(GetFadeLevel(), 0.6f, 1e-5);
  RequestScreen(4);
  Frame();
  EXPECT_NEAR(GetFadeLevel(), 0.4f, 1e-5);
  while (GetScreenState() == 2) Frame();
  EXPECT_EQ(GetScreenState(), 4);
  EXPECT_EQ(g_counts[3].enter, 0);
  EXPECT_EQ(g_counts[4].enter, 1);
}

// The save section: previous, current, requested, fade, 4 bytes each.
class ScreenStateSaveTest : public ScreenStateTest {
 protected:
  static void SetUpTestSuite() { apptest::UseTemporaryUserFolder(); }
  void SetUp() override {
    ScreenStateTest::SetUp();
    ResetSaveDataForTest();
    InitSaveData();
    ASSERT_NE(GetSaveImage(), nullptr);
  }
  void TearDown() override {
    ResetSaveDataForTest();
    ScreenStateTest::TearDown();
  }
  // Saves the state (previous 8, current 9, requested 10, fade 0.5) and returns the image.
  std::vector<uint8_t> SavedImage() {
    PutScreenState(8, 8, 0.5f);
    SwitchScreenNow(9, false);
    PutScreenState(9, 10, 0.5f);
    SaveGameNow();
    const uint8_t* image = GetSaveImage();
    return std::vector<uint8_t>(image, image + kSaveImageSize);
  }
  // Offset of the first field after the LEVL tag.
  static size_t LevlFields(const std::vector<uint8_t>& image) {
    const uint32_t tag = MakeSaveTag("LEVL");
    for (size_t at = 16; at + 4 <= image.size(); at += 1) {
      uint32_t word;
      std::memcpy(&word, &image[at], 4);
      if (word == tag) return at + 4;
    }
    return 0;
  }
  static void Reseal(std::vector<uint8_t>& image) {
    const uint32_t sum = ComputeSaveChecksum(image.data());
    std::memcpy(&image[8], &sum, 4);
  }
};

TEST_F(ScreenStateSaveTest, RoundTripRestoresAllFourValues) {
  std::vector<uint8_t> image = SavedImage();
  const size_t at = LevlFields(image);
  ASSERT_NE(at, 0u);
  int32_t fields[3];
  float fade;
  std::memcpy(fields, &image[at], 12);
  std::memcpy(&fade, &image[at + 12], 4);
  EXPECT_EQ(fields[0], 8);
  EXPECT_EQ(fields[1], 9);
  EXPECT_EQ(fields[2], 10);
  EXPECT_FLOAT_EQ(fade, 0.5f);

  SwitchScreenNow(3, false);
  PutScreenState(3, 3, 1.0f);
  ASSERT_TRUE(LoadSaveImageForTest(image.data(), image.size()));
  EXPECT_EQ(GetPreviousScreenState(), 8);
  EXPECT_EQ(GetScreenState(), 9);
  EXPECT_EQ(GetRequestedScreenState(), 10);
  EXPECT_FLOAT_EQ(GetFadeLevel(), 0.5f);
  // The pending 9 -> 10 change completes on the next frame and runs the road's enter.
  UpdateScreens();
  EXPECT_EQ(GetScreenState(), 10);
  EXPECT_EQ(g_counts[10].enter, 1);
}

TEST_F(ScreenStateSaveTest, UnknownStatesOrABadFadeFailTheLoad) {
  struct Case {
    const char* what;
    int field;  // 0 previous, 1 current, 2 requested, 3 fade
    uint32_t value;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  uint32_t nanBits, infBits;
  std::memcpy(&nanBits, &nan, 4);
  std::memcpy(&infBits, &inf, 4);
  const Case cases[] = {
      {"current 0", 1, 0},
      {"current negative", 1, static_cast<uint32_t>(-3)},
      {"requested too high", 2, 1000},
      {"previous past the last state", 0, static_cast<uint32_t>(ScreenState::LastState + 1)},
      {"fade NaN", 3, nanBits},
      {"fade infinite", 3, infBits},
  };
  const std::vector<uint8_t> good = SavedImage();
  const size_t at = LevlFields(good);
  ASSERT_NE(at, 0u);
  for (const Case& c : cases) {
    std::vector<uint8_t> image = good;
    std::memcpy(&image[at + 4 * c.field], &c.value, 4);
    Reseal(image);
    SwitchScreenNow(3, false);
    PutScreenState(3, 3, 1.0f);
    EXPECT_FALSE(LoadSaveImageForTest(image.data(), image.size())) << c.what;
    EXPECT_GE(GetScreenState(), 1) << c.what;
    EXPECT_LE(GetScreenState(), ScreenState::LastState) << c.what;
    EXPECT_GE(GetRequestedScreenState(), 1) << c.what;
    EXPECT_LE(GetRequestedScreenState(), ScreenState::LastState) << c.what;
    EXPECT_TRUE(std::isfinite(GetFadeLevel())) << c.what;
  }
}

// A saved trip resumes only on a screen it can have been saved on: the road,
// requesting the road or a screen the road hands over to, with a fade a frame
// can reach. Everything else (the menus, the car selection, the endings, the
// credits, the texture browser, a stop as the current screen) fails the load
// and leaves the screen as it was.
TEST_F(ScreenStateSaveTest, OnlyStatesATripIsSavedOnLoad) {
  namespace S = ScreenState;
  // The texture browser where the edition has it.
  const int32_t kLastOwnState = kIsExtendedEdition ? S::TextureBrowser : S::SeatWalk;
  struct Case {
    int32_t previous, current, requested;
    float fade;
    bool loads;
  };
  const Case cases[] = {
      // Saved on the road (pause panel, device reset, shut-down).
      {S::CarSelection, S::Driving, S::Driving, 1.0f, true},
      {S::TripStartShop, S::DrivingResume, S::DrivingResume, 1.0f, true},
      {S::PictureScreenToRoad, S::Driving, S::Driving, 1.0f, true},
      // A stop's shut-down save: on the road with its resume requested.
      {S::WsStop, S::Driving, S::DrivingResume, 1.0f, true},
      {S::Shop, S::Driving, S::DrivingResume, 1.0f, true},
      {S::SlotMachine, S::Driving, S::DrivingResume, 1.0f, true},
      {S::RussianRoulette, S::Driving, S::DrivingResume, 1.0f, true},
      {S::Laboratory, S::Driving, S::DrivingResume, 1.0f, true},
      {S::SwStop, S::Driving, S::DrivingResume, 1.0f, true},
      // Saved while the road fades to where it hands over.
      {S::Driving, S::DrivingResume, S::Shop, 0.4f, true},
      {S::Driving, S::DrivingResume, S::RerollStop, 0.0f, true},
      {S::Driving, S::Driving, S::PictureSequence, 0.7f, true},
      {S::Driving, S::Driving, S::VictimsList, 0.2f, true},
      {S::Driving, S::Driving, S::MainMenu, 0.9f, true},
      // The current screen is not the road.
      {S::Driving, S::Logo, S::Logo, 1.0f, false},
      {S::Driving, S::MainMenu, S::MainMenu, 1.0f, false},
      {S::MainMenu, S::CarSelection, S::CarSelection, 1.0f, false},
      {S::Driving, S::Shop, S::Shop, 1.0f, false},
      {S::Driving, S::WsStop, S::Driving, 1.0f, false},
      {S::Driving, S::Obituary, S::Obituary, 1.0f, false},
      {S::Driving, S::Credits, S::Credits, 1.0f, false},
      {S::Driving, S::BadEnding, S::BadEnding, 1.0f, false},
      {S::Driving, S::GoodEnding, S::GoodEnding, 1.0f, false},
      {S::Driving, S::PictureScreenReturn, S::Driving, 1.0f, false},
      {S::Driving, S::KeyBindings, S::KeyBindings, 1.0f, false},
      {S::Driving, kLastOwnState, kLastOwnState, 1.0f, false},
      // The road requesting a screen it never hands over to.
      {S::Driving, S::Driving, S::CarSelection, 0.5f, false},
      {S::Driving, S::Driving, S::Credits, 0.5f, false},
      {S::Driving, S::Driving, S::GoodEnding, 0.5f, false},
      {S::Driving, S::Driving, S::Options, 0.5f, false},
      {S::Driving, S::Driving, S::ConfirmDialog, 0.5f, false},
      {S::Driving, S::Driving, kLastOwnState, 0.5f, false},
      // A fade no frame reaches.
      {S::CarSelection, S::Driving, S::Driving, 1.5f, false},
      {S::CarSelection, S::Driving, S::Shop, -0.25f, false},
      {S::CarSelection, S::Driving, S::Driving, 1e30f, false},
      // A previous screen that does not exist.
      {0, S::Driving, S::Driving, 1.0f, false},
  };
  const std::vector<uint8_t> good = SavedImage();
  const size_t at = LevlFields(good);
  ASSERT_NE(at, 0u);
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.previous) + "/" + std::to_string(c.current) + "/" +
                             std::to_string(c.requested) + " fade " + std::to_string(c.fade);
    EXPECT_EQ(IsSavedTripScreenState(c.previous, c.current, c.requested, c.fade), c.loads) << what;
    std::vector<uint8_t> image = good;
    const int32_t fields[3] = {c.previous, c.current, c.requested};
    std::memcpy(&image[at], fields, 12);
    std::memcpy(&image[at + 12], &c.fade, 4);
    Reseal(image);
    SwitchScreenNow(S::MainMenu, false);
    PutScreenState(S::MainMenu, S::MainMenu, 1.0f);
    EXPECT_EQ(LoadSaveImageForTest(image.data(), image.size()), c.loads) << what;
    if (c.loads) {
      EXPECT_EQ(GetPreviousScreenState(), c.previous) << what;
      EXPECT_EQ(GetScreenState(), c.current) << what;
      EXPECT_EQ(GetRequestedScreenState(), c.requested) << what;
      EXPECT_FLOAT_EQ(GetFadeLevel(), c.fade) << what;
    } else {
      // The screen the player was on stays: the refused load put back every
      // owner's state from before it, the main menu's screen state included.
      EXPECT_TRUE(RefusedLoad.restoredFromSnapshot) << what;
      EXPECT_EQ(GetScreenState(), S::MainMenu) << what;
      EXPECT_EQ(GetRequestedScreenState(), S::MainMenu) << what;
      EXPECT_FLOAT_EQ(GetFadeLevel(), 1.0f) << what;
    }
  }
}

}  // namespace
}  // namespace screen_state_test
