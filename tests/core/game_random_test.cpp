/*
 * Pins the generator's output to a known sequence and checks that the seed alone decides what
 * follows.
 */
#include <gtest/gtest.h>

#include "engine/core/game_random.h"

// The classic C library sequence for srand(1): 41, 18467, 6334, 26500, 19169.
TEST(GameRandom, MatchesTheClassicSequenceForSeedOne) {
  GameSrand(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int v : expected) EXPECT_EQ(GameRand(), v);
}

TEST(GameRandom, SameSeedSameSequenceAndFifteenBits) {
  GameSrand(12345);
  int first[64];
  for (int& v : first) v = GameRand();
  // Reseeding has to discard whatever state the 64 draws left, or the replay diverges.
  GameSrand(12345);
  for (int v : first) {
    int again = GameRand();
    EXPECT_EQ(again, v);
    EXPECT_GE(again, 0);
    EXPECT_LE(again, kGameRandMax);
  }
}
