// The set-up of an enemy car for a wave: its hull, crew, weapons, drive and aim
// patterns, mounts and looks (enemies/enemy_setup.cpp).
#pragma once

#include "actors/passenger.h"

// What a wave asks of one enemy car. The set-up may still change the model,
// the hull, the seat mask, seat 1's aim and weapon and the height (upgrades,
// early-stage swaps, boss phases, the escort's rules).
struct EnemyCarSetUp {
  // The car's place on the road.
  float x = 0.0f;
  float y = 0.0f;
  float hull = 0.0f;
  float crewHealth = 0.0f;
  // Seats 1-3 exist where bits 0-2 are set; the driver always does.
  int seatMask = 0;
  int drivePattern = 0;
  int model = 0;
  // Seats 1-3's aim patterns; 0 or 1 draws one.
  int aim[3] = {1, 1, 1};
  // Seats 1-3's weapons.
  int weapon[3] = {kNoWeapon, kNoWeapon, kNoWeapon};
};

// Sets up the current enemy car (SelectEnemyCar first) for a wave.
void SetUpEnemyCar(const EnemyCarSetUp& setUp);
