/*
 * Logs road-object spawns in call order for tests to read back by index.
 */
#include "entities/road_object_spawn_log.h"

#include "engine/core/state_records.h"
#include "entities/ai.h"

namespace {
constexpr int kSpawnLogCapacity = 16384;
struct RoadObjectSpawnLog {
  MinimalSpawnRecord spawns[kSpawnLogCapacity] = {};
  int spawnCount = 0;
};
StateRecord<RoadObjectSpawnLog> g_log;
}  // namespace

void NoteRoadObjectSpawn(AI* object, float x, float y, int variant) {
  // Spawns past 16384 are dropped, so the count never exceeds the array; object must not be null,
  // as its kind is copied here.
  if (g_log.spawnCount < kSpawnLogCapacity) g_log.spawns[g_log.spawnCount++] = {object, object->kind, x, y, variant};
}
int GetMinimalSpawnCount() { return g_log.spawnCount; }
// Needs i from 0 to GetMinimalSpawnCount() - 1.
const MinimalSpawnRecord& GetMinimalSpawn(int i) { return g_log.spawns[i]; }
void ResetMinimalSpawnsForTest() { g_log.Reset(); }
