// Minimal shop stock of the model-99 encounter: the shelf stays as it is.
#include "world/driving_neighbours.h"

void RollEncounterShopStock() {}
