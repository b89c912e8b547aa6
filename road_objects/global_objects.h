// The long-lived objects of the game that own AiTable or paint-surface registry
// entries are constructed once before the entry function in one fixed order
// (trip/start_up_order.h) and destroyed in the reverse order after it returns.
// That order gives every AI object its AiTable index and every paint surface its
// registry index: both are identities in the save file. Each object is defined
// in the folder of its class and declared in the header of the lowest folder
// that reads it: the cars and the crew records in cars/car_objects.h, the crews'
// wound surfaces in actors/passenger.h, the projectiles in effects/bullets.h.
// The road-object pools are declared here and defined in global_objects.cpp.
#pragma once

#include "road_objects/road_objects.h"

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
