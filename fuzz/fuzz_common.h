// Shared by the fuzz targets and the seed maker: how a fuzz input becomes a
// loadable save image.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/edition.h"
#include "engine/store/save_file.h"

// The input is the image from offset 12 on (the stream-length word, then the
// sections); the harness adds the magic, the version and a matching checksum so
// that the section stream itself is exercised.
// `used` remembers how much of the image the previous input filled, so that only
// that much is cleared again.
inline void BuildSaveImageFromFuzzInput(const uint8_t* data, size_t size, std::vector<uint8_t>& image,
                                        size_t& used) {
  if (image.size() != kSaveImageSize) {
    image.assign(kSaveImageSize, 0);
    used = kSaveImageSize;
  }
  std::memset(image.data(), 0, std::min(used, image.size()));
  uint32_t magic = kSaveMagic, version = kSaveVersion;
  std::memcpy(&image[0], &magic, 4);
  std::memcpy(&image[4], &version, 4);
  size_t n = std::min(size, static_cast<size_t>(kSaveImageSize - 12));
  if (n) std::memcpy(&image[12], data, n);
  used = 12 + n;
  // Everything past the input is zero, so the checksum needs only the input's words.
  uint32_t checksum = 0;
  for (size_t at = 16; at < 12 + n; at += 4) {
    uint32_t w;
    std::memcpy(&w, &image[at], 4);
    checksum ^= w;
  }
  std::memcpy(&image[8], &checksum, 4);
}
