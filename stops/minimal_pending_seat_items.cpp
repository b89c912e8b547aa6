// Minimal pending seat items of the arcade shop: not built yet; the wreck check
// empties them, and tests can see that it asked.
#include "world/minimal_trip_end_calls.h"
#include "world/trip_end_neighbours.h"

namespace {
int g_deals = 0;
}  // namespace

void DealPendingSeatItems(int) { ++g_deals; }
int GetPendingSeatItemDealsForTest() { return g_deals; }
void ResetPendingSeatItemDealsForTest() { g_deals = 0; }
