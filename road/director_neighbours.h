// What the encounter director and the fork plan need from units around them
// that are built elsewhere: the laboratory's occupancy and its return count-down,
// and the milestone picture of the picture screen. The laboratory is
// economy/laboratory_state.cpp's, the picture trip/picture_screen_state.cpp's.
#pragma once

#include "enemies/enemy_driver.h"                // IsPursuitPattern
#include "trip/picture_screen_state.h"  // the milestone picture
#include "economy/laboratory_state.h"        // the laboratory holds a passenger; its return count-down
