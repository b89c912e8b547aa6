// Which cursor picture is drawn, and where it is anchored, per screen.
#include <gtest/gtest.h>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/app/shell.h"
#include "engine/assets/texture_table.h"
#include "stops/shop_screen.h"
#include "tests/support/recording_observer.h"
#include "tests/support/screen_states.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace mouse_cursor_test {
namespace {

TextureRecord g_arrow, g_gunner, g_plain, g_hand;

class MouseCursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetShellState();
    ScreenStates.Reset();
    ArrowCursor = &g_arrow;
    GunnerAimCursor = &g_gunner;
    PlainAimCursor = &g_plain;
    HandCursor = &g_hand;
    CursorShown = 1;
  }
  void TearDown() override {
    ArrowCursor = GunnerAimCursor = PlainAimCursor = HandCursor = nullptr;
    ResetShellState();
    ScreenStates.Reset();
  }
};

TEST_F(MouseCursorTest, PictureAndAnchorPerScreenWhenNothingIsDragged) {
  struct Case {
    int state;
    TextureRecord* texture;
    bool centred;
  };
  const Case cases[] = {
      {3, &g_arrow, false},  {4, &g_arrow, false},  {8, &g_arrow, false}, {9, &g_plain, true},
      {10, &g_plain, true},  {14, &g_arrow, false},  {23, &g_hand, false}, {28, &g_hand, false},
      {29, &g_hand, false},  {31, &g_hand, false},  {32, &g_arrow, false}, {30, &g_arrow, false},
  };
  for (const Case& c : cases) {
    PutScreenState(c.state, c.state, 1.0f);
    const int before = ObservedCursorDraw().count;
    DrawMouseCursor();
    const CursorDraw d = ObservedCursorDraw();
    EXPECT_EQ(d.count, before + 1) << c.state;
    EXPECT_EQ(d.texture, c.texture) << c.state;
    EXPECT_EQ(d.centred, c.centred) << c.state;
    EXPECT_EQ(d.scale, 0.0f) << c.state;
  }
  // The shop shows the arrow over its category menu (where it opens) and the
  // hand once a category is open.
  SetShopCategoryMask(0x10);
  PutScreenState(14, 14, 1.0f);
  DrawMouseCursor();
  EXPECT_EQ(ObservedCursorDraw().texture, &g_hand);
  EXPECT_FALSE(ObservedCursorDraw().centred);
  ResetShopScreen();
}

TEST_F(MouseCursorTest, NothingDrawnOnLogoTitleDuringChangesOrWhenThePointerLeft) {
  struct Case {
    const char* what;
    int current, requested;
    uint8_t shown;
  };
  const Case cases[] = {
      {"logo", 1, 1, 1},
      {"title", 2, 2, 1},
      {"change pending", 3, 4, 1},
      {"road change pending", 9, 10, 1},
      {"pointer outside", 3, 3, 0},
  };
  for (const Case& c : cases) {
    PutScreenState(c.current, c.requested, 1.0f);
    CursorShown = c.shown;
    const int before = ObservedCursorDraw().count;
    DrawMouseCursor();
    EXPECT_EQ(ObservedCursorDraw().count, before) << c.what;
  }
}

}  // namespace
}  // namespace mouse_cursor_test
