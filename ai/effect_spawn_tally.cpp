// The spawner tallies (see ai/effect_spawn_tally.h) and their test-side views.
#include "ai/effect_spawn_tally.h"

#include <algorithm>
#include <cstring>

#include "ai/minimal_effect_spawners.h"
#include "ai/minimal_enemy_car_effects.h"
#include "ai/spawn_log.h"
#include "entities/minimal_car_drawing_neighbours.h"
#include "entities/minimal_car_effects.h"
#include "entities/minimal_effect_calls.h"

namespace {
int g_pieces = 0;
MinimalEffectCounts g_counts;
MinimalCarEffectCounts g_carCounts;
MinimalEnemyCarEffects g_enemyOwn;
MinimalEnemyCarEffects g_enemyView;
RoadEffectLog g_roadLog;
CarDrawingEffectLog g_carDrawingLog;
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

// ---- The road objects' shots and effects ----

void NoteRoadShot(int type, float x, float y, float vx, float vy, float heading, AI* owner, AI* shooter,
                  float opacity) {
  if (type < 0 || type >= 32) return;
  ++g_roadLog.shots[type];
  const ShotRecord r{type, x, y, vx, vy, heading, owner, shooter, opacity};
  if (type == 27) {
    if (g_roadLog.shots[27] == 1) g_roadLog.firstSight = r;
    g_roadLog.lastSight = r;
  } else {
    g_roadLog.lastShot = r;
  }
}

RoadEffectLog& RoadEffectSpawnTally() { return g_roadLog; }
const RoadEffectLog& GetRoadEffectLog() { return g_roadLog; }
void ResetRoadEffectLog() { g_roadLog = RoadEffectLog{}; }

// ---- The car drawing's effects ----

void NoteCarDrawingBullet15(float x, float y) {
  if (g_carDrawingLog.bullets15 < 8) {
    g_carDrawingLog.bullet15X[g_carDrawingLog.bullets15] = x;
    g_carDrawingLog.bullet15Y[g_carDrawingLog.bullets15] = y;
  }
  ++g_carDrawingLog.bullets15;
  g_carDrawingLog.lastX = x;
  g_carDrawingLog.lastY = y;
}

CarDrawingEffectLog& MutableCarDrawingEffectLog() { return g_carDrawingLog; }
const CarDrawingEffectLog& GetCarDrawingEffectLog() { return g_carDrawingLog; }
void ResetCarDrawingEffectLog() { g_carDrawingLog = CarDrawingEffectLog{}; }
