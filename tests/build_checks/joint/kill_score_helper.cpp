// A helper only its own file uses: inside an anonymous namespace it needs no
// declaration elsewhere, while the unit's function still matches its header.
#include "kill_score.h"

namespace {
int Rounded(float v) { return static_cast<int>(v + 0.5f); }
}  // namespace

int KillScore(int kills, float multiplier) { return Rounded(static_cast<float>(kills) * multiplier); }
