// Read-backs of 32-bit pack pictures into CPU images, with clamping and the retry queue.
#include <gtest/gtest.h>

#include "engine/assets/texture_table.h"
#include "tests/assets/common/image_fixtures.h"
#include "tests/assets/main/asset_test_support.h"
#include "engine/assets/assets_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace read_back_test {
namespace {

using assettest::AssetTest;
using assettest::FixturePack;

constexpr uint32_t kSentinel = 0x12345678;

// A CPU image with its own record, as a paint surface keeps one.
struct TestImage : ReadBackTarget {
  TextureRecord record;
  std::vector<uint32_t> pixels;
  int dirtyMarks = 0;
  TestImage(int w, int h) : pixels(static_cast<size_t>(w) * h, kSentinel) {
    record.width = w;
    record.height = h;
  }
  uint32_t* ReadBackPixels() override { return pixels.data(); }
  const TextureRecord* ReadBackRecord() const override { return &record; }
  void MarkReadBackDirty() override { ++dirtyMarks; }
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * record.width + x]; }
};

// Source pixel (x, y) is 0xFF00yyxx.
uint32_t SourceWord(int x, int y) { return 0xFF000000u | (static_cast<uint32_t>(y) << 8) | static_cast<uint32_t>(x); }

std::vector<uint8_t> PatternDds(int w, int h) {
  std::vector<uint32_t> words;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) words.push_back(SourceWord(x, y));
  return fixtures::Dds32(w, h, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, words);
}

class ReadBackTest : public AssetTest {
 protected:
  FixturePack pack;
  TextureRecord* source = nullptr;   // 8 x 6, 32-bit
  TextureRecord* blocks = nullptr;   // 8 x 8, DXT5
  void Load() {
    pack.Add(PatternDds(8, 6), 8, 6);
    pack.Add(fixtures::BlankDxt5(8, 8), 8, 8);
    SetAssetDirectoryForTest(pack.rows.data(), 2, 2);
    source = RegisterTexture("gvx", 0, 0);
    blocks = RegisterTexture("gvx", 0, 0);
  }
};

TEST_F(ReadBackTest, ClampsTheRectangleToSourceAndDestination) {
  Load();
  LoadPack(pack);
  struct Case {
    const char* name;
    int destW, destH;
    int x, y, w, h;
    bool result;
    // The rectangle expected to be copied (x0, y0, x1, y1 exclusive); empty when x0 == x1.
    int x0, y0, x1, y1;
  };
  const Case cases[] = {
      {"inside", 10, 10, 1, 2, 3, 2, true, 1, 2, 4, 4},
      {"x = -5 copies from column 0", 10, 10, -5, 0, 3, 1, true, 0, 0, 3, 1},
      {"wider than the source is cut at its right edge", 10, 10, 5, 1, 100, 2, true, 5, 1, 8, 3},
      {"taller than the source", 10, 10, 0, 4, 2, 50, true, 0, 4, 2, 6},
      {"destination narrower than the source", 6, 10, 2, 0, 20, 1, true, 2, 0, 6, 1},
      {"destination shorter than the source", 10, 3, 0, 1, 1, 20, true, 0, 1, 1, 3},
      {"x at the source width clamps the width to zero", 10, 10, 8, 0, 4, 4, true, 0, 0, 0, 0},
      {"x past both widths clamps the width below zero", 10, 10, 12, 0, 4, 4, true, 0, 0, 0, 0},
      {"negative width", 10, 10, 2, 2, -3, 2, true, 0, 0, 0, 0},
      {"zero height", 10, 10, 2, 2, 3, 0, true, 0, 0, 0, 0},
      {"the largest width and height", 10, 10, 7, 5, 0x7FFFFFFF, 0x7FFFFFFF, true, 7, 5, 8, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestImage dest(c.destW, c.destH);
    EXPECT_EQ(CopyTextureRect(source, &dest, c.x, c.y, c.w, c.h), c.result);
    const bool copied = c.x0 != c.x1;
    EXPECT_EQ(dest.dirtyMarks, copied ? 1 : 0);
    for (int y = 0; y < c.destH; ++y)
      for (int x = 0; x < c.destW; ++x) {
        const bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
        ASSERT_EQ(dest.At(x, y), inside ? SourceWord(x, y) : kSentinel) << "at " << x << "," << y;
      }
  }
  EXPECT_EQ(GetReadBackQueueCount(), 0);
}

TEST_F(ReadBackTest, BlockCompressedSourcesAreRefusedAndNotQueued) {
  Load();
  LoadPack(pack);
  TestImage dest(8, 8);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(CopyTextureRect(blocks, &dest, 0, 0, 8, 8));
  EXPECT_FALSE(CopyTextureRectNow(blocks, &dest, 0, 0, 8, 8));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(dest.dirtyMarks, 0);
  EXPECT_EQ(dest.At(0, 0), kSentinel);
  EXPECT_EQ(GetReadBackQueueCount(), 0);
}

TEST_F(ReadBackTest, NullArgumentsAndAnUnusableRendererCopyNothing) {
  Load();
  LoadPack(pack);
  TestImage dest(8, 8);
  EXPECT_FALSE(CopyTextureRect(source, nullptr, 0, 0, 2, 2));
  EXPECT_FALSE(CopyTextureRect(nullptr, &dest, 0, 0, 2, 2));
  assettest::g_rendererUsable = false;
  EXPECT_FALSE(CopyTextureRect(source, &dest, 0, 0, 2, 2));
  EXPECT_FALSE(CopyTextureRectNow(source, &dest, 0, 0, 2, 2));
  EXPECT_EQ(dest.At(0, 0), kSentinel);
  EXPECT_EQ(GetReadBackQueueCount(), 0);
}

TEST_F(ReadBackTest, EarlyRequestsAreQueuedAndRetriedOnTheRoadOnly) {
  Load();  // registered, but the pack is not read yet
  TestImage first(8, 6), second(8, 6);
  EXPECT_FALSE(CopyTextureRect(source, &first, -2, 0, 3, 1));
  EXPECT_FALSE(CopyTextureRectNow(source, &second, 0, 0, 1, 1));  // never queued
  EXPECT_TRUE(CopyTextureRect(source, &second, 0, 5, 0, 1) == false);
  EXPECT_EQ(GetReadBackQueueCount(), 2);

  assettest::g_screenState = 3;
  RetryTextureReadBacks();  // not a road state: nothing happens
  EXPECT_EQ(GetReadBackQueueCount(), 2);

  assettest::g_screenState = 9;
  RetryTextureReadBacks();  // still no bytes
  EXPECT_EQ(GetReadBackQueueCount(), 2);
  EXPECT_EQ(first.At(0, 0), kSentinel);

  LoadPack(pack);
  RetryTextureReadBacks();
  EXPECT_EQ(GetReadBackQueueCount(), 0);
  EXPECT_EQ(first.At(0, 0), SourceWord(0, 0));
  // The unchanged request: x = -2 becomes 0 and the width of 3 stays.
  EXPECT_EQ(first.At(2, 0), SourceWord(2, 0));
  EXPECT_EQ(first.At(3, 0), kSentinel);
  EXPECT_EQ(first.dirtyMarks, 1);

  // A copy that succeeded is not repeated: paint made since stays.
  first.pixels[0] = 0xDEADBEEF;
  RetryTextureReadBacks();
  EXPECT_EQ(first.At(0, 0), 0xDEADBEEFu);
}

TEST_F(ReadBackTest, ReadBackQueueHoldsSixtyFour) {
  Load();
  TestImage dest(8, 6);
  for (int i = 0; i < 70; ++i) CopyTextureRect(source, &dest, 0, 0, 1, 1);
  EXPECT_EQ(GetReadBackQueueCount(), 64);
}

}  // namespace
}  // namespace read_back_test
