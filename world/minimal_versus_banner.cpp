// Minimal encounter banner: it starts and stops at once, so it never holds the
// enemy cars' entrances; the stage reset draws its group index as the banner
// would.
#include "engine/core/game_random.h"
#include "world/driving_neighbours.h"

void StartVersusBanner() {}
bool IsVersusBannerShowing() { return false; }
void ResetVersusBanner() { (void)(GameRand() & 3); }
