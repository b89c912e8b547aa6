// The save image: header, tags, the stream in both directions, the one-shot
// load, and the handling of bad files and interrupted saves.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/edition.h"
#include "engine/app/screen_state.h"
#include "engine/store/save_file.h"
#include "engine/store/store_files.h"
#include "screens/obituary_notice.h"
#include "tests/store/temp_folder.h"
#include "trip/picture_sequence.h"
#include "engine/store/store_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace save_file_test {
namespace {

// ---- A test owner: a few fields of different shapes, streamed both ways ----
struct TestOwner {
  int32_t money = 0;
  int32_t target = -1;  // an index into a table of 4, -1 for none
  float position[2] = {0, 0};
  int32_t count = 0;
  int16_t items[8] = {};
  int32_t derived = 0;  // not stored: rebuilt on load from the items
  int saves = 0, loads = 0;
};
TestOwner g_owner;

void SerializeTestOwner() {
  if (IsLoadingSave()) ++g_owner.loads; else ++g_owner.saves;
  SerializeValue(g_owner.money);
  SerializeArray(g_owner.position, 2);
  SerializeCount(g_owner.count, 8);
  SerializeArray(g_owner.items, g_owner.count);
  SerializeIndex(g_owner.target, 4, true);
  if (IsLoadingSave()) {
    g_owner.derived = 0;
    for (int i = 0; i < g_owner.count && i < 8; ++i) g_owner.derived += g_owner.items[i];
  }
}

// A second owner in a later section, so that a failure there comes after the
// first owner has already read its fields.
int32_t g_lateValue = 0;
void SerializeLateOwner() { SerializeValue(g_lateValue); }

bool g_throwOnSave = false;
bool g_throwOnLoad = false;
void SerializeThrowingOwner() {
  if (!IsLoadingSave() && g_throwOnSave) throw std::runtime_error("save interrupted");
  if (IsLoadingSave() && g_throwOnLoad) throw std::runtime_error("load interrupted");
  int32_t v = 7;
  SerializeValue(v);
}

// Streams a different number of bytes on load than on save.
void SerializeLopsidedOwner() {
  int32_t v[2] = {1, 2};
  SerializeBytes(v, IsLoadingSave() ? 8 : 4);
}

// Streams more than the whole image.
void SerializeHugeOwner() {
  static std::vector<uint8_t> big(kSaveImageSize, 0xAB);
  SerializeBytes(big.data(), static_cast<int32_t>(kSaveImageSize));
}

constexpr int kFirstOwnerSection = 0;   // BLOD
constexpr int kLateOwnerSection = 14;   // GLBL
constexpr int kLevlSection = 10;

uint32_t Word(const std::vector<uint8_t>& b, size_t at) {
  uint32_t v;
  std::memcpy(&v, &b[at], 4);
  return v;
}
void SetWord(std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }
uint32_t XorBody(const std::vector<uint8_t>& b) {
  uint32_t x = 0;
  for (size_t at = 16; at + 4 <= b.size(); at += 4) x ^= Word(b, at);
  return x;
}
void FixChecksum(std::vector<uint8_t>& b) { SetWord(b, 8, XorBody(b)); }
bool AllZero(const std::vector<uint8_t>& b) {
  for (uint8_t v : b) if (v) return false;
  return true;
}

class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSaveDataForTest();
    SetWriteFaultForTest(-1);
    g_owner = TestOwner{};
    g_lateValue = 0;
    g_throwOnSave = g_throwOnLoad = false;
    SetSaveSectionOverrideForTest(kFirstOwnerSection, SerializeTestOwner);
    SetSaveSectionOverrideForTest(kLateOwnerSection, SerializeLateOwner);
    // Keep the screen state out of these tests: its own owner streams it.
    SetSaveSectionOverrideForTest(kLevlSection, [] {});
  }
  void TearDown() override {
    SetWriteFaultForTest(-1);
    ResetSaveDataForTest();
  }
  std::string Path() const { return dir.File(kSaveFileName); }
  // A fresh start whose save file is `good` with `damage` done to it.
  void StartWithDamagedSave(const std::vector<uint8_t>& good, void (*damage)(std::vector<uint8_t>&)) {
    ResetSaveDataForTest();
    SetUp();
    std::vector<uint8_t> bad = good;
    damage(bad);
    TempAppData::WriteBytes(Path(), bad);
    InitSaveData();
  }
  std::vector<uint8_t> FileBytes() const { return TempAppData::ReadBytes(Path()); }
  void SetOwnerValues(int32_t money, int n) {
    g_owner.money = money;
    g_owner.position[0] = 0.25f;
    g_owner.position[1] = -3.5f;
    g_owner.count = n;
    for (int i = 0; i < 8; ++i) g_owner.items[i] = static_cast<int16_t>(i < n ? 100 + i : 0);
    g_owner.target = n % 4;
  }
  // Makes a valid save file holding the owner values (money, n items).
  std::vector<uint8_t> MakeSaveFile(int32_t money, int n, int32_t late) {
    InitSaveData();
    SetOwnerValues(money, n);
    g_lateValue = late;
    SaveGameNow();
    std::vector<uint8_t> bytes = FileBytes();
    ResetSaveDataForTest();
    SetUp();
    return bytes;
  }
  TempAppData dir;
};

TEST_F(SaveFileTest, TagsPackLettersWithTheLastInTheLowestByte) {
  const std::pair<const char*, uint32_t> tags[] = {
      {"BLOD", 0x424C4F44}, {"BULT", 0x42554C54}, {"FX", 0x00004658}, {"VREL", 0x5652454C},
      {"DUST", 0x44555354}, {"DECO", 0x4445434F}, {"LERT", 0x4C455254}, {"HUDR", 0x48554452},
      {"LVL", 0x004C564C},  {"LAB", 0x004C4142},  {"LEVL", 0x4C45564C}, {"SHOP", 0x53484F50},
      {"ROAD", 0x524F4144}, {"RGEN", 0x5247454E}, {"GLBL", 0x474C424C}, {"GLB2", 0x474C4232},
      {"CARS", 0x43415253}};
  const SaveSection* sections = GetSaveSections();
  for (int i = 0; i < kSaveSectionCount; ++i) {
    EXPECT_STREQ(sections[i].name, tags[i].first);
    EXPECT_EQ(sections[i].tag, tags[i].second) << tags[i].first;
  }
  EXPECT_EQ(kSaveMagic, 0x47565832u);
}

// Section i streams i bytes of value i, so every tag's place is known.
template <int I>
void SizedOwner() {
  uint8_t bytes[I + 1];
  std::memset(bytes, I, sizeof bytes);
  SerializeBytes(bytes, I);
}
template <int... I>
void InstallSizedOwners(std::integer_sequence<int, I...>) {
  (SetSaveSectionOverrideForTest(I, SizedOwner<I>), ...);
}

TEST_F(SaveFileTest, FileHoldsHeaderAndSeventeenTagsInOrder) {
  InstallSizedOwners(std::make_integer_sequence<int, kSaveSectionCount>{});
  InitSaveData();
  EXPECT_FALSE(IsSavedGameValid());
  SaveGameNow();
  EXPECT_TRUE(IsSavedGameValid());
  std::vector<uint8_t> f = FileBytes();
  ASSERT_EQ(f.size(), kSaveFileSize);
  EXPECT_EQ(std::memcmp(f.data(), "2XVG", 4), 0);
  EXPECT_EQ(Word(f, 4), kSaveVersion);
  EXPECT_EQ(Word(f, 8), XorBody(f));
  const char* inFile[kSaveSectionCount] = {"DOLB", "TLUB", "XF\0\0", "LERV", "TSUD", "OCED",
                                           "TREL", "RDUH", "LVL\0", "BAL\0", "LVEL", "POHS",
                                           "DAOR", "NEGR", "LBLG", "2BLG", "SRAC"};
  size_t at = 16;
  for (int i = 0; i < kSaveSectionCount; ++i) {
    EXPECT_EQ(std::memcmp(&f[at], inFile[i], 4), 0) << "section " << i;
    at += 4;
    for (int k = 0; k < i; ++k) EXPECT_EQ(f[at + k], i);
    at += i;
  }
  // The fourth header word is the length of the stream; nothing follows it.
  EXPECT_EQ(Word(f, 12), at);
  EXPECT_TRUE(AllZero(std::vector<uint8_t>(f.begin() + static_cast<long>(at), f.end())));
}

TEST_F(SaveFileTest, OwnerRoundTripThroughTheFile) {
  std::vector<uint8_t> file = MakeSaveFile(4242, 5, 99);
  TempAppData::WriteBytes(Path(), file);
  InitSaveData();
  ASSERT_TRUE(IsSavedGameValid());
  EXPECT_EQ(g_owner.money, 0);
  LoadSavedGame();
  EXPECT_EQ(g_owner.loads, 1);
  EXPECT_EQ(g_owner.money, 4242);
  EXPECT_FLOAT_EQ(g_owner.position[0], 0.25f);
  EXPECT_FLOAT_EQ(g_owner.position[1], -3.5f);
  EXPECT_EQ(g_owner.count, 5);
  EXPECT_EQ(g_owner.items[4], 104);
  EXPECT_EQ(g_owner.items[5], 0);
  EXPECT_EQ(g_owner.derived, 100 + 101 + 102 + 103 + 104);
  EXPECT_EQ(g_owner.target, 1);
  EXPECT_EQ(g_lateValue, 99);
  EXPECT_TRUE(IsLoadingSave());
  // Used once: the file is now an empty image and nothing is offered.
  EXPECT_FALSE(IsSavedGameValid());
  std::vector<uint8_t> after = FileBytes();
  ASSERT_EQ(after.size(), kSaveFileSize);
  EXPECT_TRUE(AllZero(after));
}

TEST_F(SaveFileTest, SaveInMemoryLoadsWithoutReadingTheFileAgain) {
  InitSaveData();
  SetOwnerValues(17, 2);
  SaveGameNow();
  EXPECT_FALSE(IsLoadingSave());
  SetOwnerValues(0, 0);
  LoadSavedGame();
  EXPECT_EQ(g_owner.money, 17);
  EXPECT_EQ(g_owner.count, 2);
  // A second load finds nothing and goes to the main menu.
  SetOwnerValues(55, 1);
  LoadSavedGame();
  EXPECT_EQ(g_owner.money, 55);
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::MainMenu);
}

struct BadFileCase {
  const char* what;
  void (*damage)(std::vector<uint8_t>&);
  bool validAtStart;  // what start-up says before the load is tried
};

TEST_F(SaveFileTest, BadFilesFailCleanlyApplyNothingAndAreEmptied) {
  const BadFileCase cases[] = {
      {"truncated by one byte", [](std::vector<uint8_t>& b) { b.pop_back(); }, false},
      {"half the image", [](std::vector<uint8_t>& b) { b.resize(b.size() / 2); }, false},
      {"empty", [](std::vector<uint8_t>& b) { b.clear(); }, false},
      {"four bytes too long", [](std::vector<uint8_t>& b) { b.insert(b.end(), 4, 0); }, false},
      {"wrong magic", [](std::vector<uint8_t>& b) { b[0] = '3'; FixChecksum(b); }, false},
      {"other edition's version", [](std::vector<uint8_t>& b) { SetWord(b, 4, kSaveVersion ^ 0x0D); FixChecksum(b); }, false},
      {"checksum off", [](std::vector<uint8_t>& b) { b[40] ^= 1; }, false},
      {"forged: tag changed, checksum fixed",
       [](std::vector<uint8_t>& b) { b[16] = 'X'; FixChecksum(b); }, true},
      {"forged: late tag changed, checksum fixed",
       [](std::vector<uint8_t>& b) {
         // Find the GLBL tag ("LBLG") and damage it; it comes after the trip's
         // sections, which hold whole car records.
         bool found = false;
         for (size_t at = 16; at + 4 <= b.size() && !found; ++at)
           if (std::memcmp(&b[at], "LBLG", 4) == 0) { b[at] = 'Q'; found = true; }
         EXPECT_TRUE(found) << "the GLBL tag is in the image";
         FixChecksum(b);
       }, true},
      {"forged: item count above capacity",
       [](std::vector<uint8_t>& b) {
         // Section 1's fields: money, position[2], count at offset 16+4+4+8.
         SetWord(b, 32, 1000);
         FixChecksum(b);
       }, true},
      {"forged: negative item count",
       [](std::vector<uint8_t>& b) { SetWord(b, 32, 0xFFFFFFFFu); FixChecksum(b); }, true},
      {"forged: target index 4 of 4",
       [](std::vector<uint8_t>& b) { SetWord(b, 36 + 2 * 3, 4); FixChecksum(b); }, true},
      {"forged: target index -2",
       [](std::vector<uint8_t>& b) { SetWord(b, 36 + 2 * 3, 0xFFFFFFFEu); FixChecksum(b); }, true},
      {"forged: stream length differs",
       [](std::vector<uint8_t>& b) { SetWord(b, 12, Word(b, 12) + 4); FixChecksum(b); }, true},
  };
  const std::vector<uint8_t> good = MakeSaveFile(777, 3, 31);
  for (const BadFileCase& c : cases) {
    SCOPED_TRACE(c.what);
    StartWithDamagedSave(good, c.damage);
    EXPECT_EQ(IsSavedGameValid(), c.validAtStart);
    // What the trip holds before the load.
    SetOwnerValues(5, 1);
    g_lateValue = -8;
    RequestScreen(ScreenState::Options);
    LoadSavedGame();
    EXPECT_EQ(g_owner.money, 5);
    EXPECT_EQ(g_owner.count, 1);
    EXPECT_EQ(g_owner.items[0], 100);
    EXPECT_EQ(g_owner.target, 1);
    EXPECT_FLOAT_EQ(g_owner.position[1], -3.5f);
    EXPECT_EQ(g_lateValue, -8);
    EXPECT_EQ(GetRequestedScreenState(), ScreenState::MainMenu);
    EXPECT_FALSE(IsSavedGameValid());
    EXPECT_TRUE(IsLoadingSave());  // a load, even a refused one, leaves the direction at loading
    std::vector<uint8_t> after = FileBytes();
    EXPECT_EQ(after.size(), kSaveFileSize);
    EXPECT_TRUE(AllZero(after));
  }
}

struct RefusedTripCase {
  const char* what;
  void (*damage)(std::vector<uint8_t>&);
  const char* reason;  // what the line gives as the reason
};

TEST_F(SaveFileTest, ARefusedSavedTripIsToldOnStandardErrorByFileAndReason) {
  const RefusedTripCase cases[] = {
      // The first owner's table index, after its money, position, count and
      // three items, set out of its table of 4.
      {"an index out of its table in section BLOD",
       [](std::vector<uint8_t>& b) {
         const size_t fields = 16 + 4;  // the stream-length word, then BLOD's tag
         SetWord(b, fields + 4 + 8 + 4 + 3 * 2, 9);
         FixChecksum(b);
       },
       "bad section BLOD"},
      {"a stream length its sections do not fill",
       [](std::vector<uint8_t>& b) { SetWord(b, 12, Word(b, 12) + 4); FixChecksum(b); },
       "its sections do not fill the length it states"},
  };
  const std::vector<uint8_t> good = MakeSaveFile(777, 3, 31);
  for (const RefusedTripCase& c : cases) {
    SCOPED_TRACE(c.what);
    StartWithDamagedSave(good, c.damage);
    ASSERT_TRUE(IsSavedGameValid());
    testing::internal::CaptureStderr();
    LoadSavedGame();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(GetRequestedScreenState(), ScreenState::MainMenu);
    const std::string line = "Gorevane: the saved trip " + Path() + " could not be loaded (" + c.reason +
                             "); it has been cleared\n";
    EXPECT_EQ(err, line);
    EXPECT_TRUE(AllZero(FileBytes()));
  }
  // A trip that loads, and a load with nothing saved, say nothing.
  ResetSaveDataForTest();
  SetUp();
  TempAppData::WriteBytes(Path(), good);
  InitSaveData();
  testing::internal::CaptureStderr();
  LoadSavedGame();
  LoadSavedGame();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(g_owner.money, 777);
}

TEST_F(SaveFileTest, SectionStreamingDifferentSizesFailsAtTheNextTag) {
  SetSaveSectionOverrideForTest(3, SerializeLopsidedOwner);
  InitSaveData();
  SetOwnerValues(1, 1);
  g_lateValue = 3;
  SaveGameNow();
  g_lateValue = 11;
  LoadSavedGame();
  EXPECT_EQ(g_lateValue, 11);
  EXPECT_EQ(g_owner.money, 1);
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::MainMenu);
}

TEST_F(SaveFileTest, SaveInterruptedByAnExceptionLeavesThePreviousFile) {
  SetSaveSectionOverrideForTest(6, SerializeThrowingOwner);
  InitSaveData();
  SetOwnerValues(321, 4);
  SaveGameNow();
  const std::vector<uint8_t> previous = FileBytes();
  ASSERT_EQ(previous.size(), kSaveFileSize);
  SetOwnerValues(999, 8);
  g_throwOnSave = true;
  SaveGameNow();
  EXPECT_EQ(FileBytes(), previous);
  EXPECT_EQ(dir.FolderEntries(), std::vector<std::string>{kSaveFileName});
  // The previous save is still the one offered, and it loads.
  EXPECT_TRUE(IsSavedGameValid());
  g_throwOnSave = false;
  LoadSavedGame();
  EXPECT_EQ(g_owner.money, 321);
  EXPECT_EQ(g_owner.count, 4);
}

TEST_F(SaveFileTest, FailedFirstSaveOffersNothing) {
  SetSaveSectionOverrideForTest(6, SerializeThrowingOwner);
  g_throwOnSave = true;
  InitSaveData();
  SaveGameNow();
  EXPECT_FALSE(IsSavedGameValid());
  EXPECT_FALSE(std::filesystem::exists(Path()));
}

// Lines of captured standard error that contain `text`.
int LinesWith(const std::string& captured, const std::string& text) {
  int n = 0;
  size_t from = 0;
  while (from < captured.size()) {
    size_t end = captured.find('\n', from);
    if (end == std::string::npos) end = captured.size();
    if (captured.substr(from, end - from).find(text) != std::string::npos) ++n;
    from = end + 1;
  }
  return n;
}

TEST_F(SaveFileTest, StreamLargerThanTheImageIsNotWritten) {
  InitSaveData();
  SetOwnerValues(12, 1);
  testing::internal::CaptureStderr();
  SaveGameNow();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a save that fits says nothing";
  const std::vector<uint8_t> previous = FileBytes();
  SetSaveSectionOverrideForTest(16, SerializeHugeOwner);
  testing::internal::CaptureStderr();
  SaveGameNow();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(FileBytes(), previous);
  EXPECT_TRUE(IsSavedGameValid());
  // The player is told, in one line naming the image's size and the section.
  EXPECT_EQ(LinesWith(said, "the trip was not saved"), 1) << said;
  EXPECT_EQ(LinesWith(said, std::to_string(kSaveImageSize) + "-byte save image (section CARS)"), 1) << said;
}

TEST_F(SaveFileTest, EveryFailedSaveSaysSoOnStandardError) {
  struct Case {
    const char* what;
    void (*arrange)();
    const char* line;
  } const cases[] = {
      {"an owner throws", [] { SetSaveSectionOverrideForTest(6, SerializeThrowingOwner); g_throwOnSave = true; },
       "section LERT could not be written"},
      {"the stream runs past the image", [] { SetSaveSectionOverrideForTest(3, SerializeHugeOwner); },
       "does not fit the"},
      {"the file cannot be written", [] { SetWriteFaultForTest(100); }, "could not be written to "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetSaveDataForTest();
    SetUp();
    InitSaveData();
    SetOwnerValues(4, 1);
    c.arrange();
    testing::internal::CaptureStderr();
    SaveGameNow();
    const std::string said = testing::internal::GetCapturedStderr();
    SetWriteFaultForTest(-1);
    g_throwOnSave = false;
    EXPECT_EQ(LinesWith(said, "Gorevane: the trip"), 1) << said;
    EXPECT_EQ(LinesWith(said, c.line), 1) << said;
  }
}

TEST_F(SaveFileTest, LoadInterruptedByAnExceptionRestoresTheTrip) {
  SetSaveSectionOverrideForTest(15, SerializeThrowingOwner);
  InitSaveData();
  SetOwnerValues(64, 2);
  g_lateValue = 5;
  SaveGameNow();
  SetOwnerValues(1, 1);
  g_lateValue = 6;
  g_throwOnLoad = true;
  LoadSavedGame();
  EXPECT_EQ(g_owner.money, 1);
  EXPECT_EQ(g_lateValue, 6);
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::MainMenu);
  EXPECT_TRUE(AllZero(FileBytes()));
}

TEST_F(SaveFileTest, FailedWriteKeepsThePreviousFile) {
  InitSaveData();
  SetOwnerValues(8, 1);
  SaveGameNow();
  const std::vector<uint8_t> previous = FileBytes();
  SetOwnerValues(9, 2);
  SetWriteFaultForTest(1000);
  SaveGameNow();
  SetWriteFaultForTest(-1);
  EXPECT_EQ(FileBytes(), previous);
  EXPECT_EQ(dir.FolderEntries(), std::vector<std::string>{kSaveFileName});
}

TEST_F(SaveFileTest, ClearErasesImageAndFile) {
  InitSaveData();
  SetOwnerValues(8, 1);
  SaveGameNow();
  ClearSavedGame();
  EXPECT_FALSE(IsSavedGameValid());
  std::vector<uint8_t> f = FileBytes();
  EXPECT_EQ(f.size(), kSaveFileSize);
  EXPECT_TRUE(AllZero(f));
  InitSaveData();
  EXPECT_FALSE(IsSavedGameValid());
}

TEST_F(SaveFileTest, UnreadablePathsAreSkipped) {
  dir.MakeFolder();
  std::filesystem::create_directories(Path());  // a directory where the file goes
  InitSaveData();
  EXPECT_FALSE(IsSavedGameValid());
  SetOwnerValues(3, 1);
  SaveGameNow();  // cannot replace a directory; nothing crashes
  EXPECT_TRUE(std::filesystem::is_directory(Path()));
  EXPECT_TRUE(IsSavedGameValid());  // the trip is still in memory
}

TEST_F(SaveFileTest, NothingHappensWithoutTheImage) {
  SetOwnerValues(3, 1);
  SaveGameNow();
  LoadSavedGame();
  SaveAtExit();
  EXPECT_EQ(g_owner.saves, 0);
  EXPECT_EQ(g_owner.loads, 0);
  EXPECT_FALSE(std::filesystem::exists(Path()));
}

TEST_F(SaveFileTest, SaveAtExitSavesOnlyOnTheRoadAndAtStops) {
  struct Case {
    int32_t state;
    bool saves;
  };
  const Case cases[] = {
      {ScreenState::Driving, true},     {ScreenState::DrivingResume, true}, {ScreenState::Shop, true},
      {ScreenState::SlotMachine, true}, {ScreenState::RussianRoulette, true},
      {ScreenState::Laboratory, true},  {ScreenState::SwStop, true},       {ScreenState::WsStop, true},
      {ScreenState::MainMenu, false},   {ScreenState::Credits, false},     {ScreenState::Options, false},
      {ScreenState::TripStartShop, false}, {ScreenState::RerollStop, true},
      {ScreenState::PictureCardReveal, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    ResetSaveDataForTest();
    SetUp();
    std::error_code ec;
    std::filesystem::remove(Path(), ec);
    InitSaveData();
    SwitchScreenNow(c.state, false);
    SetOwnerValues(50 + c.state, 1);
    SaveAtExit();
    EXPECT_EQ(GetSaveImage(), nullptr);
    EXPECT_EQ(g_owner.saves, c.saves ? 1 : 0);
    EXPECT_EQ(std::filesystem::exists(Path()), c.saves);
    if (c.saves) {
      InitSaveData();
      EXPECT_TRUE(IsSavedGameValid());
      SetOwnerValues(0, 0);
      LoadSavedGame();
      EXPECT_EQ(g_owner.money, 50 + c.state);
    }
  }
}

// The milestone and new-passenger pictures and the obituary notice stand over
// the road or a stop: a window closed there keeps the trip, saved as the screen
// beneath would save it, and Continue brings it back on the road.
TEST_F(SaveFileTest, AClosedWindowOnAPictureOrANoticeKeepsTheTrip) {
  struct Case {
    int32_t state;
    int32_t beneath;  // the notice's interrupted screen (state 13 only)
  };
  const Case cases[] = {
      {ScreenState::PictureScreenReturn, 0},
      {ScreenState::PictureScreenToRoad, 0},
      {ScreenState::Obituary, ScreenState::Driving},
      {ScreenState::Obituary, ScreenState::DrivingResume},
      {ScreenState::Obituary, ScreenState::SlotMachine},
      {ScreenState::Obituary, ScreenState::RussianRoulette},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state * 100 + c.beneath);
    ResetSaveDataForTest();
    SetUp();
    std::error_code ec;
    std::filesystem::remove(Path(), ec);
    InitSaveData();
    SetObituaryReturn(c.beneath, ScreenState::ResumeAfterNotice);
    SwitchScreenNow(c.state, false);
    SetOwnerValues(70 + c.state, 1);
    SaveAtExit();
    EXPECT_EQ(g_owner.saves, 1);
    ASSERT_TRUE(std::filesystem::exists(Path()));
    // It was saved on the road (this fixture streams no screen state of its own).
    const int32_t now = GetScreenState();
    EXPECT_TRUE(now == ScreenState::Driving || now == ScreenState::DrivingResume) << now;
    InitSaveData();
    ASSERT_TRUE(IsSavedGameValid());
    SetOwnerValues(0, 0);
    LoadSavedGame();
    EXPECT_EQ(g_owner.money, 70 + c.state);
  }
}

// A picture page (state 6) stands inside a trip when it hands over to the road
// or to a stop (the tutorial car's pages after the trip-start shop, before its
// first shop and after it): a window closed there keeps the trip, saved on the
// road, with the stop the page led to still ahead. The main menu's how-to pages and the pages before the trip-start shop
// stand outside any trip: nothing is saved and an earlier save stays as it was.
TEST_F(SaveFileTest, AClosedWindowOnAPicturePageKeepsTheTripOnlyInsideATrip) {
  struct Case {
    const char* name;
    int32_t next;  // the screen the page hands over to
    int page;      // -1: the how-to pages
    bool saves;
  };
  const Case cases[] = {
      {"to the first road", ScreenState::Driving, 2, true},
      {"to the first shop", ScreenState::Shop, 3, true},
      {"from the shop to the road", ScreenState::Driving, 4, true},
      {"to the resumed road", ScreenState::DrivingResume, 4, true},
      {"before the trip-start shop", ScreenState::TripStartShop, 0, false},
      {"how-to from the main menu", ScreenState::MainMenu, -1, false},
  };
  const std::vector<uint8_t> earlier = MakeSaveFile(12, 1, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetSaveDataForTest();
    SetUp();
    TempAppData::WriteBytes(Path(), earlier);
    InitSaveData();
    SetPictureSequenceHowTo(false);
    SetPictureSequencePage(c.page);
    SetPictureSequenceReturn(c.next);
    SwitchScreenNow(ScreenState::PictureSequence, false);
    SetOwnerValues(90 + c.page, 2);
    SaveAtExit();
    EXPECT_EQ(g_owner.saves, c.saves ? 1 : 0);
    const int32_t now = GetScreenState();
    if (c.saves) {
      EXPECT_TRUE(now == ScreenState::Driving || now == ScreenState::DrivingResume) << now;
      // The road keeps the stop the page led to asked for: the loaded trip goes
      // on into it. A page to the road leaves the road's resume asked for.
      EXPECT_EQ(GetRequestedScreenState(), c.next == ScreenState::Shop ? ScreenState::Shop : ScreenState::DrivingResume);
    } else {
      EXPECT_EQ(now, ScreenState::PictureSequence);
      EXPECT_EQ(FileBytes(), earlier);
    }
    InitSaveData();
    ASSERT_TRUE(IsSavedGameValid());
    SetOwnerValues(0, 0);
    LoadSavedGame();
    EXPECT_EQ(g_owner.money, c.saves ? 90 + c.page : 12);
  }
  SetPictureSequencePage(0);
  SetPictureSequenceHowTo(false);
  SetPictureSequenceReturn(ScreenState::MainMenu);
}

// The road fading out to the page before a stop (the training car's first
// fork, to its shop): a window closed then saves the road with that stop asked
// for, not the page, whose page number and way on the save does not hold.
TEST_F(SaveFileTest, AClosedWindowWhileTheRoadFadesToAPageBeforeAStopKeepsTheStopAhead) {
  std::error_code ec;
  std::filesystem::remove(Path(), ec);
  InitSaveData();
  SetPictureSequenceHowTo(false);
  SetPictureSequencePage(3);
  SetPictureSequenceReturn(ScreenState::Shop);
  SwitchScreenNow(ScreenState::Driving, false);
  RequestScreen(ScreenState::PictureSequence);
  SetOwnerValues(77, 3);
  SaveAtExit();
  EXPECT_EQ(g_owner.saves, 1);
  EXPECT_EQ(GetScreenState(), ScreenState::Driving);
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::Shop);
  InitSaveData();
  ASSERT_TRUE(IsSavedGameValid());
  SetOwnerValues(0, 0);
  LoadSavedGame();
  EXPECT_EQ(g_owner.money, 77);
  SetPictureSequencePage(0);
  SetPictureSequenceReturn(ScreenState::MainMenu);
}

TEST_F(SaveFileTest, LoaderFromMemoryChecksSizeAndHeader) {
  std::vector<uint8_t> good = MakeSaveFile(10, 2, 1);
  EXPECT_TRUE(LoadSaveImageForTest(good.data(), good.size()));
  EXPECT_EQ(g_owner.money, 10);
  EXPECT_FALSE(LoadSaveImageForTest(good.data(), good.size() - 4));
  good[5] ^= 1;
  EXPECT_FALSE(LoadSaveImageForTest(good.data(), good.size()));
}

}  // namespace
}  // namespace save_file_test
