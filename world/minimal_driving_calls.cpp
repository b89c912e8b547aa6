// What the trip end takes from the driving screen: its registered pictures (a
// test may put its own in their place) and the stop of a road object's motion,
// which stays minimal until the road objects' pools are driven by the world.
#include "engine/render/sprite.h"
#include "world/driving_screen.h"
#include "world/minimal_trip_end_calls.h"
#include "world/trip_end_neighbours.h"

namespace {
TextureRecord* g_testPictures[kDrivingTextureCount] = {};
}  // namespace

TextureRecord* GetDrivingTexture(int index) {
  if (index < 0 || index >= kDrivingTextureCount) return nullptr;
  return g_testPictures[index] ? g_testPictures[index] : DrivingTextures[index];
}
void StopRoadObjectMotion(AI*) {}

void SetDrivingTextureForTest(int index, TextureRecord* texture) {
  if (index >= 0 && index < kDrivingTextureCount) g_testPictures[index] = texture;
}
