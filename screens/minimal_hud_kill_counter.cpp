// Minimal HUD kill counter of the victims list: the HUD is not built yet, so
// the counter draws nothing.
#include "world/trip_end_neighbours.h"

void DrawKillCounter() {}
