// The eight enemy cars, built at their step of the start-up order
// (trip/start_up_order.h), the hand-over of their records to the cars, and
// their start-up values.
#include "actors/start_up_values.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "engine/core/state_records.h"
#include "trip/start_up_order.h"

// The enemy cars in slot order (AiTable 6..45).
GV_START_UP(kEnemyCarsStep) EnnemyCar EnnemyCars[8];

namespace {

// The cars and the road objects read the enemy cars through their records: each
// car's record is handed over as soon as the cars are built (same step, after
// them).
struct EnemyCarHandOver {
  EnemyCarHandOver() {
    for (int slot = 0; slot < 8; ++slot) SetEnemyCarRecord(slot, &EnnemyCars[slot]);
  }
};
GV_START_UP(kEnemyCarsStep) EnemyCarHandOver HandOverOfTheEnemyCars;

// The game's state reset gives each enemy car back every value it had when
// start-up construction ended, its AiTable indexes and seat links included.
struct EnemyCarCopies {
  StartUpValues<EnnemyCar> cars[8] = {
      StartUpValues<EnnemyCar>{EnnemyCars[0]}, StartUpValues<EnnemyCar>{EnnemyCars[1]},
      StartUpValues<EnnemyCar>{EnnemyCars[2]}, StartUpValues<EnnemyCar>{EnnemyCars[3]},
      StartUpValues<EnnemyCar>{EnnemyCars[4]}, StartUpValues<EnnemyCar>{EnnemyCars[5]},
      StartUpValues<EnnemyCar>{EnnemyCars[6]}, StartUpValues<EnnemyCar>{EnnemyCars[7]}};
  EnemyCarCopies() {
    RegisterStateReset(this, [](void* self) {
      for (StartUpValues<EnnemyCar>& c : static_cast<EnemyCarCopies*>(self)->cars) c.Restore();
    });
  }
};
GV_START_UP(kEnemyCarCopiesStep) EnemyCarCopies StartUpValuesOfTheEnemyCars;

}  // namespace
