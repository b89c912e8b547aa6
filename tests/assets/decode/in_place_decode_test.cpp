// Decoding in place: pictures already in the device's form keep their level 0
// where it lies in the given memory; a PNG keeps its whole file there and is
// decoded when pixels are needed; other DDS layouts are decoded into pixels of
// their own. Either way the picture is the one DecodeImageFile gives.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/image_decode.h"
#include "tests/assets/common/image_fixtures.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace in_place_decode_test {
namespace {

using plat::PixelFormat;
using plat::Texture;

std::vector<uint8_t> Level0Pattern(size_t n) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 13 + 5);
  return v;
}

// 0xAARRGGBB words with the given alpha byte.
std::vector<uint32_t> Words(int w, int h, uint32_t alpha) {
  std::vector<uint32_t> words;
  for (int i = 0; i < w * h; ++i) words.push_back((alpha << 24) | static_cast<uint32_t>(i * 0x010203 + 0x102030));
  return words;
}

TEST(InPlaceDecode, DeviceFormPicturesAreBorrowedAndOthersCopiedWithTheSamePixels) {
  enum Kept { Level0, WholeFile, Copy };
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    Kept kept;
  };
  const Case cases[] = {
      {"DXT1", fixtures::DdsBlocks("DXT1", 8, 4, Level0Pattern(16)), Level0},
      {"DXT3 with a smaller level after level 0", fixtures::DdsBlocks("DXT3", 4, 4, Level0Pattern(16 + 8)), Level0},
      {"DXT5 5x5", fixtures::DdsBlocks("DXT5", 5, 5, Level0Pattern(64)), Level0},
      {"32-bit B, G, R, A with alpha",
       fixtures::Dds32(3, 2, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, Words(3, 2, 0x80)), Level0},
      {"32-bit without alpha whose alpha bytes are all 0xFF",
       fixtures::Dds32(3, 2, 0x00FF0000, 0x0000FF00, 0x000000FF, 0, Words(3, 2, 0xFF)), Level0},
      // The file's fourth bytes are not 0xFF: the picture must read them as opaque.
      {"32-bit without alpha whose alpha bytes are 0",
       fixtures::Dds32(3, 2, 0x00FF0000, 0x0000FF00, 0x000000FF, 0, Words(3, 2, 0x00)), Copy},
      {"32-bit in R, G, B, A order",
       fixtures::Dds32(3, 2, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, Words(3, 2, 0x40)), Copy},
      {"PNG with alpha", fixtures::GradientPng(5, 3, true), WholeFile},
      {"PNG without alpha", fixtures::GradientPng(5, 3, false), WholeFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> before = c.file;
    Texture copied, inPlace;
    ASSERT_TRUE(plat::DecodeImageFile(c.file.data(), c.file.size(), copied));
    const uint32_t generation = inPlace.generation;
    ASSERT_TRUE(plat::DecodeImageFileInPlace(c.file.data(), c.file.size(), inPlace));
    EXPECT_EQ(inPlace.generation, generation + 1);
    EXPECT_EQ(inPlace.width, copied.width);
    EXPECT_EQ(inPlace.height, copied.height);
    EXPECT_EQ(inPlace.format, copied.format);
    EXPECT_EQ(inPlace.IsBorrowed(), c.kept != Copy);
    EXPECT_EQ(inPlace.borrowedFile, c.kept == WholeFile);
    EXPECT_FALSE(copied.IsBorrowed());
    EXPECT_FALSE(copied.borrowedFile);
    if (c.kept == Level0) {
      EXPECT_EQ(inPlace.Data(), c.file.data() + 128);  // level 0 right behind the DDS header
      EXPECT_TRUE(inPlace.pixels.empty());
    }
    if (c.kept == WholeFile) {
      // Nothing decoded is kept: only the file, and no level 0 to read until asked.
      EXPECT_EQ(inPlace.borrowed, c.file.data());
      EXPECT_EQ(inPlace.borrowedSize, c.file.size());
      EXPECT_TRUE(inPlace.pixels.empty());
      EXPECT_EQ(inPlace.Data(), nullptr);
      EXPECT_EQ(inPlace.DataSize(), 0u);
      EXPECT_EQ(inPlace.MutableData(), nullptr);
      const uint32_t before = inPlace.generation;
      ASSERT_TRUE(plat::EnsureLevel0(inPlace));
      EXPECT_FALSE(inPlace.IsBorrowed());
      EXPECT_FALSE(inPlace.borrowedFile);
      EXPECT_EQ(inPlace.generation, before);  // the same picture: no new upload needed
    }
    EXPECT_TRUE(plat::EnsureLevel0(inPlace));  // nothing to do for the others
    ASSERT_EQ(inPlace.DataSize(), copied.pixels.size());
    EXPECT_EQ(std::vector<uint8_t>(inPlace.Data(), inPlace.Data() + inPlace.DataSize()), copied.pixels);
    EXPECT_EQ(c.file, before);  // the file is never written
  }
}

TEST(InPlaceDecode, BadFilesAreRefusedAndLeaveTheTextureAsItWas) {
  const auto good = fixtures::DdsBlocks("DXT5", 8, 8, Level0Pattern(64));
  const auto good32 = fixtures::SolidDds32(4, 4, 0xFF112233u);
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
  };
  const Case cases[] = {
      {"DXT5 one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"32-bit one byte short", std::vector<uint8_t>(good32.begin(), good32.end() - 1)},
      {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 128)},
      {"not an image", std::vector<uint8_t>(200, 0x5A)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Texture t;
    t.width = 3;
    t.pixels = {1, 2, 3};
    EXPECT_FALSE(plat::DecodeImageFileInPlace(c.file.data(), c.file.size(), t));
    EXPECT_FALSE(t.IsBorrowed());
    EXPECT_EQ(t.width, 3);
    EXPECT_EQ(t.pixels, (std::vector<uint8_t>{1, 2, 3}));
  }
  Texture t;
  EXPECT_FALSE(plat::DecodeImageFileInPlace(nullptr, 10, t));
  EXPECT_FALSE(plat::DecodeImageFileInPlace(good.data(), 0, t));
}

// PNG files checked one after another, larger and smaller, with and without
// alpha, and broken ones among them: each good one gives the picture
// DecodeImageFile gives, each broken one is refused, whatever was checked
// before it (a broken file's rows must not pass for the last good one's).
TEST(InPlaceDecode, PngFilesCheckedInTurnAreEachTheirOwnPicture) {
  const std::vector<uint8_t> large = fixtures::GradientPng(96, 64, true);
  const std::vector<uint8_t> small = fixtures::GradientPng(7, 5, false);
  const std::vector<uint8_t> wide = fixtures::GradientPng(200, 3, true);
  // The same large picture with its last third cut off, and with a byte of its
  // pixel data changed (the chunk's check then fails).
  const std::vector<uint8_t> cut(large.begin(), large.begin() + static_cast<std::ptrdiff_t>(large.size() * 2 / 3));
  std::vector<uint8_t> damaged = large;
  damaged[damaged.size() / 2] ^= 0x55;
  struct Case {
    const char* name;
    const std::vector<uint8_t>* file;
    bool good;
  };
  const Case cases[] = {{"large", &large, true},   {"small after large", &small, true},
                        {"cut after small", &cut, false}, {"wide", &wide, true},
                        {"damaged after wide", &damaged, false}, {"large again", &large, true},
                        {"cut after large", &cut, false}, {"small", &small, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Texture inPlace;
    inPlace.width = 3;
    ASSERT_EQ(plat::DecodeImageFileInPlace(c.file->data(), c.file->size(), inPlace), c.good);
    if (!c.good) {
      EXPECT_EQ(inPlace.width, 3);
      EXPECT_FALSE(inPlace.IsBorrowed());
      continue;
    }
    EXPECT_TRUE(inPlace.pixels.empty());
    Texture copied;
    ASSERT_TRUE(plat::DecodeImageFile(c.file->data(), c.file->size(), copied));
    EXPECT_EQ(inPlace.width, copied.width);
    EXPECT_EQ(inPlace.height, copied.height);
    EXPECT_EQ(inPlace.format, copied.format);
    ASSERT_TRUE(plat::EnsureLevel0(inPlace));
    EXPECT_EQ(std::vector<uint8_t>(inPlace.Data(), inPlace.Data() + inPlace.DataSize()), copied.pixels);
  }
}

TEST(InPlaceDecode, WritingABorrowedPictureCopiesItFirstAndLeavesTheSourceAlone) {
  const auto file = fixtures::SolidDds32(2, 2, 0xFF445566u);
  const std::vector<uint8_t> before = file;
  Texture t;
  ASSERT_TRUE(plat::DecodeImageFileInPlace(file.data(), file.size(), t));
  ASSERT_TRUE(t.IsBorrowed());
  uint8_t* rows = t.MutableData();
  EXPECT_FALSE(t.IsBorrowed());
  ASSERT_EQ(t.pixels.size(), 16u);
  EXPECT_EQ(rows, t.pixels.data());
  EXPECT_EQ(std::vector<uint8_t>(t.pixels.begin(), t.pixels.end()),
            std::vector<uint8_t>(file.begin() + 128, file.end()));
  rows[0] = 0x99;
  EXPECT_EQ(t.MutableData(), rows);  // copied once only
  EXPECT_EQ(t.Data()[0], 0x99);
  EXPECT_EQ(file, before);
}

TEST(InPlaceDecode, TheCpuDecoderReadsBorrowedBlocks) {
  // Solid red DXT1 blocks: c0 = red 565, c1 = blue, every index 0.
  std::vector<uint8_t> level0;
  for (int b = 0; b < 4; ++b) level0.insert(level0.end(), {0x00, 0xF8, 0x1F, 0x00, 0, 0, 0, 0});
  const auto file = fixtures::DdsBlocks("DXT1", 8, 8, level0);
  Texture borrowed, owned;
  ASSERT_TRUE(plat::DecodeImageFileInPlace(file.data(), file.size(), borrowed));
  ASSERT_TRUE(plat::DecodeImageFile(file.data(), file.size(), owned));
  ASSERT_TRUE(borrowed.IsBorrowed());
  std::vector<uint8_t> fromBorrowed, fromOwned;
  plat::DecodeDxtToBgra(borrowed, fromBorrowed);
  plat::DecodeDxtToBgra(owned, fromOwned);
  ASSERT_EQ(fromBorrowed.size(), 8u * 8u * 4u);
  EXPECT_EQ(fromBorrowed, fromOwned);
  EXPECT_EQ(fromBorrowed[0], 0x00);  // B
  EXPECT_EQ(fromBorrowed[2], 0xFF);  // R
  EXPECT_EQ(fromBorrowed[3], 0xFF);  // A
}

}  // namespace
}  // namespace in_place_decode_test
