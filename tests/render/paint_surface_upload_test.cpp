// Paint surfaces drawn after their end-of-frame uploads: only the rows that
// changed since the back texture was last written go to it and to the device,
// and the surface must still draw exactly what a fresh picture of its pixels
// draws, frame after frame (read back, bit for bit).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/render/paint_surface.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "tests/render/render_test_support.h"
#include "engine/render/render_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace paint_surface_upload_test {
namespace {

class PaintSurfaceUpload : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::StartRenderer();
    ASSERT_TRUE(RendererUsable) << GetRenderErrorText();
    ResetPaintSurfacesForTest();
    SetFrameDelta(1.0f / 60.0f);
  }
  void TearDown() override {
    ResetPaintSurfacesForTest();
    rt::StopRenderer();
  }
};

TEST_F(PaintSurfaceUpload, EverySurfaceFrameDrawsAsAFreshPictureOfItsPixels) {
  constexpr int kW = 48, kH = 32;
  GameSrand(7);
  TextureRecord* front = rt::SeededPicture(kW, kH, 3, 4);
  TextureRecord* back = rt::SeededPicture(kW, kH, 4, 4);
  PaintSurface s;
  s.Attach(front, back);
  auto paintRows = [&s](int top, int bottom, uint32_t argb) {
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < kW; x += 3) s.pixels[y * kW + x] = argb ^ static_cast<uint32_t>(x * 0x010203);
    s.dirty = 1;
  };
  struct Step {
    const char* name;
    std::function<void()> paint;
  };
  const Step steps[] = {
      {"filled white", [&] { PaintSurface::FillWhite(&s); }},
      {"the same again", [&] { PaintSurface::FillWhite(&s); }},
      {"a few rows", [&] { paintRows(4, 7, 0xFF802010u); }},
      {"other rows", [&] { paintRows(20, 22, 0x80104080u); }},
      {"marked dirty, nothing changed", [&] { s.dirty = 1; }},
      {"the first and last rows", [&] { paintRows(0, 1, 0x40FFFFFFu); paintRows(kH - 1, kH, 0xFF000000u); }},
      {"speckled", [&] { PaintSurface::SpeckleLighten(&s); }},
      {"brightened", [&] { PaintSurface::Brighten(&s); }},
      {"one row again", [&] { paintRows(10, 11, 0xFF00FF00u); }},
      {"nothing", [] {}},
      {"cleared", [&] { PaintSurface::Clear(&s); }},
  };
  for (const Step& step : steps) {
    step.paint();
    UploadPaintSurfaces();
    ASSERT_EQ(s.dirty, 0) << step.name;
    const rt::Frame drawn = rt::DrawAtCentre(s.texture);
    TextureRecord* reference = rt::MakePicture(kW, kH, 0u);
    std::memcpy(reference->texture->pixels.data(), s.pixels, static_cast<size_t>(kW) * kH * 4);
    ++reference->texture->generation;
    std::string first;
    EXPECT_EQ(rt::CountDifferences(drawn, rt::DrawAtCentre(reference), &first), 0) << step.name << ": " << first;
  }
}

// A load replaces the pixels of many surfaces and draws paused, before any
// frame's upload: the pixels go into both textures at once, so a picture that
// refers to either shows them, and the two stay in their order.
TEST_F(PaintSurfaceUpload, AfterALoadBothTexturesDrawThePixelsAtOnce) {
  constexpr int kW = 40, kH = 24;
  struct Case {
    const char* what;
    bool dirty;  // the load marks what it streamed
    uint32_t argb;
  };
  const Case cases[] = {
      {"a streamed surface", true, 0xFF3060A0u},
      {"another colour", true, 0x80FF2010u},
      {"a surface the load did not stream", false, 0xFF00FF00u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetPaintSurfacesForTest();
    GameSrand(11);
    TextureRecord* front = rt::SeededPicture(kW, kH, 3, 4);
    TextureRecord* back = rt::SeededPicture(kW, kH, 4, 4);
    PaintSurface s;
    s.Attach(front, back);
    const rt::Frame frontBefore = rt::DrawAtCentre(front);
    for (int i = 0; i < kW * kH; ++i) s.pixels[i] = c.argb ^ static_cast<uint32_t>(i * 0x00010101);
    s.dirty = c.dirty ? 1 : 0;
    UploadPaintSurfacesToBothTextures();
    EXPECT_EQ(s.texture, front) << "the textures keep their order";
    EXPECT_EQ(s.backTexture, back);
    EXPECT_EQ(s.dirty, 0);
    TextureRecord* reference = rt::MakePicture(kW, kH, 0u);
    std::memcpy(reference->texture->pixels.data(), s.pixels, static_cast<size_t>(kW) * kH * 4);
    ++reference->texture->generation;
    const rt::Frame expected = rt::DrawAtCentre(reference);
    std::string first;
    if (c.dirty) {
      EXPECT_EQ(rt::CountDifferences(rt::DrawAtCentre(front), expected, &first), 0) << "front: " << first;
      EXPECT_EQ(rt::CountDifferences(rt::DrawAtCentre(back), expected, &first), 0) << "back: " << first;
    } else {
      EXPECT_EQ(rt::CountDifferences(rt::DrawAtCentre(front), frontBefore, &first), 0) << "untouched: " << first;
    }
  }
}

}  // namespace
}  // namespace paint_surface_upload_test
