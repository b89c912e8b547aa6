// Minimal player-car query used by the crew melee until the player-car code
// provides it: the player's car is model 74 with its special running.
#include "entities/cars.h"
#include "world/trip_state.h"

bool PlayerCar::IsModel74Active() {
  const PlayerCar* car = GetPlayerCar();
  return car != nullptr && car->model == 74 && car->specialActive != 0;
}
