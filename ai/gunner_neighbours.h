// What the crew gunners read of the enemy driver that the driver record does
// not show yet: its target, script and axis flags, weapon-swap blend and the
// player's trail, and the road points and preset paths.
#pragma once

#include <cstdint>

struct AIDriver;

// The point the driver steers to.
void GetDriverTarget(const AIDriver* driver, float* x, float* y);
// Set by the script of drive pattern 53 / the scripts of 53 and 54.
bool GetDriverScriptFlag(const AIDriver* driver);
bool GetDriverAxisFlag(const AIDriver* driver);
// 1 unless a boss pattern is changing the crew's weapons.
float GetDriverWeaponSwapBlend(const AIDriver* driver);
// The player car's position `back` samples before the newest (0..63).
void GetDriverTrailSample(const AIDriver* driver, int back, float* x, float* y);

// The 17 fixed road points (x, y).
const float (*GetPathPoints())[2];
// The 38 preset waypoint lists: a count and up to 8 PathPoints indexes.
struct PresetPath {
  int32_t count;
  int32_t points[8];
};
const PresetPath* GetPresetPaths();
int GetPresetPathCount();
