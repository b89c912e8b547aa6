// Minimal enemy driver: the record is complete, but the drive patterns and their
// handlers are not built, so a pattern is only stored (the car then keeps its
// lane) and the stream covers the fields the car code reads.
#include <cmath>

#include "ai/enemy_driver.h"
#include "engine/core/math_helpers.h"
#include "engine/imports/driving.h"
#include "engine/store/save_file.h"
#include "entities/cars.h"
#include "entities/enemy_car.h"
#include "entities/global_objects.h"
#include "entities/neighbours.h"

void AIDriver::Init() { *this = AIDriver{}; }

void AIDriver::RollOffset() {
  flags[0] = 0;
  flags[1] = 0;
  laneOffset = (Random01() - 0.5f) * 0.2f;
}

void SetDrivePattern(AIDriver* driver, int pattern) {
  if (driver == nullptr) return;
  const float keepLane = driver->laneOffset;
  const float keepLevel = driver->level;
  driver->subState = 0;
  driver->clock = 0.0f;
  driver->timeAccumulator = 0.0f;
  driver->flags[2] = 0;
  driver->forcedTarget = 0;
  driver->laneOffset = keepLane;
  driver->level = keepLevel;
  driver->drivePattern = pattern;
  driver->hasHandler = 1;
}

void AIDriver::Update(EnnemyCar*, float dt) {
  if (!hasHandler) return;
  clock += dt;
  timeAccumulator += dt;
}

void AIDriver::RecordPlayerTrail(float dt) {
  trailClock += dt;
  if (trailClock < 0.1f) return;
  trailClock = 0.0f;
  trail[trailPosition][0] = GetPlayerCarX();
  trail[trailPosition][1] = GetPlayerCarWorldY();
  trailPosition = (trailPosition + 1) & 63;
}

void AIDriver::Serialize() {
  SerializeBytes(&drivePattern, 4);
  SerializeBytes(&level, 4);
  SerializeBytes(&coreLevel, 4);
  SerializeBytes(discExtent, 16);
  SerializeBytes(&subState, 4);
  SerializeBytes(&clock, 4);
  SerializeBytes(&armValue, 4);
  SerializeBytes(flags, 3);
  SerializeBytes(&timeAccumulator, 4);
  SerializeBytes(&forcedTarget, 1);
  SerializeBytes(&laneOffset, 4);
  SerializeBytes(&hasHandler, 1);
  SerializeBytes(trail, static_cast<int32_t>(sizeof(trail)));
  SerializeBytes(&trailPosition, 4);
  SerializeBytes(&trailClock, 4);
  if (!IsLoadingSave() || HasSaveStreamFailed()) return;
  bool ok = trailPosition >= 0 && trailPosition < 64 && std::isfinite(level) && std::isfinite(clock) &&
            std::isfinite(timeAccumulator) && std::isfinite(trailClock) && std::isfinite(laneOffset);
  if (!ok) FailSaveStream();
}

// Test hooks: a slot's pattern and level, and the reset of all eight drivers.
void SetEnemyDriverForTest(int slot, int pattern, float level) {
  if (slot < 0 || slot >= 8) return;
  EnnemyCars[slot].aiDriver.drivePattern = pattern;
  EnnemyCars[slot].aiDriver.level = level;
}

void ResetEnemyDriversForTest() {
  for (EnnemyCar& car : EnnemyCars) {
    car.aiDriver.Init();
    for (CrewGunner& g : car.gunner) g.Init();
  }
}

int GetEnemyDrivePattern(const EnnemyCar* car) { return car ? car->aiDriver.drivePattern : 0; }
float GetEnemyDriverLevel(const EnnemyCar* car) { return car ? car->aiDriver.level : 1.0f; }
