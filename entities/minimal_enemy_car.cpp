// Minimal enemy car: constructed with its kind and side; its driver, gunners,
// set-up, update and contacts belong to the enemy-car code not built yet. Its hit
// spots are not built either, so their save section holds no fields, and the
// wreck state the tutorial's playlist rule reads is plain state with a test
// setter (a slot never wrecked reads as intact).
#include "engine/imports/entities.h"
#include "entities/cars.h"
#include "entities/global_objects.h"
#include "entities/neighbours.h"

EnnemyCar::EnnemyCar() {
  kind = kEntityEnnemyCar;
  side = 1;
}

void EnnemyCar::Update(float) {}
void EnnemyCar::OnContact(AI*) {}

void SaveHitSpots() {}

namespace {
bool g_slotWrecked[8] = {};
}  // namespace

bool IsCarSlotWrecked(int slot) { return slot >= 0 && slot < 8 && g_slotWrecked[slot]; }

void SetCarSlotWreckedForTest(int slot, bool wrecked) {
  if (slot >= 0 && slot < 8) g_slotWrecked[slot] = wrecked;
}

// The enemy cars' drivers and gunners are not built: their drive pattern, level
// and seat burst gates are plain state per slot with test setters (pattern 0,
// level 1, gates open).
namespace {
struct MinimalDriverState {
  int pattern = 0;
  float level = 1.0f;
  bool gateClosed[4] = {};
};
MinimalDriverState g_drivers[8];

int SlotOf(const EnnemyCar* car) {
  for (int i = 0; i < 8; ++i)
    if (car == &EnnemyCars[i]) return i;
  return -1;
}
}  // namespace

int GetEnemyDrivePattern(const EnnemyCar* car) {
  const int s = SlotOf(car);
  return s < 0 ? 0 : g_drivers[s].pattern;
}

float GetEnemyDriverLevel(const EnnemyCar* car) {
  const int s = SlotOf(car);
  return s < 0 ? 1.0f : g_drivers[s].level;
}

bool IsEnemyBurstGateClosed(const EnnemyCar* car, int seat) {
  const int s = SlotOf(car);
  return s >= 0 && seat >= 0 && seat < 4 && g_drivers[s].gateClosed[seat];
}

void SetEnemyDriverForTest(int slot, int pattern, float level) {
  if (slot < 0 || slot >= 8) return;
  g_drivers[slot].pattern = pattern;
  g_drivers[slot].level = level;
}

void SetEnemyBurstGateForTest(int slot, int seat, bool closed) {
  if (slot >= 0 && slot < 8 && seat >= 0 && seat < 4) g_drivers[slot].gateClosed[seat] = closed;
}

void ResetEnemyDriversForTest() {
  for (MinimalDriverState& d : g_drivers) d = MinimalDriverState{};
}
