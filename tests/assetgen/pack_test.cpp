// The generated pack and the directory compiled into this edition: contiguous
// rows that end at the file size, sound rows with width = height = length, and
// every picture item of the format and size its row says.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/asset_directory_data.h"
#include "engine/edition.h"
#include "tests/assetgen/assetgen_test_support.h"
#include "tools/assetgen/dds.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace pack_test {
namespace {

using namespace assetgen_test;

TEST(AssetDirectory, RowsAreContiguousAndEndAtThePackSize) {
  ASSERT_EQ(kAssetDirectoryTable[0].offset, 0u);
  uint64_t end = 0;
  for (int i = 0; i < kAssetDirectoryRowCount; ++i) {
    const AssetDirectoryRow& r = kAssetDirectoryTable[i];
    ASSERT_EQ(r.offset, end) << "row " << i << " does not start where row " << i - 1 << " ends";
    ASSERT_GT(r.length, 0u) << "row " << i;
    end += r.length;
  }
  std::error_code ec;
  uint64_t size = std::filesystem::file_size(PackPath(), ec);
  ASSERT_FALSE(ec) << PackPath();
  EXPECT_EQ(end, size);
}

TEST(AssetDirectory, SoundRowsRepeatTheirLengthAndHoldOggStreams) {
  for (int i = kFirstMusicRow; i < kAssetDirectoryRowCount; ++i) {
    const AssetDirectoryRow& r = kAssetDirectoryTable[i];
    ASSERT_EQ(r.width, r.length) << "row " << i;
    ASSERT_EQ(r.height, r.length) << "row " << i;
    auto head = ReadAt(PackPath(), r.offset, 4);
    ASSERT_EQ(head.size(), 4u);
    ASSERT_EQ(std::string(head.begin(), head.end()), "OggS") << "row " << i;
  }
  // Track 1 and clip 127 sit at the rows their formulas give.
  EXPECT_EQ(1 + 4436, kFirstMusicRow);
  EXPECT_EQ(127 + 4490, kAssetDirectoryRowCount - 1);
}

TEST(AssetDirectory, PictureRowsMatchTheManifestSizes) {
  const auto& m = TheManifest();
  const uint32_t div = kIsExtendedEdition ? 1 : 2;
  for (const auto& p : m.pictures) {
    const AssetDirectoryRow& r = kAssetDirectoryTable[p.row];
    ASSERT_EQ(r.width, uint32_t(p.width) / div) << "row " << p.row;
    ASSERT_EQ(r.height, uint32_t(p.height) / div) << "row " << p.row;
  }
}

TEST(AssetPack, RowZeroIsTheFullScreenSplash) {
  const AssetDirectoryRow& r = kAssetDirectoryTable[0];
  auto head = ReadAt(PackPath(), r.offset, 128);
  if (kIsExtendedEdition) {
    EXPECT_EQ(r.width, 1280u);
    EXPECT_EQ(r.height, 800u);
    EXPECT_EQ(r.length, 1365808u);
    DdsInfo d = ParseDds(head);
    ASSERT_TRUE(d.valid);
    EXPECT_EQ(d.width, 1280u);
    EXPECT_EQ(d.height, 800u);
    EXPECT_EQ(d.fourCC, Le32(reinterpret_cast<const uint8_t*>("DXT5")));
    EXPECT_EQ(d.mipCount, 11u);  // 1280x800 down to 1x1
  } else {
    EXPECT_EQ(r.width, 640u);
    EXPECT_EQ(r.height, 400u);
    PngInfo p = ParsePng(head);
    ASSERT_TRUE(p.valid);
    EXPECT_EQ(p.width, 640u);
    EXPECT_EQ(p.height, 400u);
  }
}

TEST(AssetPack, EveryPictureItemHasItsRowsFormatAndSize) {
  const auto& m = TheManifest();
  for (const auto& p : m.pictures) {
    const AssetDirectoryRow& r = kAssetDirectoryTable[p.row];
    auto head = ReadAt(PackPath(), r.offset, 128);
    ASSERT_EQ(head.size(), 128u) << "row " << p.row;
    if (kIsExtendedEdition) {
      DdsInfo d = ParseDds(head);
      ASSERT_TRUE(d.valid) << "row " << p.row;
      ASSERT_EQ(d.width, r.width) << "row " << p.row;
      ASSERT_EQ(d.height, r.height) << "row " << p.row;
      if (p.argb32) {
        // Uncompressed A8R8G8B8, one level: the pixels the game reads back.
        ASSERT_EQ(d.pfFlags, 0x41u) << "row " << p.row;
        ASSERT_EQ(d.bitCount, 32u);
        ASSERT_EQ(d.aMask, 0xFF000000u);
        ASSERT_EQ(d.rMask, 0x00FF0000u);
        ASSERT_EQ(d.gMask, 0x0000FF00u);
        ASSERT_EQ(d.bMask, 0x000000FFu);
        ASSERT_EQ(r.length, 128u + r.width * r.height * 4u) << "row " << p.row;
      } else {
        ASSERT_EQ(d.pfFlags, 0x4u) << "row " << p.row;
        ASSERT_EQ(d.mipCount, uint32_t(assetgen::MipLevelCount(p.width, p.height))) << "row " << p.row;
        ASSERT_EQ(r.length, assetgen::Dxt5FileSize(p.width, p.height)) << "row " << p.row;
      }
    } else {
      PngInfo png = ParsePng(head);
      ASSERT_TRUE(png.valid) << "row " << p.row;
      ASSERT_EQ(png.width, r.width) << "row " << p.row;
      ASSERT_EQ(png.height, r.height) << "row " << p.row;
    }
  }
}

TEST(AssetPack, ReadBackPictureHoldsOpaqueBgraPixels) {
  if (!kIsExtendedEdition) GTEST_SKIP() << "the base edition stores every picture as PNG";
  // Car model 0's undamaged hull look: a car on a transparent ground, stored
  // B, G, R, A so the game can copy its words straight into a paint surface.
  const AssetDirectoryRow& r = kAssetDirectoryTable[1913];
  ASSERT_EQ(r.width, 128u);
  ASSERT_EQ(r.height, 256u);
  auto all = ReadAt(PackPath(), r.offset, r.length);
  ASSERT_EQ(all.size(), r.length);
  auto px = [&](int x, int y) { return &all[128 + (size_t(y) * r.width + x) * 4]; };
  EXPECT_EQ(px(0, 0)[3], 0) << "the corner is outside the car";
  EXPECT_EQ(px(64, 128)[3], 255) << "the middle is the car's roof";
  // The car's colour is not grey: its channels differ.
  const uint8_t* mid = px(64, 128);
  EXPECT_GT(std::max({mid[0], mid[1], mid[2]}) - std::min({mid[0], mid[1], mid[2]}), 30);
}

TEST(AssetPack, PaintSurfacesStartOpaqueWhite) {
  if (!kIsExtendedEdition) GTEST_SKIP() << "PNG in the base edition";
  const auto& m = TheManifest();
  int checked = 0;
  for (const auto& p : m.pictures) {
    if (p.kind != "surface" || p.param("white", 0) != 1) continue;
    const AssetDirectoryRow& r = kAssetDirectoryTable[p.row];
    auto all = ReadAt(PackPath(), r.offset + 128, 64);
    ASSERT_EQ(all.size(), 64u);
    for (uint8_t b : all) ASSERT_EQ(b, 255) << "row " << p.row;
    ++checked;
  }
  EXPECT_EQ(checked, 72 + 76);  // crew surfaces, then the vehicles' look and hit surfaces
}

}  // namespace
}  // namespace pack_test
