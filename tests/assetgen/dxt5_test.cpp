// The DXT5 encoder: file sizes of full mip chains and blocks that decode back
// to what was encoded.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "tools/assetgen/dds.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace dxt5_test {
namespace {

using Block = std::array<uint8_t, 64>;

// Reference decoder of one DXT5 block (four-colour mode, eight-value alpha).
Block Decode(const uint8_t b[16]) {
  Block out{};
  int a0 = b[0], a1 = b[1];
  int av[8] = {a0, a1};
  for (int i = 1; i <= 6; ++i) av[i + 1] = a0 > a1 ? ((7 - i) * a0 + i * a1) / 7 : 0;
  uint64_t abits = 0;
  for (int i = 0; i < 6; ++i) abits |= uint64_t(b[2 + i]) << (8 * i);
  auto rgb = [](uint16_t c, int* o) {
    o[0] = ((c >> 11) & 31) * 255 / 31, o[1] = ((c >> 5) & 63) * 255 / 63, o[2] = (c & 31) * 255 / 31;
  };
  uint16_t c0 = uint16_t(b[8] | (b[9] << 8)), c1 = uint16_t(b[10] | (b[11] << 8));
  int p[4][3];
  rgb(c0, p[0]);
  rgb(c1, p[1]);
  for (int k = 0; k < 3; ++k) p[2][k] = (2 * p[0][k] + p[1][k]) / 3, p[3][k] = (p[0][k] + 2 * p[1][k]) / 3;
  uint32_t cbits = b[12] | (b[13] << 8) | (b[14] << 16) | (uint32_t(b[15]) << 24);
  for (int i = 0; i < 16; ++i) {
    int ci = (cbits >> (2 * i)) & 3;
    for (int k = 0; k < 3; ++k) out[size_t(i * 4 + k)] = uint8_t(p[ci][k]);
    out[size_t(i * 4 + 3)] = uint8_t(av[(abits >> (3 * i)) & 7]);
  }
  return out;
}

TEST(Dxt5, FileSizesOfFullMipChains) {
  struct Case {
    int w, h;
    uint64_t bytes;
    int mips;
  };
  const Case cases[] = {
      {1280, 800, 1365808, 11},   // a full-screen picture
      {1280, 2048, 3495472, 12},  // the transition picture
      {4, 4, 128 + 3 * 16, 3},    // 4x4, 2x2, 1x1: one block each
      {8, 4, 128 + 2 * 16 + 16 + 16 + 16, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(assetgen::Dxt5FileSize(c.w, c.h), c.bytes) << c.w << "x" << c.h;
    EXPECT_EQ(assetgen::MipLevelCount(c.w, c.h), c.mips) << c.w << "x" << c.h;
  }
}

TEST(Dxt5, BlocksDecodeCloseToTheirSource) {
  struct Case {
    const char* what;
    std::function<void(Block&)> fill;
    int tolerance;
  };
  const Case cases[] = {
      {"solid red", [](Block& b) { for (int i = 0; i < 16; ++i) b[size_t(i * 4)] = 255, b[size_t(i * 4 + 3)] = 255; }, 8},
      {"two colours",
       [](Block& b) {
         for (int i = 0; i < 16; ++i) {
           bool left = (i % 4) < 2;
           b[size_t(i * 4)] = left ? 10 : 240, b[size_t(i * 4 + 1)] = left ? 20 : 200, b[size_t(i * 4 + 2)] = left ? 200 : 30;
           b[size_t(i * 4 + 3)] = 255;
         }
       },
       40},
      {"alpha ramp",
       [](Block& b) { for (int i = 0; i < 16; ++i) b[size_t(i * 4 + 3)] = uint8_t(i * 17), b[size_t(i * 4)] = 128; }, 20},
      {"transparent", [](Block& b) { b.fill(0); }, 0},
  };
  for (const Case& c : cases) {
    Block src{};
    c.fill(src);
    uint8_t enc[16];
    assetgen::EncodeDxt5Block(src.data(), enc);
    Block dec = Decode(enc);
    for (size_t i = 0; i < 64; ++i) ASSERT_NEAR(dec[i], src[i], c.tolerance) << c.what << " byte " << i;
  }
}

TEST(Dxt5, DdsHeaderOfACompressedAndAnUncompressedPicture) {
  assetgen::Image img(8, 8, {10, 20, 30, 255});
  auto dxt = assetgen::EncodeDxt5Dds(img);
  ASSERT_EQ(dxt.size(), assetgen::Dxt5FileSize(8, 8));
  EXPECT_EQ(std::string(dxt.begin(), dxt.begin() + 4), "DDS ");
  EXPECT_EQ(std::string(dxt.begin() + 84, dxt.begin() + 88), "DXT5");
  auto raw = assetgen::EncodeArgb32Dds(img);
  ASSERT_EQ(raw.size(), 128u + 8 * 8 * 4);
  // Pixels are stored B, G, R, A.
  EXPECT_EQ(raw[128], 30);
  EXPECT_EQ(raw[129], 20);
  EXPECT_EQ(raw[130], 10);
  EXPECT_EQ(raw[131], 255);
}

}  // namespace

namespace {

TEST(Dxt5, TransparentPixelsDoNotDarkenVisibleOnes) {
  // The edge of a red sprite: half the block is transparent black. The visible
  // half must stay red, not drift toward the black of the hidden pixels.
  Block src{};
  for (int i = 0; i < 16; ++i)
    if (i % 4 >= 2) src[size_t(i * 4)] = 230, src[size_t(i * 4 + 3)] = 255;
  uint8_t enc[16];
  assetgen::EncodeDxt5Block(src.data(), enc);
  Block dec = Decode(enc);
  for (int i = 0; i < 16; ++i) {
    if (i % 4 < 2) {
      EXPECT_EQ(dec[size_t(i * 4 + 3)], 0) << "pixel " << i << " stays transparent";
    } else {
      EXPECT_EQ(dec[size_t(i * 4 + 3)], 255) << "pixel " << i;
      EXPECT_NEAR(dec[size_t(i * 4)], 230, 8) << "pixel " << i << " keeps its red";
    }
  }
}

TEST(Dxt5, MipLevelsKeepTheColourOfASpriteOnTransparency) {
  // A 2x2 red square in the corner of an 8x8 transparent picture: the 1x1 level
  // is red with a quarter of the alpha, not a dark blend.
  assetgen::Image img(8, 8, {0, 0, 0, 0});
  img.fillRect(0, 0, 4, 4, {240, 0, 0, 255});
  auto dds = assetgen::EncodeDxt5Dds(img);
  ASSERT_EQ(dds.size(), assetgen::Dxt5FileSize(8, 8));
  const uint8_t* last = &dds[dds.size() - 16];  // the 1x1 level's block
  Block dec = Decode(last);
  EXPECT_NEAR(dec[0], 240, 10);
  EXPECT_NEAR(dec[3], 64, 6);
}

}  // namespace
}  // namespace dxt5_test
