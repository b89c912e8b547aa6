// The re-roll stop's trip flag, which the next stage's opening reads and clears.
#include "economy/reroll_state.h"

TripRecord<RerollTripFlag> RerollFlag;

bool WasCarRerolled() { return RerollFlag.rerolled; }
void ClearRerollFlag() { RerollFlag.rerolled = false; }
