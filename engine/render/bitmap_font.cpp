#include "engine/render/bitmap_font.h"

#include "data/builtin_data.h"
#include "engine/assets/texture_table.h"
#include "engine/edition.h"
#include "engine/render/sprite.h"
#include "engine/render/pictures_internal.h"

namespace {

// Sheet sizes of the extended edition; the base edition's sheets are half as
// large (the pixel-font sheets too). Text has the same size in screen units in
// both editions because the factors divide by the design size.
constexpr int kEditionScale = kIsExtendedEdition ? 1 : 2;
constexpr int kSheetSize[kBitmapFontCount][2] = {
    {278 / kEditionScale, 170 / kEditionScale},
    {1032 / kEditionScale, 184 / kEditionScale},
    {270 / kEditionScale, 208 / kEditionScale},
    {516 / kEditionScale, 92 / kEditionScale},
};

BitmapFont g_fonts[kBitmapFontCount];

// Glyph tables A and B hold rectangles in pixels of the half-size sheet.
void BuildTableFromGlyphs(BitmapFont& font, const uint32_t (&table)[96][5]) {
  const float halfW = kIsExtendedEdition ? font.sheetWidth / 2.0f : static_cast<float>(font.sheetWidth);
  const float halfH = kIsExtendedEdition ? font.sheetHeight / 2.0f : static_cast<float>(font.sheetHeight);
  for (int i = 0; i < 96; ++i) {
    font.glyphs[i] = {table[i][1] / halfW, table[i][2] / halfH, table[i][3] / halfW, table[i][4] / halfH};
  }
}

// A grid of 32 columns by 3 rows, each cell optionally inset by a tenth.
void BuildGridTable(BitmapFont& font, bool inset) {
  for (int i = 0; i < 96; ++i) {
    const int c = i % 32;
    const int r = i / 32;
    if (inset) {
      font.glyphs[i] = {c / 32.0f + 0.1f / 32.0f, r / 3.0f + 0.1f / 3.0f, 0.9f / 32.0f, 0.9f / 3.0f};
    } else {
      font.glyphs[i] = {c / 32.0f, r / 3.0f, 1.0f / 32.0f, 1.0f / 3.0f};
    }
  }
}

void SetUpFont(int id, float spacing) {
  BitmapFont& font = g_fonts[id];
  font.sheetWidth = kSheetSize[id][0];
  font.sheetHeight = kSheetSize[id][1];
  font.baseFactor = static_cast<float>(font.sheetWidth) / kDesignWidth;
  if (id == PixelFont) font.baseFactor *= 0.5f;
  font.spacingFactor = spacing;
}

// Maps a byte to its glyph index, or -1 for a byte that is skipped.
inline int GlyphIndex(unsigned char byte) {
  const int c = byte & 127;
  return c < 32 ? -1 : c - 32;
}

float TextWidth(int id, const char* text) {
  if (!text) return 0.0f;
  const BitmapFont& font = g_fonts[id];
  float width = 0.0f;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    const int g = GlyphIndex(*p);
    if (g < 0) continue;
    width += font.glyphs[g].du * font.baseFactor + font.spacingFactor * font.baseFactor;
  }
  return width;
}

void DrawText(int id, float x, float y, const char* text, float scale, float r, float g, float b, float a) {
  if (!text) return;
  const BitmapFont& font = g_fonts[id];
  BeginTileRun(font.sheet, r, g, b, a);  // the tile draws do nothing unless the run began
  const float k = font.baseFactor * scale;
  const float spacing = font.spacingFactor * k;
  const float w = static_cast<float>(font.sheetWidth);
  const float h = static_cast<float>(font.sheetHeight);
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    const int gi = GlyphIndex(*p);
    if (gi < 0) continue;
    const GlyphUV& glyph = font.glyphs[gi];
    switch (id) {
      case PixelHiResFont: {
        const float sw = 2.0f * glyph.du * w / kDesignWidth;
        const float sh = 2.0f * glyph.dv * h / kDesignHeight;
        DrawTileScaled(k, x, y, glyph.u, glyph.v, glyph.du, glyph.dv, sw, sh);
        break;
      }
      case PixelFont:
        DrawTileSized(w / kDesignWidth, h / kDesignHeight, x, y, glyph.u, glyph.v, glyph.du, glyph.dv);
        break;
      default:
        DrawTile(k, x, y, glyph.u, glyph.v, glyph.du, glyph.dv);
        break;
    }
    x += glyph.du * k + spacing;
  }
}

}  // namespace

namespace {
// When the texture table frees its records, the fonts' sheets are forgotten until
// LoadFonts makes them again.
void ForgetFontSheets() {
  for (BitmapFont& font : g_fonts) ForgetTextureRecord(font.sheet);
}
const bool kFontSheetsHeld = RegisterTextureHolder(&ForgetFontSheets);
}  // namespace

void LoadFonts() {
  SetUpFont(PlainFont, 0.02f);
  SetUpFont(PixelHiResFont, 0.02f);
  SetUpFont(BoldFont, 0.02f);
  SetUpFont(PixelFont, 0.035f);
  // The sheets are created at once, in this order.
  const int order[kBitmapFontCount] = {PlainFont, BoldFont, PixelHiResFont, PixelFont};
  for (int id : order) {
    const EmbeddedBlob& blob = kFontSheetImages[id];
    g_fonts[id].sheet = CreateEmbeddedTexture(blob.data, blob.size, 0);
  }
  BuildTableFromGlyphs(g_fonts[PlainFont], kGlyphTableA);
  BuildTableFromGlyphs(g_fonts[BoldFont], kGlyphTableB);
  BuildGridTable(g_fonts[PixelHiResFont], false);
  BuildGridTable(g_fonts[PixelFont], true);
}

const BitmapFont& GetBitmapFont(int font) { return g_fonts[font & 3]; }

void SetFontSheet(int font, TextureRecord* sheet) { g_fonts[font & 3].sheet = sheet; }

void DrawTextPlain(float x, float y, const char* t, float s, float r, float g, float b, float a) {
  DrawText(PlainFont, x, y, t, s, r, g, b, a);
}
void DrawTextPixelHiRes(float x, float y, const char* t, float s, float r, float g, float b, float a) {
  DrawText(PixelHiResFont, x, y, t, s, r, g, b, a);
}
void DrawTextBold(float x, float y, const char* t, float s, float r, float g, float b, float a) {
  DrawText(BoldFont, x, y, t, s, r, g, b, a);
}
void DrawTextPixel(float x, float y, const char* t, float s, float r, float g, float b, float a) {
  DrawText(PixelFont, x, y, t, s, r, g, b, a);
}

float TextWidthPlain(const char* text) { return TextWidth(PlainFont, text); }
float TextWidthPixelHiRes(const char* text) { return TextWidth(PixelHiResFont, text); }
float TextWidthBold(const char* text) { return TextWidth(BoldFont, text); }
float TextWidthPixel(const char* text) { return TextWidth(PixelFont, text); }
