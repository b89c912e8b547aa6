// Small image files made in memory for the texture tests: DDS headers around
// given level-0 bytes, and PNG files through the generators' PNG writer.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "tools/common/png_write.h"

namespace fixtures {

inline void PutU32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  v[at] = static_cast<uint8_t>(x);
  v[at + 1] = static_cast<uint8_t>(x >> 8);
  v[at + 2] = static_cast<uint8_t>(x >> 16);
  v[at + 3] = static_cast<uint8_t>(x >> 24);
}

// A DDS file with a four-character-code format ("DXT1", "DXT3", "DXT5") and the given bytes after the header.
inline std::vector<uint8_t> DdsBlocks(const char* fourCc, int width, int height, const std::vector<uint8_t>& level0) {
  std::vector<uint8_t> f(128, 0);
  std::memcpy(f.data(), "DDS ", 4);
  PutU32(f, 4, 124);
  PutU32(f, 8, 0x1007 | 0x80000);
  PutU32(f, 12, static_cast<uint32_t>(height));
  PutU32(f, 16, static_cast<uint32_t>(width));
  PutU32(f, 20, static_cast<uint32_t>(level0.size()));
  PutU32(f, 28, 1);
  PutU32(f, 76, 32);
  PutU32(f, 80, 0x4);
  std::memcpy(f.data() + 84, fourCc, 4);
  PutU32(f, 108, 0x1000);
  f.insert(f.end(), level0.begin(), level0.end());
  return f;
}

// An uncompressed 32-bit DDS with the given masks; pixels are 32-bit words as stored.
inline std::vector<uint8_t> Dds32(int width, int height, uint32_t r, uint32_t g, uint32_t b, uint32_t a,
                                  const std::vector<uint32_t>& words) {
  std::vector<uint8_t> f(128, 0);
  std::memcpy(f.data(), "DDS ", 4);
  PutU32(f, 4, 124);
  PutU32(f, 8, 0x100F);
  PutU32(f, 12, static_cast<uint32_t>(height));
  PutU32(f, 16, static_cast<uint32_t>(width));
  PutU32(f, 20, static_cast<uint32_t>(width * 4));
  PutU32(f, 28, 1);
  PutU32(f, 76, 32);
  PutU32(f, 80, 0x40 | (a ? 0x1 : 0));
  PutU32(f, 88, 32);
  PutU32(f, 92, r);
  PutU32(f, 96, g);
  PutU32(f, 100, b);
  PutU32(f, 104, a);
  PutU32(f, 108, 0x1000);
  for (uint32_t w : words) {
    f.push_back(static_cast<uint8_t>(w));
    f.push_back(static_cast<uint8_t>(w >> 8));
    f.push_back(static_cast<uint8_t>(w >> 16));
    f.push_back(static_cast<uint8_t>(w >> 24));
  }
  return f;
}

// A BGRA-ordered 32-bit DDS (0xAARRGGBB words) of one colour.
inline std::vector<uint8_t> SolidDds32(int width, int height, uint32_t argb) {
  return Dds32(width, height, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000,
               std::vector<uint32_t>(static_cast<size_t>(width) * height, argb));
}

// A DXT5 DDS of the given size filled with zero blocks.
inline std::vector<uint8_t> BlankDxt5(int width, int height) {
  const size_t blocks = static_cast<size_t>((width + 3) / 4) * ((height + 3) / 4);
  return DdsBlocks("DXT5", width, height, std::vector<uint8_t>(blocks * 16, 0));
}

// A PNG whose pixel (x, y) is R = x, G = y, B = 7, A = 200 (or no alpha).
inline std::vector<uint8_t> GradientPng(int width, int height, bool alpha) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(y);
      p[2] = 7;
      p[3] = 200;
    }
  return tools::EncodePng(rgba, width, height, alpha);
}

}  // namespace fixtures
