// Minimal gunner flags of the lead car as the driving frame sees them: the crew
// gunners' aim patterns are not built, so both read as clear.
#include "entities/cars.h"
#include "world/driving_neighbours.h"

bool IsLeadGunnerFlagSet() { return false; }
bool IsLeadGunnerAimPattern89() { return false; }
