// How many effect pieces the minimal spawners were asked for (tests).
#pragma once

int GetMinimalEffectPieceCount();
void ResetMinimalEffectsForTest();

// Per spawner, what the car code asked for since the last reset.
struct MinimalEffectCounts {
  int smokePuffs = 0;
  int sparks = 0;
  int hullShards = 0;
  int bloodBurstsA = 0;
  int bloodBurstsB = 0;
  int explosions = 0;
  int seatBursts = 0;
  int debrisParts = 0;
  int spriteBatch = 0;
  // The last sprite queued into the batch.
  const void* lastBatchTexture = nullptr;
  float lastBatchX = 0.0f, lastBatchY = 0.0f, lastBatchAngle = 0.0f;
};
const MinimalEffectCounts& GetMinimalEffectCounts();

// The projectile, flash and melee-effect spawners keep a log of their calls.
#include "ai/spawn_log.h"
