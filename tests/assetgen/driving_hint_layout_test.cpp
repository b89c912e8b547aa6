// The first-stage hint picture against where the driving screen draws it: from
// the screen's top-left corner, over the HUD. It leaves the money, the hull
// gauge and the crew column (faces, health bars, weapon and item icons, class
// tiles, key labels) clear, stays a strip along the top so enemies coming down
// the road are not hidden, and keeps off the kill counter at the top right.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/assetgen/screen_layout_support.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace driving_hint_layout_test {
namespace {

using namespace layout_test;

TEST(DrivingHintLayout, TheHintLeavesTheHudClearAndTheRoadOpen) {
  const Picture hint = PictureShowing("first stage hint picture");
  const Picture gauge = PictureShowing("hull gauge back: the car from above");
  const Picture face = PictureShowing("HUD face of character 0, variant 0, quarter 0");
  const Picture kills = PictureShowing("HUD run kill counter badge");
  ASSERT_TRUE(hint.Valid() && gauge.Valid() && face.Valid() && kills.Valid());
  const Box where = hint.Corner(0.0f, 0.0f);
  struct Keep {
    const char* what;
    Box box;
  };
  const Keep keep[] = {
      // Money: the icon at (0.018, 0.03), then up to eight digits 0.0125 apart.
      {"money", CornerBox(0.0f, 0.0f, 0.018f + 0.0125f * 9, 0.06f)},
      {"hull gauge", gauge.Centred(0.051f, 0.125f)},
      {"first face", face.Centred(0.055f, 0.3f)},
      // The crew column from the health bars at 0.005 to the key labels at 0.093.
      {"crew column", CornerBox(0.0f, 0.18f, 0.12f, 0.82f)},
      {"kill counter", kills.Centred(0.94f, 0.1f)},
  };
  for (const Keep& k : keep) EXPECT_EQ(OpaquePixelsIn(hint, where, k.box), 0) << k.what << " " << Describe(k.box);
  const Box shown = OpaqueBounds(hint, where);
  EXPECT_GT(shown.Width(), 0.25f) << "the hint shows too little to read";
  EXPECT_LE(shown.bottom, 0.125f) << "the hint hides the top of the road";
  EXPECT_GE(shown.left, 0.12f);
}

// The hint's two lines under its heading are written at their own size: they
// end well inside the plate (a line too long for it would be squeezed to end
// at the plate's inner margin) and their letters are tall enough to read.
TEST(DrivingHintLayout, TheHintsWordsFitItsPlateAtTheirOwnSize) {
  const Picture hint = PictureShowing("first stage hint picture");
  ASSERT_TRUE(hint.Valid());
  const Box where = hint.Corner(0.0f, 0.0f);
  const Box plate = OpaqueBounds(hint, where);
  const float px = where.Width() / 640.0f, py = where.Height() / 96.0f;  // one pixel of the painted picture
  // Below the heading (whose baseline is 32 pixels down).
  const Box body{plate.left, where.top + 36.0f * py, plate.right, plate.bottom};
  const Box words = BrightBounds(hint, where, body, 150);
  ASSERT_GT(words.Width(), 0.0f) << "no words under the heading";
  EXPECT_GE(words.Width(), 200.0f * px) << "the words are squeezed";
  EXPECT_LE(words.right, plate.right - 28.0f * px) << "a line runs to the plate's margin: it was squeezed to fit";
  EXPECT_GE(words.Height(), 28.0f * py) << "two lines of words";
}

}  // namespace
}  // namespace driving_hint_layout_test
