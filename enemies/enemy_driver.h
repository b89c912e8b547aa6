// The enemy car's driving brain and the aiming controller of each of its seats
// (enemies/crew_gunner.h). Their records, which the car embeds, are in
// cars/driver_records.h. The driver and its drive patterns:
// enemies/enemy_driver.cpp and enemies/drive_patterns_*.cpp.
#pragma once

#include <cstdint>

#include "cars/driver_records.h"
#include "enemies/crew_gunner.h"

struct CarTemplate;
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

// ---- What the driver does (its record, AIDriver, is in cars/driver_records.h) ----
// Reset and no update function: UpdateDriver does nothing until SetDrivePattern.
void InitDriver(AIDriver& driver);
// Clears the per-pattern state (the crew-rule, edge-retreat and lane flags and
// the edge clock stay).
void ResetDriver(AIDriver& driver);
// At a car's set-up: clears the crew-rule and edge-retreat flags and starts
// the edge clock at a random -0.1..0.1.
void RollOffset(AIDriver& driver);
// One driving step of the car (the car runs it while not wrecked).
void UpdateDriver(AIDriver& driver, EnnemyCar* car, float dt);
// The pattern swaps of the driver's own rules (crew loss, edge, damage, the
// periodic re-pick of some models).
void ChoosePattern(AIDriver& driver, EnnemyCar* car, float dt);
// True when the car must steer to the lane target (set by the check).
bool CheckLanes(AIDriver& driver, EnnemyCar* car);
// Models 52-55 lay a mine every second.
void DropMines(AIDriver& driver, EnnemyCar* car, float dt);
// Re-picks the pattern when the fight has stalled.
void CheckStalemate(AIDriver& driver, EnnemyCar* car, float dt);
// The sideways lane step of a car not yet on the road.
void SteerToLaneTarget(AIDriver& driver, EnnemyCar* car, float dt);
// Every 0.1 s stores the player car's position in the next trail entry.
void RecordPlayerTrail(AIDriver& driver, float dt);
// Streams fields 1-38 (both directions); a bad value fails the load, and the
// update function of the stored pattern (pattern 0 for any number outside
// 0..67) is cached.
void SerializeDriver(AIDriver& driver);

// The driver's lane step for the car code: steers the car sideways towards its
// lane target (the car's slot notes a "LaneStep" event first).
void SteerToLaneTarget(EnnemyCar* car, float dt);

// The driver's step of a car that has not arrived on the road yet (the driving
// frame runs it in place of the car's update): the lane step, unless the car is
// wrecked or crewless or the victims list is showing. Any car may be given; only
// an enemy car steers.
void UpdateAiDriver(CarTemplate& car, float dt);

// Every driver back to a fresh one and the pattern bags refilled (the game's
// state reset).
void ResetEnemyDrivers();

