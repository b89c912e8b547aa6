// The single-picture draws the screens and stops share: a picture centred with a
// white flash held to 0..1, and a picture from its top-left corner at an opacity.
#include <gtest/gtest.h>

#include "engine/app/screen_state.h"
#include "engine/render/picture_draws.h"
#include "engine/render/renderer.h"
#include "tests/render/render_test_support.h"
#include "tests/support/screen_states.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace picture_draws_test {
namespace {

// An undrawn pixel reads back as this colour, so anything that differs from it counts as covered.
constexpr uint32_t kBlack = 0xFF000000u;
// Dark enough that half a flash still stays short of white, so the flash steps can be told apart.
constexpr uint32_t kGrey = 0xFF404040u;
constexpr uint32_t kRed = 0xFFFF0000u;

class PictureDraws : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::StartRenderer();
    // A fatal failure here skips the test body, but TearDown still runs, so StopRenderer is also
    // reached after a failed start.
    ASSERT_TRUE(RendererUsable) << GetRenderErrorText();
    PutScreenState(ScreenState::MainMenu, ScreenState::MainMenu, 1.0f);
  }
  void TearDown() override { rt::StopRenderer(); }
};

// Both corners are inclusive pixels: a picture 128 wide drawn from x 0 ends at x1 = 127.
struct Bounds {
  int x0, y0, x1, y1;
};

// If nothing was drawn the expectation fails but the test goes on, so the caller's own comparisons
// are still reported.
Bounds CoveredBy(const rt::Frame& f) {
  Bounds b{-1, -1, -1, -1};
  EXPECT_TRUE(f.Bounds(kBlack, b.x0, b.y0, b.x1, b.y1));
  return b;
}

// Starts a frame of its own, so the pixels read back hold this one draw and nothing from an
// earlier case.
rt::Frame Centred(TextureRecord* t, float x, float y, float white) {
  BeginFrame();
  DrawPictureCentred(t, x, y, white);
  return rt::ReadScene();
}

rt::Frame TopLeft(TextureRecord* t, float x, float y, float alpha) {
  BeginFrame();
  DrawPictureTopLeft(t, x, y, alpha);
  return rt::ReadScene();
}

TEST_F(PictureDraws, EachCoversItsNaturalSizeFromItsPoint) {
  struct Case {
    const char* name;
    bool centred;
    float x, y;
    Bounds expected;
  };
  // Points are fractions of a 1280 x 800 scene. Centred a quarter in: x is 320 - 64 = 256 to 320 +
  // 63 = 383, y is 200 - 32 = 168 to 200 + 31 = 231.
  const Case cases[] = {
      {"centred on the screen centre", true, 0.5f, 0.5f, {576, 368, 703, 431}},
      {"centred a quarter in", true, 0.25f, 0.25f, {256, 168, 383, 231}},
      {"corner at the origin", false, 0.0f, 0.0f, {0, 0, 127, 63}},
      {"corner a quarter in", false, 0.25f, 0.25f, {320, 200, 447, 263}},
  };
  TextureRecord* t = rt::MakePicture(128, 64, kGrey);
  for (const Case& c : cases) {
    const rt::Frame f = c.centred ? Centred(t, c.x, c.y, 0.0f) : TopLeft(t, c.x, c.y, 1.0f);
    const Bounds b = CoveredBy(f);
    EXPECT_EQ(b.x0, c.expected.x0) << c.name;
    EXPECT_EQ(b.y0, c.expected.y0) << c.name;
    EXPECT_EQ(b.x1, c.expected.x1) << c.name;
    EXPECT_EQ(b.y1, c.expected.y1) << c.name;
    // The exact count shows the box is filled solid, with no edge pixel blended.
    EXPECT_EQ(f.Count(kGrey), 128 * 64) << c.name;
  }
}

TEST_F(PictureDraws, CentredFlashAddsWhiteHeldToZeroToOne) {
  struct Case {
    const char* name;
    float white;
    uint32_t expected;
  };
  // Half a flash adds about 127 to each channel of 64, giving 191 (0xBF); a full one passes 255
  // and stops at white.
  const Case cases[] = {
      {"no flash: its own colour", 0.0f, kGrey},
      {"below zero counts as none", -1.0f, kGrey},
      {"half a flash", 0.5f, 0xFFBFBFBFu},
      {"a full flash is white", 1.0f, 0xFFFFFFFFu},
      {"above one counts as a full flash", 3.0f, 0xFFFFFFFFu},
  };
  TextureRecord* t = rt::MakePicture(16, 16, kGrey);
  for (const Case& c : cases) {
    const rt::Frame f = Centred(t, 0.5f, 0.5f, c.white);
    EXPECT_TRUE(rt::Near(f.At(640, 400), c.expected, 2)) << c.name << " got " << rt::Hex(f.At(640, 400));
  }
  // Held, not scaled: a flash of 3 draws the very pixels of a flash of 1.
  EXPECT_EQ(rt::CountDifferences(Centred(t, 0.5f, 0.5f, 3.0f), Centred(t, 0.5f, 0.5f, 1.0f), nullptr), 0);
  // Without the lower limit, adding a negative flash would darken the grey instead of leaving it
  // alone.
  EXPECT_EQ(rt::CountDifferences(Centred(t, 0.5f, 0.5f, -1.0f), Centred(t, 0.5f, 0.5f, 0.0f), nullptr), 0);
}

TEST_F(PictureDraws, TopLeftOpacityBlendsOverWhatIsBeneath) {
  struct Case {
    const char* name;
    float alpha;
    uint32_t expected;
  };
  // Half of red's 255 over black is 127.5; the tolerance of 2 accepts either rounding.
  const Case cases[] = {
      {"opaque", 1.0f, kRed},
      {"half", 0.5f, 0xFF800000u},
      {"clear", 0.0f, kBlack},
  };
  TextureRecord* t = rt::MakePicture(32, 32, kRed);
  for (const Case& c : cases) {
    const rt::Frame f = TopLeft(t, 0.5f, 0.5f, c.alpha);
    // Ten pixels inside the corner at 640, 400, well within the 32-pixel picture.
    EXPECT_TRUE(rt::Near(f.At(650, 410), c.expected, 2)) << c.name << " got " << rt::Hex(f.At(650, 410));
  }
  // Left out, the opacity is 1.
  BeginFrame();
  DrawPictureTopLeft(t, 0.5f, 0.5f);
  const rt::Frame plain = rt::ReadScene();
  EXPECT_EQ(rt::CountDifferences(plain, TopLeft(t, 0.5f, 0.5f, 1.0f), nullptr), 0);
  const Bounds b = CoveredBy(plain);
  EXPECT_EQ(b.x0, 640);
  EXPECT_EQ(b.y0, 400);
  EXPECT_EQ(b.x1, 671);
  EXPECT_EQ(b.y1, 431);
}

// Full flash and full opacity are passed, so a quad drawn despite the null picture would be most
// likely to show.
TEST_F(PictureDraws, NoPictureDrawsNothing) {
  BeginFrame();
  DrawPictureCentred(nullptr, 0.5f, 0.5f, 1.0f);
  DrawPictureTopLeft(nullptr, 0.0f, 0.0f, 1.0f);
  const rt::Frame f = rt::ReadScene();
  int x0, y0, x1, y1;
  EXPECT_FALSE(f.Bounds(kBlack, x0, y0, x1, y1));
  EXPECT_EQ(f.Count(kBlack), f.width * f.height);
}

}  // namespace
}  // namespace picture_draws_test
