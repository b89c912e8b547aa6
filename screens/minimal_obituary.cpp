// Stand-in for the obituary notice of fallen passengers until it is built: plain
// callbacks (Escape or Enter leaves for the main menu) and loaders that take their
// rows of the asset directory in the right number, with the variant each picture has
// (the texture browser reads it).
#include "engine/assets/loader_rows.h"
#include "engine/imports/screens.h"
#include "screens/minimal_screen_helpers.h"
#include "screens/texture_loaders.h"
#include "world/minimal_placeholder_rows.h"

namespace {
constexpr MinimalVariant kHigh = MinimalVariant::Highlighted;
}  // namespace

void LoadObituaryTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadObituaryTextures"), kHigh}}); }

void EnterObituaryScreen() {}
void UpdateObituaryScreen() { MinimalBackToMainMenu(); }
void DrawObituaryScreen() { MinimalDrawBackground(0xFF434551u); }
