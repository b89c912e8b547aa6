// The options' values: the store (CurrentOptions) with the no-settings-file
// defaults, the getters of the display mode, the brightness and the four
// toggles, and their copy from a loaded settings record and into the record
// about to be saved (the picture cards' seen mask, kept in the same store,
// travels with them, stray bits and all). The options screen edits the store.
#include "trip/options_state.h"

#include "engine/game_interface.h"
#include "engine/store/settings.h"

StateRecord<OptionsState> CurrentOptions;

float GetBrightness() { return CurrentOptions.brightness; }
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
