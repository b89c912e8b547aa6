// The enemy car's driving brain and the aiming controller of each of its seats
// (ai/crew_gunner.h): the records the car embeds and the fields the car code
// reads and writes. The drive patterns are not built yet:
// ai/minimal_enemy_driver.cpp keeps the least of their behaviour.
#pragma once

#include <cstdint>

#include "ai/crew_gunner.h"

struct EnnemyCar;
struct Passenger;

struct AIDriver {
  int32_t drivePattern = 0;     // the DrivePattern in force (62: the mirror car)
  float level = 1.0f;           // models 100 and 102 ignore hull hits below 1
  float coreLevel = 0.0f;       // offset of model 100's core part
  float discExtent[4] = {};     // discs of models 100 and 102 show at 0.5 and above
  int32_t subState = 0;         // model 34's overlay shows in sub-states 1-4 and 8
  float clock = 0.0f;           // model 107 flashes between 3.5 and 3.75
  float armValue = 0.0f;        // read by the model-102 arm and beam offsets
  uint8_t flags[3] = {};        // RollOffset clears the first two; the third is read with
  float timeAccumulator = 0.0f;  // the accumulator by IsCurrentEnemyDriverFlagged
  uint8_t forcedTarget = 0;     // the player's crew aims at this car while set
  float laneOffset = 0.0f;
  uint8_t hasHandler = 0;       // a pattern handler is bound (Update does nothing without)
  float trail[64][2] = {};      // the player car's recent positions
  int32_t trailPosition = 0;
  float trailClock = 0.0f;

  // Clears the state; no pattern handler until SetDrivePattern.
  void Init();
  // Clears the first two flag bytes and draws the lane offset (Random01 - 0.5) x 0.2.
  void RollOffset();
  // One driving step of the car.
  void Update(EnnemyCar* car, float dt);
  // Every 0.1 s of accumulated time stores the player car's position in the ring.
  void RecordPlayerTrail(float dt);
  // Streams the record (both directions); a bad value fails the load.
  void Serialize();
};

void SetDrivePattern(AIDriver* driver, int pattern);

