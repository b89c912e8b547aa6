// The post-processing pass read back from the back buffer: the composite of a
// known scene, overlay, scan lines and glow; the channel shift; the colour grade
// and offsets per screen; the scan-line phase; and the fit of the picture to the
// window in display modes 2 (letterboxed) and 3 (unscaled, centred).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/app/display_modes.h"
#include "trip/options_state.h"
#include "engine/app/screen_state.h"
#include "engine/core/frame_timer.h"
#include "engine/edition.h"
#include "enemies/enemy_driver.h"
#include "engine/render/scan_lines_state.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "cars/cars.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "engine/render/post_process.h"
#include "engine/render/renderer.h"
#include "engine/render/shaders.h"
#include "engine/render/sprite.h"
#include "cars/victims_list.h"
#include "tests/render/render_test_support.h"
#include "engine/core/game_random.h"
#include "tests/support/screen_states.h"
#include "tuning/tuning.h"
#include "engine/render/pictures_internal.h"
#include "platform/gfx.h"
#include "engine/app/app_test_seams.h"
#include "platform/platform_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace post_process_test {
namespace {

namespace gfx = plat::gfx;

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// The current enemy car (slot 0) as the post-processing pass reads it: its
// model (-1: an ordinary car), its driver's shock flag with a young pattern
// clock, and a hull zone gone when wrecked.
// A grade of 0..1 as an 8-bit channel.
uint32_t Channel(float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void SetCurrentEnemy(int model, bool flagged, bool wrecked) {
  SelectEnemyCar(0);
  EnnemyCar& car = EnnemyCars[0];
  car.model = model < 0 ? 0 : model;
  car.aiDriver.flags[kDriverFlagShock] = flagged ? 1 : 0;
  car.aiDriver.patternClock = 0.0f;
  car.hull.SetAllZones(100.0f);
  if (wrecked) car.hull.SetZone(2, 0.0f);
}

class PostProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::EnsureWindow();
    rt::ResizeWindow(1280, 800);
    SetDisplayMetricsForTest(nullptr);
    ResetDisplayGeometry();
    rt::StartRenderer();
    ASSERT_TRUE(RendererUsable) << GetRenderErrorText();
    white_ = rt::MakePicture(32, 32, kWhite);
    black_ = rt::MakePicture(32, 32, kBlack);
    UsePictures(white_, black_);
    CurrentOptions.noChromaShift = 1;
    SetPostBrightness(1.0f);
    CurrentTrip.roadLayoutCode = 48;
    SetCurrentEnemy(-1, false, false);
    PutScreenState(ScreenState::MainMenu, ScreenState::MainMenu, 1.0f);
    SetTimeScale(1.0f);
    SetFrameDelta(1.0f / 30.0f);
  }
  void TearDown() override {
    PostProcessShader.allowedSkips = PostProcessShaderProgram::kVariants - 1;
    CurrentOptions.noChromaShift = 0;
    CurrentTrip.roadLayoutCode = 48;
    SetCurrentEnemy(-1, false, false);
    SetDisplayMetricsForTest(nullptr);
    ResetDisplayGeometry();
    SetEndingState(ScreenState::MainMenu);
    rt::StopRenderer();
    rt::ResizeWindow(1280, 800);
  }
  // Overlay and scan lines; the no-chroma pictures stay plain white and black.
  void UsePictures(TextureRecord* overlay, TextureRecord* scan) {
    SetPostPictures(overlay, scan, white_, black_);
  }
  static void Fill(TextureRecord* picture, float x = 0.0f, float y = 0.0f) {
    Sprite s;
    s.texture = picture;
    s.x = x;
    s.y = y;
    s.flags = static_cast<uint8_t>(s.flags & ~kSpriteCentred);
    DrawSprites(&s, 1, 0, 0);
  }

  // One frame of a full-screen scene and, when there is one, a glow picture
  // drawn into the glow target, with the scan lines starting at `phase`.
  static void DrawFrame(TextureRecord* scene, TextureRecord* glow, float phase) {
    ScanLines.phase = phase;
    BeginFrame();
    Fill(scene);
    if (glow != nullptr) {
      SelectGlowTarget();
      Fill(glow);
    }
    EndFrame();
  }

  TextureRecord* white_ = nullptr;
  TextureRecord* black_ = nullptr;
};

TEST_F(PostProcess, CompositeIsGlowPlusGradedSceneTimesScanLinesPlusOverlay) {
  struct Case {
    const char* name;
    uint32_t scene, glow, overlay, scan;
    float brightness;
    int layout;
    bool noChroma;
    uint32_t expected;
  };
  const Case cases[] = {
      {"plain pictures: scene times brightness", 0xFFC86432u, kBlack, 0, 0, 0.5f, 48, true, 0xFF643219u},
      {"glow added once", 0xFFC86432u, 0xFF282828u, 0, 0, 0.8f, 48, true, 0xFFC87850u},
      {"glow added three times on hazard layouts", 0xFF404040u, 0xFF202020u, 0, 0, 1.0f, 2, true, 0xFFA0A0A0u},
      {"overlay plus scan lines multiply", 0xFFC86432u, kBlack, 0xFF404040u, 0xFF404040u, 1.0f, 48, false,
       0xFF643219u},
      {"their alphas scale the blend over black", 0xFFC8C8C8u, kBlack, 0x40FFFFFFu, 0x00000000u, 1.0f, 48, false,
       0xFF646464u},
  };
  for (const Case& c : cases) {
    CurrentOptions.noChromaShift = c.noChroma ? 1 : 0;
    SetPostBrightness(c.brightness);
    CurrentTrip.roadLayoutCode = c.layout;
    UsePictures(rt::MakePicture(32, 32, c.overlay), rt::MakePicture(32, 32, c.scan));
    BeginFrame();
    Fill(rt::MakePicture(1280, 800, c.scene));
    SelectGlowTarget();
    Fill(rt::MakePicture(1280, 800, c.glow));
    EndFrame();
    rt::Frame f = rt::ReadBack();
    ASSERT_EQ(f.width, 1280);
    ASSERT_EQ(f.height, 800);
    // Away from the edges, where the channel shift cannot reach.
    EXPECT_TRUE(rt::Near(f.At(640, 400), c.expected, 3)) << c.name << " got " << rt::Hex(f.At(640, 400));
    EXPECT_TRUE(rt::Near(f.At(100, 700), c.expected, 3)) << c.name << " got " << rt::Hex(f.At(100, 700));
  }
}

// A scene with every channel varying across the screen, and pictures whose
// alpha varies, so that no composite term is constant.
uint32_t Ramp(int x, int y) {
  return 0xFF000000u | (static_cast<uint32_t>(x * 255 / 1279) << 16) | (static_cast<uint32_t>(y * 255 / 799) << 8) |
         static_cast<uint32_t>((x + y) & 0xFF);
}
uint32_t OverlayRamp(int x, int y) { return (static_cast<uint32_t>((x * 7 + y) & 0xFF) << 24) | 0x00C0A080u; }
uint32_t ScanRamp(int, int y) { return (y % 2 ? 0x60000000u : 0xFF000000u) | 0x00FFFFFFu; }

// A frame whose glow target holds only its clear is composited by the twin
// program that knows the glow target's value; the same frame with the glow
// target selected (nothing drawn: it stays black, but now it is read) must
// give the same pixels, bit for bit, with and without the channel shift, on
// plain and hazard layouts (glow strength 1 and 3), at two brightnesses.
TEST_F(PostProcess, AClearGlowTargetIsNotReadAndTheFrameIsTheSame) {
  ASSERT_TRUE(PostProcessShader.HasTwin(PostProcessShaderProgram::kGlowTargetClear));
  struct Case {
    bool noChroma;
    int layout;
    float brightness;
  };
  const Case cases[] = {{true, 48, 1.0f}, {false, 48, 1.0f}, {false, 2, 0.7f}, {true, 2, 1.3f}};
  TextureRecord* scene = rt::MakePicture(1280, 800, Ramp);
  UsePictures(rt::MakePicture(1280, 800, OverlayRamp), rt::MakePicture(64, 64, ScanRamp));
  for (const Case& c : cases) {
    const std::string name = std::string(c.noChroma ? "no shift" : "shift") + ", layout " + std::to_string(c.layout);
    CurrentOptions.noChromaShift = c.noChroma ? 1 : 0;
    CurrentTrip.roadLayoutCode = c.layout;
    SetPostBrightness(c.brightness);
    rt::Frame frames[2];
    for (int read = 0; read < 2; ++read) {
      ScanLines.phase = 0.3f;
      BeginFrame();
      Fill(scene);
      if (read == 1) SelectGlowTarget();
      EXPECT_EQ(IsGlowTargetClear(), read == 0) << name;
      EndFrame();
      EXPECT_EQ(PostProcessShader.SelectedVariant() & PostProcessShaderProgram::kGlowTargetClear,
                read == 0 ? PostProcessShaderProgram::kGlowTargetClear : 0)
          << name;
      frames[read] = rt::ReadBack();
    }
    ASSERT_EQ(frames[0].pixels.size(), frames[1].pixels.size()) << name;
    size_t differing = 0;
    for (size_t i = 0; i < frames[0].pixels.size(); ++i) differing += frames[0].pixels[i] != frames[1].pixels[i];
    EXPECT_EQ(differing, 0u) << name;
  }
}

// The value of a tuning float, by name, set for the test's length.
class ScopedTuningFloat {
 public:
  ScopedTuningFloat(const char* name, float value) {
    for (int i = 0; i < kTuningValueInfoCount; ++i)
      if (std::string(kTuningValueInfo[i].name) == name && !kTuningValueInfo[i].isInt)
        value_ = static_cast<float*>(kTuningValueInfo[i].global);
    if (value_) {
      old_ = *value_;
      *value_ = value;
    }
  }
  ~ScopedTuningFloat() {
    if (value_) *value_ = old_;
  }
  bool Found() const { return value_ != nullptr; }

 private:
  float* value_ = nullptr;
  float old_ = 0.0f;
};

// With the no-chroma-shift option the composite reads the scene once, not at
// three offsets of zero. The same frame drawn with the option off, the shift
// set to zero and the same light pictures (so only the program differs) must
// give the same pixels, bit for bit, with the glow target clear and read.
TEST_F(PostProcess, WithoutTheChannelShiftTheSceneIsReadOnceAndTheFrameIsTheSame) {
  using P = PostProcessShaderProgram;
  ASSERT_TRUE(PostProcessShader.HasTwin(P::kNoChannelShift));
  ASSERT_TRUE(PostProcessShader.HasTwin(P::kNoChannelShift | P::kGlowTargetClear));
  ScopedTuningFloat shiftX("kChromaOffsetX", 0.0f), shiftY("kChromaOffsetY", 0.0f);
  ASSERT_TRUE(shiftX.Found() && shiftY.Found());
  // The programs that filter every read, as this comparison was made for.
  PostProcessShader.allowedSkips &= ~P::kTexelAligned;
  TextureRecord* scene = rt::MakePicture(1280, 800, Ramp);
  TextureRecord* overlay = rt::MakePicture(1280, 800, OverlayRamp);
  TextureRecord* scan = rt::MakePicture(64, 64, ScanRamp);
  // The option's plain pictures replaced by the same light pictures.
  SetPostPictures(overlay, scan, overlay, scan);
  CurrentTrip.roadLayoutCode = 2;
  SetPostBrightness(0.9f);
  for (int readGlow = 0; readGlow < 2; ++readGlow) {
    rt::Frame frames[2];
    for (int option = 0; option < 2; ++option) {
      CurrentOptions.noChromaShift = option;
      ScanLines.phase = 1.1f;
      BeginFrame();
      Fill(scene);
      if (readGlow) SelectGlowTarget();
      EndFrame();
      // The scan lines' rows are one colour each: both programs read their column.
      EXPECT_EQ(PostProcessShader.SelectedVariant(),
                (option ? P::kNoChannelShift : 0) | (readGlow ? 0 : P::kGlowTargetClear) | P::kScanColumn);
      frames[option] = rt::ReadBack();
    }
    ASSERT_EQ(frames[0].pixels.size(), frames[1].pixels.size());
    size_t differing = 0;
    for (size_t i = 0; i < frames[0].pixels.size(); ++i) differing += frames[0].pixels[i] != frames[1].pixels[i];
    EXPECT_EQ(differing, 0u) << (readGlow ? "glow read" : "glow clear");
  }
}

// With the no-chroma-shift option the two light pictures are flat white and
// flat black: their sum multiplies by exactly one, and the composite leaves
// both out. Each pair of light pictures is drawn with the option on (the
// twin that reads the scene once, and leaves the light out when the pair
// allows it) and with the option off, the shift set to zero and the same
// pictures as overlay and scan lines (the main program, which reads
// everything): the frames must be the same, bit for bit, with the glow target
// clear and with glow drawn, on plain and hazard layouts.
uint32_t WhiteButOneGrey(int x, int y) { return x == 5 && y == 7 ? 0xFFF0F0F0u : kWhite; }

TEST_F(PostProcess, FlatLightPicturesAreNotReadAndTheFrameIsTheSame) {
  using P = PostProcessShaderProgram;
  ASSERT_TRUE(PostProcessShader.HasTwin(P::kNoChannelShift | P::kConstantLight));
  ASSERT_TRUE(PostProcessShader.HasTwin(P::kNoChannelShift | P::kConstantLight | P::kGlowTargetClear));
  ScopedTuningFloat shiftX("kChromaOffsetX", 0.0f), shiftY("kChromaOffsetY", 0.0f);
  ASSERT_TRUE(shiftX.Found() && shiftY.Found());
  struct Case {
    const char* name;
    TextureRecord* overlay;
    TextureRecord* scan;
    bool constant;
  };
  const Case cases[] = {
      {"white over black", white_, black_, true},
      {"black over white", black_, white_, true},
      {"opaque white over clear black", white_, rt::MakePicture(8, 8, 0x00000000u), true},
      {"each channel from either picture", rt::MakePicture(16, 4, 0xFFFF00FFu), rt::MakePicture(4, 16, 0x0000FF00u),
       true},
      {"a channel from both", rt::MakePicture(16, 16, 0xFFFFFFFFu), rt::MakePicture(16, 16, 0xFF000100u), false},
      {"half alpha each", rt::MakePicture(16, 16, 0x80FFFFFFu), rt::MakePicture(16, 16, 0x7F000000u), false},
      {"half grey each", rt::MakePicture(16, 16, 0xFF808080u), rt::MakePicture(16, 16, 0xFF7F7F7Fu), false},
      {"one texel not white", rt::MakePicture(16, 16, WhiteButOneGrey), black_, false},
  };
  TextureRecord* scene = rt::MakePicture(1280, 800, Ramp);
  TextureRecord* glow = rt::MakePicture(1280, 800, OverlayRamp);
  for (const Case& c : cases) {
    for (int layout : {48, 2}) {
      for (int readGlow = 0; readGlow < 2; ++readGlow) {
        const std::string name =
            std::string(c.name) + ", layout " + std::to_string(layout) + (readGlow ? ", glow" : ", no glow");
        SetPostPictures(c.overlay, c.scan, c.overlay, c.scan);
        CurrentTrip.roadLayoutCode = layout;
        SetPostBrightness(layout == 2 ? 1.2f : 0.8f);
        rt::Frame frames[2];
        for (int option = 0; option < 2; ++option) {
          CurrentOptions.noChromaShift = option;
          DrawFrame(scene, readGlow ? glow : nullptr, 0.7f);
          // Every scan lines picture here is flat, so one colour per row: where
          // the light is read, its column is.
          const int expected = (option ? P::kNoChannelShift : 0) | (readGlow ? 0 : P::kGlowTargetClear) |
                               (option && c.constant ? P::kConstantLight : P::kScanColumn);
          EXPECT_EQ(PostProcessShader.SelectedVariant(), expected) << name << ", option " << option;
          frames[option] = rt::ReadBack();
        }
        ASSERT_EQ(frames[0].pixels.size(), frames[1].pixels.size()) << name;
        size_t differing = 0;
        for (size_t i = 0; i < frames[0].pixels.size(); ++i)
          differing += frames[0].pixels[i] != frames[1].pixels[i];
        EXPECT_EQ(differing, 0u) << name;
      }
    }
  }
}

// A composite whose alpha is at least 1 everywhere (the light pictures'
// smallest alphas add up to half or more) is drawn without blending: over the
// cleared back buffer blending would change nothing. The same frame with one
// overlay texel of alpha 0 in the bottom-right corner, where the scene is bright
// (so it must blend), must give the same pixels, bit for bit, everywhere but
// near that corner; with and
// without the channel shift, glow drawn or not, plain and hazard layouts.
uint32_t OpaqueOverlay(int x, int y) { return 0xFF000000u | (OverlayRamp(x, y) & 0xFFFFFFu); }
uint32_t OpaqueOverlayButTheCorner(int x, int y) {
  return x == 1279 && y == 799 ? 0x00C0A080u : OpaqueOverlay(x, y);
}
uint32_t FaintScanLines(int x, int y) { return 0x10000000u | (ScanRamp(x, y) & 0xFFFFFFu); }

TEST_F(PostProcess, AnOpaqueCompositeIsNotBlendedAndTheFrameIsTheSame) {
  TextureRecord* scene = rt::MakePicture(1280, 800, Ramp);
  TextureRecord* glow = rt::MakePicture(1280, 800, OverlayRamp);
  TextureRecord* scan = rt::MakePicture(64, 64, FaintScanLines);
  TextureRecord* overlays[2] = {rt::MakePicture(1280, 800, OpaqueOverlay),
                                rt::MakePicture(1280, 800, OpaqueOverlayButTheCorner)};
  struct Case {
    bool noChroma;
    int layout;
    float brightness;
    bool glow;
  };
  const Case cases[] = {
      {false, 48, 1.0f, false}, {false, 2, 0.7f, true}, {true, 48, 1.3f, true}, {true, 2, 1.0f, false}};
  for (const Case& c : cases) {
    const std::string name = std::string(c.noChroma ? "no shift" : "shift") + ", layout " +
                             std::to_string(c.layout) + (c.glow ? ", glow" : "");
    CurrentOptions.noChromaShift = c.noChroma ? 1 : 0;
    CurrentTrip.roadLayoutCode = c.layout;
    SetPostBrightness(c.brightness);
    rt::Frame frames[2];
    for (int blended = 0; blended < 2; ++blended) {
      SetPostPictures(overlays[blended], scan, overlays[blended], scan);
      DrawFrame(scene, c.glow ? glow : nullptr, 0.4f);
      frames[blended] = rt::ReadBack();
    }
    ASSERT_EQ(frames[0].pixels.size(), frames[1].pixels.size()) << name;
    size_t differing = 0, nearCorner = 0;
    for (int y = 0; y < frames[0].height; ++y)
      for (int x = 0; x < frames[0].width; ++x) {
        if (frames[0].At(x, y) == frames[1].At(x, y)) continue;
        if (x >= 1276 && y >= 796) ++nearCorner; else ++differing;
      }
    EXPECT_EQ(differing, 0u) << name;
    // The corner itself blends its texel's zero alpha: the two frames do differ there.
    EXPECT_GT(nearCorner, 0u) << name;
  }
}

// A composite that fills the window at the scene's size is drawn straight
// into the window, without the back buffer's own target and the present's
// copy. The same frame drawn both ways must give the same pixels, bit for bit,
// in the back buffer's read-back and in the window the present shows, with
// the channel shift on and off, glow drawn and clear, the composite blended
// and opaque.
TEST_F(PostProcess, AFrameDrawnStraightIntoTheWindowIsTheSame) {
  TextureRecord* scene = rt::MakePicture(1280, 800, Ramp);
  TextureRecord* glow = rt::MakePicture(1280, 800, OverlayRamp);
  TextureRecord* scan = rt::MakePicture(64, 64, ScanRamp);
  TextureRecord* overlays[2] = {rt::MakePicture(1280, 800, OverlayRamp), rt::MakePicture(1280, 800, OpaqueOverlay)};
  struct Case {
    bool noChroma;
    int layout;
    float brightness;
    bool glow;
    int overlay;
  };
  const Case cases[] = {{false, 48, 1.0f, false, 0},
                        {false, 2, 0.7f, true, 0},
                        {true, 48, 1.3f, true, 1},
                        {false, 2, 1.0f, false, 1}};
  for (const Case& c : cases) {
    const std::string name = std::string(c.noChroma ? "no shift" : "shift") + ", layout " +
                             std::to_string(c.layout) + (c.glow ? ", glow" : "") +
                             (c.overlay ? ", opaque" : ", blended");
    CurrentOptions.noChromaShift = c.noChroma ? 1 : 0;
    CurrentTrip.roadLayoutCode = c.layout;
    SetPostBrightness(c.brightness);
    SetPostPictures(overlays[c.overlay], scan, overlays[c.overlay], scan);
    rt::Frame frames[2], shown[2];
    for (int inWindow = 0; inWindow < 2; ++inWindow) {
      AllowBackBufferInWindow(inWindow == 1);
      gfx::CapturePresentsForTest(true);
      DrawFrame(scene, c.glow ? glow : nullptr, 0.6f);
      gfx::CapturePresentsForTest(false);
      if (inWindow == 1 && !gfx::IsBackBufferInWindow()) {
        AllowBackBufferInWindow(true);
        GTEST_SKIP() << "this GL cannot turn the window's rows";
      }
      EXPECT_EQ(gfx::IsBackBufferInWindow(), inWindow == 1) << name;
      frames[inWindow] = rt::ReadBack();
      ASSERT_TRUE(gfx::GetLastPresentedFrame(shown[inWindow].pixels, shown[inWindow].width, shown[inWindow].height));
    }
    AllowBackBufferInWindow(true);
    std::string first;
    EXPECT_EQ(rt::CountDifferences(frames[0], frames[1], &first), 0) << name << ": " << first;
    EXPECT_EQ(rt::CountDifferences(shown[0], shown[1], &first), 0) << name << ": " << first;
    EXPECT_EQ(rt::CountDifferences(frames[0], shown[1], &first), 0) << name << ": " << first;
    // The frame is not flat: a mirrored or shifted window would differ.
    EXPECT_NE(frames[1].At(100, 100), frames[1].At(100, 700)) << name;
  }
}

void SetDesktop(int w, int h);

// Pictures whose every texel differs from its neighbours in every channel, so
// that a filtered read that took anything of a neighbour would show.
uint32_t Noise(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(y) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 13;
  const uint32_t checker = ((x ^ y) & 1) ? 0x808080u : 0u;
  return 0xFF000000u | ((h & 0x7F7F7Fu) + checker);
}
uint32_t NoisyOverlay(int x, int y) { return (Noise(y, x) & 0xFFFFFFu) | (((x + 3 * y) & 1) ? 0xFF000000u : 0x30000000u); }
uint32_t OpaqueNoisyOverlay(int x, int y) { return Noise(y, x) | 0xFF000000u; }

// Frames drawn with rasterising off (the device takes every call and fills no
// pixel) leave nothing behind: the first frame rasterised after them gives the
// same pixels, bit for bit, in the read-back and in the window, as the same
// frame after rasterised frames, whether the frames left out drew glow or not
// and the shown one draws glow or not, through the back buffer's own target
// and straight into the window. While rasterising is off, nothing of a frame
// is read back or captured: its pixels are not the frame's.
TEST_F(PostProcess, AFrameAfterUnrasterisedFramesIsTheSame) {
  TextureRecord* shownScene = rt::MakePicture(1280, 800, Ramp);
  TextureRecord* otherScene = rt::MakePicture(1280, 800, Noise);
  TextureRecord* glow = rt::MakePicture(1280, 800, OverlayRamp);
  UsePictures(rt::MakePicture(1280, 800, OverlayRamp), rt::MakePicture(64, 64, ScanRamp));
  CurrentOptions.noChromaShift = 0;
  CurrentTrip.roadLayoutCode = 2;  // glow three times over
  struct Case {
    bool inWindow;
    bool glowLeftOut;  // the frames left out draw glow
    bool glowShown;    // the frame shown draws glow
  };
  const Case cases[] = {{false, true, false}, {false, false, true}, {true, true, false},
                        {true, true, true},   {true, false, true},  {true, false, false}};
  // A GL that cannot turn the window's rows keeps the back buffer a target.
  AllowBackBufferInWindow(true);
  DrawFrame(otherScene, nullptr, 0.9f);
  const bool windowCanHoldIt = gfx::IsBackBufferInWindow();
  for (const Case& c : cases) {
    if (c.inWindow && !windowCanHoldIt) continue;
    const std::string name = std::string(c.inWindow ? "in the window" : "own back buffer") +
                             (c.glowLeftOut ? ", glow left out" : "") + (c.glowShown ? ", glow shown" : "");
    AllowBackBufferInWindow(c.inWindow);
    rt::Frame frames[2], shown[2];
    for (int rasterised = 0; rasterised < 2; ++rasterised) {
      // Two frames of other pictures before the one compared.
      gfx::SetRasterising(rasterised == 1);
      gfx::CapturePresentsForTest(true);
      for (int i = 0; i < 2; ++i) {
        const uint64_t leftOut = gfx::GetCounters().unrasterisedDraws;
        DrawFrame(otherScene, c.glowLeftOut ? glow : nullptr, 0.9f);
        EXPECT_EQ(gfx::GetCounters().unrasterisedDraws > leftOut, rasterised == 0) << name;
        rt::Frame unknown = rt::ReadBack();
        std::vector<uint32_t> px;
        int w = 0, h = 0;
        EXPECT_EQ(unknown.pixels.empty(), rasterised == 0) << name;
        EXPECT_EQ(gfx::GetLastPresentedFrame(px, w, h), rasterised == 1) << name;
      }
      gfx::SetRasterising(true);
      DrawFrame(shownScene, c.glowShown ? glow : nullptr, 0.4f);
      gfx::CapturePresentsForTest(false);
      EXPECT_EQ(gfx::IsBackBufferInWindow(), c.inWindow) << name;
      frames[rasterised] = rt::ReadBack();
      ASSERT_EQ(frames[rasterised].width, 1280) << name;
      ASSERT_TRUE(gfx::GetLastPresentedFrame(shown[rasterised].pixels, shown[rasterised].width,
                                             shown[rasterised].height))
          << name;
    }
    std::string first;
    EXPECT_EQ(rt::CountDifferences(frames[0], frames[1], &first), 0) << name << ": " << first;
    EXPECT_EQ(rt::CountDifferences(shown[0], shown[1], &first), 0) << name << ": " << first;
    // The frame is not flat.
    EXPECT_NE(frames[1].At(100, 100), frames[1].At(100, 700)) << name;
  }
  AllowBackBufferInWindow(true);
}

// The glow target cleared in a frame that is not rasterised and then selected,
// with nothing drawn into it, in a rasterised frame is read by the composite as
// its clear, not as the glow an earlier rasterised frame left there: the same
// frames all rasterised give the same pixels, through the back buffer's own
// target and straight into the window.
TEST_F(PostProcess, AGlowClearLeftOutIsWhatTheNextShownFrameReads) {
  TextureRecord* scene = rt::MakePicture(1280, 800, Ramp);
  TextureRecord* glow = rt::MakePicture(1280, 800, OverlayRamp);
  UsePictures(rt::MakePicture(1280, 800, OverlayRamp), rt::MakePicture(64, 64, ScanRamp));
  CurrentOptions.noChromaShift = 0;
  AllowBackBufferInWindow(true);
  DrawFrame(scene, nullptr, 0.9f);
  const bool windowCanHoldIt = gfx::IsBackBufferInWindow();
  for (const bool inWindow : {false, true}) {
    if (inWindow && !windowCanHoldIt) continue;
    const std::string name = inWindow ? "in the window" : "own back buffer";
    AllowBackBufferInWindow(inWindow);
    rt::Frame frames[2];
    for (int rasterised = 0; rasterised < 2; ++rasterised) {
      // A shown frame leaves glow in the glow target; then one frame draws glow
      // and the next one only clears it (as the frame after glow does).
      gfx::SetRasterising(true);
      DrawFrame(scene, glow, 0.2f);
      gfx::SetRasterising(rasterised == 1);
      DrawFrame(scene, glow, 0.5f);
      DrawFrame(scene, nullptr, 0.7f);
      EXPECT_TRUE(IsGlowTargetClear()) << name;
      gfx::SetRasterising(true);
      ScanLines.phase = 0.3f;
      BeginFrame();
      Fill(scene);
      SelectGlowTarget();  // read, nothing drawn
      EndFrame();
      frames[rasterised] = rt::ReadBack();
      ASSERT_EQ(frames[rasterised].width, 1280) << name;
    }
    std::string first;
    EXPECT_EQ(rt::CountDifferences(frames[0], frames[1], &first), 0) << name << ": " << first;
  }
  AllowBackBufferInWindow(true);
}

// A frame drawn texel for pixel reads the texels that need no filtering as
// texels: the same frame drawn by the programs that filter every read must
// give the same pixels, bit for bit, with the channel shift (red two texels
// right, green one and a half down) and without, glow read and clear, the
// overlay blended and opaque, on plain and hazard layouts.
TEST_F(PostProcess, ATexelForPixelFrameReadsTexelsAndTheFrameIsTheSame) {
  using P = PostProcessShaderProgram;
  ASSERT_TRUE(PostProcessShader.HasTwin(P::kTexelAligned));
  ASSERT_TRUE(PostProcessShader.HasTwin(P::kTexelAligned | P::kGlowTargetClear));
  TextureRecord* scene = rt::MakePicture(1280, 800, Noise);
  TextureRecord* glow = rt::MakePicture(1280, 800, [](int x, int y) { return Noise(x + 7, y + 3) & 0xFF3F3F3Fu; });
  TextureRecord* scan = rt::MakePicture(64, 64, ScanRamp);
  TextureRecord* overlays[2] = {rt::MakePicture(1280, 800, NoisyOverlay), rt::MakePicture(1280, 800, OpaqueNoisyOverlay)};
  struct Case {
    bool noChroma;
    int layout;
    bool glow;
    int overlay;
  };
  const Case cases[] = {{false, 48, false, 1}, {false, 2, true, 0}, {false, 48, true, 1}, {true, 2, true, 0}, {true, 48, false, 1}};
  for (const Case& c : cases) {
    const std::string name = std::string(c.noChroma ? "no shift" : "shift") + ", layout " +
                             std::to_string(c.layout) + (c.glow ? ", glow" : "") +
                             (c.overlay ? ", opaque" : ", blended");
    CurrentOptions.noChromaShift = c.noChroma ? 1 : 0;
    CurrentTrip.roadLayoutCode = c.layout;
    SetPostBrightness(0.9f);
    // The option's pictures are the same light pictures, so only the program differs.
    SetPostPictures(overlays[c.overlay], scan, overlays[c.overlay], scan);
    rt::Frame frames[2];
    for (int texels = 0; texels < 2; ++texels) {
      PostProcessShader.allowedSkips = texels ? P::kVariants - 1 : (P::kVariants - 1) & ~P::kTexelAligned;
      DrawFrame(scene, c.glow ? glow : nullptr, 0.35f);
      EXPECT_EQ(PostProcessShader.SelectedVariant() & P::kTexelAligned, texels ? P::kTexelAligned : 0) << name;
      frames[texels] = rt::ReadBack();
    }
    std::string first;
    EXPECT_EQ(rt::CountDifferences(frames[0], frames[1], &first), 0) << name << ": " << first;
  }
}

// Scan lines of one colour along each row (any alpha), and the same with one
// texel that differs from its row.
uint32_t RowNoise(int, int y) { return (Noise(0, y) & 0xFFFFFFu) | (y % 3 ? 0xFF000000u : 0x50000000u); }
uint32_t RowNoiseButOne(int x, int y) { return x == 37 && y == 11 ? 0xFF102030u : RowNoise(x, y); }

// Writes rows of one colour each (seeded) into a picture and bumps its
// generation, as a changed picture does.
void FillRows(TextureRecord* record, uint32_t seed) {
  plat::Texture& t = *record->texture;
  for (int y = 0; y < t.height; ++y) {
    const uint32_t c = Noise(static_cast<int>(seed), y) ^ (y % 4 ? 0u : 0x7F000000u);
    for (int x = 0; x < t.width; ++x) {
      const size_t i = (static_cast<size_t>(y) * t.width + x) * 4;
      t.pixels[i + 0] = c & 0xFF;
      t.pixels[i + 1] = (c >> 8) & 0xFF;
      t.pixels[i + 2] = (c >> 16) & 0xFF;
      t.pixels[i + 3] = (c >> 24) & 0xFF;
    }
  }
  ++t.generation;
}

// Scan lines of one colour along each row are read as their first column
// alone, a picture one texel wide: the same frame drawn by the programs that
// read the whole picture must give the same pixels, bit for bit, at scan-line
// phases that fall between rows, with the scan lines' stage point-sampled and
// filtered (the pass keeps the filter the screens left there), with the
// channel shift and without, glow read and clear, the overlay blended and
// opaque, for a picture of the scene's size and a small one that wraps.
TEST_F(PostProcess, ScanLinesOfOneColourPerRowAreReadAsAColumnAndTheFrameIsTheSame) {
  using P = PostProcessShaderProgram;
  ASSERT_TRUE(PostProcessShader.HasTwin(P::kScanColumn | P::kTexelAligned | P::kGlowTargetClear));
  ASSERT_TRUE(PostProcessShader.HasTwin(P::kScanColumn));
  TextureRecord* scene = rt::MakePicture(1280, 800, Noise);
  TextureRecord* glow = rt::MakePicture(1280, 800, [](int x, int y) { return Noise(x + 5, y + 9) & 0xFF3F3F3Fu; });
  TextureRecord* scans[2] = {rt::MakePicture(1280, 800, RowNoise), rt::MakePicture(64, 64, RowNoise)};
  TextureRecord* overlays[2] = {rt::MakePicture(1280, 800, NoisyOverlay), rt::MakePicture(1280, 800, OpaqueNoisyOverlay)};
  struct Case {
    bool noChroma;
    bool glow;
    int overlay;
    int scan;
    float phase;
    bool filtered;
  };
  const Case cases[] = {{false, false, 1, 0, 0.35f, false}, {false, true, 0, 0, 1.77f, true},
                        {false, false, 0, 1, 0.61f, true},  {false, false, 1, 1, 0.61f, false},
                        {true, true, 1, 0, 1.13f, true},    {true, false, 0, 1, 0.05f, false}};
  for (const Case& c : cases) {
    const std::string name = std::string(c.noChroma ? "no shift" : "shift") + (c.glow ? ", glow" : "") +
                             (c.overlay ? ", opaque" : ", blended") + (c.scan ? ", small scan lines" : "") +
                             ", phase " + std::to_string(c.phase) + (c.filtered ? ", filtered" : ", point");
    CurrentOptions.noChromaShift = c.noChroma ? 1 : 0;
    SetPostBrightness(0.9f);
    // The option's pictures are the same light pictures, so only the program differs.
    SetPostPictures(overlays[c.overlay], scans[c.scan], overlays[c.overlay], scans[c.scan]);
    rt::Frame frames[2];
    for (int column = 0; column < 2; ++column) {
      PostProcessShader.allowedSkips = column ? P::kVariants - 1 : (P::kVariants - 1) & ~P::kScanColumn;
      if (c.filtered)
        SetLinearFiltering(2);
      else
        SetPointFiltering(2);
      DrawFrame(scene, c.glow ? glow : nullptr, c.phase);
      EXPECT_EQ(PostProcessShader.SelectedVariant() & P::kScanColumn, column ? P::kScanColumn : 0) << name;
      frames[column] = rt::ReadBack();
    }
    std::string first;
    EXPECT_EQ(rt::CountDifferences(frames[0], frames[1], &first), 0) << name << ": " << first;
  }
}

// The column follows the picture: rows that change colour are read as they
// now are, and a picture whose rows are no longer one colour each (one texel
// differs) is read whole.
TEST_F(PostProcess, TheScanLinesColumnFollowsThePictureAndAMixedRowIsReadWhole) {
  using P = PostProcessShaderProgram;
  CurrentOptions.noChromaShift = 0;
  TextureRecord* scene = rt::MakePicture(1280, 800, Noise);
  TextureRecord* overlay = rt::MakePicture(1280, 800, OpaqueNoisyOverlay);
  TextureRecord* scan = rt::MakePicture(1280, 800, RowNoise);
  SetPostPictures(overlay, scan, white_, black_);
  auto frame = [&](bool column) {
    PostProcessShader.allowedSkips = column ? P::kVariants - 1 : (P::kVariants - 1) & ~P::kScanColumn;
    DrawFrame(scene, nullptr, 0.42f);
    return rt::ReadBack();
  };
  std::string first;
  const rt::Frame before = frame(true);
  EXPECT_NE(PostProcessShader.SelectedVariant() & P::kScanColumn, 0);
  EXPECT_EQ(rt::CountDifferences(before, frame(false), &first), 0) << first;
  for (uint32_t seed : {11u, 12u}) {
    FillRows(scan, seed);
    const rt::Frame changed = frame(true);
    EXPECT_NE(PostProcessShader.SelectedVariant() & P::kScanColumn, 0) << "seed " << seed;
    EXPECT_GT(rt::CountDifferences(before, changed, &first), 0) << "seed " << seed << ": the new rows show";
    EXPECT_EQ(rt::CountDifferences(changed, frame(false), &first), 0) << "seed " << seed << ": " << first;
  }
  SetPostPictures(overlay, rt::MakePicture(1280, 800, RowNoiseButOne), white_, black_);
  frame(true);
  EXPECT_EQ(PostProcessShader.SelectedVariant() & P::kScanColumn, 0) << "a row with one other texel";
}

// A red shift that is not a whole number of texels, a scaled picture and an
// overlay of another size are filtered as before.
TEST_F(PostProcess, FramesThatAreNotTexelForPixelFilterEveryRead) {
  using P = PostProcessShaderProgram;
  CurrentOptions.noChromaShift = 0;
  TextureRecord* scene = rt::MakePicture(1280, 800, Noise);
  TextureRecord* overlay = rt::MakePicture(1280, 800, OpaqueNoisyOverlay);
  SetPostPictures(overlay, rt::MakePicture(64, 64, ScanRamp), white_, black_);
  auto variant = [&]() {
    BeginFrame();
    Fill(scene);
    EndFrame();
    return PostProcessShader.SelectedVariant() & P::kTexelAligned;
  };
  EXPECT_EQ(variant(), P::kTexelAligned) << "the game's own shift";
  {
    ScopedTuningFloat shiftX("kChromaOffsetX", 2.5f);
    ASSERT_TRUE(shiftX.Found());
    EXPECT_EQ(variant(), 0) << "half a texel";
  }
  SetPostPictures(rt::MakePicture(640, 400, OpaqueNoisyOverlay), rt::MakePicture(64, 64, ScanRamp), white_, black_);
  EXPECT_EQ(variant(), 0) << "a smaller overlay";
  SetPostPictures(overlay, rt::MakePicture(64, 64, ScanRamp), white_, black_);
  SetDesktop(1920, 1080);
  ASSERT_TRUE(SizeForDisplayMode(2));
  rt::ResizeWindow(1920, 1080);
  EXPECT_EQ(variant(), 0) << "letterboxed";
}

// The game's own plain pictures (kept as image files) are the flat pair: the
// option's frames leave the light out.
TEST_F(PostProcess, TheBuiltInPlainPicturesLeaveTheLightOut) {
  using P = PostProcessShaderProgram;
  rt::StartRenderer();
  ASSERT_TRUE(RendererUsable);
  PutScreenState(ScreenState::Logo, ScreenState::Logo, 1.0f);
  for (int i = 0; i < 8; ++i) CreatePendingTextures();
  PutScreenState(ScreenState::MainMenu, ScreenState::MainMenu, 1.0f);
  ASSERT_NE(GetPostWhiteTexture(), nullptr);
  ASSERT_NE(GetPostBlackTexture(), nullptr);
  for (int option = 0; option < 2; ++option) {
    CurrentOptions.noChromaShift = option;
    BeginFrame();
    EndFrame();
    EXPECT_EQ(PostProcessShader.SelectedVariant() & P::kConstantLight, option ? P::kConstantLight : 0)
        << "option " << option;
  }
}

// Glow drawn on one frame is gone on the next that draws none: the frame's
// start clears the target once, and it stays clear, unread, after that.
TEST_F(PostProcess, GlowDrawnOnceIsClearedOnceAndStaysClear) {
  CurrentOptions.noChromaShift = 1;
  TextureRecord* glow = rt::MakePicture(1280, 800, 0xFF404040u);
  BeginFrame();
  SelectGlowTarget();
  Fill(glow);
  EndFrame();
  EXPECT_EQ(rt::ReadGlow().At(640, 400), 0xFF404040u);
  EXPECT_EQ(rt::ReadBack().At(640, 400), 0xFF404040u);
  for (int frame = 0; frame < 2; ++frame) {
    BeginFrame();
    EXPECT_TRUE(IsGlowTargetClear());
    EndFrame();
    const rt::Frame g = rt::ReadGlow();
    EXPECT_TRUE(std::all_of(g.pixels.begin(), g.pixels.end(), [](uint32_t p) { return (p & 0xFFFFFFu) == 0; }))
        << "frame " << frame;
    EXPECT_EQ(rt::ReadBack().At(640, 400), kBlack) << "frame " << frame;
  }
}

uint32_t LeftWhite(int x, int) { return x < 640 ? kWhite : kBlack; }
uint32_t TopWhite(int, int y) { return y < 400 ? kWhite : kBlack; }

TEST_F(PostProcess, RedShiftsRightTwoPixelsAndGreenDownOneAndAHalfOnMenus) {
  CurrentOptions.noChromaShift = 0;
  UsePictures(white_, black_);  // overlay 1, scan lines 0: the multiplier is 1
  BeginFrame();
  Fill(rt::MakePicture(1280, 800, LeftWhite));
  EndFrame();
  rt::Frame f = rt::ReadBack();
  // Columns 640 and 641 still see white in red only; 642 is black.
  EXPECT_EQ(f.At(639, 200), kWhite);
  EXPECT_EQ(f.At(640, 200), 0xFFFF0000u) << rt::Hex(f.At(640, 200));
  EXPECT_EQ(f.At(641, 200), 0xFFFF0000u) << rt::Hex(f.At(641, 200));
  EXPECT_EQ(f.At(642, 200), kBlack) << rt::Hex(f.At(642, 200));

  BeginFrame();
  Fill(rt::MakePicture(1280, 800, TopWhite));
  EndFrame();
  f = rt::ReadBack();
  EXPECT_EQ(f.At(300, 399), kWhite);
  // Row 400 samples 1.5 rows up: white green; row 401 half way; row 402 black.
  EXPECT_TRUE(rt::Near(f.At(300, 400), 0xFF00FF00u, 1)) << rt::Hex(f.At(300, 400));
  EXPECT_TRUE(rt::Near(f.At(300, 401), 0xFF008000u, 2)) << rt::Hex(f.At(300, 401));
  EXPECT_EQ(f.At(300, 402), kBlack) << rt::Hex(f.At(300, 402));
}

// The current enemy car reaches the picture: a last boss (models 100-103)
// grades the road with its own colours, and the flagged model-31 boss shakes the
// red channel sideways while it runs (not when unflagged, wrecked or another model).
TEST_F(PostProcess, TheCurrentEnemyCarGradesAndShakesTheRoad) {
  PutScreenState(ScreenState::Driving, ScreenState::Driving, 1.0f);
  SetPostBrightness(1.0f);
  struct GradeCase {
    int model;
    int triple;  // of kColourGrade
  };
  const GradeCase grades[] = {{100, 5}, {103, 5}, {5, 0}, {99, 0}};
  for (const GradeCase& g : grades) {
    SetCurrentEnemy(g.model, false, false);
    BeginFrame();
    Fill(rt::MakePicture(1280, 800, kWhite));
    EndFrame();
    const rt::Frame f = rt::ReadBack();
    ASSERT_EQ(f.width, 1280);
    const uint32_t expected = 0xFF000000u | (Channel(kColourGrade(3 * g.triple)) << 16) |
                              (Channel(kColourGrade(3 * g.triple + 1)) << 8) |
                              Channel(kColourGrade(3 * g.triple + 2));
    EXPECT_TRUE(rt::Near(f.At(640, 400), expected, 3))
        << "model " << g.model << ": " << rt::Hex(f.At(640, 400)) << " instead of " << rt::Hex(expected);
  }

  CurrentOptions.noChromaShift = 0;
  UsePictures(white_, black_);  // overlay 1, scan lines 0: the multiplier is 1
  TextureRecord* leftWhite = rt::MakePicture(1280, 800, LeftWhite);
  // The first column of row 200 whose channel (16 red, 8 green) is below half.
  auto edge = [](const rt::Frame& f, int shift) {
    for (int x = 0; x < f.width; ++x)
      if (((f.At(x, 200) >> shift) & 0xFFu) < 128u) return x;
    return f.width;
  };
  struct ShakeCase {
    const char* name;
    int model;
    bool flagged, wrecked, shakes;
  };
  const ShakeCase shakes[] = {
      {"flagged model 31", 31, true, false, true},
      {"model 31 unflagged", 31, false, false, false},
      {"flagged model 31 wrecked", 31, true, true, false},
      {"flagged model 30", 30, true, false, false},
  };
  for (const ShakeCase& c : shakes) {
    SetCurrentEnemy(c.model, c.flagged, c.wrecked);
    GameSrand(3);
    int moved = 0;
    for (int frame = 0; frame < 8; ++frame) {
      BeginFrame();
      Fill(leftWhite);
      EndFrame();
      const rt::Frame f = rt::ReadBack();
      const int red = edge(f, 16);
      EXPECT_EQ(edge(f, 8), 640) << c.name << ": green moves only up and down";
      if (c.shakes) {
        EXPECT_GE(red, 600) << c.name;
        EXPECT_LE(red, 681) << c.name;
      } else {
        EXPECT_EQ(red, 642) << c.name << ": the plain two-pixel shift";
      }
      if (red != 642) ++moved;
    }
    if (c.shakes) {
      EXPECT_GE(moved, 6) << c.name << ": the red channel stays put";
    }
  }
}

TEST_F(PostProcess, GradeAndOffsetFollowTheScreen) {
  struct Case {
    const char* name;
    int state, requested;
    int enemyModel;
    bool flagged;
    bool noChroma;
    float grade[3];           // expected modulate / brightness
    float offsetX, offsetY;   // fixed offset in design pixels, or NaN for random
    float randomX, randomY;   // bounds of a random offset (absolute, design pixels)
  };
  const float kNaN = std::nanf("");
  const Case cases[] = {
      {"menu", 3, 3, -1, false, false, {1, 1, 1}, 2.0f, 1.5f, 0, 0},
      {"menu without chroma shift", 3, 3, -1, false, true, {1, 1, 1}, 0.0f, 0.0f, 0, 0},
      {"road, km 666 in region 0: triple 0", 9, 9, -1, false, false, {0.85f, 0.95f, 1.0f}, 2.0f, 1.5f, 0, 0},
      {"boss model 100: triple 5", 10, 10, 100, false, false, {1.0f, 0.65f, 0.4f}, 2.0f, 1.5f, 0, 0},
      {"victims list leading to the menu", 26, 26, -1, false, false, {0.5f, 0.75f, 0.9f}, 2.0f, 1.5f, 0, 0},
      {"victims list leading to an ending", 26, 26, -2, false, false, {1, 1, 1}, 2.0f, 1.5f, 0, 0},
      {"fade between screens jitters", 3, 4, -1, false, false, {1, 1, 1}, kNaN, kNaN, 40, 10},
      {"switch between 9 and 10 does not", 9, 10, -1, false, false, {0.85f, 0.95f, 1.0f}, 2.0f, 1.5f, 0, 0},
      {"flagged model 31 driver shakes", 9, 9, 31, true, false, {0.85f, 0.95f, 1.0f}, kNaN, kNaN, 40, 10},
      {"fade without chroma shift stays still", 3, 4, -1, false, true, {1, 1, 1}, 0.0f, 0.0f, 0, 0},
  };
  for (const Case& c : cases) {
    PutScreenState(c.state, c.requested, 1.0f);
    // Model -2 stands for "no car, and the victims list leads to the good ending".
    SetEndingState(c.enemyModel == -2 ? ScreenState::GoodEnding : ScreenState::MainMenu);
    SetCurrentEnemy(c.enemyModel, c.flagged, false);
    CurrentOptions.noChromaShift = c.noChroma ? 1 : 0;
    SetPostBrightness(0.8f);
    BeginFrame();
    EndFrame();
    float offset[2], modulate[3], scan = 0, glow = 0;
    GetLastPostConstants(offset, modulate, &scan, &glow);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(modulate[i], 0.8f * c.grade[i], 1e-5f) << c.name << " channel " << i;
    if (!std::isnan(c.offsetX)) {
      EXPECT_NEAR(offset[0] * 1280.0f, c.offsetX, 1e-4f) << c.name;
      EXPECT_NEAR(offset[1] * 800.0f, c.offsetY, 1e-4f) << c.name;
    } else {
      EXPECT_LE(std::fabs(offset[0] * 1280.0f), c.randomX) << c.name;
      EXPECT_LE(std::fabs(offset[1] * 800.0f), c.randomY) << c.name;
      EXPECT_FALSE(offset[0] == 2.0f / 1280.0f && offset[1] == 1.5f / 800.0f) << c.name;
    }
  }
}

TEST_F(PostProcess, ScanLinePhaseAdvancesAnEighthPerSecondAndStaysBelowTwo) {
  const float dt = GetFrameTime();
  ASSERT_GT(dt, 0.0f);
  struct Case {
    float start, expected;
  };
  const Case cases[] = {
      {0.0f, dt * 0.125f},
      {1.999f, 1.999f + dt * 0.125f - 2.0f},
      {1.0f, 1.0f + dt * 0.125f},
  };
  for (const Case& c : cases) {
    ScanLines.phase = c.start;
    BeginFrame();
    EndFrame();
    EXPECT_NEAR(GetScanLinePhase(), c.expected, 1e-5f);
    EXPECT_GE(GetScanLinePhase(), 0.0f);
    EXPECT_LT(GetScanLinePhase(), 2.0f);
    float scan = 0;
    GetLastPostConstants(nullptr, nullptr, &scan, nullptr);
    EXPECT_NEAR(scan, 1.0f - GetScanLinePhase(), 1e-6f);
  }
}

void SetDesktop(int w, int h) {
  DisplayMetrics m;
  m.desktopWidth = w;
  m.desktopHeight = h;
  m.monitorCount = 1;
  m.monitorWidth[0] = w;
  m.monitorHeight[0] = h;
  m.fullScreenWidth = w;
  m.fullScreenHeight = h;
  SetDisplayMetricsForTest(&m);
}

TEST_F(PostProcess, DisplayModeTwoLetterboxesTheFittedPicture) {
  SetDesktop(1920, 1080);
  ASSERT_TRUE(SizeForDisplayMode(2));
  ASSERT_NEAR(GetViewportScaleX(), 0.9f, 1e-6f);
  ASSERT_NEAR(GetViewportScaleY(), 1.0f, 1e-6f);
  rt::ResizeWindow(1920, 1080);
  BeginFrame();
  Fill(rt::MakePicture(1280, 800, kWhite));
  EndFrame();
  rt::Frame f = rt::ReadBack();
  ASSERT_EQ(f.width, 1920);
  ASSERT_EQ(f.height, 1080);
  // 1728 columns of picture with 96-column bars on each side.
  for (int y : {0, 540, 1079}) {
    EXPECT_EQ(f.At(95, y), kBlack) << y;
    EXPECT_EQ(f.At(96, y), kWhite) << y;
    EXPECT_EQ(f.At(1823, y), kWhite) << y;
    EXPECT_EQ(f.At(1824, y), kBlack) << y;
  }
  EXPECT_EQ(f.Count(kWhite), 1728 * 1080);
  // A fitted picture keeps a back buffer of its own.
  EXPECT_FALSE(gfx::IsBackBufferInWindow());
}

uint32_t Checker(int x, int y) { return ((x ^ y) & 1) ? 0xFF10A0F0u : 0xFFF0A010u; }

TEST_F(PostProcess, DisplayModeThreeShowsThePictureUnscaledInTheCentre) {
  SetDesktop(1920, 1080);
  ASSERT_TRUE(SizeForDisplayMode(3));
  rt::ResizeWindow(1920, 1080);
  BeginFrame();
  TextureRecord* checker = rt::MakePicture(1280, 800, Checker);
  Fill(checker);
  rt::Frame scene = rt::ReadScene();
  EndFrame();
  rt::Frame f = rt::ReadBack();
  ASSERT_EQ(f.width, 1920);
  // The picture takes the size the viewport scales give it (1280x800 in the
  // extended edition) in the centre of the window, with black around it.
  const int pw = static_cast<int>(std::lround(GetViewportScaleX() * 1920.0f));
  const int ph = static_cast<int>(std::lround(GetViewportScaleY() * 1080.0f));
  if (kIsExtendedEdition) {
    EXPECT_EQ(pw, 1280);
    EXPECT_EQ(ph, 800);
  }
  EXPECT_FALSE(gfx::IsBackBufferInWindow());
  const int x0 = (1920 - pw) / 2, y0 = (1080 - ph) / 2;
  const int x1 = x0 + pw - 1, y1 = y0 + ph - 1;
  EXPECT_EQ(f.At(x0 - 1, 540), kBlack);
  EXPECT_EQ(f.At(x1 + 1, 540), kBlack);
  EXPECT_EQ(f.At(960, y0 - 1), kBlack);
  EXPECT_EQ(f.At(960, y1 + 1), kBlack);
  EXPECT_NE(f.At(x0, y0), kBlack);
  EXPECT_NE(f.At(x1, y1), kBlack);
  if (pw == 1280 && ph == 800) {
    // Unscaled: pixel for pixel.
    int mismatches = 0;
    for (int y = 0; y < 800; y += 7) {
      for (int x = 0; x < 1280; x += 3) {
        if (f.At(x0 + x, y0 + y) != scene.At(x, y)) ++mismatches;
      }
    }
    EXPECT_EQ(mismatches, 0);
  }
}

}  // namespace

namespace {

TEST_F(PostProcess, BuiltInPicturesArriveWithTheirSizesAndWhitePlusBlackLeavesTheSceneAlone) {
  rt::StartRenderer();  // fresh renderer with the built-in pictures queued
  ASSERT_TRUE(RendererUsable);
  PutScreenState(ScreenState::Logo, ScreenState::Logo, 1.0f);
  for (int i = 0; i < 8; ++i) CreatePendingTextures();  // one embedded picture per frame
  struct Case {
    const char* name;
    TextureRecord* record;
    int w, h;
  };
  const Case cases[] = {
      // The base edition keeps the same pictures at half size.
      {"overlay", GetPostOverlayTexture(), kDesignWidth, kDesignHeight},
      {"scan lines", GetPostScanLinesTexture(), kDesignWidth, kDesignHeight},
      {"white", GetPostWhiteTexture(), kIsExtendedEdition ? 32 : 16, kIsExtendedEdition ? 32 : 16},
      {"black", GetPostBlackTexture(), kIsExtendedEdition ? 32 : 16, kIsExtendedEdition ? 32 : 16},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.record, nullptr) << c.name;
    EXPECT_NE(c.record->texture, nullptr) << c.name;
    EXPECT_EQ(c.record->width, c.w) << c.name;
    EXPECT_EQ(c.record->height, c.h) << c.name;
  }
  PutScreenState(ScreenState::MainMenu, ScreenState::MainMenu, 1.0f);
  CurrentOptions.noChromaShift = 1;
  BeginFrame();
  TextureRecord* checker = rt::MakePicture(1280, 800, Checker);
  Fill(checker);
  rt::Frame scene = rt::ReadScene();
  EndFrame();
  rt::Frame f = rt::ReadBack();
  EXPECT_EQ(f.pixels, scene.pixels);
}

}  // namespace

namespace {

TEST_F(PostProcess, ChromaOffsetSetterAndGlowStrengthByRoadLayout) {
  PostProcessShader.Select(0);
  CurrentOptions.noChromaShift = 1;
  PostProcessShader.SetChromaOffset(0.01f, 0.01f);
  EXPECT_EQ(PostProcessShader.chromaX, 0.0f);
  EXPECT_EQ(PostProcessShader.chromaY, 0.0f);
  CurrentOptions.noChromaShift = 0;
  PostProcessShader.SetChromaOffset(0.01f, 0.02f);
  EXPECT_EQ(PostProcessShader.chromaX, 0.01f);
  EXPECT_EQ(PostProcessShader.chromaY, 0.02f);
  const std::pair<int, float> layouts[] = {{0, 3.0f}, {3, 3.0f}, {4, 1.0f}, {47, 1.0f}, {48, 1.0f}, {-1, 1.0f}};
  for (const auto& [layout, glow] : layouts) {
    CurrentTrip.roadLayoutCode = layout;
    PostProcessShader.SetScanLine(0.5f);
    EXPECT_EQ(PostProcessShader.glowModulate, glow) << layout;
  }
}

}  // namespace
}  // namespace post_process_test
