// Minimal single spawns of the world lists: no oil slick is laid until the road
// objects have their spawn operations (the spawner only counts them, for tests).
#include "engine/imports/driving.h"
#include "entities/neighbours.h"
#include "world/minimal_world_lists.h"

namespace {
int g_slicks = 0;
}  // namespace

void SpawnOilSlickAt(float, float) { ++g_slicks; }
int GetMinimalOilSlickCount() { return g_slicks; }
void ResetMinimalOilSlicksForTest() { g_slicks = 0; }
