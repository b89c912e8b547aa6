/*
 * Checks FileBuffer's reads, writes, appends and ownership, then the free copy and fill helpers.
 * File tests prepare and inspect files through WriteRaw and ReadRaw, which use plain streams, so a
 * fault in FileBuffer's reading cannot hide one in its writing. The short-read test depends on a
 * system file instead of a TempFolder and skips where none fits. Buffer tests prefill memory with
 * a marker byte and then look for it past the expected count, which exposes overruns. One test
 * changes process-wide limits and has to restore them before later tests write files.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/file_helpers.h"
#include "tests/core/core_test_support.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace file_helpers_test {
namespace {

// Binary mode and an explicit size keep zero bytes intact, and truncation lets a loop reuse one
// path without leftovers. The stream closes on return, so the bytes are on file before the code
// under test opens it.
void WriteRaw(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadRaw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A regular file whose reported size (a page) is larger than what a read gives:
// every read of it comes up short.
const char* ShortReadingFile() {
  const char* path = "/sys/devices/system/cpu/online";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  if (std::filesystem::file_size(path, ec) <= ReadRaw(path).size()) return nullptr;
  return path;
}

}  // namespace

TEST(FileBuffer, ReadWholeFileReadsUpToTheCallersLimit) {
  TempFolder dir;
  struct Case {
    std::string content;
    int32_t limit;
    bool text;
    int32_t length;
    std::string bytes;  // the first `length` bytes expected
  } cases[] = {
      {"hello", 100, false, 5, "hello"},
      {"hello", 3, false, 3, "hel"},  // a longer file is cut at the limit
      {"hello", 5, false, 5, "hello"},
      {"", 100, false, 0, ""},
      {"hello", 100, true, 6, std::string("hello\0", 6)},  // the added zero counts
      {"hello", 3, true, 4, std::string("hel\0", 4)},
      {"", 100, true, 1, std::string("\0", 1)},
      {std::string("a\0b", 3), 100, false, 3, std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    const std::string path = dir.File("in.bin");
    WriteRaw(path, c.content);
    FileBuffer buf;
    // In text mode the limit counts file bytes only: "hello" with limit 3 gives "hel" plus the
    // zero, so length is 4, one more than the limit.
    const bool ok = c.text ? buf.ReadWholeFileText(path, c.limit) : buf.ReadWholeFile(path, c.limit);
    ASSERT_TRUE(ok) << c.content << " limit " << c.limit;
    EXPECT_EQ(buf.length, c.length);
    // An empty file must give a non-null pointer too, so callers can tell an empty read from a
    // failed one.
    ASSERT_NE(buf.data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buf.data), static_cast<size_t>(buf.length)), c.bytes);
  }
}

TEST(FileBuffer, ReadWholeFileNarrowReadsLikeTheWideForm) {
  TempFolder dir;
  WriteRaw(dir.File("n.bin"), "xyz");
  FileBuffer buf;
  ASSERT_TRUE(buf.ReadWholeFileNarrow(dir.File("n.bin"), 64));
  ASSERT_EQ(buf.length, 3);
  EXPECT_EQ(std::memcmp(buf.data, "xyz", 3), 0);
}

TEST(FileBuffer, UnreadablePathsFailAndKeepTheRecord) {
  TempFolder dir;
  WriteRaw(dir.File("old.bin"), "old");
  // The three paths fail differently: no such entry, a folder, and a path that treats a regular
  // file as a folder. A plain fopen for reading accepts a folder on Linux, so that case asks for
  // more than a failed open.
  std::vector<std::string> bad = {dir.File("missing.bin"), dir.path(), dir.File("old.bin/below")};
  for (const std::string& path : bad) {
    FileBuffer buf;
    ASSERT_TRUE(buf.ReadWholeFile(dir.File("old.bin"), 100));
    EXPECT_FALSE(buf.ReadWholeFile(path, 100)) << path;
    EXPECT_FALSE(buf.ReadWholeFileText(path, 100)) << path;
    // Nothing was opened, so the earlier contents are still there.
    ASSERT_EQ(buf.length, 3);
    EXPECT_EQ(std::memcmp(buf.data, "old", 3), 0);
  }
}

TEST(FileBuffer, AShortReadIsAFailure) {
  const char* path = ShortReadingFile();
  if (path == nullptr) GTEST_SKIP() << "no file that reads shorter than its size on this system";
  FileBuffer buf;
  // The limit of 1 MiB is far above the reported page size, so the missing bytes come from the
  // file and not from a cut. Bytes that did arrive must not be kept as a partial result.
  EXPECT_FALSE(buf.ReadWholeFile(path, 1 << 20));
  EXPECT_EQ(buf.data, nullptr);
  EXPECT_EQ(buf.length, 0);
  uint8_t into[8192];
  EXPECT_FALSE(buf.ReadFileInto(path, into, sizeof into));
  EXPECT_EQ(buf.bytesRead, 0);
}

TEST(FileBuffer, ReadFileIntoFillsAtMostTheCapacity) {
  TempFolder dir;
  const std::string path = dir.File("ten.bin");
  WriteRaw(path, "0123456789");
  struct Case {
    int32_t capacity;
    int32_t filled;
  } cases[] = {{100, 10}, {10, 10}, {4, 4}, {0, 0}};
  for (const Case& c : cases) {
    uint8_t into[128];
    // The marker shows where filling stopped: capacity 4 stores "0123" and leaves the other 124
    // bytes at 0xAA. Capacity 0 still counts as success.
    std::memset(into, 0xAA, sizeof into);
    FileBuffer buf;
    ASSERT_TRUE(buf.ReadFileInto(dir.File("ten.bin"), into, c.capacity)) << c.capacity;
    EXPECT_EQ(buf.bytesRead, c.filled);
    EXPECT_EQ(std::memcmp(into, "0123456789", static_cast<size_t>(c.filled)), 0);
    for (size_t i = static_cast<size_t>(c.filled); i < sizeof into; ++i) ASSERT_EQ(into[i], 0xAA) << i;
  }
}

TEST(FileBuffer, ReadFileIntoFreesOldDataOnlyWhenItOpens) {
  TempFolder dir;
  WriteRaw(dir.File("a.bin"), "abc");
  FileBuffer buf;
  ASSERT_TRUE(buf.ReadWholeFile(dir.File("a.bin"), 16));
  uint8_t into[4] = {9, 9, 9, 9};
  EXPECT_FALSE(buf.ReadFileInto(dir.File("missing.bin"), into, 4));
  EXPECT_NE(buf.data, nullptr);
  EXPECT_EQ(into[0], 9);
  // Once the file opens, the bytes go to the caller's array and the record gives up what
  // ReadWholeFile had loaded. The failed call above must leave both the record and the array
  // alone.
  EXPECT_TRUE(buf.ReadFileInto(dir.File("a.bin"), into, 4));
  EXPECT_EQ(buf.data, nullptr);
  EXPECT_EQ(std::memcmp(into, "abc", 3), 0);
}

TEST(FileBuffer, WriteFileCreatesOrReplacesWholeFiles) {
  TempFolder dir;
  const std::string path = dir.File("out.bin");
  ASSERT_TRUE(FileBuffer::WriteFile(path, "first version", 13));
  EXPECT_EQ(ReadRaw(path), "first version");
  ASSERT_TRUE(FileBuffer::WriteFile(path, "v2", 2));  // shorter: nothing of the old file stays
  EXPECT_EQ(ReadRaw(path), "v2");
  ASSERT_TRUE(FileBuffer::WriteFileNarrow(path, "", 0));
  // ReadRaw also returns an empty string for a missing file, so existence needs its own check.
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(ReadRaw(path), "");
  // Only the one file is left in the folder.
  int files = 0;
  // A temporary file left beside the target would raise this count to 2.
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);
}

TEST(FileBuffer, WriteFileToAnUnwritablePathFails) {
  TempFolder dir;
  WriteRaw(dir.File("plain"), "x");
  std::filesystem::create_directory(dir.File("folder"));
  const std::string bad[] = {
      dir.File("no/such/folder/out.bin"),
      dir.File("plain/out.bin"),  // the parent is a file
      dir.File("folder"),         // the path is a folder
  };
  for (const std::string& path : bad) {
    EXPECT_FALSE(FileBuffer::WriteFile(path, "data", 4)) << path;
    EXPECT_FALSE(FileBuffer::AppendFile(path, "data", 4)) << path;
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder")));
  // A writer that goes through a temporary file could create folder.tmp and fail only when
  // replacing the folder, so the leftover is checked as well.
  EXPECT_FALSE(std::filesystem::exists(dir.File("folder.tmp")));
  EXPECT_EQ(ReadRaw(dir.File("plain")), "x");
}

TEST(FileBuffer, AFailedWriteKeepsThePreviousFile) {
  TempFolder dir;
  const std::string path = dir.File("save.bin");
  WriteRaw(path, "the previous save");
  // Limit the size of any file this process writes, as a full disk would.
  struct rlimit old_limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  struct rlimit small = old_limit;
  // Only the soft limit is lowered; the hard limit stays, so the process may raise it again
  // without privileges.
  small.rlim_cur = 4096;
  // Crossing the limit raises SIGXFSZ, which ends the process by default. When it is ignored, the
  // write call returns an error that the code under test can report.
  auto old_handler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // 64 KiB is sixteen times the limit, so neither call can store all its data.
  std::vector<uint8_t> big(64 * 1024, 0x5A);
  const bool written = FileBuffer::WriteFile(path, big.data(), static_cast<int32_t>(big.size()));
  const bool appended = FileBuffer::AppendFile(dir.File("log.bin"), big.data(), static_cast<int32_t>(big.size()));
  // The results are held in variables and checked after this point, so the test framework's own
  // output and any early return never run under the small limit.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(written);
  EXPECT_FALSE(appended);
  EXPECT_EQ(ReadRaw(path), "the previous save");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(FileBuffer, AppendFileAddsAtTheEnd) {
  TempFolder dir;
  const std::string path = dir.File("log.txt");
  ASSERT_TRUE(FileBuffer::AppendFile(path, "ab", 2));  // created when missing
  ASSERT_TRUE(FileBuffer::AppendFileNarrow(path, "cd", 2));
  ASSERT_TRUE(FileBuffer::AppendFile(path, "", 0));
  EXPECT_EQ(ReadRaw(path), "abcd");
}

TEST(FileBuffer, FreeMoveAndDestruction) {
  TempFolder dir;
  WriteRaw(dir.File("m.bin"), "move me");
  FileBuffer a;
  EXPECT_EQ(a.length, 0);
  EXPECT_EQ(a.data, nullptr);
  EXPECT_EQ(a.file, nullptr);
  EXPECT_EQ(a.bytesRead, 0);
  ASSERT_TRUE(a.ReadWholeFile(dir.File("m.bin"), 100));
  a.file = std::fopen(dir.File("m.bin").c_str(), "rb");
  ASSERT_NE(a.file, nullptr);
  // The move has to empty the source, or both destructors would free the same memory and close the
  // same handle.
  FileBuffer b(std::move(a));
  EXPECT_EQ(a.data, nullptr);
  EXPECT_EQ(a.file, nullptr);
  ASSERT_EQ(b.length, 7);
  EXPECT_EQ(std::memcmp(b.data, "move me", 7), 0);
  EXPECT_NE(b.file, nullptr);
  b.CloseFile();
  EXPECT_EQ(b.file, nullptr);
  b.Free();
  EXPECT_EQ(b.data, nullptr);
  EXPECT_EQ(b.length, 0);
  b.Free();  // twice is harmless
}

// ---------------------------------------------------------------------------
// Memory helpers

TEST(MemoryHelpers, CopiesCopyExactlyNBytes) {
  using CopyFn = void (*)(void*, const void*, int);
  const CopyFn copies[] = {CopyBytes, CopyBytesAligned};
  for (CopyFn copy : copies) {
    // The counts cover a negative one, which copies nothing, sizes that are not whole words, and
    // large blocks. The longest, 600, still leaves 40 marker bytes to check.
    for (int n : {-5, 0, 1, 3, 4, 7, 16, 64, 512, 528, 600}) {
      // Both pointers are aligned to 16 bytes for both functions, so this test shows nothing about
      // unaligned addresses.
      alignas(16) uint8_t src[640];
      alignas(16) uint8_t dst[640];
      // Since 7 is odd, the pattern repeats only after 256 bytes, so a block copied from a nearby
      // wrong offset shows up.
      for (int i = 0; i < 640; ++i) src[i] = static_cast<uint8_t>(i * 7 + 1);
      std::memset(dst, 0xEE, sizeof dst);
      copy(dst, src, n);
      // memcmp takes an unsigned size, so -5 has to become 0 before the cast.
      const int copied = n > 0 ? n : 0;
      EXPECT_EQ(std::memcmp(dst, src, static_cast<size_t>(copied)), 0) << n;
      for (int i = copied; i < 640; ++i) ASSERT_EQ(dst[i], 0xEE) << "n=" << n << " i=" << i;
    }
  }
}

TEST(MemoryHelpers, FillsTouchOnlyTheirBytes) {
  struct Case {
    int n;
    int zeroBytes;   // ZeroBytes / ZeroFill
    int wordBytes;   // whole words of ZeroDwords / FillDwordsFF / FillDwords
  } cases[] = {{-3, 0, 0}, {0, 0, 0}, {3, 3, 0}, {4, 4, 4}, {7, 7, 4}, {13, 13, 12}, {64, 64, 64}};
  for (const Case& c : cases) {
    alignas(16) uint8_t buf[80];
    // An ASSERT inside the lambda returns from the lambda only, so after a mismatch the remaining
    // fills are still tried.
    auto check = [&](const char* what, int count, uint8_t value) {
      for (int i = 0; i < 80; ++i) {
        ASSERT_EQ(buf[i], i < count ? value : 0x11) << what << " n=" << c.n << " i=" << i;
      }
    };
    std::memset(buf, 0x11, sizeof buf);
    ZeroBytes(buf, c.n);
    check("ZeroBytes", c.zeroBytes, 0);
    std::memset(buf, 0x11, sizeof buf);
    ZeroFill(buf, c.n);
    check("ZeroFill", c.zeroBytes, 0);
    std::memset(buf, 0x11, sizeof buf);
    ZeroDwords(buf, c.n);
    check("ZeroDwords", c.wordBytes, 0);
    std::memset(buf, 0x11, sizeof buf);
    // The return value is -1 for every count here, even where nothing is filled.
    EXPECT_EQ(FillDwordsFF(buf, c.n), -1);
    check("FillDwordsFF", c.wordBytes, 0xFF);
    std::memset(buf, 0x11, sizeof buf);
    // All four bytes of this value are equal, so the bytewise check works but cannot reveal a
    // wrong byte order. The words below cover that.
    FillDwords(buf, c.n, 0x7A7A7A7Au);
    check("FillDwords", c.wordBytes, 0x7A);
  }
  // FillDwords stores the whole word in order.
  uint32_t words[3] = {0, 0, 0};
  // The 8 is a byte count: it fills two words and leaves the third at zero.
  FillDwords(words, 8, 0x12345678u);
  EXPECT_EQ(words[0], 0x12345678u);
  EXPECT_EQ(words[1], 0x12345678u);
  EXPECT_EQ(words[2], 0u);
  int32_t table[4] = {0, 0, 0, 0};
  // Here sizeof gives 16 bytes, so all four entries are filled, and four 0xFF bytes read as -1 in
  // an int32_t.
  FillDwordsFF(table, sizeof table);
  for (int32_t v : table) EXPECT_EQ(v, -1);
}
}  // namespace file_helpers_test
