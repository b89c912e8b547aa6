// Stand-in for the car selection until it is built: plain callbacks (Escape or Enter
// leaves for the main menu) and loaders that take their rows of the asset directory in
// the right number, with the variant each picture has (the texture browser reads it).
#include "engine/assets/loader_rows.h"
#include "engine/imports/screens.h"
#include "screens/minimal_screen_helpers.h"
#include "screens/texture_loaders.h"
#include "world/minimal_placeholder_rows.h"

namespace {
constexpr MinimalVariant kHigh = MinimalVariant::Highlighted;
}  // namespace

void LoadCarSelectionTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadCarSelectionTextures"), kHigh}}); }

void EnterCarSelection() {}
void UpdateCarSelection() { MinimalBackToMainMenu(); }
void DrawCarSelection() { MinimalDrawBackground(0xFF343C3Cu); }
