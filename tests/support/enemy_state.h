// Writes straight into the enemy cars' driver and gunner state, for tests that
// set a car up in a given pattern, drawing phase or burst state without driving
// it there. Slots are 0..7; seats 0..3.
#pragma once

#include "enemies/enemy_driver.h"
#include "enemies/enemy_car.h"
#include "cars/car_objects.h"
#include "effects/bullets.h"
#include "road_objects/road_objects.h"

// The driver's pattern and weapon-swap blend level.
inline void SetEnemyDriver(int slot, int pattern, float level) {
  EnnemyCars[slot].aiDriver.pattern = pattern;
  EnnemyCars[slot].aiDriver.weaponSwapBlend = level;
}
// The forced-target flag: the player's crew aims at that car.
inline void SetEnemyForcedTarget(int slot, bool forced) {
  EnnemyCars[slot].aiDriver.flags[kDriverFlagFlash] = forced ? 1 : 0;
}
// The driver's drawing state (null extents: all zero).
inline void SetEnemyDriverDrawState(int slot, float secondLevel, const float discExtents[4], int subState,
                                    float clock) {
  AIDriver& d = EnnemyCars[slot].aiDriver;
  d.bossWear = secondLevel;
  for (int i = 0; i < 4; ++i) d.mountExtension[i] = discExtents ? discExtents[i] : 0.0f;
  d.subState = subState;
  d.patternClock = clock;
}
// Every driver's drawing state back to zero.
inline void ResetEnemyDriverDrawState() {
  for (int i = 0; i < 8; ++i) SetEnemyDriverDrawState(i, 0.0f, nullptr, 0, 0.0f);
}
// Closes or opens the burst gate of one seat.
inline void SetEnemyBurstGate(int slot, int seat, bool closed) { EnnemyCars[slot].gunner[seat].fireAllowed = closed ? 0 : 1; }
