// The game's one random generator. It behaves like the classic C library's
// srand/rand pair (a 15-bit linear congruential generator), so every
// "rand() % n" and "rand() & mask" of the game rules gives the sequence the rules
// were written for, and a test can seed it. Main thread only: audio threads that
// shuffle keep their own generator.
#pragma once

#include <cstdint>

inline constexpr int kGameRandMax = 0x7FFF;

// The state is a record: the game's state reset (ResetStateRecords) puts it back
// at the C library's start, as if srand(1) had been called, before any other
// reset runs. A new trip and a load keep it: the trip goes on drawing from it.

// srand: sets the state to the seed.
void GameSrand(uint32_t seed);
// rand: state = state * 214013 + 2531011; returns (state >> 16) & 0x7FFF.
int GameRand();
// The raw state, for tests.
uint32_t GetGameRandState();
