// The two world lists of the road objects of a stage and the stage reset that
// empties them and the ten road-object pools. List A holds what moves or stands
// on the road (drawn above), list B what lies flat on it (drawn below).
#pragma once

#include <cstdint>

struct AI;

inline constexpr int kWorldListCapacity = 2048;

struct WorldList {
  int32_t count = 0;
  AI* items[kWorldListCapacity] = {};
};

extern WorldList WorldListA;
extern WorldList WorldListB;

int GetWorldListACount();
AI* GetWorldListAItem(uint32_t index);  // null at or past the capacity
int GetWorldListBCount();
AI* GetWorldListBItem(uint32_t index);
// Appends an object; a full list drops it (the object stays in its pool record).
void AppendToWorldListA(AI* object);
void AppendToWorldListB(AI* object);

// Takes the next record of a pool, null when its records are used up.
template <typename Pool>
auto* TakePoolRecord(Pool& pool) {
  using T = decltype(&pool.items[0]);
  if (pool.used < 0 || pool.used >= Pool::kCapacity) return static_cast<T>(nullptr);
  return &pool.items[pool.used++];
}

// First step of every stage set-up: empties both lists and the ten pools and
// puts the truck wave and the enemy slot counters back.
void ClearWorldPools();
// Single spawns while a stage runs. A motorbike one screen above the top edge,
// alternately in the right (first) and left lane.
void SpawnMotoAhead();
// The seat modules' kill bonuses, nine debris particles and up to four blast
// junk pieces.
void SpawnExplosionAt(float x, float y);
// A suicide bomber (run type 1 or 2 at random) at (x, -y).
void SpawnSuicideBomberAt(float x, float y);
// What a car leaves on the road, taken from the pools and put on the lists. The
// cars, below this folder, reach these three through the game's events
// (trip/game_events.h); the enemies call them directly.
// Up to twelve wreck debris pieces around a wrecked car, each with chance 0.33.
void SpawnWreckDebris(float x, float y, AI* car);
// Lays an oil slick at a point in world coordinates.
void SpawnOilSlickAt(float x, float y);
// A mine of the given variant at a point in world coordinates (the enemy
// drivers lay variant 0, the player's crew variant 1).
void SpawnMineAt(float x, float y, int variant);
// Program-start state of the lists (the game's state reset).
void ResetWorldLists();
// Section RGEN of a saved trip: the road's spawn state.
void SerializeSpawnState();
