// The re-roll stop's trip flag: a roll happened and the next stage's opening has
// not seen it yet.
#pragma once

#include "engine/core/state_records.h"

struct RerollTripFlag {
  bool rerolled = false;
};

extern TripRecord<RerollTripFlag> RerollFlag;
