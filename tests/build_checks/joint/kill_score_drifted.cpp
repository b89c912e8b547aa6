// The same unit after its multiplier became a double here but not in the header:
// on its own this is a new overload that no caller reaches, and the callers,
// which see only the header, would link to nothing or to a stand-in. The game's
// sources are compiled so that this fails at once.
#include "kill_score.h"

int KillScore(int kills, double multiplier) { return static_cast<int>(kills * multiplier); }
