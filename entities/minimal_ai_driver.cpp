// Minimal enemy-driver calls of the cars: the drivers are not built, so the
// forced-target flag is plain state per slot (clear unless a test sets it) and
// the lane step only counts its calls.
#include "entities/minimal_ai_driver.h"

#include "entities/cars.h"
#include "entities/global_objects.h"
#include "entities/neighbours.h"

namespace {
bool g_forced[8] = {};
int g_laneSteps[8] = {};

int SlotOf(const EnnemyCar* car) {
  for (int i = 0; i < 8; ++i)
    if (car == &EnnemyCars[i]) return i;
  return -1;
}
}  // namespace

bool IsEnemyForcedTarget(const EnnemyCar* car) {
  const int s = SlotOf(car);
  return s >= 0 && g_forced[s];
}

void SteerToLaneTarget(EnnemyCar* car, float) {
  const int s = SlotOf(car);
  if (s >= 0) ++g_laneSteps[s];
}

void SetEnemyForcedTargetForTest(int slot, bool forced) {
  if (slot >= 0 && slot < 8) g_forced[slot] = forced;
}
int GetLaneStepCountForTest(int slot) { return (slot >= 0 && slot < 8) ? g_laneSteps[slot] : 0; }
void ResetMinimalAiDriverForTest() {
  for (int i = 0; i < 8; ++i) {
    g_forced[i] = false;
    g_laneSteps[i] = 0;
  }
}
