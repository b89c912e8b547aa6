// The trip-start perk's luck at the slot machine: set or cleared when a trip
// starts, read by the machine.
#include "world/trip_start_neighbours.h"

namespace {
bool g_slotMachineLuck = false;
}  // namespace

void SetSlotMachineLuck(bool luck) { g_slotMachineLuck = luck; }
bool HasSlotMachineLuck() { return g_slotMachineLuck; }
