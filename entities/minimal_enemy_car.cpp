// Minimal enemy car: constructed with its kind and side; its driver, gunners,
// set-up, update and contacts belong to the enemy-car code not built yet.
#include "entities/cars.h"

EnnemyCar::EnnemyCar() {
  kind = kEntityEnnemyCar;
  side = 1;
}

void EnnemyCar::Update(float) {}
void EnnemyCar::OnContact(AI*) {}
