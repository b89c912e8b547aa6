// Image files held in memory turned into textures: DDS (DXT1/3/5 kept as the
// blocks of level 0, uncompressed 32-bit kept as B, G, R, A rows) and PNG (decoded
// to A8R8G8B8, or X8R8G8B8 when the file has no alpha). Truncated or corrupt input
// is refused; nothing is read outside the given bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/texture.h"

namespace plat {

// The largest width or height accepted (larger headers are treated as corrupt).
inline constexpr int kMaxImageSide = 16384;

// Decodes one image file. On success out holds level 0 (its generation bumped,
// device side untouched) and the result is true; on failure out is unchanged.
bool DecodeImageFile(const void* data, size_t size, Texture& out);
// The same, except that nothing decoded is kept: level 0 already in the device's
// form (DXT blocks, 32-bit B, G, R, A rows) is borrowed from data, and a PNG file
// is decoded to check it and then borrowed whole (borrowedFile), to be decoded
// again by each upload. data must stay valid and unchanged for the texture's life.
bool DecodeImageFileInPlace(const void* data, size_t size, Texture& out);

// Gives a texture that borrows a whole image file pixels of its own, decoded from
// it. True when level 0 can be read through Data() (at once when it already could);
// false, with the texture unchanged, when the file no longer decodes to its size.
bool EnsureLevel0(Texture& texture);

// Expands the DXT blocks of a block-compressed texture into width x height x 4
// bytes of B, G, R, A. A 32-bit texture is copied as it is. Empty on bad input.
void DecodeDxtToBgra(const Texture& in, std::vector<uint8_t>& bgra);

// True when every texel of level 0 has alpha 255 (always for X8R8G8B8): drawn
// with source-alpha blending such a picture covers what lies under it exactly,
// so it can be drawn without blending. Found once per generation of the picture
// and kept in it. False when level 0 cannot be read (a borrowed image file) or is
// short of its size. A DXT block counts every one of its 16 texels, those past a
// picture's edge included.
bool IsLevel0Opaque(Texture& texture);

// Bytes of level 0 for a texture of this format and size.
size_t Level0Size(PixelFormat format, int width, int height);

}  // namespace plat
