// Minimal tutorial step of the driving draw: nothing to show yet.
#include "world/driving_neighbours.h"

void UpdateTutorial() {}
