// Stand-in for the slot machine until it is built: plain callbacks (Escape, Enter or a
// click goes on to the road) and a loader that takes the stop's rows of the asset
// directory in the right number, with the variant each picture has (the texture browser
// reads it). The trip-start perk's luck at the machine is in slot_machine_luck.cpp.
#include "engine/assets/loader_rows.h"
#include "engine/imports/stops.h"
#include "screens/minimal_screen_helpers.h"
#include "stops/texture_loaders.h"
#include "world/minimal_placeholder_rows.h"

namespace {
constexpr MinimalVariant kHigh = MinimalVariant::Highlighted;
}  // namespace

void LoadSlotMachineTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadSlotMachineTextures"), kHigh}}); }

void EnterSlotMachineScreen() {}
void UpdateSlotMachineScreen() { MinimalLeaveStop(); }
void DrawSlotMachineScreen() { MinimalDrawBackground(0xFF372315u); }

// No bet buttons are loaded until the machine is built.
void GetSlotBetButtonTextures(TextureRecord** minus, TextureRecord** plus) {
  if (minus) *minus = nullptr;
  if (plus) *plus = nullptr;
}
