// The long-lived objects of the game that own AiTable or paint-surface registry
// entries, constructed once before the entry function in one fixed order
// (global_objects.cpp) and destroyed in the reverse order after it returns. That
// order gives every AI object its AiTable index and every paint surface its
// registry index: both are identities in the save file.
#pragma once

#include "engine/render/paint_surface.h"
#include "cars/car_objects.h"
#include "cars/cars.h"
#include "actors/passenger.h"
#include "road_objects/road_objects.h"

// The vehicles' 47 surfaces in construction order (registry indexes 0..46).
struct VehicleSurfaceSet {
  PaintSurface looks[5];       // S1..S5, the player's look surfaces
  PaintSurface leadLooks[10];  // the lead car's looks by look number
  PaintSurface slotLooks[14];  // two per enemy slot 1..7
  PaintSurface playerHit;
  PaintSurface enemyHit[8];  // one per enemy slot
  PaintSurface overlays[9];  // the player's, then enemy slots 0..7
};

// The crews' 36 wound surfaces (registry indexes 47..82).
struct CrewSurfaceSet {
  PaintSurface player[4];
  PaintSurface enemy[32];  // car k's seat s at 4k + s
};

extern Passenger LabSubject;
extern Passenger ShopOfferedPassenger;
extern Passenger ShopSecondPassenger;
extern Passenger ShopPassengers[4];
extern Passenger SwStopPassengers[4];
extern EntityPool<Junk, 1024> JunkPool;
extern EntityPool<Truck, 1024> TruckPool;
extern EntityPool<Oil, 1024> OilPool;
extern EntityPool<Pedestrian, 1024> PedestrianPool;
extern EntityPool<PotHole, 1024> PotHolePool;
extern EntityPool<RPG, 1024> RpgPool;
extern EntityPool<SuicideBomber, 1024> SuicideBomberPool;
extern EntityPool<Moto, 1024> MotoPool;
extern EntityPool<Gyro, 1024> GyroPool;
extern EntityPool<Mine, 1024> MinePool;
extern VehicleSurfaceSet VehicleSurfaces;
extern CrewSurfaceSet CrewSurfaces;
extern EntityPool<Bullets, 512> BulletPool;

// The car in slot 0..8 (slot 8 is the player car); null outside.
CarTemplate* GetCarSlot(int slot);
