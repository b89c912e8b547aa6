// The cars among the long-lived objects: the player's car and the eight enemy
// car slots. They are defined with the other long-lived objects in
// road_objects/global_objects.cpp, whose single construction order gives them
// their save identities.
#pragma once

#include "cars/cars.h"

extern PlayerCar PlayerCarObject;
extern EnnemyCar EnnemyCars[8];
