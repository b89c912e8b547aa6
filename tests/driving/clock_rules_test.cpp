// The game's clock rules as the frame timer applies them: on the road the
// difficulty and turbo speed the game up, and the player car's jam, fire and
// boost change the frame time, the game clock and the time scale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "cars/cars.h"
#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/core/frame_timer.h"
#include "platform/platform.h"
#include "tests/support/hand_driven_clock.h"
#include "tests/support/screen_states.h"
#include "trip/trip_state.h"
#include "tuning/tuning.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace clock_rules_test {
namespace {

constexpr float kCap = 0.033333335f;  // 1/30 s as a float

void ShowScreen(int32_t state) { PutScreenState(state, state, 0.0f); }

// Drives the counter by hand (see HandDrivenClockTest).
class ClockRulesTest : public HandDrivenClockTest {
 protected:
  void SetUp() override {
    ApplyBakedTuningValues();
    StartClock();
    ShowScreen(ScreenState::MainMenu);
    CurrentTrip.difficulty = 1;
    CurrentTrip.turbo = false;
    SetPlayerCarTimers(0.0f, 0.0f, false);
    SetFrameTimerNoVsync(false);
    EndSlowMotion();
    InitFrameTimer();
  }
  void TearDown() override {
    StopClock();
    SetFrameTimerNoVsync(false);
    EndSlowMotion();
    SetPlayerCarTimers(0.0f, 0.0f, false);
    ScreenStates.Reset();
    CurrentTrip.difficulty = 1;
    CurrentTrip.turbo = false;
  }
};

TEST_F(ClockRulesTest, RoadSpeedFactorsByDifficultyAndTurbo) {
  struct Case {
    int difficulty;
    bool turbo;
    float factor;
  } cases[] = {
      {0, false, 1.33f}, {0, true, 1.33f},  {1, false, 1.5f}, {1, true, 1.85f},
      {2, false, 1.65f}, {2, true, 2.0f},   {3, true, 1.0f},  {-1, false, 1.0f},
  };
  const int32_t states[] = {ScreenState::Driving, ScreenState::DrivingResume, ScreenState::MainMenu,
                            ScreenState::Shop, ScreenState::PictureScreenToRoad};
  for (int32_t state : states) {
    const bool road = state == ScreenState::Driving || state == ScreenState::DrivingResume;
    for (const Case& c : cases) {
      ShowScreen(state);
      CurrentTrip.difficulty = c.difficulty;
      CurrentTrip.turbo = c.turbo;
      InitFrameTimer();
      Frame(0.02);
      const float raw = GetRawFrameTime();
      EXPECT_NEAR(raw, 0.02f, 1e-6f);
      const float expected = raw * (road ? c.factor : 1.0f);
      EXPECT_FLOAT_EQ(GetFrameTime(), expected) << "state " << state << " difficulty " << c.difficulty << " turbo " << c.turbo;
      EXPECT_FLOAT_EQ(GetGameTime(), expected);
    }
  }
}

TEST_F(ClockRulesTest, HardTurboCappedFrameAndContactHalfSteps) {
  ShowScreen(ScreenState::Driving);
  CurrentTrip.difficulty = 2;
  CurrentTrip.turbo = true;
  Frame(1.0);
  EXPECT_FLOAT_EQ(GetFrameTime(), 2.0f / 30.0f);
  BeginSlowMotion();
  EXPECT_FLOAT_EQ(GetFrameTime(), 1.0f / 30.0f);
  EXPECT_FLOAT_EQ(GetGameTime(), 2.0f / 30.0f);  // slow motion leaves the clock alone
  EXPECT_EQ(GetRawFrameTime(), kCap);
  EndSlowMotion();
  EXPECT_FLOAT_EQ(GetFrameTime(), 2.0f / 30.0f);
}

TEST_F(ClockRulesTest, PlayerCarFactors) {
  struct Case {
    bool road;
    float jam, fire;
    bool boost;
    float frame;      // GetFrameTime factor
    float frameSlow;  // ... while slow motion is on
    float clock;      // GetGameTime and GetTimeScale factor
  } cases[] = {
      {true, 0.0f, 0.0f, false, 1.0f, 0.5f, 1.0f},
      {true, 0.4f, 0.0f, false, 0.5f, 0.25f, 0.5f},   // jammed
      {true, 0.0f, 3.0f, false, 0.5f, 0.25f, 0.5f},   // burning
      {true, 0.4f, 3.0f, true, 0.5f, 0.25f, 0.5f},    // jam or fire wins over boost
      {true, 0.0f, 0.0f, true, 1.05f, 0.525f, 1.05f}, // boosting
      {true, -0.2f, 0.0f, false, 1.0f, 0.5f, 1.0f},   // a spent timer does nothing
      {false, 0.4f, 3.0f, true, 1.0f, 0.5f, 1.0f},    // off the road: slow motion only
  };
  for (const Case& c : cases) {
    ShowScreen(c.road ? ScreenState::Driving : ScreenState::Options);
    CurrentTrip.difficulty = 0;
    CurrentTrip.turbo = false;
    SetPlayerCarTimers(c.jam, c.fire, c.boost);
    InitFrameTimer();
    Frame(0.015);
    const float raw = GetRawFrameTime();
    const float delta = raw * (c.road ? 1.33f : 1.0f);
    EXPECT_NEAR(GetFrameTime(), delta * c.frame, 1e-7f) << "jam " << c.jam << " fire " << c.fire << " boost " << c.boost << " road " << c.road;
    BeginSlowMotion();
    EXPECT_NEAR(GetFrameTime(), delta * c.frameSlow, 1e-7f);
    EXPECT_NEAR(GetGameTime(), delta * c.clock, 1e-7f);
    EXPECT_NEAR(GetTimeScale(), c.clock, 1e-7f);
    EndSlowMotion();
    EXPECT_EQ(GetRawFrameTime(), raw);  // the raw step takes no factor
    EXPECT_NEAR(GetGameTime(), delta * c.clock, 1e-7f);
  }
}

TEST_F(ClockRulesTest, GameClockSumsTheScaledSteps) {
  ShowScreen(ScreenState::Driving);
  CurrentTrip.difficulty = 1;
  const double frames[] = {0.016, 0.020, 0.5, 0.001};
  double sum = 0.0;
  for (double f : frames) {
    Frame(f);
    sum += std::min(f, 1.0 / 30.0) * 1.5;
  }
  EXPECT_NEAR(GetGameTime(), sum, 1e-6);
  InitFrameTimer();
  EXPECT_EQ(GetGameTime(), 0.0f);
}

}  // namespace
}  // namespace clock_rules_test
