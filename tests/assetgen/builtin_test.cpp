// Pictures and font data built into the program: their formats and stated
// sizes in this edition, and glyph tables A and B.
#include <gtest/gtest.h>

#include <vector>

#include "data/builtin_data.h"
#include "engine/edition.h"
#include "tests/assetgen/assetgen_test_support.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace builtin_test {
namespace {

using namespace assetgen_test;

struct ImageCase {
  const char* name;
  const EmbeddedBlob* blob;
  bool ddsInExtended;
  uint32_t w, h;          // extended edition
  uint32_t baseW, baseH;  // base edition
};

std::vector<uint8_t> Head(const EmbeddedBlob& b) {
  return std::vector<uint8_t>(b.data, b.data + std::min<uint32_t>(b.size, 128));
}

TEST(BuiltinImages, FormatsAndSizes) {
  std::vector<ImageCase> cases = {
      {"arrow cursor", &kArrowCursorImage, false, 48, 48, 24, 24},
      {"gunner aim cursor", &kGunnerAimCursorImage, false, 48, 48, 24, 24},
      {"plain aim cursor", &kPlainAimCursorImage, false, 48, 48, 24, 24},
      {"hand cursor", &kHandCursorImage, false, 48, 96, 24, 48},
      {"transition", &kTransitionImage, true, 1280, 2048, 640, 1024},
      {"post overlay", &kPostOverlayImage, false, 1280, 800, 640, 400},
      {"post scan lines", &kPostScanLinesImage, false, 1280, 800, 640, 400},
      {"post white", &kPostWhiteImage, false, 32, 32, 16, 16},
      {"post black", &kPostBlackImage, false, 32, 32, 16, 16},
      {"logo 0", &kLogoImages[0], true, 1280, 800, 640, 400},
      {"logo 1", &kLogoImages[1], true, 1280, 800, 640, 400},
      {"title", &kTitleImage, true, 1280, 800, 640, 400},
      {"font sheet 0", &kFontSheetImages[0], false, 278, 170, 139, 85},
      {"font sheet 1", &kFontSheetImages[1], false, 1032, 184, 516, 92},
      {"font sheet 2", &kFontSheetImages[2], false, 270, 208, 135, 104},
      {"font sheet 3", &kFontSheetImages[3], false, 516, 92, 258, 46},
  };
  for (int i = 0; i < 9; ++i) cases.push_back({"main menu background", &kMainMenuImages[i], true, 1280, 800, 640, 400});
  for (int i = 9; i < 17; ++i) cases.push_back({"main menu button", &kMainMenuImages[i], true, 0, 0, 0, 0});
  for (const ImageCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.blob->data, nullptr);
    ASSERT_GE(c.blob->size, 33u);
    auto head = Head(*c.blob);
    uint32_t w = kIsExtendedEdition ? c.w : c.baseW, h = kIsExtendedEdition ? c.h : c.baseH;
    if (kIsExtendedEdition && c.ddsInExtended) {
      DdsInfo d = ParseDds(head);
      ASSERT_TRUE(d.valid);
      EXPECT_EQ(d.fourCC, Le32(reinterpret_cast<const uint8_t*>("DXT5")));
      if (w) {
        EXPECT_EQ(d.width, w);
        EXPECT_EQ(d.height, h);
      }
    } else {
      PngInfo p = ParsePng(head);
      ASSERT_TRUE(p.valid);
      EXPECT_EQ(p.colourType, 6) << "PNG with alpha";
      if (w) {
        EXPECT_EQ(p.width, w);
        EXPECT_EQ(p.height, h);
      }
    }
  }
  if (kIsExtendedEdition) {
    EXPECT_EQ(kTransitionImage.size, 3495472u);  // a full DXT5 mip chain and the header
  }
}

// The main menu's button pictures follow its buttons from top to bottom, each
// showing its own label.
TEST(BuiltinImages, MainMenuButtonsShowTheirLabelsInScreenOrder) {
  const struct {
    const char* symbol;
    const char* text;
  } cases[] = {
      {"kMainMenuImages[10]", "CONTINUE"}, {"kMainMenuImages[11]", "NEW TRIP"},
      {"kMainMenuImages[12]", "CREDITS"},  {"kMainMenuImages[13]", "OPTIONS"},
      {"kMainMenuImages[14]", "ACHIEVEMENTS"}, {"kMainMenuImages[15]", "HOW TO PLAY"},
      {"kMainMenuImages[16]", "QUIT"},
  };
  const assetgen::Manifest& manifest = TheManifest();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.symbol);
    const assetgen::BuiltinImage* found = nullptr;
    for (const assetgen::BuiltinImage& b : manifest.builtins)
      if (b.symbol == c.symbol) found = &b;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->kind, "button");
    const auto text = found->params.find("text");
    ASSERT_NE(text, found->params.end());
    EXPECT_EQ(text->second, c.text);
  }
}

TEST(BuiltinImages, WhiteAndBlackArePlain) {
  // Decoding is the engine's job; here the two plain pictures must differ and
  // each be a tiny PNG (a flat picture compresses to almost nothing).
  EXPECT_LT(kPostWhiteImage.size, 200u);
  EXPECT_LT(kPostBlackImage.size, 200u);
  EXPECT_NE(std::vector<uint8_t>(kPostWhiteImage.data, kPostWhiteImage.data + kPostWhiteImage.size),
            std::vector<uint8_t>(kPostBlackImage.data, kPostBlackImage.data + kPostBlackImage.size));
}

struct TableCase {
  const char* name;
  const uint32_t (*table)[5];
  uint32_t height, sheetW, sheetH;
  uint32_t first[3][5];
};

TEST(GlyphTables, FirstRowsAndEveryRectangleOnItsSheet) {
  const TableCase cases[] = {
      {"A", kGlyphTableA, 13, 139, 85, {{32, 1, 1, 4, 13}, {33, 6, 1, 2, 13}, {34, 9, 1, 4, 13}}},
      {"B", kGlyphTableB, 15, 135, 104, {{32, 2, 2, 3, 15}, {33, 7, 2, 3, 15}, {34, 12, 2, 3, 15}}},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 3; ++i)
      for (int k = 0; k < 5; ++k) EXPECT_EQ(c.table[i][k], c.first[i][k]) << "row " << i << " field " << k;
    for (int i = 0; i < 96; ++i) {
      const uint32_t* g = c.table[i];
      EXPECT_EQ(g[0], uint32_t(32 + i));
      EXPECT_EQ(g[4], c.height);
      EXPECT_GE(g[3], 1u);
      EXPECT_LE(g[1] + g[3], c.sheetW) << "glyph " << g[0];
      EXPECT_LE(g[2] + g[4], c.sheetH) << "glyph " << g[0];
      if (i > 0 && c.table[i - 1][2] == g[2]) {  // same line: left to right, no overlap
        EXPECT_GE(g[1], c.table[i - 1][1] + c.table[i - 1][3]) << "glyph " << g[0];
      }
    }
  }
}

}  // namespace
}  // namespace builtin_test
