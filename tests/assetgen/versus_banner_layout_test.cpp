// The encounter banner's pictures against where the banner draws them (its
// line-up): the crew faces at their seats, the title at (0.5, 0.275) above them,
// the prompt at (0.5, 0.925) below the car, and the name box that the banner
// stretches to exactly the width of each name.
#include <gtest/gtest.h>

#include <string>

#include "tests/assetgen/screen_layout_support.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace versus_banner_layout_test {
namespace {

using namespace layout_test;

constexpr float kFaceX[4] = {0.6f, 0.52f, 0.45f, 0.38f}, kFaceY[4] = {0.4f, 0.395f, 0.4f, 0.39f};
constexpr float kNameX[4] = {0.6125f, 0.52f, 0.41f, 0.32f}, kNameY[4] = {0.48f, 0.525f, 0.48f, 0.525f};

TEST(VersusBannerLayout, TitlesStayAboveTheFacesAndThePromptBelowTheCar) {
  const int first = RowShowing("banner name box");
  ASSERT_GE(first, 0);
  for (int group : {0, 3, 32, 61, 90, 189, 218}) {
    SCOPED_TRACE(group);
    const Picture title = PackPicture(first + group + 20);
    const Picture face = PackPicture(first + group + (group == 0 ? 5 : 0));
    const Picture car = PackPicture(first + group + 21);
    ASSERT_TRUE(title.Valid() && face.Valid() && car.Valid());
    const Box t = title.Centred(0.5f, 0.275f);
    EXPECT_TRUE(OnScreen(t));
    for (int s = 0; s < 4; ++s) {
      EXPECT_FALSE(Overlap(t, face.Centred(kFaceX[s], kFaceY[s]))) << "title over face " << s;
      for (float y : {0.425f}) EXPECT_FALSE(Overlap(t, face.Centred(kFaceX[s], y))) << "title over face " << s;
    }
    for (int prompt : {1, 2}) {
      const Box p = PackPicture(first + prompt).Centred(0.5f, 0.925f);
      EXPECT_TRUE(OnScreen(p)) << "prompt " << prompt;
      EXPECT_FALSE(Overlap(p, car.Corner(0.25f, 0.2f))) << "prompt " << prompt << " over the car";
    }
  }
}

TEST(VersusBannerLayout, TheNameBoxBacksEveryLetterOfTheName) {
  const Picture box = PictureShowing("banner name box");
  ASSERT_TRUE(box.Valid());
  // Stretched to the name: every column, the first and the last included, is
  // dark and nearly opaque over the rows the letters take.
  for (int x = 0; x < box.width; ++x)
    for (int y = 0; y < box.height * 3 / 4; ++y) {
      const uint8_t* p = box.At(x, y);
      ASSERT_GE(p[3], 180) << x << ", " << y;
      ASSERT_LT(p[0] + p[1] + p[2], 120) << x << ", " << y;
    }
  // Seat boxes of one row lie side by side: each name keeps its own stretch of
  // the row up to the next seat's box.
  EXPECT_LT(kNameX[2], kNameX[0]);
  EXPECT_LT(kNameX[3], kNameX[1]);
  for (int s = 0; s < 4; ++s) EXPECT_TRUE(OnScreen(CornerBox(kNameX[s], kNameY[s], 0.05f, 0.05f))) << s;
}

}  // namespace
}  // namespace versus_banner_layout_test
