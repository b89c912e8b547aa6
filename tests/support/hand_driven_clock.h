// A fixture base for frame-timer tests: the performance counter is moved by
// hand. `now_` is what the next reading returns and `stepPerRead_` is added
// after every reading (a clock that runs while the code looks at it);
// `reads_` counts the readings. Derived fixtures call StartClock() in their
// SetUp and StopClock() in their TearDown.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/frame_timer.h"
#include "platform/platform.h"

class HandDrivenClockTest : public ::testing::Test {
 protected:
  void StartClock() {
    frequency_ = plat::CounterFrequency();
    now_ = 1000 * frequency_;
    stepPerRead_ = 0;
    reads_ = 0;
    plat::SetCounterOverride([this]() {
      ++reads_;
      const uint64_t value = now_;
      now_ += stepPerRead_;
      return value;
    });
  }
  void StopClock() {
    UseFixedFrameSteps(0.0f);
    plat::SetCounterOverride(nullptr);
  }
  uint64_t Ticks(double seconds) const { return static_cast<uint64_t>(seconds * static_cast<double>(frequency_)); }
  void Advance(double seconds) { now_ += Ticks(seconds); }
  // One frame of the given length.
  void Frame(double seconds) {
    Advance(seconds);
    TickFrameTimer();
  }

  uint64_t frequency_ = 1;
  uint64_t now_ = 0;
  uint64_t stepPerRead_ = 0;
  int reads_ = 0;
};
