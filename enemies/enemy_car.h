// The enemy car: its class (the update, the crew's shooting, the special
// models' rules and the save stream over the record the cars keep,
// EnemyCarRecord in cars/cars.h), its eight objects (enemies/enemy_car_objects.cpp)
// and the reset of the state the enemy-car code keeps between frames (hit spots,
// model 99's zones, the stage of the lead car's last launch-stock roll). The
// lower folders reach the eight cars through their records (EnemyCarAt,
// cars/car_objects.h), which the enemies hand over as the cars are built.
#pragma once

#include "cars/cars.h"
// The drivers' and gunners' steps are their units' own (enemies/enemy_driver.h and
// enemies/crew_gunner.h).
#include "enemies/enemy_driver.h"

struct EnnemyCar : EnemyCarRecord {
  EnnemyCar();
  void Update(float dt) override;
  void OnContact(AI* other) override;
  // The crew's shooting step: the gunners of seats 1-3 (and seat 0 on the
  // convoy models) aim and fire; timers that all meet at 0 are staggered.
  void ShootCrew(float dt);
  void RecordPlayerTrail(float dt);
  bool IsBossModel() const;
  // The model rules every car has (CarTemplate::UpdateSpecialModel), then the
  // escort bosses' calls for cars: boss 106 deploys a car at the top edge into
  // a spent slot, boss 108 refills its escort. Defined with the enemy car's
  // update (enemies/enemy_car.cpp).
  void UpdateSpecialModel(float dt);
  // Model 35 sends a new member into each dead seat while its stock lasts.
  void UpdateModel35(float dt);
  // Models 44-51 change their drive pattern every 5 seconds.
  void UpdateModels44to51(float dt);
  // Streams the car (both directions); a bad value fails the load.
  void Save();
  // The driver's record of the player's trail, once per frame for every slot.
  void TickAiDriver(float dt);

 protected:
  // Copied only for the start-up values (see CarTemplate).
  EnnemyCar(const EnnemyCar&) = default;
  EnnemyCar& operator=(const EnnemyCar&) = default;
  friend class StartUpValues<EnnemyCar>;
};

// The eight enemy cars in slot order, built at their step of the start-up order
// (trip/start_up_order.h) with AiTable indexes 6..45.
extern EnnemyCar EnnemyCars[8];

// The enemy car a record belongs to: every EnemyCarRecord is the base of an
// EnnemyCar (its constructor is the enemy car's alone), so the records the cars
// hand out (GetCurrentEnemyCar, EnemyCarAt) lead back to their cars.
inline EnnemyCar* AsEnnemyCar(EnemyCarRecord* car) { return static_cast<EnnemyCar*>(car); }
inline const EnnemyCar* AsEnnemyCar(const EnemyCarRecord* car) { return static_cast<const EnnemyCar*>(car); }

void ResetEnemyCars();
// Forgets the stage of the lead car's last launch-stock roll (a new run).
void ResetEnemyLaunchStockStage();

// A wreck test of the car in an enemy slot 0..7 that only reads the car (the
// tutorial trip's playlist rule).
bool IsCarSlotWrecked(int slot);
