// The main menu's pictures (built into the program) against where the menu
// draws them: the seven buttons down the right side stay on the screen and
// clear of each other, the highlight drawn at the first button's x covers any
// hovered button, the backgrounds keep their title away from the buttons and
// leave the foot dark for the version line, and no picture carries small print.
#include <gtest/gtest.h>

#include "data/builtin_data.h"
#include "tests/assetgen/screen_layout_support.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace main_menu_layout_test {
namespace {

using namespace layout_test;

// The buttons' centres: x per button, y from 0.33 in steps of 0.1.
constexpr float kButtonX[7] = {0.826816f, 0.828604f, 0.841833f, 0.845171f, 0.8f, 0.888594f, 0.890261f};
float ButtonY(int i) { return 0.33f + 0.1f * static_cast<float>(i); }

Box ButtonBox(const Picture& p, int i) { return p.Centred(kButtonX[i], ButtonY(i)); }

TEST(MainMenuLayout, ButtonsStayOnTheScreenAndApart) {
  Picture buttons[7];
  for (int i = 0; i < 7; ++i) {
    buttons[i] = BuiltinPicture(kMainMenuImages[10 + i]);
    ASSERT_TRUE(buttons[i].Valid()) << "button " << i;
  }
  for (int i = 0; i < 7; ++i) {
    const Box b = ButtonBox(buttons[i], i);
    EXPECT_TRUE(OnScreen(b)) << "button " << i << " at " << Describe(b);
    // The hit box is the picture's width and three quarters of its height.
    const Box hit = CentredBox(kButtonX[i], ButtonY(i), b.Width(), b.Height() * 0.75f);
    for (int j = i + 1; j < 7; ++j) {
      const Box other = ButtonBox(buttons[j], j);
      EXPECT_FALSE(Overlap(b, other)) << "buttons " << i << " and " << j;
      EXPECT_FALSE(Overlap(hit, CentredBox(kButtonX[j], ButtonY(j), other.Width(), other.Height() * 0.75f)));
    }
  }
}

TEST(MainMenuLayout, TheHighlightCoversWhicheverButtonIsHovered) {
  const Picture highlight = BuiltinPicture(kMainMenuImages[9]);
  ASSERT_TRUE(highlight.Valid());
  for (int i = 0; i < 7; ++i) {
    const Picture button = BuiltinPicture(kMainMenuImages[10 + i]);
    const Box h = highlight.Centred(kButtonX[0], ButtonY(i)), b = ButtonBox(button, i);
    EXPECT_TRUE(OnScreen(h)) << Describe(h);
    EXPECT_LE(h.left, b.left) << "button " << i;
    EXPECT_GE(h.right, b.right) << "button " << i;
    EXPECT_LT(h.top, b.top + 0.01f);
    // See-through at its ends, so it reads as a glow and not as a bar.
    EXPECT_EQ(OpaquePixelsIn(highlight, h, {h.left, h.top, h.left + 0.002f, h.bottom}, 8), 0);
    EXPECT_GT(OpaquePixelsIn(highlight, h, CentredBox(kButtonX[0], ButtonY(i), 0.05f, 0.02f), 40), 0);
  }
}

TEST(MainMenuLayout, BackgroundsKeepTheirTitleOffTheButtonsAndTheFootDark) {
  const Picture button = BuiltinPicture(kMainMenuImages[10]);
  for (int k = 0; k < 9; ++k) {
    SCOPED_TRACE(k);
    const Picture bg = BuiltinPicture(kMainMenuImages[k]);
    ASSERT_TRUE(bg.Valid());
    const Box screen{0, 0, 1, 1};
    // The title's white letters are at the upper left, none under a button.
    EXPECT_GT(WhitePixelsIn(bg, screen, {0.0f, 0.0f, 0.75f, 0.35f}), Pixels(200));
    for (int i = 0; i < 7; ++i) EXPECT_EQ(WhitePixelsIn(bg, screen, ButtonBox(button, i)), 0) << "button " << i;
    // The version line (white, at y 0.95 in the middle) and the loading line
    // (at the left) stand on a dark foot; no small print anywhere along it.
    EXPECT_LT(MeanBrightnessIn(bg, screen, {0.0f, 0.93f, 1.0f, 1.0f}), 60.0f);
    EXPECT_EQ(WhitePixelsIn(bg, screen, {0.0f, 0.9f, 1.0f, 1.0f}), 0);
  }
}

}  // namespace
}  // namespace main_menu_layout_test
