// Minimal current-enemy selection of the driving frame: the slot the per-car
// code works on, as plain state (slot 0 until a slot is selected).
#include "entities/global_objects.h"
#include "entities/neighbours.h"

namespace {
int g_currentEnemy = 0;
}  // namespace

int GetCurrentEnemyIndex() { return g_currentEnemy; }

EnnemyCar* SelectEnemyCar(int slot) {
  if (slot >= 0 && slot < 8) g_currentEnemy = slot;
  return &EnnemyCars[g_currentEnemy];
}

EnnemyCar* GetCurrentEnemyCar() { return &EnnemyCars[g_currentEnemy]; }
