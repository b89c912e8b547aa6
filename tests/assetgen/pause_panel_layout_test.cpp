// The pause panel's pictures against where the driving screen draws them: the
// full-screen frame first, the panel at (0.5, 0.425), Continue at (0.414, 0.774)
// and Quit at (0.548, 0.774), then the fourteen picture-card thumbnails 0.07
// apart on the row at y 0.94 at 0.9 of their size, and a hovered card's
// picture at (0.5, 0.45).
#include <gtest/gtest.h>

#include <string>

#include "tests/assetgen/screen_layout_support.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace pause_panel_layout_test {
namespace {

using namespace layout_test;

TEST(PausePanelLayout, ButtonsSitApartOnThePanelAboveTheCards) {
  const Picture panel = PictureShowing("pause panel");
  const Picture go = PictureShowing("pause panel continue button"), quit = PictureShowing("pause panel quit button");
  const Picture locked = PictureShowing("locked picture card thumbnail");
  ASSERT_TRUE(panel.Valid() && go.Valid() && quit.Valid() && locked.Valid());
  const Box p = panel.Centred(0.5f, 0.425f), g = go.Centred(0.414f, 0.774f), q = quit.Centred(0.548f, 0.774f);
  EXPECT_TRUE(OnScreen(p)) << Describe(p);
  EXPECT_FALSE(Overlap(g, q)) << Describe(g) << " " << Describe(q);
  EXPECT_TRUE(Inside(g, p)) << "Continue off the panel";
  EXPECT_TRUE(Inside(q, p)) << "Quit off the panel";
  for (int i = 0; i < 14; ++i) {
    const Picture thumb = PictureShowing("picture card " + std::to_string(i) + " thumbnail");
    ASSERT_TRUE(thumb.Valid()) << i;
    EXPECT_EQ(thumb.width, locked.width) << i;
    const Box t = thumb.Centred(0.535f + 0.07f * static_cast<float>(i - 7), 0.94f, 0.9f);
    EXPECT_TRUE(OnScreen(t)) << "card " << i << " " << Describe(t);
    EXPECT_FALSE(Overlap(t, p)) << "card " << i << " under the panel";
    if (i > 0) {
      const Box before = thumb.Centred(0.535f + 0.07f * static_cast<float>(i - 8), 0.94f, 0.9f);
      EXPECT_FALSE(Overlap(t, before)) << "cards " << i - 1 << " and " << i;
    }
    const Picture card = PictureShowing("picture card " + std::to_string(i));
    ASSERT_TRUE(card.Valid()) << i;
    const Box shown = card.Centred(0.5f, 0.45f);
    EXPECT_TRUE(OnScreen(shown)) << "card picture " << i;
    EXPECT_FALSE(Overlap(shown, g)) << "card picture " << i << " over Continue";
    EXPECT_FALSE(Overlap(shown, q)) << "card picture " << i << " over Quit";
  }
}

TEST(PausePanelLayout, TheFrameLeavesTheMiddleAndTheHudReadable) {
  const Picture frame = PictureShowing("picture screen frame");
  ASSERT_TRUE(frame.Valid());
  const Box screen{0, 0, 1, 1};
  EXPECT_EQ(frame.width * 1.0f / frame.height, 1.6f) << "the frame covers the whole screen";
  EXPECT_EQ(OpaquePixelsIn(frame, screen, {0.15f, 0.15f, 0.85f, 0.85f}, 0), 0);
  // The money at the top left dims a little at most.
  EXPECT_EQ(OpaquePixelsIn(frame, screen, {0.01f, 0.015f, 0.12f, 0.045f}, 110), 0);
}

}  // namespace
}  // namespace pause_panel_layout_test
