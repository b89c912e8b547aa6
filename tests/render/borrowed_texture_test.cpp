// Pictures whose level 0 is borrowed from memory they do not own (the asset pack)
// upload and draw exactly as owned ones: 32-bit rows, DXT through the driver and
// DXT through the CPU decoder, and PNG pictures that keep only their file; a
// short borrowed level 0 is refused.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "platform/gfx.h"
#include "platform/image_decode.h"
#include "tests/render/render_test_support.h"
#include "platform/platform_test_seams.h"

namespace gfx = plat::gfx;

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace borrowed_texture_test {
namespace {

class BorrowedPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::StartRenderer();
    ASSERT_TRUE(RendererUsable) << GetRenderErrorText();
  }
  void TearDown() override {
    gfx::SetCompressedTextureSupportForTest(true);
    rt::StopRenderer();
  }
};

// Draws the picture centred in the scene and reads the scene back.
rt::Frame DrawCentred(plat::Texture* t) {
  TextureRecord record;
  record.width = t->width;
  record.height = t->height;
  record.scaledWidth = static_cast<float>(t->width) / 1280.0f;
  record.scaledHeight = static_cast<float>(t->height) / 800.0f;
  record.texture = t;
  BeginFrame();
  Sprite s;
  s.texture = &record;
  s.x = 0.5f;
  s.y = 0.5f;
  DrawSprites(&s, 1, 0, 0);
  rt::Frame f = rt::ReadScene();
  gfx::ReleaseTexture(t);
  return f;
}

// Level 0 bytes of a picture with distinct colours per 4x4 block (blocks) or per pixel (rows).
std::vector<uint8_t> Level0(plat::PixelFormat format, int w, int h) {
  std::vector<uint8_t> v;
  if (format == plat::PixelFormat::A8R8G8B8) {
    for (int i = 0; i < w * h; ++i) v.insert(v.end(), {static_cast<uint8_t>(i * 9), static_cast<uint8_t>(i * 3 + 40), 200, 0xFF});
    return v;
  }
  const int blocks = ((w + 3) / 4) * ((h + 3) / 4);
  for (int b = 0; b < blocks; ++b) {
    if (format == plat::PixelFormat::DXT5) v.insert(v.end(), {0xFF, 0xFF, 0, 0, 0, 0, 0, 0});  // opaque
    // c0 and c1 vary per block; indices pick a mix of the four colours.
    const uint8_t c0 = static_cast<uint8_t>(0x80 + b * 7);
    v.insert(v.end(), {c0, 0xF8, 0x1F, static_cast<uint8_t>(b), 0xE4, 0x1B, 0x4E, 0xB1});
  }
  return v;
}

TEST_F(BorrowedPictures, DrawTheSameAsOwnedOnes) {
  struct Case {
    const char* name;
    plat::PixelFormat format;
    bool driver;
  };
  const Case cases[] = {
      {"32-bit rows", plat::PixelFormat::A8R8G8B8, true},
      {"DXT1 by the driver", plat::PixelFormat::DXT1, true},
      {"DXT5 by the driver", plat::PixelFormat::DXT5, true},
      {"DXT1 decoded on the CPU", plat::PixelFormat::DXT1, false},
      {"DXT5 decoded on the CPU", plat::PixelFormat::DXT5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gfx::SetCompressedTextureSupportForTest(c.driver);
    const std::vector<uint8_t> bytes = Level0(c.format, 16, 12);
    plat::Texture owned, borrowed;
    for (plat::Texture* t : {&owned, &borrowed}) {
      t->width = 16;
      t->height = 12;
      t->format = c.format;
    }
    owned.pixels = bytes;
    borrowed.borrowed = bytes.data();
    borrowed.borrowedSize = bytes.size();
    const rt::Frame a = DrawCentred(&owned);
    const rt::Frame b = DrawCentred(&borrowed);
    int x0, y0, x1, y1;
    ASSERT_TRUE(b.Bounds(0xFF000000u, x0, y0, x1, y1));
    EXPECT_EQ(x1 - x0 + 1, 16);
    EXPECT_EQ(y1 - y0 + 1, 12);
    ASSERT_EQ(a.pixels.size(), b.pixels.size());
    EXPECT_TRUE(a.pixels == b.pixels);
    EXPECT_TRUE(borrowed.IsBorrowed()) << "uploading makes no copy";
    EXPECT_TRUE(borrowed.pixels.empty());
  }
}

// A 16 x 12 PNG of distinct colours per pixel, written with libpng.
std::vector<uint8_t> PngFile(bool alpha) {
  std::vector<uint8_t> bgra;
  for (int i = 0; i < 16 * 12; ++i)
    bgra.insert(bgra.end(), {static_cast<uint8_t>(i * 5), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 11), 0xFF});
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = 16;
  image.height = 12;
  image.format = alpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
  std::vector<uint8_t> rows;
  if (alpha) {
    rows = bgra;
  } else {
    for (size_t i = 0; i < bgra.size(); i += 4) rows.insert(rows.end(), bgra.begin() + i, bgra.begin() + i + 3);
  }
  png_alloc_size_t size = 0;
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rows.data(), 0, nullptr));
  std::vector<uint8_t> file(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, file.data(), &size, 0, rows.data(), 0, nullptr));
  file.resize(size);
  return file;
}

TEST_F(BorrowedPictures, PicturesKeptAsTheirPngFileDrawTheSameAsDecodedOnes) {
  for (const bool alpha : {true, false}) {
    SCOPED_TRACE(alpha ? "with alpha" : "without alpha");
    const std::vector<uint8_t> file = PngFile(alpha);
    plat::Texture decoded, kept;
    ASSERT_TRUE(plat::DecodeImageFile(file.data(), file.size(), decoded));
    ASSERT_TRUE(plat::DecodeImageFileInPlace(file.data(), file.size(), kept));
    ASSERT_TRUE(kept.borrowedFile);
    const rt::Frame a = DrawCentred(&decoded);
    const rt::Frame b = DrawCentred(&kept);
    int x0, y0, x1, y1;
    ASSERT_TRUE(b.Bounds(0xFF000000u, x0, y0, x1, y1));
    EXPECT_EQ(x1 - x0 + 1, 16);
    EXPECT_EQ(y1 - y0 + 1, 12);
    EXPECT_TRUE(a.pixels == b.pixels);
    // The upload decoded the file for itself: the picture still keeps only the file.
    EXPECT_TRUE(kept.borrowedFile);
    EXPECT_TRUE(kept.pixels.empty());
  }
}

TEST_F(BorrowedPictures, AShortBorrowedLevelZeroIsRefused) {
  const std::vector<uint8_t> bytes(63, 0xAB);
  for (const plat::PixelFormat format : {plat::PixelFormat::DXT5, plat::PixelFormat::A8R8G8B8}) {
    plat::Texture t;
    t.width = 8;
    t.height = format == plat::PixelFormat::DXT5 ? 8 : 2;
    t.format = format;
    t.borrowed = bytes.data();
    t.borrowedSize = bytes.size();
    EXPECT_LT(gfx::BindTexture(0, &t), 0);
    EXPECT_EQ(t.deviceName, 0u);
  }
}

}  // namespace
}  // namespace borrowed_texture_test
