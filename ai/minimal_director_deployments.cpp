// Minimal escort and reinforcement deployments: the encounter director that
// places these cars is not built, so each call is only counted for the tests.
#include "ai/driver_neighbours.h"

namespace {
DeploymentLog g_log;
}

void DeployEscortCar(int slot) {
  if (slot >= 0 && slot < 8) ++g_log.escortCar[slot];
}
void DeployEscortCarAnySlot() { ++g_log.escortAnySlot; }
void DeployCarAhead() { ++g_log.carAhead; }
void CallReinforcementSlot1(int strength) { ++g_log.reinforcement1[strength == 0 ? 0 : 1]; }
void CallReinforcementSlot2(int strength) { ++g_log.reinforcement2[strength == 0 ? 0 : 1]; }

const DeploymentLog& GetDeploymentLog() { return g_log; }
void ResetDeploymentLog() { g_log = DeploymentLog{}; }
