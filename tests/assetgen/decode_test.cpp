// Every picture of this edition's pack and every built-in picture decodes with
// the game's own image decoder to the size its directory row or its stated
// size gives, in the format the game expects.
#include <gtest/gtest.h>

#include "data/builtin_data.h"
#include "engine/assets/asset_directory_data.h"
#include "engine/edition.h"
#include "platform/image_decode.h"
#include "tests/assetgen/assetgen_test_support.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace decode_test {
namespace {

using namespace assetgen_test;

TEST(AssetPackDecode, EveryPictureRowDecodesToItsDirectorySize) {
  const auto& m = TheManifest();
  int dxt5 = 0, argb = 0, png = 0;
  for (const auto& p : m.pictures) {
    const AssetDirectoryRow& r = kAssetDirectoryTable[p.row];
    auto bytes = ReadAt(PackPath(), r.offset, r.length);
    ASSERT_EQ(bytes.size(), r.length) << "row " << p.row;
    plat::Texture t;
    ASSERT_TRUE(plat::DecodeImageFile(bytes.data(), bytes.size(), t)) << "row " << p.row << " " << p.shows;
    ASSERT_EQ(uint32_t(t.width), r.width) << "row " << p.row;
    ASSERT_EQ(uint32_t(t.height), r.height) << "row " << p.row;
    if (!kIsExtendedEdition) {
      ASSERT_EQ(t.format, plat::PixelFormat::A8R8G8B8) << "row " << p.row;
      ++png;
    } else if (p.argb32) {
      ASSERT_EQ(t.format, plat::PixelFormat::A8R8G8B8) << "row " << p.row;
      ++argb;
    } else {
      ASSERT_EQ(t.format, plat::PixelFormat::DXT5) << "row " << p.row;
      ++dxt5;
    }
  }
  if (kIsExtendedEdition) {
    EXPECT_GT(dxt5, 3000);
    EXPECT_GT(argb, 500);
  } else {
    EXPECT_EQ(png, kAssetPictureRowCount);
  }
}

TEST(AssetPackDecode, CompressedCarPreviewShowsTheCarInTheMiddle) {
  // A car selection preview, decoded from DXT5 (or PNG): the middle is the
  // car's coloured roof, not the dark backdrop around it.
  const AssetDirectoryRow& r = kAssetDirectoryTable[3790];
  auto bytes = ReadAt(PackPath(), r.offset, r.length);
  plat::Texture t;
  ASSERT_TRUE(plat::DecodeImageFile(bytes.data(), bytes.size(), t));
  std::vector<uint8_t> bgra;
  if (t.format == plat::PixelFormat::DXT5)
    plat::DecodeDxtToBgra(t, bgra);
  else
    bgra = t.pixels;
  ASSERT_EQ(bgra.size(), size_t(t.width) * t.height * 4);
  auto px = [&](int x, int y) { return &bgra[(size_t(y) * t.width + x) * 4]; };
  const uint8_t* mid = px(t.width / 2, int(t.height * 0.45f));
  const uint8_t* corner = px(2, 2);
  int midSpread = std::max({mid[0], mid[1], mid[2]}) - std::min({mid[0], mid[1], mid[2]});
  int cornerSpread = std::max({corner[0], corner[1], corner[2]}) - std::min({corner[0], corner[1], corner[2]});
  EXPECT_GT(midSpread, 40) << "the car has a strong colour";
  EXPECT_LT(cornerSpread, 30) << "the backdrop is grey";
}

TEST(BuiltinDecode, EveryBuiltInPictureDecodes) {
  struct Case {
    const char* name;
    const EmbeddedBlob* blob;
  };
  std::vector<Case> cases = {{"arrow", &kArrowCursorImage},     {"gunner aim", &kGunnerAimCursorImage},
                             {"plain aim", &kPlainAimCursorImage}, {"hand", &kHandCursorImage},
                             {"transition", &kTransitionImage},   {"overlay", &kPostOverlayImage},
                             {"scan lines", &kPostScanLinesImage}, {"white", &kPostWhiteImage},
                             {"black", &kPostBlackImage},         {"logo 0", &kLogoImages[0]},
                             {"logo 1", &kLogoImages[1]},         {"title", &kTitleImage}};
  for (int i = 0; i < 17; ++i) cases.push_back({"main menu", &kMainMenuImages[i]});
  for (int i = 0; i < 4; ++i) cases.push_back({"font sheet", &kFontSheetImages[i]});
  for (const Case& c : cases) {
    plat::Texture t;
    EXPECT_TRUE(plat::DecodeImageFile(c.blob->data, c.blob->size, t)) << c.name;
    EXPECT_GT(t.width, 0) << c.name;
  }
  plat::Texture white, black;
  ASSERT_TRUE(plat::DecodeImageFile(kPostWhiteImage.data, kPostWhiteImage.size, white));
  ASSERT_TRUE(plat::DecodeImageFile(kPostBlackImage.data, kPostBlackImage.size, black));
  for (size_t i = 0; i < white.pixels.size(); ++i) ASSERT_EQ(white.pixels[i], 255) << i;
  for (size_t i = 0; i < black.pixels.size(); i += 4) {
    ASSERT_EQ(black.pixels[i], 0);
    ASSERT_EQ(black.pixels[i + 1], 0);
    ASSERT_EQ(black.pixels[i + 2], 0);
    ASSERT_EQ(black.pixels[i + 3], 255);
  }
}

}  // namespace
}  // namespace decode_test
