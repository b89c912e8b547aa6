// Minimal player-car query for the cursor: no gunner until the car is built.
#include "entities/services.h"

bool PlayerCarHasGunner() { return false; }
