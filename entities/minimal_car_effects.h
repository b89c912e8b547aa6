// How many of the cars' wheel, fire, jam and wreck effects the minimal spawners
// were asked for (tests).
#pragma once

struct MinimalCarEffectCounts {
  int tyreTracks = 0;
  int trailPuffs = 0;
  int dust = 0;
  int zoneDamageEffects = 0;
  int firePuffs = 0;
  int jammedEffects = 0;
  int explosionFlashes = 0;
  int bigExplosions = 0;
  // The last tyre track and dust asked for.
  float lastTrackX = 0.0f, lastTrackY = 0.0f;
  int lastTrackVariant = -1;
  float lastDustVx = 0.0f, lastDustVy = 0.0f;
  int lastDustVariant = -1;
};
const MinimalCarEffectCounts& GetMinimalCarEffectCounts();
void ResetMinimalCarEffectsForTest();
