// Minimal beam offsets of the model-102 car for contact combat: the car code
// does not give them yet, so the beam of a model-102 car whose seat-2 member
// holds weapon 65 stands where its arm's muzzle flash does.
#include "entities/cars.h"
#include "world/contact_combat.h"

bool GetModel102BeamOffset(const CarTemplate* car, int side, float* dx, float* dy) {
  if (car == nullptr || car->model != 102 || side < 0 || side > 1) return false;
  const Passenger* m = car->seat[2];
  if (m == nullptr || !m->active || m->dead || m->weapon != 65) return false;
  car->GetModel102ArmOffsetB(side == 1, dx, dy);
  return true;
}
