// Stand-in for the confirm dialog until it is built: plain callbacks (Escape or Enter
// leaves for the main menu) and loaders that take their rows of the asset directory in
// the right number, with the variant each picture has (the texture browser reads it).
#include "engine/imports/screens.h"
#include "screens/minimal_screen_helpers.h"
#include "screens/texture_loaders.h"
#include "world/minimal_placeholder_rows.h"

namespace {
constexpr MinimalVariant kPlain = MinimalVariant::Plain;
constexpr MinimalVariant kHigh = MinimalVariant::Highlighted;
}  // namespace

// The two questions, then Yes and No.
void LoadConfirmDialogTextures() { MinimalRegisterRuns({{2, kPlain}, {2, kHigh}}); }

void EnterConfirmDialog() {}
void UpdateConfirmDialog() { MinimalBackToMainMenu(); }
void DrawConfirmDialog() { MinimalDrawBackground(0xFF756317u); }
