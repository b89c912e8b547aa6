/*
 * Measures pictures as a screen would draw them, so layout tests can check positions without
 * running the game. A picture is found by its row or by the text the manifest says it shows, read
 * from the pack and decoded to four bytes a pixel, B, G, R, A. The test then places it as a box in
 * fractions of the screen, and the measuring functions map each pixel through that box before
 * comparing it with a region. A failed lookup, read or decode gives an empty picture, so tests
 * check Valid() before they measure.
 */
#include "tests/assetgen/screen_layout_support.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/builtin_data.h"
#include "engine/assets/asset_directory_data.h"
#include "engine/edition.h"
#include "platform/image_decode.h"
#include "tests/assetgen/assetgen_test_support.h"

namespace layout_test {

bool Overlap(const Box& a, const Box& b) {
  // The comparisons are strict, so boxes that only share an edge do not overlap.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
bool Inside(const Box& in, const Box& out) {
  // Slack for float rounding: about an eighth of a pixel on a screen 1280 wide.
  constexpr float e = 1e-4f;
  return in.left >= out.left - e && in.right <= out.right + e && in.top >= out.top - e && in.bottom <= out.bottom + e;
}
bool OnScreen(const Box& b) { return Inside(b, Box{0.0f, 0.0f, 1.0f, 1.0f}); }
Box CentredBox(float x, float y, float w, float h) { return {x - w / 2, y - h / 2, x + w / 2, y + h / 2}; }
Box CornerBox(float x, float y, float w, float h) { return {x, y, x + w, y + h}; }
std::string Describe(const Box& b) {
  std::ostringstream s;
  s << "(" << b.left << ", " << b.top << ") - (" << b.right << ", " << b.bottom << ")";
  return s.str();
}

bool ExtendedPack() { return kIsExtendedEdition; }
// The base edition's pictures have half the width and height, so a quarter of the pixels: 300
// becomes 75, and 50 rounds down to 12.
int Pixels(int extendedCount) { return kIsExtendedEdition ? extendedCount : extendedCount / 4; }

float Picture::ScreenWidth(float scale) const { return static_cast<float>(width) / kDesignWidth * scale; }
float Picture::ScreenHeight(float scale) const { return static_cast<float>(height) / kDesignHeight * scale; }
Box Picture::Centred(float x, float y, float scale) const {
  return CentredBox(x, y, ScreenWidth(scale), ScreenHeight(scale));
}
Box Picture::Corner(float x, float y, float scale) const {
  return CornerBox(x, y, ScreenWidth(scale), ScreenHeight(scale));
}

namespace {

Picture Decode(const uint8_t* data, size_t size) {
  Picture p;
  plat::Texture t;
  if (!data || !plat::DecodeImageFile(data, size, t)) return p;
  if (t.format == plat::PixelFormat::DXT5)
    plat::DecodeDxtToBgra(t, p.bgra);
  else
    p.bgra = t.pixels;
  // The sizes are set only once the buffer is known to hold four bytes for every pixel, so the
  // loops over width and height stay inside it.
  if (p.bgra.size() != static_cast<size_t>(t.width) * t.height * 4) return Picture{};
  p.width = t.width;
  p.height = t.height;
  return p;
}

// Calls f(pixel) for each picture pixel whose centre lies in region.
template <typename F>
void ForEachPixelIn(const Picture& p, const Box& where, const Box& region, F f) {
  for (int y = 0; y < p.height; ++y) {
    // Pixel centres are tested and the region's far edges are left out, so regions side by side
    // never count a pixel twice. Four pixels across 0 to 1 have centres 0.125, 0.375, 0.625 and
    // 0.875; a region from 0 to 0.375 takes only the first.
    const float sy = where.top + (y + 0.5f) / p.height * where.Height();
    if (sy < region.top || sy >= region.bottom) continue;
    for (int x = 0; x < p.width; ++x) {
      const float sx = where.left + (x + 0.5f) / p.width * where.Width();
      if (sx < region.left || sx >= region.right) continue;
      f(p.At(x, y));
    }
  }
}

}  // namespace

Picture PackPicture(int row) {
  // The -1 of a failed RowShowing ends here as an empty picture.
  if (row < 0 || row >= kAssetPictureRowCount) return {};
  const AssetDirectoryRow& r = kAssetDirectoryTable[row];
  const std::vector<uint8_t> bytes = assetgen_test::ReadAt(assetgen_test::PackPath(), r.offset, r.length);
  if (bytes.size() != r.length) return {};
  return Decode(bytes.data(), bytes.size());
}

Picture BuiltinPicture(const EmbeddedBlob& blob) { return Decode(blob.data, blob.size); }

int FirstRowOf(const std::string& loader) {
  for (const auto& l : assetgen_test::TheManifest().loaders)
    if (l.loader == loader) return l.firstRow;
  return -1;
}

int RowShowing(const std::string& shows) {
  for (const auto& r : assetgen_test::TheManifest().pictures)
    if (r.shows == shows) return r.row;
  return -1;
}

Picture PictureShowing(const std::string& shows) { return PackPicture(RowShowing(shows)); }

int OpaquePixelsIn(const Picture& p, const Box& where, const Box& region, int alpha) {
  int n = 0;
  ForEachPixelIn(p, where, region, [&](const uint8_t* px) { n += px[3] > alpha; });
  return n;
}

int WhitePixelsIn(const Picture& p, const Box& where, const Box& region) {
  int n = 0;
  ForEachPixelIn(p, where, region, [&](const uint8_t* px) { n += px[3] > 200 && px[0] > 225 && px[1] > 225 && px[2] > 225; });
  return n;
}

float MeanBrightnessIn(const Picture& p, const Box& where, const Box& region) {
  double sum = 0.0;
  int n = 0;
  ForEachPixelIn(p, where, region, [&](const uint8_t* px) {
    // Weighted by alpha, as if drawn over black: a clear pixel counts as dark, so a low mean shows
    // a dark plate only together with a check of opacity.
    sum += (px[0] + px[1] + px[2]) / 3.0 * px[3] / 255.0;
    ++n;
  });
  return n ? static_cast<float>(sum / n) : 0.0f;
}

Box OpaqueBounds(const Picture& p, const Box& where, int alpha) {
  int x0 = p.width, y0 = p.height, x1 = -1, y1 = -1;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (p.At(x, y)[3] > alpha) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  if (x1 < 0) return {0, 0, 0, 0};
  const float sx = where.Width() / p.width, sy = where.Height() / p.height;
  // The +1 takes in the last pixel's far edge: opaque columns 2 to 4 of 10, drawn across 0 to 1,
  // give 0.2 to 0.5.
  return {where.left + x0 * sx, where.top + y0 * sy, where.left + (x1 + 1) * sx, where.top + (y1 + 1) * sy};
}

Box BrightBounds(const Picture& p, const Box& where, const Box& region, int brightest) {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  bool any = false;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const uint8_t* px = p.At(x, y);
      if (px[0] <= brightest || px[1] <= brightest || px[2] <= brightest || px[3] < 128) continue;
      const float sx = where.left + (x + 0.5f) / p.width * where.Width();
      const float sy = where.top + (y + 0.5f) / p.height * where.Height();
      if (sx < region.left || sx >= region.right || sy < region.top || sy >= region.bottom) continue;
      // Bounds run between pixel centres, unlike OpaqueBounds, so a single bright pixel gives a
      // box of no width.
      b = {std::min(b.left, sx), std::min(b.top, sy), std::max(b.right, sx), std::max(b.bottom, sy)};
      any = true;
    }
  return any ? b : Box{0, 0, 0, 0};
}

float Tuned(const std::string& name) {
  static const std::map<std::string, float> table = [] {
    std::map<std::string, float> t;
    std::ifstream in(assetgen_test::SourceDir() + "/data/tuning/tuning_values.tsv");
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::vector<std::string> cols;
      std::stringstream ss(line);
      std::string c;
      while (std::getline(ss, c, '\t')) cols.push_back(c);
      // Only float rows with an empty third column count; the second column is the name and the
      // fifth the value. A repeated name keeps its last value.
      if (cols.size() < 5 || !cols[2].empty() || cols[3] != "float") continue;
      t[cols[1]] = std::strtof(cols[4].c_str(), nullptr);
    }
    return t;
  }();
  const auto it = table.find(name);
  // An unknown name fails the test but does not stop it; the caller goes on with 0.
  EXPECT_NE(it, table.end()) << name;
  return it == table.end() ? 0.0f : it->second;
}

}  // namespace layout_test
