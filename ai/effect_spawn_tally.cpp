// The spawner tallies (see ai/effect_spawn_tally.h) and their test-side views.
#include "ai/effect_spawn_tally.h"

#include <algorithm>
#include <cstring>

#include "ai/minimal_effect_spawners.h"
#include "ai/minimal_enemy_car_effects.h"
#include "ai/spawn_log.h"
#include "entities/minimal_car_effects.h"

namespace {
int g_pieces = 0;
MinimalEffectCounts g_counts;
MinimalCarEffectCounts g_carCounts;
MinimalEnemyCarEffects g_enemyOwn;
MinimalEnemyCarEffects g_enemyView;
}  // namespace

MinimalEffectCounts& EffectSpawnTally() { return g_counts; }
void CountEffectPiece() { ++g_pieces; }
MinimalCarEffectCounts& CarEffectSpawnTally() { return g_carCounts; }
MinimalEnemyCarEffects& EnemyCarEffectSpawnTally() { return g_enemyOwn; }

int GetMinimalEffectPieceCount() { return g_pieces; }
const MinimalEffectCounts& GetMinimalEffectCounts() { return g_counts; }
void ResetMinimalEffectsForTest() {
  g_pieces = 0;
  g_counts = MinimalEffectCounts{};
  ResetSpawnLog();
}

const MinimalCarEffectCounts& GetMinimalCarEffectCounts() { return g_carCounts; }
void ResetMinimalCarEffectsForTest() { g_carCounts = MinimalCarEffectCounts{}; }

// The enemy cars' view also gathers, from the spawn trace, the blasts, shots
// and flashes the enemy cars asked for.
const MinimalEnemyCarEffects& GetMinimalEnemyCarEffects() {
  g_enemyView = g_enemyOwn;
  const int n = std::min(GetSpawnLogCount(), kSpawnLogCapacity);
  for (int i = 0; i < n; ++i) {
    const SpawnCall& c = GetSpawnCall(i);
    if (std::strcmp(c.name, "Blast") == 0) ++g_enemyView.blasts;
    if (std::strcmp(c.name, "BulletType10") == 0) ++g_enemyView.type10;
    if (std::strcmp(c.name, "MuzzleFlash5") == 0) ++g_enemyView.muzzleFlash5;
    if (std::strcmp(c.name, "BulletType13Silent") == 0) {
      ++g_enemyView.type13Silent;
      g_enemyView.last13[0] = c.x;
      g_enemyView.last13[1] = c.y;
      g_enemyView.last13[2] = c.vx;
      g_enemyView.last13[3] = c.vy;
    }
  }
  return g_enemyView;
}
void ResetMinimalEnemyCarEffectsForTest() { g_enemyOwn = MinimalEnemyCarEffects{}; }
