// What the car's drawing keeps between frames: the painted surfaces, each
// zone's damage look, the smoke points, the loose debris and the timers of the
// drawing's own effects.
#pragma once

#include <cstdint>

struct PaintSurface;

// A loose part hanging on the car until it falls off.
struct Debris {
  float x = 0.0f;  // relative to the car's centre, screen units
  float y = 0.0f;
  int32_t part = -1;  // 0..8, -1 for a free slot
  float angle = 0.0f;
  float hangTime = 0.0f;
  float timeHung = 0.0f;
  float fallSpeed = 0.0f;
  float fallAcceleration = 0.0f;
};
static_assert(sizeof(Debris) == 32, "20 debris records stream as 640 bytes");

struct CarLooks {
  PaintSurface* lookSurface = nullptr;
  PaintSurface* hitSurface = nullptr;
  PaintSurface* overlaySurface = nullptr;
  int32_t zoneLook[4] = {-1, -1, -1, -1};
  float smokePoint[4][2][2] = {};
  uint8_t smokeLatchA = 0;
  uint8_t smokeLatchB = 0;
  Debris debris[20];
  float drawScale = 1.0f;
  float drawTimer = 0.0f;
  float drawLevel = 0.0f;
  uint8_t drawOn = 0;
  int32_t drawCount = 0;
};
