// Minimal wave calls of the enemy cars: the escort deployment of the wave
// set-ups is not built, so it only counts its calls; the random table is
// refilled as the wave code will.
#include "engine/core/game_random.h"
#include "entities/neighbours.h"
#include "world/encounter_state.h"
#include "world/minimal_wave_calls.h"

namespace {
int g_deploys = 0;
}  // namespace

void RefillRandomTable() {
  for (int32_t& v : CurrentEncounter.randomTable) v = GameRand();
}

void DeployCarAtTopEdge() { ++g_deploys; }

int GetMinimalDeployCount() { return g_deploys; }
void ResetMinimalWaveCallsForTest() { g_deploys = 0; }
