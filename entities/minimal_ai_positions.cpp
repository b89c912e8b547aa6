// Minimal sprite positions of the sound owners, which pan the sounds they own:
// plain state with a test setter until the owners' sprites are read. An object
// never placed reads as the screen's centre.
#include <cstddef>

#include "engine/imports/entities.h"

namespace {
struct PlacedObject {
  const AI* ai;
  float x;
};
constexpr size_t kMaxPlaced = 64;
PlacedObject g_placed[kMaxPlaced];
size_t g_placedCount = 0;
}  // namespace

float GetAiSpriteX(const AI* ai) {
  for (size_t i = 0; i < g_placedCount; ++i)
    if (g_placed[i].ai == ai) return g_placed[i].x;
  return 0.5f;
}

void SetAiSpriteXForTest(const AI* ai, float x) {
  for (size_t i = 0; i < g_placedCount; ++i)
    if (g_placed[i].ai == ai) {
      g_placed[i].x = x;
      return;
    }
  if (g_placedCount < kMaxPlaced) g_placed[g_placedCount++] = {ai, x};
}

void ResetAiSpriteXForTest() { g_placedCount = 0; }
