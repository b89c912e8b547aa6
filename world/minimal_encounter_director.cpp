// Minimal encounter director call of the victims list: the repeat counter does
// not exist yet, so clearing it has nothing to do.
#include "world/trip_end_neighbours.h"

void ClearRepeatCount() {}
