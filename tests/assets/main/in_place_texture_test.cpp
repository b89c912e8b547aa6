// Pack pictures read in place: block-compressed and 32-bit pictures keep their
// level 0 in the pack's buffer instead of a copy; a read-back source still reads
// its CPU pixels there; a paint surface gets its own writable pixels without
// touching the pack; a device reset recreates the pictures from the pack. Also the
// loader's buffer across its 2 MiB windows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "trip/trip_state.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/texture_table.h"
#include "engine/render/paint_surface.h"
#include "tests/assets/common/image_fixtures.h"
#include "tests/assets/main/asset_test_support.h"
#include "engine/assets/assets_test_seams.h"
#include "engine/render/render_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace in_place_texture_test {
namespace {

using assettest::AssetTest;
using assettest::FixturePack;

constexpr uint32_t kSentinel = 0x12345678;

// Source pixel (x, y) is 0xFF00yyxx.
uint32_t SourceWord(int x, int y) { return 0xFF000000u | (static_cast<uint32_t>(y) << 8) | static_cast<uint32_t>(x); }

std::vector<uint8_t> PatternDds(int w, int h) {
  std::vector<uint32_t> words;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) words.push_back(SourceWord(x, y));
  return fixtures::Dds32(w, h, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, words);
}

std::vector<uint8_t> PatternDxt5(int w, int h) {
  std::vector<uint8_t> level0(static_cast<size_t>((w + 3) / 4) * ((h + 3) / 4) * 16);
  for (size_t i = 0; i < level0.size(); ++i) level0[i] = static_cast<uint8_t>(i * 11 + 1);
  return fixtures::DdsBlocks("DXT5", w, h, level0);
}

struct TestImage : ReadBackTarget {
  TextureRecord record;
  std::vector<uint32_t> pixels;
  TestImage(int w, int h) : pixels(static_cast<size_t>(w) * h, kSentinel) {
    record.width = w;
    record.height = h;
  }
  uint32_t* ReadBackPixels() override { return pixels.data(); }
  const TextureRecord* ReadBackRecord() const override { return &record; }
  void MarkReadBackDirty() override {}
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * record.width + x]; }
};

uint32_t WordAt(const plat::Texture* t, int x, int y) {
  uint32_t v;
  std::memcpy(&v, t->Data() + (static_cast<size_t>(y) * t->width + x) * 4, 4);
  return v;
}

class InPlaceTextures : public AssetTest {
 protected:
  FixturePack pack;
  TextureRecord* source = nullptr;  // 8 x 6, 32-bit: a read-back source
  TextureRecord* blocks = nullptr;  // 8 x 8, DXT5
  TextureRecord* front = nullptr;   // 4 x 4, 32-bit: the two records of a paint surface
  TextureRecord* back = nullptr;

  void SetUp() override {
    AssetTest::SetUp();
    pack.Add(PatternDds(8, 6), 8, 6);
    pack.Add(PatternDxt5(8, 8), 8, 8);
    pack.Add(fixtures::SolidDds32(4, 4, 0xFF102030u), 4, 4);
    pack.Add(fixtures::SolidDds32(4, 4, 0xFF102030u), 4, 4);
    SetAssetDirectoryForTest(pack.rows.data(), 4, 4);
    source = RegisterTexture("gvx", 0, 0);
    blocks = RegisterTexture("gvx", 0, 0);
    front = RegisterTextureHidden("gvx", 0, 0);
    back = RegisterTextureHidden("gvx", 0, 0);
    LoadPack(pack);
    for (int frame = 0; frame < 10 && GetPendingTextureCount() > 0; ++frame) CreatePendingTextures();
    ResetPaintSurfacesForTest();
    CurrentTrip.roadLayoutCode = 48;
  }
  void TearDown() override {
    ResetPaintSurfacesForTest();
    AssetTest::TearDown();
  }
  const uint8_t* Level0InPack(const TextureRecord* r) const { return GetAssetPackData() + r->offset + 128; }
  std::vector<uint8_t> PackBytes() const {
    return std::vector<uint8_t>(GetAssetPackData(), GetAssetPackData() + GetAssetPackSize());
  }
};

TEST_F(InPlaceTextures, PicturesInTheDevicesFormKeepNoCopyOfTheirOwn) {
  ASSERT_EQ(GetPendingTextureCount(), 0);
  for (TextureRecord* r : {source, blocks, front, back}) {
    SCOPED_TRACE(r->index);
    ASSERT_NE(r->texture, nullptr);
    EXPECT_FALSE(r->refused);
    EXPECT_TRUE(r->texture->IsBorrowed());
    EXPECT_TRUE(r->texture->pixels.empty());
    EXPECT_EQ(r->texture->Data(), Level0InPack(r));
    EXPECT_EQ(r->texture->width, r->width);
    EXPECT_EQ(r->texture->height, r->height);
  }
  EXPECT_EQ(blocks->texture->format, plat::PixelFormat::DXT5);
  EXPECT_EQ(blocks->texture->DataSize(), 64u);
  EXPECT_EQ(source->texture->DataSize(), 8u * 6u * 4u);
}

TEST_F(InPlaceTextures, AReadBackSourceStillHasItsCpuPixels) {
  ASSERT_NE(source->texture, nullptr);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(WordAt(source->texture, x, y), SourceWord(x, y)) << x << "," << y;
  TestImage dest(8, 6);
  EXPECT_TRUE(CopyTextureRect(source, &dest, 1, 2, 5, 3));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool inside = x >= 1 && x < 6 && y >= 2 && y < 5;
      ASSERT_EQ(dest.At(x, y), inside ? SourceWord(x, y) : kSentinel) << x << "," << y;
    }
  // Reading made no copy, and the source is not left locked.
  EXPECT_TRUE(source->texture->IsBorrowed());
  EXPECT_FALSE(source->texture->locked);
  TestImage again(8, 6);
  EXPECT_TRUE(CopyTextureRectNow(source, &again, 0, 0, 8, 6));
  EXPECT_EQ(again.At(7, 5), SourceWord(7, 5));
}

TEST_F(InPlaceTextures, APaintSurfaceWritesItsOwnPixelsAndNeverThePack) {
  const std::vector<uint8_t> packBefore = PackBytes();
  PaintSurface surface;
  surface.Attach(front, back);
  ASSERT_NE(surface.pixels, nullptr);
  // The surface's CPU image, read back from its own front picture in the pack.
  EXPECT_TRUE(CopyTextureRectNow(front, &surface, 0, 0, 4, 4));
  EXPECT_EQ(surface.pixels[0], 0xFF102030u);
  surface.pixels[5] = 0xFFABCDEFu;
  surface.dirty = 1;
  UploadPaintSurfaces();
  // The record written is now in front, with writable pixels of its own.
  ASSERT_EQ(surface.texture, back);
  plat::Texture* written = back->texture;
  ASSERT_NE(written, nullptr);
  EXPECT_FALSE(written->IsBorrowed());
  ASSERT_EQ(written->pixels.size(), 4u * 4u * 4u);
  EXPECT_EQ(WordAt(written, 1, 1), 0xFFABCDEFu);
  EXPECT_EQ(WordAt(written, 0, 0), 0xFF102030u);
  EXPECT_FALSE(written->locked);
  // The other record was not written, so it still lies in the pack.
  EXPECT_TRUE(front->texture->IsBorrowed());
  // A lock for writing gives the CPU pixels of either record.
  int pitch = 0;
  uint32_t* rows = LockTexture(front, &pitch);
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(pitch, 4);
  EXPECT_EQ(rows[0], 0xFF102030u);
  rows[0] = 0xFF000001u;
  UnlockTexture(front);
  EXPECT_FALSE(front->texture->IsBorrowed());
  EXPECT_EQ(PackBytes(), packBefore);
}

TEST_F(InPlaceTextures, ADeviceResetRecreatesEveryPictureFromThePack) {
  PaintSurface surface;
  surface.Attach(front, back);
  PaintSurface::FillWhite(&surface);
  UploadPaintSurfaces();
  ASSERT_FALSE(back->texture->IsBorrowed());
  ReleaseAllTextures();
  for (TextureRecord* r : {source, blocks, front, back}) EXPECT_EQ(r->texture, nullptr);
  for (TextureRecord* r : {source, blocks, front, back}) {
    SCOPED_TRACE(r->index);
    r->EnsureCreated();
    ASSERT_NE(r->texture, nullptr);
    EXPECT_TRUE(r->texture->IsBorrowed());
    EXPECT_EQ(r->texture->Data(), Level0InPack(r));
  }
  // The pack still holds the picture as it was before anything was painted.
  EXPECT_EQ(WordAt(back->texture, 0, 0), 0xFF102030u);
}

// PNG pictures (the base edition's form): checked by a full decode when created,
// then only their file is kept; a read-back source and a paint surface decode it
// into pixels of their own when they first need them. A damaged file is refused.
class InPlacePngTextures : public AssetTest {
 protected:
  FixturePack pack;
  TextureRecord* source = nullptr;  // 6 x 4 with alpha
  TextureRecord* front = nullptr;   // 4 x 4 without alpha: a paint surface's records
  TextureRecord* back = nullptr;
  TextureRecord* damaged = nullptr;

  void SetUp() override {
    AssetTest::SetUp();
    pack.Add(fixtures::GradientPng(6, 4, true), 6, 4);
    pack.Add(fixtures::GradientPng(4, 4, false), 4, 4);
    pack.Add(fixtures::GradientPng(4, 4, false), 4, 4);
    std::vector<uint8_t> cut = fixtures::GradientPng(8, 8, true);
    cut.erase(cut.end() - 20, cut.end());  // the end of the image data and the end chunk are gone
    pack.Add(cut, 8, 8);
    SetAssetDirectoryForTest(pack.rows.data(), 4, 4);
    source = RegisterTexture("gvx", 0, 0);
    front = RegisterTextureHidden("gvx", 0, 0);
    back = RegisterTextureHidden("gvx", 0, 0);
    damaged = RegisterTexture("gvx", 0, 0);
    LoadPack(pack);
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 10 && GetPendingTextureCount() > 0; ++frame) CreatePendingTextures();
    refusals = testing::internal::GetCapturedStderr();
    ResetPaintSurfacesForTest();
    CurrentTrip.roadLayoutCode = 48;
  }
  void TearDown() override {
    ResetPaintSurfacesForTest();
    AssetTest::TearDown();
  }
  std::string refusals;
};

// PNG pixel (x, y) of GradientPng: R = x, G = y, B = 7, A = 200 (255 without alpha).
uint32_t GradientWord(int x, int y, bool alpha) {
  return (alpha ? 0xC8000000u : 0xFF000000u) | (static_cast<uint32_t>(x) << 16) | (static_cast<uint32_t>(y) << 8) | 7u;
}

TEST_F(InPlacePngTextures, KeepOnlyTheirFileAndRefuseADamagedOne) {
  ASSERT_EQ(GetPendingTextureCount(), 0);
  for (TextureRecord* r : {source, front, back}) {
    SCOPED_TRACE(r->index);
    ASSERT_NE(r->texture, nullptr);
    EXPECT_TRUE(r->texture->borrowedFile);
    EXPECT_EQ(r->texture->borrowed, GetAssetPackData() + r->offset);
    EXPECT_EQ(r->texture->borrowedSize, r->length);
    EXPECT_TRUE(r->texture->pixels.empty());
  }
  EXPECT_EQ(source->texture->format, plat::PixelFormat::A8R8G8B8);
  EXPECT_EQ(front->texture->format, plat::PixelFormat::X8R8G8B8);
  EXPECT_EQ(damaged->texture, nullptr);
  EXPECT_TRUE(damaged->refused);
  EXPECT_NE(refusals.find("could not be decoded"), std::string::npos) << refusals;
}

TEST_F(InPlacePngTextures, AReadBackSourceDecodesItsCpuPixelsAndKeepsThem) {
  TestImage dest(6, 4);
  EXPECT_TRUE(CopyTextureRect(source, &dest, 0, 0, 6, 4));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) ASSERT_EQ(dest.At(x, y), GradientWord(x, y, true)) << x << "," << y;
  ASSERT_NE(source->texture, nullptr);
  EXPECT_FALSE(source->texture->borrowedFile);
  ASSERT_EQ(source->texture->pixels.size(), 6u * 4u * 4u);
  EXPECT_EQ(WordAt(source->texture, 5, 3), GradientWord(5, 3, true));
  EXPECT_EQ(GetReadBackQueueCount(), 0);
}

TEST_F(InPlacePngTextures, APaintSurfaceGetsWritablePixelsAndThePackStaysAsItWas) {
  const std::vector<uint8_t> packBefore(GetAssetPackData(), GetAssetPackData() + GetAssetPackSize());
  PaintSurface surface;
  surface.Attach(front, back);
  EXPECT_TRUE(CopyTextureRectNow(front, &surface, 0, 0, 4, 4));
  EXPECT_EQ(surface.pixels[0], GradientWord(0, 0, false));
  surface.pixels[0] = 0xFF00FF00u;
  surface.dirty = 1;
  UploadPaintSurfaces();
  ASSERT_EQ(surface.texture, back);
  ASSERT_NE(back->texture, nullptr);
  EXPECT_FALSE(back->texture->borrowedFile);
  ASSERT_EQ(back->texture->pixels.size(), 4u * 4u * 4u);
  EXPECT_EQ(WordAt(back->texture, 0, 0), 0xFF00FF00u);
  EXPECT_EQ(WordAt(back->texture, 3, 2), GradientWord(3, 2, false));
  EXPECT_EQ(std::vector<uint8_t>(GetAssetPackData(), GetAssetPackData() + GetAssetPackSize()), packBefore);
}

// The loader fills its buffer in 2 MiB windows; a pack that ends inside one, and
// one that fills its windows exactly, arrive byte for byte in 64 KiB steps.
TEST_F(AssetTest, PacksAcrossSeveralBufferWindowsArriveWhole) {
  for (const size_t size : {size_t{5} * 1024 * 1024 + 3, size_t{4} * 1024 * 1024}) {
    SCOPED_TRACE(size);
    ResetAssetPackForTest();
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
    std::vector<int64_t> seen;
    SetAssetPackStepHook([&seen](int64_t read) { seen.push_back(read); });
    StartAssetPackLoaderFrom(assettest::WriteFile("windows.gvx", bytes));
    WaitForLoader();
    ASSERT_TRUE(IsAssetPackLoaded());
    EXPECT_FALSE(IsAssetPackIncomplete());
    const int64_t steps = static_cast<int64_t>((size + 65535) / 65536);
    EXPECT_EQ(GetAssetPackStepCount(), steps);
    ASSERT_GE(seen.size(), static_cast<size_t>(steps));
    for (int64_t i = 0; i < steps; ++i)
      ASSERT_EQ(seen[static_cast<size_t>(i)], std::min<int64_t>((i + 1) * 65536, static_cast<int64_t>(size))) << i;
    ASSERT_NE(GetAssetPackData(), nullptr);
    EXPECT_EQ(std::memcmp(GetAssetPackData(), bytes.data(), size), 0);
  }
}

}  // namespace
}  // namespace in_place_texture_test
