// What the enemy drivers call for other cars (escorts, cars ahead and
// reinforcements) and the effects (the flashes of pattern 56).
#pragma once

#include "effects/effects.h"
#include "enemies/deployments.h"
