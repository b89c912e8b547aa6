// The HUD's pictures in the manifest against where the HUD draws them on the
// 1280 by 800 screen: each picture has the size of what it is, so the pieces
// that sit side by side (money digits, hull percentages, the crew column, the
// boss gauges, the route signs, the banner's line-up) do not cover each other,
// and the pictures drawn at the screen's centre as overlays cover the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/assetgen/assetgen_test_support.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace hud_layout_test {
namespace {

using assetgen::PictureRow;
using assetgen_test::TheManifest;

// Places of LoadHudTextures' rows (registration order).
constexpr int kBarFill = 156, kBarFrame = 157;
constexpr int kDigitsFirst = 158;  // digit i of set A at 158 + 2i, of set B at 159 + 2i
constexpr int kHudTexturesFirst = 178;
constexpr int kClassTilesFirst = 192;
constexpr int kIconsFirst = 198;
constexpr int kHullGaugeFirst = 251;
constexpr int kRouteIconsFirst = 257;
constexpr int kRouteSignsFirst = 272;
constexpr int kBannerFirst = 292;
constexpr int kHudRows = 541;

// A picture's box on the 1280 by 800 screen when centred at (x, y) in screen units.
struct Box {
  float left, top, right, bottom;
};

class HudLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const PictureRow& r : TheManifest().pictures)
      if (r.loader == "LoadHudTextures" && r.place < kHudRows) rows_.push_back(&r);
    ASSERT_EQ(static_cast<int>(rows_.size()), kHudRows);
    for (int i = 0; i < kHudRows; ++i) ASSERT_EQ(rows_[static_cast<size_t>(i)]->place, i);
  }
  const PictureRow& At(int place) const { return *rows_[static_cast<size_t>(place)]; }
  const PictureRow& Hud(int i) const { return At(kHudTexturesFirst + i); }
  Box Centred(int place, float x, float y) const {
    const PictureRow& r = At(place);
    const float cx = x * 1280.0f, cy = y * 800.0f;
    return {cx - r.width / 2.0f, cy - r.height / 2.0f, cx + r.width / 2.0f, cy + r.height / 2.0f};
  }
  static bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  }
  static bool Inside(const Box& in, const Box& out) {
    return in.left >= out.left && in.right <= out.right && in.top >= out.top && in.bottom <= out.bottom;
  }
  std::vector<const PictureRow*> rows_;
};

TEST_F(HudLayout, MoneyDigitsFitTheirStepAndTheIconLeavesThemClear) {
  const float step = 0.0125f * 1280.0f;
  for (int d = 0; d < 10; ++d) {
    EXPECT_LE(At(kDigitsFirst + 2 * d).width, step) << "money digit " << d;
    EXPECT_EQ(At(kDigitsFirst + 2 * d).width, At(kDigitsFirst).width) << "money digit " << d;
  }
  const Box icon = Centred(kHudTexturesFirst + 1, 0.018f, 0.03f);
  const Box first = Centred(kDigitsFirst, 0.018f + 0.0125f, 0.03f);
  EXPECT_LE(icon.right, first.left + 0.5f) << "the icon may touch the first digit, not cover it";
  EXPECT_GE(icon.top, 0.0f);
}

TEST_F(HudLayout, HullGaugeSitsBetweenTheMoneyAndTheFirstFaceWithItsZonesApart) {
  const float ax = 0.051f, ay = 0.125f;
  const Box back = Centred(kHullGaugeFirst, ax, ay);
  const Box money = Centred(kDigitsFirst, 0.018f, 0.03f);
  const Box face0 = Centred(0, 0.055f, 0.3f);
  EXPECT_GE(back.top, money.bottom);
  EXPECT_LE(back.bottom, face0.top);
  EXPECT_GE(back.left, 0.0f);
  const float dx[4] = {-0.025f, 0.025f, -0.025f, 0.025f}, dy[4] = {-0.04f, -0.04f, 0.04f, 0.04f};
  Box zone[4];
  for (int z = 0; z < 4; ++z) {
    zone[z] = Centred(kHullGaugeFirst + 1 + z, ax + dx[z], ay + dy[z]);
    EXPECT_TRUE(Inside(zone[z], back)) << "zone " << z;
  }
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) EXPECT_FALSE(Overlap(zone[a], zone[b])) << a << " and " << b;
  EXPECT_EQ(At(kHullGaugeFirst + 5).width, At(kHullGaugeFirst).width) << "the cover matches the back";
  EXPECT_EQ(At(kHullGaugeFirst + 5).height, At(kHullGaugeFirst).height);
  // "100%" of a left zone ends before the right zone's percentage begins.
  const int glyph = At(kDigitsFirst + 1).width;
  EXPECT_EQ(Hud(0).width, glyph) << "the percent sign is digit-sized";
  EXPECT_EQ(Hud(0).height, At(kDigitsFirst + 1).height);
  const float leftEnd = (ax - 0.035f) * 1280.0f - glyph / 2.0f + 4.0f * glyph;
  const float rightStart = (ax + 0.015f) * 1280.0f - glyph / 2.0f;
  EXPECT_LE(leftEnd, rightStart);
}

TEST_F(HudLayout, TheCrewColumnKeepsEachSeatInItsRow) {
  for (int seat = 0; seat < 4; ++seat) {
    const float row = 0.2f * static_cast<float>(seat);
    const Box face = Centred(0, 0.055f, 0.3f + row);
    const Box bar = Centred(kBarFrame, 0.005f, 0.3f + row);
    const Box fill = Centred(kBarFill, 0.005f, 0.3f + row);
    const Box weapon = Centred(kIconsFirst + 8, 0.032f, 0.24f + row);
    const Box item = Centred(kIconsFirst + 24, 0.032f, 0.35f + row);
    const Box tile = Centred(kClassTilesFirst, 0.088f, 0.35f + row);
    const Box key = Centred(kIconsFirst, 0.093f, 0.24f + row);
    EXPECT_GE(bar.left, 0.0f) << "seat " << seat;
    EXPECT_FALSE(Overlap(bar, face)) << "seat " << seat;
    EXPECT_TRUE(Inside(fill, bar)) << "seat " << seat;
    EXPECT_FALSE(Overlap(weapon, item)) << "seat " << seat;
    EXPECT_FALSE(Overlap(tile, key)) << "seat " << seat;
    EXPECT_FALSE(Overlap(weapon, key)) << "seat " << seat;
    // Nothing of the seat reaches into the next seat's row.
    const float rowBottom = (0.3f + row + 0.1f) * 800.0f, rowTop = (0.3f + row - 0.1f) * 800.0f;
    for (const Box& b : {face, bar, weapon, item, tile, key}) {
      EXPECT_GE(b.top, rowTop) << "seat " << seat;
      EXPECT_LE(b.bottom, rowBottom) << "seat " << seat;
    }
  }
  // Every icon of the column and every class tile has one size.
  for (int i = 8; i < 53; ++i) EXPECT_EQ(At(kIconsFirst + i).width, At(kIconsFirst + 8).width) << "icon " << i;
  for (int i = 0; i < 6; ++i) EXPECT_EQ(At(kClassTilesFirst + i).width, At(kClassTilesFirst).width) << "tile " << i;
}

TEST_F(HudLayout, BossGaugesStandApartInsideTheScreenAndTheCentredOverlaysCoverIt) {
  for (int i : {9, 12}) {
    EXPECT_LE(Hud(i).width, (0.965f - 0.925f) * 1280.0f) << "gauge picture " << i;
    EXPECT_LE(Hud(i).height, (0.815f - 0.475f) * 800.0f) << "gauge picture " << i;
    const Box right = Centred(kHudTexturesFirst + i, 0.965f, 0.815f);
    EXPECT_LE(right.right, 1280.0f);
    EXPECT_LE(right.bottom, 800.0f);
  }
  for (int i : {10, 11}) {
    EXPECT_LE(Hud(i).width, Hud(9).width) << "fill " << i << " fits its back";
    EXPECT_LE(Hud(i).height, Hud(9).height) << "fill " << i << " fits its back";
  }
  // The gauge panel and the model-30 overlay are drawn at the screen's centre.
  for (int i : {8, 13}) {
    EXPECT_EQ(Hud(i).width, 1280) << "overlay " << i;
    EXPECT_EQ(Hud(i).height, 800) << "overlay " << i;
  }
}

TEST_F(HudLayout, TheLootGridFrameHoldsItsFourItems) {
  const Box frame = Centred(kHudTexturesFirst + 5, 0.5f, 0.575f);
  EXPECT_EQ(Hud(6).width, Hud(5).width);
  EXPECT_EQ(Hud(6).height, Hud(5).height);
  const float xs[2] = {0.45f, 0.55f}, ys[2] = {0.525f, 0.685f};
  for (float x : xs)
    for (float y : ys) {
      const Box item{x * 1280.0f - 48.0f, y * 800.0f - 48.0f, x * 1280.0f + 48.0f, y * 800.0f + 48.0f};  // a shop item icon
      EXPECT_TRUE(Inside(item, frame)) << x << ", " << y;
    }
}

TEST_F(HudLayout, RouteSignsHoldTheirTextsAndIconsAndStayApart) {
  const float y = 0.15f;  // fully in
  const Box left = Centred(kRouteSignsFirst, 0.33f, y), right = Centred(kRouteSignsFirst + 1, 0.67f, y);
  EXPECT_FALSE(Overlap(left, right));
  EXPECT_GE(left.left, 0.0f);
  EXPECT_LE(right.right, 1280.0f);
  for (int side = 0; side < 2; ++side) {
    const Box& board = side ? right : left;
    const float boardX = side ? 0.67f : 0.33f;
    EXPECT_GE((boardX - 0.14f) * 1280.0f, board.left) << "the place name starts on the board";
    EXPECT_GE((y - 0.105f) * 800.0f, board.top) << "the place name starts on the board";
    // The widest place name the sign lets through ends inside the board's frame.
    constexpr float kWidestPlaceName = 0.290344f, kFrame = 4.0f;
    EXPECT_LE((boardX - 0.14f + kWidestPlaceName) * 1280.0f, board.right - kFrame) << "side " << side;
    for (int i = 0; i < 4; ++i) {
      const Box icon = Centred(kRouteIconsFirst, (side ? 0.58f : 0.24f) + 0.06f * i, y - 0.01f);
      EXPECT_TRUE(Inside(icon, board)) << "side " << side << " icon " << i;
      if (i > 0) {
        EXPECT_FALSE(Overlap(icon, Centred(kRouteIconsFirst, (side ? 0.58f : 0.24f) + 0.06f * (i - 1), y - 0.01f)));
      }
    }
    for (int p = 5; p < 20; ++p) {
      const Box picture = Centred(kRouteSignsFirst + p, boardX, y + 0.25f);
      EXPECT_FALSE(Overlap(picture, board)) << "stop picture " << p << " under the board";
      EXPECT_FALSE(Overlap(picture, Centred(kRouteSignsFirst + p, side ? 0.33f : 0.67f, y + 0.25f))) << p;
    }
  }
  for (int p : {3, 4}) EXPECT_EQ(At(kRouteSignsFirst + p).width, At(kRouteSignsFirst).width) << "single board " << p;
  const Box hint = Centred(kRouteSignsFirst + 2, 0.5f, 0.9f);
  EXPECT_LE(hint.bottom, 800.0f);
}

TEST_F(HudLayout, TheBannerLineUpCarShowsEveryFaceThroughItsWindows) {
  const float faceX[4] = {0.6f, 0.52f, 0.45f, 0.38f}, faceY[4] = {0.4f, 0.395f, 0.4f, 0.39f};
  for (int g : {0, 3, 32, 61, 90, 189, 218}) {
    for (int k = 21; k <= 26; ++k) {
      if (g == 0 && k > 21) continue;  // the other models only use their first car
      const PictureRow& car = At(kBannerFirst + g + k);
      const Box box{0.25f * 1280.0f, 0.2f * 800.0f, 0.25f * 1280.0f + car.width, 0.2f * 800.0f + car.height};
      for (int s = 0; s < 4; ++s) {
        const Box face = Centred(kBannerFirst + g + (g == 0 ? 5 : 0), faceX[s], faceY[s]);
        EXPECT_TRUE(Inside(face, box)) << "group " << g << " car " << k << " seat " << s;
      }
    }
    // Faces of neighbouring seats do not overlap.
    for (int s = 0; s + 1 < 4; ++s)
      EXPECT_FALSE(Overlap(Centred(kBannerFirst + g + 5, faceX[s], faceY[s]), Centred(kBannerFirst + g + 5, faceX[s + 1], faceY[s + 1])))
          << "group " << g << " seats " << s << ", " << s + 1;
  }
  // A badge is drawn where its face is: it has the face's size.
  for (int b = 119; b <= 136; ++b) {
    EXPECT_EQ(At(kBannerFirst + b).width, At(kBannerFirst + 3).width) << "badge " << b;
    EXPECT_EQ(At(kBannerFirst + b).height, At(kBannerFirst + 3).height) << "badge " << b;
  }
}

}  // namespace
}  // namespace hud_layout_test
