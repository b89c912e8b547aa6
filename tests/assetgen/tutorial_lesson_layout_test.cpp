// The tutorial's step pictures against the screens they are drawn over, at the
// corner and the size each is drawn at: twice its size in the extended
// edition, its own size in the base edition. The road's early lessons sit in
// the bottom-left corner beside the crew column and must leave it and the
// "pick your road" hint at a fork uncovered; the road's late lessons sit in
// the bottom-right corner and must also leave the pause panel and its
// buttons uncovered (they go on while the game is paused); the shop's lessons in the
// bottom-right corner, drawn while the shop keeps its buttons off screen, must
// leave the counter, the offered passenger's card, the services, the
// seat-module offers and the route icons uncovered; the shop's lessons in the
// bottom-left corner must also leave the seat column and the shelf uncovered;
// the first visit's opening lesson, in the shop's bottom-right corner while
// its undo and back buttons are on screen, must leave them, the counter and
// the car view uncovered; the first visit's last lesson, centred on the shop,
// must leave what that visit shows uncovered. A picture may keep part of
// itself clear, so that its plate lands where the screens draw nothing. Each
// picture's plate must also stay big enough to read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/assetgen/assetgen_test_support.h"
#include "tests/assetgen/screen_layout_support.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace tutorial_lesson_layout_test {
namespace {

using namespace layout_test;

struct Keep {
  std::string what;
  Box box;
};

Picture StepPicture(int step) { return PictureShowing("tutorial step " + std::to_string(step) + " picture"); }

// The extended edition draws a step picture at twice its size, the base
// edition at its own.
float StepScale() { return ExtendedPack() ? 2.0f : 1.0f; }

Box BottomLeft(const Picture& p) {
  const float w = p.ScreenWidth(StepScale()), h = p.ScreenHeight(StepScale());
  return {0.0f, 1.0f - h, w, 1.0f};
}
Box BottomRight(const Picture& p) {
  const float w = p.ScreenWidth(StepScale()), h = p.ScreenHeight(StepScale());
  return {1.0f - w, 1.0f - h, 1.0f, 1.0f};
}

// Checks one lesson's picture, drawn over `where`, against every box to keep
// clear, and that its plate is big enough to read and its words are there.
void ExpectClearAndReadable(int step, const Picture& p, const Box& where, const std::vector<Keep>& keep) {
  for (const Keep& k : keep)
    EXPECT_EQ(OpaquePixelsIn(p, where, k.box), 0) << "lesson " << step << " covers " << k.what << " " << Describe(k.box)
                                                  << "; the picture lies over " << Describe(where);
  const Box plate = OpaqueBounds(p, where);
  // At least a tenth of the screen across and 44 pixels of the base edition's
  // screen high (88 of the extended's): two lines of words under the heading.
  EXPECT_GE(plate.Width(), 0.1f) << "lesson " << step << " " << Describe(plate);
  EXPECT_GE(plate.Height(), 0.1f) << "lesson " << step << " " << Describe(plate);
  EXPECT_GE(WhitePixelsIn(p, where, plate), Pixels(300)) << "lesson " << step << ": its words";
}

// What the road draws near its bottom corners: the crew column (faces, bars,
// weapon and item icons, class tiles, key labels; down to the fourth seat's
// row) and the hint under the route signs at a fork; and, for the late
// lessons, which go on while the game is paused, the pause panel with its two
// buttons (the early ones are not drawn while paused).
std::vector<Keep> RoadControls(bool paused) {
  const Picture hint = PictureShowing("route sign hint: click a sign");
  EXPECT_TRUE(hint.Valid());
  std::vector<Keep> keep = {{"the crew column", {0.0f, 0.18f, 0.125f, 1.0f}},
                            {"the pick-your-road hint", hint.Centred(0.5f, 0.9f)}};
  if (!paused) return keep;
  const Picture panel = PictureShowing("pause panel");
  const Picture resume = PictureShowing("pause panel continue button"), quit = PictureShowing("pause panel quit button");
  EXPECT_TRUE(panel.Valid() && resume.Valid() && quit.Valid());
  keep.push_back({"the pause panel", panel.Centred(0.5f, 0.425f)});
  keep.push_back({"the pause panel's continue button", resume.Centred(0.414f, 0.774f)});
  keep.push_back({"the pause panel's quit button", quit.Centred(0.548f, 0.774f)});
  return keep;
}

// What the shop draws near its bottom-right corner while a lesson keeps its
// buttons off screen.
std::vector<Keep> ShopControls() {
  auto icon = [](int entry) { return PictureShowing("shop icon table entry " + std::to_string(entry)); };
  const Picture counter = PictureShowing("shop counter panel"), card = icon(78), service = icon(6), module = icon(84);
  const Picture routeIcon = PictureShowing("route sign icon 0: special encounter");
  EXPECT_TRUE(counter.Valid() && card.Valid() && service.Valid() && module.Valid() && routeIcon.Valid());
  std::vector<Keep> keep = {
      {"the counter and the money on it", counter.Centred(Tuned("kShopCategoryCaptionX"), Tuned("kShopCategoryCaptionY"))},
      {"the offered passenger's card", card.Centred(Tuned("kOfferCardX"), Tuned("kOfferCardY"))}};
  for (int k = 0; k < 3; ++k) {
    keep.push_back({"service " + std::to_string(k),
                    service.Centred(Tuned("kServiceSlotX"), Tuned("kServiceSlotY") + Tuned("kServiceSlotStepY") * k)});
    keep.push_back({"seat-module offer " + std::to_string(k),
                    module.Centred(Tuned("kSeatModuleOfferX"),
                                   Tuned("kSeatModuleOfferY") + Tuned("kSeatModuleOfferStepY") * k)});
  }
  for (int i = 0; i < 4; ++i)
    keep.push_back({"route icon " + std::to_string(i),
                    routeIcon.Centred(Tuned("kShopRouteIconsX") + Tuned("kShopRouteIconsStepX") * i,
                                      Tuned("kShopRouteIconsY"), Tuned("kShopRouteIconsScale"))});
  return keep;
}

TEST(TutorialLessonLayout, TheRoadsEarlyLessonsLeaveTheCrewColumnAndTheForkHintUncovered) {
  const std::vector<Keep> keep = RoadControls(false);
  // The steps the road draws in its bottom-left corner.
  for (int step : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 27, 28, 29, 30, 31}) {
    const Picture p = StepPicture(step);
    ASSERT_TRUE(p.Valid()) << step;
    ExpectClearAndReadable(step, p, BottomLeft(p), keep);
  }
}

TEST(TutorialLessonLayout, TheRoadsLateLessonsLeaveThePausePanelUncovered) {
  const std::vector<Keep> keep = RoadControls(true);
  for (int step = 42; step <= 60; ++step) {
    const Picture p = StepPicture(step);
    ASSERT_TRUE(p.Valid()) << step;
    ExpectClearAndReadable(step, p, BottomRight(p), keep);
  }
}

TEST(TutorialLessonLayout, TheShopsLessonsInTheBottomRightLeaveItsControlsUncovered) {
  const std::vector<Keep> keep = ShopControls();
  // The shop's steps drawn in the bottom-right corner while its undo, back and
  // leave buttons are off screen.
  for (int step : {9, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}) {
    const Picture p = StepPicture(step);
    ASSERT_TRUE(p.Valid()) << step;
    ExpectClearAndReadable(step, p, BottomRight(p), keep);
  }
}

// The shop's pages behind its bottom-left lessons (the passengers', the
// weapons' shelves and the seat modules'; the car view is not drawn on them):
// what ShopControls lists, and the seat column with the fourth seat's name
// under its card, the shelf panel with its nine slots.
std::vector<Keep> ShopLeftControls() {
  std::vector<Keep> keep = ShopControls();
  const Picture shelf = PictureShowing("shop shelf panel"), icon = PictureShowing("shop icon table entry 6");
  EXPECT_TRUE(shelf.Valid() && icon.Valid());
  keep.push_back({"the seat column", {0.0f, 0.0f, 0.27f, 0.81f}});
  keep.push_back({"the shelf panel", shelf.Centred(Tuned("kShopCategoryCaption2X"), Tuned("kShopCategoryCaption2Y"))});
  for (int k = 0; k < 9; ++k)
    keep.push_back({"shelf slot " + std::to_string(k),
                    icon.Centred(Tuned("kShelfGridX") + Tuned("kShelfGridStepX") * static_cast<float>(k % 3),
                                 Tuned("kShelfGridY") + Tuned("kShelfGridStepY") * static_cast<float>(k / 3))});
  return keep;
}

TEST(TutorialLessonLayout, TheShopsLessonsInTheBottomLeftLeaveItsControlsUncovered) {
  const std::vector<Keep> keep = ShopLeftControls();
  // The shop's steps drawn in the bottom-left corner (14 is drawn there on the
  // road too, and is checked against the road above).
  for (int step : {14, 15, 26, 32, 33, 34, 35, 36, 37, 38, 39, 40}) {
    const Picture p = StepPicture(step);
    ASSERT_TRUE(p.Valid()) << step;
    ExpectClearAndReadable(step, p, BottomLeft(p), keep);
  }
}

// The first visit's opening lesson lies in the shop's bottom-right corner
// while its undo and back buttons are on screen, over the car-upgrade page:
// the counter with the money, the shelf, the services' column, the car view
// with its hull percentages, and the buttons. (On the road the same picture
// lies in the bottom-left corner and is checked with the road's early
// lessons.)
TEST(TutorialLessonLayout, TheFirstVisitsOpeningLessonLeavesTheShopsButtonsUncovered) {
  const Picture counter = PictureShowing("shop counter panel"), shelf = PictureShowing("shop shelf panel");
  const Picture undo = PictureShowing("shop undo button"), back = PictureShowing("shop tutorial leave button");
  const Picture leave = PictureShowing("shop leave button"), service = PictureShowing("shop icon table entry 6");
  ASSERT_TRUE(counter.Valid() && shelf.Valid() && undo.Valid() && back.Valid() && leave.Valid() && service.Valid());
  std::vector<Keep> keep = {
      {"the counter and the money on it", counter.Centred(Tuned("kShopCategoryCaptionX"), Tuned("kShopCategoryCaptionY"))},
      {"the shelf panel", shelf.Centred(Tuned("kShopCategoryCaption2X"), Tuned("kShopCategoryCaption2Y"))},
      {"the undo button", undo.Centred(Tuned("kShopUndoButtonX"), Tuned("kShopUndoButtonY"))},
      {"the back button", back.Centred(Tuned("kStopButtonX"), Tuned("kStopButtonY"))},
      {"the leave button", leave.Centred(Tuned("kShopExitButtonX"), Tuned("kShopExitButtonY"))},
      {"the car view and its hull percentages", {0.0f, 0.79f, 0.25f, 1.0f}}};
  for (int k = 0; k < 3; ++k)
    keep.push_back({"service " + std::to_string(k),
                    service.Centred(Tuned("kServiceSlotX"), Tuned("kServiceSlotY") + Tuned("kServiceSlotStepY") * k)});
  const Picture p = StepPicture(8);
  ASSERT_TRUE(p.Valid());
  ExpectClearAndReadable(8, p, BottomRight(p), keep);
}

Box Centred(const Picture& p) {
  const float w = p.ScreenWidth(StepScale()), h = p.ScreenHeight(StepScale());
  return {0.5f - w / 2.0f, 0.5f - h / 2.0f, 0.5f + w / 2.0f, 0.5f + h / 2.0f};
}

// What the shop draws at the first visit's last lesson (back to the road),
// whose picture is centred on the screen: the car-upgrade page with the
// lesson's shelf slot, the counter, the car and its badge, the seat column,
// the (empty) services and seat-module offers, the route icons, and the back
// and leave buttons (the undo button is off screen). The rest of the shelf is
// empty at that visit.
std::vector<Keep> FirstVisitControls() {
  std::vector<Keep> keep = ShopControls();
  const Picture icon = PictureShowing("shop icon table entry 6"), shelf = PictureShowing("shop shelf panel");
  const Picture back = PictureShowing("shop tutorial leave button"), leave = PictureShowing("shop leave button");
  EXPECT_TRUE(icon.Valid() && shelf.Valid() && back.Valid() && leave.Valid());
  keep.push_back({"the lesson's shelf slot", icon.Centred(Tuned("kShelfGridX"), Tuned("kShelfGridY"))});
  // The shelf panel's heading: its top tenth.
  const Box panel = shelf.Centred(Tuned("kShopCategoryCaption2X"), Tuned("kShopCategoryCaption2Y"));
  keep.push_back({"the shelf's heading", {panel.left, panel.top, panel.right, panel.top + panel.Height() * 0.12f}});
  keep.push_back({"the back button", back.Centred(Tuned("kStopButtonX"), Tuned("kStopButtonY"))});
  keep.push_back({"the leave button", leave.Centred(Tuned("kShopExitButtonX"), Tuned("kShopExitButtonY"))});
  // The car turned a quarter (0.2 x 0.16 of the screen) with its badge on it.
  const float carX = Tuned("kShopCarPictureX"), carY = Tuned("kShopCarPictureY");
  keep.push_back({"the car picture", {carX - 0.1f, carY - 0.08f, carX + 0.1f, carY + 0.08f}});
  keep.push_back({"the car badge", icon.Centred(carX + Tuned("kShopCarBadgeOffsetX"), carY + Tuned("kShopCarBadgeOffsetY"))});
  // The seat cards with their names, stat pips and trait marks.
  keep.push_back({"the seat column", {0.0f, 0.0f, 0.27f, 0.81f}});
  return keep;
}

TEST(TutorialLessonLayout, TheShopsCentredLessonLeavesItsControlsUncovered) {
  const Picture p = StepPicture(10);
  ASSERT_TRUE(p.Valid());
  ExpectClearAndReadable(10, p, Centred(p), FirstVisitControls());
}

// The shop's lesson hints glide a ghost of a crew card toward where it should
// be dropped, tinted red: the card's red channel lifted by half and its green
// and blue taken away. Every face card keeps enough low-red pixels for the
// ghost to show a face on a darker card, not a plain red square.
TEST(TutorialLessonLayout, AGhostOfAFaceCardShowsTheFace) {
  for (int character = 0; character <= 17; ++character) {
    for (int variant = 0; variant < 2; ++variant) {
      const std::string shows = "HUD face of character " + std::to_string(character) + ", variant " +
                                std::to_string(variant) + ", quarter 0";
      const Picture face = PictureShowing(shows);
      ASSERT_TRUE(face.Valid()) << shows;
      std::vector<float> red;  // the ghost's red, 0..1, of each solid pixel
      for (int y = 0; y < face.height; ++y)
        for (int x = 0; x < face.width; ++x) {
          const uint8_t* px = face.At(x, y);
          if (px[3] >= 128) red.push_back(std::min(1.0f, px[2] / 255.0f + 0.5f));
        }
      ASSERT_FALSE(red.empty()) << shows;
      std::sort(red.begin(), red.end());
      const float saturated =
          static_cast<float>(red.end() - std::lower_bound(red.begin(), red.end(), 1.0f)) / static_cast<float>(red.size());
      EXPECT_LT(saturated, 0.5f) << shows << ": its ghost is a plain red square";
      // The face stands out from the card: the brightest tenth of the ghost is
      // well above its darkest tenth.
      const float low = red[red.size() / 10], high = red[red.size() * 9 / 10];
      EXPECT_GT(high - low, 0.12f) << shows << ": its ghost shows no face";
    }
  }
}

}  // namespace
}  // namespace tutorial_lesson_layout_test
