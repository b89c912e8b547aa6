// What the stops' pictures tell a new player, against what the screens do:
// the R.R.! stop's five action panels each say what the player does now or
// what happened, in words that name the input the phase waits for, written
// under the panel's bar and inside it; the hint plates on the backgrounds of
// S.W.!, W.S!, !@#$ and the mode selection keep off every control those
// screens draw; a lit button (its colours multiplied by the highlight colour)
// keeps its words readable; and the lock over a locked mode keeps its word off
// the row of the mode's tags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/assetgen/assetgen_test_support.h"
#include "tests/assetgen/screen_layout_support.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace stop_hints_layout_test {
namespace {

using namespace layout_test;

const assetgen::PictureRow* RowOf(const std::string& shows) {
  for (const assetgen::PictureRow& r : assetgen_test::TheManifest().pictures)
    if (r.shows == shows) return &r;
  return nullptr;
}

std::vector<std::string> Parts(const std::string& label) {
  std::vector<std::string> parts;
  std::stringstream ss(label);
  std::string part;
  while (std::getline(ss, part, '|')) parts.push_back(part);
  return parts;
}

bool Says(const std::vector<std::string>& lines, const std::string& word) {
  std::string all;
  for (size_t i = 1; i < lines.size(); ++i) all += lines[i] + " ";
  return all.find(word) != std::string::npos;
}

// The R.R.! stop's panels: the title each shows on its bar, and words its
// lines must hold because the phase waits for that input (a click on a seat
// card while choosing; a click on the gun to spin and, on the player's turn,
// to pull) or because that is what happened.
struct PanelWords {
  const char* shows;
  const char* title;
  std::vector<const char*> words;
};
const PanelWords kRoulettePanels[] = {
    {"roulette panel: choose", "CHOOSE", {"Click", "card", "stake"}},
    {"roulette panel: spin", "SPIN", {"Click the gun", "spin"}},
    {"roulette panel: pull", "PULL", {"click the gun", "turn", "stranger"}},
    {"roulette panel: passenger lost", "LOST", {"dead"}},
    {"roulette panel: game won", "WON", {"stranger is dead", "2 in each skill"}},
};

TEST(StopHints, EachRoulettePanelSaysWhatToDoOrWhatHappened) {
  for (const PanelWords& p : kRoulettePanels) {
    const assetgen::PictureRow* row = RowOf(p.shows);
    ASSERT_NE(row, nullptr) << p.shows;
    const std::vector<std::string> parts = Parts(row->label);
    ASSERT_GE(parts.size(), 2u) << p.shows << ": only a title";
    EXPECT_LE(parts.size(), 3u) << p.shows << ": a few words, not a page";
    EXPECT_EQ(parts[0], p.title) << p.shows;
    for (const char* w : p.words) EXPECT_TRUE(Says(parts, w)) << p.shows << " does not say \"" << w << "\"";
    // The words are drawn under the panel's bar, inside the panel, at a size
    // to read: two lines fill a good part of the body's height.
    const Picture panel = PictureShowing(p.shows);
    ASSERT_TRUE(panel.Valid()) << p.shows;
    const Box where = panel.Centred(0.5f, 0.5f);
    const float py = where.Height() / 128.0f, px = where.Width() / 480.0f;
    const Box body{where.left + 8 * px, where.top + 48 * py, where.right - 8 * px, where.bottom - 4 * py};
    const Box words = BrightBounds(panel, where, body, 200);
    ASSERT_GT(words.Width(), 0.0f) << p.shows << ": no words under the bar";
    EXPECT_GE(words.Width(), 0.4f * where.Width()) << p.shows;
    EXPECT_GE(words.Height(), 40.0f * py) << p.shows << ": the words are too small or one line";
  }
}

// The hint plates on the backgrounds, from their rows' `hint` boxes, against
// the controls their screens draw over them.
Box HintBox(const assetgen::PictureRow& row) {
  float v[4] = {0, 0, 0, 0};
  std::stringstream ss(row.paramText("hint", ""));
  std::string part;
  for (int i = 0; i < 4 && std::getline(ss, part, ','); ++i) v[i] = std::strtof(part.c_str(), nullptr);
  return {v[0], v[1], v[2], v[3]};
}

struct Control {
  const char* what;
  Box box;
};

// `painted`: the box of a picture whose painter places its hints itself.
void ExpectHintsClearOf(const char* background, const std::vector<Control>& controls, const Box* painted = nullptr) {
  const assetgen::PictureRow* row = RowOf(background);
  ASSERT_NE(row, nullptr) << background;
  const Box hint = painted != nullptr ? *painted : HintBox(*row);
  ASSERT_GT(hint.Width(), 0.2f) << background << ": no hint box";
  EXPECT_TRUE(OnScreen(hint)) << background << " " << Describe(hint);
  EXPECT_GE(Parts(row->label).size(), 3u) << background << ": the hint says too little";
  for (const Control& c : controls)
    EXPECT_FALSE(Overlap(hint, c.box)) << background << "'s hints over " << c.what << " " << Describe(c.box);
  // The hint's words are on the picture, inside its box: warm light letters.
  const Picture p = PictureShowing(background);
  ASSERT_TRUE(p.Valid());
  const Box screen{0, 0, 1, 1};
  int inside = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const uint8_t* c = p.At(x, y);  // B, G, R, A
      const float sx = (x + 0.5f) / static_cast<float>(p.width), sy = (y + 0.5f) / static_cast<float>(p.height);
      const bool cream = c[2] > 200 && c[1] > 180 && c[0] > 110 && c[0] < 215;
      if (cream && sx > hint.left && sx < hint.right && sy > hint.top && sy < hint.bottom) ++inside;
    }
  (void)screen;
  EXPECT_GT(inside, Pixels(2000)) << background << ": the hint's words are not drawn in its box";
}

// The seat column at the left of every stop: cards, names, badges and pips.
const Control kSeatColumn{"the seat column", {0.0f, 0.0f, 0.3f, 0.82f}};

TEST(StopHints, TheSwStopsHintsKeepOffItsControls) {
  const Picture shelf = PictureShowing("shop shelf panel"), counter = PictureShowing("shop counter panel");
  const Picture undo = PictureShowing("shop undo button"), leave = PictureShowing("shop icon table entry 79");
  ASSERT_TRUE(shelf.Valid() && counter.Valid() && undo.Valid() && leave.Valid());
  ExpectHintsClearOf("S.W.! stop background",
                     {kSeatColumn,
                      {"the shelf", shelf.Centred(Tuned("kShopCategoryCaption2X"), Tuned("kShopCategoryCaption2Y"))},
                      {"the counter", counter.Centred(Tuned("kShopCategoryCaptionX"), Tuned("kShopCategoryCaptionY"))},
                      {"undo", undo.Centred(Tuned("kShopUndoButtonX"), Tuned("kShopUndoButtonY"))},
                      {"leave", leave.Centred(Tuned("kStopButtonX"), Tuned("kStopButtonY"))}});
}

TEST(StopHints, TheWsStopsHintsKeepOffItsControls) {
  const Picture bench = PictureShowing("W.S! workbench: main slot plate and storage tray");
  const Picture leave = PictureShowing("W.S! leave button"), upgrade = PictureShowing("W.S! upgrade button");
  ASSERT_TRUE(bench.Valid() && leave.Valid() && upgrade.Valid());
  ExpectHintsClearOf("W.S! stop background",
                     {kSeatColumn,
                      {"the bench", bench.Centred(0.827f, 0.78f)},
                      {"leave", leave.Centred(Tuned("kWsLeaveButtonX"), Tuned("kWsLeaveButtonY"))},
                      {"upgrade", upgrade.Centred(Tuned("kWsUpgradeButtonX"), Tuned("kWsUpgradeButtonY"))},
                      // The bonus lines written from (0.4375, 0.685), 0.05 apart.
                      {"the bonus lines", {0.43f, 0.66f, 0.64f, 1.0f}}});
}

TEST(StopHints, TheRerollStopsHintsKeepOffItsControls) {
  const Picture reroll = PictureShowing("!@#$ re-roll button"), leave = PictureShowing("shop icon table entry 79");
  ASSERT_TRUE(reroll.Valid() && leave.Valid());
  ExpectHintsClearOf("!@#$ stop background",
                     {kSeatColumn,
                      {"re-roll", reroll.Centred(Tuned("kRerollButtonX"), Tuned("kRerollButtonY"))},
                      {"leave", leave.Centred(Tuned("kStopButtonX"), Tuned("kStopButtonY"))},
                      // The shop's car view at the bottom left.
                      {"the car view", {0.0f, 0.78f, 0.36f, 1.0f}}});
}

TEST(StopHints, TheModeSelectionsHintsKeepOffThePictureAndGo) {
  const int first = FirstRowOf("LoadModeSelectionTextures");
  ASSERT_GE(first, 0);
  const Picture mode = PackPicture(first + 2), go = PackPicture(first + 9);
  ASSERT_TRUE(mode.Valid() && go.Valid());
  const assetgen::PictureRow* row = RowOf("mode selection background");
  ASSERT_NE(row, nullptr);
  const std::vector<std::string> parts = Parts(row->label);
  EXPECT_TRUE(Says(parts, "LEFT / RIGHT")) << "how the mode changes";
  EXPECT_TRUE(Says(parts, "NEW GAME MODE")) << "what opens a locked mode";
  ExpectHintsClearOf("mode selection background",
                     {{"the mode picture", mode.Centred(Tuned("kModeSelectionWidgetAX"), Tuned("kModeSelectionWidgetAY"))},
                      {"go", go.Centred(Tuned("kModeSelectionWidgetBX"), Tuned("kModeSelectionWidgetBY"))},
                      {"the heading", {0.0f, 0.0f, 1.0f, 0.1f}}});
}

TEST(StopHints, TheLaboratorysHintsKeepOffItsControls) {
  const Picture table = PictureShowing("laboratory table"), leave = PictureShowing("shop icon table entry 79");
  const Picture plus = PictureShowing("slot machine button bet +"), minus = PictureShowing("slot machine button bet -");
  ASSERT_TRUE(table.Valid() && leave.Valid() && plus.Valid() && minus.Valid());
  const assetgen::PictureRow* row = RowOf("laboratory background");
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(Says(Parts(row->label), "onto the table")) << "how a subject is put on the table";
  ExpectHintsClearOf("laboratory background",
                     {kSeatColumn,
                      {"the table", table.Centred(Tuned("kLabTableX"), Tuned("kLabTableY"))},
                      {"leave", leave.Centred(Tuned("kStopButtonX"), Tuned("kStopButtonY"))},
                      {"tier up", plus.Centred(Tuned("kLabTierUpButtonX"), Tuned("kLabTierUpButtonY"))},
                      {"tier down", minus.Centred(Tuned("kLabTierDownButtonX"), Tuned("kLabTierDownButtonY"))}});
}

// The slot machine's face writes its hints between the reels' window and the
// bet, from (0.36, 0.565) to (0.82, 0.69).
TEST(StopHints, TheSlotMachinesHintsKeepOffItsControls) {
  const assetgen::PictureRow* row = RowOf("slot machine face");
  ASSERT_NE(row, nullptr);
  const std::vector<std::string> parts = Parts(row->label);
  EXPECT_TRUE(Says(parts, "SPIN")) << "how a game starts";
  EXPECT_TRUE(Says(parts, "skulls")) << "what the skulls do";
  const Picture plus = PictureShowing("slot machine button bet +"), minus = PictureShowing("slot machine button bet -");
  const Picture spin = PictureShowing("slot machine button spin"), leave = PictureShowing("slot machine button leave");
  ASSERT_TRUE(plus.Valid() && minus.Valid() && spin.Valid() && leave.Valid());
  const Box painted{0.36f, 0.565f, 0.82f, 0.69f};
  ExpectHintsClearOf("slot machine face",
                     {{"bet +", plus.Centred(Tuned("kSlotBetPlusButtonX"), Tuned("kSlotBetPlusButtonY"))},
                      {"bet -", minus.Centred(Tuned("kSlotBetMinusButtonX"), Tuned("kSlotBetMinusButtonY"))},
                      {"spin", spin.Centred(Tuned("kSlotSpinButtonX"), Tuned("kSlotSpinButtonY"))},
                      {"leave", leave.Centred(Tuned("kSlotLeaveButtonX"), Tuned("kSlotLeaveButtonY"))},
                      // The reels' window and the bet's number well.
                      {"the reels", {0.355f, 0.25f, 0.805f, 0.55f}},
                      {"the bet", {0.3f, 0.7f, 0.5f, 0.76f}}},
                     &painted);
}

// The relative luminance of an sRGB colour, the measure of contrast.
float Luminance(float r, float g, float b) {
  auto lin = [](float c) {
    c /= 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * lin(r) + 0.7152f * lin(g) + 0.0722f * lin(b);
}

// A hovered button is drawn with its colours multiplied by the highlight
// colour. Its letters (the near-white pixels) and the ground just around them
// (the middle of the pixels within two of the extended picture's pixels of a
// letter, the blended edges of the letters counted among them) then keep a
// contrast of at least 4 to 1 (lit white against black reaches 4.4 to 1). In
// the base edition, whose halved letters are a pixel or two wide and keep few
// fully white pixels, at least 2.5 to 1.
TEST(StopHints, ALitButtonKeepsItsWordsReadable) {
  const float tint[3] = {Tuned("kHighlightColourRed"), Tuned("kHighlightColourGreen"), Tuned("kHighlightColourBlue")};
  for (const char* shows : {"shop leave button", "roulette leave button", "options toggle skip hints off",
                            "slot machine button spin", "W.S! upgrade button", "mode selection go button"}) {
    const Picture b = PictureShowing(shows);
    ASSERT_TRUE(b.Valid()) << shows;
    const int w = b.width, h = b.height;
    std::vector<uint8_t> letter(static_cast<size_t>(w * h), 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint8_t* c = b.At(x, y);
        letter[static_cast<size_t>(y * w + x)] = c[0] > 225 && c[1] > 225 && c[2] > 225 && c[3] > 200;
      }
    const int reach = std::max(1, h / 32);  // two pixels of a 64-pixel-high extended picture
    double letters = 0;
    int nLetters = 0;
    std::vector<float> around;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint8_t* c = b.At(x, y);
        const float l = Luminance(c[2] * tint[0], c[1] * tint[1], c[0] * tint[2]);
        if (letter[static_cast<size_t>(y * w + x)]) {
          letters += l;
          ++nLetters;
          continue;
        }
        bool near = false;
        for (int dy = -reach; dy <= reach && !near; ++dy)
          for (int dx = -reach; dx <= reach && !near; ++dx) {
            const int xx = x + dx, yy = y + dy;
            near = xx >= 0 && yy >= 0 && xx < w && yy < h && letter[static_cast<size_t>(yy * w + xx)];
          }
        if (near && c[3] > 200) around.push_back(l);
      }
    ASSERT_GT(nLetters, Pixels(100)) << shows << ": no words";
    ASSERT_FALSE(around.empty()) << shows;
    std::nth_element(around.begin(), around.begin() + around.size() / 2, around.end());
    const double contrast = (letters / nLetters + 0.05) / (around[around.size() / 2] + 0.05);
    EXPECT_GE(contrast, ExtendedPack() ? 4.0 : 2.5) << shows << ": lit words on a lit ground";
  }
}

// The lock drawn over a locked mode's picture keeps its word off the row of
// tags (ARCADE, TURBO, LONG ROAD, BOSSES ONLY) along the scene's foot, from 90
// to 64 pixels above the picture's bottom.
TEST(StopHints, TheLockKeepsItsWordOffTheModesTags) {
  const int first = FirstRowOf("LoadModeSelectionTextures");
  ASSERT_GE(first, 0);
  const Picture mode = PackPicture(first + 6), lock = PackPicture(first + 16);  // mode 4: Arcade Hard
  ASSERT_TRUE(mode.Valid() && lock.Valid());
  const Box b = mode.Centred(0.34f, 0.7f);
  const Box tags{b.left, b.bottom - 94.0f / 256.0f * b.Height(), b.right, b.bottom - 60.0f / 256.0f * b.Height()};
  EXPECT_GT(WhitePixelsIn(lock, b, {b.left, b.top, b.right, tags.top}), Pixels(300)) << "the lock says nothing";
  EXPECT_EQ(WhitePixelsIn(lock, b, tags), 0) << "the lock's word over the tags";
}

}  // namespace
}  // namespace stop_hints_layout_test
