// Minimal spawners used by the enemy cars: the effects and projectiles are not
// built, so they only count what was asked for.
#include "ai/minimal_enemy_car_effects.h"
#include "entities/neighbours.h"

namespace {
MinimalEnemyCarEffects g_fx;
}  // namespace

void SpawnBlast(float, float, float, float) { ++g_fx.blasts; }
void SpawnBulletImpact(AI*, float, float, bool, bool) { ++g_fx.bulletImpacts; }
void SpawnPuffOnSprite(AI*, float, float) { ++g_fx.puffs; }
void SpawnBulletType10(float, float, float, float, float, int, CarTemplate*, AI*) { ++g_fx.type10; }
void SpawnBulletType13Silent(float x, float y, float vx, float vy, float, int, CarTemplate*, AI*, int) {
  ++g_fx.type13Silent;
  g_fx.last13[0] = x;
  g_fx.last13[1] = y;
  g_fx.last13[2] = vx;
  g_fx.last13[3] = vy;
}
void SpawnMuzzleFlash5(Passenger*, float, float, float) { ++g_fx.muzzleFlash5; }

const MinimalEnemyCarEffects& GetMinimalEnemyCarEffects() { return g_fx; }
void ResetMinimalEnemyCarEffectsForTest() { g_fx = MinimalEnemyCarEffects{}; }
