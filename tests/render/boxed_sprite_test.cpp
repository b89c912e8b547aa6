// Sprite records and the box tests of BoxedSprite (no device needed).
#include <gtest/gtest.h>

#include <cstring>

#include "engine/assets/texture_table.h"
#include "engine/render/sprite.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace boxed_sprite_test {
namespace {

// Checks the record's starting values and field order, what ResetTint clears, and the box
// arithmetic of BoxedSprite. Each test builds its own sprites on the stack, so none depends on
// another or on their order. The overlap, point and screen tests walk tables of cases: WithBox
// sets the four edges directly, and the case name is printed with a failed expectation to tell
// which row broke.
TEST(SpriteRecord, StartsCentredDrawnWhiteAndUnturned) {
  Sprite s;
  EXPECT_EQ(s.texture, nullptr);
  EXPECT_EQ(s.flags, kSpriteCentred | kSpriteDrawn);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s.colour[i], 1.0f);
    EXPECT_EQ(s.addColour[i], 0.0f);
  }
  EXPECT_EQ(s.rotation, 0.0f);
  EXPECT_EQ(s.pivotX, 0.0f);
  EXPECT_EQ(s.chromaU, 0.0f);
  // Field order of the record.
  EXPECT_LT(offsetof(Sprite, x), offsetof(Sprite, flags));
  // Only relative order is compared, so a field added between these passes, while swapping a
  // compared pair fails.
  EXPECT_LT(offsetof(Sprite, flags), offsetof(Sprite, colour));
  EXPECT_LT(offsetof(Sprite, addColour), offsetof(Sprite, pivotX));
  EXPECT_LT(offsetof(Sprite, rotation), offsetof(Sprite, chromaU));
}

TEST(SpriteRecord, ResetTintClearsTheTagColoursAndTurnButKeepsTheRest) {
  TextureRecord t;
  Sprite s;
  s.texture = &t;
  s.x = 0.3f;
  // Starting from all bits set shows that the tag is removed and the other flag bits survive.
  s.flags = 0xFF;
  s.colour[1] = 0.2f;
  s.addColour[3] = 0.7f;
  s.rotation = 1.0f;
  s.pivotY = 0.5f;
  s.chromaV = 1.0f;
  s.ResetTint();
  EXPECT_EQ(s.flags, 0xFF & ~kSpriteEntityTag);
  EXPECT_EQ(s.colour[1], 1.0f);
  EXPECT_EQ(s.addColour[3], 0.0f);
  EXPECT_EQ(s.rotation, 0.0f);
  EXPECT_EQ(s.texture, &t);
  EXPECT_EQ(s.x, 0.3f);
  EXPECT_EQ(s.pivotY, 0.5f);
  EXPECT_EQ(s.chromaV, 1.0f);
}

// Leaves texture and position at their defaults, so the box need not agree with either.
BoxedSprite WithBox(float l, float t, float r, float b) {
  BoxedSprite s;
  s.box = Rect{l, t, r, b};
  return s;
}

TEST(BoxedSpriteBox, FitsTheTextureAroundItsPositionWhateverTheCentredBit) {
  TextureRecord t;
  t.scaledWidth = 0.1f;
  t.scaledHeight = 0.2f;
  BoxedSprite s;
  EXPECT_EQ(s.box.left, 0.0f);
  // The texture is still null, so there is no size to fit and the box must stay zero.
  s.FitBoxToTexture();
  EXPECT_EQ(s.box.right, 0.0f) << "no texture: zero box";
  s.texture = &t;
  s.x = 0.5f;
  s.y = 0.5f;
  // If the fit treated the position as the top-left corner once this bit is off, left would come
  // out as 0.5 instead of 0.45.
  s.flags = static_cast<uint8_t>(s.flags & ~kSpriteCentred);
  s.FitBoxToTexture();
  EXPECT_FLOAT_EQ(s.box.left, 0.45f);
  EXPECT_FLOAT_EQ(s.box.top, 0.4f);
  EXPECT_FLOAT_EQ(s.box.right, 0.55f);
  EXPECT_FLOAT_EQ(s.box.bottom, 0.6f);
  // The factors scale the size about the same centre: width 0.1 * 2 = 0.2 puts left at 0.5 - 0.1 =
  // 0.4, and height 0.2 * 0.5 = 0.1 puts top at 0.5 - 0.05 = 0.45.
  s.FitBoxToTextureScaled(2.0f, 0.5f);
  EXPECT_FLOAT_EQ(s.box.left, 0.4f);
  EXPECT_FLOAT_EQ(s.box.top, 0.45f);
  EXPECT_FLOAT_EQ(s.box.right, 0.6f);
  EXPECT_FLOAT_EQ(s.box.bottom, 0.55f);
}

TEST(BoxedSpriteBox, OverlapTestsCountTouchingEdgesAndNeverZeroBoxes) {
  struct Case {
    const char* name;
    Rect a, b;
    // x and y are the expected single-axis results; overlaps needs both, and also that neither box
    // is all zero.
    bool overlaps, x, y;
  };
  const Case cases[] = {
      {"apart horizontally", {0, 0, 1, 1}, {2, 0, 3, 1}, false, false, true},
      {"apart vertically", {0, 0, 1, 1}, {0, 2, 1, 3}, false, true, false},
      {"touching right edge", {0, 0, 1, 1}, {1, 0, 2, 1}, true, true, true},
      {"touching bottom edge", {0, 0, 1, 1}, {0, 1, 1, 2}, true, true, true},
      {"inside", {0, 0, 4, 4}, {1, 1, 2, 2}, true, true, true},
      {"zero box against a box around the origin", {0, 0, 0, 0}, {-1, -1, 1, 1}, false, true, true},
      {"two zero boxes", {0, 0, 0, 0}, {0, 0, 0, 0}, false, true, true},
      {"box against a zero rect", {-1, -1, 1, 1}, {0, 0, 0, 0}, false, true, true},
  };
  for (const Case& c : cases) {
    BoxedSprite a = WithBox(c.a.left, c.a.top, c.a.right, c.a.bottom);
    BoxedSprite b = WithBox(c.b.left, c.b.top, c.b.right, c.b.bottom);
    EXPECT_EQ(a.Overlaps(b), c.overlaps) << c.name;
    // Swapping the operands must not change the answer, including when only one box is zero.
    EXPECT_EQ(b.Overlaps(a), c.overlaps) << c.name;
    EXPECT_EQ(a.OverlapsRect(c.b), c.overlaps) << c.name;
    // The axis tests skip the zero rule: a zero box within -1 to 1 passes on both axes though the
    // full test fails, so the two combined cannot replace OverlapsRect.
    EXPECT_EQ(a.OverlapsRectX(c.b), c.x) << c.name;
    EXPECT_EQ(a.OverlapsRectY(c.b), c.y) << c.name;
  }
}

TEST(BoxedSpriteBox, ContainsPointIncludesEdgesAndHasNoZeroRule) {
  struct Case {
    const char* name;
    Rect box;
    // dx and dy shift the box, not the point: 0 to 1 moved by 1 spans 1 to 2 and so holds x = 1.5.
    float x, y, dx, dy;
    bool inside;
  };
  const Case cases[] = {
      {"centre", {0, 0, 1, 1}, 0.5f, 0.5f, 0, 0, true},
      {"left edge", {0, 0, 1, 1}, 0.0f, 0.5f, 0, 0, true},
      {"bottom-right corner", {0, 0, 1, 1}, 1.0f, 1.0f, 0, 0, true},
      {"just outside", {0, 0, 1, 1}, 1.001f, 0.5f, 0, 0, false},
      {"moved by the offset", {0, 0, 1, 1}, 1.5f, 0.5f, 1.0f, 0, true},
      {"zero box at the offset point", {0, 0, 0, 0}, 0.25f, 0.5f, 0.25f, 0.5f, true},
      {"zero box elsewhere", {0, 0, 0, 0}, 0.1f, 0.0f, 0, 0, false},
  };
  for (const Case& c : cases) {
    BoxedSprite s = WithBox(c.box.left, c.box.top, c.box.right, c.box.bottom);
    EXPECT_EQ(s.ContainsPoint(c.x, c.y, c.dx, c.dy), c.inside) << c.name;
  }
}

TEST(BoxedSpriteBox, OnScreenTestsOnlyTheVerticalBandWithInclusiveLimits) {
  struct Case {
    const char* name;
    // dy is added to both edges before the limits apply: top 0.4 + 0.8 = 1.2 is past 1.1, while
    // 1.4 - 1.0 = 0.4 is back in the band.
    float top, bottom, dy;
    bool on;
  };
  const Case cases[] = {
      {"bottom exactly -0.1", -0.5f, -0.1f, 0, true},
      {"bottom below -0.1", -0.5f, -0.11f, 0, false},
      {"top exactly 1.1", 1.1f, 1.5f, 0, true},
      {"top past 1.1", 1.11f, 1.5f, 0, false},
      {"moved down off the screen", 0.4f, 0.6f, 0.8f, false},
      {"moved back on", 1.4f, 1.6f, -1.0f, true},
  };
  for (const Case& c : cases) {
    BoxedSprite s = WithBox(5.0f, c.top, 6.0f, c.bottom);  // far right: x is not tested
    EXPECT_EQ(s.IsOnScreen(c.dy), c.on) << c.name;
  }
}

}  // namespace
}  // namespace boxed_sprite_test
