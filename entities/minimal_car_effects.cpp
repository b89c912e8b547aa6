// Minimal spawners of the cars' wheel traces, flames, jam puffs and wreck
// explosions: the effects subsystem that draws them is not built, so they only
// count what the car code asks for.
#include "entities/minimal_car_effects.h"

#include "entities/neighbours.h"

namespace {
MinimalCarEffectCounts g_counts;
}  // namespace

void SpawnTyreTrack(float x, float y, int variant) {
  ++g_counts.tyreTracks;
  g_counts.lastTrackX = x;
  g_counts.lastTrackY = y;
  g_counts.lastTrackVariant = variant;
}
void SpawnTrailPuff(float, float, float, float) { ++g_counts.trailPuffs; }
void SpawnDust(float, float, float vx, float vy, int variant) {
  ++g_counts.dust;
  g_counts.lastDustVx = vx;
  g_counts.lastDustVy = vy;
  g_counts.lastDustVariant = variant;
}
void SpawnZoneDamageEffect(CarTemplate*, float, float, float, float) { ++g_counts.zoneDamageEffects; }
void SpawnFirePuff(float, float) { ++g_counts.firePuffs; }
void SpawnJammedEffect(float, float) { ++g_counts.jammedEffects; }
void SpawnExplosionFlash(AI*, int) { ++g_counts.explosionFlashes; }
void SpawnBigExplosion(AI*, int) { ++g_counts.bigExplosions; }

const MinimalCarEffectCounts& GetMinimalCarEffectCounts() { return g_counts; }
void ResetMinimalCarEffectsForTest() { g_counts = MinimalCarEffectCounts{}; }
