#include "ai/spawn_log.h"

namespace {
SpawnCall g_log[kSpawnLogCapacity];
int g_logCount = 0;
bool g_recording = false;
}  // namespace

void RecordSpawn(const char* name, float x, float y, float vx, float vy, float angle, int side,
                 const void* owner, const void* shooter, int flagA, int flagB, float value) {
  if (!g_recording) return;
  if (g_logCount < kSpawnLogCapacity) {
    SpawnCall& c = g_log[g_logCount];
    c.name = name;
    c.x = x;
    c.y = y;
    c.vx = vx;
    c.vy = vy;
    c.angle = angle;
    c.side = side;
    c.owner = owner;
    c.shooter = shooter;
    c.flagA = flagA;
    c.flagB = flagB;
    c.value = value;
  }
  if (g_logCount < 0x7FFFFFFF) ++g_logCount;
}

void ResetSpawnLog() {
  g_logCount = 0;
  g_recording = true;
}
int GetSpawnLogCount() { return g_logCount; }
const SpawnCall& GetSpawnCall(int i) {
  static const SpawnCall none;
  return i >= 0 && i < g_logCount && i < kSpawnLogCapacity ? g_log[i] : none;
}
