// The generated directory compiled into this edition, and the generated pack
// beside it when it has been built.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/assets/asset_directory_data.h"
#include "engine/edition.h"
#include "platform/image_decode.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace real_directory_test {
namespace {

TEST(GeneratedDirectory, RowsAreContiguousAndSoundRowsFollowTheirRule) {
  const AssetDirectoryRow* rows = kAssetDirectoryTable;
  EXPECT_EQ(rows[0].offset, 0u);
  EXPECT_EQ(rows[0].width, kIsExtendedEdition ? 1280u : 640u);
  EXPECT_EQ(rows[0].height, kIsExtendedEdition ? 800u : 400u);
  uint64_t sum = 0;
  for (int r = 0; r < kAssetDirectoryRowCount; ++r) {
    sum += rows[r].length;
    ASSERT_GT(rows[r].length, 0u) << r;
    if (r + 1 < kAssetDirectoryRowCount) {
      ASSERT_EQ(static_cast<uint64_t>(rows[r + 1].offset), static_cast<uint64_t>(rows[r].offset) + rows[r].length) << r;
    }
    if (r >= kFirstMusicRow) {
      ASSERT_EQ(rows[r].width, rows[r].length) << r;
      ASSERT_EQ(rows[r].height, rows[r].length) << r;
    } else {
      ASSERT_GT(rows[r].width, 0u) << r;
      ASSERT_GT(rows[r].height, 0u) << r;
    }
  }
  // Music track t is row t + 4436, voice clip c is row c + 4490.
  EXPECT_EQ(kFirstMusicRow, 1 + 4436);
  EXPECT_EQ(kFirstClipRow, 0 + 4490);
  EXPECT_EQ(kAssetDirectoryRowCount - 1, 127 + 4490);
  EXPECT_EQ(kFirstClipRow - kFirstMusicRow, 53);

  const char* binary = std::getenv("GV_BINARY_DIR");
  if (!binary) GTEST_SKIP() << "GV_BINARY_DIR not set";
  const std::filesystem::path pack = std::filesystem::path(binary) / "game" / kAssetPackFileName;
  if (!std::filesystem::exists(pack)) GTEST_SKIP() << "no generated pack at " << pack;
  EXPECT_EQ(std::filesystem::file_size(pack), sum);  // the last row ends at the file size
}

// A sample of picture items (the first 300 rows and every 37th after) decodes to
// exactly its row's size; sound items start as Ogg streams.
TEST(GeneratedDirectory, PackItemsDecodeToTheirRowSize) {
  const char* binary = std::getenv("GV_BINARY_DIR");
  if (!binary) GTEST_SKIP() << "GV_BINARY_DIR not set";
  const std::filesystem::path pack = std::filesystem::path(binary) / "game" / kAssetPackFileName;
  std::ifstream in(pack, std::ios::binary);
  if (!in) GTEST_SKIP() << "no generated pack at " << pack;
  std::vector<char> item;
  for (int r = 0; r < kAssetDirectoryRowCount; r += (r < 300 || r >= kFirstMusicRow - 1) ? 1 : 37) {
    const AssetDirectoryRow& row = kAssetDirectoryTable[r];
    item.resize(row.length);
    in.seekg(row.offset);
    in.read(item.data(), row.length);
    ASSERT_TRUE(in.good()) << r;
    if (r >= kFirstMusicRow) {
      ASSERT_EQ(std::string(item.data(), 4), "OggS") << r;
      continue;
    }
    plat::Texture t;
    ASSERT_TRUE(plat::DecodeImageFile(item.data(), item.size(), t)) << "row " << r;
    ASSERT_EQ(t.width, static_cast<int>(row.width)) << r;
    ASSERT_EQ(t.height, static_cast<int>(row.height)) << r;
    if (kIsExtendedEdition) {
      ASSERT_NE(t.format, plat::PixelFormat::DXT1) << r;
    }
  }
}

}  // namespace
}  // namespace real_directory_test
