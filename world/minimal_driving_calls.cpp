// Minimal driving screen and frame parts that the trip end and the victims list
// use: the road's pictures 0..48 (tests can hand pictures in), the pause panel's
// two buttons, the background world behind the victims list (nothing moves yet)
// and the stop of a road object (the minimal road objects do not move).
#include "engine/render/sprite.h"
#include "world/minimal_trip_end_calls.h"
#include "world/trip_end_neighbours.h"

namespace {
TextureRecord* g_drivingTextures[49] = {};
BoxedSprite g_pauseButtons[2];
}  // namespace

TextureRecord* GetDrivingTexture(int index) { return index >= 0 && index < 49 ? g_drivingTextures[index] : nullptr; }
BoxedSprite& GetPauseButton(int which) { return g_pauseButtons[which == 1 ? 1 : 0]; }
void UpdateBackgroundWorld() {}
void StopRoadObjectMotion(AI*) {}

void SetDrivingTextureForTest(int index, TextureRecord* texture) {
  if (index >= 0 && index < 49) g_drivingTextures[index] = texture;
}
