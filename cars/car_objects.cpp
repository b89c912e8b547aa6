// The long-lived cars' and crew records' objects of this folder: the
// laboratory's record, the player car, the stops' passenger records and the
// vehicles' paint surfaces, each built at its step of the start-up order
// (trip/start_up_order.h), and their start-up values.
#include "cars/car_objects.h"

#include "actors/start_up_values.h"
#include "engine/core/state_records.h"
#include "trip/start_up_order.h"

// The laboratory's test subject (AiTable 0).
GV_START_UP(kLabSubjectStep) Passenger LabSubject;
// The player car and its crew (1..5).
GV_START_UP(kPlayerCarStep) PlayerCar PlayerCarObject;
// The shop's passenger records (46, 47, 48..51).
GV_START_UP(kStopPassengersStep) Passenger ShopOfferedPassenger;
GV_START_UP(kStopPassengersStep) Passenger ShopSecondPassenger;
GV_START_UP(kStopPassengersStep) Passenger ShopPassengers[4];
// The S.W.! stop's passenger records (52..55).
GV_START_UP(kStopPassengersStep) Passenger SwStopPassengers[4];
// The vehicle paint surfaces (registry 0..46).
GV_START_UP(kVehicleSurfacesStep) VehicleSurfaceSet VehicleSurfaces;

// The enemy cars' records, handed over by the enemies as the cars are built.
namespace {
EnemyCarRecord* g_enemyCarRecords[8] = {};
}  // namespace

EnemyCarRecord& EnemyCarAt(int slot) { return *g_enemyCarRecords[slot]; }
void SetEnemyCarRecord(int slot, EnemyCarRecord* car) { g_enemyCarRecords[slot] = car; }

// ---- Their start-up values ----
//
// The game's state reset gives the cars and the crew records back every value
// they had when start-up construction ended (model, crew, hull, mounts, seats,
// drivers and gunners, timers), their AiTable indexes and seat links included.
// The paint surfaces own pixel buffers and textures and are not copied.
namespace {

struct CarCopies {
  StartUpValues<Passenger> labSubject{LabSubject};
  StartUpValues<PlayerCar> playerCar{PlayerCarObject};
  CarCopies() {
    RegisterStateReset(this, [](void* self) {
      auto* copies = static_cast<CarCopies*>(self);
      copies->labSubject.Restore();
      copies->playerCar.Restore();
    });
  }
};
GV_START_UP(kCarCopiesStep) CarCopies StartUpValuesOfTheCars;

struct StopPassengerCopies {
  StartUpValues<Passenger> shopOffered{ShopOfferedPassenger};
  StartUpValues<Passenger> shopSecond{ShopSecondPassenger};
  StartUpValues<Passenger> shopPassengers[4] = {
      StartUpValues<Passenger>{ShopPassengers[0]}, StartUpValues<Passenger>{ShopPassengers[1]},
      StartUpValues<Passenger>{ShopPassengers[2]}, StartUpValues<Passenger>{ShopPassengers[3]}};
  StartUpValues<Passenger> swStopPassengers[4] = {
      StartUpValues<Passenger>{SwStopPassengers[0]}, StartUpValues<Passenger>{SwStopPassengers[1]},
      StartUpValues<Passenger>{SwStopPassengers[2]}, StartUpValues<Passenger>{SwStopPassengers[3]}};
  StopPassengerCopies() {
    RegisterStateReset(this, [](void* self) {
      auto* copies = static_cast<StopPassengerCopies*>(self);
      copies->shopOffered.Restore();
      copies->shopSecond.Restore();
      for (StartUpValues<Passenger>& p : copies->shopPassengers) p.Restore();
      for (StartUpValues<Passenger>& p : copies->swStopPassengers) p.Restore();
    });
  }
};
GV_START_UP(kStopPassengerCopiesStep) StopPassengerCopies StartUpValuesOfTheStopPassengers;

}  // namespace
