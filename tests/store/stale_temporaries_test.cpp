// The temporary files a write leaves behind when the program is killed in the
// middle of it ("<file>.XXXXXX" beside the saved trip or the settings): the next
// start removes them, and only them. A file some running write still holds
// (another copy of the game saving), names of another shape, other folders,
// links and folders stay.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/edition.h"
#include "engine/store/save_file.h"
#include "engine/store/settings.h"
#include "engine/store/store_files.h"
#include "tests/store/temp_folder.h"
#include "engine/store/store_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace stale_temporaries_test {
namespace {

constexpr const char* kSettingsName = "Settings.gvx";

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// The entries of the folder named like a temporary file of `name`.
std::vector<std::string> TemporariesOf(const TempAppData& dir, const std::string& name) {
  std::vector<std::string> found;
  for (const std::string& entry : dir.FolderEntries()) {
    if (entry.size() == name.size() + 7 && entry.compare(0, name.size() + 1, name + ".") == 0)
      found.push_back(entry);
  }
  std::sort(found.begin(), found.end());
  return found;
}

class StaleTemporariesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSaveDataForTest();
    ResetSettingsForTest();
    SetWriteFaultForTest(-1);
    dir.MakeFolder();
  }
  void TearDown() override {
    ResetSaveDataForTest();
    ResetSettingsForTest();
  }
  void Write(const std::string& name, const std::vector<uint8_t>& bytes = {1, 2, 3, 4}) const {
    TempAppData::WriteBytes(dir.File(name.c_str()), bytes);
  }
  TempAppData dir;
};

// The start-up's two readers each clear their own file's leftovers: the saved
// trip's at InitSaveData, the settings' at LoadSettings.
TEST_F(StaleTemporariesTest, StartUpRemovesOnlyOurLeftoversInOurFolder) {
  const std::string save = kSaveFileName;
  struct Entry {
    std::string name;
    bool removed;
  };
  const std::vector<Entry> files = {
      {save + ".a1B2c3", true},          // what mkstemp makes for the saved trip
      {save + ".ZZZZZZ", true},
      {std::string(kSettingsName) + ".q9W8e7", true},
      {save, false},                     // the saved trip itself
      {save + ".abc", false},            // too short
      {save + ".abcdefg", false},        // too long
      {save + ".ab-d_f", false},         // not mkstemp's letters
      {save + "Xabcdef", false},         // no dot
      {"Other.gvx.a1B2c3", false},       // another file's name
      {"x" + save + ".a1B2c3", false},
      {std::string(kSettingsName) + ".tmp", false},
  };
  for (const Entry& e : files) Write(e.name);
  // A folder and a link named like ours, and one in the folder above ours.
  std::filesystem::create_directory(dir.File((save + ".Dir123").c_str()));
  const std::string outside = dir.Root() + "/" + save + ".a1B2c3";
  TempAppData::WriteBytes(outside, {9});
  ASSERT_EQ(::symlink(outside.c_str(), dir.File((save + ".Lnk123").c_str()).c_str()), 0);

  InitSaveData();
  LoadSettings();

  for (const Entry& e : files) EXPECT_EQ(Exists(dir.File(e.name.c_str())), !e.removed) << e.name;
  EXPECT_TRUE(std::filesystem::is_directory(dir.File((save + ".Dir123").c_str())));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File((save + ".Lnk123").c_str())));
  EXPECT_EQ(TempAppData::ReadBytes(outside), std::vector<uint8_t>{9});
}

// A temporary file a running write holds (its lock taken, as another copy of
// the game saving at that moment holds it) is not taken from under that write.
TEST_F(StaleTemporariesTest, AFileAWriteStillHoldsStays) {
  const std::string held = std::string(kSaveFileName) + ".H0ld3n";
  const std::string stale = std::string(kSaveFileName) + ".St4le0";
  Write(held);
  Write(stale);
  const int fd = ::open(dir.File(held.c_str()).c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  InitSaveData();
  EXPECT_TRUE(Exists(dir.File(held.c_str())));
  EXPECT_FALSE(Exists(dir.File(stale.c_str())));
  // Once the write is over (its lock gone), the next start removes it.
  ::close(fd);
  InitSaveData();
  EXPECT_FALSE(Exists(dir.File(held.c_str())));
}

// Every write leaves no temporary file of its own once it is done, and a write
// of the settings leaves the saved trip's file and its temporaries alone.
TEST_F(StaleTemporariesTest, FinishedAndFailedWritesLeaveNoTemporaryFile) {
  const std::vector<uint8_t> bytes(4096, 0x5A);
  const std::string path = dir.File(kSaveFileName);
  ASSERT_TRUE(WriteFileReplacing(path, bytes.data(), bytes.size()));
  EXPECT_EQ(TempAppData::ReadBytes(path), bytes);
  SetWriteFaultForTest(100);
  EXPECT_FALSE(WriteFileReplacing(path, bytes.data(), bytes.size()));
  SetWriteFaultForTest(-1);
  EXPECT_EQ(TempAppData::ReadBytes(path), bytes);
  EXPECT_TRUE(TemporariesOf(dir, kSaveFileName).empty());
}

// The game killed at a random moment of writing its saved trip: the previous
// file stays whole, a temporary file stays behind, and the next start removes
// it. A child process rewrites the file again and again until it is killed
// (SIGKILL) while a temporary file exists; kills that happen to fall between
// two writes are tried again.
TEST_F(StaleTemporariesTest, AWriteKilledMidwayLeavesAFileTheNextStartRemoves) {
  std::vector<uint8_t> bytes(kSaveImageSize);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  const std::string path = dir.File(kSaveFileName);
  ASSERT_TRUE(WriteFileReplacing(path, bytes.data(), bytes.size()));
  bool leftBehind = false;
  for (int attempt = 0; attempt < 50 && !leftBehind; ++attempt) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) WriteFileReplacing(path, bytes.data(), bytes.size());
    }
    // Killed as soon as a temporary file is seen (the write is under way).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (TemporariesOf(dir, kSaveFileName).empty() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::yield();
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    leftBehind = !TemporariesOf(dir, kSaveFileName).empty();
  }
  ASSERT_TRUE(leftBehind) << "no kill fell in the middle of a write";
  EXPECT_EQ(TempAppData::ReadBytes(path), bytes) << "the previous file was kept whole";

  InitSaveData();
  EXPECT_TRUE(TemporariesOf(dir, kSaveFileName).empty());
  EXPECT_EQ(TempAppData::ReadBytes(path), bytes);
}

}  // namespace
}  // namespace stale_temporaries_test
