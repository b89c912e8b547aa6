// The four bitmap fonts. A text is one line of single-byte characters drawn left
// to right, one textured tile per character, from a glyph sheet built into the
// program. Every font has a draw function and a width function.
#pragma once

struct TextureRecord;

enum BitmapFontId { PlainFont = 0, PixelHiResFont = 1, BoldFont = 2, PixelFont = 3, kBitmapFontCount = 4 };

// One glyph's rectangle in texture coordinates of its sheet.
struct GlyphUV {
  float u, v, du, dv;
};

struct BitmapFont {
  TextureRecord* sheet = nullptr;
  int sheetWidth = 0;   // the sheet's pixel size
  int sheetHeight = 0;
  float baseFactor = 0;    // f: the sheet's width in screen units (halved for the pixel font)
  float spacingFactor = 0; // 0.02, or 0.035 for the pixel font
  GlyphUV glyphs[96] = {}; // characters 32..127
};

// Creates the four sheets (in the order Plain, Bold, PixelHiRes, Pixel) and builds
// the working glyph tables and base factors. Start-up only.
void LoadFonts();
const BitmapFont& GetBitmapFont(int font);

// x, y: top-left corner of the first glyph in screen units; scale multiplies the
// size; r, g, b, a multiplies the sheet's colour. No line breaks; bytes below 32
// are skipped, bytes 128..255 use the glyph of byte - 128.
void DrawTextPlain(float x, float y, const char* text, float scale, float r, float g, float b, float a);
void DrawTextPixelHiRes(float x, float y, const char* text, float scale, float r, float g, float b, float a);
void DrawTextBold(float x, float y, const char* text, float scale, float r, float g, float b, float a);
void DrawTextPixel(float x, float y, const char* text, float scale, float r, float g, float b, float a);

// Width in screen units at scale 1 (callers multiply by their scale).
float TextWidthPlain(const char* text);
float TextWidthPixelHiRes(const char* text);
float TextWidthBold(const char* text);
float TextWidthPixel(const char* text);
