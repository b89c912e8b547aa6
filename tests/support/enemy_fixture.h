// Shared helpers of the enemy-car tests: a trip in a chosen region and stage,
// and a seeded set-up of one enemy slot.
#pragma once

#include "engine/core/game_random.h"
#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "cars/car_objects.h"
#include "trip/shuffle_bags.h"
#include "enemies/enemy_driver.h"
#include "enemies/enemy_setup.h"
#include "road_objects/global_objects.h"
#include "trip/encounter_state.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"

namespace enemy_test {

// Consecutive seeds give nearly the same first draw: spread them first.
inline void Seed(uint32_t seed) { GameSrand(seed * 2654435761u + 0x9E3779B9u); }

inline void SetRegion(int region) { SetRegionFlags(region <= 0 ? 0 : (1 << (region - 1))); }

struct Wave {
  int slot = 1;
  int model = 0;
  int region = 2;
  int stage = 5;
  int seatMask = 7;
  int drivePattern = 0;
  int aim[3] = {2, 3, 4};
  int weapon[3] = {0, 1, 2};
  float x = 0.5f;
  float y = -0.2f;
  float hull = 100.0f;
  float crew = 100.0f;
  uint32_t seed = 1;
};

inline EnnemyCar& SetUpWave(const Wave& w) {
  SetRegion(w.region);
  CurrentTrip.stageNumber = w.stage;
  SelectEnemyCar(w.slot);
  Seed(w.seed);
  SetUpEnemyCar({.x = w.x,
                 .y = w.y,
                 .hull = w.hull,
                 .crewHealth = w.crew,
                 .seatMask = w.seatMask,
                 .drivePattern = w.drivePattern,
                 .model = w.model,
                 .aim = {w.aim[0], w.aim[1], w.aim[2]},
                 .weapon = {w.weapon[0], w.weapon[1], w.weapon[2]}});
  return EnnemyCars[w.slot];
}

inline int CountMounts(const CarTemplate& car) {
  int n = 0;
  for (int i = 0; i < 8; ++i) n += car.mounts.mountType[i] != 0 ? 1 : 0;
  return n;
}

}  // namespace enemy_test
