// Minimal effect spawner the projectile hits call until the effects pool has its
// own: the airburst is only counted.
#include "ai/minimal_hit_effects.h"
#include "ai/projectile_neighbours.h"

namespace {
int g_airbursts = 0;
}  // namespace

void SpawnAirburst(float, float) { ++g_airbursts; }

int GetMinimalAirburstCount() { return g_airbursts; }
void ResetMinimalHitEffectsForTest() { g_airbursts = 0; }
