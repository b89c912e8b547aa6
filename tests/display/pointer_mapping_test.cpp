// The pointer on the picture: a mouse move at a known client pixel gives the
// cursor at the point of the picture shown under it, in every display mode
// (whole client area, letterboxed, unscaled in the centre); and a real window
// switched into a mode hands its messages to the same mapping.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "engine/app/display_modes.h"
#include "engine/app/shell.h"
#include "engine/input/input.h"
#include "engine/input/input_internal.h"
#include "platform/platform.h"
#include "engine/app/app_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace pointer_mapping_test {
namespace {

using plat::MakeLong;
using plat::Message;

// A desktop of one monitor, no taskbar, 3-pixel dialog frames and a 23-pixel
// caption (the platform's own fallbacks, so a real window's frame agrees).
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

intptr_t Send(uint32_t id, uintptr_t wparam = 0, intptr_t lparam = 0) {
  return WindowProc(nullptr, Message{id, wparam, lparam});
}

// A pointer pixel packed as the mouse messages carry it (signed words).
intptr_t Point(int x, int y) {
  return static_cast<intptr_t>(MakeLong(static_cast<uint16_t>(x), static_cast<uint16_t>(y)));
}

// The client area a mode's window has: the outer size less the frames in the
// captioned modes, the outer size in the borderless ones.
void ClientOf(int mode, const DisplayMetrics& m, int& cw, int& ch) {
  int w = 0, h = 0;
  GetWindowSize(&w, &h);
  if (mode == 0 || mode == 1) {
    w -= 2 * m.dialogFrameWidth;
    h -= 2 * m.dialogFrameHeight + m.captionHeight;
  }
  cw = w;
  ch = h;
}

class PointerMappingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetShellState();
    ClearInput();
    ClearPadActive();
  }
  void TearDown() override {
    SetDisplayMetricsForTest(nullptr);
    ResetShellState();
    ClearPadActive();
  }
};

struct Probe {
  int x, y;              // client pixel of the pointer
  float designX, designY;  // where the cursor is, in the 1280 x 800 design space
};

struct ModeCase {
  const char* what;
  int mode;
  int desktopWidth, desktopHeight;
  int clientWidth, clientHeight;  // expected
  std::vector<Probe> probes;
};

TEST_F(PointerMappingTest, APointerAtAClientPixelPutsTheCursorOnThePictureShownThere) {
  const ModeCase cases[] = {
      // Mode 0: the picture fills the 1280 x 800 client area pixel for pixel.
      {"windowed", 0, 1920, 1080, 1280, 800, {{0, 0, 0, 0}, {640, 400, 640, 400}, {1279, 799, 1279, 799}}},
      // Mode 1: the picture fills the 16:10 client area, scaled evenly.
      {"fitted", 1, 1920, 1200, 1832, 1145,
       {{0, 0, 0, 0}, {229, 229, 160, 160}, {916, 687, 640, 480}, {1832 - 229, 1145 - 229, 1120, 640}}},
      // Mode 2 on 16:9: 1728 x 1080 of picture between 96-pixel bars.
      {"letterboxed 16:9", 2, 1920, 1080, 1920, 1080,
       {{96, 0, 0, 0}, {960, 540, 640, 400}, {96 + 1296, 270, 960, 200}, {95, 540, 0, 400}, {0, 0, 0, 0},
        {1824, 540, 1280, 400}, {1919, 540, 1280, 400}}},
      // Mode 2 on 5:4: 1280 x 800 of picture between 112-pixel bars above and below.
      {"letterboxed 5:4", 2, 1280, 1024, 1280, 1024,
       {{640, 112, 640, 0}, {640, 50, 640, 0}, {100, 912, 100, 800}, {100, 512, 100, 400}}},
      // Mode 3: the 1280 x 800 picture unscaled in the centre.
      {"unscaled 16:9", 3, 1920, 1080, 1920, 1080,
       {{320, 140, 0, 0}, {1000, 500, 680, 360}, {960, 540, 640, 400}, {0, 0, 0, 0}, {1919, 1079, 1280, 800},
        {1599, 939, 1279, 799}}},
      {"unscaled 16:10", 3, 2560, 1600, 2560, 1600, {{640, 400, 0, 0}, {1280, 800, 640, 400}, {100, 800, 0, 400}}},
      // A desktop smaller than the picture shows its middle; the pointer still
      // points at what is under it.
      {"unscaled on a small desktop", 3, 1024, 768, 1024, 768, {{0, 0, 128, 16}, {512, 384, 640, 400}}},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const DisplayMetrics m = Desktop(c.desktopWidth, c.desktopHeight);
    SetDisplayMetricsForTest(&m);
    ASSERT_TRUE(SizeForDisplayMode(c.mode));
    int cw = 0, ch = 0;
    ClientOf(c.mode, m, cw, ch);
    ASSERT_EQ(cw, c.clientWidth);
    ASSERT_EQ(ch, c.clientHeight);
    Send(plat::kMsgSize, 0, MakeLong(static_cast<uint32_t>(cw), static_cast<uint32_t>(ch)));
    for (const Probe& p : c.probes) {
      Send(plat::kMsgMouseMove, 0, Point(p.x, p.y));
      EXPECT_NEAR(GetCursorX() * 1280.0f, p.designX, 1e-3f) << p.x << "," << p.y;
      EXPECT_NEAR(GetCursorY() * 800.0f, p.designY, 1e-3f) << p.x << "," << p.y;
      // The pixel copy is the pointer's own client pixel.
      EXPECT_EQ(GetCursorPixelX(), p.x);
      EXPECT_EQ(GetCursorPixelY(), p.y);
    }
  }
}

TEST_F(PointerMappingTest, APointerLeftOfOrAboveTheWindowKeepsTheCursorOnTheNearEdge) {
  // While a button is held the pointer is followed outside the window, with
  // negative coordinates: the cursor stays on the picture's left or top edge
  // rather than jumping to the far side.
  const DisplayMetrics m = Desktop(1920, 1080);
  SetDisplayMetricsForTest(&m);
  for (int mode : {0, 2, 3}) {
    SCOPED_TRACE(mode);
    ASSERT_TRUE(SizeForDisplayMode(mode));
    int cw = 0, ch = 0;
    ClientOf(mode, m, cw, ch);
    Send(plat::kMsgSize, 0, MakeLong(static_cast<uint32_t>(cw), static_cast<uint32_t>(ch)));
    Send(plat::kMsgMouseMove, 0, Point(-5, 300));
    EXPECT_EQ(GetCursorPixelX(), -5);
    EXPECT_FLOAT_EQ(GetCursorX(), 0.0f);
    Send(plat::kMsgMouseMove, 0, Point(300, -40));
    EXPECT_EQ(GetCursorPixelY(), -40);
    EXPECT_FLOAT_EQ(GetCursorY(), 0.0f);
  }
}

TEST_F(PointerMappingTest, PictureRectangleAndItsInverseAgree) {
  const DisplayMetrics m = Desktop(1920, 1080);
  SetDisplayMetricsForTest(&m);
  struct RectCase {
    int mode;
    PictureRect expected;
  };
  const RectCase cases[] = {
      {2, {96, 0, 1728, 1080}},
      {3, {320, 140, 1280, 800}},
  };
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_TRUE(SizeForDisplayMode(c.mode));
    const PictureRect r = GetPictureRect(1920, 1080);
    EXPECT_FLOAT_EQ(r.left, c.expected.left);
    EXPECT_FLOAT_EQ(r.top, c.expected.top);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
    // Every 37th pixel of the picture goes to screen units and back to itself.
    int wrong = 0;
    for (int y = static_cast<int>(r.top); y < static_cast<int>(r.top + r.height); y += 37) {
      for (int x = static_cast<int>(r.left); x < static_cast<int>(r.left + r.width); x += 37) {
        float u = -1, v = -1;
        ASSERT_TRUE(ClientPixelToScreenUnits(x, y, 1920, 1080, &u, &v));
        int bx = -1, by = -1;
        // Half a design pixel on, so truncation lands inside the same pixel.
        ScreenUnitsToClientPixel(u + 0.5f / r.width, v + 0.5f / r.height, 1920, 1080, &bx, &by);
        if (bx != x || by != y) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
  // A client area of no size maps nothing.
  float u = 0.25f;
  EXPECT_FALSE(ClientPixelToScreenUnits(10, 10, 0, 0, &u, nullptr));
  EXPECT_FLOAT_EQ(u, 0.25f);
}

// A real window, switched into a mode as the options screen does, and the
// pointer moved on it: the event goes through the platform's messages and the
// window procedure to the cursor.
class PointerOnRealWindowTest : public PointerMappingTest {
 protected:
  void SetUp() override {
    PointerMappingTest::SetUp();
    ASSERT_TRUE(plat::InitPlatform());
    MainWindow = plat::CreateMainWindow("Gorevane", kWindowStyleCaptioned, 0, 0, 1286, 829);
    ASSERT_NE(MainWindow, nullptr);
    Pump();
  }
  void TearDown() override {
    plat::DestroyMainWindow(MainWindow);
    MainWindow = nullptr;
    PointerMappingTest::TearDown();
  }
  static void Pump() {
    Message msg;
    while (plat::PeekMessage(msg)) WindowProc(MainWindow, msg);
  }
  static void MovePointer(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(MainWindow));
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
    Pump();
  }
};

TEST_F(PointerOnRealWindowTest, EachModeMapsThePointerOntoItsPicture) {
  struct RealCase {
    const char* what;
    void (*switchTo)();
    int clientWidth, clientHeight;
    int x, y;
    float designX, designY;
  };
  const RealCase cases[] = {
      {"windowed", &SwitchToWindowedMode, 1280, 800, 320, 200, 320, 200},
      {"fitted", &SwitchToWindowedFittedMode, 1832, 1145, 458, 229, 320, 160},
      {"letterboxed", &SwitchToBorderlessLetterboxMode, 1920, 1200, 960, 600, 640, 400},
      {"unscaled", &SwitchToBorderlessStretchMode, 1920, 1200, 320 + 100, 200 + 50, 100, 50},
      {"unscaled, pointer on the bar", &SwitchToBorderlessStretchMode, 1920, 1200, 10, 10, 0, 0},
  };
  const DisplayMetrics m = Desktop(1920, 1200);
  SetDisplayMetricsForTest(&m);
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.switchTo();
    Pump();
    int cw = 0, ch = 0;
    plat::GetClientSize(MainWindow, cw, ch);
    EXPECT_EQ(cw, c.clientWidth);
    EXPECT_EQ(ch, c.clientHeight);
    EXPECT_EQ(ClientWidth, c.clientWidth);
    EXPECT_EQ(ClientHeight, c.clientHeight);
    MovePointer(c.x, c.y);
    EXPECT_NEAR(GetCursorX() * 1280.0f, c.designX, 1e-3f);
    EXPECT_NEAR(GetCursorY() * 800.0f, c.designY, 1e-3f);
  }
}

}  // namespace
}  // namespace pointer_mapping_test
