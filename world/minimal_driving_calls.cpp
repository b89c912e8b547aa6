// What the trip end takes from the road objects' motion: stopping one, which
// stays minimal until the road objects' pools are driven by the world.
#include "world/trip_end_neighbours.h"

void StopRoadObjectMotion(AI*) {}
