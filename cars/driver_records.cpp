// The plain readers of an enemy car's driver and gunner records, for the car
// code, the car drawing and the road: each reads one field and changes nothing.
#include "cars/driver_records.h"

#include "cars/cars.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"

int GetEnemyDrivePattern(const EnemyCarRecord* car) { return car ? car->aiDriver.pattern : 0; }
float GetEnemyDriverLevel(const EnemyCarRecord* car) { return car ? car->aiDriver.weaponSwapBlend : 1.0f; }
float GetEnemyDriverSecondLevel(const EnemyCarRecord* car) { return car ? car->aiDriver.bossWear : 0.0f; }
float GetEnemyDriverDiscExtent(const EnemyCarRecord* car, int pair) {
  return car && pair >= 0 && pair < 4 ? car->aiDriver.mountExtension[pair] : 0.0f;
}
int GetEnemyDriverSubState(const EnemyCarRecord* car) { return car ? car->aiDriver.subState : 0; }
float GetEnemyDriverClock(const EnemyCarRecord* car) { return car ? car->aiDriver.patternClock : 0.0f; }
bool IsEnemyForcedTarget(const EnemyCarRecord* car) { return car != nullptr && car->aiDriver.flags[kDriverFlagFlash] != 0; }

// The seat's fire-allowed byte is clear (model 30's seat-1 gunner shields the car).
bool IsEnemyBurstGateClosed(const EnemyCarRecord* car, int seat) {
  if (car == nullptr || seat < 0 || seat >= 4) return false;
  return car->gunner[seat].fireAllowed == 0;
}

bool IsCurrentEnemyDriverFlagged() {
  const EnemyCarRecord* car = GetCurrentEnemyCar();
  return car != nullptr && car->aiDriver.flags[kDriverFlagShock] != 0 && car->aiDriver.patternClock < 0.5f;
}

void AIDriver::GetTrailSample(int k, float* x, float* y) const {
  const int i = (((trailCursor - k) % kTrailLength) + kTrailLength) % kTrailLength;
  *x = trail[i][0];
  *y = trail[i][1];
}
