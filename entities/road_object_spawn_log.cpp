#include "entities/road_object_spawn_log.h"

#include "entities/ai.h"

namespace {
constexpr int kSpawnLogCapacity = 16384;
MinimalSpawnRecord g_spawns[kSpawnLogCapacity];
int g_spawnCount = 0;
}  // namespace

void NoteRoadObjectSpawn(AI* object, float x, float y, int variant) {
  if (g_spawnCount < kSpawnLogCapacity) g_spawns[g_spawnCount++] = {object, object->kind, x, y, variant};
}
int GetMinimalSpawnCount() { return g_spawnCount; }
const MinimalSpawnRecord& GetMinimalSpawn(int i) { return g_spawns[i]; }
void ResetMinimalSpawnsForTest() { g_spawnCount = 0; }
