/*
 * Renders four kinds of font sheet with FreeType, each at two sizes. For the two proportional
 * kinds, FitLayout first finds the largest pixel size whose glyphs fit and fills a glyph table,
 * and DrawTableSheet then draws both sizes from that table. The two pixel fonts use a fixed grid
 * in DrawPixelSheet and need no table. The pixel size is state kept on the FreeType face, so each
 * function that loads glyphs sets it first.
 */
#include "tools/assetgen/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {

namespace {

struct Face {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  explicit Face(const std::string& path) {
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, path.c_str(), 0, &face)) throw std::runtime_error("cannot open font " + path);
  }
  ~Face() {
    // The face goes before the library it was opened from. Copying is deleted below because two
    // owners would release the same handles twice.
    if (face) FT_Done_Face(face);
    if (lib) FT_Done_FreeType(lib);
  }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
};

// Layout of a proportional sheet (half-size pixels): glyphs in rows of fixed
// height, left to right with a fixed gap, starting at (margin, margin).
struct SheetLayout {
  int sheetW, sheetH, cellH, margin, gap;
  std::array<std::array<uint32_t, 5>, 3> firstRows;  // the fixed first three rows
};

int InkWidth(FT_Face f, int px, int ch) {
  FT_Set_Pixel_Sizes(f, 0, px);
  if (FT_Load_Char(f, ch, FT_LOAD_RENDER)) return 1;
  int w = int(f->glyph->bitmap.width);
  // A blank glyph such as the space has no bitmap width, so its advance is used instead; FreeType
  // counts that in 1/64 pixel.
  if (w == 0) w = std::max(1, int(f->glyph->advance.x / 64));
  return std::max(1, w);
}

bool TryLayout(FT_Face f, int px, const SheetLayout& L, GlyphTable& out) {
  int x = L.margin, y = L.margin;
  for (int i = 0; i < 96; ++i) {
    int code = 32 + i;
    int w;
    // The first three entries are taken as given, whatever the pixel size, and packing goes on
    // from the end of the third. On the first sheet that is x = 9 + 4 + 1 = 14, y = 1.
    if (i < 3) {
      out[i] = L.firstRows[i];
      x = int(L.firstRows[i][1] + L.firstRows[i][3]) + L.gap;
      y = int(L.firstRows[i][2]);
      continue;
    }
    w = InkWidth(f, px, code);
    if (x + w > L.sheetW - L.margin) {
      x = L.margin;
      y += L.cellH + L.gap;
    }
    // On the first sheet rows start at y = 1, 15, 29 and so on to 71, so six fit in 85 pixels. On
    // failure the table is left partly filled, and the next attempt overwrites it.
    if (y + L.cellH > L.sheetH) return false;
    out[i] = {uint32_t(code), uint32_t(x), uint32_t(y), uint32_t(w), uint32_t(L.cellH)};
    x += w + L.gap;
  }
  return true;
}

int FitLayout(FT_Face f, const SheetLayout& L, GlyphTable& out) {
  // Goes from large to small, so the first size that fits is the largest one.
  for (int px = L.cellH; px >= 6; --px)
    if (TryLayout(f, px, L, out)) return px;
  throw std::runtime_error("glyphs do not fit on their sheet");
}

// Draws the glyphs of a table onto a sheet scaled by `scale` (1 base, 2 extended).
Image DrawTableSheet(FT_Face f, int basePx, const GlyphTable& t, int sheetW, int sheetH, int scale) {
  Image img(sheetW, sheetH, {255, 255, 255, 0});
  int px = basePx * scale;
  FT_Set_Pixel_Sizes(f, 0, px);
  float asc = f->size->metrics.ascender / 64.0f, desc = -f->size->metrics.descender / 64.0f;
  for (const auto& g : t) {
    int cx = int(g[1]) * scale, cy = int(g[2]) * scale, cw = int(g[3]) * scale, chh = int(g[4]) * scale;
    if (g[0] == 127 || FT_Load_Char(f, g[0], FT_LOAD_RENDER)) continue;  // 127 has no picture
    const FT_Bitmap& b = f->glyph->bitmap;
    // Splits the cell in the ratio of ascender to descender. With 18 above and 6 below, a 26-pixel
    // cell puts the baseline at 19.5, rounded to 20 pixels from its top.
    int baseline = cy + int(std::lround(chh * asc / (asc + desc)));
    int ox = cx + (cw - int(b.width)) / 2, oy = baseline - f->glyph->bitmap_top;
    for (unsigned yy = 0; yy < b.rows; ++yy)
      for (unsigned xx = 0; xx < b.width; ++xx) {
        int X = ox + int(xx), Y = oy + int(yy);
        if (X < cx || X >= cx + cw || Y < cy || Y >= cy + chh) continue;  // stay inside the glyph's rectangle
        uint8_t a = b.buffer[yy * b.pitch + xx];
        if (a) img.set(X, Y, {255, 255, 255, a});
      }
  }
  return img;
}

// A blocky pixel font: each glyph rendered in one-bit mode at a small size and
// enlarged by whole pixels into its cell of a 32 x 3 grid (inset 0..0.1 of a cell).
Image DrawPixelSheet(FT_Face f, int sheetW, int sheetH, float inset) {
  Image img(sheetW, sheetH, {255, 255, 255, 0});
  const int gw = 6, gh = 10, px = 9;
  FT_Set_Pixel_Sizes(f, 0, px);
  float cellW = sheetW / 32.0f, cellH = sheetH / 3.0f;
  // The largest whole enlargement of a 6 x 10 glyph that fits the cell. On the 1032 x 184 sheet a
  // cell is 32.25 x 61.3, which allows 5; the 516 x 92 sheet with inset 0.1 gets 2.
  int scale = std::max(1, int(std::min(cellW * (1 - 2 * inset) / gw, cellH * (1 - 2 * inset) / gh)));
  int asc = int(f->size->metrics.ascender / 64);
  for (int i = 0; i < 95; ++i) {  // 127 has no picture
    if (FT_Load_Char(f, 32 + i, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) continue;
    const FT_Bitmap& b = f->glyph->bitmap;
    int col = i % 32, row = i / 32;
    float x0 = col * cellW, y0 = row * cellH;
    int ox = int(x0 + (cellW - gw * scale) / 2) + f->glyph->bitmap_left * scale;
    // Places the baseline no lower than row 8 of 10, which leaves two rows for descenders.
    int oy = int(y0 + (cellH - gh * scale) / 2) + (std::min(asc, gh - 2) - f->glyph->bitmap_top) * scale;
    for (unsigned yy = 0; yy < b.rows; ++yy)
      for (unsigned xx = 0; xx < b.width; ++xx) {
        // One-bit bitmaps pack eight pixels to a byte, leftmost in the highest bit: pixel 10 is in
        // byte 1 under mask 0x20.
        bool on = b.buffer[yy * b.pitch + xx / 8] & (0x80 >> (xx % 8));
        if (!on) continue;
        for (int sy = 0; sy < scale; ++sy)
          for (int sx = 0; sx < scale; ++sx) {
            int X = ox + int(xx) * scale + sx, Y = oy + int(yy) * scale + sy;
            if (X >= int(x0) && X < int(x0 + cellW) && Y >= int(y0) && Y < int(y0 + cellH)) img.set(X, Y, {255, 255, 255, 255});
          }
      }
  }
  return img;
}

}  // namespace

FontSheets BuildFontSheets(const std::string& folder) {
  FontSheets out;
  Face plain(folder + "/DejaVuSans.ttf");
  Face bold(folder + "/DejaVuSansCondensed-Bold.ttf");
  Face mono(folder + "/DejaVuSansMono-Bold.ttf");

  SheetLayout a{139, 85, 13, 1, 1, {{{32, 1, 1, 4, 13}, {33, 6, 1, 2, 13}, {34, 9, 1, 4, 13}}}};
  SheetLayout b{135, 104, 15, 2, 2, {{{32, 2, 2, 3, 15}, {33, 7, 2, 3, 15}, {34, 12, 2, 3, 15}}}};
  int pxA = FitLayout(plain.face, a, out.tableA);
  int pxB = FitLayout(bold.face, b, out.tableB);

  // The sheet size has to be the layout's size times the last argument, here 139 x 85 doubled,
  // because the table's rectangles are multiplied by that same factor.
  out.sheets[0][0] = DrawTableSheet(plain.face, pxA, out.tableA, 278, 170, 2);
  out.sheets[0][1] = DrawTableSheet(plain.face, pxA, out.tableA, 139, 85, 1);
  out.sheets[2][0] = DrawTableSheet(bold.face, pxB, out.tableB, 270, 208, 2);
  out.sheets[2][1] = DrawTableSheet(bold.face, pxB, out.tableB, 135, 104, 1);
  out.sheets[1][0] = DrawPixelSheet(mono.face, 1032, 184, 0.0f);
  out.sheets[1][1] = DrawPixelSheet(mono.face, 516, 92, 0.0f);
  out.sheets[3][0] = DrawPixelSheet(mono.face, 516, 92, 0.1f);
  out.sheets[3][1] = DrawPixelSheet(mono.face, 258, 46, 0.1f);
  return out;
}

}  // namespace assetgen
