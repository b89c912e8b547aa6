// The trip-start perk's luck at the slot machine: set or cleared when a trip
// starts, read by the machine.
#include "engine/core/state_records.h"
#include "economy/slot_machine_luck.h"

namespace {
struct SlotMachineLuckState {
  bool luck = false;
};
TripRecord<SlotMachineLuckState> g_slotMachineLuck;
}  // namespace

void SetSlotMachineLuck(bool luck) { g_slotMachineLuck.luck = luck; }
bool HasSlotMachineLuck() { return g_slotMachineLuck.luck; }
