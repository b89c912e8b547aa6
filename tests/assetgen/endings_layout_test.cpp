// The endings' pictures, the survivors' portraits, the post-ending splash and
// the credits' backgrounds, placed as their screens draw them: each ending says
// what it is at the top and in one line at its foot, with the middle left clear
// for the portraits and the bottom-right corner for the continue prompt; the
// portraits fit between those words; the credits' right third stays dark.
#include <gtest/gtest.h>

#include <string>

#include "tests/assetgen/screen_layout_support.h"
#include "screens/texture_loaders.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace endings_layout_test {
namespace {

using namespace layout_test;

const Box kTitleBand{0.0f, 0.0f, 1.0f, 0.19f};
const Box kFootBand{0.0f, 0.8f, 1.0f, 0.9f};

Box PromptBox() {
  const Picture prompt = PictureShowing("continue prompt");
  EXPECT_TRUE(prompt.Valid());
  return CornerBox(0.98f - prompt.ScreenWidth(), 0.98f - prompt.ScreenHeight(), prompt.ScreenWidth(),
                   prompt.ScreenHeight());
}

Box PortraitBox() {
  const Picture p = PictureShowing("seat walk portrait of character 1");
  EXPECT_TRUE(p.Valid());
  return p.Centred(0.5f, 0.5f);
}

TEST(EndingsLayout, EachEndingHasItsWordsAwayFromThePortraitAndThePrompt) {
  const Box prompt = PromptBox();
  const Box portrait = PortraitBox();
  for (const char* what : {"bad ending", "good ending", "ending picture", "ending splash"}) {
    SCOPED_TRACE(what);
    const Picture base = PictureShowing(std::string(what) + " background");
    const Picture overlay = PictureShowing(std::string(what) + " overlay");
    ASSERT_TRUE(base.Valid());
    ASSERT_TRUE(overlay.Valid());
    const Box b = base.Corner(0.0f, 0.0f);
    EXPECT_NEAR(b.right, 1.0f, 1e-4f);
    EXPECT_NEAR(b.bottom, 1.0f, 1e-4f);
    EXPECT_EQ(OpaquePixelsIn(base, b, {0, 0, 1, 1}, 250), base.width * base.height) << "the base fills the screen";
    const Box o = overlay.Corner(0.0f, 0.0f);
    EXPECT_GT(WhitePixelsIn(overlay, o, kTitleBand), Pixels(3000)) << "the title";
    EXPECT_GT(WhitePixelsIn(overlay, o, kFootBand), Pixels(1500)) << "the line at the foot";
    EXPECT_EQ(OpaquePixelsIn(overlay, o, portrait), 0) << "the overlay covers the portrait's place";
    EXPECT_EQ(WhitePixelsIn(overlay, o, prompt), 0) << "words under the prompt";
    EXPECT_EQ(WhitePixelsIn(base, b, prompt), 0) << "white under the prompt";
    // The good ending's overlay slides in from (-0.125, -0.125): its foot line
    // is on the screen all the way.
    const Box early = overlay.Corner(-0.125f, -0.125f);
    EXPECT_GT(WhitePixelsIn(overlay, early, {0.0f, 0.6f, 1.0f, 0.8f}), Pixels(1500));
  }
}

TEST(EndingsLayout, SurvivorPortraitsFitBetweenTheEndingsWords) {
  for (int c = 1; c <= 17; ++c) {
    SCOPED_TRACE(c);
    const Picture p = PictureShowing("seat walk portrait of character " + std::to_string(c));
    ASSERT_TRUE(p.Valid());
    const Box b = p.Centred(0.5f, 0.5f);
    EXPECT_GT(b.top, kTitleBand.bottom);
    EXPECT_LT(b.bottom, kFootBand.top);
    EXPECT_GT(WhitePixelsIn(p, b, {b.left, b.top + b.Height() * 0.8f, b.right, b.bottom}), Pixels(300))
        << "the plate's word";
    EXPECT_GT(OpaquePixelsIn(p, b, b), p.width * p.height * 9 / 10) << "a solid portrait";
  }
  EXPECT_EQ(RowShowing("seat walk portrait of character 18"), -1);
  EXPECT_EQ(FirstRowOf("LoadSeatWalkTextures"), RowShowing("seat walk portrait of character 1"));
}

TEST(EndingsLayout, SplashSaysItsWordsAndLeavesThePromptCornerClear) {
  const Picture p = PictureShowing("post-ending splash picture");
  ASSERT_TRUE(p.Valid());
  const Box b = p.Corner(0.0f, 0.0f);
  EXPECT_NEAR(b.right, 1.0f, 1e-4f);
  EXPECT_GT(WhitePixelsIn(p, b, kTitleBand), Pixels(3000));
  EXPECT_EQ(WhitePixelsIn(p, b, PromptBox()), 0);
}

TEST(EndingsLayout, CreditsBackgroundsKeepTheRightThirdDarkForTheNames) {
  const Box column{0.66f, 0.0f, 1.0f, 1.0f};
  for (const char* what : {"credits background", "credits second picture"}) {
    SCOPED_TRACE(what);
    const Picture p = PictureShowing(what);
    ASSERT_TRUE(p.Valid());
    const Box b = p.Corner(0.0f, 0.0f);
    EXPECT_NEAR(b.right, 1.0f, 1e-4f);
    EXPECT_NEAR(b.bottom, 1.0f, 1e-4f);
    EXPECT_LT(MeanBrightnessIn(p, b, column), 30.0f);
    EXPECT_EQ(WhitePixelsIn(p, b, column), 0);
    EXPECT_GT(WhitePixelsIn(p, b, {0.0f, 0.0f, 0.6f, 0.3f}), Pixels(3000)) << "the game's name";
  }
}

}  // namespace
}  // namespace endings_layout_test
