// Stand-in for the picture-card reveal until it is built: a plain callback that
// leaves for the main menu on Escape or Enter, and a loader that takes its rows
// of the asset directory in the right number, with the variant each picture has
// (the texture browser reads it).
#include "engine/assets/loader_rows.h"
#include "engine/imports/screens.h"
#include "screens/minimal_screen_helpers.h"
#include "screens/texture_loaders.h"
#include "world/minimal_placeholder_rows.h"

void LoadPictureCardTextures() {
  MinimalRegisterRuns({{LoaderRowCount("LoadPictureCardTextures"), MinimalVariant::Highlighted}});
}

void EnterPictureCardReveal() {}
void UpdatePictureCardReveal() { MinimalBackToMainMenu(); }
void DrawPictureCardReveal() { MinimalDrawBackground(0xFF665A02u); }
