// Minimal versions of what the car drawing calls from units not built yet: the
// hit-spot ring (plain storage, its
// count kept to 0..128), the current driver's shock flag (read from the minimal
// current-car state), and the effects (counted and logged, nothing spawned).
// The effect textures of sets 20 and 29 are placeholder records without pictures,
// one per index, so every index is told apart.
#include <algorithm>

#include "entities/cars.h"
#include "entities/global_objects.h"
#include "entities/minimal_car_drawing_neighbours.h"
#include "entities/neighbours.h"
#include "engine/assets/texture_table.h"
#include "world/minimal_current_enemy_car.h"

namespace {
CarDrawingEffectLog g_log;
TextureRecord g_fx20[4];
TextureRecord g_fx29[9];
}  // namespace

void SpawnCarPartDebris(float x, float y) {
  ++g_log.carPartDebris;
  g_log.lastX = x;
  g_log.lastY = y;
}
void SpawnBulletType15(float x, float y, float, float, float, int, CarTemplate*) {
  if (g_log.bullets15 < 8) {
    g_log.bullet15X[g_log.bullets15] = x;
    g_log.bullet15Y[g_log.bullets15] = y;
  }
  ++g_log.bullets15;
  g_log.lastX = x;
  g_log.lastY = y;
}
void SpawnRearExhaust(CarTemplate*, float x, float y) {
  if (g_log.rearExhausts < 2) {
    g_log.exhaustX[g_log.rearExhausts] = x;
    g_log.exhaustY[g_log.rearExhausts] = y;
  }
  ++g_log.rearExhausts;
  g_log.lastX = x;
  g_log.lastY = y;
}
TextureRecord* GetFxTexture20(int i) { return &g_fx20[std::clamp(i, 0, 3)]; }
TextureRecord* GetFxTexture29(int i) { return &g_fx29[std::clamp(i, 0, 8)]; }

const CarDrawingEffectLog& GetCarDrawingEffectLog() { return g_log; }
void ResetCarDrawingEffectLog() { g_log = CarDrawingEffectLog{}; }
