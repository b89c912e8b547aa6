// The enemy car's driving brain and the aiming controller of each of its seats
// (enemies/crew_gunner.h). Their records, which the car embeds, are in
// cars/driver_records.h. The driver and its drive patterns:
// enemies/enemy_driver.cpp and enemies/drive_patterns_*.cpp.
#pragma once

#include <cstdint>

#include "cars/driver_records.h"
#include "enemies/crew_gunner.h"

struct EnnemyCar;
struct Passenger;

// The number of drive patterns, and of the fixed road points the paths use.
inline constexpr int kDrivePatternCount = 68;
inline constexpr int kPathPointCount = 17;

// Resets the driver, gain 4.0, stores the pattern, runs its enter function and
// caches its update function. A number outside 0..67 runs pattern 0.
void SetDrivePattern(AIDriver* driver, int pattern);
// Smooths the move through the ring, clamps it by the car's speed and moves the
// car (x only when sidewaysOnly); the caller's move becomes the ring average.
void SteerToward(AIDriver* driver, EnnemyCar* car, float dt, float move[2], bool sidewaysOnly);
// A new pattern from the current region's bag, except for the boss and special
// models and patterns 49 and 62.
void PickRegionDrivePattern(EnnemyCar* car);
// Patterns 11..19 and 40..47.
bool IsPursuitPattern(int pattern);
// The 17 fixed road points, and the 38 preset paths of them (count and indexes).
const float (*GetPathPoints())[2];
struct PresetPath {
  int32_t count;
  int32_t points[8];
};
const PresetPath* GetPresetPaths();
int GetPresetPathCount();
// The four lane centres.
inline constexpr float kLaneX[4] = {0.262449f, 0.423862f, 0.58263f, 0.741302f};

// The step number (1-based) and step clock of the lead car's driver pattern, read
// by the lamp of model 102.
int GetLeadDriverStep();
float GetLeadDriverStepClock();

// The driver's lane step for the car code: steers the car sideways towards its
// lane target (the car's slot notes a "LaneStep" event first).
void SteerToLaneTarget(EnnemyCar* car, float dt);

// Every driver back to a fresh one and the pattern bags refilled (the game's
// state reset).
void ResetEnemyDrivers();

