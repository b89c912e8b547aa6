// The cursor drawn where the pointer is, in every display mode: a mouse move at a
// known client pixel goes through the window procedure, a marker is drawn at the
// cursor in the scene, and the frame the post-processing pass shows in the
// window has the marker's corner under the pointer. Each frame is written to
// test-output/pointer_on_picture_<mode>[_base].png with the pointer's pixel
// ringed in green.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/display_modes.h"
#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/edition.h"
#include "engine/input/input.h"
#include "engine/render/pictures_internal.h"
#include "engine/render/post_process.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "tests/render/render_test_support.h"
#include "tests/support/screen_states.h"
#include "tests/support/test_pictures.h"
#include "trip/options_state.h"
#include "engine/app/app_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace pointer_on_picture_test {
namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kMarker = 0xFFFF2020u;
constexpr uint32_t kGreen = 0xFF00FF00u;

// A grid of grey squares, 80 design pixels each, so the picture's extent and
// scale show in the written frame.
uint32_t Grid(int x, int y) { return (((x / 80) + (y / 80)) & 1) ? 0xFF505050u : 0xFF303030u; }

DisplayMetrics Desktop(int w, int h) {
  DisplayMetrics m;
  m.desktopWidth = w;
  m.desktopHeight = h;
  m.monitorCount = 1;
  m.monitorWidth[0] = w;
  m.monitorHeight[0] = h;
  m.fullScreenWidth = w;
  m.fullScreenHeight = h - 23;
  m.dialogFrameWidth = 3;
  m.dialogFrameHeight = 3;
  m.captionHeight = 23;
  return m;
}

class PointerOnPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::EnsureWindow();
    rt::ResizeWindow(1280, 800);
    SetDisplayMetricsForTest(nullptr);
    rt::StartRenderer();
    ASSERT_TRUE(RendererUsable) << GetRenderErrorText();
    white_ = rt::MakePicture(32, 32, kWhite);
    black_ = rt::MakePicture(32, 32, kBlack);
    // Plain white overlay and black scan lines: the window shows the scene as it is.
    SetPostPictures(white_, black_, white_, black_);
    CurrentOptions.noChromaShift = 1;
    SetPostBrightness(1.0f);
    PutScreenState(ScreenState::MainMenu, ScreenState::MainMenu, 1.0f);
    // The window procedure's size message sets the shell's client size; the
    // window itself (MainWindow) stays the one the renderer tests share.
    savedClientWidth_ = ClientWidth;
    savedClientHeight_ = ClientHeight;
    savedCursorShown_ = CursorShown;
    ClearInput();
    ClearPadActive();
  }
  void TearDown() override {
    CurrentOptions.noChromaShift = 0;
    SetDisplayMetricsForTest(nullptr);
    ClientWidth = savedClientWidth_;
    ClientHeight = savedClientHeight_;
    CursorShown = savedCursorShown_;
    ClearInput();
    rt::StopRenderer();
    rt::ResizeWindow(1280, 800);
  }
  TextureRecord* white_ = nullptr;
  TextureRecord* black_ = nullptr;
  int32_t savedClientWidth_ = 0;
  int32_t savedClientHeight_ = 0;
  uint8_t savedCursorShown_ = 0;
};

void DrawAt(TextureRecord* picture, float x, float y) {
  Sprite s;
  s.texture = picture;
  s.x = x;
  s.y = y;
  s.flags = static_cast<uint8_t>(s.flags & ~kSpriteCentred);
  DrawSprites(&s, 1, 0, 0);
}

struct Pointer {
  int x, y;
};

struct ModeCase {
  const char* name;
  int mode;
  int desktopWidth, desktopHeight;
  int clientWidth, clientHeight;
  std::vector<Pointer> pointers;
};

TEST_F(PointerOnPicture, TheCursorIsDrawnUnderThePointerInEveryMode) {
  const ModeCase cases[] = {
      {"mode0", 0, 1920, 1080, 1280, 800, {{200, 150}, {1100, 700}}},
      {"mode1", 1, 1920, 1200, 1832, 1145, {{300, 200}, {1500, 1000}}},
      {"mode2", 2, 1920, 1080, 1920, 1080, {{200, 150}, {1700, 900}}},
      {"mode2_tall", 2, 1280, 1024, 1280, 1024, {{200, 150}, {1100, 850}}},
      {"mode3", 3, 1920, 1080, 1920, 1080, {{400, 200}, {1500, 900}}},
  };
  TextureRecord* grid = rt::MakePicture(1280, 800, &Grid);
  // 12 x 12 design pixels: its corner at the cursor, as the arrow's tip is.
  TextureRecord* marker = rt::MakePicture(12, 12, kMarker);
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const DisplayMetrics m = Desktop(c.desktopWidth, c.desktopHeight);
    SetDisplayMetricsForTest(&m);
    ASSERT_TRUE(SizeForDisplayMode(c.mode));
    rt::ResizeWindow(c.clientWidth, c.clientHeight);
    WindowProc(nullptr, {plat::kMsgSize, 0,
                         static_cast<intptr_t>(plat::MakeLong(static_cast<uint32_t>(c.clientWidth),
                                                              static_cast<uint32_t>(c.clientHeight)))});
    const PictureRect r = GetPictureRect(c.clientWidth, c.clientHeight);
    // One marker per pointer, each placed from the cursor its move gave.
    std::vector<std::pair<float, float>> cursors;
    for (const Pointer& p : c.pointers) {
      WindowProc(nullptr, {plat::kMsgMouseMove, 0,
                           static_cast<intptr_t>(plat::MakeLong(static_cast<uint32_t>(p.x),
                                                                static_cast<uint32_t>(p.y)))});
      cursors.emplace_back(GetCursorX(), GetCursorY());
    }
    BeginFrame();
    DrawAt(grid, 0.0f, 0.0f);
    for (const auto& [x, y] : cursors) DrawAt(marker, x, y);
    EndFrame();
    rt::Frame f = rt::ReadBack();
    ASSERT_EQ(f.width, c.clientWidth);
    ASSERT_EQ(f.height, c.clientHeight);
    // The marker's size in window pixels (12 design pixels scaled as the picture is).
    const int side = static_cast<int>(12.0f * r.width / 1280.0f);
    for (const Pointer& p : c.pointers) {
      SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
      // The marker's top-left corner is at the pointer: two pixels right of and
      // below it are marker, two pixels left of it or above it are not. (A
      // scaled picture blends the pixel on the corner itself.)
      EXPECT_TRUE(rt::Near(f.At(p.x + 2, p.y + 2), kMarker, 8)) << rt::Hex(f.At(p.x + 2, p.y + 2));
      EXPECT_TRUE(rt::Near(f.At(p.x + side - 2, p.y + side - 2), kMarker, 8));
      EXPECT_FALSE(rt::Near(f.At(p.x - 2, p.y + 2), kMarker, 60)) << rt::Hex(f.At(p.x - 2, p.y + 2));
      EXPECT_FALSE(rt::Near(f.At(p.x + 2, p.y - 2), kMarker, 60)) << rt::Hex(f.At(p.x + 2, p.y - 2));
      if (r.width == 1280.0f && r.height == 800.0f) {
        // Shown unscaled (modes 0 and 3): to the pixel.
        EXPECT_TRUE(rt::Near(f.At(p.x, p.y), kMarker, 4)) << rt::Hex(f.At(p.x, p.y));
        EXPECT_FALSE(rt::Near(f.At(p.x - 1, p.y), kMarker, 60)) << rt::Hex(f.At(p.x - 1, p.y));
        EXPECT_FALSE(rt::Near(f.At(p.x, p.y - 1), kMarker, 60)) << rt::Hex(f.At(p.x, p.y - 1));
      }
    }
    // Outside the picture (the bars of modes 2 and 3) the window is black.
    if (r.left >= 1.0f) EXPECT_EQ(f.At(static_cast<int>(r.left) - 1, c.clientHeight / 2), kBlack);
    if (r.top >= 1.0f) EXPECT_EQ(f.At(c.clientWidth / 2, static_cast<int>(r.top) - 1), kBlack);
    // The written frame rings each pointer's pixel in green.
    for (const Pointer& p : c.pointers) {
      for (int d = -6; d <= 6; ++d) {
        for (const auto& [dx, dy] : {std::pair{d, -6}, std::pair{d, 6}, std::pair{-6, d}, std::pair{6, d}}) {
          const int x = p.x + dx, y = p.y + dy;
          if (x >= 0 && y >= 0 && x < f.width && y < f.height) f.pixels[static_cast<size_t>(y) * f.width + x] = kGreen;
        }
      }
    }
    test_pictures::SaveFrame(std::string("pointer_on_picture_") + c.name + (kIsExtendedEdition ? "" : "_base") + ".png",
                             f.pixels, f.width, f.height);
  }
}

}  // namespace
}  // namespace pointer_on_picture_test
