// Fuzz target: the settings loader on arbitrary file contents.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/input/input.h"
#include "engine/store/settings.h"
#include "engine/store/store_test_seams.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetSettingsForTest();
  LoadSettingsFromBytes(data, size);
  Check(IsSettingsLoaded());
  const Settings s = *GetSettings();
  // Every field used as an index or a level is in range after a load.
  Check(s.displayMode < kDisplayModeCount);
  Check(s.lastGameMode >= 0 && s.lastGameMode < kGameModeCount);
  Check(s.lastCar >= 0 && s.lastCar < kPlayerCarTypeCount);
  for (float v : {s.brightness, s.soundLevel, s.musicLevel}) Check(v >= 0.0f && v <= 1.0f);
  for (uint8_t k : s.boundKeys) Check(k == 0 || IsBindableKey(k));
  Check(s.lifetimeKills >= 0 && s.killCredits >= 0);
  // A loaded record, scrambled again, loads to itself.
  uint8_t stored[kSettingsSize];
  std::memcpy(stored, &s, kSettingsSize);
  ScrambleSettingsBytes(stored, kSettingsSize);
  ResetSettingsForTest();
  LoadSettingsFromBytes(stored, kSettingsSize);
  Check(std::memcmp(GetSettings(), &s, kSettingsSize) == 0);
  return 0;
}
