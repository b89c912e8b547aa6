// The settings record: what outlives one run of the program (option levels and
// toggles, display mode, lifetime kills, achievements, play time, unlocked modes,
// last mode and car, key bindings). One 316-byte record in memory; the file
// "Settings.gvx" in the "Gorevane" user data folder holds the same 316 bytes
// scrambled with a running 8-bit key and nothing else.
//
// Some fields are used in place by their screens (last mode, unlocked modes, last
// car, key bindings); the others are copies of values their modules keep, handed
// out after the load and gathered again before every save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct Settings {
  uint8_t magic[4];           // "2XVG" (older files "1XVG")
  float brightness;           // 4
  float soundLevel;           // 8
  float musicLevel;           // 12
  uint8_t skipHints;          // 16, option toggle 1
  uint8_t displayMode;        // 17, 0..3
  uint8_t zero18[2];          // 18
  int32_t lifetimeKills;      // 20
  int32_t killCredits;        // 24
  int32_t achievementMask;    // 28
  float playTime;             // 32, seconds of driving over all trips
  int32_t cardsSeenMask;      // 36, one bit per picture card
  int32_t finishedCarMaskLow; // 40, player car types 0..31
  uint8_t hideStatBoxes;      // 44, option toggle 2
  uint8_t noChromaShift;      // 45, option toggle 3
  uint8_t noPanning;          // 46, option toggle 4
  uint8_t zero47;             // 47
  int32_t lastGameMode;       // 48
  uint32_t unlockedModes;     // 52, bit n = game mode n
  int32_t lastCar;            // 56, a player car type
  uint8_t boundKeys[8];       // 60, slots W, S, A, D, 1, 2, 3, 4; 0 = not bound
  int32_t finishedCarMaskHigh;// 68, player car types 32..63
  uint8_t zero72[244];        // 72
};
static_assert(sizeof(Settings) == 316, "the settings record is 316 bytes");
static_assert(offsetof(Settings, displayMode) == 17);
static_assert(offsetof(Settings, lifetimeKills) == 20);
static_assert(offsetof(Settings, hideStatBoxes) == 44);
static_assert(offsetof(Settings, lastGameMode) == 48);
static_assert(offsetof(Settings, boundKeys) == 60);
static_assert(offsetof(Settings, finishedCarMaskHigh) == 68);

inline constexpr size_t kSettingsSize = sizeof(Settings);
// Valid ranges of the fields that are used as indexes.
inline constexpr int kDisplayModeCount = 4;     // display modes 0..3
inline constexpr int kGameModeCount = 13;       // game modes 0..12
inline constexpr int kPlayerCarTypeCount = 34;  // player car types 0..33

// The record's initial content (also what a missing field of a short file keeps).
const Settings& DefaultSettings();

// The record; never null. Callers read and write the in-place fields directly.
Settings* GetSettings();
// True once a settings file was read at start-up, whatever it held.
bool IsSettingsLoaded();

// Start-up: removes the temporary files that writes cut short left beside the
// file (RemoveStaleReplacementFiles), reads the file (at most 316 bytes, regular files only), descrambles
// it over the defaults, upgrades an older file, brings every field used as an
// index or a level into its range, then hands the copies to their modules.
void LoadSettings();
// Gathers the copies from their modules and writes the file. The write goes to a
// temporary file that replaces the old one only once it is complete, so a failed
// write leaves the previous settings intact. Failures are not reported.
void SaveSettings();
// The progress reset of the confirmation dialog (record only; bindings, options
// and display mode stay).
void ResetProgressSettings();

// The settings file's path; creates the "Gorevane" folder. Empty when no user
// data folder is known (then nothing is read or written).
std::string GetSettingsPath();

// The scrambling, the same loop in both directions.
void ScrambleSettingsBytes(uint8_t* bytes, size_t count);
// Brings the fields used as indexes or levels into their ranges (NaN or
// out-of-range levels, display mode, last mode, last car, bound keys).
void SanitiseSettings(Settings& s);
// Loads a settings image from memory exactly as LoadSettings does after reading
// the file (descramble, upgrade, range checks, hand-out). For the loader's fuzzer
// and tests.
void LoadSettingsFromBytes(const uint8_t* bytes, size_t count);
