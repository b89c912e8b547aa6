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
  // Device side, owned by the graphics device (0 = not uploaded), with the size
  // and format the device copy was made with.
  uint32_t deviceName = 0;
  uint32_t deviceGeneration = 0;
  int deviceWidth = 0;
  int deviceHeight = 0;
  PixelFormat deviceFormat = PixelFormat::A8R8G8B8;
  bool locked = false;
  // Rows [changedTop, changedBottom) hold every change made from generation
  // changedSince to changedUntil (0: none noted). A device copy of generation
  // changedSince, while changedUntil is still the picture's generation, is
  // brought up to date by uploading those rows alone.
  uint32_t changedSince = 0;
  uint32_t changedUntil = 0;
  int changedTop = 0;
  int changedBottom = 0;
  // Whether every texel of level 0 has alpha 255, as plat::IsLevel0Opaque last
  // found it for generation opaqueFoundFor (0: not looked at yet).
  uint32_t opaqueFoundFor = 0;
  bool opaque = false;

  // Bumps the generation after a change confined to rows [top, bottom) of a
  // 32-bit picture. A change of the generation made any other way ends the run
  // of noted rows, so the device then uploads the whole picture again.
  void NoteRowsChanged(int top, int bottom) {
    top = top < 0 ? 0 : top;
    bottom = bottom > height ? height : bottom;
    // A run goes on while the device copy stays behind; once the device has
    // caught up (or the run was broken) a new one starts here.
    if (changedSince != 0 && changedUntil == generation && deviceGeneration != generation) {
      if (top < bottom && changedTop >= changedBottom) {
        changedTop = top;
        changedBottom = bottom;
      } else if (top < bottom) {
        changedTop = top < changedTop ? top : changedTop;
        changedBottom = bottom > changedBottom ? bottom : changedBottom;
      }
    } else {
      changedSince = generation;
      changedTop = top < bottom ? top : 0;
      changedBottom = top < bottom ? bottom : 0;
    }
    ++generation;
    changedUntil = generation;
  }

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
