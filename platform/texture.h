// Textures as the platform layer keeps them: a CPU-side copy of level 0 (managed,
// like a system-memory pool) that the graphics device uploads to the GPU when it is
// first bound or after its pixels changed. Decoding DDS and PNG files held in memory
// produces these; paint surfaces and read-backs lock the CPU copy directly.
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
  std::vector<uint8_t> pixels;
  // Bumped every time the pixels change; the device re-uploads when its copy is older.
  uint32_t generation = 1;
  // Device side, owned by the graphics device (0 = not uploaded).
  uint32_t deviceName = 0;
  uint32_t deviceGeneration = 0;
  bool locked = false;

  int Pitch() const { return width * 4; }  // valid for the 32-bit formats
};

}  // namespace plat
