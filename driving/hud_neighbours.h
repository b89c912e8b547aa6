// What the HUD, the route signs and the encounter banner need from the units
// around them: the fork plan and its route predicates (the encounter director's
// header), the milestone picture screen, the shop's shelf and icons, the
// passenger offer and the laboratory.
// Until a unit is built, a minimal_<unit>.cpp keeps the least of it.
#pragma once

#include <cstdint>

struct Passenger;
struct TextureRecord;

// ---- Fork plan and route predicates ----
// The fork plan's predicates (each false while the final special run is
// planned), its kinds, kilometres and codes, the milestones and the repeat count.
#include "road/encounter_director.h"

// ---- Picture screens ----
#include "trip/picture_screen_state.h"

// ---- Shop ----
// The shelf, the passenger offer and the icons of items, services and seat
// modules.
#include "economy/shop_catalogue.h"
#include "economy/shop_stock.h"

// ---- Laboratory ----
#include "economy/laboratory_state.h"
