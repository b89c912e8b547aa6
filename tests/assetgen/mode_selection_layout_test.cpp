// The game-mode selection's pictures against where the screen draws them: the
// mode picture at (0.340664, 0.699704) and Go at (0.849989, 0.956875) on the
// screen and apart, the foreground frame (drawn last, fading in) off both, the
// background's heading off both, every mode picture and the lock one size, and
// the lock's word off the mode's name.
#include <gtest/gtest.h>

#include <string>

#include "tests/assetgen/screen_layout_support.h"
#include "screens/texture_loaders.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace mode_selection_layout_test {
namespace {

using namespace layout_test;

constexpr float kPictureX = 0.340664f, kPictureY = 0.699704f, kGoX = 0.849989f, kGoY = 0.956875f;

// The loader's order: background, frame, modes 0-6, Go, modes 11, 12, 7-10, lock.
struct Place {
  const char* what;
  int place;
};
constexpr Place kModePictures[] = {{"mode 0", 2},  {"mode 1", 3},  {"mode 2", 4},   {"mode 3", 5},  {"mode 4", 6},
                                   {"mode 5", 7},  {"mode 6", 8},  {"mode 11", 10}, {"mode 12", 11}, {"mode 7", 12},
                                   {"mode 8", 13}, {"mode 9", 14}, {"mode 10", 15}, {"lock", 16}};

class ModeSelectionLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    first_ = FirstRowOf("LoadModeSelectionTextures");
    ASSERT_GE(first_, 0);
    background_ = PackPicture(first_);
    frame_ = PackPicture(first_ + 1);
    go_ = PackPicture(first_ + 9);
    ASSERT_TRUE(background_.Valid() && frame_.Valid() && go_.Valid());
  }
  int first_ = -1;
  Picture background_, frame_, go_;
};

TEST_F(ModeSelectionLayout, EveryModePictureAndGoStayOnTheScreenAndApart) {
  const Box go = go_.Centred(kGoX, kGoY);
  EXPECT_TRUE(OnScreen(go)) << Describe(go);
  const Picture first = PackPicture(first_ + kModePictures[0].place);
  for (const Place& m : kModePictures) {
    const Picture p = PackPicture(first_ + m.place);
    ASSERT_TRUE(p.Valid()) << m.what;
    EXPECT_EQ(p.width, first.width) << m.what;
    EXPECT_EQ(p.height, first.height) << m.what;
    const Box b = p.Centred(kPictureX, kPictureY);
    EXPECT_TRUE(OnScreen(b)) << m.what << " " << Describe(b);
    EXPECT_FALSE(Overlap(b, go)) << m.what;
  }
}

TEST_F(ModeSelectionLayout, TheFrameDrawnLastLeavesGoAndTheModePictureClear) {
  const Box screen{0, 0, 1, 1};
  const Box go = go_.Centred(kGoX, kGoY);
  const Box picture = PackPicture(first_ + 2).Centred(kPictureX, kPictureY);
  EXPECT_EQ(OpaquePixelsIn(frame_, screen, go), 0) << "the frame covers Go";
  EXPECT_EQ(OpaquePixelsIn(frame_, screen, picture), 0) << "the frame covers the mode picture";
  // It is a frame: it shows along the top and the left edge.
  EXPECT_GT(OpaquePixelsIn(frame_, screen, {0.0f, 0.0f, 1.0f, 0.02f}), Pixels(1000));
  EXPECT_GT(OpaquePixelsIn(frame_, screen, {0.0f, 0.0f, 0.01f, 1.0f}), Pixels(300));
}

// The lock is drawn over a locked mode's picture at its place and size: its
// word stays off the band along the picture's foot where the mode's name is.
TEST_F(ModeSelectionLayout, TheLockLeavesTheModesNameReadable) {
  const Picture mode = PackPicture(first_ + 4), lock = PackPicture(first_ + 16);
  ASSERT_TRUE(mode.Valid() && lock.Valid());
  const Box b = mode.Centred(kPictureX, kPictureY);
  const Box nameBand{b.left, b.bottom - 0.2f * b.Height(), b.right, b.bottom};
  EXPECT_GT(WhitePixelsIn(lock, b, {b.left, b.top, b.right, nameBand.top}), Pixels(100)) << "the lock says nothing";
  EXPECT_EQ(WhitePixelsIn(lock, b, nameBand), 0) << "the lock's word over the mode's name";
  EXPECT_EQ(OpaquePixelsIn(lock, b, nameBand, 100), 0) << "the name band darkened past reading";
}

TEST_F(ModeSelectionLayout, TheHeadingStaysAboveTheModePictureAndGo) {
  const Box screen{0, 0, 1, 1};
  const Box picture = PackPicture(first_ + 2).Centred(kPictureX, kPictureY);
  EXPECT_GT(WhitePixelsIn(background_, screen, {0.0f, 0.0f, 1.0f, 0.15f}), Pixels(300)) << "no heading";
  EXPECT_EQ(WhitePixelsIn(background_, screen, picture), 0);
  EXPECT_EQ(WhitePixelsIn(background_, screen, go_.Centred(kGoX, kGoY)), 0);
  EXPECT_EQ(WhitePixelsIn(background_, screen, {0.0f, 0.15f, 1.0f, 1.0f}), 0) << "a second label";
}

}  // namespace
}  // namespace mode_selection_layout_test
