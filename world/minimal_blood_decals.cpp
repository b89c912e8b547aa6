// Minimal blood decals as the driving frame sees them: none live, none draw.
#include "world/driving_neighbours.h"

void UpdateBloodDecals(float, float) {}
void DrawBloodSplats(float, float) {}
void DrawAnimatedBlood(float, float) {}
