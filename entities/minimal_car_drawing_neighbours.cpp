// Minimal versions of what the car drawing calls from units not built yet: the
// enemy drivers' second level, disc extents, script step and clock (plain state
// per slot, zero until a test sets them), the hit-spot ring (plain storage, its
// count kept to 0..128), the current driver's shock flag (read from the minimal
// current-car state), and the log of the effects the draw passes asked for
// (the real effect spawners add to it).
#include <algorithm>

#include "entities/cars.h"
#include "entities/global_objects.h"
#include "entities/minimal_car_drawing_neighbours.h"
#include "entities/neighbours.h"
#include "engine/assets/texture_table.h"
#include "world/minimal_current_enemy_car.h"

namespace {
struct DriverDrawState {
  float secondLevel = 0.0f;
  float discs[4] = {};
  int subState = 0;
  float clock = 0.0f;
};
DriverDrawState g_driverDraw[8];
CarDrawingEffectLog g_log;

int SlotOf(const EnnemyCar* car) {
  for (int i = 0; i < 8; ++i)
    if (car == &EnnemyCars[i]) return i;
  return -1;
}
const DriverDrawState* StateOf(const EnnemyCar* car) {
  const int s = SlotOf(car);
  return s < 0 ? nullptr : &g_driverDraw[s];
}
}  // namespace

float GetEnemyDriverSecondLevel(const EnnemyCar* car) {
  const DriverDrawState* d = StateOf(car);
  return d ? d->secondLevel : 0.0f;
}
float GetEnemyDriverDiscExtent(const EnnemyCar* car, int pair) {
  const DriverDrawState* d = StateOf(car);
  return d && pair >= 0 && pair < 4 ? d->discs[pair] : 0.0f;
}
int GetEnemyDriverSubState(const EnnemyCar* car) {
  const DriverDrawState* d = StateOf(car);
  return d ? d->subState : 0;
}
float GetEnemyDriverClock(const EnnemyCar* car) {
  const DriverDrawState* d = StateOf(car);
  return d ? d->clock : 0.0f;
}

void SetEnemyDriverDrawStateForTest(int slot, float secondLevel, const float discExtents[4], int subState, float clock) {
  if (slot < 0 || slot >= 8) return;
  DriverDrawState& d = g_driverDraw[slot];
  d.secondLevel = secondLevel;
  for (int i = 0; i < 4; ++i) d.discs[i] = discExtents ? discExtents[i] : 0.0f;
  d.subState = subState;
  d.clock = clock;
}
void ResetEnemyDriverDrawStateForTest() {
  for (DriverDrawState& d : g_driverDraw) d = DriverDrawState{};
}


void NoteCarDrawingBullet15(float x, float y) {
  if (g_log.bullets15 < 8) {
    g_log.bullet15X[g_log.bullets15] = x;
    g_log.bullet15Y[g_log.bullets15] = y;
  }
  ++g_log.bullets15;
  g_log.lastX = x;
  g_log.lastY = y;
}

const CarDrawingEffectLog& GetCarDrawingEffectLog() { return g_log; }
CarDrawingEffectLog& MutableCarDrawingEffectLog() { return g_log; }
void ResetCarDrawingEffectLog() { g_log = CarDrawingEffectLog{}; }
