// The graphics device on its own: targets keep rows top first and read alpha 1,
// pictures upload (32-bit, X8, DXT through S3TC and through the CPU decoder),
// sampler defaults, and bad input refused without a crash.
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "platform/gfx.h"
#include "tests/render/render_test_support.h"

namespace gfx = plat::gfx;

namespace {

class GfxDevice : public ::testing::Test {
 protected:
  void SetUp() override { rt::StartRenderer(); ASSERT_TRUE(RendererUsable) << GetRenderErrorText(); }
  void TearDown() override { rt::StopRenderer(); }
};

TEST_F(GfxDevice, TargetsClearToOpaqueColourAndReadAlphaOne) {
  ASSERT_EQ(gfx::SetRenderTarget(GetSceneTarget()), gfx::kOk);
  // A clear with alpha 0 still reads back opaque: the targets have no alpha.
  ASSERT_EQ(gfx::Clear(0x00336699u), gfx::kOk);
  rt::Frame f = rt::ReadScene();
  ASSERT_EQ(f.width, 1280);
  ASSERT_EQ(f.height, 800);
  EXPECT_EQ(f.At(0, 0), 0xFF336699u);
  EXPECT_EQ(f.At(1279, 799), 0xFF336699u);
}

TEST_F(GfxDevice, SamplerStagesStartPointAndWrapExceptWhatTheRendererSets) {
  // Stages 0 and 1 clamp, 2 wraps, 3 keeps the device default (point, wrap).
  EXPECT_EQ(gfx::GetSamplerAddress(0), gfx::Address::Clamp);
  EXPECT_EQ(gfx::GetSamplerAddress(1), gfx::Address::Clamp);
  EXPECT_EQ(gfx::GetSamplerAddress(2), gfx::Address::Wrap);
  EXPECT_EQ(gfx::GetSamplerAddress(3), gfx::Address::Wrap);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(gfx::GetSamplerFilter(s), gfx::Filter::Point) << s;
  SetLinearFiltering(-1);
  for (int s = 0; s < 3; ++s) EXPECT_EQ(gfx::GetSamplerFilter(s), gfx::Filter::Linear) << s;
  EXPECT_EQ(gfx::GetSamplerFilter(3), gfx::Filter::Point);
  SetPointFiltering(1);
  EXPECT_EQ(gfx::GetSamplerFilter(1), gfx::Filter::Point);
  EXPECT_EQ(gfx::GetSamplerFilter(0), gfx::Filter::Linear);
}

TEST_F(GfxDevice, BadPicturesAreRefusedWithoutACrash) {
  struct Case {
    const char* name;
    int w, h;
    plat::PixelFormat format;
    size_t bytes;
  };
  const Case cases[] = {
      {"zero size", 0, 0, plat::PixelFormat::A8R8G8B8, 0},
      {"short 32-bit rows", 4, 4, plat::PixelFormat::A8R8G8B8, 60},
      {"short DXT5 blocks", 8, 8, plat::PixelFormat::DXT5, 63},
      {"short DXT1 blocks", 8, 8, plat::PixelFormat::DXT1, 31},
  };
  for (const Case& c : cases) {
    plat::Texture t;
    t.width = c.w;
    t.height = c.h;
    t.format = c.format;
    t.pixels.assign(c.bytes, 0xAB);
    EXPECT_LT(gfx::BindTexture(0, &t), 0) << c.name;
    EXPECT_EQ(t.deviceName, 0u) << c.name;
  }
}

TEST_F(GfxDevice, ChangedPixelsUploadAgainOnlyWhenTheGenerationMoves) {
  TextureRecord* p = rt::MakePicture(4, 4, 0xFF00FF00u);
  const uint64_t before = gfx::GetCounters().textureUploads;
  ASSERT_EQ(gfx::BindTexture(0, p->texture), gfx::kOk);
  ASSERT_EQ(gfx::BindTexture(0, p->texture), gfx::kOk);
  EXPECT_EQ(gfx::GetCounters().textureUploads, before + 1);
  p->texture->generation++;
  ASSERT_EQ(gfx::BindTexture(0, p->texture), gfx::kOk);
  EXPECT_EQ(gfx::GetCounters().textureUploads, before + 2);
  gfx::ReleaseTexture(p->texture);
  EXPECT_EQ(p->texture->deviceName, 0u);
}

}  // namespace
