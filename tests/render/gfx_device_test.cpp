// The graphics device on its own: targets keep rows top first and read alpha 1,
// pictures upload (32-bit, X8, DXT through S3TC and through the CPU decoder),
// sampler defaults, and bad input refused without a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "platform/gfx.h"
#include "tests/render/render_test_support.h"
#include "engine/render/pictures_internal.h"
#include "platform/platform_test_seams.h"

namespace gfx = plat::gfx;

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace gfx_device_test {
namespace {

// Two sprites of a picture centred on the target, in one call.
void DrawTwoCentred(TextureRecord* picture) {
  Sprite s[2];
  for (Sprite& one : s) {
    one.texture = picture;
    one.x = 0.5f;
    one.y = 0.5f;
  }
  DrawSprites(s, 2, 0, 0);
}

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

// A clear that would change no pixel (the target holds only a clear to the
// same colour) is not sent; every sequence below must still leave the pixels a
// clear and a draw leave: a draw (queued or immediate) between two clears, a
// different colour, a draw into another target, new storage.
TEST_F(GfxDevice, ARepeatedClearIsLeftOutOnlyWhenNoPixelWouldChange) {
  TextureRecord* red = rt::MakePicture(1280, 800, 0xFFFF0000u);
  // Two sprites in one call: the first is queued into a batch, the second
  // drawn with it when the queue is sent (at the next clear, say).
  auto fillRed = [red] { DrawTwoCentred(red); };
  struct Case {
    const char* name;
    std::function<void()> between;  // after the first clear to blue, on the scene target
    uint32_t second;                // the second clear
    uint32_t expected;              // the scene's centre after it
  };
  const Case cases[] = {
      {"nothing between", [] {}, 0xFF0000FFu, 0xFF0000FFu},
      {"a queued draw", fillRed, 0xFF0000FFu, 0xFF0000FFu},
      {"a draw already sent", [&] { fillRed(); gfx::SetRenderTarget(GetSceneTarget()); }, 0xFF0000FFu, 0xFF0000FFu},
      {"another colour", [] {}, 0xFF00FF00u, 0xFF00FF00u},
      {"a draw into another target",
       [&] {
         SelectGlowTarget();
         fillRed();
         gfx::SetRenderTarget(GetSceneTarget());
       },
       0xFF0000FFu, 0xFF0000FFu},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(gfx::SetRenderTarget(GetSceneTarget()), gfx::kOk);
    ASSERT_EQ(gfx::Clear(0xFF0000FFu), gfx::kOk);
    c.between();
    ASSERT_EQ(gfx::Clear(c.second), gfx::kOk);
    EXPECT_EQ(rt::ReadScene().At(640, 400), c.expected) << c.name;
    // And a draw after the second clear still shows.
    fillRed();
    const uint32_t drawn = rt::ReadScene().At(640, 400);
    EXPECT_TRUE(rt::Near(drawn, 0xFFFF0000u, 3)) << c.name << " got " << rt::Hex(drawn);
  }
}

// A window resized between two clears of the back buffer gives it new storage,
// which the second clear fills.
TEST_F(GfxDevice, TheBackBufferIsClearedAgainAfterItsStorageIsRemade) {
  ASSERT_EQ(gfx::SetRenderTarget(GetBackBufferSurface()), gfx::kOk);
  ASSERT_EQ(gfx::Clear(0xFF00FF00u), gfx::kOk);
  rt::ResizeWindow(1000, 700);
  ASSERT_EQ(gfx::SetRenderTarget(GetBackBufferSurface()), gfx::kOk);
  ASSERT_EQ(gfx::Clear(0xFF00FF00u), gfx::kOk);
  const rt::Frame f = rt::ReadBack();
  rt::ResizeWindow(1280, 800);
  ASSERT_EQ(f.width, 1000);
  EXPECT_EQ(f.At(999, 699), 0xFF00FF00u);
  EXPECT_EQ(f.At(0, 0), 0xFF00FF00u);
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

// A picture whose device copy is brought up to date by its noted rows alone
// must draw exactly what a fresh upload of the pixels the device should hold
// draws (read back, bit for bit). A row edited on the CPU side without a note
// stays as the device had it while only noted rows go (the proof that only
// they are sent); a generation bumped any other way, or a device copy
// released, sends the whole picture again.
TEST_F(GfxDevice, APictureUploadsOnlyTheRowsItNotedAndDrawsTheSame) {
  constexpr int kW = 64, kH = 40;
  using Pixels = std::vector<uint8_t>;
  // Rows [top, bottom) of `to` become those of `from`.
  auto copyRows = [](Pixels& to, const Pixels& from, int top, int bottom) {
    std::copy(from.begin() + top * kW * 4, from.begin() + bottom * kW * 4, to.begin() + top * kW * 4);
  };
  struct Case {
    const char* name;
    // Edits the picture after its first upload; returns the pixels the device
    // copy must hold afterwards (`old` is the uploaded picture, `fresh` other
    // pixels to edit with).
    std::function<Pixels(plat::Texture&, const Pixels& old, const Pixels& fresh)> edit;
  };
  const Case cases[] = {
      {"rows 5 to 9 noted",
       [&](plat::Texture& t, const Pixels&, const Pixels& fresh) {
         copyRows(t.pixels, fresh, 5, 10);
         t.NoteRowsChanged(5, 10);
         return t.pixels;
       }},
      {"two notes far apart",
       [&](plat::Texture& t, const Pixels&, const Pixels& fresh) {
         copyRows(t.pixels, fresh, 2, 4);
         t.NoteRowsChanged(2, 4);
         copyRows(t.pixels, fresh, 30, 40);
         t.NoteRowsChanged(30, 40);
         return t.pixels;
       }},
      {"a note of no rows sends nothing",
       [&](plat::Texture& t, const Pixels& old, const Pixels& fresh) {
         copyRows(t.pixels, fresh, 3, 4);
         t.NoteRowsChanged(7, 7);
         return old;
       }},
      {"an unnoted row stays as it was",
       [&](plat::Texture& t, const Pixels& old, const Pixels& fresh) {
         copyRows(t.pixels, fresh, 0, 1);
         copyRows(t.pixels, fresh, 12, 14);
         t.NoteRowsChanged(12, 14);
         Pixels device = t.pixels;
         copyRows(device, old, 0, 1);
         return device;
       }},
      {"a plain generation bump before the note",
       [&](plat::Texture& t, const Pixels&, const Pixels& fresh) {
         copyRows(t.pixels, fresh, 0, 1);
         ++t.generation;
         copyRows(t.pixels, fresh, 12, 14);
         t.NoteRowsChanged(12, 14);
         return t.pixels;
       }},
      {"a released device copy",
       [&](plat::Texture& t, const Pixels&, const Pixels& fresh) {
         copyRows(t.pixels, fresh, 0, 1);
         gfx::ReleaseTexture(&t);
         copyRows(t.pixels, fresh, 12, 14);
         t.NoteRowsChanged(12, 14);
         return t.pixels;
       }},
  };
  uint32_t seed = 11;
  for (const Case& c : cases) {
    TextureRecord* picture = rt::SeededPicture(kW, kH, seed++, 4);
    const Pixels old = picture->texture->pixels;
    const Pixels fresh = rt::SeededPicture(kW, kH, seed++, 4)->texture->pixels;
    rt::DrawAtCentre(picture);  // the first upload
    const Pixels device = c.edit(*picture->texture, old, fresh);
    const rt::Frame edited = rt::DrawAtCentre(picture);
    TextureRecord* reference = rt::MakePicture(kW, kH, 0u);
    reference->texture->pixels = device;
    ++reference->texture->generation;
    const rt::Frame expected = rt::DrawAtCentre(reference);
    std::string first;
    EXPECT_EQ(rt::CountDifferences(edited, expected, &first), 0) << c.name << ": " << first;
  }
}

}  // namespace

namespace {

// One 4x4 block of each format, all texels the first endpoint colour (red).
plat::Texture SolidRedBlocks(plat::PixelFormat format, int w, int h) {
  plat::Texture t;
  t.width = w;
  t.height = h;
  t.format = format;
  const int blocks = ((w + 3) / 4) * ((h + 3) / 4);
  for (int b = 0; b < blocks; ++b) {
    if (format == plat::PixelFormat::DXT3) {
      for (int i = 0; i < 8; ++i) t.pixels.push_back(0xFF);  // explicit alpha, all opaque
    } else if (format == plat::PixelFormat::DXT5) {
      const uint8_t alpha[8] = {0xFF, 0xFF, 0, 0, 0, 0, 0, 0};  // both ends opaque, index 0
      t.pixels.insert(t.pixels.end(), alpha, alpha + 8);
    }
    const uint8_t colour[8] = {0x00, 0xF8, 0x1F, 0x00, 0, 0, 0, 0};  // c0 red 565, c1 blue, index 0
    t.pixels.insert(t.pixels.end(), colour, colour + 8);
  }
  return t;
}

TEST_F(GfxDevice, CompressedPicturesDrawThroughTheDriverAndThroughTheCpuDecoder) {
  EXPECT_TRUE(gfx::HasCompressedTextureSupport()) << "Mesa offers S3TC";
  struct Case {
    const char* name;
    plat::PixelFormat format;
    bool driver;
  };
  const Case cases[] = {
      {"DXT1 by the driver", plat::PixelFormat::DXT1, true},
      {"DXT3 by the driver", plat::PixelFormat::DXT3, true},
      {"DXT5 by the driver", plat::PixelFormat::DXT5, true},
      {"DXT1 decoded", plat::PixelFormat::DXT1, false},
      {"DXT5 decoded", plat::PixelFormat::DXT5, false},
  };
  for (const Case& c : cases) {
    gfx::SetCompressedTextureSupportForTest(c.driver);
    plat::Texture t = SolidRedBlocks(c.format, 12, 8);
    TextureRecord record;
    record.width = 12;
    record.height = 8;
    record.scaledWidth = 12 / 1280.0f;
    record.scaledHeight = 8 / 800.0f;
    record.texture = &t;
    BeginFrame();
    Sprite s;
    s.texture = &record;
    s.x = 0.5f;
    s.y = 0.5f;
    DrawSprites(&s, 1, 0, 0);
    rt::Frame f = rt::ReadScene();
    int x0, y0, x1, y1;
    ASSERT_TRUE(f.Bounds(0xFF000000u, x0, y0, x1, y1)) << c.name;
    EXPECT_EQ(x1 - x0 + 1, 12) << c.name;
    EXPECT_EQ(y1 - y0 + 1, 8) << c.name;
    EXPECT_TRUE(rt::Near(f.At(640, 400), 0xFFFF0000u, 3)) << c.name << " " << rt::Hex(f.At(640, 400));
    gfx::ReleaseTexture(&t);
  }
  gfx::SetCompressedTextureSupportForTest(true);
}

TEST_F(GfxDevice, APictureFromAnEarlierDeviceIsUploadedAgainNotBoundStale) {
  TextureRecord* p = rt::MakePicture(8, 8, 0xFF00FF00u);
  ASSERT_EQ(gfx::BindTexture(0, p->texture), gfx::kOk);
  const uint32_t oldName = p->texture->deviceName;
  rt::StartRenderer();  // a new device
  ASSERT_TRUE(RendererUsable);
  EXPECT_EQ(gfx::GetCounters().textureUploads, 0u) << "counters start with the device";
  ASSERT_EQ(gfx::BindTexture(0, p->texture), gfx::kOk);
  EXPECT_EQ(gfx::GetCounters().textureUploads, 1u);
  EXPECT_NE(p->texture->deviceName, oldName);
}

}  // namespace

namespace {

// With rasterising off the device takes every call but fills no pixel: a
// target that missed a draw (or was drawn from such a target) reads nothing
// until a clear, which still counts; a rasterised draw over it does not make
// it known again, and other targets stay readable. The counters count the draws
// as they would, and the ones left out besides.
TEST_F(GfxDevice, DrawsLeftOutMakeTheirTargetUnreadableUntilAClear) {
  TextureRecord* red = rt::MakePicture(1280, 800, 0xFFFF0000u);
  auto fillRed = [red] {
    DrawTwoCentred(red);  // one batch of two quads
    gfx::FlushQuads();
  };
  auto onScene = [] { ASSERT_EQ(gfx::SetRenderTarget(GetSceneTarget()), gfx::kOk); };
  struct Case {
    const char* name;
    std::function<void()> steps;  // on the scene target cleared to blue, rasterising on
    bool leavesOut;               // the steps leave draws out
    bool readable;                // the scene after them, rasterising on again
    uint32_t centre;              // its centre when readable (a drawn red within 3)
  };
  const Case cases[] = {
      {"a draw rasterised", fillRed, false, true, 0xFFFF0000u},
      {"a draw left out",
       [&] {
         gfx::SetRasterising(false);
         fillRed();
       },
       true, false, 0},
      {"a draw left out, then a clear",
       [&] {
         gfx::SetRasterising(false);
         fillRed();
         gfx::Clear(0xFF00FF00u);
       },
       true, true, 0xFF00FF00u},
      {"a draw left out, then one rasterised over it",
       [&] {
         gfx::SetRasterising(false);
         fillRed();
         gfx::SetRasterising(true);
         fillRed();
       },
       true, false, 0},
      {"a draw left out in another target",
       [&] {
         gfx::SetRasterising(false);
         SelectGlowTarget();
         fillRed();
         onScene();
       },
       true, true, 0xFF0000FFu},
      {"a rasterised draw with another target's unknown pixels on a stage",
       [&] {
         gfx::SetRasterising(false);
         SelectGlowTarget();
         fillRed();
         gfx::SetRasterising(true);
         onScene();
         ASSERT_EQ(gfx::BindTargetTexture(3, GetGlowTarget()), gfx::kOk);
         fillRed();
       },
       true, false, 0},
      {"the same once that target is cleared",
       [&] {
         gfx::SetRasterising(false);
         SelectGlowTarget();
         fillRed();
         gfx::Clear(0xFF000000u);
         gfx::SetRasterising(true);
         onScene();
         ASSERT_EQ(gfx::BindTargetTexture(3, GetGlowTarget()), gfx::kOk);
         fillRed();
       },
       true, true, 0xFFFF0000u},
  };
  for (const Case& c : cases) {
    gfx::SetRasterising(true);
    onScene();
    ASSERT_EQ(gfx::Clear(0xFF0000FFu), gfx::kOk);
    ASSERT_EQ(rt::ReadScene().width, 1280) << c.name;
    const gfx::Counters before = gfx::GetCounters();
    c.steps();
    const gfx::Counters after = gfx::GetCounters();
    gfx::SetRasterising(true);
    ASSERT_EQ(gfx::BindTexture(3, nullptr), gfx::kOk);
    EXPECT_EQ(after.unrasterisedDraws > before.unrasterisedDraws, c.leavesOut) << c.name;
    EXPECT_GT(after.draws, before.draws) << c.name;
    EXPECT_GE(after.quads - before.quads, 2u) << c.name;
    // The glow target is cleared for the next case.
    SelectGlowTarget();
    gfx::Clear(0xFF000000u);
    const rt::Frame f = rt::ReadScene();
    if (!c.readable) {
      EXPECT_TRUE(f.pixels.empty()) << c.name;
      EXPECT_EQ(f.width, 0) << c.name;
      continue;
    }
    ASSERT_EQ(f.width, 1280) << c.name;
    EXPECT_TRUE(rt::Near(f.At(640, 400), c.centre, 3)) << c.name << " got " << rt::Hex(f.At(640, 400));
  }
}

// A clear made with rasterising off waits, and reaches the GPU only when its
// pixels are needed: read back, drawn over by a rasterised draw (also one that
// covers only part of the target) or read from a stage by one. Each case
// starts with the scene and glow targets holding a rasterised red picture; the
// scene is read with rasterising on again. A clear overtaken by another clear or
// by a draw left out is never sent.
TEST_F(GfxDevice, AClearMadeWithRasterisingOffLeavesTheSamePixels) {
  TextureRecord* red = rt::MakePicture(1280, 800, 0xFFFF0000u);
  TextureRecord* small = rt::MakePicture(128, 80, 0xFFFFFFFFu);
  auto draw = [](TextureRecord* picture) {
    DrawTwoCentred(picture);
    gfx::FlushQuads();
  };
  auto onScene = [] { ASSERT_EQ(gfx::SetRenderTarget(GetSceneTarget()), gfx::kOk); };
  constexpr uint32_t kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu;
  struct Case {
    const char* name;
    std::function<void()> steps;  // on the scene target, rasterising on
    bool readable;                // the scene after them
    uint32_t centre, corner;      // its pixels at the centre and at (5, 5) when readable
    int clearsSent;               // by the steps and the read
  };
  const Case cases[] = {
      {"a clear left out, then read back",
       [] {
         gfx::SetRasterising(false);
         gfx::Clear(kGreen);
       },
       true, kGreen, kGreen, 1},
      {"a clear left out under a rasterised draw",
       [&] {
         gfx::SetRasterising(false);
         gfx::Clear(kGreen);
         gfx::SetRasterising(true);
         draw(small);
       },
       true, 0xFFFFFFFFu, kGreen, 1},
      {"a clear left out, then another",
       [] {
         gfx::SetRasterising(false);
         gfx::Clear(kGreen);
         gfx::Clear(kBlue);
       },
       true, kBlue, kBlue, 1},
      {"a clear left out, then the same clear rasterised",
       [] {
         gfx::SetRasterising(false);
         gfx::Clear(kGreen);
         gfx::SetRasterising(true);
         gfx::Clear(kGreen);
       },
       true, kGreen, kGreen, 1},
      {"a clear left out, then a draw left out",
       [&] {
         gfx::SetRasterising(false);
         gfx::Clear(kGreen);
         draw(small);
       },
       false, 0, 0, 0},
      {"the same, then a rasterised clear",
       [&] {
         gfx::SetRasterising(false);
         gfx::Clear(kGreen);
         draw(small);
         gfx::SetRasterising(true);
         gfx::Clear(kBlue);
       },
       true, kBlue, kBlue, 1},
      {"a clear left out in another target",
       [&] {
         gfx::SetRasterising(false);
         SelectGlowTarget();
         gfx::Clear(kGreen);
         onScene();
       },
       true, 0xFFFF0000u, 0xFFFF0000u, 0},
      {"a clear left out in a target a rasterised draw reads from a stage",
       [&] {
         gfx::SetRasterising(false);
         SelectGlowTarget();
         gfx::Clear(kGreen);
         gfx::SetRasterising(true);
         onScene();
         ASSERT_EQ(gfx::BindTargetTexture(3, GetGlowTarget()), gfx::kOk);
         draw(small);
       },
       true, 0xFFFFFFFFu, 0xFFFF0000u, 1},
  };
  for (const Case& c : cases) {
    gfx::SetRasterising(true);
    SelectGlowTarget();
    ASSERT_EQ(gfx::Clear(kBlue), gfx::kOk);
    draw(red);
    onScene();
    ASSERT_EQ(gfx::Clear(kBlue), gfx::kOk);
    draw(red);
    ASSERT_TRUE(rt::Near(rt::ReadScene().At(5, 5), 0xFFFF0000u, 3)) << c.name;
    const uint64_t sentBefore = gfx::GetCounters().clearsSent;
    c.steps();
    gfx::SetRasterising(true);
    const rt::Frame f = rt::ReadScene();
    ASSERT_EQ(gfx::BindTexture(3, nullptr), gfx::kOk);
    EXPECT_EQ(gfx::GetCounters().clearsSent - sentBefore, static_cast<uint64_t>(c.clearsSent)) << c.name;
    if (!c.readable) {
      EXPECT_TRUE(f.pixels.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(f.width, 1280) << c.name;
    EXPECT_TRUE(rt::Near(f.At(640, 400), c.centre, 3)) << c.name << " got " << rt::Hex(f.At(640, 400));
    EXPECT_TRUE(rt::Near(f.At(5, 5), c.corner, 3)) << c.name << " got " << rt::Hex(f.At(5, 5));
  }
  // The glow target's clear, left out in the last case and read from its
  // stage, is its pixels: read back, it is green all over.
  const rt::Frame glow = rt::ReadGlow();
  ASSERT_EQ(glow.width, 1280);
  EXPECT_EQ(glow.At(5, 5), kGreen);
  EXPECT_EQ(glow.At(640, 400), kGreen);
}

// Draws left out count as draws of the same batches: a frame of many sprites
// makes the same draws, quads, uploads, program changes and presents with
// rasterising off as on, but sends none of its clears.
TEST_F(GfxDevice, AFrameLeftOutMakesTheSameCallsAsARasterisedOne) {
  SetPostPictures(rt::MakePicture(4, 4, 0xFFFFFFFFu), rt::MakePicture(4, 4, 0xFF000000u),
                  rt::MakePicture(4, 4, 0xFFFFFFFFu), rt::MakePicture(4, 4, 0xFF000000u));
  std::vector<TextureRecord*> pictures;
  for (uint32_t i = 0; i < 6; ++i) pictures.push_back(rt::SeededPicture(32 + 8 * static_cast<int>(i), 40, i + 1, 3));
  auto drawFrame = [&pictures] {
    BeginFrame();
    for (int i = 0; i < 40; ++i) {
      Sprite s;
      s.texture = pictures[static_cast<size_t>(i * 7 % 6)];
      s.x = 0.1f + 0.02f * static_cast<float>(i);
      s.y = 0.5f;
      DrawSprites(&s, 1, 0, 0);
    }
    EndFrame();
  };
  // A first frame uploads the post pass's pictures.
  drawFrame();
  gfx::Counters made[2];
  for (int rasterised = 0; rasterised < 2; ++rasterised) {
    gfx::SetRasterising(rasterised == 1);
    // Fresh device copies, so the uploads are counted both times.
    for (TextureRecord* p : pictures) gfx::ReleaseTexture(p->texture);
    const gfx::Counters before = gfx::GetCounters();
    drawFrame();
    const gfx::Counters after = gfx::GetCounters();
    made[rasterised] = {after.draws - before.draws,
                        after.unrasterisedDraws - before.unrasterisedDraws,
                        after.quads - before.quads,
                        after.pictureSlotsRead - before.pictureSlotsRead,
                        after.leanBatches - before.leanBatches,
                        after.textureUploads - before.textureUploads,
                        after.partialUploads - before.partialUploads,
                        after.programChanges - before.programChanges,
                        after.presents - before.presents,
                        after.clearsSent - before.clearsSent};
  }
  gfx::SetRasterising(true);
  EXPECT_GT(made[1].draws, 1u);
  EXPECT_EQ(made[1].unrasterisedDraws, 0u);
  EXPECT_EQ(made[0].unrasterisedDraws, made[0].draws);
  EXPECT_EQ(made[0].draws, made[1].draws);
  EXPECT_EQ(made[0].quads, made[1].quads);
  EXPECT_GE(made[1].quads, 41u);  // the sprites and the post pass
  EXPECT_EQ(made[0].pictureSlotsRead, made[1].pictureSlotsRead);
  EXPECT_EQ(made[0].leanBatches, made[1].leanBatches);
  EXPECT_EQ(made[0].textureUploads, made[1].textureUploads);
  EXPECT_GE(made[1].textureUploads, 6u);
  EXPECT_EQ(made[0].partialUploads, made[1].partialUploads);
  EXPECT_EQ(made[0].programChanges, made[1].programChanges);
  EXPECT_EQ(made[0].presents, 1u);
  EXPECT_EQ(made[1].presents, 1u);
  // Only the rasterised frame fills its targets with their clears: the other's
  // draws, left out, cover them.
  EXPECT_EQ(made[0].clearsSent, 0u);
  EXPECT_GE(made[1].clearsSent, 2u);
}

// Batches left out between rasterised ones leave the rasterised ones as they
// would be alone: a scene drawn in two batches, with many batches of other
// sprites left out into the glow target between them (more quads than the
// stream ring holds), is the scene drawn in the same two batches without them.
TEST_F(GfxDevice, BatchesLeftOutBetweenRasterisedOnesChangeNoneOfThem) {
  std::vector<TextureRecord*> pictures;
  for (uint32_t i = 0; i < 4; ++i) pictures.push_back(rt::SeededPicture(24 + 8 * static_cast<int>(i), 32, i + 5, 3));
  auto batch = [&pictures](int count, float y, int shift) {
    std::vector<Sprite> sprites(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      Sprite& s = sprites[static_cast<size_t>(i)];
      s.texture = pictures[static_cast<size_t>((i + shift) % 4)];
      s.x = 0.05f + 0.9f * static_cast<float>(i % 37) / 36.0f;
      s.y = y + 0.01f * static_cast<float>(i % 5);
    }
    DrawSprites(sprites.data(), count, 0, 0);
    gfx::FlushQuads();
  };
  auto onScene = [] { ASSERT_EQ(gfx::SetRenderTarget(GetSceneTarget()), gfx::kOk); };
  rt::Frame frames[2];
  for (int withLeftOut = 0; withLeftOut < 2; ++withLeftOut) {
    onScene();
    ASSERT_EQ(gfx::Clear(0xFF203040u), gfx::kOk);
    batch(60, 0.3f, 0);
    if (withLeftOut == 1) {
      gfx::SetRasterising(false);
      SelectGlowTarget();
      for (int k = 0; k < 20; ++k) batch(1000, 0.2f + 0.03f * static_cast<float>(k), k);
      gfx::SetRasterising(true);
      onScene();
    }
    batch(60, 0.7f, 1);
    frames[withLeftOut] = rt::ReadScene();
    ASSERT_EQ(frames[withLeftOut].width, 1280);
  }
  std::string first;
  EXPECT_EQ(rt::CountDifferences(frames[0], frames[1], &first), 0) << first;
  EXPECT_NE(frames[1].At(640, 560), 0xFF203040u) << "the second batch is drawn";
}

// The back buffer has two storages, its own target and the window's back
// buffer: a clear left out in either is what that storage shows, in a present
// captured from the window and in a read-back, also after the back buffer has
// moved into the window and back with a clear of another colour made there.
TEST_F(GfxDevice, AClearLeftOutInTheBackBufferIsWhatItsStorageShows) {
  if (!gfx::SetBackBufferInWindow(true)) GTEST_SKIP() << "this GL cannot turn the window's rows";
  TextureRecord* red = rt::MakePicture(1280, 800, 0xFFFF0000u);
  constexpr uint32_t kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu;
  auto redBackBuffer = [red](bool inWindow) {
    gfx::SetRasterising(true);
    gfx::SetBackBufferInWindow(inWindow);
    ASSERT_EQ(gfx::SetRenderTarget(GetBackBufferSurface()), gfx::kOk);
    ASSERT_EQ(gfx::Clear(kBlue), gfx::kOk);
    DrawTwoCentred(red);
    gfx::FlushQuads();
  };
  for (const bool inWindow : {false, true}) {
    const char* name = inWindow ? "in the window" : "own target";
    redBackBuffer(inWindow);
    gfx::SetRasterising(false);
    ASSERT_EQ(gfx::Clear(kGreen), gfx::kOk);
    gfx::CapturePresentsForTest(true);
    ASSERT_EQ(gfx::Present(), gfx::kOk);
    gfx::CapturePresentsForTest(false);
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    // The own target is not copied into the window while rasterising is off.
    ASSERT_EQ(gfx::GetLastPresentedFrame(px, w, h), inWindow) << name;
    if (inWindow) {
      ASSERT_EQ(w, 1280) << name;
      EXPECT_EQ(px[5 * 1280 + 5], kGreen) << name << " got " << rt::Hex(px[5 * 1280 + 5]);
      EXPECT_EQ(px[400 * 1280 + 640], kGreen) << name << " got " << rt::Hex(px[400 * 1280 + 640]);
    } else {
      // Presented again with rasterising on, it is copied.
      gfx::SetRasterising(true);
      gfx::CapturePresentsForTest(true);
      ASSERT_EQ(gfx::Present(), gfx::kOk);
      gfx::CapturePresentsForTest(false);
      ASSERT_TRUE(gfx::GetLastPresentedFrame(px, w, h)) << name;
      ASSERT_EQ(w, 1280) << name;
      EXPECT_EQ(px[5 * 1280 + 5], kGreen) << name << " got " << rt::Hex(px[5 * 1280 + 5]);
      const rt::Frame f = rt::ReadBack();
      ASSERT_EQ(f.width, 1280) << name;
      EXPECT_EQ(f.At(5, 5), kGreen) << name << " got " << rt::Hex(f.At(5, 5));
    }
  }
  redBackBuffer(false);
  gfx::SetRasterising(false);
  ASSERT_EQ(gfx::Clear(kGreen), gfx::kOk);
  gfx::SetBackBufferInWindow(true);
  ASSERT_EQ(gfx::Clear(kBlue), gfx::kOk);
  gfx::SetBackBufferInWindow(false);
  gfx::SetRasterising(true);
  const rt::Frame f = rt::ReadBack();
  ASSERT_EQ(f.width, 1280);
  EXPECT_EQ(f.At(640, 400), kGreen) << rt::Hex(f.At(640, 400));
}

uint32_t TopLeftRed(int x, int y) { return (x < 640 && y < 400) ? 0xFFFF0000u : 0xFF0000FFu; }

TEST_F(GfxDevice, TheWindowShowsTheFrameTheRightWayUp) {
  // Overlay white, scan lines black: the composite is the scene itself.
  SetPostPictures(rt::MakePicture(4, 4, 0xFFFFFFFFu), rt::MakePicture(4, 4, 0xFF000000u),
                         rt::MakePicture(4, 4, 0xFFFFFFFFu), rt::MakePicture(4, 4, 0xFF000000u));
  gfx::CapturePresentsForTest(true);
  BeginFrame();
  Sprite s;
  s.texture = rt::MakePicture(1280, 800, TopLeftRed);
  s.flags = static_cast<uint8_t>(s.flags & ~kSpriteCentred);
  DrawSprites(&s, 1, 0, 0);
  EndFrame();
  gfx::CapturePresentsForTest(false);
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(gfx::GetLastPresentedFrame(px, w, h));
  ASSERT_EQ(w, 1280);
  ASSERT_EQ(h, 800);
  // Probes away from the channel shift of the post pass.
  EXPECT_TRUE(rt::Near(px[100 * 1280 + 100], 0xFFFF0000u, 2)) << rt::Hex(px[100 * 1280 + 100]);
  EXPECT_TRUE(rt::Near(px[700 * 1280 + 100], 0xFF0000FFu, 2)) << rt::Hex(px[700 * 1280 + 100]);
  EXPECT_TRUE(rt::Near(px[100 * 1280 + 1000], 0xFF0000FFu, 2)) << rt::Hex(px[100 * 1280 + 1000]);
}

}  // namespace
}  // namespace gfx_device_test
