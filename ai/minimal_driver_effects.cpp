// Minimal flashes of pattern 56: the effects pool that draws them is not built,
// so each call is counted and traced in the spawn log.
#include "ai/driver_neighbours.h"
#include "ai/spawn_log.h"

namespace {
int g_flashes[2] = {};
}

void SpawnPatternFlashA(float x, float y) {
  ++g_flashes[0];
  RecordSpawn("PatternFlashA", x, y, 0.0f, 0.0f, 0.0f, 0, nullptr, nullptr);
}
void SpawnPatternFlashB(AI* member) {
  ++g_flashes[1];
  RecordSpawn("PatternFlashB", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, member, nullptr);
}
int GetPatternFlashCount(int which) { return which == 0 || which == 1 ? g_flashes[which] : 0; }
void ResetPatternFlashCounts() { g_flashes[0] = g_flashes[1] = 0; }
