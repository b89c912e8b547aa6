// Minimal projectile spawners of the road objects: each call is counted (and a
// projectile's arguments kept) until the projectiles are built. The log also
// holds the effect tallies (flashes, blood) that the real effect spawners add.
#include "entities/minimal_effect_calls.h"

#include "entities/neighbours.h"

namespace {
RoadEffectLog g_log;

void Shot(int type, float x, float y, float vx, float vy, float heading, AI* owner, AI* shooter, float opacity) {
  ++g_log.shots[type];
  const ShotRecord r{type, x, y, vx, vy, heading, owner, shooter, opacity};
  if (type == 27) {
    if (g_log.shots[27] == 1) g_log.firstSight = r;
    g_log.lastSight = r;
  } else {
    g_log.lastShot = r;
  }
}
}  // namespace

void SpawnBulletType27(float x, float y, float vx, float vy, float h, int, AI* owner, AI* shooter, float opacity) {
  Shot(27, x, y, vx, vy, h, owner, shooter, opacity);
}
void SpawnBulletType28(float x, float y, float vx, float vy, float h, int, AI* owner, AI* shooter) {
  Shot(28, x, y, vx, vy, h, owner, shooter, 1.0f);
}
void SpawnBulletType29(float x, float y, float vx, float vy, float h, int, AI* owner, AI* shooter) {
  Shot(29, x, y, vx, vy, h, owner, shooter, 1.0f);
}

const RoadEffectLog& GetRoadEffectLog() { return g_log; }
void ResetRoadEffectLog() { g_log = RoadEffectLog{}; }
RoadEffectLog& MutableRoadEffectLogForSpriteLists() { return g_log; }
