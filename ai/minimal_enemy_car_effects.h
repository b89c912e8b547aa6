// What the enemy cars asked of the minimal effect and projectile spawners since
// the last reset (tests).
#pragma once

struct MinimalEnemyCarEffects {
  int blasts = 0;
  int bulletImpacts = 0;
  int puffs = 0;
  int type10 = 0;
  int type13Silent = 0;
  int muzzleFlash5 = 0;
  // The last type-13 shot: position and velocity.
  float last13[4] = {};
};
const MinimalEnemyCarEffects& GetMinimalEnemyCarEffects();
void ResetMinimalEnemyCarEffectsForTest();
