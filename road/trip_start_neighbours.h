// What a new trip resets in the units around the trip state: the stops' flags,
// the laboratory, the place names and the tutorial. Each is kept by the unit
// that owns it (stops/shop_state.cpp, economy/slot_machine_luck.cpp,
// economy/laboratory_state.cpp, trip/tutorial_state.cpp).
#pragma once

#include <cstdint>

#include "economy/laboratory_state.h"  // emptying the laboratory

// The slot machine's luck (a trip-start perk).
void SetSlotMachineLuck(bool luck);
bool HasSlotMachineLuck();
// The shop's heal upgrades (trip-start perks).
#include "economy/shop_stock.h"
// The tutorial's trip state: before its first step, with its first wait drawn.
void ResetTutorialTrip();
int GetTutorialStep();
float GetTutorialFirstWait();
