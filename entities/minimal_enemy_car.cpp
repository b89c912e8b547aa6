// Minimal enemy car: constructed with its kind and side; its driver, gunners,
// set-up, update and contacts belong to the enemy-car code not built yet. Its hit
// spots are not built either, so their save section holds no fields, and the
// wreck state the tutorial's playlist rule reads is plain state with a test
// setter (a slot never wrecked reads as intact).
#include "engine/imports/entities.h"
#include "entities/cars.h"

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
