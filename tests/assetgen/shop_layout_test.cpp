// The shop screen's pictures against where the shop draws them. The places
// come from the game's tuning table (data/tuning/tuning_values.tsv), the same
// values the shop's layout reads, plus the few offsets written in the shop's
// drawing code. Each picture must fit its place: the six category tabs stand
// apart on their row with their words whole, the title on every background
// stays clear of the shelf, the services, the seat-module offers and the seat
// cards, the shelf panel frames the shelf grid below the title, the pips keep
// to their steps, the buttons at the bottom right stand apart, and the
// lesson's pictures leave the tabs and the counter panel uncovered.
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
namespace shop_layout_test {
namespace {

using namespace layout_test;

// Builds the exact manifest text, so ShopIcon(78) looks up "shop icon table entry 78". The number
// is part of that text and not a pack row. A text that no row shows gives no picture to measure,
// which is why the tests check Valid() before using any box.
Picture ShopIcon(int entry) { return PictureShowing("shop icon table entry " + std::to_string(entry)); }

// The tabs in tab order (passengers and heals, seat modules, primary weapons,
// car, crew upgrades, second weapons).
const char* const kTabPictures[6] = {"shop category tab passengers",      "shop category tab seat modules",
                                     "shop category tab primary",         "shop category tab car",
                                     "shop category tab crew",            "shop category tab second"};
// Each name is the end of a manifest text: the title test puts "shop background: " before it. A
// name must match the manifest letter for letter, and a background left out of this list goes
// unchecked.
const char* const kBackgrounds[8] = {"all",         "menu",          "crew upgrades", "car upgrades",
                                     "primary weapons", "second weapons", "passengers",  "seat modules"};

// The tuned point is the centre of tab 0, and tab t stands t steps to its right, so tab 5 is five
// steps along. The box takes its size from the picture passed in, so each tab must be given its
// own picture.
Box TabBox(const Picture& tab, int t) {
  return tab.Centred(Tuned("kShopCategoryTabX") + Tuned("kShopCategoryTabStepX") * static_cast<float>(t),
                     Tuned("kShopCategoryTabY"));
}
// The premium badge over a tab.
Box TabBadgeBox(const Picture& badge, const Box& tab) {
  // The badge hangs from the tab's centre, not from its corner, so a wider or higher tab picture
  // leaves the badge where it was.
  const float x = (tab.left + tab.right) / 2, y = (tab.top + tab.bottom) / 2;
  // Screen y grows downwards, so minus 0.11 lifts the badge above the tab. With a tab centred at
  // (0.5, 0.2) the badge is centred at (0.487, 0.09).
  return badge.Centred(x - 0.013f, y - 0.11f);
}
// Slots fill the grid row by row, three to a row: the remainder gives the column and the
// whole-number division gives the row. Slot 5 is column 2 of row 1, and slot 7 is column 1 of row
// 2.
Box ShelfBox(const Picture& icon, int slot) {
  return icon.Centred(Tuned("kShelfGridX") + Tuned("kShelfGridStepX") * static_cast<float>(slot % 3),
                      Tuned("kShelfGridY") + Tuned("kShelfGridStepY") * static_cast<float>(slot / 3));
}
// The services share one x and go down the screen by one step each, so k = 2 is centred two steps
// below the first.
Box ServiceBox(const Picture& icon, int k) {
  return icon.Centred(Tuned("kServiceSlotX"), Tuned("kServiceSlotY") + Tuned("kServiceSlotStepY") * static_cast<float>(k));
}
// A column laid out like the services, but from its own tuned start and step, so the two can be
// moved separately.
Box ModuleOfferBox(const Picture& icon, int k) {
  return icon.Centred(Tuned("kSeatModuleOfferX"),
                      Tuned("kSeatModuleOfferY") + Tuned("kSeatModuleOfferStepY") * static_cast<float>(k));
}
// The seat cards stand in one column, so x takes no seat number.
float CardX() { return Tuned("kSeatCardX"); }
// Seat 0, the driver, is at the top and each further seat is one step lower. This is the card's
// centre, and the name, pip and module offsets are added to it.
float CardY(int s) { return Tuned("kSeatCardY") + Tuned("kSeatCardStepY") * static_cast<float>(s); }

// Each tab is compared with its right-hand neighbour, with the show-all button and with its own
// badge. Comparing neighbours is enough while the tabs stand in one evenly stepped row.
TEST(ShopLayout, TheSixTabsStandApartWithTheirWordsWhole) {
  const Picture badge = PictureShowing("shop premium badge");
  const Picture showAll = PictureShowing("shop category tab show all");
  ASSERT_TRUE(badge.Valid() && showAll.Valid());
  const Box all = showAll.Centred(Tuned("kShopShowAllButtonX"), Tuned("kShopShowAllButtonY"));
  EXPECT_TRUE(OnScreen(all)) << Describe(all);
  for (int t = 0; t < 6; ++t) {
    const Picture tab = PictureShowing(kTabPictures[t]);
    ASSERT_TRUE(tab.Valid()) << kTabPictures[t];
    const Box b = TabBox(tab, t);
    EXPECT_TRUE(OnScreen(b)) << kTabPictures[t] << " " << Describe(b);
    EXPECT_FALSE(Overlap(b, all)) << kTabPictures[t] << " over the show-all button";
    // The last tab has no neighbour to its right; t + 1 would run past the six names.
    if (t < 5) {
      const Picture next = PictureShowing(kTabPictures[t + 1]);
      ASSERT_TRUE(next.Valid());
      EXPECT_FALSE(Overlap(b, TabBox(next, t + 1))) << kTabPictures[t] << " and " << kTabPictures[t + 1];
    }
    // The words keep inside the tab's plate, a margin from its ends.
    const Box words = BrightBounds(tab, b, b, 225);
    // BrightBounds gives an all-zero box when it finds no bright pixel, so a width of zero means
    // that the tab has no words.
    EXPECT_GT(words.Width(), 0.0f) << kTabPictures[t] << " has no words";
    // The margin is 0.004 of the screen's width, measured from the edge of the picture. A clear
    // border inside the picture therefore counts towards it.
    EXPECT_GE(words.left, b.left + 0.004f) << kTabPictures[t] << " words run to its left end";
    EXPECT_LE(words.right, b.right - 0.004f) << kTabPictures[t] << " words run to its right end";
    // The count is given for the extended edition: 200 pixels there, 50 in the base edition.
    EXPECT_GE(WhitePixelsIn(tab, b, b), Pixels(200)) << kTabPictures[t] << " words too small to read";
    const Box mark = TabBadgeBox(badge, b);
    EXPECT_TRUE(OnScreen(mark)) << Describe(mark);
    EXPECT_FALSE(Overlap(mark, b)) << "the premium badge covers " << kTabPictures[t];
    if (t < 5) {
      // This is the picture already found valid in the check of the plates above, so it is not
      // checked a second time.
      const Picture next = PictureShowing(kTabPictures[t + 1]);
      EXPECT_FALSE(Overlap(mark, TabBadgeBox(badge, TabBox(next, t + 1)))) << "badges " << t << " and " << t + 1;
    }
  }
}

TEST(ShopLayout, TheTitleStaysClearOfEverythingTheShopDraws) {
  // One picture stands for each kind of thing, so all nine shelf slots are measured with the size
  // of icon 0, the three services with icon 6 and the three module offers with icon 84.
  const Picture shelfPanel = PictureShowing("shop shelf panel");
  const Picture item = ShopIcon(0), service = ShopIcon(6), module = ShopIcon(84), card = ShopIcon(78);
  const Picture pip = ShopIcon(80), trait = ShopIcon(81), badge = PictureShowing("shop premium badge");
  ASSERT_TRUE(shelfPanel.Valid() && item.Valid() && service.Valid() && module.Valid() && card.Valid());
  ASSERT_TRUE(pip.Valid() && trait.Valid() && badge.Valid());
  // Each box carries a name so that a failure tells which thing the title ran over.
  std::vector<std::pair<std::string, Box>> keepClear;
  keepClear.push_back({"the shelf panel", shelfPanel.Centred(Tuned("kShopCategoryCaption2X"), Tuned("kShopCategoryCaption2Y"))});
  for (int k = 0; k < 9; ++k) keepClear.push_back({"shelf slot " + std::to_string(k), ShelfBox(item, k)});
  for (int k = 0; k < 3; ++k) keepClear.push_back({"service " + std::to_string(k), ServiceBox(service, k)});
  for (int k = 0; k < 3; ++k) keepClear.push_back({"module offer " + std::to_string(k), ModuleOfferBox(module, k)});
  for (int t = 0; t < 6; ++t) {
    const Picture tab = PictureShowing(kTabPictures[t]);
    ASSERT_TRUE(tab.Valid());
    keepClear.push_back({kTabPictures[t], TabBox(tab, t)});
    keepClear.push_back({"tab badge " + std::to_string(t), TabBadgeBox(badge, TabBox(tab, t))});
  }
  // The driver's card, its name line and its pips up to the trait marks.
  keepClear.push_back({"the driver's card", card.Centred(CardX(), CardY(0))});
  // The left, top and bottom are offsets from the card's centre, but the right edge, 0.3, is a
  // fixed place on the screen. Moving the card changes the width of this box.
  keepClear.push_back({"the driver's name", {CardX() - 0.05f, CardY(0) + 0.07f, 0.3f, CardY(0) + 0.1f}});
  // One box around the whole block: from the left edge of the first pip to the right edge of the
  // trait mark 0.044 past its offset, and from the top of the first trait row to the bottom of the
  // fourth pip row, three steps below the first.
  keepClear.push_back({"the driver's pips and traits",
                       {CardX() + Tuned("kCardStatPipOffsetX") - pip.ScreenWidth() / 2,
                        CardY(0) + Tuned("kCardTraitPipOffsetY") - trait.ScreenHeight() / 2,
                        CardX() + Tuned("kCardTraitPipOffsetX") + 0.044f + trait.ScreenWidth() / 2,
                        CardY(0) + Tuned("kCardStatPipOffsetY") + 3 * Tuned("kCardStatRowStepY") + pip.ScreenHeight() / 2}});
  // The price or sale value written in the pixel font above it.
  keepClear.push_back({"the price line", {Tuned("kStopDragLabelX") - 0.02f, Tuned("kStopDragLabelY") - 0.01f,
                                          Tuned("kStopDragLabelX") + 0.1f, Tuned("kStopDragLabelY") + 0.03f}});
  for (const char* name : kBackgrounds) {
    const std::string shows = std::string("shop background: ") + name;
    const Picture bg = PictureShowing(shows);
    ASSERT_TRUE(bg.Valid()) << shows;
    const Box screen{0, 0, 1, 1};
    // The search stops at half the screen's height so that bright parts lower down don't count as
    // title. Within the top half, any near-white pixel outside the title stretches the box and can
    // make it meet something it doesn't really cover.
    const Box title = BrightBounds(bg, screen, {0.0f, 0.0f, 1.0f, 0.5f}, 225);
    // Without a title the box is all zero, and the comparisons below would tell nothing, so the
    // test stops here. A title must be wider than a tenth of the screen.
    ASSERT_GT(title.Width(), 0.1f) << shows << ": no title";
    EXPECT_GT(title.Height(), 0.025f) << shows << ": title too small to read";
    for (const auto& [what, box] : keepClear) EXPECT_FALSE(Overlap(title, box)) << shows << " title over " << what;
  }
}

TEST(ShopLayout, TheShelfPanelFramesTheGridAndTheCounterSitsBesideTheOffer) {
  const Picture shelfPanel = PictureShowing("shop shelf panel"), counter = PictureShowing("shop counter panel");
  const Picture item = ShopIcon(0), offer = ShopIcon(78), service = ShopIcon(6);
  const Picture traitPanel = ShopIcon(83), badge = PictureShowing("shop premium badge");
  ASSERT_TRUE(shelfPanel.Valid() && counter.Valid() && item.Valid() && offer.Valid() && service.Valid());
  ASSERT_TRUE(traitPanel.Valid() && badge.Valid());
  // The two tuned names are easy to swap: kShopCategoryCaption2 places the shelf panel and
  // kShopCategoryCaption the counter panel.
  const Box shelf = shelfPanel.Centred(Tuned("kShopCategoryCaption2X"), Tuned("kShopCategoryCaption2Y"));
  const Box count = counter.Centred(Tuned("kShopCategoryCaptionX"), Tuned("kShopCategoryCaptionY"));
  const Box card = offer.Centred(Tuned("kOfferCardX"), Tuned("kOfferCardY"));
  const Box traits = traitPanel.Centred(Tuned("kOfferTraitPanelX"), Tuned("kOfferTraitPanelY"));
  EXPECT_TRUE(OnScreen(shelf)) << Describe(shelf);
  EXPECT_TRUE(OnScreen(count)) << "the counter panel runs off the screen: " << Describe(count);
  EXPECT_FALSE(Overlap(shelf, count)) << "the two panels";
  for (int k = 0; k < 9; ++k) {
    const Box slot = ShelfBox(item, k);
    EXPECT_TRUE(Inside(slot, shelf)) << "shelf slot " << k << " off the shelf panel";
    EXPECT_FALSE(Overlap(slot, count)) << "shelf slot " << k << " on the counter panel";
    // The premium badge on a shelf icon stays in the gap before the next column.
    const Box mark = badge.Centred((slot.left + slot.right) / 2 - 0.033f, (slot.top + slot.bottom) / 2 + 0.01f);
    // The badge sits 0.033 left of the icon's centre, so it can reach only towards the column on
    // its left. Column 0 has none: for slot 3, k - 1 would be slot 2, at the far end of the row
    // above.
    if (k % 3 > 0) {
      EXPECT_FALSE(Overlap(mark, ShelfBox(item, k - 1))) << "shelf slot " << k << "'s badge";
    }
  }
  // The shelf's heading shows above the first row of icons.
  const Box heading{shelf.left, shelf.top, shelf.right, ShelfBox(item, 0).top};
  // Only the strip from the panel's top to the top of the first icon row is counted, so a heading
  // that lies lower, behind the icons, doesn't help to pass.
  EXPECT_GT(WhitePixelsIn(shelfPanel, shelf, heading), Pixels(150)) << "the shelf panel's heading is covered";
  EXPECT_FALSE(Overlap(count, card)) << "the counter panel under the offered passenger's card";
  EXPECT_FALSE(Overlap(traits, card)) << "the trait panel over the offered passenger's card";
  for (int k = 0; k < 3; ++k) {
    EXPECT_FALSE(Overlap(count, ServiceBox(service, k))) << "the counter panel under service " << k;
    EXPECT_FALSE(Overlap(shelf, ServiceBox(service, k))) << "the shelf panel under service " << k;
  }
  // The money is written right-aligned to end at 0.585 from y 0.8: inside the counter.
  EXPECT_TRUE(Inside({Tuned("kStopMoneyTextX") + 0.205f - 0.16f, Tuned("kStopMoneyTextY"),
                      Tuned("kStopMoneyTextX") + 0.205f, Tuned("kStopMoneyTextY") + 0.09f},
                     count))
      << "the money runs off the counter panel";
}

TEST(ShopLayout, PipsAndTraitMarksKeepToTheirSteps) {
  const Picture pip = ShopIcon(80), good = ShopIcon(81), bad = ShopIcon(82), panel = ShopIcon(83);
  const Picture car = ShopIcon(26), card = ShopIcon(78), module = ShopIcon(84);
  ASSERT_TRUE(pip.Valid() && good.Valid() && bad.Valid() && panel.Valid() && car.Valid() && card.Valid());
  ASSERT_TRUE(module.Valid());
  // Four pips to a row, the rows one under the other.
  EXPECT_LE(pip.ScreenWidth(), Tuned("kCardStatPipStepX")) << "pips overlap along their row";
  EXPECT_LE(pip.ScreenHeight(), Tuned("kCardStatRowStepY")) << "pip rows overlap";
  EXPECT_LE(pip.ScreenWidth(), Tuned("kOfferCardStatPipStepX"));
  EXPECT_LE(pip.ScreenHeight(), Tuned("kOfferCardStatRowStepY"));
  // Both marks are measured here because either can stand in a row; the position checks further
  // down use the good mark alone.
  for (const Picture* mark : {&good, &bad}) {
    EXPECT_LE(mark->ScreenHeight(), Tuned("kCardStatRowStepY")) << "trait marks overlap from row to row";
    EXPECT_LE(mark->ScreenHeight(), Tuned("kOfferTraitPipStepY")) << "the offer's trait marks overlap";
  }
  for (int s = 0; s < 4; ++s) {
    const float cx = CardX(), cy = CardY(s);
    const Box cardBox = card.Centred(cx, cy);
    // On a seat the module icon is drawn at half its size, while the same icon on offer is drawn
    // whole.
    const Box moduleBox = module.Centred(cx + Tuned("kCardSeatModuleOffsetX"), cy + Tuned("kCardSeatModuleOffsetY"), 0.5f);
    EXPECT_FALSE(Overlap(moduleBox, cardBox)) << "seat " << s << "'s module badge on its card";
    for (int row = 0; row < 4; ++row) {
      const float y = cy + Tuned("kCardStatPipOffsetY") + Tuned("kCardStatRowStepY") * static_cast<float>(row);
      // The fourth pip is three steps from the first. The two ends of the row are enough: the last
      // pip is held against the trait mark, the first against the card and the module badge.
      const Box last = pip.Centred(cx + Tuned("kCardStatPipOffsetX") + 3 * Tuned("kCardStatPipStepX"), y);
      const Box first = pip.Centred(cx + Tuned("kCardStatPipOffsetX"), y);
      const Box mark = good.Centred(cx + Tuned("kCardTraitPipOffsetX") + 0.044f,
                                    cy + Tuned("kCardTraitPipOffsetY") + Tuned("kCardStatRowStepY") * static_cast<float>(row));
      EXPECT_FALSE(Overlap(last, mark)) << "seat " << s << " row " << row << ": the fourth pip under the trait mark";
      EXPECT_FALSE(Overlap(first, moduleBox)) << "seat " << s << " row " << row << ": the module badge over a pip";
      EXPECT_FALSE(Overlap(first, cardBox)) << "seat " << s << " row " << row << ": a pip on the card";
      // The marks of the lower rows hang down towards the next seat's card; seat 3 has no card
      // below it.
      if (s < 3) {
        EXPECT_FALSE(Overlap(mark, card.Centred(cx, CardY(s + 1)))) << "seat " << s << " trait on the next card";
      }
    }
  }
  // The offered passenger's trait marks sit on their rows of the trait panel.
  const Box panelBox = panel.Centred(Tuned("kOfferTraitPanelX"), Tuned("kOfferTraitPanelY"));
  for (int t = 0; t < 4; ++t) {
    // The rows are counted from the panel's centre, since the panel itself is placed by its
    // centre. Moving the panel takes the marks with it.
    const Box mark = good.Centred(Tuned("kOfferTraitPipX"), Tuned("kOfferTraitPanelY") + Tuned("kOfferTraitPipOffsetY") +
                                                               Tuned("kOfferTraitPipStepY") * static_cast<float>(t));
    EXPECT_TRUE(Inside(mark, panelBox)) << "trait mark " << t << " off the trait panel " << Describe(mark);
  }
  // The car's pips, right of the car badge.
  const float bx = Tuned("kShopCarPictureX") + Tuned("kShopCarBadgeOffsetX");
  const float by = Tuned("kShopCarPictureY") + Tuned("kShopCarBadgeOffsetY");
  const Box badge = car.Centred(bx, by);
  EXPECT_TRUE(OnScreen(badge));
  for (int row = 0; row < 4; ++row) {
    // The car's pips borrow the offer card's offsets and row step, counted here from the centre of
    // the car badge. A change of those values for the offered passenger moves the car's pips as
    // well.
    const Box first = pip.Centred(bx + Tuned("kOfferCardStatPipOffsetX"),
                                  by + Tuned("kOfferCardStatPipOffsetY") + Tuned("kOfferCardStatRowStepY") * static_cast<float>(row));
    EXPECT_FALSE(Overlap(first, badge)) << "car pip row " << row << " under the car badge";
    EXPECT_TRUE(OnScreen(first));
  }
}

TEST(ShopLayout, TheButtonsAtTheBottomRightStandApart) {
  const Picture undo = PictureShowing("shop undo button"), back = ShopIcon(79);
  const Picture tutorialLeave = PictureShowing("shop tutorial leave button");
  const Picture leaveShop = PictureShowing("shop leave button"), traitPanel = ShopIcon(83), plate = PictureShowing("shop no-seat plate");
  const Picture card = ShopIcon(78);
  ASSERT_TRUE(undo.Valid() && back.Valid() && tutorialLeave.Valid() && leaveShop.Valid() && traitPanel.Valid());
  ASSERT_TRUE(plate.Valid() && card.Valid());
  const Box u = undo.Centred(Tuned("kShopUndoButtonX"), Tuned("kShopUndoButtonY"));
  const Box traits = traitPanel.Centred(Tuned("kOfferTraitPanelX"), Tuned("kOfferTraitPanelY"));
  // These two pictures share one place on the screen, so each must keep clear of the undo button
  // there and have a readable word.
  for (const Picture* p : {&back, &tutorialLeave}) {
    const Box b = p->Centred(Tuned("kStopButtonX"), Tuned("kStopButtonY"));
    EXPECT_TRUE(OnScreen(b)) << Describe(b);
    EXPECT_FALSE(Overlap(u, b)) << "undo " << Describe(u) << " over the back button " << Describe(b);
    EXPECT_GE(WhitePixelsIn(*p, b, b), Pixels(150)) << "the back button's word";
  }
  const Box leave = leaveShop.Centred(Tuned("kShopExitButtonX"), Tuned("kShopExitButtonY"));
  EXPECT_TRUE(OnScreen(leave)) << Describe(leave);
  EXPECT_TRUE(OnScreen(u)) << Describe(u);
  EXPECT_FALSE(Overlap(u, traits)) << "undo over the trait panel";
  // The no-seat plate stands where the seat's card would, no larger.
  EXPECT_LE(plate.ScreenWidth(), card.ScreenWidth() + 1e-6f);
  EXPECT_LE(plate.ScreenHeight(), card.ScreenHeight() + 1e-6f);
}

TEST(ShopLayout, TheLessonLeavesTheTabsTheCardsAndTheCounterUncovered) {
  const Picture counter = PictureShowing("shop counter panel"), offer = ShopIcon(78), card = ShopIcon(78);
  const Picture hint = PictureShowing("shop passenger offer hint");
  ASSERT_TRUE(counter.Valid() && offer.Valid() && card.Valid() && hint.Valid());
  std::vector<std::pair<std::string, Box>> keepClear;
  for (int t = 0; t < 6; ++t) {
    const Picture tab = PictureShowing(kTabPictures[t]);
    ASSERT_TRUE(tab.Valid());
    // The name does more than label a failure: the hint's check at the end knows the tabs by its
    // beginning, "shop category tab".
    keepClear.push_back({kTabPictures[t], TabBox(tab, t)});
  }
  keepClear.push_back({"the counter panel", counter.Centred(Tuned("kShopCategoryCaptionX"), Tuned("kShopCategoryCaptionY"))});
  keepClear.push_back({"the offered passenger", offer.Centred(Tuned("kOfferCardX"), Tuned("kOfferCardY"))});
  for (int s = 0; s < 4; ++s) keepClear.push_back({"seat card " + std::to_string(s), card.Centred(CardX(), CardY(s))});
  std::vector<std::string> pictures;
  // The first visit's and the return lessons are numbered from 0, the overlays from 1. With the
  // single extra picture that makes fifteen names, and each must match its manifest text exactly.
  for (int i = 0; i < 6; ++i) pictures.push_back("shop first visit lesson " + std::to_string(i));
  for (int i = 0; i < 4; ++i) pictures.push_back("shop return lesson " + std::to_string(i));
  pictures.push_back("shop return lesson drawn in the first slot");
  for (int i = 1; i <= 4; ++i) pictures.push_back("shop lesson overlay " + std::to_string(i));
  for (const std::string& name : pictures) {
    const Picture p = PictureShowing(name);
    ASSERT_TRUE(p.Valid()) << name;
    const Box where = p.Centred(0.5f, 0.5f);
    // These pictures are placed around the screen's centre, so their clear margins may lie over
    // the controls. Only the box around pixels with alpha above 24 is compared. It is one box for
    // the whole picture, so a clear gap between two drawn parts counts as covered.
    const Box body = OpaqueBounds(p, where, 24);
    ASSERT_GT(body.Width(), 0.0f) << name;
    for (const auto& [what, box] : keepClear) EXPECT_FALSE(Overlap(body, box)) << name << " covers " << what;
    // The overlays are excused from having words; the other lesson pictures need 400 near-white
    // pixels, or 100 in the base edition.
    if (name.find("overlay") == std::string::npos) {
      EXPECT_GE(WhitePixelsIn(p, where, where), Pixels(400)) << name << " says nothing readable";
    }
  }
  // The pulsing hint of a passenger on offer, at the screen's centre.
  const Box h = hint.Centred(0.5f, 0.5f);
  for (const auto& [what, box] : keepClear) {
    // rfind from position 0 asks whether the name starts with this text. The tabs are passed over,
    // so the hint may reach over them but not over the counter, the offered passenger or a seat
    // card. Here the whole picture's box is compared, clear margins included.
    if (what.rfind("shop category tab", 0) != 0) {
      EXPECT_FALSE(Overlap(h, box)) << "the offer hint covers " << what;
    }
  }
  EXPECT_GE(WhitePixelsIn(hint, h, h), Pixels(150)) << "the offer hint says nothing readable";
}

}  // namespace
}  // namespace shop_layout_test
