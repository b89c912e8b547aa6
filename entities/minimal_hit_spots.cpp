// Minimal hit-spot ring until the enemy-car code builds it: 128 spots and a
// count, no ring position, no section of its own. Model 83's fire routine reads
// and empties it.
#include <algorithm>

#include "entities/cars.h"

namespace {
HitSpot g_spots[HitSpotList::kCapacity];
int g_count = 0;
}  // namespace

int HitSpotList::Count() { return g_count; }
HitSpot* HitSpotList::GetItems() { return g_spots; }
void HitSpotList::SetCount(int n) { g_count = n == -1 ? 0 : std::clamp(n, 0, kCapacity); }
