// Minimal enemy drivers and gunners as the driving frame sees them: a bumped car
// keeps its pattern, a car not yet on the road does not steer, and the lead car's
// driver step and gunner flags read as none.
#include "entities/cars.h"
#include "world/driving_neighbours.h"

void PickRegionDrivePattern(EnnemyCar*) {}
int GetLeadDriverStep() { return 0; }
float GetLeadDriverStepClock() { return 0.0f; }
