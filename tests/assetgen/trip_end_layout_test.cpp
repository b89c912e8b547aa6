// The trip end's pictures against where the driving screen and the stops draw
// them: the wrecked, victory, stage-cleared and escape banners at rest at (0.5, 0.375) on
// the screen, clear of the crew column at the left edge, of the money and hull
// gauge, and of the continue prompt blinking in the bottom-right corner.
#include <gtest/gtest.h>

#include "tests/assetgen/screen_layout_support.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace trip_end_layout_test {
namespace {

using namespace layout_test;

TEST(TripEndLayout, BannersAtRestLeaveTheHudAndThePromptClear) {
  const Picture prompt = PictureShowing("continue prompt");
  ASSERT_TRUE(prompt.Valid());
  const Box promptBox = CornerBox(0.98f - prompt.ScreenWidth(), 0.98f - prompt.ScreenHeight(), prompt.ScreenWidth(),
                                  prompt.ScreenHeight());
  EXPECT_TRUE(OnScreen(promptBox));
  const Box crewColumn{0.0f, 0.0f, 0.12f, 1.0f};
  const char* banners[] = {"wrecked banner", "victory banner", "stage cleared banner after mount kits",
                           "escape banner"};
  const Picture first = PictureShowing(banners[0]);
  for (const char* what : banners) {
    const Picture p = PictureShowing(what);
    ASSERT_TRUE(p.Valid()) << what;
    // The stage-end banner is sized as either cleared banner: all share one size.
    EXPECT_EQ(p.width, first.width) << what;
    EXPECT_EQ(p.height, first.height) << what;
    const Box b = p.Centred(0.5f, 0.375f);
    EXPECT_TRUE(OnScreen(b)) << what;
    EXPECT_FALSE(Overlap(b, crewColumn)) << what << " " << Describe(b);
    EXPECT_FALSE(Overlap(b, promptBox)) << what;
    EXPECT_GE(b.top, 0.2f) << what << " over the hull gauge";
    EXPECT_GT(WhitePixelsIn(p, b, b), Pixels(500)) << what << " says nothing";
  }
}

}  // namespace
}  // namespace trip_end_layout_test
