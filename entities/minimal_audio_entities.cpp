// Minimal stand-ins for what the audio module reads of the entities until the AI
// objects and the enemy cars exist: sprite positions and wreck states held as
// plain state with test setters. An object never placed reads as the screen's
// centre; a car slot never wrecked reads as intact.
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
bool g_slotWrecked[8] = {};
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

bool IsCarSlotWrecked(int slot) { return slot >= 0 && slot < 8 && g_slotWrecked[slot]; }

void SetCarSlotWreckedForTest(int slot, bool wrecked) {
  if (slot >= 0 && slot < 8) g_slotWrecked[slot] = wrecked;
}
