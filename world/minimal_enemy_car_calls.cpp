// Minimal enemy-car calls of the driving frame: the boss test by model (the
// boss flag of the car record is not built), and the driver's trail record.
#include "entities/cars.h"

bool EnnemyCar::IsBossModel() const {
  const int m = model;
  return (m >= 27 && m <= 35) || (m >= 100 && m <= 103) || (m >= 106 && m <= 109);
}
void EnnemyCar::TickAiDriver(float) {}
