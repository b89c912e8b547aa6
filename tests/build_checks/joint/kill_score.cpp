// The unit's definition, matching its header.
#include "kill_score.h"

int KillScore(int kills, float multiplier) { return static_cast<int>(static_cast<float>(kills) * multiplier); }
