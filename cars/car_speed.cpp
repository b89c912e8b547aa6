// The movement speed factor of a car model: the tuning table's entry, with the two
// rules that depend on the player car.
#include "cars/car_speed.h"

#include "cars/cars.h"
#include "trip/car_model_traits.h"
#include "tuning/tuning.h"

float GetTuningByKind(int carModel) {
  if (carModel == kJalopyModel) {
    const float f = GetPlayerCarHealthFraction() * CarModelSpeedFactorEntry(kJalopyModel);
    return f < 0.01f ? 0.01f : f;
  }
  if (carModel == kKinkyWinkyModel && GetPlayerCarModel() == kTutorialCarModel)
    return CarModelSpeedFactorEntry(kKinkyWinkyModel) * 0.66f;
  return CarModelSpeedFactorEntry(carModel);
}
