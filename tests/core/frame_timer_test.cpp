#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/app/screen_state_record.h"
#include "engine/app/screen_state.h"
#include "engine/core/frame_timer.h"
#include "platform/platform.h"
#include "tests/support/null_game.h"
#include "tests/support/hand_driven_clock.h"
#include "tests/support/screen_states.h"
#include "tuning/tuning.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace frame_timer_test {
namespace {

constexpr float kCap = 0.033333335f;  // 1/30 s as a float

void ShowScreen(int32_t state) { PutScreenState(state, state, 0.0f); }

// Drives the counter by hand (see HandDrivenClockTest).
class FrameTimerTest : public HandDrivenClockTest {
 protected:
  void SetUp() override {
    ApplyBakedTuningValues();
    StartClock();
    ShowScreen(ScreenState::MainMenu);
    NullGame.speedFactor = 1.0f;
    NullGame.frameTimeFactor = 1.0f;
    SetFrameTimerNoVsync(false);
    EndSlowMotion();
    InitFrameTimer();
  }
  void TearDown() override {
    StopClock();
    SetFrameTimerNoVsync(false);
    EndSlowMotion();
    ScreenStates.Reset();
    NullGame.speedFactor = 1.0f;
    NullGame.frameTimeFactor = 1.0f;
  }
};

TEST_F(FrameTimerTest, AStallGivesOneCappedFrame) {
  Frame(2.0);
  EXPECT_EQ(GetRawFrameTime(), kCap);
  EXPECT_EQ(GetFrameTime(), kCap);
  EXPECT_EQ(GetGameTime(), kCap);
  // Below the cap the measured time is used as it is; there is no lower bound.
  Frame(0.010);
  EXPECT_NEAR(GetRawFrameTime(), 0.010f, 1e-6f);
  Frame(0.0001);
  EXPECT_NEAR(GetRawFrameTime(), 0.0001f, 1e-7f);
  EXPECT_NEAR(GetGameTime(), kCap + 0.0101f, 1e-6f);
}

// The game's two clock factors as the timer applies them. The speed factor is
// taken at the tick: it scales the step (FrameDelta) and so the clock, never
// the raw step or the time scale. The frame-time factor is taken whenever a
// time is read: it scales the frame time, the clock and the time scale, not
// FrameDelta itself.
TEST_F(FrameTimerTest, TheGameSpeedFactorScalesTheStepAtTheTick) {
  const float speeds[] = {1.0f, 1.33f, 2.0f, 0.5f, 0.0f};
  for (float speed : speeds) {
    SCOPED_TRACE(testing::Message() << "speed " << speed);
    NullGame.speedFactor = speed;
    InitFrameTimer();
    Frame(0.02);
    const float raw = GetRawFrameTime();
    EXPECT_NEAR(raw, 0.02f, 1e-6f);
    EXPECT_FLOAT_EQ(GetFrameTime(), raw * speed);
    EXPECT_FLOAT_EQ(GetGameTime(), raw * speed);
    EXPECT_EQ(GetTimeScale(), 1.0f);
    // A later change waits for the next tick.
    NullGame.speedFactor = 3.0f;
    EXPECT_FLOAT_EQ(GetFrameTime(), raw * speed);
    EXPECT_FLOAT_EQ(GetGameTime(), raw * speed);
    // The clock sums each step with its own tick's factor.
    Frame(0.01);
    const float raw2 = GetRawFrameTime();
    EXPECT_FLOAT_EQ(GetFrameTime(), raw2 * 3.0f);
    EXPECT_NEAR(GetGameTime(), raw * speed + raw2 * 3.0f, 1e-6f);
  }
}

TEST_F(FrameTimerTest, TheFrameTimeFactorIsTakenWhenATimeIsRead) {
  const float factors[] = {1.0f, 0.5f, 1.05f, 2.0f, 0.0f};
  for (float factor : factors) {
    SCOPED_TRACE(testing::Message() << "frame-time factor " << factor);
    NullGame.frameTimeFactor = 1.0f;
    InitFrameTimer();
    SetTimeScale(0.5f);
    Frame(0.02);  // the tick uses the scale before its ramp: the step is raw x 0.5
    const float raw = GetRawFrameTime();
    NullGame.frameTimeFactor = factor;
    EXPECT_EQ(GetRawFrameTime(), raw);
    EXPECT_FLOAT_EQ(GetFrameTime(), raw * 0.5f * factor);
    EXPECT_FLOAT_EQ(GetGameTime(), raw * 0.5f * factor);
    EXPECT_FLOAT_EQ(GetTimeScale(), 0.625f * factor);
    BeginSlowMotion();
    EXPECT_FLOAT_EQ(GetFrameTime(), raw * 0.5f * factor * 0.5f);
    EndSlowMotion();
    // FrameDelta itself takes no factor: the factor lands on the read.
    SetFrameDelta(0.25f);
    EXPECT_FLOAT_EQ(GetFrameTime(), 0.25f * factor);
    NullGame.frameTimeFactor = 1.0f;
    EXPECT_FLOAT_EQ(GetFrameTime(), 0.25f);
  }
}

TEST_F(FrameTimerTest, BothFactorsMultiply) {
  NullGame.speedFactor = 1.5f;
  NullGame.frameTimeFactor = 0.5f;
  Frame(0.016);
  const float raw = GetRawFrameTime();
  EXPECT_FLOAT_EQ(GetFrameTime(), raw * 1.5f * 0.5f);
  EXPECT_FLOAT_EQ(GetGameTime(), raw * 1.5f * 0.5f);
  EXPECT_FLOAT_EQ(GetTimeScale(), 0.5f);
  // A stall is capped before either factor.
  Frame(1.0);
  EXPECT_EQ(GetRawFrameTime(), kCap);
  EXPECT_FLOAT_EQ(GetFrameTime(), kCap * 1.5f * 0.5f);
}

TEST_F(FrameTimerTest, TimeScaleRecoversByAQuarterPerTick) {
  SetTimeScale(0.1f);
  float scale = 0.1f;
  for (int tick = 1; tick <= 12; ++tick) {
    Frame(1.0);
    // The tick uses the scale from before its own ramp.
    EXPECT_FLOAT_EQ(GetFrameTime(), kCap * scale) << "tick " << tick;
    if (tick < 12) {
      EXPECT_LT(scale, 1.0f) << "tick " << tick;
    } else {
      EXPECT_EQ(scale, 1.0f);
    }
    scale = std::min(scale * 1.25f, 1.0f);
  }
  EXPECT_EQ(GetTimeScale(), 1.0f);
}

TEST_F(FrameTimerTest, ExpectedScalesOfTheFirstTicks) {
  SetTimeScale(0.1f);
  const float expected[] = {0.1f, 0.125f, 0.15625f, 0.1953125f};
  for (float e : expected) {
    EXPECT_NEAR(GetTimeScale(), e, 1e-7f);
    Frame(0.01);
    EXPECT_NEAR(GetFrameTime() / GetRawFrameTime(), e, 1e-6f);
  }
}

TEST_F(FrameTimerTest, ATimeScaleOfZeroStaysZero) {
  SetTimeScale(0.0f);
  for (int i = 0; i < 5; ++i) {
    Frame(0.01);
    EXPECT_EQ(GetFrameTime(), 0.0f);
    EXPECT_EQ(GetTimeScale(), 0.0f);
  }
  EXPECT_NEAR(GetRawFrameTime(), 0.01f, 1e-6f);
  SetTimeScale(1.0f);
  Frame(0.01);
  EXPECT_NEAR(GetFrameTime(), 0.01f, 1e-6f);
}

TEST_F(FrameTimerTest, NoVsyncMeasuresFromTheReadingAfterTheSleep) {
  // Every counter reading moves the clock on by 5 ms.
  stepPerRead_ = Ticks(0.005);
  InitFrameTimer();  // reads t0; the clock is now at t0 + 5 ms
  TickFrameTimer();  // reads t0 + 5 ms
  EXPECT_NEAR(GetRawFrameTime(), 0.005f, 1e-6f);
  SetFrameTimerNoVsync(true);
  TickFrameTimer();  // reads t0 + 10 ms, sleeps, reads t0 + 15 ms
  EXPECT_NEAR(GetRawFrameTime(), 0.010f, 1e-6f);
  TickFrameTimer();  // measured from t0 + 15 ms: reads 20, sleeps, reads 25
  EXPECT_NEAR(GetRawFrameTime(), 0.010f, 1e-6f);
  EXPECT_NEAR(GetSecondsSinceTick(), 0.005f, 1e-6f);
}

TEST_F(FrameTimerTest, NoVsyncFramesLastAtLeastTwelveMilliseconds) {
  plat::SetCounterOverride(nullptr);  // the real clock
  SetFrameTimerNoVsync(true);
  InitFrameTimer();
  for (int i = 0; i < 3; ++i) {
    TickFrameTimer();
    EXPECT_GE(GetRawFrameTime(), 0.0119f);
  }
}

TEST_F(FrameTimerTest, SecondsSinceTickAndSetFrameDelta) {
  Frame(0.016);
  Advance(0.004);
  EXPECT_NEAR(GetSecondsSinceTick(), 0.004f, 1e-6f);
  Advance(0.003);
  EXPECT_NEAR(GetSecondsSinceTick(), 0.007f, 1e-6f);
  SetFrameDelta(0.25f);
  EXPECT_EQ(GetFrameTime(), 0.25f);
  EXPECT_NEAR(GetRawFrameTime(), 0.016f, 1e-6f);
}

TEST_F(FrameTimerTest, GameClockKeepsAdvancingAfterDaysOfPlay) {
  // Build up the clock with capped frames (1/30 s each) for three days; then
  // frames of 1/60 s must still each count in full.
  SetTimeScale(1.0f);
  for (int i = 0; i < 3 * 86400 * 30; ++i) Frame(1.0);
  const float before = GetGameTime();
  for (int i = 0; i < 600; ++i) Frame(1.0 / 60.0);
  EXPECT_NEAR(GetGameTime() - before, 10.0f, 0.1f);
}

// ---------------------------------------------------------------------------
// Fixed frame steps: the clock the shell tests drive

class FixedStepClockTest : public FrameTimerTest {
 protected:
  void SetUp() override {
    FrameTimerTest::SetUp();
    UseFixedFrameSteps(kStep);
    InitFrameTimer();
    reads_ = 0;
  }
  static constexpr float kStep = 1.0f / 60.0f;
};

TEST_F(FixedStepClockTest, EveryTickIsOneStepWhateverTheCounterDoes) {
  // The counter races ahead (a slow machine) or stands still (a fast one): the
  // game sees one step per tick either way, with the usual factors on top.
  const double realFrames[] = {2.0, 0.0, 0.001, 0.25};
  float sum = 0.0f;
  for (double f : realFrames) {
    Frame(f);
    EXPECT_EQ(GetRawFrameTime(), kStep);
    EXPECT_EQ(GetFrameTime(), kStep);
    sum += kStep;
  }
  EXPECT_FLOAT_EQ(GetGameTime(), sum);
  ShowScreen(ScreenState::Driving);
  NullGame.speedFactor = kGameSpeedHardTurbo();
  SetTimeScale(0.1f);
  Frame(0.5);
  EXPECT_FLOAT_EQ(GetFrameTime(), kStep * 0.1f * kGameSpeedHardTurbo());
  EXPECT_EQ(GetRawFrameTime(), kStep);
  // A step above the cap is capped like a measured frame.
  UseFixedFrameSteps(0.1f);
  ShowScreen(ScreenState::MainMenu);
  Frame(0.0);
  EXPECT_EQ(GetRawFrameTime(), kCap);
}

TEST_F(FixedStepClockTest, NothingWaitsForTheWallClock) {
  // Under a stopped counter the real limiter sleeps and reads the counter again
  // and again (see below); on fixed steps it returns at once without a reading.
  for (int i = 0; i < 10; ++i) LimitFrameRate();
  EXPECT_EQ(reads_, 0);
  // With -novsync a measured tick reads the counter around its 12 ms sleep; a
  // fixed step takes one reading only, the mark of the frame's texture budget,
  // which still measures the real work done since the tick.
  SetFrameTimerNoVsync(true);
  TickFrameTimer();
  EXPECT_EQ(reads_, 1);
  EXPECT_EQ(GetRawFrameTime(), kStep);
  Advance(0.004);
  EXPECT_NEAR(GetSecondsSinceTick(), 0.004f, 1e-6f);
}

TEST_F(FixedStepClockTest, DatesStartFromTheFixedDateAndAdvanceWithTheSteps) {
  EXPECT_EQ(GetClockDateSeconds(), kFixedClockStartDate);
  EXPECT_EQ(GetClockMilliseconds(), 0u);
  for (int i = 0; i < 150; ++i) TickFrameTimer();  // 2.5 s of steps
  EXPECT_EQ(GetClockDateSeconds(), kFixedClockStartDate + 2);
  EXPECT_NEAR(static_cast<double>(GetClockMilliseconds()), 2500.0, 1.0);
  // A new start of the timer starts the count again: a second run in one
  // process dates its records as the first did.
  InitFrameTimer();
  EXPECT_EQ(GetClockDateSeconds(), kFixedClockStartDate);
}

TEST_F(FixedStepClockTest, RealTimeComesBackWithAStepOfZero) {
  UseFixedFrameSteps(0.0f);
  EXPECT_FALSE(UsesFixedFrameSteps());
  InitFrameTimer();
  Frame(0.010);
  EXPECT_NEAR(GetRawFrameTime(), 0.010f, 1e-6f);
  EXPECT_GT(reads_, 0);
  // The real clock's date is the wall clock's (a recent date, far past the fixed one).
  EXPECT_GT(GetClockDateSeconds(), kFixedClockStartDate + 10 * 365 * 86400LL);
}

// ---------------------------------------------------------------------------
// Frame-rate limiter

class FrameLimiterTest : public FrameTimerTest {
 protected:
  uint64_t Period() const { return frequency_ / 60; }
};

TEST_F(FrameLimiterTest, HoldsEachTurnToOneSixtiethOfASecond) {
  stepPerRead_ = Ticks(0.001);  // the clock runs 1 ms per reading
  LimitFrameRate();             // sets the mark
  const uint64_t mark = now_ - stepPerRead_;
  LimitFrameRate();  // an instant frame: waits a whole period
  EXPECT_GE(now_ - stepPerRead_, mark + Period());
  EXPECT_LT(now_ - stepPerRead_, mark + Period() + Ticks(0.0015));
}

TEST_F(FrameLimiterTest, KeepsASteadyCadence) {
  stepPerRead_ = Ticks(0.001);
  LimitFrameRate();
  const uint64_t start = now_ - stepPerRead_;
  // Frames of 10 ms of work: the limiter fills each up to the next mark, so 60
  // turns take one second of the driven clock, neither more nor less.
  for (int i = 0; i < 60; ++i) {
    Advance(0.010);
    LimitFrameRate();
  }
  const double seconds = static_cast<double>(now_ - start) / static_cast<double>(frequency_);
  EXPECT_GE(seconds, 1.0 - 1e-6);
  EXPECT_LT(seconds, 1.0 + 0.003);
}

TEST_F(FrameLimiterTest, ALateFrameDoesNotWaitAndTheCadenceHolds) {
  stepPerRead_ = 0;
  LimitFrameRate();
  const uint64_t mark = now_;
  // 5 ms late: no wait at all (one reading).
  now_ = mark + Period() + Ticks(0.005);
  reads_ = 0;
  LimitFrameRate();
  EXPECT_EQ(reads_, 1);
  // The next mark is two periods after the first, not a period after now.
  stepPerRead_ = Ticks(0.001);
  LimitFrameRate();
  EXPECT_GE(now_ - stepPerRead_, mark + 2 * Period());
  EXPECT_LT(now_ - stepPerRead_, mark + 2 * Period() + Ticks(0.0015));
}

TEST_F(FrameLimiterTest, AFrameLaterThanAPeriodRestartsTheCadence) {
  LimitFrameRate();
  now_ += Ticks(0.050);
  const uint64_t late = now_;
  reads_ = 0;
  LimitFrameRate();  // no wait
  EXPECT_EQ(reads_, 1);
  stepPerRead_ = Ticks(0.001);
  LimitFrameRate();  // a whole period from the late frame, no burst of catch-up turns
  EXPECT_GE(now_ - stepPerRead_, late + Period());
  EXPECT_LT(now_ - stepPerRead_, late + Period() + Ticks(0.0015));
}

TEST_F(FrameLimiterTest, AStoppedClockCannotHoldTheLoop) {
  stepPerRead_ = 0;
  LimitFrameRate();
  reads_ = 0;
  LimitFrameRate();  // the clock never moves: the wait gives up after a bounded number of sleeps
  EXPECT_GT(reads_, 1);
  EXPECT_LE(reads_, 60);
}

}  // namespace
}  // namespace frame_timer_test
