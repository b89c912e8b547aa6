// Minimal texture loaders of the road stops: each makes its stop's registrations
// in its place in the start-up order, with the variant each picture has (the
// texture browser of the extended edition reads it). The stops replace them with
// their real loaders, which also keep the records.
#include "stops/texture_loaders.h"
#include "engine/assets/loader_rows.h"
#include "world/minimal_placeholder_rows.h"

namespace {
constexpr MinimalVariant kPlain = MinimalVariant::Plain;
constexpr MinimalVariant kHigh = MinimalVariant::Highlighted;
}  // namespace

void LoadShopTextures() {
  MinimalRegisterRuns({
      {8, kPlain},   // backgrounds by open category
      {2, kHigh},    // premium badge, passenger hint
      {9, kPlain},   // category tabs, show-all button, counter and shelf panels
      {1, kHigh},    // undo button
      {26, kHigh},   // shop icons 0-25
      {3, kPlain},   //   26-28
      {51, kHigh},   //   29-79
      {4, kPlain},   //   80-83
      {61, kHigh},   //   84-144
      {15, kHigh},   // lesson pictures and their overlays
      {1, kPlain},   // the plate of a missing seat
      {2, kHigh},    // the two leave buttons
  });
}
void LoadSlotMachineTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadSlotMachineTextures"), kHigh}}); }
void LoadRouletteTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadRouletteTextures"), kHigh}}); }
void LoadTripStartShopTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadTripStartShopTextures"), kHigh}}); }
void LoadLaboratoryTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadLaboratoryTextures"), kHigh}}); }
// The background, then the frame, the two buttons and the 40 bonus weapon pictures.
void LoadWsStopTextures() { MinimalRegisterRuns({{1, kPlain}, {43, kHigh}}); }
void LoadSwStopTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadSwStopTextures"), kHigh}}); }
void LoadRerollStopTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadRerollStopTextures"), kHigh}}); }
