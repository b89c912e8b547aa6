// The settings record, its scrambled file, the upgrade and the range checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include <sys/stat.h>

#include "engine/game_interface.h"
#include "trip/options_state.h"
#include "engine/input/input.h"
#include "engine/store/settings.h"
#include "engine/store/store_files.h"
#include "tests/store/temp_folder.h"
#include "engine/store/store_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace settings_test {
namespace {

// An independent copy of the scrambling: seed 0x6B, mixing words 0x9E3779B1 and
// 0x7F4A7C15, key = (key + (i ^ ((key << (i % 8)) * M1 + M2))) mod 256.
std::vector<uint8_t> Scramble(std::vector<uint8_t> bytes) {
  // The key stream depends on the position alone, never on the data, so the same call scrambles
  // and unscrambles, and the front part of a scrambled record still reads correctly when the rest
  // is cut off.
  uint32_t key = 0x6B;
  for (size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] ^= static_cast<uint8_t>(key);
    // Worked from the start: byte 0 is XORed with 0x6B. For i = 0 the low byte of 0x6B *
    // 0x9E3779B1 + 0x7F4A7C15 is 0x10, so the key for byte 1 is 0x6B + 0x10 = 0x7B. The mask keeps
    // the key below 256, and the products wrap as unsigned arithmetic.
    key = (key + (static_cast<uint32_t>(i) ^ ((key << (i % 8)) * 0x9E3779B1u + 0x7F4A7C15u))) & 0xFF;
  }
  return bytes;
}

// Stores the low byte first whatever the host's byte order: 1234 (0x4D2) becomes D2 04 00 00. The
// vector must already reach at + 4, as nothing here grows it.
void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int k = 0; k < 4; ++k) b[at + k] = static_cast<uint8_t>(v >> (8 * k));
}
// Copies the float's bits instead of converting its value, so 0.25f is stored as the word
// 0x3E800000, and a NaN or an infinity can be stored too.
void PutF32(std::vector<uint8_t>& b, size_t at, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  PutU32(b, at, v);
}
uint32_t GetU32(const std::vector<uint8_t>& b, size_t at) {
  // The top byte is widened to unsigned before the shift: a uint8_t promotes to int, and 0x80 or
  // more shifted by 24 would not fit a signed 32-bit int.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// A plain 316-byte record built field by field at the documented offsets.
std::vector<uint8_t> KnownRecord(const char* magic = "2XVG") {
  // Bytes that get no value below, such as 18, 19, 47 and those from 72 on, stay zero.
  std::vector<uint8_t> r(316, 0);
  std::memcpy(r.data(), magic, 4);
  // The levels, display mode, last mode, unlocked modes and car all differ from the defaults, so a
  // field that was not loaded shows up. These fractions are exact in binary and survive the trip
  // without rounding.
  PutF32(r, 4, 0.25f);
  PutF32(r, 8, 0.75f);
  PutF32(r, 12, 0.125f);
  r[16] = 1;   // skip hints
  r[17] = 3;   // display mode
  PutU32(r, 20, 1234);
  PutU32(r, 24, 56);
  PutU32(r, 28, 0x55);
  PutF32(r, 32, 3600.5f);
  PutU32(r, 36, 0x2A);
  // The highest and lowest bits are both set, so a lost sign bit or a swapped byte order would
  // show.
  PutU32(r, 40, 0x80000001u);
  r[44] = 1;
  r[45] = 0;
  r[46] = 1;
  PutU32(r, 48, 5);
  PutU32(r, 52, 0x1FFF);
  PutU32(r, 56, 12);
  const uint8_t keys[8] = {'I', 'K', 'J', 'L', 0, 0, 112, 32};
  std::memcpy(&r[60], keys, 8);
  // The second finished-car word, which the upgrade from the older magic has to clear; it is
  // non-zero here so that the clearing can be seen.
  PutU32(r, 68, 0x3);
  return r;
}

// Resets the settings and the write fault on both sides of a test, because they outlive a single
// test in the process. A test that changes CurrentOptions directly writes its own values back at
// its end.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsForTest();
    // -1 turns the write fault off; the failed-write test relies on this for its last save.
    SetWriteFaultForTest(-1);
  }
  void TearDown() override {
    SetWriteFaultForTest(-1);
    ResetSettingsForTest();
  }
  // Writes the bytes as given, so a caller that wants a readable record passes it through Scramble
  // first.
  void WriteSettingsFile(const std::vector<uint8_t>& stored) {
    dir.MakeFolder();
    TempAppData::WriteBytes(Path(), stored);
  }
  std::string Path() const { return dir.File("Settings.gvx"); }
  TempAppData dir;
};

TEST_F(SettingsTest, PathIsSettingsFileInGameFolderAndFolderIsCreated) {
  // The path is asked for first: this test makes no folder of its own, yet expects one to exist
  // after the call.
  EXPECT_EQ(GetSettingsPath(), dir.Root() + "/Gorevane/Settings.gvx");
  EXPECT_TRUE(std::filesystem::is_directory(dir.Folder()));
}

TEST_F(SettingsTest, DefaultsWithoutFile) {
  LoadSettings();
  // False tells a missing file from an empty one: both leave the defaults in the record, but an
  // empty file counts as loaded.
  EXPECT_FALSE(IsSettingsLoaded());
  const Settings* s = GetSettings();
  EXPECT_EQ(std::memcmp(s->magic, "2XVG", 4), 0);
  EXPECT_FLOAT_EQ(s->brightness, 0.5f);
  EXPECT_FLOAT_EQ(s->soundLevel, 0.9f);
  EXPECT_FLOAT_EQ(s->musicLevel, 0.95f);
  EXPECT_EQ(s->displayMode, 0);
  EXPECT_EQ(s->lastGameMode, 1);
  EXPECT_EQ(s->unlockedModes, 0x83u);
  EXPECT_EQ(s->lastCar, 31);
  for (uint8_t k : s->boundKeys) EXPECT_EQ(k, 0);
}

TEST_F(SettingsTest, KnownScrambledRecordLoadsEveryField) {
  // Scrambled by the test's own copy of the algorithm, so a mistake the game made alike in loading
  // and saving would still be caught here.
  WriteSettingsFile(Scramble(KnownRecord()));
  LoadSettings();
  ASSERT_TRUE(IsSettingsLoaded());
  const Settings* s = GetSettings();
  EXPECT_FLOAT_EQ(s->brightness, 0.25f);
  EXPECT_FLOAT_EQ(s->soundLevel, 0.75f);
  EXPECT_FLOAT_EQ(s->musicLevel, 0.125f);
  EXPECT_EQ(s->skipHints, 1);
  EXPECT_EQ(s->displayMode, 3);
  EXPECT_EQ(s->lifetimeKills, 1234);
  EXPECT_EQ(s->killCredits, 56);
  EXPECT_EQ(s->achievementMask, 0x55);
  EXPECT_FLOAT_EQ(s->playTime, 3600.5f);
  EXPECT_EQ(s->cardsSeenMask, 0x2A);
  // Compares bit patterns: read as a signed 32-bit number, 0x80000001 is -2147483647.
  EXPECT_EQ(static_cast<uint32_t>(s->finishedCarMaskLow), 0x80000001u);
  EXPECT_EQ(s->hideStatBoxes, 1);
  EXPECT_EQ(s->noChromaShift, 0);
  EXPECT_EQ(s->noPanning, 1);
  EXPECT_EQ(s->lastGameMode, 5);
  EXPECT_EQ(s->unlockedModes, 0x1FFFu);
  EXPECT_EQ(s->lastCar, 12);
  const uint8_t keys[8] = {'I', 'K', 'J', 'L', 0, 0, 112, 32};
  EXPECT_EQ(std::memcmp(s->boundKeys, keys, 8), 0);
  EXPECT_EQ(s->finishedCarMaskHigh, 3);
  // The copies reached their modules.
  EXPECT_FLOAT_EQ(GetBrightness(), 0.25f);
  EXPECT_FLOAT_EQ(GetSoundVolume(0), 0.75f);
  EXPECT_FLOAT_EQ(GetMusicVolume(), 0.125f);
  EXPECT_EQ(GetDisplayMode(), 3);
  EXPECT_EQ(GetSkipHintsOption(), 1);
  EXPECT_EQ(GetHideStatBoxesOption(), 1);
  EXPECT_EQ(GetNoChromaShiftOption(), 0);
  EXPECT_EQ(GetNoPanningOption(), 1);
  EXPECT_EQ(CurrentOptions.cardsSeenMask, 0x2A);
}

// Saving gathers the options back from their modules, so equal bytes also show that the load
// handed them over; otherwise the modules' own values would replace the stored ones.
TEST_F(SettingsTest, LoadThenSaveWritesTheSameBytes) {
  std::vector<uint8_t> stored = Scramble(KnownRecord());
  WriteSettingsFile(stored);
  LoadSettings();
  SaveSettings();
  EXPECT_EQ(TempAppData::ReadBytes(Path()), stored);
}

TEST_F(SettingsTest, OlderMagicUpgradesAndClearsSecondFinishedWord) {
  WriteSettingsFile(Scramble(KnownRecord("1XVG")));
  LoadSettings();
  const Settings* s = GetSettings();
  EXPECT_EQ(std::memcmp(s->magic, "2XVG", 4), 0);
  EXPECT_EQ(s->finishedCarMaskHigh, 0);
  EXPECT_EQ(static_cast<uint32_t>(s->finishedCarMaskLow), 0x80000001u);
  SaveSettings();
  // A second pass of the same XOR stream gives back the plain record.
  std::vector<uint8_t> written = Scramble(TempAppData::ReadBytes(Path()));
  ASSERT_EQ(written.size(), 316u);
  EXPECT_EQ(std::memcmp(written.data(), "2XVG", 4), 0);
  EXPECT_EQ(GetU32(written, 68), 0u);
}

TEST_F(SettingsTest, OtherMagicIsAcceptedUnchanged) {
  WriteSettingsFile(Scramble(KnownRecord("ABCD")));
  LoadSettings();
  EXPECT_TRUE(IsSettingsLoaded());
  EXPECT_EQ(std::memcmp(GetSettings()->magic, "ABCD", 4), 0);
  // The second finished word keeps its 3: only the older magic sets off the clearing, not just any
  // magic other than the current one.
  EXPECT_EQ(GetSettings()->finishedCarMaskHigh, 3);
}

TEST_F(SettingsTest, ScramblingDependsOnPositionAndIsItsOwnInverse) {
  std::vector<uint8_t> zeros(316, 0);
  // Scrambling zeros yields the key stream itself, so the comparison below checks each key byte
  // directly.
  std::vector<uint8_t> s = Scramble(zeros);
  std::vector<uint8_t> viaGame = zeros;
  ScrambleSettingsBytes(viaGame.data(), viaGame.size());
  EXPECT_EQ(viaGame, s);
  int differing = 0;
  // Counts changes between neighbours, 315 pairs in all. A constant key would give 0.
  for (size_t i = 1; i < s.size(); ++i) differing += s[i] != s[i - 1];
  EXPECT_GT(differing, 200);
  std::vector<uint8_t> rec = KnownRecord();
  std::vector<uint8_t> twice = rec;
  ScrambleSettingsBytes(twice.data(), twice.size());
  // Without this check, a function that changed nothing would also pass the round trip below.
  EXPECT_NE(twice, rec);
  ScrambleSettingsBytes(twice.data(), twice.size());
  EXPECT_EQ(twice, rec);
}

TEST_F(SettingsTest, EmptyFileMarksLoadedAndOptionsTakeRecordDefaults) {
  WriteSettingsFile({});
  LoadSettings();
  EXPECT_TRUE(IsSettingsLoaded());
  EXPECT_FLOAT_EQ(GetBrightness(), 0.5f);
  EXPECT_FLOAT_EQ(GetSoundVolume(0), 0.9f);
  EXPECT_FLOAT_EQ(GetMusicVolume(), 0.95f);
  EXPECT_EQ(GetDisplayMode(), 0);
  // Compares the whole record, so fields without a check of their own are covered as well.
  EXPECT_EQ(std::memcmp(GetSettings(), &DefaultSettings(), 316), 0);
}

TEST_F(SettingsTest, ShortFileFillsOnlyItsBytes) {
  std::vector<uint8_t> rec = KnownRecord();
  std::vector<uint8_t> stored = Scramble(rec);
  // Bytes 0 to 17 remain. The display mode at 17 is the last field read, and the kills from offset
  // 20 on keep their defaults.
  stored.resize(18);  // through the display mode byte
  WriteSettingsFile(stored);
  LoadSettings();
  const Settings* s = GetSettings();
  EXPECT_TRUE(IsSettingsLoaded());
  EXPECT_FLOAT_EQ(s->brightness, 0.25f);
  EXPECT_EQ(s->displayMode, 3);
  EXPECT_EQ(s->lifetimeKills, 0);
  EXPECT_EQ(s->lastCar, 31);
  EXPECT_EQ(s->unlockedModes, 0x83u);
}

TEST_F(SettingsTest, OversizedFileIsCutAt316Bytes) {
  std::vector<uint8_t> stored = Scramble(KnownRecord());
  // The record stays intact in front and about a megabyte of 0xEE follows it, so the fields must
  // come from the first 316 bytes alone.
  stored.resize(1 << 20, 0xEE);
  WriteSettingsFile(stored);
  LoadSettings();
  EXPECT_TRUE(IsSettingsLoaded());
  EXPECT_EQ(GetSettings()->lastCar, 12);
  EXPECT_EQ(GetSettings()->finishedCarMaskHigh, 3);
}

TEST_F(SettingsTest, DirectoryInPlaceOfFileGivesDefaults) {
  dir.MakeFolder();
  std::filesystem::create_directories(Path());
  LoadSettings();
  EXPECT_FALSE(IsSettingsLoaded());
  EXPECT_EQ(std::memcmp(GetSettings(), &DefaultSettings(), 316), 0);
  // Saving cannot replace a directory; nothing crashes and no stray file stays.
  SaveSettings();
  EXPECT_TRUE(std::filesystem::is_directory(Path()));
  // The one entry is the directory itself; a leftover from the failed save would make a second.
  EXPECT_EQ(dir.FolderEntries().size(), 1u);
}

TEST_F(SettingsTest, NamedPipeInPlaceOfFileGivesDefaultsWithoutWaiting) {
  dir.MakeFolder();
  ASSERT_EQ(::mkfifo(Path().c_str(), 0600), 0);
  // No writer ever opens the pipe: a blocking open or read would hang here.
  LoadSettings();
  EXPECT_FALSE(IsSettingsLoaded());
  EXPECT_EQ(std::memcmp(GetSettings(), &DefaultSettings(), 316), 0);
  // A save replaces the pipe with a regular settings file.
  SaveSettings();
  EXPECT_TRUE(std::filesystem::is_regular_file(Path()));
  EXPECT_EQ(TempAppData::ReadBytes(Path()).size(), 316u);
}

TEST_F(SettingsTest, GarbageFileLoadsWithEveryIndexInRange) {
  std::vector<uint8_t> garbage(316);
  // A fixed start value gives the same garbage on each run. The bytes come from bits 16 to 23,
  // since the low bits of such a generator repeat after short cycles.
  uint32_t x = 12345;
  for (auto& b : garbage) {
    x = x * 1103515245u + 12345u;
    b = static_cast<uint8_t>(x >> 16);
  }
  WriteSettingsFile(garbage);
  LoadSettings();
  const Settings* s = GetSettings();
  EXPECT_TRUE(IsSettingsLoaded());
  EXPECT_LT(s->displayMode, 4);
  EXPECT_GE(s->lastGameMode, 0);
  EXPECT_LT(s->lastGameMode, kGameModeCount);
  EXPECT_GE(s->lastCar, 0);
  EXPECT_LT(s->lastCar, kPlayerCarTypeCount);
  for (float v : {s->brightness, s->soundLevel, s->musicLevel}) {
    // Comparisons with NaN are false, so this rejects NaN along with values outside 0 to 1.
    EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << v;
  }
  for (uint8_t k : s->boundKeys) EXPECT_TRUE(k == 0 || IsBindableKey(k)) << int(k);
  EXPECT_GE(s->lifetimeKills, 0);
  EXPECT_GE(s->killCredits, 0);
}

// One field of the known record to overwrite and the value the load should leave there. A double
// holds floats, bytes and 32-bit integers exactly, so one type serves all three kinds.
struct RangeCase {
  const char* what;
  size_t offset;
  int kind;  // 0 float, 1 byte, 2 int32
  double stored;
  double expected;
};

TEST_F(SettingsTest, FieldsUsedAsIndexesOrLevelsAreBroughtIntoRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Two rules are told apart. Finite levels go to the nearest limit (-2 to 0, 7 to 1), while NaN
  // and infinity take the field's default. Indexes out of range take the default or zero, not the
  // nearest valid value: car 34 becomes 31, though 33 is accepted. Pairs such as modes 12 and 13
  // pin the exact limits.
  const RangeCase cases[] = {
      {"brightness NaN", 4, 0, nan, 0.5},
      {"brightness negative", 4, 0, -2.0, 0.0},
      {"sound above one", 8, 0, 7.0, 1.0},
      {"sound infinite", 8, 0, std::numeric_limits<float>::infinity(), 0.9},
      {"music in range", 12, 0, 0.3, 0.3},
      {"display mode 7", 17, 1, 7, 0},
      {"display mode 3", 17, 1, 3, 3},
      {"last mode 13", 48, 2, 13, 1},
      {"last mode -1", 48, 2, -1, 1},
      {"last mode 12", 48, 2, 12, 12},
      {"last car 34", 56, 2, 34, 31},
      {"last car -7", 56, 2, -7, 31},
      {"last car 33", 56, 2, 33, 33},
      {"bound key 200", 60, 1, 200, 0},
      {"bound key 11", 61, 1, 11, 0},
      {"bound key F12", 62, 1, 123, 123},
      {"bound key numpad", 63, 1, 96, 96},
      {"lifetime kills -5", 20, 2, -5, 0},
      {"kill credits -1", 24, 2, -1, 0},
      {"kill credits 9", 24, 2, 9, 9},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh record, so a value left by the case before cannot pass for
    // this one's result.
    ResetSettingsForTest();
    std::vector<uint8_t> rec = KnownRecord();
    if (c.kind == 0) PutF32(rec, c.offset, static_cast<float>(c.stored));
    if (c.kind == 1) rec[c.offset] = static_cast<uint8_t>(c.stored);
    // Goes through int32_t because converting a negative double straight to an unsigned type is
    // undefined; -1 ends up as 0xFFFFFFFF.
    if (c.kind == 2) PutU32(rec, c.offset, static_cast<uint32_t>(static_cast<int32_t>(c.stored)));
    WriteSettingsFile(Scramble(rec));
    LoadSettings();
    // Reads the loaded record at the file's offsets, which works only while the Settings layout
    // matches the stored one byte for byte.
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(GetSettings());
    double got = 0;
    if (c.kind == 0) {
      float f;
      std::memcpy(&f, raw + c.offset, 4);
      got = f;
    } else if (c.kind == 1) {
      got = raw[c.offset];
    } else {
      int32_t v;
      std::memcpy(&v, raw + c.offset, 4);
      got = v;
    }
    // The tolerance absorbs float rounding: 0.3 stored as a float reads back about 0.00000001 too
    // high.
    EXPECT_NEAR(got, c.expected, 1e-6);
  }
}

TEST_F(SettingsTest, FailedWriteKeepsThePreviousFile) {
  std::vector<uint8_t> stored = Scramble(KnownRecord());
  WriteSettingsFile(stored);
  LoadSettings();
  // Makes the next save differ from the file. Unchanged, a save that went through would write the
  // same bytes and look like one that failed.
  CurrentOptions.brightness = 0.9f;
  // The last value equals the full record size, and even there the old file has to survive.
  for (long long cut : {0LL, 100LL, 315LL, 316LL}) {
    SCOPED_TRACE(cut);
    SetWriteFaultForTest(cut);
    SaveSettings();
    EXPECT_EQ(TempAppData::ReadBytes(Path()), stored);
    // The list must hold the settings file alone, so a partly written helper file left behind
    // fails the test.
    EXPECT_EQ(dir.FolderEntries(), std::vector<std::string>{"Settings.gvx"});
  }
  SetWriteFaultForTest(-1);
  SaveSettings();
  EXPECT_NE(TempAppData::ReadBytes(Path()), stored);
  // CurrentOptions is shared by the whole program, so the brightness goes back to what the known
  // record loaded.
  CurrentOptions.brightness = 0.25f;
}

// Nothing is loaded first, so the unlocked modes and last car in the written file are the record's
// defaults, while the four values set here come from CurrentOptions.
TEST_F(SettingsTest, SaveGathersCopiesFromTheirModules) {
  CurrentOptions.brightness = 0.4f;
  CurrentOptions.displayMode = 1;
  CurrentOptions.noPanning = 1;
  // Sets a bit in each of two bytes, so a mask cut to its low byte would be noticed.
  CurrentOptions.cardsSeenMask = 0x101;
  SaveSettings();
  std::vector<uint8_t> rec = Scramble(TempAppData::ReadBytes(Path()));
  ASSERT_EQ(rec.size(), 316u);
  float b;
  std::memcpy(&b, &rec[4], 4);
  EXPECT_FLOAT_EQ(b, 0.4f);
  EXPECT_EQ(rec[17], 1);
  EXPECT_EQ(rec[46], 1);
  EXPECT_EQ(GetU32(rec, 36), 0x101u);
  EXPECT_EQ(GetU32(rec, 52), 0x83u);
  EXPECT_EQ(GetU32(rec, 56), 31u);
  CurrentOptions.brightness = 0.5f;
  CurrentOptions.displayMode = 2;
  CurrentOptions.noPanning = 0;
  CurrentOptions.cardsSeenMask = 0;
}

TEST_F(SettingsTest, ProgressResetClearsProgressAndKeepsOptionsAndBindings) {
  WriteSettingsFile(Scramble(KnownRecord()));
  LoadSettings();
  // Progress fields return to their defaults, which are not all zero: the last mode is 1, the
  // unlocked modes 0x83 and the car 31. The loaded options and key bindings must stay as they
  // were.
  ResetProgressSettings();
  const Settings* s = GetSettings();
  EXPECT_EQ(s->lifetimeKills, 0);
  EXPECT_EQ(s->killCredits, 0);
  EXPECT_EQ(s->achievementMask, 0);
  EXPECT_EQ(s->playTime, 0.0f);
  EXPECT_EQ(s->cardsSeenMask, 0);
  EXPECT_EQ(s->finishedCarMaskLow, 0);
  EXPECT_EQ(s->finishedCarMaskHigh, 0);
  EXPECT_EQ(s->lastGameMode, 1);
  EXPECT_EQ(s->unlockedModes, 0x83u);
  EXPECT_EQ(s->lastCar, 31);
  EXPECT_EQ(s->displayMode, 3);
  EXPECT_FLOAT_EQ(s->brightness, 0.25f);
  EXPECT_EQ(s->boundKeys[0], 'I');
  EXPECT_EQ(s->noPanning, 1);
}

TEST_F(SettingsTest, NoUserFolderMeansNothingReadOrWritten) {
  ::setenv("APPDATA", "", 1);
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Copied because the text getenv points to may no longer be valid once the environment changes.
  // The pointers serve afterwards only to tell whether the variable was set.
  std::string oldXdg = xdg ? xdg : "";
  const char* home = std::getenv("HOME");
  std::string oldHome = home ? home : "";
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("HOME");
  // The notice is given once per process, so an earlier test could have used it up.
  ResetDataFolderNoticeForTest();
  testing::internal::CaptureStderr();
  EXPECT_EQ(GetSettingsPath(), "");
  LoadSettings();
  EXPECT_FALSE(IsSettingsLoaded());
  SaveSettings();
  const std::string err = testing::internal::GetCapturedStderr();
  // Said once, on one line.
  EXPECT_NE(err.find("no data folder"), std::string::npos) << err;
  // The path request, the load and the save each lack a folder, yet only one line may appear.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  ResetDataFolderNoticeForTest();
  // A variable that was not set before stays unset instead of coming back as an empty one.
  if (xdg) ::setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
  if (home) ::setenv("HOME", oldHome.c_str(), 1);
  ::setenv("APPDATA", dir.Root().c_str(), 1);
}

}  // namespace
}  // namespace settings_test
