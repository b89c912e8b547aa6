// Minimal player-car query for the cursor: no gunner until the car is built.
#include "engine/imports/entities.h"

bool PlayerCarHasGunner() { return false; }
