// The drop pick the seat columns of the stops share.
#include "stops/seat_drop.h"

// Filters the four seats by acceptance and overlap in one pass, comparing squared distances, which
// order the same as true ones.
int FindNearestSeatUnder(const BoxedSprite& probe, const BoxedSprite mark[4], const BoxedSprite tile[4],
                         const BoxedSprite measured[4], const bool accepts[4], float x, float y) {
  int best = -1;
  float bestDistance = 0.0f;
  for (int s = 0; s < 4; ++s) {
    if (!accepts[s]) continue;
    if (!probe.Overlaps(mark[s]) && !probe.Overlaps(tile[s])) continue;
    const float dx = measured[s].x - x, dy = measured[s].y - y;
    const float d = dx * dx + dy * dy;
    // Without the best < 0 test no seat could win, as bestDistance starts at 0.
    if (best < 0 || d < bestDistance) {
      best = s;
      bestDistance = d;
    }
  }
  return best;
}
