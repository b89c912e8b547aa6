// Start-up texture loaders of the crews and the vehicles (the road objects' are
// in road_objects/texture_loaders.h).
//
// The crew loader is a static operation of its class.
#pragma once

#include "actors/passenger.h"     // Passenger::LoadTextures: 1853 registrations, 425 with empty names: 1428 rows
#include "cars/vehicle_texture_bank.h"  // LoadVehicleTextures: 909 registrations, 19 with empty names: 890 rows
