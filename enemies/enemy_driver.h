// The enemy car's driving brain and the aiming controller of each of its seats
// (enemies/crew_gunner.h): the records the car embeds. The driver and its drive
// patterns: enemies/enemy_driver.cpp and enemies/drive_patterns_*.cpp.
#pragma once

#include <cstdint>

#include "enemies/crew_gunner.h"

struct EnnemyCar;
struct Passenger;

// The enemy driver: decides where its car wants to go each frame and moves it
// there. It runs one DrivePattern (0..67) at a time, a pair of plain functions
// (enter once, update every frame); around the pattern it swaps patterns on
// crew loss, road edge, stalemate and the player's wreck, steers out of blocked
// lanes, keeps a trail of the player's positions and smooths every steering
// request through a ring of the last 16.
struct AIDriver;
using DrivePatternUpdate = void (*)(AIDriver* driver, EnnemyCar* car, float dt);

inline constexpr int kDrivePatternCount = 68;
inline constexpr int kTrailLength = 64;
inline constexpr int kMoveRingLength = 16;
inline constexpr int kWaypointCapacity = 64;
inline constexpr int kPathPointCount = 17;

// Indexes of AIDriver::flags.
enum AIDriverFlag {
  kDriverFlagCrewRule = 0,       // the crew rule has fired (once per car)
  kDriverFlagEdgeRetreat = 1,    // the edge retreat has fired (once per car)
  kDriverFlagShock = 2,          // pattern 56 shock
  kDriverFlagWreckedPlayer = 3,  // the wrecked-player rule ran since the last pattern change
  kDriverFlagFlash = 4,          // pattern 56 flash: the player's crew aims at this car
  kDriverFlagWeaponSwap = 5,     // a boss weapon swap is under way
  kDriverFlagLaneSteering = 6,   // the lane check asks for the lane target this frame
};

// Fields 1-38 are saved in this order (1,073 bytes); the cached update function
// is looked up again after a load.
struct AIDriver {
  int32_t pattern = 0;                      // DrivePattern 0..67
  float desiredMove[2] = {};                // the (dx, dy) asked for; the smoothed move after steering
  float target[2] = {};                     // the point the pattern steers to
  float moveRing[kMoveRingLength][2] = {};  // the last 16 desired moves
  float rememberedPlayer[2] = {};           // pattern 52's snapshot of the player's position
  int32_t trailCursor = 0;                  // newest trail sample, 0..63
  int32_t ringCursor = 0;                   // next ring entry, 0..15
  float trailClock = 0.0f;                  // seconds since the last trail sample
  float trail[kTrailLength][2] = {};        // the player car's positions, one per 0.1 s
  float steeringGain = 4.0f;                // multiplies every move
  float stalemateTravel = 0.0f;
  float stalemateClock = 0.0f;
  float ownHealthAtCheck = 0.0f;
  float playerHealthAtCheck = 0.0f;
  float playerCrewHealthAtCheck = 0.0f;
  float stalematePeriod = 4.0f;             // 4..8 s
  float kindClock = 0.0f;                   // periodic re-pick of models 22-25, 98 and 106
  uint8_t scriptFlag = 0;                   // pattern 53's script; read by the gunners
  float spareFloat = 0.0f;
  float circlePhase = 0.0f;                 // pattern 50; pattern 56's second clock
  float curvePhases[4] = {};                // phase x, step x, phase y, step y (patterns 4-10)
  float curvePeriods[2] = {1.0f, 1.0f};     // x and y curve periods, 4..16
  uint8_t axisFlag = 0;                     // patterns 53 and 54; read by the gunners
  int32_t subState = 0;                     // script step of the scripted and boss patterns
  int32_t lastChoice = 0;                   // pattern 63's last branch; pattern 64's drop count
  float patternClock = 0.0f;                // seconds in the current script step
  int32_t waypointCursor = 0;
  int32_t waypoints[kWaypointCapacity] = {};  // PathPoints indexes
  int32_t waypointCount = 0;
  uint8_t flags[7] = {};                    // AIDriverFlag
  float laneTargetX = 0.0f;                 // x of the lane chosen by the lane check
  float mineClock = 0.0f;                   // models 52-55's mines; pattern 67's last bomber time
  float spareValue = 1.0f;                  // 1..3, drawn at reset
  float weaponSwapBlend = 1.0f;             // boss weapon swaps; models 100 and 102 ignore hull hits below 1
  float bossWear = 0.8f;                    // pattern 63; the offset of model 100's core part
  float mountExtension[4] = {0.0f, 0.05f, 0.1f, 0.15f};  // blade mounts of models 100 and 102, 0..1
  float edgeClock = 0.0f;                   // time spent at the road edge
  int32_t spareWord = 0;
  DrivePatternUpdate update = nullptr;      // not saved

  // Reset and no update function: Update does nothing until SetDrivePattern.
  void Init();
  // Clears the per-pattern state (the crew-rule, edge-retreat and lane flags and
  // the edge clock stay).
  void Reset();
  // At a car's set-up: clears the crew-rule and edge-retreat flags and starts
  // the edge clock at a random -0.1..0.1.
  void RollOffset();
  // One driving step of the car (the car runs it while not wrecked).
  void Update(EnnemyCar* car, float dt);
  // The pattern swaps of the driver's own rules (crew loss, edge, damage, the
  // periodic re-pick of some models).
  void ChoosePattern(EnnemyCar* car, float dt);
  // True when the car must steer to the lane target (set by the check).
  bool CheckLanes(EnnemyCar* car);
  // Models 52-55 lay a mine every second.
  void DropMines(EnnemyCar* car, float dt);
  // Re-picks the pattern when the fight has stalled.
  void CheckStalemate(EnnemyCar* car, float dt);
  // The sideways lane step of a car not yet on the road.
  void SteerToLaneTarget(EnnemyCar* car, float dt);
  // Every 0.1 s stores the player car's position in the next trail entry.
  void RecordPlayerTrail(float dt);
  // The trail sample k back from the newest, (cursor - k) mod 64.
  void GetTrailSample(int k, float* x, float* y) const;
  // Streams fields 1-38 (both directions); a bad value fails the load, and the
  // update function of the stored pattern (pattern 0 for any number outside
  // 0..67) is cached.
  void Serialize();
};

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

// What the cars read of an enemy car's driver: the DrivePattern in force and the
// driver's weapon-swap blend (models 100 and 102 ignore hull hits while it is
// below 1), whether the driver makes the car the player crew's forced target
// (they aim at it and fire as if the trigger were held), the second level (model
// 100's core offset), the extent of disc pair 0..3 (models 100 and 102), the
// script step (model 34's overlay) and the pattern clock (model 107's flash).
int GetEnemyDrivePattern(const EnnemyCar* car);
float GetEnemyDriverLevel(const EnnemyCar* car);
bool IsEnemyForcedTarget(const EnnemyCar* car);
float GetEnemyDriverSecondLevel(const EnnemyCar* car);
float GetEnemyDriverDiscExtent(const EnnemyCar* car, int pair);
int GetEnemyDriverSubState(const EnnemyCar* car);
float GetEnemyDriverClock(const EnnemyCar* car);
// The driver's lane step: steers the car sideways towards its lane target.
void SteerToLaneTarget(EnnemyCar* car, float dt);

// Every driver back to a fresh one and the pattern bags refilled (the game's
// state reset).
void ResetEnemyDrivers();

