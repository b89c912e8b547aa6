// Minimal effects pool as the driving frame sees it: nothing lives in it, so its
// update and its four draw passes do nothing, and its spawns are dropped.
#include "world/driving_neighbours.h"

void UpdateEffects(float, float) {}
void SpawnAmbientParticle(float, float) {}
void DrawEffectsGlow(float, float) {}
void DrawEffectsAttached(float, float) {}
void DrawEffectsLoose(float, float) {}
void DrawEffectsTop() {}
void DrawEffectsOverlay(float, float) {}
