// Minimal enemy-car call of the driving frame: the driver's record of the
// player's trail stays with the driver code, which is not built.
#include "entities/cars.h"

void EnnemyCar::TickAiDriver(float) {}
