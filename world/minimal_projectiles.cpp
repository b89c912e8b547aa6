// Minimal projectiles as the driving frame sees them: no shot moves, hits,
// spawns or draws yet.
#include "world/driving_neighbours.h"

void UpdateBullets(float, float) {}
void CheckBulletHits(float, bool) {}
void DrawBullets(float, float) {}
void DrawBulletsOverlay(float, float) {}
void SpawnBulletType15(float, float, float, float, float, int, AI*, AI*) {}
void SpawnBulletType33(float, float) {}
