// Textures as the platform layer keeps them: level 0 on the CPU side (managed,
// like a system-memory pool) that the graphics device uploads to the GPU when it is
// first bound or after its pixels changed. Decoding DDS and PNG files held in memory
// produces these; paint surfaces and read-backs lock the CPU side directly.
//
// Level 0 is either owned (pixels) or borrowed: a picture that sits in memory that
// outlives it (the asset pack) already in the form the device takes is used where
// it lies instead of being copied. A lock for writing first makes the bytes owned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

enum class PixelFormat : uint32_t {
  A8R8G8B8,  // 32-bit, bytes B, G, R, A in memory (words 0xAARRGGBB)
  X8R8G8B8,  // as above, alpha ignored (reads as 1)
  DXT1,
  DXT3,
  DXT5,
};

inline constexpr bool IsBlockCompressed(PixelFormat f) {
  return f == PixelFormat::DXT1 || f == PixelFormat::DXT3 || f == PixelFormat::DXT5;
}

struct Texture {
  int width = 0;
  int height = 0;
  PixelFormat format = PixelFormat::A8R8G8B8;
  // Level 0 only: 32-bit rows of width * 4 bytes, or the DXT blocks of level 0.
  // Empty while the texture borrows its bytes.
  std::vector<uint8_t> pixels;
  // Borrowed level 0 (null when the texture owns its pixels). The memory is not
  // the texture's: it must stay valid and unchanged as long as the texture lives.
  const uint8_t* borrowed = nullptr;
  size_t borrowedSize = 0;
  // Set when borrowed holds a whole image file that is not in the device's form
  // (a PNG) rather than level 0: every upload decodes it again, and
  // plat::EnsureLevel0 decodes it into pixels of its own for the CPU side.
  bool borrowedFile = false;
  // Bumped every time the pixels change; the device re-uploads when its copy is older.
  uint32_t generation = 1;
  // Device side, owned by the graphics device (0 = not uploaded).
  uint32_t deviceName = 0;
  uint32_t deviceGeneration = 0;
  bool locked = false;

  int Pitch() const { return width * 4; }  // valid for the 32-bit formats

  // Level 0 for reading, wherever it lives (nothing while it is still an image file).
  const uint8_t* Data() const { return borrowedFile ? nullptr : borrowed ? borrowed : pixels.data(); }
  size_t DataSize() const { return borrowedFile ? 0 : borrowed ? borrowedSize : pixels.size(); }
  bool IsBorrowed() const { return borrowed != nullptr; }
  // Level 0 for writing: borrowed bytes are copied into pixels first (once). Null
  // while level 0 is still an image file (plat::EnsureLevel0 comes first).
  uint8_t* MutableData() {
    if (borrowedFile) return nullptr;
    if (borrowed) {
      pixels.assign(borrowed, borrowed + borrowedSize);
      borrowed = nullptr;
      borrowedSize = 0;
    }
    return pixels.data();
  }
};

}  // namespace plat
