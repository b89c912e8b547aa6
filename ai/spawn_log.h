// A trace of the spawner calls (projectiles, flashes, melee effects...), so tests
// can see what the car, crew and road-object code asked for without reading the
// pools. Recording is off until a test turns it on with ResetSpawnLog; the game
// never does, so a trip pays nothing for it.
#pragma once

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

// Records one call (a no-op while recording is off). A call's name is the
// spawner's name without "Spawn", e.g. "BulletType3" or "MuzzleFlash7".
void RecordSpawn(const char* name, float x, float y, float vx, float vy, float angle, int side,
                 const void* owner, const void* shooter, int flagA = 0, int flagB = 0, float value = 0.0f);

// Empties the log and turns recording on (tests).
void ResetSpawnLog();
int GetSpawnLogCount();                // every call since the last reset
const SpawnCall& GetSpawnCall(int i);  // i < min(count, capacity)
