// Start-up texture loaders of the road objects: static operations of their
// classes (Moto, Junk, Truck, Oil, Pedestrian, PotHole, RPG, SuicideBomber, Mine,
// Gyro), run in the order of the road objects' texture table.
#pragma once

#include "road_objects/road_objects.h"  // the road objects' loaders

// The road objects' loaders, in their table's order (it keeps its place, and
// name, in the start-up order).
void BuildCarModelDecks();
