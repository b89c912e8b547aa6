// The car selection's pictures against where the screen draws them: the preview
// at the centre, the arrows at (0.8, 0.11) and (0.935, 0.11) with hit boxes 1.2 x
// 1.25 their size, Start at (0.875, 0.925) with a hit box 1.2 x 1.5 its size, all
// on the screen and apart; the finished badge, drawn where the preview is, marks
// only its corner and leaves the car and its name clear.
#include <gtest/gtest.h>

#include "tests/assetgen/screen_layout_support.h"
#include "screens/texture_loaders.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace car_selection_layout_test {
namespace {

using namespace layout_test;

TEST(CarSelectionLayout, PreviewArrowsAndStartStayOnTheScreenAndApart) {
  const int first = FirstRowOf("LoadCarSelectionTextures");
  ASSERT_GE(first, 0);
  const Picture start = PackPicture(first + 36), right = PackPicture(first + 37), left = PackPicture(first + 38);
  ASSERT_TRUE(start.Valid() && right.Valid() && left.Valid());
  const Box startHit = CentredBox(0.875f, 0.925f, start.ScreenWidth(1.2f), start.ScreenHeight(1.5f));
  const Box rightHit = CentredBox(0.935f, 0.11f, right.ScreenWidth(1.2f), right.ScreenHeight(1.25f));
  const Box leftHit = CentredBox(0.8f, 0.11f, left.ScreenWidth(1.2f), left.ScreenHeight(1.25f));
  for (const Box& b : {startHit, rightHit, leftHit}) EXPECT_TRUE(OnScreen(b)) << Describe(b);
  EXPECT_FALSE(Overlap(rightHit, leftHit));
  for (int i = 0; i < 35; ++i) {  // 34 previews and the locked one
    const Picture p = PackPicture(first + i);
    ASSERT_TRUE(p.Valid()) << i;
    const Box b = p.Centred(0.5f, 0.5f);
    EXPECT_TRUE(OnScreen(b)) << i;
    for (const Box& w : {startHit, rightHit, leftHit}) EXPECT_FALSE(Overlap(b, w)) << "preview " << i << " " << Describe(w);
  }
}

TEST(CarSelectionLayout, TheFinishedBadgeMarksOnlyThePreviewsCorner) {
  const int first = FirstRowOf("LoadCarSelectionTextures");
  const Picture preview = PackPicture(first), badge = PackPicture(first + 35);
  ASSERT_TRUE(preview.Valid() && badge.Valid());
  EXPECT_EQ(badge.width, preview.width);
  EXPECT_EQ(badge.height, preview.height);
  const Box b = badge.Centred(0.5f, 0.5f);
  const float w = b.Width(), h = b.Height();
  // The car stands in the middle, its name plate along the foot.
  const Box car{b.left + 0.3f * w, b.top + 0.08f * h, b.right - 0.3f * w, b.top + 0.82f * h};
  const Box name{b.left + 0.2f * w, b.top + 0.84f * h, b.right - 0.2f * w, b.bottom};
  EXPECT_EQ(OpaquePixelsIn(badge, b, car), 0);
  EXPECT_EQ(OpaquePixelsIn(badge, b, name), 0);
  const Box marked = OpaqueBounds(badge, b);
  EXPECT_GT(marked.Width(), 0.0f) << "the badge shows nothing";
  EXPECT_GE(marked.left, b.left + w / 2);
  EXPECT_LE(marked.bottom, b.top + h / 2);
}

}  // namespace
}  // namespace car_selection_layout_test
