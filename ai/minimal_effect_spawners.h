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

// The projectile, flash and melee-effect spawners keep a log of their calls
// (the first kSpawnLogCapacity of them; the total counts on). A call's name is
// the spawner's name without "Spawn", e.g. "BulletType3" or "MuzzleFlash7".
struct SpawnCall {
  const char* name = "";
  float x = 0.0f, y = 0.0f;    // world point, or the flash offset
  float vx = 0.0f, vy = 0.0f;  // velocity (zero for flashes and effects)
  float angle = 0.0f;
  int side = 0;
  const void* owner = nullptr;    // the firing car, or the object a flash or effect follows
  const void* shooter = nullptr;  // the firing member
  int flagA = 0, flagB = 0;       // the spawner's own flags
  float value = 0.0f;             // beam strength of type 26
};
inline constexpr int kSpawnLogCapacity = 4096;
int GetSpawnLogCount();  // every call since the last reset
const SpawnCall& GetSpawnCall(int i);  // i < min(count, capacity)
