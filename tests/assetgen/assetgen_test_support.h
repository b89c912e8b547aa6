// Shared helpers of the asset generator tests: where the manifest and the
// generated packs are, and small readers for DDS and PNG headers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/manifest.h"

namespace assetgen_test {

std::string SourceDir();
std::string BinaryDir();
const assetgen::Manifest& TheManifest();
std::string PackPath();  // this edition's pack in the build's game folder

// Reads `size` bytes at `offset` of a file; empty when the file is shorter.
std::vector<uint8_t> ReadAt(const std::string& path, uint64_t offset, size_t size);

struct DdsInfo {
  bool valid = false;
  uint32_t width = 0, height = 0, mipCount = 0, pfFlags = 0, fourCC = 0, bitCount = 0;
  uint32_t rMask = 0, gMask = 0, bMask = 0, aMask = 0;
};
DdsInfo ParseDds(const std::vector<uint8_t>& header);  // at least 128 bytes

struct PngInfo {
  bool valid = false;
  uint32_t width = 0, height = 0;
  uint8_t colourType = 0;
};
PngInfo ParsePng(const std::vector<uint8_t>& header);  // at least 33 bytes

uint32_t Le32(const uint8_t* p);

}  // namespace assetgen_test
