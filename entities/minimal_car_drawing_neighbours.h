// Test access to what the car drawing reads and asks for: the enemy drivers'
// drawing state (ai/enemy_driver.cpp) and a log of the effects the draw passes
// asked of the spawners (kept by ai/effect_spawn_tally.cpp).
#pragma once

struct CarDrawingEffectLog {
  int carPartDebris = 0;
  int bullets15 = 0;
  int rearExhausts = 0;
  float lastX = 0.0f, lastY = 0.0f;  // the last spawn's point
  float bullet15X[8] = {}, bullet15Y[8] = {};  // the first eight type-15 shots
  float exhaustX[2] = {}, exhaustY[2] = {};    // the first two exhausts
};
const CarDrawingEffectLog& GetCarDrawingEffectLog();
// The car's type-15 projectile spawner notes each call here.
void NoteCarDrawingBullet15(float x, float y);
void ResetCarDrawingEffectLog();

// The drawing state of the enemy drivers is set through ai/enemy_driver.h.
#include "ai/enemy_driver.h"
