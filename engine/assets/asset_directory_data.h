// The compiled-in asset directory: one row per item of the asset pack, in
// registration order. The rows are generated at build time together with the pack
// (tools/assetgen), one table per edition.
#pragma once

#include <cstdint>

struct AssetDirectoryRow {
  uint32_t offset;  // byte offset of the item in the pack
  uint32_t width;   // picture width in pixels; for a sound row the same as length
  uint32_t height;  // picture height in pixels; for a sound row the same as length
  uint32_t length;  // byte length of the item
};
static_assert(sizeof(AssetDirectoryRow) == 16);

inline constexpr int kAssetDirectoryRowCount = 4618;
inline constexpr int kAssetPictureRowCount = 4437;   // rows 0..4436
inline constexpr int kFirstMusicRow = 4437;          // music track t (1..53) is row t + 4436
inline constexpr int kFirstClipRow = 4490;           // voice clip c (0..127) is row c + 4490

extern const AssetDirectoryRow kAssetDirectoryTable[kAssetDirectoryRowCount];
