// The victims list's pictures against where the list draws them: the names roll
// in the left 0.3 of the screen over the overlay's dark band; the kill-credits
// panel at (0.6, 0.151) holds its number (right edge 0.805 - 0.28 x the panel's
// width, top 0.35 x its height above its centre) on a dark field away from its
// heading; the kilometre panel at (0.6, 0.412) holds its number (centred, top
// 0.1 above its centre) the same way; the ending picture, drawn at twice its
// size in the extended edition and at its size in the base one at (0.6, 0.751),
// stays right of the names, below the kilometre panel and above the continue
// prompt; nothing covers the HUD's kill counter at (0.94, 0.1).
#include <gtest/gtest.h>

#include <string>

#include "engine/edition.h"
#include "tests/assetgen/screen_layout_support.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace victims_list_layout_test {
namespace {

using namespace layout_test;

// The number's box: six digits of the double-resolution pixel font (each about
// 0.039 wide with its spacing and 0.07 high on the screen).
constexpr float kDigitsWidth = 0.24f, kDigitsHeight = 0.075f;

class VictimsListLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    credits_ = PictureShowing("kill credits panel");
    km_ = PictureShowing("kilometre panel");
    overlay_ = PictureShowing("victims list overlay picture");
    prompt_ = PictureShowing("continue prompt");
    kills_ = PictureShowing("HUD run kill counter badge");
    ASSERT_TRUE(credits_.Valid() && km_.Valid() && overlay_.Valid() && prompt_.Valid() && kills_.Valid());
  }
  Box PromptBox() const {
    return CornerBox(0.98f - prompt_.ScreenWidth(), 0.98f - prompt_.ScreenHeight(), prompt_.ScreenWidth(),
                     prompt_.ScreenHeight());
  }
  Picture credits_, km_, overlay_, prompt_, kills_;
};

TEST_F(VictimsListLayout, EachNumberSitsOnItsPanelAwayFromTheHeading) {
  const Box c = credits_.Centred(0.6f, 0.151f);
  const float right = 0.805f - 0.28f * c.Width(), top = 0.151f - 0.35f * c.Height();
  const Box creditsNumber{right - kDigitsWidth, top, right, top + kDigitsHeight};
  const Box k = km_.Centred(0.6f, 0.412f);
  // Up to four digits of kilometres, centred.
  const Box kmNumber = CornerBox(0.6f - kDigitsWidth / 3, 0.412f - 0.1f, kDigitsWidth * 2 / 3, kDigitsHeight);
  struct Case {
    const char* what;
    const Picture& panel;
    Box where, number;
  };
  const Case cases[] = {{"kill credits", credits_, c, creditsNumber}, {"kilometres", km_, k, kmNumber}};
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.what);
    EXPECT_TRUE(OnScreen(cs.where));
    EXPECT_TRUE(Inside(cs.number, cs.where)) << Describe(cs.number) << " on " << Describe(cs.where);
    EXPECT_EQ(WhitePixelsIn(cs.panel, cs.where, cs.number), 0) << "letters under the number";
    EXPECT_LT(MeanBrightnessIn(cs.panel, cs.where, cs.number), 30.0f) << "the white number needs a dark field";
    EXPECT_GT(WhitePixelsIn(cs.panel, cs.where, cs.where), Pixels(100)) << "no heading";
    EXPECT_GE(cs.where.left, 0.32f) << "over the names";
    EXPECT_FALSE(Overlap(cs.where, kills_.Centred(0.94f, 0.1f))) << "over the kill counter";
  }
  EXPECT_FALSE(Overlap(c, k));
}

TEST_F(VictimsListLayout, EndingPicturesStayClearOfNamesPanelsAndPrompt) {
  const Box k = km_.Centred(0.6f, 0.412f);
  const float scale = kIsExtendedEdition ? 2.0f : 1.0f;
  for (int i = 0; i < 50; ++i) {
    const Picture p = PictureShowing("ending picture " + std::to_string(i));
    ASSERT_TRUE(p.Valid()) << i;
    const Box b = p.Centred(0.6f, 0.751f, scale);
    EXPECT_TRUE(OnScreen(b)) << i << " " << Describe(b);
    EXPECT_GE(b.left, 0.32f) << i << " over the names";
    // The widest lines the list writes, its title and the named drivers'
    // names among them, end before 0.5 (the victims list's own tests measure
    // them).
    EXPECT_GE(b.left, 0.5f) << i << " over the title and the named drivers";
    EXPECT_FALSE(Overlap(b, k)) << i << " over the kilometre panel";
    EXPECT_FALSE(Overlap(b, PromptBox())) << i << " over the continue prompt";
  }
  EXPECT_TRUE(OnScreen(PromptBox()));
}

TEST_F(VictimsListLayout, TheOverlayDarkensTheNamesAndLeavesThePanelsClear) {
  const Box screen{0, 0, 1, 1};
  for (float y : {0.2f, 0.5f, 0.8f})
    EXPECT_GT(OpaquePixelsIn(overlay_, screen, {0.0f, y, 0.3f, y + 0.01f}, 120), 0.9f * 0.3f * 0.01f * 1280 * 800 / 4)
        << y;
  EXPECT_EQ(OpaquePixelsIn(overlay_, screen, credits_.Centred(0.6f, 0.151f), 0), 0);
  EXPECT_EQ(OpaquePixelsIn(overlay_, screen, km_.Centred(0.6f, 0.412f), 0), 0);
  EXPECT_EQ(OpaquePixelsIn(overlay_, screen, {0.4f, 0.5f, 1.0f, 1.0f}, 0), 0);
}

}  // namespace
}  // namespace victims_list_layout_test
