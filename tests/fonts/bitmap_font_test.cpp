// Bitmap fonts: widths from the glyph tables, and text drawn into the scene target
// with a plain white sheet so each glyph shows as a solid rectangle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/builtin_data.h"
#include "engine/app/screen_state.h"
#include "engine/edition.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/renderer.h"
#include "tests/render/render_test_support.h"
#include "engine/render/pictures_internal.h"
#include "tests/support/screen_states.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace bitmap_font_test {
namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

class BitmapFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::StartRenderer();
    ASSERT_TRUE(RendererUsable) << GetRenderErrorText();
    PutScreenState(ScreenState::MainMenu, ScreenState::MainMenu, 1.0f);
    LoadFonts();
  }
  void TearDown() override { rt::StopRenderer(); }

  // Draws text with a white sheet of the font's size and returns the scene.
  rt::Frame Draw(int font, float x, float y, const char* text, float scale) {
    const BitmapFont& f = GetBitmapFont(font);
    SetFontSheet(font, rt::MakePicture(f.sheetWidth, f.sheetHeight, kWhite));
    BeginFrame();
    switch (font) {
      case PlainFont: DrawTextPlain(x, y, text, scale, 1, 1, 1, 1); break;
      case PixelHiResFont: DrawTextPixelHiRes(x, y, text, scale, 1, 1, 1, 1); break;
      case BoldFont: DrawTextBold(x, y, text, scale, 1, 1, 1, 1); break;
      default: DrawTextPixel(x, y, text, scale, 1, 1, 1, 1); break;
    }
    return rt::ReadScene();
  }

  // Left edges of the white runs along row y.
  static std::vector<int> RunStarts(const rt::Frame& frame, int y) {
    std::vector<int> starts;
    bool inside = false;
    for (int x = 0; x < frame.width; ++x) {
      const bool white = frame.At(x, y) == kWhite;
      if (white && !inside) starts.push_back(x);
      inside = white;
    }
    return starts;
  }
};

TEST_F(BitmapFonts, SheetsAndFactorsMatchTheirFonts) {
  // The base edition's sheets are half size and its factors divide by its own
  // 640-wide design space, so every factor comes out the same in both editions.
  struct Case {
    int font, w, h, baseW, baseH;
    float factor, spacing;
  } cases[] = {
      {PlainFont, 278, 170, 139, 85, 278.0f / 1280, 0.02f},
      {PixelHiResFont, 1032, 184, 516, 92, 1032.0f / 1280, 0.02f},
      {BoldFont, 270, 208, 135, 104, 270.0f / 1280, 0.02f},
      {PixelFont, 516, 92, 258, 46, 516.0f / 1280 * 0.5f, 0.035f},
  };
  for (Case c : cases) {
    if (!kIsExtendedEdition) {
      c.w = c.baseW;
      c.h = c.baseH;
    }
    const BitmapFont& f = GetBitmapFont(c.font);
    EXPECT_EQ(f.sheetWidth, c.w) << c.font;
    EXPECT_EQ(f.sheetHeight, c.h) << c.font;
    EXPECT_FLOAT_EQ(f.baseFactor, c.factor) << c.font;
    EXPECT_FLOAT_EQ(f.spacingFactor, c.spacing) << c.font;
    ASSERT_NE(f.sheet, nullptr) << c.font;
    EXPECT_EQ(f.sheet->width, c.w) << "the built-in sheet has the font's size";
    EXPECT_EQ(f.sheet->height, c.h);
  }
}

TEST_F(BitmapFonts, GlyphRectanglesComeFromTheTablesAndTheGrids) {
  // Tables address a half-size sheet: the base edition's own sheet, or half of
  // the extended edition's, so the coordinates are the same in both.
  const GlyphUV& space = GetBitmapFont(PlainFont).glyphs[0];
  EXPECT_FLOAT_EQ(space.u, 1.0f / 139);
  EXPECT_FLOAT_EQ(space.du, 4.0f / 139);
  EXPECT_FLOAT_EQ(space.dv, 13.0f / 85);
  const GlyphUV& quote = GetBitmapFont(BoldFont).glyphs[2];
  EXPECT_FLOAT_EQ(quote.u, 12.0f / 135);
  EXPECT_FLOAT_EQ(quote.v, 2.0f / 104);
  // Grid fonts: 'A' is entry 33: column 1, row 1.
  const GlyphUV& hiA = GetBitmapFont(PixelHiResFont).glyphs[33];
  EXPECT_FLOAT_EQ(hiA.u, 1.0f / 32);
  EXPECT_FLOAT_EQ(hiA.v, 1.0f / 3);
  EXPECT_FLOAT_EQ(hiA.du, 1.0f / 32);
  const GlyphUV& pxA = GetBitmapFont(PixelFont).glyphs[33];
  EXPECT_FLOAT_EQ(pxA.u, 1.0f / 32 + 0.1f / 32);
  EXPECT_FLOAT_EQ(pxA.v, 1.0f / 3 + 0.1f / 3);
  EXPECT_FLOAT_EQ(pxA.dv, 0.9f / 3);
}

TEST_F(BitmapFonts, WidthsSumGlyphAdvancesSkipControlBytesAndFoldHighBytes) {
  const BitmapFont& plain = GetBitmapFont(PlainFont);
  const float advanceA = plain.glyphs[33].du * plain.baseFactor + 0.02f * plain.baseFactor;
  EXPECT_FLOAT_EQ(TextWidthPlain("A"), advanceA);
  EXPECT_FLOAT_EQ(TextWidthPlain(""), 0.0f);
  EXPECT_FLOAT_EQ(TextWidthPlain("\t\n"), 0.0f);
  EXPECT_FLOAT_EQ(TextWidthPlain("\xC1"), advanceA);  // byte 193 is drawn as 'A'
  EXPECT_FLOAT_EQ(TextWidthPlain("A\nA"), 2 * advanceA);
  const float space = plain.glyphs[0].du * plain.baseFactor + 0.02f * plain.baseFactor;
  EXPECT_FLOAT_EQ(TextWidthPlain(" "), space);

  const BitmapFont& hi = GetBitmapFont(PixelHiResFont);
  EXPECT_FLOAT_EQ(TextWidthPixelHiRes("xyz"), 3 * (hi.baseFactor / 32 + 0.02f * hi.baseFactor));
  const BitmapFont& px = GetBitmapFont(PixelFont);
  EXPECT_FLOAT_EQ(TextWidthPixel("ab"), 2 * (0.9f / 32 * px.baseFactor + 0.035f * px.baseFactor));
  const BitmapFont& bold = GetBitmapFont(BoldFont);
  EXPECT_FLOAT_EQ(TextWidthBold("!"), bold.glyphs[1].du * bold.baseFactor + 0.02f * bold.baseFactor);
}

TEST_F(BitmapFonts, PlainGlyphCoversItsDoubledTableRectangleAndAdvancesLinearlyWithScale) {
  const int w = static_cast<int>(kGlyphTableA[33][3]);
  const int h = static_cast<int>(kGlyphTableA[33][4]);
  rt::Frame one = Draw(PlainFont, 0.25f, 0.25f, "A", 1.0f);
  int x0, y0, x1, y1;
  ASSERT_TRUE(one.Bounds(kBlack, x0, y0, x1, y1));
  EXPECT_EQ(x0, 320);
  EXPECT_EQ(y0, 200);
  EXPECT_EQ(x1 - x0 + 1, 2 * w);
  // The glyph is k x dv high with k the width factor: the sheet's aspect (278:170)
  // stretches it slightly, to 26.57 pixels for a 13-pixel table row.
  const float heightPixels = (278.0f / 1280) * (h / 85.0f) * 800.0f;
  EXPECT_NEAR(y1 - y0 + 1, heightPixels, 1.0f);

  for (float scale : {1.0f, 2.0f}) {
    rt::Frame two = Draw(PlainFont, 0.25f, 0.25f, "AA", scale);
    const std::vector<int> starts = RunStarts(two, 200 + 2);
    ASSERT_EQ(starts.size(), 2u) << "scale " << scale;
    const float advancePixels = TextWidthPlain("A") * scale * 1280.0f;
    EXPECT_NEAR(starts[1] - starts[0], advancePixels, 1.0f) << "scale " << scale;
  }
}

TEST_F(BitmapFonts, PixelFontKeepsItsGlyphSizeAtEveryScaleWhileItsAdvanceGrows) {
  int sizeW[2], sizeH[2], gap[2];
  const float scales[2] = {1.0f, 2.0f};
  for (int i = 0; i < 2; ++i) {
    rt::Frame f = Draw(PixelFont, 0.1f, 0.1f, "AA", scales[i]);
    int x0, y0, x1, y1;
    ASSERT_TRUE(f.Bounds(kBlack, x0, y0, x1, y1));
    sizeH[i] = y1 - y0 + 1;
    const std::vector<int> starts = RunStarts(f, y0 + 1);
    ASSERT_EQ(starts.size(), 2u);
    gap[i] = starts[1] - starts[0];
    // Width of the first glyph's run.
    int x = starts[0];
    while (f.At(x, y0 + 1) == kWhite) ++x;
    sizeW[i] = x - starts[0];
  }
  EXPECT_EQ(sizeW[0], sizeW[1]);
  EXPECT_EQ(sizeH[0], sizeH[1]);
  EXPECT_NEAR(gap[1], 2 * gap[0], 1);
  // The glyph is the cell less its inset: 0.9 of 516/32 by 0.9 of 92/3 pixels.
  EXPECT_NEAR(sizeW[0], 0.9 * 516 / 32, 1.0);
  EXPECT_NEAR(sizeH[0], 0.9 * 92 / 3, 1.0);
}

TEST_F(BitmapFonts, TextHasTheSameSizeInScreenUnitsInEitherEdition) {
  // Every expectation is written with the extended edition's sheets (278x170,
  // 1032x184, 270x208, 516x92) and its 1280x800 design space; the base edition's
  // half-size sheets and 640x400 factors must give the same widths and glyphs.
  const float wA = static_cast<float>(kGlyphTableA[33][3]), hA = static_cast<float>(kGlyphTableA[33][4]);
  const float wB = static_cast<float>(kGlyphTableB[33][3]), hB = static_cast<float>(kGlyphTableB[33][4]);
  const float f0 = 278.0f / 1280, f1 = 1032.0f / 1280, f2 = 270.0f / 1280, f3 = 516.0f / 1280 * 0.5f;
  struct Case {
    const char* name;
    int font;
    float (*width)(const char*);
    float advance;          // TextWidth("A"), screen units
    float glyphW, glyphH;   // the drawn 'A' in pixels of the 1280x800 target
  };
  const Case cases[] = {
      {"plain", PlainFont, TextWidthPlain, wA / 139 * f0 + 0.02f * f0, 2 * wA, f0 * (hA / 85) * 800},
      {"pixel hi-res", PixelHiResFont, TextWidthPixelHiRes, f1 / 32 + 0.02f * f1,
       f1 * (2.0f / 32 * 1032 / 1280) * 1280, f1 * (2.0f / 3 * 184 / 800) * 800},
      {"bold", BoldFont, TextWidthBold, wB / 135 * f2 + 0.02f * f2, 2 * wB, f2 * (hB / 104) * 800},
      {"pixel", PixelFont, TextWidthPixel, 0.9f / 32 * f3 + 0.035f * f3, 0.9f / 32 * 516, 0.9f / 3 * 92},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.width("A"), c.advance, 1e-6f) << c.name;
    EXPECT_NEAR(c.width("A\tA"), 2 * c.advance, 2e-6f) << c.name;
    rt::Frame f = Draw(c.font, 0.25f, 0.25f, "A", 1.0f);
    int x0, y0, x1, y1;
    ASSERT_TRUE(f.Bounds(kBlack, x0, y0, x1, y1)) << c.name;
    EXPECT_EQ(x0, 320) << c.name;
    EXPECT_EQ(y0, 200) << c.name;
    EXPECT_NEAR(x1 - x0 + 1, c.glyphW, 1.0f) << c.name;
    EXPECT_NEAR(y1 - y0 + 1, c.glyphH, 1.0f) << c.name;
    // The second glyph starts one advance to the right.
    rt::Frame two = Draw(c.font, 0.25f, 0.25f, "AA", 1.0f);
    const std::vector<int> starts = RunStarts(two, y0 + 1);
    ASSERT_EQ(starts.size(), 2u) << c.name;
    EXPECT_NEAR(starts[1] - starts[0], c.advance * 1280, 1.0f) << c.name;
  }
}

TEST_F(BitmapFonts, NothingIsDrawnWithoutASheetOrForAnEmptyText) {
  rt::Frame empty = Draw(BoldFont, 0.5f, 0.5f, "", 1.0f);
  EXPECT_EQ(empty.Count(kWhite), 0);
  SetFontSheet(PlainFont, nullptr);
  BeginFrame();
  DrawTextPlain(0.5f, 0.5f, "ABC", 1.0f, 1, 1, 1, 1);
  EXPECT_EQ(rt::ReadScene().Count(kWhite), 0);
  EXPECT_GT(TextWidthPlain("ABC"), 0.0f) << "widths still answer from the tables";
}

}  // namespace
}  // namespace bitmap_font_test
