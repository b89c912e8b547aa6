// CPU pictures for the asset generator: an RGBA canvas with the few drawing
// operations the painters need (filled shapes with soft edges, gradients,
// noise, text), and the reductions to mip levels and to half size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

Rgba FromHex(const std::string& hex, uint8_t alpha = 255);
Rgba Hsv(float hueDegrees, float s, float v, uint8_t alpha = 255);
Rgba Mix(Rgba a, Rgba b, float t);
Rgba Shade(Rgba c, float factor);  // factor < 1 darkens, > 1 lightens

class Image {
 public:
  Image() = default;
  Image(int w, int h, Rgba fill = {0, 0, 0, 0});

  int width() const { return w_; }
  int height() const { return h_; }
  std::vector<uint8_t>& bytes() { return px_; }
  const std::vector<uint8_t>& bytes() const { return px_; }
  Rgba at(int x, int y) const;
  void set(int x, int y, Rgba c);
  // Source-over blend of c with its alpha scaled by coverage (0..1).
  void blend(int x, int y, Rgba c, float coverage = 1.0f);

  void fill(Rgba c);
  void verticalGradient(Rgba top, Rgba bottom);
  void fillRect(float x0, float y0, float x1, float y1, Rgba c);
  // Rounded rectangle with radius r (soft one-pixel edge).
  void fillRoundRect(float x0, float y0, float x1, float y1, float r, Rgba c);
  void strokeRoundRect(float x0, float y0, float x1, float y1, float r, float width, Rgba c);
  void fillEllipse(float cx, float cy, float rx, float ry, Rgba c);
  // Ellipse whose alpha falls off smoothly from the centre (glows, puffs, shadows).
  void softEllipse(float cx, float cy, float rx, float ry, Rgba c, float hardness = 0.0f);
  void line(float x0, float y0, float x1, float y1, float width, Rgba c);
  void fillPolygon(const std::vector<float>& xy, Rgba c);
  // Adds value noise of amplitude amp (0..255) to RGB; seed makes it repeatable.
  void noise(uint32_t seed, float amp, float scale = 1.0f);

  // Text through FreeType (DejaVu fonts); px is the glyph height in pixels.
  // Returns the width drawn. bold picks the bold face.
  float text(float x, float baselineY, const std::string& s, float px, Rgba c, bool bold = true);
  float textWidth(const std::string& s, float px, bool bold = true);
  // Centred in the box, shrunk to fit its width.
  void textCentred(float cx, float cy, const std::string& s, float px, Rgba c, float maxWidth, bool bold = true);

  Image halfSize() const;  // 2x2 box filter (odd sizes keep the last row/column)

 private:
  int w_ = 0, h_ = 0;
  std::vector<uint8_t> px_;
};

// Set once before drawing text: the folder of the DejaVu fonts.
void SetFontFolder(const std::string& folder);

}  // namespace assetgen
