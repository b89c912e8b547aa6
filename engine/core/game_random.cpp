#include "engine/core/game_random.h"

#include "engine/core/state_records.h"

namespace {

// The generator's one word of state, a record of its own. The C library starts
// as if srand(1) had been called, and so does the game's state reset. The record
// is constant-initialised: the start-up objects draw from it before any dynamic
// initialiser of this file has run.
struct GameRandomState {
  uint32_t state = 1;
};
constinit GameRandomState g_random;

void ResetGameRandom() { g_random = GameRandomState{}; }

// The reset is registered ahead of every other (the records register during the
// default-priority initialisers): a later reset that draws numbers then draws
// from the start state, not from what the last test or trip left.
struct GameRandomResetRegistration {
  GameRandomResetRegistration() { RegisterStateReset(&ResetGameRandom); }
};
__attribute__((init_priority(102))) GameRandomResetRegistration g_randomResetRegistration;

}  // namespace

void GameSrand(uint32_t seed) { g_random.state = seed; }

int GameRand() {
  g_random.state = g_random.state * 214013u + 2531011u;
  return static_cast<int>((g_random.state >> 16) & 0x7FFF);
}

uint32_t GetGameRandState() { return g_random.state; }
