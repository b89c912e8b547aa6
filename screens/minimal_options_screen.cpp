// Stand-in for the options screen until it is built: the sound and music levels
// read straight from the options (the screen's ducking under a narration clip is
// not there yet), plain callbacks (Escape or Enter leaves for the main menu) and
// a loader that takes its rows of the asset directory in the right number, with
// the variant each picture has (the texture browser reads it). The option values
// themselves live in screens/options_state.cpp.
#include "engine/assets/loader_rows.h"
#include "engine/imports/game_state.h"
#include "engine/imports/screens.h"
#include "screens/minimal_screen_helpers.h"
#include "screens/texture_loaders.h"
#include "world/minimal_placeholder_rows.h"

float GetSoundVolume(int) { return CurrentOptions.soundVolume; }
float GetMusicVolume() { return CurrentOptions.musicVolume; }

namespace {
constexpr MinimalVariant kHigh = MinimalVariant::Highlighted;
}  // namespace

void LoadOptionsTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadOptionsTextures"), kHigh}}); }

void EnterOptionsScreen() {}
void UpdateOptionsScreen() { MinimalBackToMainMenu(); }
void DrawOptionsScreen() { MinimalDrawBackground(0xFF203020u); }
