// Minimal car slots of the driving frame: what the road's picture rules read of
// the current enemy car (see minimal_current_enemy_car.h).
#include "entities/global_objects.h"
#include "engine/imports/driving.h"
#include "entities/neighbours.h"
#include "world/minimal_current_enemy_car.h"

namespace {
int g_model = -1;
bool g_flagged = false;
bool g_wrecked = false;
}  // namespace

int MinimalCurrentEnemyCarModel() { return g_model; }
bool MinimalIsCurrentEnemyDriverFlagged() { return g_flagged; }
bool MinimalIsCurrentEnemyCarWrecked() { return g_wrecked; }

void MinimalSetCurrentEnemyCarForTest(int carModel, bool driverFlagged, bool wrecked) {
  g_model = carModel;
  g_flagged = driverFlagged;
  g_wrecked = wrecked;
}
