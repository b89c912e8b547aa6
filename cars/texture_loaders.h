// Start-up texture loaders of the crews, the vehicles and the road objects.
//
// The crew and road-object loaders are static operations of their classes.
#pragma once

#include "actors/passenger.h"     // Passenger::LoadTextures: 1853 registrations, 425 with empty names: 1428 rows
#include "road_objects/road_objects.h"  // the road objects' loaders
#include "cars/vehicle_texture_bank.h"  // LoadVehicleTextures: 909 registrations, 19 with empty names: 890 rows
