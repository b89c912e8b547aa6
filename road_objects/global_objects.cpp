// Start-up construction of the game's long-lived objects.
//
// Every object here is constructed before the entry function runs, in the order
// of definition below (one translation unit, one init priority, so the order is
// the order written). It runs after the tuning registry is filled (priority 101)
// and before the built-in tuning values are applied, so the constructors that
// read tuning values see their source defaults (kCrewHealth 100, kCrewClockRate
// 16, 16, 8, 24, 16, kCarHullHealth 200), and the random numbers they draw come
// from the generator before the entry function seeds it (the same on every run).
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
// The objects of the screens, stops and effects that own no table entry
// (widgets, sprite lists, particle pools, locks) are constructed by their own
// modules. Destruction runs in the reverse order after the entry function
// returns: the projectiles, the paint surfaces (each frees its pixel copy), the
// road-object pools, the stops' records, the enemy cars, the player car, the
// laboratory's record.
#include "road_objects/global_objects.h"

#include "actors/passenger.h"
#include "actors/start_up_values.h"
#include "cars/car_objects.h"
#include "effects/bullets.h"
#include "engine/core/state_records.h"

#define GV_STARTUP_OBJECT __attribute__((init_priority(200)))

// The laboratory's test subject (AiTable 0).
GV_STARTUP_OBJECT Passenger LabSubject;
// The player car and its crew (1..5).
GV_STARTUP_OBJECT PlayerCar PlayerCarObject;
// The enemy cars in slot order (6..45).
GV_STARTUP_OBJECT EnnemyCar EnnemyCars[8];
// The shop's passenger records (46, 47, 48..51).
GV_STARTUP_OBJECT Passenger ShopOfferedPassenger;
GV_STARTUP_OBJECT Passenger ShopSecondPassenger;
GV_STARTUP_OBJECT Passenger ShopPassengers[4];
// The S.W.! stop's passenger records (52..55).
GV_STARTUP_OBJECT Passenger SwStopPassengers[4];
// The road-object pools, each element whole (with its riders or pilot) before the next.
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
// The vehicle paint surfaces (registry 0..46).
GV_STARTUP_OBJECT VehicleSurfaceSet VehicleSurfaces;
// The crew wound surfaces (registry 47..82).
GV_STARTUP_OBJECT CrewSurfaceSet CrewSurfaces;
// The projectiles (the last 512 AiTable entries).
GV_STARTUP_OBJECT EntityPool<Bullets, 512> BulletPool;

// ---- Their start-up values ----
//
// The game's state reset gives the cars and the crew records back every value
// they had when start-up construction ended (model, crew, hull, mounts, seats,
// drivers and gunners, timers), their AiTable indexes and seat links included,
// and so does every element of the road-object pools and the projectiles (a
// motorbike's riders are never set up again after start-up): the copies below
// are taken right after the objects above are built, before the entry function
// (or a test program) changes anything, and the reset copies them back. The
// pools' use counters and the world lists are then emptied by their own units'
// resets. The paint surfaces own pixel buffers and textures and are not copied.
namespace {

struct StartUpCopies {
  StartUpValues<Passenger> labSubject{LabSubject};
  StartUpValues<PlayerCar> playerCar{PlayerCarObject};
  StartUpValues<EnnemyCar> enemyCars[8] = {
      StartUpValues<EnnemyCar>{EnemyCarAt(0)}, StartUpValues<EnnemyCar>{EnemyCarAt(1)},
      StartUpValues<EnnemyCar>{EnemyCarAt(2)}, StartUpValues<EnnemyCar>{EnemyCarAt(3)},
      StartUpValues<EnnemyCar>{EnemyCarAt(4)}, StartUpValues<EnnemyCar>{EnemyCarAt(5)},
      StartUpValues<EnnemyCar>{EnemyCarAt(6)}, StartUpValues<EnnemyCar>{EnemyCarAt(7)}};
  StartUpValues<Passenger> shopOffered{ShopOfferedPassenger};
  StartUpValues<Passenger> shopSecond{ShopSecondPassenger};
  StartUpValues<Passenger> shopPassengers[4] = {
      StartUpValues<Passenger>{ShopPassengers[0]}, StartUpValues<Passenger>{ShopPassengers[1]},
      StartUpValues<Passenger>{ShopPassengers[2]}, StartUpValues<Passenger>{ShopPassengers[3]}};
  StartUpValues<Passenger> swStopPassengers[4] = {
      StartUpValues<Passenger>{SwStopPassengers[0]}, StartUpValues<Passenger>{SwStopPassengers[1]},
      StartUpValues<Passenger>{SwStopPassengers[2]}, StartUpValues<Passenger>{SwStopPassengers[3]}};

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
  StartUpValues<EntityPool<Bullets, 512>> bullets{BulletPool};

  static EnnemyCar& EnemyCarAt(int k) { return EnnemyCars[k]; }

  void Restore() {
    labSubject.Restore();
    playerCar.Restore();
    for (StartUpValues<EnnemyCar>& c : enemyCars) c.Restore();
    shopOffered.Restore();
    shopSecond.Restore();
    for (StartUpValues<Passenger>& p : shopPassengers) p.Restore();
    for (StartUpValues<Passenger>& p : swStopPassengers) p.Restore();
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
    bullets.Restore();
  }
};

// Built after every start-up object above (same translation unit, same
// priority), and registered then: the restore runs before the other units'
// resets of these objects (the player car's timers, the enemy cars' hit spots).
struct StartUpObjectValues {
  StartUpCopies copies;
  StartUpObjectValues() {
    RegisterStateReset(this, [](void* self) { static_cast<StartUpObjectValues*>(self)->copies.Restore(); });
  }
};
GV_STARTUP_OBJECT StartUpObjectValues StartUpValuesOfTheObjects;

}  // namespace
