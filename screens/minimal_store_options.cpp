// Minimal options module: the option levels, toggles and display mode as plain
// state with the no-settings-file defaults, copied to and from the settings
// record. The options screen takes these over once it is built.
#include <cstring>

#include "engine/store/settings.h"
#include "engine/imports/screens.h"

namespace {
float g_brightness = 0.5f;
float g_soundVolume = 0.87f;
float g_musicVolume = 0.55f;
uint8_t g_displayMode = 2;
uint8_t g_skipHints = 0;
uint8_t g_hideStatBoxes = 0;
uint8_t g_noChromaShift = 0;
uint8_t g_noPanning = 0;
// Neither copy function below touches this mask, so it lives only in memory and changes only
// through its setter.
int g_cardsSeenMask = 0;
}  // namespace

float GetBrightness() { return g_brightness; }
// The argument is ignored, so one level serves whatever value the caller passes.
float GetSoundVolume(int) { return g_soundVolume; }
float GetMusicVolume() { return g_musicVolume; }
uint8_t GetDisplayMode() { return g_displayMode; }
uint8_t GetSkipHintsOption() { return g_skipHints; }
uint8_t GetHideStatBoxesOption() { return g_hideStatBoxes; }
uint8_t GetNoChromaShiftOption() { return g_noChromaShift; }
uint8_t GetNoPanningOption() { return g_noPanning; }

void ApplyOptionsFromSettings() {
  // Without loaded settings the current values stay as they are, which also keeps GetSettings from
  // being read too early.
  if (!IsSettingsLoaded()) return;
  const Settings* s = GetSettings();
  g_brightness = s->brightness;
  g_soundVolume = s->soundLevel;
  g_musicVolume = s->musicLevel;
  g_skipHints = s->skipHints;
  g_displayMode = s->displayMode;
  g_hideStatBoxes = s->hideStatBoxes;
  g_noChromaShift = s->noChromaShift;
  g_noPanning = s->noPanning;
}

// The fields go to fixed byte offsets, the highest being 46, so the record must hold at least 47
// bytes. Bytes outside the listed offsets are left as the caller had them.
void WriteOptionsToSettings(uint8_t* record) {
  // The levels are copied as raw four-byte floats in the machine's own byte order. memcpy makes no
  // demand on the alignment of the record.
  std::memcpy(record + 4, &g_brightness, 4);
  std::memcpy(record + 8, &g_soundVolume, 4);
  std::memcpy(record + 12, &g_musicVolume, 4);
  record[16] = g_skipHints;
  record[17] = g_displayMode;
  record[44] = g_hideStatBoxes;
  record[45] = g_noChromaShift;
  record[46] = g_noPanning;
}

void SetBrightnessOption(float v) { g_brightness = v; }
void SetSoundVolumeOption(float v) { g_soundVolume = v; }
void SetMusicVolumeOption(float v) { g_musicVolume = v; }
void SetDisplayModeOption(uint8_t mode) { g_displayMode = mode; }
void SetNoChromaShiftOption(uint8_t v) { g_noChromaShift = v; }
void SetNoPanningOption(uint8_t v) { g_noPanning = v; }

int GetCardsSeenMask() { return g_cardsSeenMask; }
void SetCardsSeenMask(int mask) { g_cardsSeenMask = mask; }
void ResetProgressHook() {}
