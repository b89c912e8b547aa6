// Window geometry of the display modes, on described desktops.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "engine/app/display_modes.h"
#include "engine/app/app_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace display_modes_test {
namespace {

// A desktop with a 40-pixel taskbar at the bottom, 3-pixel dialog frames and a
// 23-pixel caption, and the given monitors.
DisplayMetrics Desktop(int w, int h, std::initializer_list<std::pair<int, int>> monitors, int taskbar = 40) {
  DisplayMetrics m;
  m.desktopWidth = w;
  m.desktopHeight = h;
  for (const auto& mon : monitors) {
    m.monitorWidth[m.monitorCount] = mon.first;
    m.monitorHeight[m.monitorCount] = mon.second;
    ++m.monitorCount;
  }
  m.fullScreenWidth = w;
  m.fullScreenHeight = h - taskbar - 23;
  m.dialogFrameWidth = 3;
  m.dialogFrameHeight = 3;
  m.captionHeight = 23;
  return m;
}

struct Case {
  const char* what;
  DisplayMetrics metrics;
  int mode;
  int width, height;
  float scaleX, scaleY;
  uint32_t style;
};

class DisplayModesTest : public ::testing::Test {
 protected:
  void TearDown() override { SetDisplayMetricsForTest(nullptr); }
};

TEST_F(DisplayModesTest, GeometryTable) {
  constexpr uint32_t kCaptioned = 0x00CA0000;
  constexpr uint32_t kPopup = 0x90080000;
  // The same numbers in both editions: the scene is 1280 x 800 in each.
  const Case cases[] = {
      // Mode 0: 1280 x 800 plus two frames and the caption; 640 x 400 plus the same
      // when the desktop is less tall than that.
      {"windowed", Desktop(1920, 1080, {{1920, 1080}}), 0, 1286, 829, 1, 1, kCaptioned},
      {"windowed on a short desktop", Desktop(1920, 828, {{1920, 828}}), 0, 646, 429, 1, 1, kCaptioned},
      {"windowed on a desktop exactly tall enough", Desktop(1920, 829, {{1920, 829}}), 0, 1286, 829, 1, 1,
       kCaptioned},
      {"windowed on a 768-pixel desktop", Desktop(1366, 768, {{1366, 768}}), 0, 646, 429, 1, 1, kCaptioned},
      // Mode 1: a 16:10 client area, the window with its frames and caption inside
      // the least tall monitor less the taskbar and the full-screen caption.
      {"fitted", Desktop(1920, 1080, {{1920, 1080}}), 1, 1576 + 6, 985 + 29, 1, 1, kCaptioned},
      {"fitted, second monitor less tall", Desktop(1920, 1080, {{1920, 1080}, {1280, 1024}}), 1, 1272 + 6, 795 + 29,
       1, 1, kCaptioned},
      {"fitted, a taller monitor does not count", Desktop(1280, 1024, {{1280, 1024}, {2560, 1440}}), 1, 1272 + 6,
       795 + 29, 1, 1, kCaptioned},
      {"fitted, same height is not less tall", Desktop(1920, 1080, {{2560, 1080}}), 1, 1576 + 6, 985 + 29, 1, 1,
       kCaptioned},
      {"fitted, no taskbar", Desktop(1920, 1200, {{1920, 1200}}, 0), 1, 1832 + 6, 1145 + 29, 1, 1, kCaptioned},
      // Mode 2: the desktop size, the picture fitted 16:10 inside it.
      {"letterbox 16:9", Desktop(1920, 1080, {{1920, 1080}}), 2, 1920, 1080, 0.9f, 1.0f, kPopup},
      {"letterbox 5:4", Desktop(1280, 1024, {{1280, 1024}}), 2, 1280, 1024, 1.0f, 0.78125f, kPopup},
      {"letterbox 16:10", Desktop(1680, 1050, {{1680, 1050}}), 2, 1680, 1050, 1.0f, 1.0f, kPopup},
      // Mode 3: the desktop size, the 1280 x 800 picture unscaled.
      {"unscaled", Desktop(1920, 1080, {{1920, 1080}}), 3, 1920, 1080, 1280 / 1920.0f, 800 / 1080.0f, kPopup},
      {"unscaled on a 16:10 desktop", Desktop(2560, 1600, {{2560, 1600}}), 3, 2560, 1600, 0.5f, 0.5f, kPopup},
      {"unscaled on a desktop of the picture's size", Desktop(1280, 800, {{1280, 800}}), 3, 1280, 800, 1, 1, kPopup},
      // Any other value: no geometry call, the start values, a captioned window.
      {"invalid mode", Desktop(1920, 1080, {{1920, 1080}}), 7, 1280, 800, 1, 1, kCaptioned},
      {"invalid mode 255", Desktop(800, 600, {{800, 600}}), 255, 1280, 800, 1, 1, kCaptioned},
  };
  for (const Case& c : cases) {
    SetDisplayMetricsForTest(&c.metrics);
    EXPECT_EQ(SizeForDisplayMode(c.mode), c.mode >= 0 && c.mode <= 3) << c.what;
    int w = -1, h = -1;
    GetWindowSize(&w, &h);
    EXPECT_EQ(w, c.width) << c.what;
    EXPECT_EQ(h, c.height) << c.what;
    EXPECT_FLOAT_EQ(GetViewportScaleX(), c.scaleX) << c.what;
    EXPECT_FLOAT_EQ(GetViewportScaleY(), c.scaleY) << c.what;
    EXPECT_EQ(WindowStyleForDisplayMode(c.mode), c.style) << c.what;
  }
}

TEST_F(DisplayModesTest, FittedModeClientAreaIsExactly16By10AndTheWindowFits) {
  struct FitCase {
    const char* what;
    DisplayMetrics metrics;
    int clientWidth, clientHeight;  // expected
  };
  DisplayMetrics wideFrames = Desktop(2560, 1440, {{2560, 1440}});
  wideFrames.dialogFrameWidth = 8;
  wideFrames.dialogFrameHeight = 8;
  wideFrames.captionHeight = 31;
  wideFrames.fullScreenHeight = 1440 - 48 - 31;
  DisplayMetrics sidePanel = Desktop(1920, 1200, {{1920, 1200}}, 0);
  sidePanel.fullScreenWidth = 1920 - 400;  // a 400-pixel panel down one side
  DisplayMetrics noDisplay = Desktop(0, 0, {});
  const FitCase cases[] = {
      // A 1920 x 1200 display with no window manager (frames as the platform's
      // fallbacks): the window used to come out 1840 x 1150 outside, a client
      // area of 1834 x 1121 that stretched the picture.
      {"1920x1200, nothing but the caption allowance", Desktop(1920, 1200, {{1920, 1200}}, 0), 1832, 1145},
      {"1920x1080 with a taskbar", Desktop(1920, 1080, {{1920, 1080}}), 1576, 985},
      {"1366x768 with a taskbar", Desktop(1366, 768, {{1366, 768}}), 1080, 675},
      {"1280x800 with a taskbar", Desktop(1280, 800, {{1280, 800}}), 1128, 705},
      {"5:4 monitor beside a wide one", Desktop(1920, 1080, {{1920, 1080}, {1280, 1024}}), 1272, 795},
      {"wide frames on 2560x1440", wideFrames, 2096, 1310},
      {"narrow area beside a side panel", sidePanel, 1512, 945},
      {"no display", noDisplay, 0, 0},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetDisplayMetricsForTest(&c.metrics);
    SizeWindowedFittedMode();
    int w = 0, h = 0;
    GetWindowSize(&w, &h);
    const DisplayMetrics& m = c.metrics;
    const int frameW = 2 * m.dialogFrameWidth;
    const int frameH = 2 * m.dialogFrameHeight + m.captionHeight;
    const int cw = w - frameW, ch = h - frameH;
    EXPECT_EQ(cw, c.clientWidth);
    EXPECT_EQ(ch, c.clientHeight);
    // Exactly 16:10, shown with no scaling of its shape.
    EXPECT_EQ(cw * 10, ch * 16);
    EXPECT_FLOAT_EQ(GetViewportScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(GetViewportScaleY(), 1.0f);
    // The whole window fits the least tall monitor less the allowance, and the
    // next larger 16:10 client would not.
    int areaW = m.desktopWidth, areaH = m.desktopHeight;
    for (int i = 0; i < m.monitorCount; ++i) {
      if (m.monitorHeight[i] < areaH) {
        areaW = m.monitorWidth[i];
        areaH = m.monitorHeight[i];
      }
    }
    const int availW = areaW - std::max(0, m.desktopWidth - m.fullScreenWidth);
    const int availH = areaH - std::max(0, m.desktopHeight - m.fullScreenHeight);
    if (c.clientWidth > 0) {
      EXPECT_LE(w, availW);
      EXPECT_LE(h, availH);
      EXPECT_TRUE(w + 8 > availW || h + 5 > availH);
    }
  }
}

TEST_F(DisplayModesTest, InvalidModeKeepsTheLastGeometry) {
  const DisplayMetrics m = Desktop(1920, 1080, {{1920, 1080}});
  SetDisplayMetricsForTest(&m);
  SizeBorderlessLetterboxMode();
  EXPECT_FALSE(SizeForDisplayMode(4));
  int w = 0, h = 0;
  GetWindowSize(&w, &h);
  EXPECT_EQ(w, 1920);
  EXPECT_FLOAT_EQ(GetViewportScaleX(), 0.9f);
}

TEST_F(DisplayModesTest, ShiftForTaskbarMovesLeftByHalfTheWidthAllowance) {
  struct ShiftCase {
    int desktopWidth, fullScreenWidth, x, expected;
  };
  const ShiftCase cases[] = {
      {1920, 1920, 100, 100},   // taskbar at the bottom: no shift
      {1920, 1880, 100, 80},    // 40-pixel taskbar on a side
      {1920, 1879, 100, 80},    // halves truncate toward zero
      {1920, 2000, 100, 100},   // a full-screen width above the desktop's counts as 0
      {1920, -100, 0, -960},    // never more than the desktop width
  };
  for (const ShiftCase& c : cases) {
    DisplayMetrics m = Desktop(c.desktopWidth, 1080, {{c.desktopWidth, 1080}});
    m.fullScreenWidth = c.fullScreenWidth;
    SetDisplayMetricsForTest(&m);
    int x = c.x;
    ShiftForTaskbar(&x, 5);
    EXPECT_EQ(x, c.expected) << c.fullScreenWidth;
  }
}

TEST_F(DisplayModesTest, StartValuesBeforeAnyGeometryCall) {
  SetDisplayMetricsForTest(nullptr);
  ResetDisplayGeometry();
  int w = 0, h = 0;
  GetWindowSize(&w, &h);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 800);
  EXPECT_FLOAT_EQ(GetViewportScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(GetViewportScaleY(), 1.0f);
}

}  // namespace
}  // namespace display_modes_test
