// Minimal player-car query used by the crew melee until the player-car code
// provides it: the player's car is model 74 with its special running.
#include "entities/cars.h"
#include "entities/global_objects.h"

bool PlayerCar::IsModel74Active() {
  return PlayerCarObject.model == 74 && PlayerCarObject.specialActive != 0;
}
