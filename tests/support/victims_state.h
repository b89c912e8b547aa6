// Forgets what the victims list recorded so far (the count and the last victim),
// for tests that check one recording at a time and keep the rest of the list.
#pragma once

#include "cars/victims_list_state.h"

inline void ForgetRecordedVictims() {
  TripVictims.recorded = 0;
  TripVictims.lastFirst = TripVictims.lastSurname = nullptr;
  TripVictims.lastKind = -1;
}
