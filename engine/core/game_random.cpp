#include "engine/core/game_random.h"

namespace {
// The C library starts as if srand(1) had been called.
uint32_t g_state = 1;
}  // namespace

void GameSrand(uint32_t seed) { g_state = seed; }

int GameRand() {
  g_state = g_state * 214013u + 2531011u;
  return static_cast<int>((g_state >> 16) & 0x7FFF);
}

uint32_t GetGameRandState() { return g_state; }
