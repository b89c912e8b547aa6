/*
 * Builds complete DDS files in memory by appending to one byte vector, so the order of the calls
 * is the order in the file. EncodeDxt5Dds writes the header, then the full-size picture, then each
 * halved level down to 1 x 1. EncodeLevel cuts a level into 4x4 blocks and EncodeDxt5Block packs
 * each one into 16 bytes. EncodeArgb32Dds writes the same kind of header followed by a single
 * uncompressed level. Pictures are read as tightly packed rows of R, G, B, A bytes.
 */
#include "tools/assetgen/dds.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace assetgen {

namespace {

// Least significant byte first, as DDS requires, whatever the byte order of the machine running
// the tool.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// The 128-byte header: magic, then the 124-byte header record.
void WriteHeader(std::vector<uint8_t>& out, int w, int h, bool compressed, int mips, uint32_t pitchOrLinear) {
  out.insert(out.end(), {'D', 'D', 'S', ' '});
  uint32_t flags = 0x1 | 0x2 | 0x4 | 0x1000;  // caps, height, width, pixel format
  flags |= compressed ? 0x80000u : 0x8u;       // linear size or pitch
  if (mips > 1) flags |= 0x20000;              // mip map count
  Put32(out, 124);
  Put32(out, flags);
  Put32(out, uint32_t(h));
  Put32(out, uint32_t(w));
  Put32(out, pitchOrLinear);
  Put32(out, 0);  // depth
  Put32(out, uint32_t(mips));
  for (int i = 0; i < 11; ++i) Put32(out, 0);
  // Pixel format.
  Put32(out, 32);
  if (compressed) {
    Put32(out, 0x4);                     // four-cc
    out.insert(out.end(), {'D', 'X', 'T', '5'});
    for (int i = 0; i < 5; ++i) Put32(out, 0);
  } else {
    Put32(out, 0x40 | 0x1);  // RGB with alpha
    Put32(out, 0);
    Put32(out, 32);
    // Masks for red, green, blue and alpha in a little-endian word, which puts the bytes in the
    // order B, G, R, A. EncodeArgb32Dds has to write its pixels in that same order.
    Put32(out, 0x00FF0000);
    Put32(out, 0x0000FF00);
    Put32(out, 0x000000FF);
    Put32(out, 0xFF000000);
  }
  uint32_t caps = 0x1000;
  if (mips > 1) caps |= 0x400000 | 0x8;
  Put32(out, caps);
  for (int i = 0; i < 4; ++i) Put32(out, 0);  // caps2..4, reserved
}

uint16_t To565(int r, int g, int b) { return uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)); }
// Widens by repeating the high bits in the low ones, so that the ends of the range are reached: 31
// becomes 248 | 7 = 255, where a plain shift would stop at 248.
void From565(uint16_t c, int& r, int& g, int& b) {
  r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
  r = (r << 3) | (r >> 2), g = (g << 2) | (g >> 4), b = (b << 3) | (b >> 2);
}

// Next mip level by a 2x2 box filter (a dimension of 1 stays 1); colour is
// weighted by alpha so transparent pixels do not darken the edges.
Image Reduce(const Image& s) { return s.halfSize(); }

void EncodeLevel(const Image& img, std::vector<uint8_t>& out) {
  int bw = (img.width() + 3) / 4, bh = (img.height() + 3) / 4;
  const auto& p = img.bytes();
  uint8_t block[64], enc[16];
  for (int by = 0; by < bh; ++by)
    for (int bx = 0; bx < bw; ++bx) {
      for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
          // Blocks over the right or bottom edge repeat the last column or row. A 5-pixel row
          // needs two blocks, and the second holds pixel 4 four times.
          int x = std::min(bx * 4 + i, img.width() - 1), y = std::min(by * 4 + j, img.height() - 1);
          std::memcpy(&block[(j * 4 + i) * 4], &p[(size_t(y) * img.width() + x) * 4], 4);
        }
      EncodeDxt5Block(block, enc);
      out.insert(out.end(), enc, enc + 16);
    }
}

}  // namespace

int MipLevelCount(int w, int h) {
  int n = 1;
  while (w > 1 || h > 1) w = std::max(1, w / 2), h = std::max(1, h / 2), ++n;
  return n;
}

// Partial blocks count as whole ones. For 8 x 2 the levels are 8x2, 4x1, 2x1 and 1x1, taking 2, 1,
// 1 and 1 blocks: 128 + 5 x 16 = 208 bytes. The halving has to stay in step with MipLevelCount.
uint64_t Dxt5FileSize(int w, int h) {
  uint64_t size = 128;
  for (int i = MipLevelCount(w, h); i > 0; --i) {
    size += uint64_t((w + 3) / 4) * ((h + 3) / 4) * 16;
    w = std::max(1, w / 2), h = std::max(1, h / 2);
  }
  return size;
}

void EncodeDxt5Block(const uint8_t px[64], uint8_t out[16]) {
  // Alpha: end points are the block's extremes, eight-value mode.
  int amin = 255, amax = 0;
  for (int i = 0; i < 16; ++i) amin = std::min<int>(amin, px[i * 4 + 3]), amax = std::max<int>(amax, px[i * 4 + 3]);
  // The larger alpha goes first, which is what selects eight-value mode. If all alphas are equal,
  // the indices stay 0 and every pixel takes this first value.
  out[0] = uint8_t(amax);
  out[1] = uint8_t(amin);
  uint64_t abits = 0;
  if (amax > amin) {
    for (int i = 0; i < 16; ++i) {
      int p = ((px[i * 4 + 3] - amin) * 7 * 2 + (amax - amin)) / (2 * (amax - amin));  // 0..7 from the minimum
      // The format numbers its steps oddly: 0 is the maximum, 1 the minimum and 2 to 7 descend
      // between them. With extremes 0 and 255, alpha 128 gives p = 4 and index 4, which decodes to
      // 4/7 of 255, about 146.
      int idx = p == 7 ? 0 : p == 0 ? 1 : 8 - p;
      abits |= uint64_t(idx) << (3 * i);
    }
  }
  for (int i = 0; i < 6; ++i) out[2 + i] = uint8_t(abits >> (8 * i));

  // Colour: the block's main axis (a few power iterations on the covariance),
  // with the pixels furthest along it as end points.
  // Nearly transparent pixels do not count when there are visible ones.
  bool use[16];
  int used = 0;
  for (int i = 0; i < 16; ++i) used += (use[i] = px[i * 4 + 3] >= 16);
  if (used == 0)
    for (bool& u : use) u = true, ++used;
  float mean[3] = {0, 0, 0};
  for (int i = 0; i < 16; ++i)
    if (use[i])
      for (int c = 0; c < 3; ++c) mean[c] += px[i * 4 + c] / float(used);
  float cov[6] = {0, 0, 0, 0, 0, 0};  // rr rg rb gg gb bb
  for (int i = 0; i < 16; ++i) {
    if (!use[i]) continue;
    float d[3] = {px[i * 4] - mean[0], px[i * 4 + 1] - mean[1], px[i * 4 + 2] - mean[2]};
    cov[0] += d[0] * d[0], cov[1] += d[0] * d[1], cov[2] += d[0] * d[2];
    cov[3] += d[1] * d[1], cov[4] += d[1] * d[2], cov[5] += d[2] * d[2];
  }
  float axis[3] = {1, 1, 1};
  for (int it = 0; it < 4; ++it) {
    float a[3] = {cov[0] * axis[0] + cov[1] * axis[1] + cov[2] * axis[2],
                  cov[1] * axis[0] + cov[3] * axis[1] + cov[4] * axis[2],
                  cov[2] * axis[0] + cov[4] * axis[1] + cov[5] * axis[2]};
    float len = std::max({std::fabs(a[0]), std::fabs(a[1]), std::fabs(a[2])});
    // A block of one colour has no spread, so the product is zero; stopping here keeps the current
    // axis and avoids dividing by zero.
    if (len < 1e-6f) break;
    for (int c = 0; c < 3; ++c) axis[c] = a[c] / len;
  }
  int lo = 0, hi = 0;
  float plo = 1e30f, phi = -1e30f;
  for (int i = 0; i < 16; ++i) {
    if (!use[i]) continue;
    float p = px[i * 4] * axis[0] + px[i * 4 + 1] * axis[1] + px[i * 4 + 2] * axis[2];
    if (p < plo) plo = p, lo = i;
    if (p > phi) phi = p, hi = i;
  }
  int mn[3] = {px[lo * 4], px[lo * 4 + 1], px[lo * 4 + 2]}, mx[3] = {px[hi * 4], px[hi * 4 + 1], px[hi * 4 + 2]};
  uint16_t c0 = To565(mx[0], mx[1], mx[2]), c1 = To565(mn[0], mn[1], mn[2]);
  uint32_t cbits = 0;
  if (c0 != c1) {
    // Swapped before decoding, so that e0 and e1 below match the stored order. If both ends round
    // to the same 565 colour, this part is skipped and all indices stay 0.
    if (c0 < c1) std::swap(c0, c1);  // four-colour order: c0 > c1
    int e0[3], e1[3];
    From565(c0, e0[0], e0[1], e0[2]);
    From565(c1, e1[0], e1[1], e1[2]);
    int d[3] = {e0[0] - e1[0], e0[1] - e1[1], e0[2] - e1[2]};
    int dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    for (int i = 0; i < 16; ++i) {
      int dot = (px[i * 4] - e1[0]) * d[0] + (px[i * 4 + 1] - e1[1]) * d[1] + (px[i * 4 + 2] - e1[2]) * d[2];
      // Projects the pixel on the line between the decoded end points and rounds to the nearest
      // third. From black to white, grey 100 gives t = 1, and kIndex turns that into code 3, one
      // third of the way up from c1.
      int t = dd > 0 ? std::clamp((dot * 3 * 2 + dd) / (2 * dd), 0, 3) : 0;  // 0 = c1 .. 3 = c0
      static const int kIndex[4] = {1, 3, 2, 0};
      cbits |= uint32_t(kIndex[t]) << (2 * i);
    }
  }
  out[8] = uint8_t(c0), out[9] = uint8_t(c0 >> 8), out[10] = uint8_t(c1), out[11] = uint8_t(c1 >> 8);
  for (int i = 0; i < 4; ++i) out[12 + i] = uint8_t(cbits >> (8 * i));
}

std::vector<uint8_t> EncodeDxt5Dds(const Image& img) {
  std::vector<uint8_t> out;
  out.reserve(Dxt5FileSize(img.width(), img.height()));
  int mips = MipLevelCount(img.width(), img.height());
  uint32_t top = uint32_t((img.width() + 3) / 4) * ((img.height() + 3) / 4) * 16;
  WriteHeader(out, img.width(), img.height(), true, mips, top);
  EncodeLevel(img, out);
  Image level = img;
  for (int i = 1; i < mips; ++i) {
    // Each level is made from the one before it, so the levels have to be produced in descending
    // size.
    level = Reduce(level);
    EncodeLevel(level, out);
  }
  return out;
}

std::vector<uint8_t> EncodeArgb32Dds(const Image& img) {
  std::vector<uint8_t> out;
  out.reserve(128 + img.bytes().size());
  WriteHeader(out, img.width(), img.height(), false, 1, uint32_t(img.width()) * 4);
  const auto& p = img.bytes();
  for (size_t i = 0; i < p.size(); i += 4) out.insert(out.end(), {p[i + 2], p[i + 1], p[i], p[i + 3]});  // B G R A
  return out;
}

}  // namespace assetgen
