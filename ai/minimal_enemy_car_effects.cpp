// Minimal spawners used by the enemy cars: the effects are not built, so the
// bullet impacts and puffs only count what was asked for. The tests' view also
// gathers, from the shared spawner log, the blasts, shots and flashes the enemy
// cars asked for.
#include "ai/minimal_enemy_car_effects.h"

#include <algorithm>
#include <cstring>

#include "ai/minimal_effect_spawners.h"
#include "entities/neighbours.h"

namespace {
MinimalEnemyCarEffects g_own;
MinimalEnemyCarEffects g_view;
}  // namespace

void SpawnBulletImpact(AI*, float, float, bool, bool) { ++g_own.bulletImpacts; }
void SpawnPuffOnSprite(AI*, float, float) { ++g_own.puffs; }

const MinimalEnemyCarEffects& GetMinimalEnemyCarEffects() {
  g_view = g_own;
  const int n = std::min(GetSpawnLogCount(), kSpawnLogCapacity);
  for (int i = 0; i < n; ++i) {
    const SpawnCall& c = GetSpawnCall(i);
    if (std::strcmp(c.name, "Blast") == 0) ++g_view.blasts;
    if (std::strcmp(c.name, "BulletType10") == 0) ++g_view.type10;
    if (std::strcmp(c.name, "MuzzleFlash5") == 0) ++g_view.muzzleFlash5;
    if (std::strcmp(c.name, "BulletType13Silent") == 0) {
      ++g_view.type13Silent;
      g_view.last13[0] = c.x;
      g_view.last13[1] = c.y;
      g_view.last13[2] = c.vx;
      g_view.last13[3] = c.vy;
    }
  }
  return g_view;
}
void ResetMinimalEnemyCarEffectsForTest() { g_own = MinimalEnemyCarEffects{}; }
