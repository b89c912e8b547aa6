// Linked into every test program that links the game. The program starts as the
// game does: the start-up objects are built with the tuning values' source
// defaults, then the built-in run-time values are applied once, before the first
// test, as the entry function applies them before anything else runs. Each test
// then starts from the game's start state (ResetGameState), so no test depends
// on what another left. A test that needs another tuning value sets it itself.
#include <gtest/gtest.h>

#include "trip/game_state.h"
#include "tuning/tuning.h"

namespace {

class GameStateReset : public ::testing::EmptyTestEventListener {
  void OnTestProgramStart(const ::testing::UnitTest&) override { ApplyBakedTuningValues(); }
  void OnTestStart(const ::testing::TestInfo&) override { ResetGameState(); }
};

const bool g_installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new GameStateReset);
  return true;
}();

}  // namespace
