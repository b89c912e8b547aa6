// Minimal options module: the option levels, toggles and display mode live in
// CurrentOptions (engine/imports/game_state.h), copied from a loaded settings
// record and into the record about to be saved. The options screen takes them
// over once it is built.
#include "engine/assets/loader_rows.h"
#include "engine/imports/game_state.h"
#include "engine/imports/screens.h"
#include "engine/store/settings.h"
#include "screens/minimal_screen_helpers.h"
#include "screens/texture_loaders.h"
#include "world/minimal_placeholder_rows.h"

OptionsState CurrentOptions;

float GetBrightness() { return CurrentOptions.brightness; }
float GetSoundVolume(int) { return CurrentOptions.soundVolume; }
float GetMusicVolume() { return CurrentOptions.musicVolume; }
uint8_t GetDisplayMode() { return CurrentOptions.displayMode; }
uint8_t GetSkipHintsOption() { return CurrentOptions.skipHints; }
uint8_t GetHideStatBoxesOption() { return CurrentOptions.hideStatBoxes; }
uint8_t GetNoChromaShiftOption() { return CurrentOptions.noChromaShift; }
uint8_t GetNoPanningOption() { return CurrentOptions.noPanning; }

void ApplyOptionsFromSettings(const Settings& s) {
  CurrentOptions.brightness = s.brightness;
  CurrentOptions.soundVolume = s.soundLevel;
  CurrentOptions.musicVolume = s.musicLevel;
  CurrentOptions.skipHints = s.skipHints;
  CurrentOptions.displayMode = s.displayMode;
  CurrentOptions.hideStatBoxes = s.hideStatBoxes;
  CurrentOptions.noChromaShift = s.noChromaShift;
  CurrentOptions.noPanning = s.noPanning;
  CurrentOptions.cardsSeenMask = s.cardsSeenMask;
}

void WriteOptionsToSettings(Settings& s) {
  s.brightness = CurrentOptions.brightness;
  s.soundLevel = CurrentOptions.soundVolume;
  s.musicLevel = CurrentOptions.musicVolume;
  s.skipHints = CurrentOptions.skipHints;
  s.displayMode = CurrentOptions.displayMode;
  s.hideStatBoxes = CurrentOptions.hideStatBoxes;
  s.noChromaShift = CurrentOptions.noChromaShift;
  s.noPanning = CurrentOptions.noPanning;
  s.cardsSeenMask = CurrentOptions.cardsSeenMask;
}

void ResetProgressHook() {}

namespace {
constexpr MinimalVariant kHigh = MinimalVariant::Highlighted;
}  // namespace

// The options screen itself: plain callbacks (Escape or Enter leaves for the main
// menu) and a loader that takes its rows of the asset directory in the right
// number, with the variant each picture has (the texture browser reads it).
void LoadOptionsTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadOptionsTextures"), kHigh}}); }

void EnterOptionsScreen() {}
void UpdateOptionsScreen() { MinimalBackToMainMenu(); }
void DrawOptionsScreen() { MinimalDrawBackground(0xFF203020u); }
