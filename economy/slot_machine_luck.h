// The trip-start perk's luck at the slot machine: set or cleared when a trip
// starts, read by the machine.
#pragma once

void SetSlotMachineLuck(bool luck);
bool HasSlotMachineLuck();
