// Minimal encounter director: a stage entry sets up no wave; the enemy cars and
// road objects in place stay as they are.
#include "world/driving_neighbours.h"

void EncounterDirector() {}
