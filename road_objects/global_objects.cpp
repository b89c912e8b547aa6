// The road-object pools, built at their step of the start-up order
// (trip/start_up_order.h), each element whole (with its riders or pilot) before
// the next, and their start-up values.
#include "road_objects/global_objects.h"

#include "actors/start_up_values.h"
#include "engine/core/state_records.h"
#include "trip/start_up_order.h"

#define GV_STARTUP_OBJECT GV_START_UP(kRoadObjectPoolsStep)

// AiTable from 56, 1024 elements each.
GV_STARTUP_OBJECT EntityPool<Junk, 1024> JunkPool;
GV_STARTUP_OBJECT EntityPool<Truck, 1024> TruckPool;
GV_STARTUP_OBJECT EntityPool<Oil, 1024> OilPool;
GV_STARTUP_OBJECT EntityPool<Pedestrian, 1024> PedestrianPool;
GV_STARTUP_OBJECT EntityPool<PotHole, 1024> PotHolePool;
GV_STARTUP_OBJECT EntityPool<RPG, 1024> RpgPool;
GV_STARTUP_OBJECT EntityPool<SuicideBomber, 1024> SuicideBomberPool;
GV_STARTUP_OBJECT EntityPool<Moto, 1024> MotoPool;
GV_STARTUP_OBJECT EntityPool<Gyro, 1024> GyroPool;
GV_STARTUP_OBJECT EntityPool<Mine, 1024> MinePool;

// ---- Their start-up values ----
//
// The game's state reset gives every element of the pools back the values it had
// when start-up construction ended (a motorbike's riders are never set up again
// after start-up). The pools' use counters and the world lists are emptied by
// their own units' resets.
namespace {

struct RoadObjectCopies {
  StartUpValues<EntityPool<Junk, 1024>> junk{JunkPool};
  StartUpValues<EntityPool<Truck, 1024>> trucks{TruckPool};
  StartUpValues<EntityPool<Oil, 1024>> oil{OilPool};
  StartUpValues<EntityPool<Pedestrian, 1024>> pedestrians{PedestrianPool};
  StartUpValues<EntityPool<PotHole, 1024>> potHoles{PotHolePool};
  StartUpValues<EntityPool<RPG, 1024>> rpgs{RpgPool};
  StartUpValues<EntityPool<SuicideBomber, 1024>> bombers{SuicideBomberPool};
  StartUpValues<EntityPool<Moto, 1024>> motos{MotoPool};
  StartUpValues<EntityPool<Gyro, 1024>> gyros{GyroPool};
  StartUpValues<EntityPool<Mine, 1024>> mines{MinePool};

  void Restore() {
    junk.Restore();
    trucks.Restore();
    oil.Restore();
    pedestrians.Restore();
    potHoles.Restore();
    rpgs.Restore();
    bombers.Restore();
    motos.Restore();
    gyros.Restore();
    mines.Restore();
  }

  RoadObjectCopies() {
    RegisterStateReset(this, [](void* self) { static_cast<RoadObjectCopies*>(self)->Restore(); });
  }
};
GV_START_UP(kRoadObjectCopiesStep) RoadObjectCopies StartUpValuesOfTheRoadObjects;

}  // namespace
