// The options store: the values the options screen edits and the settings file
// keeps, with their values when no settings file was read. The engine reads the
// brightness, the display mode and two toggles through engine/game_interface.h;
// the game reads them, and the two hint toggles, through the declarations below
// (trip/options_state.cpp defines them once for both).
#pragma once

#include <cstdint>

#include "engine/core/state_records.h"

struct OptionsState {
  float brightness = 0.5f;
  float soundVolume = 0.87f;
  float musicVolume = 0.55f;
  uint8_t displayMode = 2;
  uint8_t skipHints = 0;
  uint8_t hideStatBoxes = 0;
  uint8_t noChromaShift = 0;
  uint8_t noPanning = 0;
  int cardsSeenMask = 0;       // picture cards seen, one bit per card
};

// A registered record: the game's state reset gives it a fresh value.
extern StateRecord<OptionsState> CurrentOptions;

// The options as the game reads them: the brightness (0..1), the display mode
// (0..3), and whether the colour channels' shake and the sounds' panning are off.
float GetBrightness();
uint8_t GetDisplayMode();
uint8_t GetNoChromaShiftOption();
uint8_t GetNoPanningOption();
uint8_t GetSkipHintsOption();
uint8_t GetHideStatBoxesOption();

// The options and the picture cards seen, copied from a loaded settings record
// and into the record about to be saved.
struct Settings;
void ApplyOptionsFromSettings(const Settings& settings);
void WriteOptionsToSettings(Settings& settings);
