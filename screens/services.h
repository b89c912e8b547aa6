// Services of the HUD and front-end screens that the engine calls. The options
// values live here; until the options screen is built, screens/minimal_*.cpp keep
// them as plain state with the no-settings-file defaults.
#pragma once

#include <cstdint>

// Options (defaults without a settings file: brightness 0.5, sound 0.87,
// music 0.55, display mode 2, every toggle 0).
float GetBrightness();
float GetSoundVolume(int ignored);
float GetMusicVolume();
uint8_t GetDisplayMode();
uint8_t GetSkipHintsOption();
uint8_t GetHideStatBoxesOption();
uint8_t GetNoChromaShiftOption();
uint8_t GetNoPanningOption();

// The options record copied to and from the settings record (bytes 4, 8, 12,
// 16, 17, 44, 45, 46). ApplyOptionsFromSettings does nothing unless the settings
// were loaded from a file.
void ApplyOptionsFromSettings();
void WriteOptionsToSettings(uint8_t* record);

// Stand-in setters (tests, and the options screen once it exists).
void SetBrightnessOption(float v);
void SetSoundVolumeOption(float v);
void SetMusicVolumeOption(float v);
void SetDisplayModeOption(uint8_t mode);
void SetNoChromaShiftOption(uint8_t v);
void SetNoPanningOption(uint8_t v);
