// Inside the enemy driver: the tables of the 68 drive patterns and the helpers
// the pattern groups share.
#pragma once

#include "enemies/enemy_driver.h"

struct CarTemplate;

using DrivePatternEnter = void (*)(AIDriver* driver);

// Enter and update functions of pattern 0..67 (the caller keeps the number in range).
DrivePatternEnter GetDrivePatternEnter(int pattern);
DrivePatternUpdate GetDrivePatternUpdate(int pattern);

// One row of a group's dispatch table: the patterns first..last (the pattern
// number is the data's own key), the design's name of the pattern or range and
// what it does, and the enter and update functions they share.
struct DrivePatternRow {
  int first;
  int last;
  const char* name;
  const char* does;
  DrivePatternEnter enter;
  DrivePatternUpdate update;
};

// Writes the rows into the tables indexed by pattern number.
template <int N>
void FillDrivePatternRows(const DrivePatternRow (&rows)[N], DrivePatternEnter* enter, DrivePatternUpdate* update) {
  for (const DrivePatternRow& row : rows) {
    for (int p = row.first; p <= row.last; ++p) {
      enter[p] = row.enter;
      update[p] = row.update;
    }
  }
}

// The groups' tables, filled by each group's file.
void FillPlainPatterns(DrivePatternEnter* enter, DrivePatternUpdate* update);     // 0..47
void FillScriptedPatterns(DrivePatternEnter* enter, DrivePatternUpdate* update);  // 48..62
void FillBossPatterns(DrivePatternEnter* enter, DrivePatternUpdate* update);      // 63..67

// Motion without smoothing: x += speed x gain x (target x - x) x dt x scale, the same for y.
void MoveDirect(AIDriver* driver, EnnemyCar* car, float dt, float scale);
// A new pattern from the current region's bag.
int DrawRegionDrivePattern();
float CarWidth(const CarTemplate* car);
float CarHeight(const CarTemplate* car);
// The next script step of pattern 55 (the lane sweeps) and the next boss
// narration clip of pattern 65 (the blade runs), each from its own small bag.
int DrawPattern55Step();
int DrawBossClip();
void ShuffleBossClips();
// Both bags back to their start order (a new run, tests).
void ResetDrivePatternBags();
// The lane sweeps' step bag alone (pattern 55; enemies/drive_patterns_scripted.cpp
// keeps it).
void ResetSweepStepBag();

// Shared pattern helpers.
namespace drive {
bool Coin();          // rand() & 1
bool OneInFour();     // (rand() & 3) == 0
int RandomPoint();    // rand() % 17
float PointX(int i);
float PointY(int i);
float ClampX(float x);  // 0.22..0.78
// Steers toward the target with the move (target - car); true when the
// averaged move is below the threshold on both axes.
bool SteerToTarget(AIDriver* d, EnnemyCar* car, float dt, float threshold);
float PlayerX();
float PlayerY();
float PlayerWidth();
// The player's x moved away from the centre, clamped.
float PushedPlayerX();
// A step of n seconds: true (clock cleared) once the clock exceeds n.
bool StepDone(AIDriver* d, float n);
// The scripted patterns' nudge of the target back toward the road band.
void BandKeep(AIDriver* d, EnnemyCar* car, float dt);
}  // namespace drive
