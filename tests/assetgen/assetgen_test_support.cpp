/*
 * Locates the source and build folders through environment variables, loads the asset manifest,
 * reads byte ranges from files and picks fields out of DDS and PNG headers. Failures come back as
 * values: a range that cannot be read in full is an empty vector, which both parsers turn down by
 * its size.
 */
#include "tests/assetgen/assetgen_test_support.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/edition.h"

namespace assetgen_test {

std::string SourceDir() {
  const char* s = std::getenv("GV_SOURCE_DIR");
  return s ? s : ".";
}

std::string BinaryDir() {
  const char* s = std::getenv("GV_BINARY_DIR");
  return s ? s : "..";
}

// Loaded on the first call and shared afterwards, so a later change of the source folder has no
// effect.
const assetgen::Manifest& TheManifest() {
  static const assetgen::Manifest m = assetgen::LoadManifest(SourceDir() + "/data/assets");
  return m;
}

std::string PackPath() { return BinaryDir() + "/game/" + kAssetPackFileName; }

std::vector<uint8_t> ReadAt(const std::string& path, uint64_t offset, size_t size) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f || std::fseek(f.get(), long(offset), SEEK_SET) != 0) return {};
  std::vector<uint8_t> out(size);
  if (std::fread(out.data(), 1, size, f.get()) != size) return {};
  return out;
}

// The top byte is widened before the shift, as 0x80 or more would reach the sign bit of an int.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
static uint32_t Be32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

// 128 bytes are the 4 of the magic plus the 124-byte header.
DdsInfo ParseDds(const std::vector<uint8_t>& h) {
  DdsInfo d;
  if (h.size() < 128 || h[0] != 'D' || h[1] != 'D' || h[2] != 'S' || h[3] != ' ' || Le32(&h[4]) != 124) return d;
  d.valid = true;
  d.height = Le32(&h[12]);
  d.width = Le32(&h[16]);
  d.mipCount = Le32(&h[28]);
  d.pfFlags = Le32(&h[80]);
  d.fourCC = Le32(&h[84]);
  d.bitCount = Le32(&h[88]);
  d.rMask = Le32(&h[92]);
  d.gMask = Le32(&h[96]);
  d.bMask = Le32(&h[100]);
  d.aMask = Le32(&h[104]);
  return d;
}

// 33 bytes are the 8-byte signature plus the whole IHDR chunk: length 4, type 4, data 13, checksum
// 4.
PngInfo ParsePng(const std::vector<uint8_t>& h) {
  static const uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PngInfo p;
  if (h.size() < 33) return p;
  for (int i = 0; i < 8; ++i)
    if (h[size_t(i)] != kSig[i]) return p;
  if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return p;
  p.valid = true;
  p.width = Be32(&h[16]);
  p.height = Be32(&h[20]);
  p.colourType = h[25];
  return p;
}

}  // namespace assetgen_test
