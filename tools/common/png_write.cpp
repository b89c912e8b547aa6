/*
 * Encodes an RGBA pixel buffer as an 8-bit PNG in memory, one row at a time from the top. libpng
 * hands its output to a write callback that appends to the result vector.
 */
#include "tools/common/png_write.h"

#include <png.h>

#include <stdexcept>

namespace tools {

namespace {
void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void NoFlush(png_structp) {}
}  // namespace

std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& rgba, int width, int height, bool withAlpha,
                               int compressionLevel) {
  // Widening to size_t before multiplying keeps large sizes from overflowing int. A longer buffer
  // is accepted and its tail ignored.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4)
    throw std::invalid_argument("EncodePng: bad image size");
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) throw std::runtime_error("EncodePng: libpng init failed");
  std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
  // libpng errors raised by the calls below jump back here, where its structs are freed before the
  // throw.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("EncodePng: libpng error");
  }
  png_set_write_fn(png, &out, WriteToVector, NoFlush);
  png_set_compression_level(png, compressionLevel);
  png_set_IHDR(png, info, width, height, 8, withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = rgba.data() + static_cast<size_t>(y) * width * 4;
    if (withAlpha) {
      png_write_row(png, const_cast<png_bytep>(src));
    } else {
      // Packs 4-byte pixels into 3: for x = 2, source bytes 8 to 10 land in row bytes 6 to 8.
      for (int x = 0; x < width; ++x) {
        row[x * 3 + 0] = src[x * 4 + 0];
        row[x * 3 + 1] = src[x * 4 + 1];
        row[x * 3 + 2] = src[x * 4 + 2];
      }
      png_write_row(png, row.data());
    }
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace tools
