// Decoding DDS and PNG files held in memory, and the CPU decoder for DXT blocks.
#include "platform/image_decode.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/assets/common/image_fixtures.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace image_decode_test {
namespace {

using plat::PixelFormat;
using plat::Texture;

TEST(ImageDecode, BlockCompressedDdsKeepsLevelZeroBlocks) {
  struct Case {
    const char* fourCc;
    PixelFormat format;
    int width, height;
    size_t level0;
  };
  const Case cases[] = {
      {"DXT1", PixelFormat::DXT1, 8, 4, 16},  {"DXT1", PixelFormat::DXT1, 5, 5, 32},
      {"DXT3", PixelFormat::DXT3, 4, 4, 16},  {"DXT5", PixelFormat::DXT5, 8, 8, 64},
      {"DXT5", PixelFormat::DXT5, 1, 1, 16},  {"DXT5", PixelFormat::DXT5, 1280, 800, 1024000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fourCc) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
    std::vector<uint8_t> level0(c.level0);
    for (size_t i = 0; i < level0.size(); ++i) level0[i] = static_cast<uint8_t>(i * 7 + 3);
    std::vector<uint8_t> withMips = level0;
    withMips.insert(withMips.end(), 40, 0xEE);  // a smaller level after level 0 is ignored
    const auto file = fixtures::DdsBlocks(c.fourCc, c.width, c.height, withMips);
    Texture t;
    const uint32_t generation = t.generation;
    ASSERT_TRUE(plat::DecodeImageFile(file.data(), file.size(), t));
    EXPECT_EQ(t.width, c.width);
    EXPECT_EQ(t.height, c.height);
    EXPECT_EQ(t.format, c.format);
    EXPECT_EQ(t.pixels, level0);
    EXPECT_NE(t.generation, generation);
    EXPECT_EQ(plat::Level0Size(c.format, c.width, c.height), c.level0);
  }
}

TEST(ImageDecode, Uncompressed32BitDdsBecomesBgraRows) {
  struct Case {
    const char* name;
    uint32_t r, g, b, a;
    uint32_t stored;
    PixelFormat format;
    uint8_t expected[4];  // B, G, R, A
  };
  const Case cases[] = {
      {"A8R8G8B8", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, 0x80112233, PixelFormat::A8R8G8B8,
       {0x33, 0x22, 0x11, 0x80}},
      {"X8R8G8B8", 0x00FF0000, 0x0000FF00, 0x000000FF, 0, 0x00112233, PixelFormat::X8R8G8B8,
       {0x33, 0x22, 0x11, 0xFF}},
      {"A8B8G8R8", 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, 0x40332211, PixelFormat::A8R8G8B8,
       {0x33, 0x22, 0x11, 0x40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = fixtures::Dds32(3, 2, c.r, c.g, c.b, c.a, std::vector<uint32_t>(6, c.stored));
    Texture t;
    ASSERT_TRUE(plat::DecodeImageFile(file.data(), file.size(), t));
    EXPECT_EQ(t.width, 3);
    EXPECT_EQ(t.height, 2);
    EXPECT_EQ(t.format, c.format);
    ASSERT_EQ(t.pixels.size(), 24u);
    for (int i = 0; i < 6; ++i)
      for (int k = 0; k < 4; ++k) EXPECT_EQ(t.pixels[i * 4 + k], c.expected[k]) << "pixel " << i << " byte " << k;
  }
}

TEST(ImageDecode, PngBecomesA8R8G8B8OrX8R8G8B8) {
  for (bool alpha : {true, false}) {
    SCOPED_TRACE(alpha ? "with alpha" : "without alpha");
    const auto file = fixtures::GradientPng(5, 3, alpha);
    Texture t;
    ASSERT_TRUE(plat::DecodeImageFile(file.data(), file.size(), t));
    EXPECT_EQ(t.width, 5);
    EXPECT_EQ(t.height, 3);
    EXPECT_EQ(t.format, alpha ? PixelFormat::A8R8G8B8 : PixelFormat::X8R8G8B8);
    ASSERT_EQ(t.pixels.size(), 60u);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) {
        const uint8_t* p = &t.pixels[(y * 5 + x) * 4];
        EXPECT_EQ(p[0], 7);
        EXPECT_EQ(p[1], y);
        EXPECT_EQ(p[2], x);
        EXPECT_EQ(p[3], alpha ? 200 : 255);
      }
  }
}

// Every shorter prefix of a valid file is refused and leaves the texture as it was.
// The one exception is a PNG cut after its last image data, where only the closing
// chunk is missing: that may decode, but only to the complete picture.
TEST(ImageDecode, TruncatedFilesAreRefused) {
  const std::vector<std::vector<uint8_t>> files = {
      fixtures::DdsBlocks("DXT5", 8, 8, std::vector<uint8_t>(64, 0x5A)),
      fixtures::DdsBlocks("DXT1", 4, 4, std::vector<uint8_t>(8, 0x5A)),
      fixtures::SolidDds32(4, 4, 0xFF00FF00),
      fixtures::GradientPng(6, 6, true),
  };
  for (size_t f = 0; f < files.size(); ++f) {
    const auto& file = files[f];
    Texture whole;
    ASSERT_TRUE(plat::DecodeImageFile(file.data(), file.size(), whole));
    const bool png = file[0] == 0x89;
    int accepted = 0;
    for (size_t len = 0; len < file.size(); ++len) {
      // Copy into a buffer of exactly len bytes so a read past it is a real overrun.
      std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(len));
      Texture t;
      t.width = 9;
      if (plat::DecodeImageFile(len ? cut.data() : nullptr, len, t)) {
        ++accepted;
        EXPECT_TRUE(png) << "file " << f << " length " << len;
        EXPECT_GE(len, file.size() - 12) << "only the closing chunk may be missing";
        EXPECT_EQ(t.pixels, whole.pixels);
        continue;
      }
      EXPECT_EQ(t.width, 9);
      EXPECT_TRUE(t.pixels.empty());
    }
    EXPECT_LE(accepted, 12);
  }
}

TEST(ImageDecode, CorruptFilesAreRefused) {
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
  };
  auto dds = [] { return fixtures::DdsBlocks("DXT5", 4, 4, std::vector<uint8_t>(16, 0)); };
  std::vector<Case> cases;
  {
    auto f = dds();
    f[0] = 'X';
    cases.push_back({"bad magic", f});
  }
  {
    auto f = dds();
    fixtures::PutU32(f, 4, 100);
    cases.push_back({"bad header size", f});
  }
  {
    auto f = dds();
    fixtures::PutU32(f, 16, 0);
    cases.push_back({"zero width", f});
  }
  {
    auto f = dds();
    fixtures::PutU32(f, 12, 0x7FFFFFFF);
    cases.push_back({"huge height", f});
  }
  {
    auto f = dds();
    fixtures::PutU32(f, 16, 0xFFFFFFFF);
    cases.push_back({"width that wraps", f});
  }
  {
    auto f = dds();
    std::memcpy(f.data() + 84, "DX10", 4);
    cases.push_back({"unknown four-character code", f});
  }
  {
    auto f = dds();
    fixtures::PutU32(f, 80, 0);
    cases.push_back({"no pixel format", f});
  }
  {
    auto f = fixtures::SolidDds32(2, 2, 0xFFFFFFFF);
    fixtures::PutU32(f, 88, 24);
    cases.push_back({"24-bit pixels", f});
  }
  {
    auto f = fixtures::SolidDds32(2, 2, 0xFFFFFFFF);
    fixtures::PutU32(f, 92, 0x0000FFF0);
    cases.push_back({"mask across bytes", f});
  }
  {
    auto f = fixtures::SolidDds32(2, 2, 0xFFFFFFFF);
    fixtures::PutU32(f, 96, 0x00FF0000);
    cases.push_back({"two channels on one byte", f});
  }
  {
    auto f = fixtures::GradientPng(16, 16, true);
    f[f.size() / 2] ^= 0xFF;
    cases.push_back({"png with a damaged data byte", f});
  }
  {
    auto f = fixtures::GradientPng(16, 16, true);
    fixtures::PutU32(f, 16, 0x00400000);  // width field of IHDR, big-endian: huge
    cases.push_back({"png with a damaged header", f});
  }
  cases.push_back({"random bytes", std::vector<uint8_t>(300, 0x42)});
  for (const Case& c : cases) {
    Texture t;
    EXPECT_FALSE(plat::DecodeImageFile(c.file.data(), c.file.size(), t)) << c.name;
    EXPECT_EQ(t.width, 0) << c.name;
  }
}

// Every header byte of a DDS and every byte of a PNG set to 0x00 and to 0xFF:
// whatever the result, an accepted file holds exactly its level 0.
TEST(ImageDecode, DamagedBytesNeverGiveAnInconsistentTexture) {
  const std::vector<std::vector<uint8_t>> files = {
      fixtures::DdsBlocks("DXT5", 8, 8, std::vector<uint8_t>(64, 0x5A)),
      fixtures::SolidDds32(3, 5, 0x80FF8040),
      fixtures::GradientPng(5, 4, true),
  };
  int accepted = 0, refused = 0;
  for (const auto& file : files) {
    const size_t span = file[0] == 'D' ? 128 : file.size();
    for (size_t at = 0; at < span; ++at)
      for (uint8_t value : {uint8_t{0x00}, uint8_t{0xFF}}) {
        std::vector<uint8_t> damaged = file;
        damaged[at] = value;
        Texture t;
        if (!plat::DecodeImageFile(damaged.data(), damaged.size(), t)) {
          ++refused;
          continue;
        }
        ++accepted;
        ASSERT_GT(t.width, 0);
        ASSERT_GT(t.height, 0);
        ASSERT_EQ(t.pixels.size(), plat::Level0Size(t.format, t.width, t.height)) << "byte " << at;
      }
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(accepted, 0);
}

// Builds a texture of one format from explicit blocks.
Texture BlockTexture(PixelFormat format, int width, int height, std::vector<uint8_t> blocks) {
  Texture t;
  t.format = format;
  t.width = width;
  t.height = height;
  t.pixels = std::move(blocks);
  return t;
}

std::vector<uint8_t> Bgra(const std::vector<uint8_t>& bgra, int width, int x, int y) {
  const size_t at = (static_cast<size_t>(y) * width + x) * 4;
  return {bgra[at], bgra[at + 1], bgra[at + 2], bgra[at + 3]};
}

TEST(DxtDecode, ColourBlocks) {
  // Colour 0 pure red (0xF800), colour 1 pure blue (0x001F). Texel i of the first row
  // uses index i: 0 red, 1 blue, 2 two thirds red, 3 one third red.
  const std::vector<uint8_t> fourColour = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0, 0, 0};
  // Colours swapped (c0 <= c1): index 2 is the average, index 3 transparent black.
  const std::vector<uint8_t> threeColour = {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0, 0, 0};
  std::vector<uint8_t> out;
  plat::DecodeDxtToBgra(BlockTexture(PixelFormat::DXT1, 4, 4, fourColour), out);
  ASSERT_EQ(out.size(), 64u);
  EXPECT_EQ(Bgra(out, 4, 0, 0), (std::vector<uint8_t>{0, 0, 255, 255}));
  EXPECT_EQ(Bgra(out, 4, 1, 0), (std::vector<uint8_t>{255, 0, 0, 255}));
  EXPECT_EQ(Bgra(out, 4, 2, 0), (std::vector<uint8_t>{85, 0, 170, 255}));
  EXPECT_EQ(Bgra(out, 4, 3, 0), (std::vector<uint8_t>{170, 0, 85, 255}));
  EXPECT_EQ(Bgra(out, 4, 0, 1), (std::vector<uint8_t>{0, 0, 255, 255}));  // index 0 in the other rows

  plat::DecodeDxtToBgra(BlockTexture(PixelFormat::DXT1, 4, 4, threeColour), out);
  ASSERT_EQ(out.size(), 64u);
  EXPECT_EQ(Bgra(out, 4, 0, 0), (std::vector<uint8_t>{255, 0, 0, 255}));
  EXPECT_EQ(Bgra(out, 4, 2, 0), (std::vector<uint8_t>{127, 0, 127, 255}));
  EXPECT_EQ(Bgra(out, 4, 3, 0), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(DxtDecode, AlphaBlocks) {
  const std::vector<uint8_t> colour = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};  // white everywhere
  // DXT3: texel 0 nibble 0xF, texel 1 nibble 0x8, the rest 0.
  std::vector<uint8_t> dxt3 = {0x8F, 0, 0, 0, 0, 0, 0, 0};
  dxt3.insert(dxt3.end(), colour.begin(), colour.end());
  // DXT5: a0 255, a1 0 (eight-step mode); texel 0 index 0, texel 1 index 1, texel 2 index 2.
  // Indices are 3 bits each, little-endian: 0 | 1 << 3 | 2 << 6 = 0x88.
  std::vector<uint8_t> dxt5 = {255, 0, 0x88, 0, 0, 0, 0, 0};
  dxt5.insert(dxt5.end(), colour.begin(), colour.end());
  // DXT5 six-step mode (a0 <= a1): index 6 is 0 and index 7 is 255.
  // texel 0 index 6, texel 1 index 7: 6 | 7 << 3 = 0x3E.
  std::vector<uint8_t> dxt5six = {10, 20, 0x3E, 0, 0, 0, 0, 0};
  dxt5six.insert(dxt5six.end(), colour.begin(), colour.end());

  struct Case {
    const char* name;
    PixelFormat format;
    const std::vector<uint8_t>* block;
    uint8_t alpha[3];
  };
  const Case cases[] = {
      {"DXT3", PixelFormat::DXT3, &dxt3, {255, 136, 0}},
      {"DXT5 eight steps", PixelFormat::DXT5, &dxt5, {255, 0, 218}},
      {"DXT5 six steps", PixelFormat::DXT5, &dxt5six, {0, 255, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> out;
    plat::DecodeDxtToBgra(BlockTexture(c.format, 4, 4, *c.block), out);
    ASSERT_EQ(out.size(), 64u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(out[i * 4 + 3], c.alpha[i]) << "texel " << i;
      EXPECT_EQ(out[i * 4 + 0], 255);  // colour stays white (four-colour mode even when c0 <= c1)
    }
  }
}

TEST(DxtDecode, SizesThatAreNotMultiplesOfFourAndBadInput) {
  // 5x3: two blocks across, one down. Block 0 red, block 1 blue.
  std::vector<uint8_t> blocks = {0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0, 0x1F, 0x00, 0x1F, 0x00, 0, 0, 0, 0};
  std::vector<uint8_t> out;
  plat::DecodeDxtToBgra(BlockTexture(PixelFormat::DXT1, 5, 3, blocks), out);
  ASSERT_EQ(out.size(), 5u * 3u * 4u);
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(Bgra(out, 5, 3, y), (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(Bgra(out, 5, 4, y), (std::vector<uint8_t>{255, 0, 0, 255}));
  }
  // Too few blocks, or a nonsense size: nothing.
  plat::DecodeDxtToBgra(BlockTexture(PixelFormat::DXT1, 8, 8, blocks), out);
  EXPECT_TRUE(out.empty());
  plat::DecodeDxtToBgra(BlockTexture(PixelFormat::DXT5, -4, 4, blocks), out);
  EXPECT_TRUE(out.empty());
  // A 32-bit texture is passed through.
  Texture plain = BlockTexture(PixelFormat::A8R8G8B8, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8});
  plat::DecodeDxtToBgra(plain, out);
  EXPECT_EQ(out, plain.pixels);
}

// A full round trip: the decoded DXT5 file of a real encoder layout expands to the
// expected colours through the CPU path.
TEST(DxtDecode, DecodedFileExpands) {
  std::vector<uint8_t> block = {255, 255, 0, 0, 0, 0, 0, 0, 0xE0, 0x07, 0xE0, 0x07, 0, 0, 0, 0};  // opaque green
  const auto file = fixtures::DdsBlocks("DXT5", 4, 4, block);
  Texture t;
  ASSERT_TRUE(plat::DecodeImageFile(file.data(), file.size(), t));
  std::vector<uint8_t> out;
  plat::DecodeDxtToBgra(t, out);
  ASSERT_EQ(out.size(), 64u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Bgra(out, 4, i % 4, i / 4), (std::vector<uint8_t>{0, 255, 0, 255}));
}

// Whether a picture covers what lies under it exactly: every texel of level 0
// at alpha 255, read from each format's own blocks.
TEST(OpaqueLevel0, EveryFormatAndItsTransparentCorners) {
  const std::vector<uint8_t> white = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
  const auto dxt = [&](std::vector<uint8_t> alpha) {
    alpha.insert(alpha.end(), white.begin(), white.end());
    return alpha;
  };
  struct Case {
    const char* name;
    PixelFormat format;
    int width, height;
    std::vector<uint8_t> bytes;
    bool opaque;
  };
  const Case cases[] = {
      {"32-bit, every alpha 255", PixelFormat::A8R8G8B8, 2, 1, {1, 2, 3, 255, 4, 5, 6, 255}, true},
      {"32-bit, one alpha 254", PixelFormat::A8R8G8B8, 2, 1, {1, 2, 3, 255, 4, 5, 6, 254}, false},
      {"32-bit without alpha", PixelFormat::X8R8G8B8, 2, 1, {1, 2, 3, 0, 4, 5, 6, 0}, true},
      {"32-bit, short of its size", PixelFormat::A8R8G8B8, 2, 2, {1, 2, 3, 255, 4, 5, 6, 255}, false},
      // DXT1: with c0 > c1 every entry is opaque; with c0 <= c1 entry 3 is clear.
      {"DXT1 four colours", PixelFormat::DXT1, 4, 4, {0x00, 0xF8, 0x1F, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}, true},
      {"DXT1 three colours, entry 3 unused", PixelFormat::DXT1, 4, 4, {0x1F, 0x00, 0x00, 0xF8, 0xA6, 0, 0, 0}, true},
      {"DXT1 three colours, one texel on entry 3", PixelFormat::DXT1, 4, 4, {0x1F, 0x00, 0x00, 0xF8, 0, 0, 0, 0xC0}, false},
      {"DXT3 every nibble 15", PixelFormat::DXT3, 4, 4, dxt({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), true},
      {"DXT3 one nibble 14", PixelFormat::DXT3, 4, 4, dxt({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xEF}), false},
      // DXT5 six-step mode with both ends 255: entries 0..5 and 7 are 255, 6 is 0.
      {"DXT5 both ends 255", PixelFormat::DXT5, 4, 4, dxt({255, 255, 0, 0, 0, 0, 0, 0}), true},
      {"DXT5 both ends 255, entry 7", PixelFormat::DXT5, 4, 4, dxt({255, 255, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), true},
      {"DXT5 both ends 255, last texel on entry 6", PixelFormat::DXT5, 4, 4, dxt({255, 255, 0, 0, 0, 0, 0, 0xC0}), false},
      // Eight-step mode (a0 > a1): only entry 0 is 255.
      {"DXT5 eight steps, every texel on entry 0", PixelFormat::DXT5, 4, 4, dxt({255, 254, 0, 0, 0, 0, 0, 0}), true},
      {"DXT5 eight steps, a texel on entry 2", PixelFormat::DXT5, 4, 4, dxt({255, 254, 0x02, 0, 0, 0, 0, 0}), false},
      {"DXT5 with no blocks", PixelFormat::DXT5, 4, 4, {}, false},
  };
  for (const Case& c : cases) {
    Texture t = BlockTexture(c.format, c.width, c.height, c.bytes);
    EXPECT_EQ(plat::IsLevel0Opaque(t), c.opaque) << c.name;
  }
}

TEST(OpaqueLevel0, FoundAgainWhenThePictureChanges) {
  Texture t = BlockTexture(PixelFormat::A8R8G8B8, 1, 1, {1, 2, 3, 255});
  EXPECT_TRUE(plat::IsLevel0Opaque(t));
  t.pixels[3] = 10;
  ++t.generation;
  EXPECT_FALSE(plat::IsLevel0Opaque(t));
  t.pixels[3] = 255;
  t.NoteRowsChanged(0, 1);
  EXPECT_TRUE(plat::IsLevel0Opaque(t));
  // A picture that still borrows its whole file has no level 0 to read.
  Texture file = BlockTexture(PixelFormat::A8R8G8B8, 1, 1, {});
  const uint8_t bytes[4] = {1, 2, 3, 255};
  file.borrowed = bytes;
  file.borrowedSize = 4;
  file.borrowedFile = true;
  EXPECT_FALSE(plat::IsLevel0Opaque(file));
}

}  // namespace
}  // namespace image_decode_test
