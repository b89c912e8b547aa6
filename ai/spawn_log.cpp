#include "ai/spawn_log.h"

#include "engine/core/state_records.h"

namespace {
struct SpawnLogState {
  SpawnCall log[kSpawnLogCapacity] = {};
  int logCount = 0;
  bool recording = false;
};
SpawnLogState g_spawnLog;
}  // namespace

void RecordSpawn(const char* name, float x, float y, float vx, float vy, float angle, int side,
                 const void* owner, const void* shooter, int flagA, int flagB, float value) {
  if (!g_spawnLog.recording) return;
  if (g_spawnLog.logCount < kSpawnLogCapacity) {
    SpawnCall& c = g_spawnLog.log[g_spawnLog.logCount];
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
  if (g_spawnLog.logCount < 0x7FFFFFFF) ++g_spawnLog.logCount;
}

// An empty log that records from now on: the game itself never resets it, so
// the log stays off in a game and records in a test.
void ResetSpawnLog() {
  g_spawnLog = SpawnLogState{};
  g_spawnLog.recording = true;
}
namespace {
const bool kSpawnLogReset = RegisterStateReset(&ResetSpawnLog);
}  // namespace
int GetSpawnLogCount() { return g_spawnLog.logCount; }
const SpawnCall& GetSpawnCall(int i) {
  static const SpawnCall none;
  return i >= 0 && i < g_spawnLog.logCount && i < kSpawnLogCapacity ? g_spawnLog.log[i] : none;
}
