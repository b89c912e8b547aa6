#include "engine/core/frame_timer.h"

#include <atomic>
#include <cstdint>

#include "engine/core/state_records.h"
#include "engine/game_interface.h"
#include "platform/platform.h"

namespace {

// The largest step: the float 0.033333335.
constexpr float kMaxFrameDelta = 1.0f / 30.0f;
constexpr uint32_t kNoVsyncSleepMs = 12;
constexpr int kLimiterRate = 60;

uint64_t g_frequency = 1;
bool g_noVsync = false;

// The clock's running state, a record of its own: the game clock, the last
// frame's steps, slow motion, the counter reading of the last tick and the
// limiter's cadence. The game's state reset puts it back as InitFrameTimer
// leaves it, so no test finds the game time or slow motion another left.
struct FrameClock {
  uint64_t lastCounter = 0;
  float rawFrameDelta = 0.0f;
  float frameDelta = 0.0f;
  // The game clock is summed in double: a float sum stops advancing once its
  // step falls below half an ulp (after a few days of play); callers still get
  // a float.
  double gameTime = 0.0;
  bool slowMotion = false;
  bool limiterStarted = false;
  uint64_t limiterMark = 0;
};
FrameClock g_clock;
// TimeScale, outside the record because the music threads read it for their
// pitch (written on the main thread only); the reset puts it back at 1 too.
std::atomic<float> g_timeScale{1.0f};

// The fixed-step clock: the step (0 for real time) and the steps taken since it
// was chosen or the timer was initialised.
struct FixedStepClock {
  float step = 0.0f;
  uint64_t stepsTaken = 0;
  bool On() const { return step > 0.0f; }
  double Elapsed() const { return static_cast<double>(stepsTaken) * static_cast<double>(step); }
};
FixedStepClock g_fixedClock;

uint64_t Frequency() {
  uint64_t f = plat::CounterFrequency();
  return f == 0 ? 1 : f;
}

float SecondsBetween(uint64_t from, uint64_t to) {
  return static_cast<float>(static_cast<double>(to - from) / static_cast<double>(g_frequency));
}

void ApplyFrameStep(float dt);

}  // namespace

namespace {

// The clock back at its start: game time 0, no step yet, TimeScale 1, slow
// motion off, the fixed-step count 0, the next tick measured from now. The
// fixed step itself and the -novsync switch are settings and stay.
void ResetFrameClock() {
  g_clock = FrameClock{};
  g_clock.lastCounter = plat::CounterNow();
  g_fixedClock.stepsTaken = 0;
  g_timeScale.store(1.0f, std::memory_order_relaxed);
}
const bool kFrameClockResetRegistered = RegisterStateReset(&ResetFrameClock);

}  // namespace

void InitFrameTimer() {
  g_frequency = Frequency();
  ResetFrameClock();
}

void TickFrameTimer() {
  if (g_fixedClock.On()) {
    ++g_fixedClock.stepsTaken;
    ApplyFrameStep(g_fixedClock.step);
    // The texture budget is real work, not game time: it is still measured.
    g_clock.lastCounter = plat::CounterNow();
    return;
  }
  uint64_t now = plat::CounterNow();
  float dt = SecondsBetween(g_clock.lastCounter, now);
  if (g_noVsync) {
    plat::SleepMs(kNoVsyncSleepMs);
    now = plat::CounterNow();
    dt = SecondsBetween(g_clock.lastCounter, now);
  }
  ApplyFrameStep(dt);
  g_clock.lastCounter = now;
}

namespace {

// The rest of a tick once the frame's length (seconds) is known: the cap, the
// factors, the time-scale ramp and the game clock.
void ApplyFrameStep(float dt) {
  if (dt > kMaxFrameDelta) dt = kMaxFrameDelta;

  float scale = g_timeScale.load(std::memory_order_relaxed);
  g_clock.rawFrameDelta = dt;
  g_clock.frameDelta = scale * dt;
  g_clock.frameDelta *= GameSpeedFactor();

  if (scale < 1.0f) scale *= 1.25f;
  if (scale < 0.0f) scale = 0.0f;
  if (scale > 1.0f) scale = 1.0f;
  g_timeScale.store(scale, std::memory_order_relaxed);

  g_clock.gameTime += g_clock.frameDelta;
}

}  // namespace

float GetFrameTime() {
  const float slow = g_clock.slowMotion ? 0.5f : 1.0f;
  return g_clock.frameDelta * FrameTimeFactor() * slow;
}

float GetRawFrameTime() { return g_clock.rawFrameDelta; }

float GetGameTime() { return static_cast<float>(g_clock.gameTime) * FrameTimeFactor(); }

float GetTimeScale() { return g_timeScale.load(std::memory_order_relaxed) * FrameTimeFactor(); }

void SetTimeScale(float scale) { g_timeScale.store(scale, std::memory_order_relaxed); }

void BeginSlowMotion() { g_clock.slowMotion = true; }
void EndSlowMotion() { g_clock.slowMotion = false; }

float GetSecondsSinceTick() { return SecondsBetween(g_clock.lastCounter, plat::CounterNow()); }

void SetFrameDelta(float value) { g_clock.frameDelta = value; }

void SetFrameTimerNoVsync(bool noVsync) { g_noVsync = noVsync; }
bool GetFrameTimerNoVsync() { return g_noVsync; }

void UseFixedFrameSteps(float stepSeconds) {
  g_fixedClock.step = stepSeconds > 0.0f ? stepSeconds : 0.0f;
  g_fixedClock.stepsTaken = 0;
  g_clock.limiterStarted = false;
}

bool UsesFixedFrameSteps() { return g_fixedClock.On(); }

int64_t GetClockDateSeconds() {
  if (g_fixedClock.On()) return kFixedClockStartDate + static_cast<int64_t>(g_fixedClock.Elapsed());
  return plat::WallClockSeconds();
}

uint32_t GetClockMilliseconds() {
  if (g_fixedClock.On()) return static_cast<uint32_t>(static_cast<uint64_t>(g_fixedClock.Elapsed() * 1000.0));
  return plat::TickCount();
}

void LimitFrameRate() {
  if (g_fixedClock.On()) return;
  const uint64_t frequency = Frequency();
  const uint64_t period = frequency / kLimiterRate;
  uint64_t now = plat::CounterNow();
  if (!g_clock.limiterStarted) {
    // The first call only sets the mark.
    g_clock.limiterStarted = true;
    g_clock.limiterMark = now;
    return;
  }
  const uint64_t target = g_clock.limiterMark + period;
  // One sleep of the whole milliseconds left but one, then 1 ms steps until the
  // mark is reached. Whatever the clock does, the wait never sleeps more than
  // three periods in all.
  const uint32_t limitMs = 3 * (1000 / kLimiterRate + 1);
  uint32_t sleptMs = 0;
  bool first = true;
  while (now < target && sleptMs < limitMs) {
    uint32_t ms = 1;
    if (first) {
      const uint64_t remainingMs = (target - now) * 1000 / frequency;
      if (remainingMs > 1) ms = static_cast<uint32_t>(remainingMs > limitMs ? limitMs : remainingMs - 1);
      first = false;
    }
    plat::SleepMs(ms);
    sleptMs += ms;
    now = plat::CounterNow();
  }
  if (now < target || now - target < period) {
    g_clock.limiterMark = target;
  } else {
    g_clock.limiterMark = now;
  }
}
