/*
 * Draws shapes, gradients, noise and text on the CPU into an 8-bit RGBA buffer, four bytes per
 * pixel, row after row, with colours not premultiplied by alpha. Rectangles, solid ellipses and
 * lines measure a signed distance at each pixel centre of their clipped bounding box, turn it into
 * coverage with EdgeCoverage and hand that to blend, so later calls lie over earlier ones. Text
 * takes its coverage from glyphs that FreeType renders once per thread, face and size. The font
 * folder must be set before a thread first measures or draws text, as its faces are opened then
 * and kept.
 */
#include "tools/assetgen/image.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>

namespace assetgen {

namespace {

// No lock guards this string, so it may change only while no other thread is opening its fonts.
std::string gFontFolder = "/usr/share/fonts/truetype/dejavu";

// Clamping comes before the rounding half is added, so 300 becomes 255.5 and truncates to 255
// instead of wrapping.
uint8_t Clamp8(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// One FreeType library and the two faces per thread (FreeType objects are not
// shared between threads), with a cache of rendered glyphs.
struct GlyphBitmap {
  int w = 0, h = 0, left = 0, top = 0;
  float advance = 0;
  std::vector<uint8_t> cov;
};

class TextFaces {
 public:
  TextFaces() {
    if (FT_Init_FreeType(&lib_)) throw std::runtime_error("FreeType init failed");
    for (int i = 0; i < 2; ++i) {
      std::string path = gFontFolder + (i ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
      if (FT_New_Face(lib_, path.c_str(), 0, &faces_[i])) throw std::runtime_error("cannot open font " + path);
    }
  }
  ~TextFaces() {
    for (auto f : faces_) FT_Done_Face(f);
    FT_Done_FreeType(lib_);
  }
  const GlyphBitmap& glyph(bool bold, int px, unsigned char ch) {
    // The character fills the low 8 bits, the size starts at bit 8 and the face is bit 40, so
    // different glyphs cannot share a key.
    uint64_t key = (uint64_t(bold) << 40) | (uint64_t(px) << 8) | ch;
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    FT_Face f = faces_[bold ? 1 : 0];
    // One face serves every size, so the size has to be set again before each load; width 0 means
    // the same as the height.
    FT_Set_Pixel_Sizes(f, 0, px);
    GlyphBitmap g;
    // FreeType returns nonzero on failure. The glyph then stays empty with no advance and is
    // cached like that, so the character draws nothing and is not tried again.
    if (!FT_Load_Char(f, ch, FT_LOAD_RENDER)) {
      FT_Bitmap& b = f->glyph->bitmap;
      g.w = b.width;
      g.h = b.rows;
      g.left = f->glyph->bitmap_left;
      g.top = f->glyph->bitmap_top;
      g.advance = f->glyph->advance.x / 64.0f;
      g.cov.resize(size_t(g.w) * g.h);
      // The pixels are copied because the next load reuses the face's glyph slot. Source rows are
      // b.pitch bytes apart, which may differ from the width; the copy is packed tightly.
      for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) g.cov[size_t(y) * g.w + x] = b.buffer[y * b.pitch + x];
    }
    // References into a std::map survive later insertions, so the caller's glyph stays valid while
    // others are added.
    return cache_.emplace(key, std::move(g)).first->second;
  }

 private:
  FT_Library lib_ = nullptr;
  FT_Face faces_[2] = {nullptr, nullptr};
  std::map<uint64_t, GlyphBitmap> cache_;
};

TextFaces& Faces() {
  thread_local std::unique_ptr<TextFaces> faces;
  if (!faces) faces = std::make_unique<TextFaces>();
  return *faces;
}

// Coverage of a pixel by a shape given its signed distance d (negative inside).
float EdgeCoverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

}  // namespace

void SetFontFolder(const std::string& folder) { gFontFolder = folder; }

Rgba FromHex(const std::string& hex, uint8_t alpha) {
  unsigned v = static_cast<unsigned>(std::stoul(hex, nullptr, 16));
  return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), alpha};
}

Rgba Hsv(float h, float s, float v, uint8_t alpha) {
  // The second fmod brings negative hues into range: -30 becomes 330, then 5.5, which is sector 5
  // with f = 0.5.
  h = std::fmod(std::fmod(h, 360.0f) + 360.0f, 360.0f) / 60.0f;
  int i = static_cast<int>(h);
  float f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  float r, g, b;
  switch (i) {
    case 0: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    default: r = v, g = p, b = q; break;
  }
  return {Clamp8(r * 255), Clamp8(g * 255), Clamp8(b * 255), alpha};
}

Rgba Mix(Rgba a, Rgba b, float t) {
  return {Clamp8(a.r + (b.r - a.r) * t), Clamp8(a.g + (b.g - a.g) * t), Clamp8(a.b + (b.b - a.b) * t),
          Clamp8(a.a + (b.a - a.a) * t)};
}

Rgba Shade(Rgba c, float f) {
  if (f <= 1.0f) return {Clamp8(c.r * f), Clamp8(c.g * f), Clamp8(c.b * f), c.a};
  // Lightening moves each channel towards 255 by the part of f above 1: 200 at f = 1.2 gives 200 +
  // 55 * 0.2 = 211. From f = 2 on the result is white.
  float t = std::min(f - 1.0f, 1.0f);
  return {Clamp8(c.r + (255 - c.r) * t), Clamp8(c.g + (255 - c.g) * t), Clamp8(c.b + (255 - c.b) * t), c.a};
}

Image::Image(int w, int h, Rgba fill) : w_(w), h_(h), px_(size_t(w) * h * 4) { this->fill(fill); }

// Unlike set and blend, this does no bounds check; x and y must lie inside the picture.
Rgba Image::at(int x, int y) const {
  const uint8_t* p = &px_[(size_t(y) * w_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Image::set(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  uint8_t* p = &px_[(size_t(y) * w_ + x) * 4];
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

void Image::blend(int x, int y, Rgba c, float coverage) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_ || coverage <= 0.0f) return;
  uint8_t* p = &px_[(size_t(y) * w_ + x) * 4];
  float sa = c.a / 255.0f * std::min(coverage, 1.0f);
  if (sa >= 0.999f) {
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    return;
  }
  float da = p[3] / 255.0f;
  // Resulting alpha of source over destination. The colours are not premultiplied, so ch weights
  // both by their alpha and divides by oa; over a clear pixel this leaves the source colour
  // unchanged. oa is 0 only when both are clear, and the return below avoids that division.
  float oa = sa + da * (1 - sa);
  if (oa <= 0.0f) return;
  auto ch = [&](uint8_t s, uint8_t d) { return Clamp8((s * sa + d * da * (1 - sa)) / oa); };
  p[0] = ch(c.r, p[0]), p[1] = ch(c.g, p[1]), p[2] = ch(c.b, p[2]), p[3] = Clamp8(oa * 255);
}

void Image::fill(Rgba c) {
  for (size_t i = 0; i < px_.size(); i += 4) px_[i] = c.r, px_[i + 1] = c.g, px_[i + 2] = c.b, px_[i + 3] = c.a;
}

void Image::verticalGradient(Rgba top, Rgba bottom) {
  for (int y = 0; y < h_; ++y) {
    // Dividing by h_ - 1 makes the last row exactly the bottom colour; a picture one row high
    // takes the top colour.
    Rgba c = Mix(top, bottom, h_ > 1 ? float(y) / (h_ - 1) : 0.0f);
    for (int x = 0; x < w_; ++x) set(x, y, c);
  }
}

void Image::fillRect(float x0, float y0, float x1, float y1, Rgba c) { fillRoundRect(x0, y0, x1, y1, 0.0f, c); }

void Image::fillRoundRect(float x0, float y0, float x1, float y1, float r, Rgba c) {
  int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
  int ix1 = std::min(w_, int(std::ceil(x1))), iy1 = std::min(h_, int(std::ceil(y1)));
  float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f, hx = (x1 - x0) * 0.5f, hy = (y1 - y0) * 0.5f;
  // A radius above half the shorter side is cut to that half, which gives a pill or a circle.
  r = std::min({r, hx, hy});
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      float qx = std::fabs(x + 0.5f - cx) - (hx - r), qy = std::fabs(y + 0.5f - cy) - (hy - r);
      // Distance to the box shrunk by r on each side, less r. For a 20 by 20 box with r = 5, pixel
      // (10, 0) has qx = -4.5 and qy = 4.5, so d = -0.5 and it is fully covered; corner pixel (0,
      // 0) gets d = 1.36 and stays untouched.
      float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
      blend(x, y, c, EdgeCoverage(d));
    }
}

void Image::strokeRoundRect(float x0, float y0, float x1, float y1, float r, float width, Rgba c) {
  int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
  int ix1 = std::min(w_, int(std::ceil(x1))), iy1 = std::min(h_, int(std::ceil(y1)));
  float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f, hx = (x1 - x0) * 0.5f, hy = (y1 - y0) * 0.5f;
  r = std::min({r, hx, hy});
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      float qx = std::fabs(x + 0.5f - cx) - (hx - r), qy = std::fabs(y + 0.5f - cy) - (hy - r);
      float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
      // The stroke lies wholly inside the outline, where d runs from -width to 0. With width 3, d
      // = -1.5 is the middle of the band and d = 0 its half-covered outer edge.
      float band = std::fabs(d + width * 0.5f) - width * 0.5f;
      blend(x, y, c, EdgeCoverage(band));
    }
}

void Image::fillEllipse(float cx, float cy, float rx, float ry, Rgba c) {
  if (rx <= 0 || ry <= 0) return;
  int ix0 = std::max(0, int(cx - rx - 1)), ix1 = std::min(w_, int(cx + rx + 2));
  int iy0 = std::max(0, int(cy - ry - 1)), iy1 = std::min(h_, int(cy + ry + 2));
  float rm = std::min(rx, ry);
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      // The distance is exact for a circle. In a stretched ellipse, scaling by the smaller radius
      // makes the edge softer towards the ends of the long axis.
      float d = (std::sqrt(dx * dx + dy * dy) - 1.0f) * rm;
      blend(x, y, c, EdgeCoverage(d));
    }
}

void Image::softEllipse(float cx, float cy, float rx, float ry, Rgba c, float hardness) {
  if (rx <= 0 || ry <= 0) return;
  int ix0 = std::max(0, int(cx - rx - 1)), ix1 = std::min(w_, int(cx + rx + 2));
  int iy0 = std::max(0, int(cy - ry - 1)), iy1 = std::min(h_, int(cy + ry + 2));
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      float d = std::sqrt(dx * dx + dy * dy);
      if (d >= 1.0f) continue;
      // Full strength up to hardness, then a fall to 0 at the rim, smoothed by the cubic below:
      // hardness 0.4 and d = 0.7 give k = 0.5 and coverage 0.5. With hardness 1 the first branch
      // is always taken, so the division by zero is not reached.
      float k = d <= hardness ? 1.0f : 1.0f - (d - hardness) / (1.0f - hardness);
      blend(x, y, c, k * k * (3 - 2 * k));
    }
}

void Image::line(float x0, float y0, float x1, float y1, float width, Rgba c) {
  float hw = width * 0.5f;
  int ix0 = std::max(0, int(std::min(x0, x1) - hw - 1)), ix1 = std::min(w_, int(std::max(x0, x1) + hw + 2));
  int iy0 = std::max(0, int(std::min(y0, y1) - hw - 1)), iy1 = std::min(h_, int(std::max(y0, y1) + hw + 2));
  float vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      float px = x + 0.5f - x0, py = y + 0.5f - y0;
      // Position of the nearest point on the segment, clamped to its ends, which gives round caps.
      // A segment of no length becomes a round dot.
      float t = len2 > 0 ? std::clamp((px * vx + py * vy) / len2, 0.0f, 1.0f) : 0.0f;
      float d = std::hypot(px - t * vx, py - t * vy) - hw;
      blend(x, y, c, EdgeCoverage(d));
    }
}

// Even-odd scanline fill of x, y pairs. The last point joins the first, and fewer than three
// points draw nothing.
void Image::fillPolygon(const std::vector<float>& xy, Rgba c) {
  size_t n = xy.size() / 2;
  if (n < 3) return;
  float minY = xy[1], maxY = xy[1];
  for (size_t i = 0; i < n; ++i) minY = std::min(minY, xy[2 * i + 1]), maxY = std::max(maxY, xy[2 * i + 1]);
  int y0 = std::max(0, int(minY)), y1 = std::min(h_ - 1, int(maxY));
  std::vector<float> xs, cov(static_cast<size_t>(w_));
  constexpr int kSub = 4;  // sub-rows per pixel row for smooth edges
  for (int y = y0; y <= y1; ++y) {
    std::fill(cov.begin(), cov.end(), 0.0f);
    for (int s = 0; s < kSub; ++s) {
      float sy = y + (s + 0.5f) / kSub;
      xs.clear();
      for (size_t i = 0; i < n; ++i) {
        float ax = xy[2 * i], ay = xy[2 * i + 1], bx = xy[2 * ((i + 1) % n)], by = xy[2 * ((i + 1) % n) + 1];
        // Each edge includes its upper end and excludes its lower one, so a corner between two
        // edges is not counted twice. Horizontal edges never match, which keeps by - ay from being
        // 0.
        if ((ay <= sy && by > sy) || (by <= sy && ay > sy)) xs.push_back(ax + (sy - ay) / (by - ay) * (bx - ax));
      }
      std::sort(xs.begin(), xs.end());
      for (size_t k = 0; k + 1 < xs.size(); k += 2) {
        // Crossings are rounded to whole pixels, so soft edges come only from sub-rows that
        // differ: a pixel covered in three of the four gets 0.75.
        int a = std::max(0, int(xs[k] + 0.5f)), b = std::min(w_, int(xs[k + 1] + 0.5f));
        for (int x = a; x < b; ++x) cov[size_t(x)] += 1.0f / kSub;
      }
    }
    // Blending waits until all sub-rows are summed, so a translucent colour is applied once per
    // pixel.
    for (int x = 0; x < w_; ++x)
      if (cov[size_t(x)] > 0) blend(x, y, c, cov[size_t(x)]);
  }
}

void Image::noise(uint32_t seed, float amp, float scale) {
  // Value noise on a lattice of `scale` pixels, bilinearly interpolated. The
  // lattice values are computed once, then every pixel only interpolates.
  float inv = 1.0f / std::max(scale, 1.0f);
  // The two extra entries leave room for the neighbour at gx + 1 and gy + 1: width 100 at scale 3
  // gives 35 columns, and the last pixel reads columns up to 34.
  int lw = int(w_ * inv) + 2, lh = int(h_ * inv) + 2;
  std::vector<float> lattice(size_t(lw) * lh);
  for (int b = 0; b < lh; ++b)
    for (int a = 0; a < lw; ++a)
      lattice[size_t(b) * lw + a] =
          (Hash(seed ^ Hash(uint32_t(a) * 73856093u ^ uint32_t(b) * 19349663u)) & 0xFFFF) / 65535.0f - 0.5f;
  for (int y = 0; y < h_; ++y) {
    float fy = y * inv;
    int gy = int(fy);
    float ty = fy - gy;
    const float* r0 = &lattice[size_t(gy) * lw];
    const float* r1 = r0 + lw;
    uint8_t* p = &px_[size_t(y) * w_ * 4];
    for (int x = 0; x < w_; ++x, p += 4) {
      float fx = x * inv;
      int gx = int(fx);
      float tx = fx - gx;
      float n = (r0[gx] * (1 - tx) + r0[gx + 1] * tx) * (1 - ty) + (r1[gx] * (1 - tx) + r1[gx + 1] * tx) * ty;
      // n lies within -0.5 to 0.5, so d stays within -amp to amp. Adding the same d to all three
      // channels shifts brightness only, and alpha is kept.
      float d = n * 2 * amp;
      p[0] = Clamp8(p[0] + d), p[1] = Clamp8(p[1] + d), p[2] = Clamp8(p[2] + d);
    }
  }
}

float Image::textWidth(const std::string& s, float px, bool bold) {
  // Must round as text does, or measured and drawn widths would differ.
  int ipx = std::max(4, int(px + 0.5f));
  float w = 0;
  for (unsigned char ch : s) w += Faces().glyph(bold, ipx, ch).advance;
  return w;
}

float Image::text(float x, float baselineY, const std::string& s, float px, Rgba c, bool bold) {
  int ipx = std::max(4, int(px + 0.5f));
  float pen = x;
  for (unsigned char ch : s) {
    const GlyphBitmap& g = Faces().glyph(bold, ipx, ch);
    // Only the drawing position is rounded; pen keeps its fraction, so rounding errors do not add
    // up along the line.
    int ox = int(pen + 0.5f) + g.left, oy = int(baselineY + 0.5f) - g.top;
    for (int y = 0; y < g.h; ++y)
      for (int xx = 0; xx < g.w; ++xx) {
        uint8_t cov = g.cov[size_t(y) * g.w + xx];
        if (cov) blend(ox + xx, oy + y, c, cov / 255.0f);
      }
    pen += g.advance;
  }
  return pen - x;
}

void Image::textCentred(float cx, float cy, const std::string& s, float px, Rgba c, float maxWidth, bool bold) {
  float w = textWidth(s, px, bold);
  if (w > maxWidth && w > 0) {
    px = std::max(5.0f, px * maxWidth / w);
    // Measured again because glyph sizes are whole pixels and the size has a floor, so the width
    // does not shrink exactly in proportion.
    w = textWidth(s, px, bold);
  }
  text(cx - w * 0.5f, cy + px * 0.36f, s, px, c, bold);
}

Image Image::halfSize() const {
  int hw = std::max(1, w_ / 2), hh = std::max(1, h_ / 2);
  Image out(hw, hh);
  for (int y = 0; y < hh; ++y)
    for (int x = 0; x < hw; ++x) {
      // The limits matter only for a side of one pixel, whose single row or column is then read
      // twice.
      int sx0 = std::min(2 * x, w_ - 1), sx1 = std::min(2 * x + 1, w_ - 1);
      int sy0 = std::min(2 * y, h_ - 1), sy1 = std::min(2 * y + 1, h_ - 1);
      const uint8_t* p[4] = {&px_[(size_t(sy0) * w_ + sx0) * 4], &px_[(size_t(sy0) * w_ + sx1) * 4],
                             &px_[(size_t(sy1) * w_ + sx0) * 4], &px_[(size_t(sy1) * w_ + sx1) * 4]};
      // Alpha-weighted colour so transparent pixels do not darken edges.
      float a = 0, r = 0, g = 0, b = 0;
      for (auto q : p) {
        // The small extra weight keeps the divisor above zero when all four pixels are clear. One
        // opaque red pixel among three clear black ones stays about 255 red, with alpha 64.
        float wa = q[3] + 0.01f;
        a += q[3], r += q[0] * wa, g += q[1] * wa, b += q[2] * wa;
      }
      float wsum = a + 0.04f;
      out.set(x, y, {Clamp8(r / wsum), Clamp8(g / wsum), Clamp8(b / wsum), Clamp8(a / 4)});
    }
  return out;
}

}  // namespace assetgen
