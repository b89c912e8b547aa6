// What the enemy drivers call in the encounter director (escorts, cars ahead and
// reinforcements) and the effects (the flashes of pattern 56).
#pragma once

#include "effects/effects.h"
#include "road/encounter_director.h"
