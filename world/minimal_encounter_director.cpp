// Minimal encounter director: a stage entry sets up no wave (the enemy cars and
// road objects in place stay as they are), and the repeat counter the victims
// list clears does not exist yet.
#include "world/driving_neighbours.h"
#include "world/trip_end_neighbours.h"

void EncounterDirector() {}
void ClearRepeatCount() {}
