// The picture sequence's pages, drawn from the top-left corner with the continue
// prompt blinking in the bottom-right corner: each page fills the screen, says
// what it is in a heading, and keeps the prompt's corner clear of its words.
#include <gtest/gtest.h>

#include <string>

#include "tests/assetgen/screen_layout_support.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace picture_page_layout_test {
namespace {

using namespace layout_test;

TEST(PicturePageLayout, EveryPageHasAHeadingAndLeavesThePromptCornerClear) {
  const Picture prompt = PictureShowing("continue prompt");
  ASSERT_TRUE(prompt.Valid());
  const Box promptBox = CornerBox(0.98f - prompt.ScreenWidth(), 0.98f - prompt.ScreenHeight(), prompt.ScreenWidth(),
                                  prompt.ScreenHeight());
  EXPECT_TRUE(OnScreen(promptBox));
  EXPECT_GT(WhitePixelsIn(prompt, promptBox, promptBox), Pixels(50)) << "the prompt says nothing";
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    const Picture page = PictureShowing("picture sequence page " + std::to_string(i));
    ASSERT_TRUE(page.Valid());
    const Box b = page.Corner(0.0f, 0.0f);
    EXPECT_NEAR(b.right, 1.0f, 1e-4f);
    EXPECT_NEAR(b.bottom, 1.0f, 1e-4f);
    EXPECT_GT(WhitePixelsIn(page, b, {0.0f, 0.0f, 1.0f, 0.14f}), Pixels(500)) << "no heading";
    EXPECT_GT(WhitePixelsIn(page, b, {0.1f, 0.25f, 0.9f, 0.75f}), Pixels(500)) << "the page says nothing";
    EXPECT_EQ(WhitePixelsIn(page, b, promptBox), 0) << "words under the prompt";
  }
}

}  // namespace
}  // namespace picture_page_layout_test
