// The order in which the game's long-lived objects are constructed before the
// entry function runs.
//
// Each object is defined in the folder of its own class, and its step here
// places it in one order across those translation units (GCC orders static
// construction by init priority across the whole program; destruction runs in
// the reverse order after the entry function returns). The steps run after the
// tuning registry is filled (priority 101) and the random generator's reset is
// registered (102), and before the built-in tuning values are applied, so the
// constructors that read tuning values see their source defaults (kCrewHealth
// 100, kCrewClockRate 16, 16, 8, 24, 16, kCarHullHealth 200), and the random
// numbers they draw come from the generator before the entry function seeds it
// (the same on every run).
//
// Each AI object takes the next AiTable index and each paint surface the next
// registry index as it is constructed; those indexes are the objects' identities
// in the save file, so this order must not change:
//
//   AiTable: 0 the laboratory's passenger record; 1..5 the player car and its
//   crew; 6..45 the eight enemy cars (car k at 6 + 5k, its crew after it); 46
//   the shop's offered record, 47 its second record, 48..51 its four records;
//   52..55 the S.W.! stop's four records; from 56 the road-object pools of 1024
//   (Junk, Truck, Oil, Pedestrian, PotHole, RPG, SuicideBomber one index each,
//   Moto three: the bike and its two riders, Gyro two: the gyrocopter and its
//   pilot, Mine one); then the 512 projectiles, the last entries.
//
//   Paint surfaces: 0..46 the vehicles' (S1..S5, 10 lead looks, 14 slot looks,
//   the player hit surface, 8 enemy hit surfaces, 9 overlays), 47..82 the crews'
//   wound surfaces (the player's four, then 8 enemy cars x 4 seats).
//
// Then the record of the calls a lower folder makes into a higher one is
// installed (trip/game_events.h): wiring, not state, so no copy is taken of it.
//
// Last come the start-up copies of these objects (actors/start_up_values.h),
// taken once every object above is built, before the entry function (or a test
// program) changes anything, and registered for the game's state reset then, so
// each restore runs before the other units' resets of the same objects.
#pragma once

enum StartUpStep : int {
  kLabSubjectStep = 201,   // cars/car_objects.cpp
  kPlayerCarStep,          // cars/car_objects.cpp
  kEnemyCarsStep,          // enemies/enemy_car_objects.cpp
  kStopPassengersStep,     // cars/car_objects.cpp: the shop's and the S.W.! stop's records
  kRoadObjectPoolsStep,    // road_objects/global_objects.cpp
  kVehicleSurfacesStep,    // cars/car_objects.cpp
  kCrewSurfacesStep,       // actors/crew_surfaces.cpp
  kProjectilesStep,        // effects/bullet_pool.cpp
  // The calls lower folders make into higher ones (trip/game_events.h), filled
  // in before any test program or the entry function runs.
  kGameEventsStep,         // screens/game_events_install.cpp
  // The start-up copies, in the objects' order.
  kCarCopiesStep,            // cars/car_objects.cpp: the laboratory's record, the player car
  kEnemyCarCopiesStep,       // enemies/enemy_car_objects.cpp
  kStopPassengerCopiesStep,  // cars/car_objects.cpp
  kRoadObjectCopiesStep,     // road_objects/global_objects.cpp
  kProjectileCopiesStep,     // effects/bullet_pool.cpp
};

#define GV_START_UP(step) __attribute__((init_priority(step)))
