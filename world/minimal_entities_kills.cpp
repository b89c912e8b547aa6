// Minimal kill register and oil-slick spawner of the driving subsystem: kills
// are only counted per kind (the statistics, victims entries and payouts belong
// to the trip code), and no slick is laid until the road objects run.
#include "entities/neighbours.h"
#include "world/minimal_entities_kills.h"

namespace {
int g_kills[16] = {};
int g_slicks = 0;
}  // namespace

void RegisterKill(int kind, AI*) {
  if (kind >= 0 && kind < 16) ++g_kills[kind];
}

int GetMinimalKillCount(int kind) { return (kind >= 0 && kind < 16) ? g_kills[kind] : 0; }

void SpawnOilSlickAt(float, float) { ++g_slicks; }

int GetMinimalOilSlickCount() { return g_slicks; }

void ResetMinimalKillsForTest() {
  for (int& k : g_kills) k = 0;
  g_slicks = 0;
}
