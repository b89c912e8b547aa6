// The movement speed factor of a car model: the tuning table's entry, with the two
// rules that depend on the player car.
#include "cars/car_speed.h"

#include "cars/cars.h"
#include "trip/car_model_traits.h"
#include "tuning/tuning.h"

float GetTuningByKind(int carModel) {
  if (carModel == 63) {
    const float f = GetPlayerCarHealthFraction() * CarModelSpeedFactorEntry(63);
    return f < 0.01f ? 0.01f : f;
  }
  if (carModel == 41 && GetPlayerCarModel() == kTutorialCarModel) return CarModelSpeedFactorEntry(41) * 0.66f;
  return CarModelSpeedFactorEntry(carModel);
}
