// Minimal route signs: the stage reset draws the two sign looks as the signs
// would (so the random stream stays the one of the real signs), and the place
// names and the hit test do nothing yet.
#include "engine/core/game_random.h"
#include "world/driving_neighbours.h"

void ResetRouteSigns() {
  int left = GameRand() & 7;
  const int right = GameRand() & 7;
  if (left == right) left ^= 7;
  (void)left;
}
void MakePlaceNames(bool) {}
void HitTestRouteSigns() {}
