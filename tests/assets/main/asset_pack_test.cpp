// The loader thread, its counters and the directory accessors.
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>

#include "engine/assets/asset_pack.h"
#include "platform/platform.h"
#include "tests/assets/main/asset_test_support.h"
#include "engine/assets/assets_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace asset_pack_test {
namespace {

using assettest::AssetTest;

// The i / 251 term keeps blocks of 256 or 65536 bytes from repeating: byte 0 is 0, while byte
// 65536 is (65536 * 31 + 261) & 0xFF = 5. A step stored at the wrong offset then fails the memcmp.
std::vector<uint8_t> Pattern(size_t n) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>((i * 31 + i / 251) & 0xFF);
  return v;
}

TEST_F(AssetTest, ProgressIsZeroBeforeTheFileIsOpened) {
  EXPECT_EQ(GetAssetPackProgress(), 0.0f);
  EXPECT_EQ(GetAssetPackData(), nullptr);
  EXPECT_EQ(GetAssetPackBytesRead(), 0);
}

TEST_F(AssetTest, ReadsPacksOfEverySizeInSteps) {
  struct Case {
    size_t size;
    int64_t steps;
  };
  // Steps are the size divided by 65536, rounded up: 65537 bytes take 2 steps, 3 * 65536 + 5 take
  // 4, and an empty file takes none.
  const Case cases[] = {{0, 0}, {1, 1}, {65535, 1}, {65536, 1}, {65537, 2}, {3 * 65536 + 5, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // A second start is ignored until the loader is reset, so without this the later cases would
    // still see the first pack.
    ResetAssetPackForTest();
    const auto bytes = Pattern(c.size);
    StartAssetPackLoaderFrom(assettest::WriteFile("sized.gvx", bytes));
    WaitForLoader();
    EXPECT_TRUE(IsAssetPackLoaded());
    EXPECT_FALSE(IsAssetPackIncomplete());
    EXPECT_EQ(GetAssetPackSize(), static_cast<int64_t>(c.size));
    EXPECT_EQ(GetAssetPackBytesRead(), static_cast<int64_t>(c.size));
    EXPECT_EQ(GetAssetPackStepCount(), c.steps);
    EXPECT_FLOAT_EQ(GetAssetPackProgress(), c.size ? 1.0f : 0.0f);
    // Non-null even for the empty pack, unlike a missing pack, whose data pointer stays null.
    ASSERT_NE(GetAssetPackData(), nullptr);
    if (c.size > 0) {
      EXPECT_EQ(std::memcmp(GetAssetPackData(), bytes.data(), c.size), 0);
    }
  }
}

TEST_F(AssetTest, PackOfExactlyOneStepIsReadInOneStep) {
  const auto bytes = Pattern(65536);
  std::vector<int64_t> seen;
  // The hook runs on the loader thread and fills seen without a lock, so seen is read only after
  // WaitForLoader has returned.
  SetAssetPackStepHook([&](int64_t read) { seen.push_back(read); });
  StartAssetPackLoaderFrom(assettest::WriteFile("one_step.gvx", bytes));
  WaitForLoader();
  // One step reads it all; the next call asks for nothing, gets nothing and ends the loop.
  EXPECT_EQ(seen, (std::vector<int64_t>{65536, 65536}));
  EXPECT_EQ(GetAssetPackStepCount(), 1);
  EXPECT_TRUE(IsAssetPackLoaded());
  EXPECT_TRUE(IsAssetPackRangeLoaded(0, 65536));
  // The arguments are an offset and a length: 1 + 65536 = 65537 is one byte past the end.
  EXPECT_FALSE(IsAssetPackRangeLoaded(1, 65536));
}

TEST_F(AssetTest, MissingPackIsLoadedWithNoDataAndTellsThePlayerOnce) {
  std::vector<std::string> boxes;
  plat::SetMessageBoxHook([&](const char* caption, const char* text) { boxes.push_back(std::string(caption) + "|" + text); });
  const std::string path = (assettest::TempFolder() / "no_such_pack.gvx").string();
  StartAssetPackLoaderFrom(path);
  ReportAssetPackProblem();  // may run before the loader has looked: never early, never twice
  WaitForLoader();
  // Loaded means here that the loader has finished its try, not that there are bytes: the data
  // pointer is null and even an empty range is refused.
  EXPECT_TRUE(IsAssetPackLoaded());
  EXPECT_EQ(GetAssetPackProgress(), 0.0f);
  EXPECT_EQ(GetAssetPackData(), nullptr);
  EXPECT_FALSE(IsAssetPackRangeLoaded(0, 0));
  EXPECT_TRUE(IsAssetPackIncomplete());
  ReportAssetPackProblem();
  ReportAssetPackProblem();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("Gorevane - Error|"), std::string::npos);
  EXPECT_NE(boxes[0].find("\"no_such_pack.gvx\""), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("\"" + assettest::TempFolder().string() + "\""), std::string::npos) << boxes[0];
}

// Linux lets a folder be opened for reading and fails only on the read, so a successful open alone
// is no proof of a pack.
TEST_F(AssetTest, AFolderInPlaceOfThePackCountsAsMissing) {
  std::vector<std::string> boxes;
  plat::SetMessageBoxHook([&](const char*, const char* text) { boxes.push_back(text); });
  std::filesystem::create_directories(assettest::TempFolder() / "folder.gvx");
  StartAssetPackLoaderFrom((assettest::TempFolder() / "folder.gvx").string());
  WaitForLoader();
  EXPECT_TRUE(IsAssetPackLoaded());
  EXPECT_EQ(GetAssetPackData(), nullptr);
  ReportAssetPackProblem();
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(AssetTest, APackThatOpenedIsNeverReported) {
  std::vector<std::string> boxes;
  plat::SetMessageBoxHook([&](const char*, const char* text) { boxes.push_back(text); });
  StartAssetPackLoaderFrom(assettest::WriteFile("fine.gvx", Pattern(100)));
  WaitForLoader();
  ReportAssetPackProblem();
  EXPECT_TRUE(boxes.empty());
}

// Loader and test take turns through m and cv: the hook reports the first step and blocks inside
// it, the test sends the stop, then lets the hook return. The loader therefore meets the stop with
// exactly 65536 of 655360 bytes read, which gives the progress of 0.1 checked below.
TEST_F(AssetTest, StoppingMidLoadReadsAtMostOneMoreStep) {
  std::mutex m;
  std::condition_variable cv;
  bool firstStepDone = false, stopSent = false;
  SetAssetPackStepHook([&](int64_t) {
    std::unique_lock<std::mutex> lock(m);
    if (firstStepDone) return;
    firstStepDone = true;
    cv.notify_all();
    cv.wait(lock, [&] { return stopSent; });  // the main thread stops the loader during this step
  });
  StartAssetPackLoaderFrom(assettest::WriteFile("stop.gvx", Pattern(10 * 65536)));
  {
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [&] { return firstStepDone; });
    // Called with m held and the loader thread blocked in the hook, so StopAssetPackLoader must
    // return without waiting for that thread, or neither could go on.
    StopAssetPackLoader();
    stopSent = true;
    cv.notify_all();
  }
  // The hook holds m, cv and the flags by reference, so the thread must have ended before they go
  // out of scope.
  JoinAssetPackLoader();
  EXPECT_TRUE(HasAssetPackLoaderEnded());
  EXPECT_EQ(GetAssetPackBytesRead(), 65536);
  EXPECT_EQ(GetAssetPackStepCount(), 1);
  EXPECT_FALSE(IsAssetPackLoaded());
  EXPECT_TRUE(IsAssetPackIncomplete());
  EXPECT_NEAR(GetAssetPackProgress(), 0.1f, 1e-6);
}

TEST_F(AssetTest, JoinAfterAFinishedLoadAndTwiceIsHarmless) {
  StartAssetPackLoaderFrom(assettest::WriteFile("join.gvx", Pattern(1000)));
  JoinAssetPackLoader();
  JoinAssetPackLoader();
  EXPECT_TRUE(HasAssetPackLoaderEnded());
  EXPECT_EQ(GetAssetPackBytesRead(), 1000);
}

TEST_F(AssetTest, TheLoaderStartsOnlyOnce) {
  StartAssetPackLoaderFrom(assettest::WriteFile("first.gvx", Pattern(300)));
  // Ignored whether or not the first load is already over: the size stays at 300, not 700.
  StartAssetPackLoaderFrom(assettest::WriteFile("second.gvx", Pattern(700)));
  WaitForLoader();
  EXPECT_EQ(GetAssetPackSize(), 300);
}

TEST_F(AssetTest, DirectoryRowsAreRangeChecked) {
  const AssetDirectoryRow rows[3] = {{0, 4, 5, 10}, {10, 6, 7, 20}, {30, 8, 9, 40}};
  SetAssetDirectoryForTest(rows, 3, 2);
  EXPECT_EQ(GetAssetRowCount(), 3);
  EXPECT_EQ(GetAssetPictureRowCount(), 2);
  struct Case {
    int row;
    uint32_t offset, width, height, length;
  };
  // Row 3 is the first past the end. Out-of-range rows give 0 everywhere, but row 0 also has
  // offset 0, so a zero offset alone does not mark a bad row.
  const Case cases[] = {{0, 0, 4, 5, 10}, {2, 30, 8, 9, 40}, {-1, 0, 0, 0, 0}, {3, 0, 0, 0, 0}, {1 << 30, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(GetAssetOffset(c.row), c.offset);
    EXPECT_EQ(GetAssetWidth(c.row), c.width);
    EXPECT_EQ(GetAssetHeight(c.row), c.height);
    EXPECT_EQ(GetAssetLength(c.row), c.length);
  }
  EXPECT_EQ(GetNextAssetRow(), 0);
  AdvanceAssetRow();
  AdvanceAssetRow();
  EXPECT_EQ(GetNextAssetRow(), 2);
}

}  // namespace
}  // namespace asset_pack_test
