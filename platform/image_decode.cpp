// DDS and PNG decoding into plat::Texture, and the CPU decoder for DXT blocks.
#include "platform/image_decode.h"

#include <png.h>

#include <cstring>

namespace plat {

namespace {

// Turns DDS and PNG bytes into level 0 of a Texture, and reads that level back to test opacity or
// expand DXT blocks. Both decode entry points run through Decode, which picks the parser by
// signature, works on a local Texture and hands the result over only on success. In-place decoding
// can leave the texture pointing into the caller's bytes; when those are a whole PNG file,
// EnsureLevel0 has to replace them with pixels before texels can be read. Each successful Decode
// raises the generation, to which IsLevel0Opaque ties its stored answer.
uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// Packs the first character into the lowest byte, the order ReadU32 gives for the same bytes in a
// file: 'D','X','T','1' becomes 0x31545844. The casts through uint8_t stop a negative char from
// spreading its sign into the higher bytes.
constexpr uint32_t FourCc(char a, char b, char c, char d) {
  return static_cast<uint32_t>(static_cast<uint8_t>(a)) | (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8) |
         (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24);
}

// DDS layout: "DDS " then a 124-byte header; the pixel format block starts at 76.
constexpr size_t kDdsHeaderBytes = 128;
constexpr uint32_t kDdsPixelFormatAlphaPixels = 0x1;
constexpr uint32_t kDdsPixelFormatFourCc = 0x4;
constexpr uint32_t kDdsPixelFormatRgb = 0x40;

// The shift of a mask that covers exactly one byte, or -1.
int ByteShift(uint32_t mask) {
  // 0x00FF0000 matches at s = 16. A mask that is narrower, wider or not on a byte boundary, such
  // as 0xF800, matches none of the four positions.
  for (int s = 0; s <= 24; s += 8)
    if (mask == (0xFFu << s)) return s;
  return -1;
}

// True when every fourth byte (the alpha byte of B, G, R, A rows) is 0xFF.
bool AllAlphaOpaque(const uint8_t* rows, size_t size) {
  uint8_t all = 0xFF;
  // A single alpha below 0xFF clears a bit that no later AND can set again, so one comparison
  // after the loop settles it.
  for (size_t i = 3; i < size; i += 4) all &= rows[i];
  return all == 0xFF;
}

// With inPlace, level 0 that is already in the device's form (DXT blocks, or
// 32-bit B, G, R, A rows whose alpha is real or all 0xFF) is borrowed from p
// instead of copied.
bool DecodeDds(const uint8_t* p, size_t size, Texture& out, bool inPlace) {
  // The size test must come first: the header reads below, up to offset 107, have no bounds check
  // of their own.
  if (size < kDdsHeaderBytes || ReadU32(p) != FourCc('D', 'D', 'S', ' ')) return false;
  if (ReadU32(p + 4) != 124 || ReadU32(p + 76) != 32) return false;
  const uint32_t height = ReadU32(p + 12);
  const uint32_t width = ReadU32(p + 16);
  // The side limit also bounds the later arithmetic: 16384 x 16384 x 4 is 2^30, so the byte counts
  // cannot overflow and the casts to int keep their value.
  if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
  const uint32_t pfFlags = ReadU32(p + 80);
  const uint32_t fourCc = ReadU32(p + 84);
  PixelFormat format;
  if (pfFlags & kDdsPixelFormatFourCc) {
    if (fourCc == FourCc('D', 'X', 'T', '1'))
      format = PixelFormat::DXT1;
    else if (fourCc == FourCc('D', 'X', 'T', '3'))
      format = PixelFormat::DXT3;
    else if (fourCc == FourCc('D', 'X', 'T', '5'))
      format = PixelFormat::DXT5;
    else
      return false;
    const size_t need = Level0Size(format, static_cast<int>(width), static_cast<int>(height));
    // The subtraction cannot wrap because size is already known to be at least 128. Bytes beyond
    // level 0 are accepted and ignored.
    if (size - kDdsHeaderBytes < need) return false;
    if (inPlace) {
      out.borrowed = p + kDdsHeaderBytes;
      out.borrowedSize = need;
    } else {
      out.pixels.assign(p + kDdsHeaderBytes, p + kDdsHeaderBytes + need);
    }
  } else if (pfFlags & kDdsPixelFormatRgb) {
    if (ReadU32(p + 88) != 32) return false;
    const int rs = ByteShift(ReadU32(p + 92));
    const int gs = ByteShift(ReadU32(p + 96));
    const int bs = ByteShift(ReadU32(p + 100));
    const uint32_t aMask = ReadU32(p + 104);
    // An alpha flag with a zero mask counts as no alpha, so the picture becomes X8R8G8B8 instead
    // of being refused.
    const bool hasAlpha = (pfFlags & kDdsPixelFormatAlphaPixels) && aMask != 0;
    const int as = hasAlpha ? ByteShift(aMask) : -1;
    if (rs < 0 || gs < 0 || bs < 0 || (hasAlpha && as < 0)) return false;
    // Two channels sharing a byte are refused, so the shifts used below are distinct.
    if (rs == gs || rs == bs || gs == bs || (hasAlpha && (as == rs || as == gs || as == bs))) return false;
    format = hasAlpha ? PixelFormat::A8R8G8B8 : PixelFormat::X8R8G8B8;
    const size_t need = static_cast<size_t>(width) * height * 4;
    if (size - kDdsHeaderBytes < need) return false;
    const uint8_t* src = p + kDdsHeaderBytes;
    // ReadU32 is little-endian, so shift 0 is the first byte in memory: blue at 0, green at 8 and
    // red at 16 means the rows are already in B, G, R order.
    const bool deviceOrder = bs == 0 && gs == 8 && rs == 16 && (!hasAlpha || as == 24);
    // Without real alpha the fourth byte may hold anything. Borrowed bytes cannot be altered, so
    // such rows are borrowed only if that byte is already 0xFF throughout; otherwise they are
    // copied and it is filled in.
    if (inPlace && deviceOrder && (hasAlpha || AllAlphaOpaque(src, need))) {
      out.borrowed = src;
      out.borrowedSize = need;
    } else {
      out.pixels.resize(need);
      uint8_t* dst = out.pixels.data();
      if (deviceOrder) {
        std::memcpy(dst, src, need);  // already B, G, R, A in memory
        if (!hasAlpha)
          for (size_t i = 3; i < need; i += 4) dst[i] = 0xFF;
      } else {
        // With red, green and blue at shifts 0, 8 and 16, source bytes 10 20 30 00 (hex) read as
        // 0x00302010 and are written as 30 20 10 FF.
        for (size_t i = 0; i < need; i += 4) {
          const uint32_t v = ReadU32(src + i);
          dst[i + 0] = static_cast<uint8_t>(v >> bs);
          dst[i + 1] = static_cast<uint8_t>(v >> gs);
          dst[i + 2] = static_cast<uint8_t>(v >> rs);
          dst[i + 3] = hasAlpha ? static_cast<uint8_t>(v >> as) : 0xFF;
        }
      }
    }
  } else {
    return false;
  }
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.format = format;
  return true;
}

bool IsPng(const uint8_t* p, size_t size) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return size >= 8 && std::memcmp(p, kSignature, 8) == 0;
}

// A PNG decoded only to check it keeps no pixels: up to this size it is
// decoded into a buffer of the thread's own that the next check reuses, so the
// many pictures checked one after another are not each given fresh memory that
// is zeroed (and, when large, mapped) only to be written over and dropped.
constexpr size_t kCheckBufferBytes = size_t{16} << 20;

// Decodes a PNG file; the pixels go to out only when keepPixels (else only its
// size and format).
bool DecodePng(const uint8_t* p, size_t size, Texture& out, bool keepPixels) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  // libpng's simplified API needs the structure zeroed and its version set before reading begins.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, p, size)) {
    png_image_free(&image);
    return false;
  }
  // Checked before any pixel memory is sized, so a huge size claimed in the header costs no
  // allocation.
  if (image.width == 0 || image.height == 0 || image.width > kMaxImageSide || image.height > kMaxImageSide) {
    png_image_free(&image);
    return false;
  }
  // Must be read before the next line replaces the file's format with the wanted output format.
  // The output has four bytes per pixel either way, so this flag alone tells the two result
  // formats apart.
  const bool hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_BGRA;
  // Depends on the format just set: a 100 x 50 picture needs 20000 bytes.
  const size_t bytes = PNG_IMAGE_SIZE(image);
  thread_local std::vector<uint8_t> checkBuffer;
  std::vector<uint8_t> pixels;
  std::vector<uint8_t>* rows = &pixels;
  if (!keepPixels && bytes <= kCheckBufferBytes) {
    // The buffer only grows, so a small picture after a large one reuses it. The limit admits a
    // 2048 x 2048 picture exactly.
    if (checkBuffer.size() < bytes) checkBuffer.resize(bytes);
    rows = &checkBuffer;
  } else {
    pixels.resize(bytes);
  }
  // A row stride of 0 asks for rows packed without padding, the layout Level0Size counts on.
  if (!png_image_finish_read(&image, nullptr, rows->data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.format = hasAlpha ? PixelFormat::A8R8G8B8 : PixelFormat::X8R8G8B8;
  out.pixels = std::move(pixels);
  png_image_free(&image);
  return true;
}

// 5:6:5 to 8:8:8.
void Expand565(uint16_t c, uint8_t rgb[3]) {
  const uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
  // The top bits are repeated in the low ones so that the full range is reached: 31 becomes 248 |
  // 7 = 255, 16 becomes 128 | 4 = 132 and 0 stays 0.
  rgb[0] = static_cast<uint8_t>((r << 3) | (r >> 2));
  rgb[1] = static_cast<uint8_t>((g << 2) | (g >> 4));
  rgb[2] = static_cast<uint8_t>((b << 3) | (b >> 2));
}

// Fills 16 BGRA texels from an 8-byte colour block. dxt1 allows the three-colour
// mode with transparent black.
void DecodeColourBlock(const uint8_t* block, bool dxt1, uint8_t texels[16][4]) {
  const uint16_t c0 = static_cast<uint16_t>(block[0] | (block[1] << 8));
  const uint16_t c1 = static_cast<uint16_t>(block[2] | (block[3] << 8));
  uint8_t palette[4][4];  // B, G, R, A
  uint8_t a[3], b[3];
  Expand565(c0, a);
  Expand565(c1, b);
  for (int k = 0; k < 3; ++k) {
    // Expand565 gives R, G, B while the palette is B, G, R, hence the index 2 - k.
    palette[0][2 - k] = a[k];
    palette[1][2 - k] = b[k];
  }
  palette[0][3] = palette[1][3] = 0xFF;
  // The order of the two raw 16-bit colours selects the mode, so they are compared before
  // expansion; equal colours fall into the three-colour mode. DXT3 and DXT5 blocks always take
  // four colours. Endpoints 255 and 0 give 170 and 85 here, or 127 in the other branch.
  if (!dxt1 || c0 > c1) {
    for (int k = 0; k < 3; ++k) {
      palette[2][2 - k] = static_cast<uint8_t>((2 * a[k] + b[k]) / 3);
      palette[3][2 - k] = static_cast<uint8_t>((a[k] + 2 * b[k]) / 3);
    }
    palette[2][3] = palette[3][3] = 0xFF;
  } else {
    for (int k = 0; k < 3; ++k) {
      palette[2][2 - k] = static_cast<uint8_t>((a[k] + b[k]) / 2);
      palette[3][2 - k] = 0;
    }
    palette[2][3] = 0xFF;
    palette[3][3] = 0;
  }
  const uint32_t indices = ReadU32(block + 4);
  // Two bits per texel, lowest bits first, in rows from the top left: a low index byte of 0xE4
  // gives texels 0 to 3 the entries 0, 1, 2 and 3.
  for (int i = 0; i < 16; ++i) std::memcpy(texels[i], palette[(indices >> (2 * i)) & 3], 4);
}

// Reads two texels per byte, low nibble first, and scales by 17 so that 15 becomes 255 and 8
// becomes 136. It writes only the alpha byte, so it must run after DecodeColourBlock, which
// overwrites all four.
void DecodeDxt3Alpha(const uint8_t* block, uint8_t texels[16][4]) {
  for (int i = 0; i < 16; ++i) {
    const uint8_t nibble = static_cast<uint8_t>((block[i / 2] >> ((i & 1) * 4)) & 0xF);
    texels[i][3] = static_cast<uint8_t>(nibble * 17);
  }
}

// Builds eight alphas from two endpoints, then picks one per texel by a 3-bit index. Like
// DecodeDxt3Alpha, it touches only the alpha byte and must follow the colour decoding.
void DecodeDxt5Alpha(const uint8_t* block, uint8_t texels[16][4]) {
  const uint32_t a0 = block[0], a1 = block[1];
  uint8_t palette[8];
  palette[0] = static_cast<uint8_t>(a0);
  palette[1] = static_cast<uint8_t>(a1);
  // The endpoint order picks the mode: 255 and 0 give six steps between them, starting at 218; 0
  // and 255 give four, starting at 51, plus fixed entries 0 and 255.
  if (a0 > a1) {
    for (int k = 1; k <= 6; ++k) palette[k + 1] = static_cast<uint8_t>(((7 - k) * a0 + k * a1) / 7);
  } else {
    for (int k = 1; k <= 4; ++k) palette[k + 1] = static_cast<uint8_t>(((5 - k) * a0 + k * a1) / 5);
    palette[6] = 0;
    palette[7] = 255;
  }
  uint64_t bits = 0;
  // The 48 index bits are joined first because an index can straddle two bytes: texel 2 uses bits
  // 6 to 8.
  for (int k = 0; k < 6; ++k) bits |= static_cast<uint64_t>(block[2 + k]) << (8 * k);
  for (int i = 0; i < 16; ++i) texels[i][3] = palette[(bits >> (3 * i)) & 7];
}

}  // namespace

size_t Level0Size(PixelFormat format, int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  if (IsBlockCompressed(format)) {
    // Partial blocks are stored whole, so each side rounds up: a 5 x 5 DXT1 picture has 2 x 2
    // blocks and takes 32 bytes.
    const size_t blocks = static_cast<size_t>((width + 3) / 4) * static_cast<size_t>((height + 3) / 4);
    return blocks * (format == PixelFormat::DXT1 ? 8 : 16);
  }
  return static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

namespace {

bool Decode(const void* data, size_t size, Texture& out, bool inPlace) {
  if (!data || size == 0) return false;
  const uint8_t* p = static_cast<const uint8_t*>(data);
  Texture decoded;
  bool ok = false;
  if (IsPng(p, size)) {
    ok = DecodePng(p, size, decoded, !inPlace);
    if (ok && inPlace) {
      // Checked; the file itself is what the texture keeps.
      decoded.borrowed = p;
      decoded.borrowedSize = size;
      decoded.borrowedFile = true;
    }
  } else {
    ok = DecodeDds(p, size, decoded, inPlace);
  }
  if (!ok) return false;
  // Fields are handed over one by one so that the rest of out, such as its device side, survives.
  // The borrow fields are written even when nothing is borrowed, which clears those of an earlier
  // picture.
  out.width = decoded.width;
  out.height = decoded.height;
  out.format = decoded.format;
  out.pixels = std::move(decoded.pixels);
  out.borrowed = decoded.borrowed;
  out.borrowedSize = decoded.borrowedSize;
  out.borrowedFile = decoded.borrowedFile;
  out.generation += 1;
  return true;
}

}  // namespace

bool DecodeImageFile(const void* data, size_t size, Texture& out) { return Decode(data, size, out, false); }

bool DecodeImageFileInPlace(const void* data, size_t size, Texture& out) { return Decode(data, size, out, true); }

bool EnsureLevel0(Texture& texture) {
  if (!texture.borrowedFile) return true;
  // Decoded into a separate texture so that a failure, or a changed size or format, leaves the
  // caller's texture and its generation alone.
  Texture decoded;
  if (!Decode(texture.borrowed, texture.borrowedSize, decoded, false)) return false;
  if (decoded.width != texture.width || decoded.height != texture.height || decoded.format != texture.format)
    return false;
  texture.pixels = std::move(decoded.pixels);
  texture.borrowed = nullptr;
  texture.borrowedSize = 0;
  texture.borrowedFile = false;
  return true;
}

namespace {

bool FindLevel0Opaque(const Texture& t) {
  if (t.width <= 0 || t.height <= 0) return false;
  const size_t need = Level0Size(t.format, t.width, t.height);
  const uint8_t* data = t.Data();
  if (data == nullptr || t.DataSize() < need) return false;
  switch (t.format) {
    case PixelFormat::X8R8G8B8:
      return true;
    case PixelFormat::A8R8G8B8:
      for (size_t i = 3; i < need; i += 4)
        if (data[i] != 0xFF) return false;
      return true;
    case PixelFormat::DXT1:
      // A block whose first colour is not above the second has a transparent
      // fourth entry: opaque only where no texel picks it.
      for (size_t at = 0; at < need; at += 8) {
        const uint16_t c0 = static_cast<uint16_t>(data[at] | (data[at + 1] << 8));
        const uint16_t c1 = static_cast<uint16_t>(data[at + 2] | (data[at + 3] << 8));
        // A four-colour block has no transparent entry, so its indices need no look.
        if (c0 > c1) continue;
        const uint32_t indices = ReadU32(data + at + 4);
        for (int i = 0; i < 16; ++i)
          if (((indices >> (2 * i)) & 3) == 3) return false;
      }
      return true;
    case PixelFormat::DXT3:
    case PixelFormat::DXT5: {
      uint8_t texels[16][4];
      for (size_t at = 0; at < need; at += 16) {
        // The alpha half is the first 8 bytes of the block. Only the alpha bytes of texels are
        // filled here, and only those are read.
        if (t.format == PixelFormat::DXT3)
          DecodeDxt3Alpha(data + at, texels);
        else
          DecodeDxt5Alpha(data + at, texels);
        for (const auto& texel : texels)
          if (texel[3] != 0xFF) return false;
      }
      return true;
    }
  }
  return false;
}

}  // namespace

bool IsLevel0Opaque(Texture& texture) {
  // A matching non-zero generation returns the stored answer without looking at the pixels;
  // generation 0 is searched on every call.
  if (texture.opaqueFoundFor != texture.generation || texture.generation == 0) {
    texture.opaque = FindLevel0Opaque(texture);
    texture.opaqueFoundFor = texture.generation;
  }
  return texture.opaque;
}

void DecodeDxtToBgra(const Texture& in, std::vector<uint8_t>& bgra) {
  // Cleared before any check, so each early return for bad input leaves the result empty, not
  // holding an earlier picture.
  bgra.clear();
  if (in.width <= 0 || in.height <= 0 || in.width > kMaxImageSide || in.height > kMaxImageSide) return;
  const size_t need = Level0Size(in.format, in.width, in.height);
  if (in.DataSize() < need) return;
  if (!IsBlockCompressed(in.format)) {
    bgra.assign(in.Data(), in.Data() + need);
    return;
  }
  const int blocksWide = (in.width + 3) / 4;
  const int blocksHigh = (in.height + 3) / 4;
  const size_t blockBytes = in.format == PixelFormat::DXT1 ? 8 : 16;
  bgra.assign(static_cast<size_t>(in.width) * in.height * 4, 0);
  const uint8_t* block = in.Data();
  uint8_t texels[16][4];
  for (int by = 0; by < blocksHigh; ++by) {
    // The block pointer advances with bx and is never reset per row, since blocks follow one
    // another without row padding.
    for (int bx = 0; bx < blocksWide; ++bx, block += blockBytes) {
      if (in.format == PixelFormat::DXT1) {
        DecodeColourBlock(block, true, texels);
      } else {
        // The colour half is the second 8 bytes. It is decoded first because it sets every alpha
        // to 0xFF, which the alpha decoders then replace.
        DecodeColourBlock(block + 8, false, texels);
        if (in.format == PixelFormat::DXT3)
          DecodeDxt3Alpha(block, texels);
        else
          DecodeDxt5Alpha(block, texels);
      }
      for (int ty = 0; ty < 4; ++ty) {
        const int y = by * 4 + ty;
        // Texels past the picture's edge are dropped: at width 5 the second block in a row
        // supplies only x = 4. Without the two breaks they would land in the next row or beyond
        // the buffer.
        if (y >= in.height) break;
        for (int tx = 0; tx < 4; ++tx) {
          const int x = bx * 4 + tx;
          if (x >= in.width) break;
          std::memcpy(&bgra[(static_cast<size_t>(y) * in.width + x) * 4], texels[ty * 4 + tx], 4);
        }
      }
    }
  }
}

}  // namespace plat
