// The spawner tallies (see ai/effect_spawn_tally.h) and their test-side views.
#include "ai/effect_spawn_tally.h"

#include <algorithm>
#include <cstring>

#include "ai/minimal_effect_spawners.h"
#include "ai/minimal_enemy_car_effects.h"
#include "ai/spawn_log.h"
#include "engine/core/state_records.h"
#include "entities/minimal_car_drawing_neighbours.h"
#include "entities/minimal_car_effects.h"
#include "entities/minimal_effect_calls.h"

namespace {
// The tallies and logs the spawners keep, one record: the game's state reset
// gives a fresh one.
struct EffectTally {
  int pieces = 0;
  MinimalEffectCounts counts{};
  MinimalCarEffectCounts carCounts{};
  // Holds only what the spawners add directly. The counts taken from the spawn log never go in
  // here, so clearing this field leaves them alone.
  MinimalEnemyCarEffects enemyOwn{};
  // Scratch result of GetMinimalEnemyCarEffects, rebuilt on each call. It sits in the record so
  // that a reference to it can be returned.
  MinimalEnemyCarEffects enemyView{};
  RoadEffectLog roadLog{};
  CarDrawingEffectLog carDrawingLog{};
};
StateRecord<EffectTally> g_tally;
}  // namespace

MinimalEffectCounts& EffectSpawnTally() { return g_tally.counts; }
void CountEffectPiece() { ++g_tally.pieces; }
MinimalCarEffectCounts& CarEffectSpawnTally() { return g_tally.carCounts; }
MinimalEnemyCarEffects& EnemyCarEffectSpawnTally() { return g_tally.enemyOwn; }

int GetMinimalEffectPieceCount() { return g_tally.pieces; }
const MinimalEffectCounts& GetMinimalEffectCounts() { return g_tally.counts; }
// Clears the piece total, the per-spawner counts and the spawn log together. The car, enemy, road
// and drawing tallies stay as they are, though emptying the log also removes the blasts and shots
// that the enemy cars' view reads from it.
void ResetMinimalEffectsForTest() {
  g_tally.pieces = 0;
  g_tally.counts = MinimalEffectCounts{};
  ResetSpawnLog();
}

const MinimalCarEffectCounts& GetMinimalCarEffectCounts() { return g_tally.carCounts; }
void ResetMinimalCarEffectsForTest() { g_tally.carCounts = MinimalCarEffectCounts{}; }

// The enemy cars' view also gathers, from the spawn trace, the blasts, shots
// and flashes the enemy cars asked for.
const MinimalEnemyCarEffects& GetMinimalEnemyCarEffects() {
  // Starting from a fresh copy keeps repeated reads from adding up: with two "Blast" entries in
  // the log, a second call again adds two, not four.
  g_tally.enemyView = g_tally.enemyOwn;
  // The bound keeps the index inside the log's capacity even when the count of calls is larger.
  const int n = std::min(GetSpawnLogCount(), kSpawnLogCapacity);
  for (int i = 0; i < n; ++i) {
    const SpawnCall& c = GetSpawnCall(i);
    if (std::strcmp(c.name, "Blast") == 0) ++g_tally.enemyView.blasts;
    if (std::strcmp(c.name, "BulletType10") == 0) ++g_tally.enemyView.type10;
    if (std::strcmp(c.name, "MuzzleFlash5") == 0) ++g_tally.enemyView.muzzleFlash5;
    // Entries are read in index order and each match overwrites last13, so it ends with the
    // highest-indexed match among those read.
    if (std::strcmp(c.name, "BulletType13Silent") == 0) {
      ++g_tally.enemyView.type13Silent;
      g_tally.enemyView.last13[0] = c.x;
      g_tally.enemyView.last13[1] = c.y;
      g_tally.enemyView.last13[2] = c.vx;
      g_tally.enemyView.last13[3] = c.vy;
    }
  }
  // The reference is to the shared view, which the next call rewrites. Copy the result to compare
  // two moments.
  return g_tally.enemyView;
}
// Clears the direct counts only. Whatever the view takes from the spawn log shows up again on the
// next read until that log is reset too.
void ResetMinimalEnemyCarEffectsForTest() { g_tally.enemyOwn = MinimalEnemyCarEffects{}; }

// ---- The road objects' shots and effects ----

void NoteRoadShot(int type, float x, float y, float vx, float vy, float heading, AI* owner, AI* shooter,
                  float opacity) {
  // The type indexes shots, so anything outside 0 to 31 is dropped whole: no count and no change
  // to the last shot.
  if (type < 0 || type >= 32) return;
  ++g_tally.roadLog.shots[type];
  const ShotRecord r{type, x, y, vx, vy, heading, owner, shooter, opacity};
  if (type == 27) {
    // The count was raised just above, so 1 means this is the first type 27 since the log was
    // reset. Type 27 never touches lastShot, so the last shot of another type stays readable.
    if (g_tally.roadLog.shots[27] == 1) g_tally.roadLog.firstSight = r;
    g_tally.roadLog.lastSight = r;
  } else {
    g_tally.roadLog.lastShot = r;
  }
}

RoadEffectLog& RoadEffectSpawnTally() { return g_tally.roadLog; }
const RoadEffectLog& GetRoadEffectLog() { return g_tally.roadLog; }
void ResetRoadEffectLog() { g_tally.roadLog = RoadEffectLog{}; }

// ---- The car drawing's effects ----

void NoteCarDrawingBullet15(float x, float y) {
  // The count before this call is the index to write. Calls one to eight fill entries 0 to 7; a
  // ninth finds 8 here and stores no entry, but still raises the count and the last position
  // below.
  if (g_tally.carDrawingLog.bullets15 < 8) {
    g_tally.carDrawingLog.bullet15X[g_tally.carDrawingLog.bullets15] = x;
    g_tally.carDrawingLog.bullet15Y[g_tally.carDrawingLog.bullets15] = y;
  }
  ++g_tally.carDrawingLog.bullets15;
  g_tally.carDrawingLog.lastX = x;
  g_tally.carDrawingLog.lastY = y;
}

CarDrawingEffectLog& MutableCarDrawingEffectLog() { return g_tally.carDrawingLog; }
const CarDrawingEffectLog& GetCarDrawingEffectLog() { return g_tally.carDrawingLog; }
void ResetCarDrawingEffectLog() { g_tally.carDrawingLog = CarDrawingEffectLog{}; }
