// DDS files for the extended edition's pictures: block-compressed DXT5 with a
// full mip chain, or uncompressed 32-bit A8R8G8B8 (one level) for pictures the
// game reads back into CPU-side copies.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/image.h"

namespace assetgen {

// Byte size of a DXT5 DDS file of w x h with every mip level down to 1 x 1.
uint64_t Dxt5FileSize(int w, int h);
int MipLevelCount(int w, int h);

std::vector<uint8_t> EncodeDxt5Dds(const Image& img);
std::vector<uint8_t> EncodeArgb32Dds(const Image& img);

// Compresses one 4x4 block (rgba: 16 pixels, 4 bytes each) into 16 bytes.
void EncodeDxt5Block(const uint8_t rgba[64], uint8_t out[16]);

}  // namespace assetgen
