// The achievements' pictures against where they are drawn: on the screen, the
// thirty icons in a grid (x 0.075 + 0.09375 i, y 0.22 + 0.15 j) apart and under
// the heading, the hovered achievement's texts (x 0.05, y 0.625 / 0.725 / 0.825)
// on a dark field; the banner panels resting at the top-right corner hold the
// icon at (0.008, 0.0725) from their corner, leave the row of the title
// written at 0.1 free of their own heading, and end above the icon grid and
// right of the screen's heading.
#include <gtest/gtest.h>

#include <string>

#include "tests/assetgen/screen_layout_support.h"
#include "screens/texture_loaders.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace achievements_layout_test {
namespace {

using namespace layout_test;

TEST(AchievementsLayout, IconsStandApartUnderTheHeadingAndTheTextsOnDark) {
  const int first = FirstRowOf("LoadAchievementTextures");
  ASSERT_GE(first, 0);
  const Picture background = PackPicture(first);
  ASSERT_TRUE(background.Valid());
  const Box screen{0, 0, 1, 1};
  Box icons[30];
  for (int i = 0; i < 30; ++i) {
    const Picture icon = PackPicture(first + 3 + i);
    ASSERT_TRUE(icon.Valid()) << i;
    icons[i] = icon.Centred(static_cast<float>(i % 10) * 0.09375f + 0.075f, static_cast<float>(i / 10) * 0.15f + 0.22f);
    EXPECT_TRUE(OnScreen(icons[i])) << i;
    EXPECT_EQ(WhitePixelsIn(background, screen, icons[i]), 0) << "heading under icon " << i;
    for (int j = 0; j < i; ++j) EXPECT_FALSE(Overlap(icons[i], icons[j])) << i << " and " << j;
  }
  EXPECT_GT(WhitePixelsIn(background, screen, {0.0f, 0.0f, 1.0f, icons[0].top}), Pixels(300)) << "no heading";
  EXPECT_LT(MeanBrightnessIn(background, screen, {0.05f, 0.62f, 0.95f, 0.88f}), 45.0f);
}

TEST(AchievementsLayout, BannerPanelsHoldTheIconAndKeepTheTitleRowFree) {
  const int first = FirstRowOf("LoadAchievementTextures");
  const Picture icon = PackPicture(first + 3);
  for (int k : {1, 2}) {
    SCOPED_TRACE(k == 1 ? "achievement banner" : "mode banner");
    const Picture panel = PackPicture(first + k);
    ASSERT_TRUE(panel.Valid());
    const Box p = panel.Corner(1.0f - panel.ScreenWidth(), 0.0f);
    EXPECT_TRUE(OnScreen(p));
    if (k == 1) {
      const Box i = icon.Corner(p.left + 0.008f, 0.0725f);
      EXPECT_TRUE(Inside(i, p)) << Describe(i) << " on " << Describe(p);
    }
    // At rest it ends above the screen's first row of icons, and its heading
    // is not over the screen's own.
    EXPECT_LE(p.bottom, icon.Centred(0.075f, 0.22f).top) << "over the icons";
    const Picture background = PackPicture(first);
    EXPECT_EQ(WhitePixelsIn(background, {0, 0, 1, 1}, p), 0) << "over the screen's heading";
    // The title line (the pixel font, about 0.03 high) across the panel.
    const Box titleRow{p.left + 0.1f, 0.1f, p.right - 0.01f, 0.13f};
    EXPECT_TRUE(Inside(titleRow, p));
    EXPECT_EQ(WhitePixelsIn(panel, p, titleRow), 0);
    EXPECT_LT(MeanBrightnessIn(panel, p, titleRow), 40.0f);
    EXPECT_GT(WhitePixelsIn(panel, p, {p.left, 0.0f, p.right, 0.1f}), Pixels(100)) << "no heading";
  }
}

}  // namespace
}  // namespace achievements_layout_test
