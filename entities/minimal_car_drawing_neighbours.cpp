// Minimal versions of what the car drawing calls from units not built yet, and
// the log of the effects the draw passes asked for (the real effect spawners add
// to it).
#include <algorithm>

#include "entities/cars.h"
#include "entities/global_objects.h"
#include "entities/minimal_car_drawing_neighbours.h"
#include "entities/neighbours.h"
#include "engine/assets/texture_table.h"
#include "world/minimal_current_enemy_car.h"

namespace {
CarDrawingEffectLog g_log;
}  // namespace

void NoteCarDrawingBullet15(float x, float y) {
  if (g_log.bullets15 < 8) {
    g_log.bullet15X[g_log.bullets15] = x;
    g_log.bullet15Y[g_log.bullets15] = y;
  }
  ++g_log.bullets15;
  g_log.lastX = x;
  g_log.lastY = y;
}

const CarDrawingEffectLog& GetCarDrawingEffectLog() { return g_log; }
CarDrawingEffectLog& MutableCarDrawingEffectLog() { return g_log; }
void ResetCarDrawingEffectLog() { g_log = CarDrawingEffectLog{}; }
