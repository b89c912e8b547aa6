// The shop and stop tooltips' pictures: each says what the hovered thing is (a
// title and one or two lines, from the game's own tables), no placeholder
// label reaches the player, the numbers land on the right things, and every
// picture is opaque with its words drawn in the title bar and below it.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "tests/assetgen/assetgen_test_support.h"
#include "tests/assetgen/screen_layout_support.h"
#include "trip/name_tables.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace tooltip_pictures_test {
namespace {

using assetgen_test::TheManifest;

constexpr int kTooltipPictures = 235;

std::vector<std::string> Split(const std::string& label) {
  std::vector<std::string> parts;
  size_t at = 0;
  for (;;) {
    const size_t bar = label.find('|', at);
    parts.push_back(label.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
    if (bar == std::string::npos) return parts;
    at = bar + 1;
  }
}

// The manifest's tooltip rows in tooltip-number order.
std::vector<const assetgen::PictureRow*> TooltipRows() {
  std::vector<const assetgen::PictureRow*> rows;
  for (const assetgen::PictureRow& r : TheManifest().pictures)
    if (r.loader == "LoadTooltipTextures") rows.push_back(&r);
  return rows;
}

// A label a developer would put in to number a picture: a word followed by
// nothing but digits ("TIP 156", "PANEL 3").
bool IsNumberingLabel(const std::string& s) {
  const size_t space = s.rfind(' ');
  if (space == std::string::npos || space + 1 >= s.size()) return false;
  for (size_t i = space + 1; i < s.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  const std::string word = s.substr(0, space);
  return word == "TIP" || word == "TOOLTIP" || word == "PANEL";
}

TEST(TooltipPictures, EveryRowHasATitleAndOneOrTwoLines) {
  const auto rows = TooltipRows();
  ASSERT_EQ(static_cast<int>(rows.size()), kTooltipPictures);
  for (int n = 0; n < kTooltipPictures; ++n) {
    const assetgen::PictureRow& r = *rows[n];
    SCOPED_TRACE("tooltip " + std::to_string(n) + ": " + r.label);
    EXPECT_EQ(r.place, n);
    EXPECT_EQ(r.paramText("style", ""), "tooltip");
    const std::vector<std::string> parts = Split(r.label);
    ASSERT_GE(parts.size(), 2u);
    ASSERT_LE(parts.size(), 3u);
    for (const std::string& p : parts) {
      EXPECT_FALSE(p.empty());
      EXPECT_FALSE(IsNumberingLabel(p));
      EXPECT_EQ(p.find("TIP "), std::string::npos);
      // Short enough to stay readable on the picture without shrinking far.
      EXPECT_LE(p.size(), 34u);
    }
  }
}

// The numbers the stops use pick the right picture: characters, shelf items,
// services, seat modules, the car, the seat tile, weapons, seat cards and the
// seat-module tab.
TEST(TooltipPictures, NumbersNameTheirThings) {
  struct Case {
    int n;
    const char* title;
    const char* line;  // a line that must appear, or nullptr
  };
  const Case kCases[] = {
      {0, "YOU", nullptr},
      {17, "THE MACHINE", "Poor at blocking and aim,"},
      {18 + 0, "CAR: SPEED +1", "Moves forward faster"},
      {18 + 1, "CAR: ARMOUR +1", nullptr},
      {18 + 6, "AIM +1", "Shots do more damage"},
      {18 + 12, "AIM +2", nullptr},
      {18 + 26, "SHOTGUN", "8 to 15 pellets a shot"},
      {18 + 57, "LUCKY CHARM", nullptr},
      {18 + 16, "GRENADE", "Thrown at the cursor"},
      {18 + 20, "BASEBALL BAT", "Swings at a car alongside"},
      {18 + 69, "SAW LAUNCHER", "Sold only at S.W.! stops"},
      {18 + 76, "SCYTHE", "Sold only at S.W.! stops"},
      {95 + 1, "FULL HEAL", nullptr},
      {95 + 5, "REPAIR 50%", nullptr},
      {101 + 0, "NO SEAT MODULE", nullptr},
      {101 + 37, "BODY COUNT  LEVEL 1", "Pays $4 for:"},
      {101 + 44, "STAGE BONUS  LEVEL 4", "Pays $150 for:"},
      {146, "YOUR CAR", "Drop car upgrades here"},
      {148, "CREW SEAT", nullptr},
      {149, "LUCKY CHARM", nullptr},
      {150 + 2, "SHOTGUN", nullptr},
      {150 + 18, "IMPROVED SHOTGUN", nullptr},
      {150 + 8, "BASEBALL BAT", "Primary weapon"},
      {150 + 14, "BLOWTORCH", "Scorches a car alongside"},
      {150 + 26, "IMPROVED SLEDGEHAMMER", "Swings faster at a car alongside"},
      {150 + 30, "IMPROVED BLOWTORCH", "Sprays fire at a car alongside"},
      {150 + 32, "GRENADE", "Blows up on the car it hits"},
      {150 + 34, "TOOLBOX", nullptr},
      {150 + 35, "MEDICAL BAG", nullptr},
      {150 + 38, "NITRO", "Faster to the end of the stage"},
      {150 + 42, "BULLETPROOF VEST", "Shots hurt him 40% less"},
      {150 + 43, "STAB VEST", "Blows hurt him 40% less"},
      {150 + 45, "SMALL REPAIR KIT", "Mends each hull part by 25%"},
      {150 + 47, "FIRST AID KIT", nullptr},
      {150 + 49, "REAR GUARD", "Fitted when a boss is beaten"},
      {150 + 52, "BULL BAR", "Two mounts guard the front"},
      {150 + 53, "SAW LAUNCHER", nullptr},
      {150 + 60, "SCYTHE", nullptr},
      {150 + 61, "LASER BEAM", "Built into a vehicle"},
      {150 + 65, "TURRET BLADE", nullptr},
      {216 + 0, "YOU", nullptr},
      {216 + 17, "THE MACHINE", nullptr},
      {234, "SEAT MODULES", nullptr},
  };
  const auto rows = TooltipRows();
  ASSERT_EQ(static_cast<int>(rows.size()), kTooltipPictures);
  for (const Case& c : kCases) {
    const std::vector<std::string> parts = Split(rows[c.n]->label);
    EXPECT_EQ(parts[0], c.title) << "tooltip " << c.n;
    if (c.line) {
      bool found = false;
      for (size_t i = 1; i < parts.size(); ++i) found = found || parts[i] == c.line;
      EXPECT_TRUE(found) << "tooltip " << c.n << ": " << rows[c.n]->label;
    }
  }
}

// A title made of words and then a bare number ("SECOND WEAPON 4"): a
// stand-in that numbers the thing instead of naming it. A level is a number
// by nature ("GUNNER  LEVEL 2"), so a number after LEVEL is a name's part.
bool EndsInABareNumber(const std::string& title) {
  const size_t space = title.rfind(' ');
  if (space == std::string::npos || space + 1 >= title.size()) return false;
  const std::string last = title.substr(space + 1);
  if (last.find_first_not_of("0123456789") != std::string::npos) return false;
  const std::string before = title.substr(0, title.find_last_not_of(' ', space) + 1);
  return before.size() < 5 || before.substr(before.size() - 5) != "LEVEL";
}

TEST(TooltipPictures, TheBareNumberCheckTellsStandInsFromNames) {
  const struct {
    const char* title;
    bool standIn;
  } kCases[] = {
      {"SECOND WEAPON 4", true},  {"MELEE WEAPON 12", true},     {"MOUNTED WEAPON 1", true},
      {"CARD 6", true},           {"GUNNER  LEVEL 2", false},    {"BODY COUNT  LEVEL 1", false},
      {"CAR: SPEED +1", false},   {"HEAL 10%", false},           {"GRENADE", false},
      {"V666", false},            {"IMPROVED TYRE IRON", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(EndsInABareNumber(c.title), c.standIn) << c.title;
}

TEST(TooltipPictures, NoTitleEndsInABareNumber) {
  const auto rows = TooltipRows();
  ASSERT_EQ(static_cast<int>(rows.size()), kTooltipPictures);
  for (int n = 0; n < kTooltipPictures; ++n)
    EXPECT_FALSE(EndsInABareNumber(Split(rows[n]->label)[0])) << "tooltip " << n << ": " << rows[n]->label;
}

// Every weapon badge (weapons 0..65) names its weapon with a name of its own:
// no two weapons share one, none is the name of another kind of thing in the
// tooltips (a character, a service, a seat module, the car, the seat, the
// charm, the tab), and none is the name on any other picture of the game.
// Each says what the weapon is and what it does on two lines of its own.
TEST(TooltipPictures, EveryWeaponHasANameOfItsOwnAndSaysWhatItDoes) {
  const auto rows = TooltipRows();
  ASSERT_EQ(static_cast<int>(rows.size()), kTooltipPictures);
  constexpr int kFirstWeapon = 150, kWeapons = 66;
  std::set<std::string> weapons;
  for (int w = 0; w < kWeapons; ++w) {
    const std::vector<std::string> parts = Split(rows[kFirstWeapon + w]->label);
    SCOPED_TRACE("weapon " + std::to_string(w) + ": " + rows[kFirstWeapon + w]->label);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_GE(parts[0].size(), 5u);
    EXPECT_LE(parts[0].size(), 22u) << "a title this long would shrink in its bar";
    for (char ch : parts[0]) EXPECT_TRUE(std::isupper(static_cast<unsigned char>(ch)) || ch == ' ') << parts[0];
    EXPECT_EQ(parts[0].find("WEAPON"), std::string::npos);
    EXPECT_TRUE(weapons.insert(parts[0]).second) << "two weapons share the name";
    EXPECT_NE(parts[1], parts[2]);
  }
  // Shelf items carry the names of the weapons they give; every other kind
  // of thing keeps its own names.
  for (int n = 0; n < kTooltipPictures; ++n) {
    if (n >= kFirstWeapon && n < kFirstWeapon + kWeapons) continue;
    if (n >= 18 && n < 95) continue;
    EXPECT_EQ(weapons.count(Split(rows[n]->label)[0]), 0u) << "tooltip " << n << ": " << rows[n]->label;
  }
  for (const assetgen::PictureRow& r : TheManifest().pictures) {
    if (r.loader == "LoadTooltipTextures") continue;
    for (const std::string& part : Split(r.label)) EXPECT_EQ(weapons.count(part), 0u) << r.shows << ": " << r.label;
  }
  // A shelf item that gives a weapon shows that weapon's name.
  for (int n = 18; n < 95; ++n) {
    const std::string title = Split(rows[n]->label)[0];
    if (title.find("WEAPON") != std::string::npos) ADD_FAILURE() << "tooltip " << n << ": " << title;
  }
}

// Light pixels (text) in a band of the picture, rows y0..y1 as shares of its height.
int LightPixels(const layout_test::Picture& p, float y0, float y1) {
  int n = 0;
  for (int y = static_cast<int>(y0 * p.height); y < static_cast<int>(y1 * p.height); ++y)
    for (int x = 0; x < p.width; ++x) {
      const uint8_t* px = p.At(x, y);
      n += px[0] > 190 && px[1] > 190 && px[2] > 190;
    }
  return n;
}

TEST(TooltipPictures, EveryPictureIsOpaqueWithItsWordsDrawn) {
  const int first = layout_test::FirstRowOf("LoadTooltipTextures");
  ASSERT_GE(first, 0);
  for (int n = 0; n < kTooltipPictures; ++n) {
    const layout_test::Picture p = layout_test::PackPicture(first + n);
    if (!p.Valid()) GTEST_SKIP() << "no generated pack";
    SCOPED_TRACE("tooltip " + std::to_string(n));
    // A row may keep a see-through strip on its left (clearleft, in pixels of
    // the extended edition's picture): every pixel of it is clear, every
    // pixel right of it opaque.
    const int clear = TooltipRows()[n]->param("clearleft", 0) * p.width / TooltipRows()[n]->width;
    int seeThrough = 0, shown = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        if (x < clear)
          shown += p.At(x, y)[3] > 5;
        else
          seeThrough += p.At(x, y)[3] < 250;
      }
    EXPECT_EQ(seeThrough, 0);
    EXPECT_EQ(shown, 0) << "the see-through strip on the left";
    EXPECT_GT(LightPixels(p, 0.05f, 0.33f), layout_test::Pixels(300)) << "the title";
    EXPECT_GT(LightPixels(p, 0.36f, 0.97f), layout_test::Pixels(300)) << "the lines";
  }
}

}  // namespace
}  // namespace tooltip_pictures_test
