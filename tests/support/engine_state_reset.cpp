// Linked into every engine-only test program, the twin of game_state_reset.cpp
// for a program without the game: the built-in tuning values are applied once,
// before the first test, and each test starts with every registered record (the
// engine's and the null game's) back at its start values.
#include <gtest/gtest.h>

#include "engine/core/state_records.h"
#include "tuning/tuning.h"

namespace {

class EngineStateReset : public ::testing::EmptyTestEventListener {
  void OnTestProgramStart(const ::testing::UnitTest&) override { ApplyBakedTuningValues(); }
  void OnTestStart(const ::testing::TestInfo&) override { ResetStateRecords(); }
};

const bool g_installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new EngineStateReset);
  return true;
}();

}  // namespace
