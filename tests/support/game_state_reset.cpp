// Linked into every test program that links the game: each test starts from the
// game's start state (ResetGameState), so no test depends on what another left.
#include <gtest/gtest.h>

#include "engine/imports/game_state.h"

namespace {

class GameStateReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ResetGameState(); }
};

const bool g_installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new GameStateReset);
  return true;
}();

}  // namespace
