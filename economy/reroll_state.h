// The re-roll stop's trip flag: a roll happened and the next stage's opening has
// not seen it yet.
#pragma once

#include "engine/core/state_records.h"

struct RerollTripFlag {
  bool rerolled = false;
};

extern TripRecord<RerollTripFlag> RerollFlag;

// The player's car was re-rolled at the re-roll stop; the opening stage clears it.
bool WasCarRerolled();
void ClearRerollFlag();
