// The texture browser as a player sees it, drawn headless: a column of plain
// coloured textures read back pixel by pixel (hidden ones leave no gap,
// full-screen pictures shrink to a tenth, labels in their colours, a digit
// jumping through the column, the backdrop scrolling down behind it), and the
// whole game's textures from the generated pack at the top of the column and
// after a jump to its middle, written under test-output/.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/app/shell.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/edition.h"
#include "engine/game_interface.h"
#include "trip/game_state.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/renderer.h"
#include "platform/texture.h"
#include "screens/texture_browser.h"
#include "screens/texture_browser_state.h"
#include "tests/render/render_test_support.h"
#include "tests/store/temp_folder.h"
#include "tests/support/screen_states.h"
#include "tests/support/test_pictures.h"
#include "engine/assets/assets_test_seams.h"

namespace S = ScreenState;

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace texture_browser_picture_test {
namespace {

int g_state = 0;
int TestScreenState() { return g_state; }
bool Usable() { return IsRendererUsable(); }

enum class Kind { Plain, Highlighted, Hidden, Backdrop };

// A registered texture of w x h pixels all of one colour (0xAARRGGBB).
TextureRecord* AddSolid(Kind kind, int w, int h, uint32_t argb) {
  TextureRecord* t = kind == Kind::Hidden        ? RegisterTextureHidden("browser test", 0, 0)
                     : kind == Kind::Highlighted ? RegisterTextureHighlighted("browser test", 0, 0)
                     : kind == Kind::Backdrop    ? RegisterBackdropTexture("browser test", 0, 0)
                                                 : RegisterTexture("browser test", 0, 0);
  t->width = w;
  t->height = h;
  t->UpdateScaledSize();
  // The table's reset frees the picture with its record.
  auto* picture = new plat::Texture;
  picture->width = w;
  picture->height = h;
  picture->format = plat::PixelFormat::A8R8G8B8;
  picture->pixels.resize(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
    picture->pixels[i * 4 + 0] = argb & 0xFF;
    picture->pixels[i * 4 + 1] = (argb >> 8) & 0xFF;
    picture->pixels[i * 4 + 2] = (argb >> 16) & 0xFF;
    picture->pixels[i * 4 + 3] = (argb >> 24) & 0xFF;
  }
  t->texture = picture;
  return t;
}

int Px(float v, int size) { return static_cast<int>(v * static_cast<float>(size)); }

uint32_t PixelAt(const rt::Frame& f, float x, float y) { return f.At(Px(x, f.width), Px(y, f.height)); }

// Label pixels in a box of screen units: white, cyan and magenta as the label's
// colour at three quarters over black.
struct LabelInk {
  int white = 0, cyan = 0, magenta = 0;
};
LabelInk InkIn(const rt::Frame& f, float x0, float y0, float x1, float y1) {
  LabelInk ink;
  for (int y = Px(y0, f.height); y < Px(y1, f.height) && y < f.height; ++y)
    for (int x = Px(x0, f.width); x < Px(x1, f.width) && x < f.width; ++x) {
      const uint32_t c = f.At(x, y);
      const bool r = rt::R(c) > 140, g = rt::G(c) > 140, b = rt::B(c) > 140;
      const bool rOff = rt::R(c) < 60, gOff = rt::G(c) < 60;
      ink.white += r && g && b;
      ink.cyan += rOff && g && b;
      ink.magenta += r && gOff && b;
    }
  return ink;
}

class BrowserFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kIsExtendedEdition) GTEST_SKIP() << "the base edition has no texture browser";
    rt::EnsureWindow(kDesignWidth, kDesignHeight);
    rt::StartRenderer();
    ASSERT_TRUE(RendererUsable) << GetRenderErrorText();
    ResetGameState();
    g_state = S::TextureBrowser;
    ResetTexturesForTest(TestScreenState, Usable);
    test_pictures::StartRowsOnPackDirectory();
    LoadFonts();
    ClearInput();
    SetMouseWheel(0);
    SetFrameDelta(1.0f / 60.0f);
    GameSrand(9);
    PutScreenState(S::TextureBrowser, S::TextureBrowser, 1.0f);
  }
  void TearDown() override {
    if (!kIsExtendedEdition) return;
    ClearInput();
    StopMusic();
    ResetTexturesForTest(nullptr, nullptr);
    ResetAssetPackForTest();
    ScreenStates.Reset();
    ResetGameState();
    rt::StopRenderer();
  }
  static rt::Frame Draw() {
    BeginFrame();
    DrawTextureBrowser();
    return rt::ReadScene();
  }
  static void FrameHolding(int key) {
    ClearFrameInput();
    SetKeyState(key, true);
    UpdateTextureBrowser();
    SetKeyState(key, false);
    ClearFrameInput();
  }
};

constexpr uint32_t kRed = 0xFFE02020u, kGreen = 0xFF20E020u, kBlue = 0xFF2020E0u, kYellow = 0xFFE0E020u,
                   kGrey = 0xFF808080u;

// From the top: a plain texture, a hidden one that leaves no gap, the next
// plain one right below the first, a full-screen picture at a tenth of its
// size with a magenta label, a highlighted one with a cyan label.
TEST_F(BrowserFrames, HiddenTexturesLeaveNoGapAndFullScreenPicturesShowAtATenth) {
  AddSolid(Kind::Plain, 256, 160, kRed);             // 0.00 .. 0.20
  AddSolid(Kind::Hidden, 256, 400, kGreen);          // no room
  AddSolid(Kind::Plain, 256, 160, kBlue);            // 0.22 .. 0.42
  AddSolid(Kind::Plain, 1280, 800, kYellow);         // 0.44 .. 0.54, 0.1 wide
  AddSolid(Kind::Highlighted, 256, 80, kGrey);       // 0.56 .. 0.66
  MeasureTextureBrowser();
  EnterTextureBrowser();
  const rt::Frame f = Draw();
  test_pictures::SaveFrame("texture_browser_layout.png", f.pixels, f.width, f.height);

  EXPECT_TRUE(rt::Near(PixelAt(f, 0.5f, 0.01f), kRed, 8));
  EXPECT_TRUE(rt::Near(PixelAt(f, 0.5f, 0.19f), kRed, 8));
  EXPECT_FALSE(rt::Near(PixelAt(f, 0.5f, 0.21f), kRed, 8)) << "the gap";
  EXPECT_TRUE(rt::Near(PixelAt(f, 0.5f, 0.23f), kBlue, 8)) << "right after the gap, not after the hidden one";
  EXPECT_TRUE(rt::Near(PixelAt(f, 0.5f, 0.41f), kBlue, 8));
  EXPECT_EQ(f.Count(kGreen), 0) << "a hidden texture is not drawn";
  // The full-screen picture: 128 x 80 pixels centred on x 0.5 from y 0.44.
  EXPECT_TRUE(rt::Near(PixelAt(f, 0.5f, 0.45f), kYellow, 8));
  EXPECT_TRUE(rt::Near(PixelAt(f, 0.46f, 0.53f), kYellow, 8));
  EXPECT_FALSE(rt::Near(PixelAt(f, 0.44f, 0.49f), kYellow, 8)) << "wider than a tenth";
  EXPECT_FALSE(rt::Near(PixelAt(f, 0.56f, 0.49f), kYellow, 8)) << "wider than a tenth";
  EXPECT_FALSE(rt::Near(PixelAt(f, 0.5f, 0.55f), kYellow, 8)) << "taller than a tenth";
  EXPECT_TRUE(rt::Near(PixelAt(f, 0.5f, 0.57f), kGrey, 8));
  EXPECT_TRUE(rt::Near(PixelAt(f, 0.5f, 0.65f), kGrey, 8));
  EXPECT_FALSE(rt::Near(PixelAt(f, 0.5f, 0.70f), kGrey, 8)) << "nothing below the last";

  // Labels at the left edge from each picture's middle: white, white,
  // magenta for the full-screen picture, cyan for the highlighted one.
  const struct {
    float y;
    const char* what;
    int LabelInk::*colour;
  } labels[] = {
      {0.10f, "plain", &LabelInk::white},
      {0.32f, "plain after the hidden one", &LabelInk::white},
      {0.49f, "full-screen", &LabelInk::magenta},
      {0.61f, "highlighted", &LabelInk::cyan},
  };
  for (const auto& l : labels) {
    SCOPED_TRACE(l.what);
    const LabelInk ink = InkIn(f, 0.0f, l.y, 0.2f, l.y + 0.045f);
    EXPECT_GT(ink.*l.colour, 40);
    const int all = ink.white + ink.cyan + ink.magenta;
    EXPECT_GT(ink.*l.colour * 10, all * 9) << "one colour only";
  }
  EXPECT_EQ(InkIn(f, 0.0f, 0.7f, 0.2f, 1.0f).white, 0) << "no label below the last texture";
}

// Ten textures of ten colours, each 0.2 tall with its gap: holding 5 puts the
// sixth at the top of the screen, holding 0 the first.
TEST_F(BrowserFrames, FiveJumpsToTheMiddleAndZeroToTheTop) {
  uint32_t colours[10];
  for (int i = 0; i < 10; ++i) {
    colours[i] = 0xFF000000u | static_cast<uint32_t>(40 + 20 * i) << 16 | static_cast<uint32_t>(220 - 15 * i) << 8 |
                 static_cast<uint32_t>(30 * (i % 3) + 60);
    AddSolid(Kind::Plain, 256, 160, colours[i]);
  }
  MeasureTextureBrowser();
  EnterTextureBrowser();
  FrameHolding('5');
  rt::Frame f = Draw();
  EXPECT_TRUE(rt::Near(PixelAt(f, 0.5f, 0.1f), colours[5], 8)) << "the middle of the column at the top";
  EXPECT_TRUE(rt::Near(PixelAt(f, 0.5f, 0.32f), colours[6], 8));
  EXPECT_TRUE(rt::Near(PixelAt(f, 0.5f, 0.98f), colours[9], 8));
  FrameHolding('0');
  f = Draw();
  EXPECT_TRUE(rt::Near(PixelAt(f, 0.5f, 0.1f), colours[0], 8)) << "back at the top";
  EXPECT_TRUE(rt::Near(PixelAt(f, 0.5f, 0.98f), colours[4], 8));
  // A column rolled so far that only the foot of the fourth texture shows at
  // the top, its middle above the screen: it is still drawn.
  TextureBrowserView.scroll = 0.66f + 0.15f;
  f = Draw();
  EXPECT_TRUE(rt::Near(PixelAt(f, 0.5f, 0.02f), colours[3], 8));
}

// The backdrops scroll down behind the column, the next one coming in from
// above; past the last one the first comes back.
TEST_F(BrowserFrames, BackdropsScrollDownOneAfterAnother) {
  AddSolid(Kind::Backdrop, 1280, 1600, kRed);
  AddSolid(Kind::Backdrop, 1280, 1600, kBlue);
  MeasureTextureBrowser();
  EnterTextureBrowser();
  SetFrameDelta(1.0f);  // a quarter of a screen per draw
  const float side = 0.9f;  // clear of the column and the labels
  struct Step {
    float phase;
    int index;
    uint32_t top, bottom;
  };
  const Step steps[] = {
      {0.25f, 0, kRed, kRed},  {1.25f, 0, kBlue, kRed},  // the next one comes in from above
      {0.25f, 1, kBlue, kBlue}, {1.5f, 1, kRed, kBlue},    // past the last: the first again
      {0.25f, 0, kRed, kRed},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "phase " << s.phase << " backdrop " << s.index);
    rt::Frame f = Draw();
    for (int draws = 1; !(std::abs(GetTextureBrowserBackdropPhase() - s.phase) < 1e-4f &&
                          GetTextureBrowserBackdropIndex() == s.index);
         ++draws) {
      ASSERT_LT(draws, 9) << "the backdrop never got there";
      f = Draw();
    }
    EXPECT_TRUE(rt::Near(PixelAt(f, side, 0.02f), s.top, 8));
    EXPECT_TRUE(rt::Near(PixelAt(f, side, 0.98f), s.bottom, 8));
  }
}

// The game's own textures from the generated pack, registered as start-up
// registers them: the top of the column, and the middle after holding 5.
TEST_F(BrowserFrames, TheGamesTexturesAtTheTopAndInTheMiddle) {
  test_pictures::PackPictures pack;
  if (!pack.Open(kAssetPackFileName)) GTEST_SKIP() << "no generated pack";
  TempAppData data;
  ResetTexturesForTest(TestScreenState, Usable);
  test_pictures::StartRowsOnPackDirectory();
  StartUpGame();
  ASSERT_GT(GetTextureCount(), 4000);
  ASSERT_GT(GetBackdropTextureCount(), 100);
  const float length = GetTextureBrowserLength();
  ASSERT_GT(length, 100.0f) << "measured at the end of start-up";

  // Only the pictures a frame shows are decoded: the first two backdrops and the
  // textures of the column from `scroll` down one screen.
  auto attachShown = [&](float scroll) {
    pack.Attach(GetBackdropTexture(0));
    pack.Attach(GetBackdropTexture(1));
    float y = -scroll;
    int shown = 0;
    for (int i = 0; i < GetTextureCount() && y < 1.0f; ++i) {
      TextureRecord* t = GetTexture(i);
      const float h = GetBrowserShownHeight(*t);
      if (h == 0.0f) continue;
      if (y + h >= 0.0f) shown += pack.Attach(t) != nullptr;
      y += h + 0.02f;
    }
    return shown;
  };

  SetFrameDelta(1.0f / 60.0f);
  EnterTextureBrowser();
  EXPECT_TRUE(IsMusicPlaying());
  ASSERT_GT(attachShown(0.0f), 2);
  rt::Frame top = Draw();
  test_pictures::SaveFrame("texture_browser_top.png", top.pixels, top.width, top.height);
  // The first picture is the full-screen post-ending splash at a tenth, its
  // label magenta; the shop's tooltip panels follow, labelled down the edge.
  EXPECT_GT(InkIn(top, 0.0f, 0.05f, 0.15f, 0.1f).magenta, 30);
  const LabelInk below = InkIn(top, 0.0f, 0.15f, 0.15f, 1.0f);
  EXPECT_GT(below.white + below.cyan, 300);

  FrameHolding('5');
  EXPECT_NEAR(GetTextureBrowserScroll(), length / 2, 1e-3f);
  ASSERT_GT(attachShown(GetTextureBrowserScroll()), 2);
  rt::Frame middle = Draw();
  test_pictures::SaveFrame("texture_browser_middle.png", middle.pixels, middle.width, middle.height);
  EXPECT_GT(rt::CountDifferences(top, middle, nullptr), top.width * top.height / 10);
  const LabelInk ink = InkIn(middle, 0.0f, 0.0f, 0.15f, 1.0f);
  EXPECT_GT(ink.white + ink.cyan + ink.magenta, 300) << "labels down the left edge";
  pack.Release();
}

}  // namespace
}  // namespace texture_browser_picture_test
