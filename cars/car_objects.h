// The long-lived cars and crew records: the player car, the eight enemy cars, the
// passenger records of the laboratory and the stops, and the vehicles' paint
// surfaces. They are constructed once before the entry function, with the
// game's other long-lived objects, in the one fixed order of
// trip/start_up_order.h: that order gives every AI object its AiTable index and
// every paint surface its registry index, both identities in the save file.
// cars/car_objects.cpp defines them all but the enemy cars, whose class is the
// enemies' (enemies/enemy_car.h) and which enemies/enemy_car_objects.cpp
// defines; the cars reach those through their records (EnemyCarAt).
#pragma once

#include "engine/render/paint_surface.h"
#include "actors/passenger.h"
#include "cars/cars.h"

// The vehicles' 47 surfaces in construction order (registry indexes 0..46).
struct VehicleSurfaceSet {
  PaintSurface looks[5];       // S1..S5, the player's look surfaces
  PaintSurface leadLooks[10];  // the lead car's looks by look number
  PaintSurface slotLooks[14];  // two per enemy slot 1..7
  PaintSurface playerHit;
  PaintSurface enemyHit[8];  // one per enemy slot
  PaintSurface overlays[9];  // the player's, then enemy slots 0..7
};

extern Passenger LabSubject;
extern PlayerCar PlayerCarObject;
extern Passenger ShopOfferedPassenger;
extern Passenger ShopSecondPassenger;
extern Passenger ShopPassengers[4];
extern Passenger SwStopPassengers[4];
extern VehicleSurfaceSet VehicleSurfaces;

// The record of the enemy car in slot 0..7 (the slot is the caller's to keep in
// range). The enemies hand each car's record over (SetEnemyCarRecord) at the
// cars' start-up step, as the cars are built, before anything reads them; the
// game's state reset leaves the hand-over as it is.
EnemyCarRecord& EnemyCarAt(int slot);
void SetEnemyCarRecord(int slot, EnemyCarRecord* car);

// The car in slot 0..8 (slot 8 is the player car); null outside.
CarTemplate* GetCarSlot(int slot);
// The enemy slot 0..7 a car stands in; -1 for any other car, the player's too.
int EnemySlotOf(const CarTemplate* car);
// The slot 0..8 of a car as GetCarSlot numbers them: its enemy slot, else 8,
// which the player's car and any car outside the enemy slots share.
int CarSlotOf(const CarTemplate* car);
