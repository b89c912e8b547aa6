// The pictures of the milestone and new-passenger screens and the obituary
// notice, drawn centred inside the screen frame: each stays on the screen and
// inside the frame's border, keeps the prompt's corner clear, carries words,
// and the portraits keep clear of the name lines written below them.
#include <gtest/gtest.h>

#include <string>

#include "tests/assetgen/screen_layout_support.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace picture_screens_layout_test {
namespace {

using namespace layout_test;

Box PromptBox() {
  const Picture prompt = PictureShowing("continue prompt");
  return CornerBox(0.98f - prompt.ScreenWidth(), 0.98f - prompt.ScreenHeight(), prompt.ScreenWidth(),
                   prompt.ScreenHeight());
}

void ExpectCentredPictureFits(const std::string& shows, int minWords) {
  SCOPED_TRACE(shows);
  const Picture p = PictureShowing(shows);
  ASSERT_TRUE(p.Valid());
  const Box b = p.Centred(0.5f, 0.5f);
  // Inside the frame's darkened border (an eighth of the screen at each edge).
  EXPECT_TRUE(Inside(b, {0.12f, 0.12f, 0.88f, 0.88f})) << Describe(b);
  EXPECT_FALSE(Overlap(OpaqueBounds(p, b), PromptBox())) << "over the prompt";
  EXPECT_GT(WhitePixelsIn(p, b, b), Pixels(minWords)) << "no words";
}

TEST(PictureScreensLayout, MilestoneAndPassengerPicturesFitInsideTheFrame) {
  for (int i = 0; i < 3; ++i) ExpectCentredPictureFits("milestone picture " + std::to_string(i), 2000);
  for (int c = 1; c <= 16; ++c) ExpectCentredPictureFits("passenger picture of character " + std::to_string(c), 1500);
}

// The name line is written from 0.805 and the two obituary lines below it, to
// about 0.9, each centred: the portrait's words stay above them, and behind them
// the portrait carries a dark plate, wide enough for the longest name, on which
// they read over the road and the player's car.
TEST(PictureScreensLayout, PortraitsKeepClearOfTheNameLinesAndCarryTheirPlate) {
  const Box lines{0.285f, 0.795f, 0.715f, 0.905f};
  for (int c = 0; c < 18; ++c) {
    SCOPED_TRACE(c);
    const Picture p = PictureShowing("obituary portrait of character " + std::to_string(c));
    ASSERT_TRUE(p.Valid());
    const Box b = p.Centred(0.5f, 0.5f);
    EXPECT_TRUE(Inside(b, {0.12f, 0.0f, 0.88f, 1.0f})) << Describe(b);
    EXPECT_FALSE(Overlap(OpaqueBounds(p, b), PromptBox())) << "over the prompt";
    EXPECT_GT(WhitePixelsIn(p, b, {0.0f, 0.0f, 1.0f, 0.78f}), Pixels(150)) << "no words above the name lines";
    EXPECT_EQ(WhitePixelsIn(p, b, lines), 0) << "words of the portrait under the name lines";
    const int area = static_cast<int>(lines.Width() * static_cast<float>(p.width) / b.Width() * lines.Height() *
                                      static_cast<float>(p.height) / b.Height());
    EXPECT_GT(OpaquePixelsIn(p, b, lines, 200), area * 95 / 100) << "no plate behind the name lines";
    EXPECT_LT(MeanBrightnessIn(p, b, lines), 40.0f) << "the plate is not dark";
  }
}

}  // namespace
}  // namespace picture_screens_layout_test
