// The words our pictures show, against what is true where they show: the
// training trip's stage-end steps (shown at the shop whether the stage's enemy
// was wrecked or got away), the shop lesson's way back to the menu named as its
// button reads, the controls pages' fire button, and the encounter banner's own
// car pictures, which show the car their words name. And the route signs' stop
// pictures, drawn over the road and its cars, which show a panel of the sign
// rather than a building standing on the road.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tests/assetgen/assetgen_test_support.h"
#include "tests/assetgen/screen_layout_support.h"
#include "tools/assetgen/painters.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace picture_words_test {
namespace {

using assetgen::PictureRow;
using namespace layout_test;

const PictureRow* RowByShows(const std::string& shows) {
  for (const PictureRow& r : assetgen_test::TheManifest().pictures)
    if (r.shows == shows) return &r;
  return nullptr;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The two training-trip steps shown on arriving at a shop are shown there
// after an escaped enemy as after a wrecked one: neither says the stage was won.
TEST(PictureWords, TheStageEndStepsOfTheTrainingTripHoldWhetherTheEnemyWasWreckedOrGotAway) {
  struct Case {
    const char* shows;
    const char* label;
  } cases[] = {{"tutorial step 8 picture", "Stage over!|Next stop: the shop"},
               {"tutorial step 14 picture", "Stage over!|Shop again"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    const PictureRow* r = RowByShows(c.shows);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->label, c.label);
    EXPECT_FALSE(Has(r->label, "won"));
  }
}

// The lesson's way back to the menu names the button by the word it shows.
TEST(PictureWords, TheShopLessonNamesTheMenuButtonAsItReads) {
  const PictureRow* button = RowByShows("shop icon table entry 79");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->label, "MENU");
  int asking = 0;
  for (const PictureRow& r : assetgen_test::TheManifest().pictures) {
    if (r.kind != "panel" || r.paramText("style", "") != "lesson") continue;
    const std::string words = Joined(assetgen::PictureWords(r));
    SCOPED_TRACE(r.shows + ": " + words);
    EXPECT_EQ(assetgen::PictureWords(r).size(), 2u);
    EXPECT_FALSE(Has(words, "red button"));
    EXPECT_FALSE(Has(words, "LEAVE"));
    if (r.param("step", 0) >= 6) {
      EXPECT_TRUE(Has(words, "F1 or the " + button->label + " button"));
      ++asking;
    }
  }
  EXPECT_EQ(asking, 5);  // the four return lessons and the one drawn in the first slot
  // The button's word is drawn on it.
  const Picture picture = PictureShowing("shop icon table entry 79");
  ASSERT_TRUE(picture.Valid());
  const Box b = picture.Centred(0.5f, 0.5f);
  EXPECT_GE(WhitePixelsIn(picture, b, b), Pixels(150));
}

// Every controls page says that the fire button fires the gunners, once one
// rides along: the first car's lone driver never fires.
TEST(PictureWords, TheControlsPagesSayTheGunnersFireOnceOneRidesAlong) {
  int pages = 0;
  for (const PictureRow& r : assetgen_test::TheManifest().pictures) {
    if (r.kind != "page") continue;
    const std::vector<std::string> words = assetgen::PictureWords(r);
    ASSERT_FALSE(words.empty()) << r.shows;
    for (const std::string& line : words) {
      const bool fires = line.rfind("LEFT BUTTON:", 0) == 0 || line.rfind("RIGHT STICK:", 0) == 0;
      if (!fires) continue;
      SCOPED_TRACE(r.shows + ": " + line);
      EXPECT_TRUE(Has(line, "fire, once a gunner rides along"));
      ++pages;
    }
  }
  EXPECT_EQ(pages, 8);  // five keyboard pages and three game-pad pages
}

// The mean colour of the most common colour (in steps of 16 a channel) among
// a picture's opaque pixels.
struct Colour {
  int r = 0, g = 0, b = 0;
};
Colour BodyColour(const Picture& p) {
  std::map<int, std::vector<Colour>> buckets;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const uint8_t* px = p.At(x, y);
      if (px[3] < 250) continue;
      const Colour c{px[2], px[1], px[0]};
      buckets[(c.r / 16) * 256 + (c.g / 16) * 16 + c.b / 16].push_back(c);
    }
  const std::vector<Colour>* most = nullptr;
  for (const auto& [key, list] : buckets)
    if (!most || list.size() > most->size()) most = &list;
  Colour mean;
  if (!most || most->empty()) return mean;
  for (const Colour& c : *most) mean.r += c.r, mean.g += c.g, mean.b += c.b;
  const int n = static_cast<int>(most->size());
  return {mean.r / n, mean.g / n, mean.b / n};
}

// The share of a picture's pixels within `near` of a colour on every channel.
double ShareNear(const Picture& p, Colour c, int near) {
  int hit = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const uint8_t* px = p.At(x, y);
      hit += px[3] >= 200 && std::abs(px[2] - c.r) <= near && std::abs(px[1] - c.g) <= near &&
             std::abs(px[0] - c.b) <= near;
    }
  return static_cast<double>(hit) / (p.width * p.height);
}

// A single opponent's banner picture shows that opponent's car: its body in
// the colour of the car's road picture (and its body's kind). The three named
// here once shared one long green car.
TEST(PictureWords, EachOpponentsOwnBannerPictureShowsTheCarItNames) {
  struct Case {
    const char* shows;
    int model;
  } cases[] = {{"banner picture 158: max mel", 43},
               {"banner picture 179: quillo", 75},
               {"banner picture 178: brutal nick", 6},
               {"banner picture 141: the space groupie", 30},
               {"banner picture 164: turret cruiser", 48}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    const PictureRow* row = RowByShows(c.shows);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->param("model", -1), c.model);
    const Picture card = PictureShowing(c.shows);
    const Picture road = PictureShowing("car model " + std::to_string(c.model) + " hull look, damage level 0");
    ASSERT_TRUE(card.Valid() && road.Valid());
    const Colour body = BodyColour(road);
    EXPECT_GT(ShareNear(card, body, 20), 0.08) << "the body colour " << body.r << "," << body.g << "," << body.b;
  }
  // Every picture of one opponent names its car.
  for (const PictureRow& r : assetgen_test::TheManifest().pictures) {
    if (r.kind != "versus" || r.paramText("part", "") != "boss") continue;
    const int index = r.param("index", 0);
    const bool several = index == 137 || index == 151 || index == 188;  // a pack, a mirror, any car's lone driver
    EXPECT_EQ(r.param("model", -1) >= 0, !several) << r.shows;
  }
}

// A stop picture is a panel of its sign: the sign's light rim runs round it and
// its foot is the panel's own, not a shadow on the road.
TEST(PictureWords, EveryStopPictureIsAPanelOfItsSign) {
  int pictures = 0;
  for (const PictureRow& r : assetgen_test::TheManifest().pictures) {
    if (r.kind != "stoppicture") continue;
    SCOPED_TRACE(r.shows);
    const Picture p = PictureShowing(r.shows);
    ASSERT_TRUE(p.Valid());
    ++pictures;
    const int w = p.width, h = p.height;
    auto rim = [&](int x, int y) {
      const uint8_t* px = p.At(x, y);
      return px[3] > 230 && px[0] > 200 && px[1] > 200 && px[2] > 200;
    };
    EXPECT_TRUE(rim(w / 2, 1)) << "top";
    EXPECT_TRUE(rim(w / 2, h - 2)) << "foot";
    EXPECT_TRUE(rim(1, h / 2)) << "left";
    EXPECT_TRUE(rim(w - 2, h / 2)) << "right";
    for (int x = w / 5; x < w * 4 / 5; ++x) EXPECT_GT(p.At(x, h - 1)[3], 230) << "the foot at " << x;
  }
  EXPECT_EQ(pictures, 15);
}

}  // namespace
}  // namespace picture_words_test
