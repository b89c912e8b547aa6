// The settings record and its scrambled file.
#include "engine/store/settings.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <mutex>

#include "engine/input/input.h"
#include "engine/store/store_files.h"
#include "platform/platform.h"
#include "engine/game_interface.h"
#include "engine/store/store_test_seams.h"

// Keeps one settings record in memory, fills it from a scrambled file and writes it back. Loading
// runs path, read, descramble, upgrade, range checks and then ReadGameSettings, so that call sees
// only checked levels and indexes. Saving runs the other way: WriteGameSettings updates the record
// first, then a scrambled copy goes to disk if the guard words are intact. The record starts as
// the defaults, so it is usable before a load and after one that finds no file.
static_assert(std::endian::native == std::endian::little, "the record is stored in memory order");

namespace {

// Our scrambling constants: the key's seed and the two mixing words.
constexpr uint8_t kScrambleSeed = 0x6B;
constexpr uint32_t kScrambleMul = 0x9E3779B1u;
constexpr uint32_t kScrambleAdd = 0x7F4A7C15u;
// The tag of the two guard words placed just before the record.
constexpr uint32_t kSettingsGuardTag = 0x47565354u;

constexpr uint8_t kMagicCurrent[4] = {'2', 'X', 'V', 'G'};
constexpr uint8_t kMagicOlder[4] = {'1', 'X', 'V', 'G'};

Settings MakeDefaults() {
  Settings s;
  // The record is stored as raw bytes, so the reserved ones need a fixed value too.
  std::memset(&s, 0, sizeof s);
  std::memcpy(s.magic, kMagicCurrent, 4);
  s.brightness = 0.5f;
  s.soundLevel = 0.9f;
  s.musicLevel = 0.95f;
  s.displayMode = 0;
  s.lastGameMode = 1;
  // 0x83 sets bits 0, 1 and 7, so modes 0, 1 and 7 start unlocked, among them the default last
  // mode 1.
  s.unlockedModes = 0x83;
  s.lastCar = 31;
  return s;
}

const Settings g_defaults = MakeDefaults();

// The guard words sit immediately before the record, so an overrun from below
// damages them first and the damaged record is never written out.
struct GuardedSettings {
  uint32_t guard[2];
  Settings record;
};
static_assert(offsetof(GuardedSettings, record) == 8);

GuardedSettings g_settings = {{kSettingsGuardTag, kSettingsGuardTag}, MakeDefaults()};
bool g_settingsLoaded = false;
std::mutex g_settingsLock;

float LevelInRange(float v, float fallback) {
  // NaN fails both comparisons below and would pass through unchanged. Infinities also take the
  // fallback, while a finite 1.7 becomes 1.
  if (!std::isfinite(v)) return fallback;
  if (v < 0.0f) return 0.0f;
  if (v > 1.0f) return 1.0f;
  return v;
}

}  // namespace

const Settings& DefaultSettings() { return g_defaults; }
Settings* GetSettings() { return &g_settings.record; }
bool IsSettingsLoaded() { return g_settingsLoaded; }

// The key depends on the position and never on the data, which is why a second pass restores the
// bytes. From key 0x6B, '2' (0x32) is stored as 0x59; the next key is 0x7B, so 'X' (0x58) becomes
// 0x23. A changed constant makes existing files unreadable.
void ScrambleSettingsBytes(uint8_t* bytes, size_t count) {
  uint32_t key = kScrambleSeed;
  for (size_t i = 0; i < count; ++i) {
    bytes[i] = static_cast<uint8_t>(bytes[i] ^ key);
    uint32_t shifted = key << (i % 8);
    key = (key + (static_cast<uint32_t>(i) ^ (shifted * kScrambleMul + kScrambleAdd))) & 0xFFu;
  }
}

void SanitiseSettings(Settings& s) {
  s.brightness = LevelInRange(s.brightness, g_defaults.brightness);
  s.soundLevel = LevelInRange(s.soundLevel, g_defaults.soundLevel);
  s.musicLevel = LevelInRange(s.musicLevel, g_defaults.musicLevel);
  if (s.displayMode >= kDisplayModeCount) s.displayMode = g_defaults.displayMode;
  if (s.lastGameMode < 0 || s.lastGameMode >= kGameModeCount) s.lastGameMode = g_defaults.lastGameMode;
  if (s.lastCar < 0 || s.lastCar >= kPlayerCarTypeCount) s.lastCar = g_defaults.lastCar;
  // An unusable key becomes unbound instead of returning to a default.
  for (uint8_t& key : s.boundKeys) {
    if (key != 0 && !IsBindableKey(key)) key = 0;
  }
}

void LoadSettingsFromBytes(const uint8_t* bytes, size_t count) {
  Settings& s = g_settings.record;
  if (count > kSettingsSize) count = kSettingsSize;
  uint8_t plain[kSettingsSize];
  if (count > 0) std::memcpy(plain, bytes, count);
  ScrambleSettingsBytes(plain, count);
  // Only the bytes supplied are replaced: with 60 of them, boundKeys and everything after it keep
  // their present values.
  if (count > 0) std::memcpy(&s, plain, count);
  g_settingsLoaded = true;
  // Relabelling the record as current makes the next save write the newer magic, so the high mask
  // is cleared only once.
  if (std::memcmp(s.magic, kMagicOlder, 4) == 0) {
    s.finishedCarMaskHigh = 0;
    std::memcpy(s.magic, kMagicCurrent, 4);
  }
  if (s.lifetimeKills < 0) s.lifetimeKills = 0;
  if (s.killCredits < 0) s.killCredits = 0;
  SanitiseSettings(s);
  ReadGameSettings(s);
}

std::string GetSettingsPath() {
  const std::string folder = GameDataFolder();
  if (folder.empty()) return {};
  return folder + "/Settings.gvx";
}

void LoadSettings() {
  std::string path = GetSettingsPath();
  if (path.empty()) return;
  // What a write cut short by a kill left beside the file goes first.
  RemoveStaleReplacementFiles(path);
  uint8_t stored[kSettingsSize];
  size_t got = 0;
  if (!ReadRegularFilePrefix(path, stored, kSettingsSize, got)) return;
  LoadSettingsFromBytes(stored, got);
}

void SaveSettings() {
  // std::mutex is not recursive, so nothing called from here may save again.
  std::lock_guard<std::mutex> lock(g_settingsLock);
  Settings& s = g_settings.record;
  WriteGameSettings(s);
  std::string path = GetSettingsPath();
  if (path.empty()) return;
  uint8_t out[kSettingsSize];
  std::memcpy(out, &g_defaults, kSettingsSize);
  std::memcpy(out, &s, kSettingsSize);
  ScrambleSettingsBytes(out, kSettingsSize);
  // Tested after the gathering, so damage done during that step also leaves the old file in place.
  if (g_settings.guard[0] != kSettingsGuardTag || g_settings.guard[1] != kSettingsGuardTag) return;
  WriteFileReplacing(path, out, kSettingsSize);
}

void ResetProgressSettings() {
  Settings& s = g_settings.record;
  s.lifetimeKills = 0;
  s.killCredits = 0;
  s.achievementMask = 0;
  s.playTime = 0.0f;
  s.cardsSeenMask = 0;
  s.finishedCarMaskLow = 0;
  s.finishedCarMaskHigh = 0;
  s.lastGameMode = 1;
  s.unlockedModes = 0x83;
  s.lastCar = 31;
  ResetProgressHook();
}

void ResetSettingsForTest() {
  std::lock_guard<std::mutex> lock(g_settingsLock);
  g_settings.record = g_defaults;
  // Restores the guards too, since a damaged one would block every later save.
  g_settings.guard[0] = g_settings.guard[1] = kSettingsGuardTag;
  g_settingsLoaded = false;
}
