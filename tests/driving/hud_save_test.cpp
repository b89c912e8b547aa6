// Section HUDR through the real save stream, in its place as the eighth
// section: 572 bytes after the tag, a byte-for-byte round trip with a two-part
// place name, and a table of corrupted sections that fail the load and leave
// the running state alone. Also the R.R.! opponent's identity and the welcome
// line.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/edition.h"
#include "engine/render/bitmap_font.h"
#include "engine/store/save_file.h"
#include "trip/name_tables.h"
#include "tests/support/hud_fixture.h"
#include "trip/trip_state.h"
#include "driving/hud_state.h"
#include "engine/store/store_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace hud_save_test {
namespace {

using hudtest::HudScene;

constexpr int kHudSection = 7;
constexpr size_t kTagAt = 16 + 4 * kHudSection;  // the header, then seven empty sections' tags
constexpr size_t kDataAt = kTagAt + 4;
constexpr size_t kHudSize = 572;

class HudSave : public HudScene {
 protected:
  void SetUp() override {
    HudScene::SetUp();
    char tmpl[] = "/tmp/gv_hud_test_XXXXXX";
    const char* dir = ::mkdtemp(tmpl);
    root_ = dir ? dir : "/tmp";
    ::setenv("APPDATA", root_.c_str(), 1);
  }
  void TearDown() override {
    ResetSaveDataForTest();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
    HudScene::TearDown();
  }
  static void Prepare() {
    ResetSaveDataForTest();
    for (int i = 0; i < kSaveSectionCount; ++i) SetSaveSectionOverrideForTest(i, [] {});
    SetSaveSectionOverrideForTest(kHudSection, SerializeHud);
    InitSaveData();
  }
  static std::vector<uint8_t> Save() {
    Prepare();
    StreamSaveSections();
    EXPECT_FALSE(HasSaveStreamFailed());
    std::vector<uint8_t> image(GetSaveImage(), GetSaveImage() + kSaveImageSize);
    const uint32_t sum = ComputeSaveChecksum(image.data());
    std::memcpy(image.data() + 8, &sum, 4);
    return image;
  }
  static bool Load(std::vector<uint8_t> image) {
    const uint32_t sum = ComputeSaveChecksum(image.data());
    std::memcpy(image.data() + 8, &sum, 4);
    Prepare();
    return LoadSaveImageForTest(image.data(), image.size());
  }
  // A trip with the signs half out and the banner showing.
  static void MakeState() {
    GameSrand(3);
    ResetRouteSigns();
    MakePlaceNames(false);
    // The left name has two parts, the right three.
    RouteSignState& r = RouteSigns;
    r.placePart[0][0] = -1;
    r.placePart[0][1] = 5;
    r.placePart[0][2] = 9;
    std::snprintf(r.place[0], kPlaceNameSize, "%s %s", PlaceNounAt(5), PlaceSuffixAt(9));
    r.placePart[1][0] = 2;
    r.placePart[1][1] = 7;
    r.placePart[1][2] = 11;
    std::snprintf(r.place[1], kPlaceNameSize, "%s %s %s", PlaceAdjectiveAt(2), PlaceNounAt(7), PlaceSuffixAt(11));
    r.slide = 0.4f;
    r.chosen[1] = 1;
    r.hint = 0;
    HudState.heldLootSlot = 2;
    HudState.moneyRollTimer = 0.125f;
    VersusBanner.showing = 1;
    VersusBanner.clock = 1.5f;
    VersusBanner.rate = -1.0f;
    VersusBanner.groupIndex = 3;
  }
  std::string root_;
};

TEST_F(HudSave, TheSectionIs572BytesAfterItsTagInEighthPlace) {
  MakeState();
  const std::vector<uint8_t> image = Save();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[kTagAt]), 4), "RDUH");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[kDataAt + kHudSize]), 4), std::string("LVL\0", 4));
  int32_t held;
  std::memcpy(&held, &image[kDataAt], 4);
  EXPECT_EQ(held, 2);
  float slide;
  std::memcpy(&slide, &image[kDataAt + 8], 4);
  EXPECT_EQ(slide, 0.4f);
  int32_t adjective;
  std::memcpy(&adjective, &image[kDataAt + 548], 4);
  EXPECT_EQ(adjective, -1);
}

TEST_F(HudSave, ARoundTripRestoresEveryFieldAndTheTwoPartName) {
  MakeState();
  const std::vector<uint8_t> saved = Save();
  const RouteSignState signs = RouteSigns;
  ResetHudState();
  ASSERT_TRUE(Load(saved));
  EXPECT_EQ(HudState.heldLootSlot, 2);
  EXPECT_EQ(HudState.moneyRollTimer, 0.125f);
  EXPECT_EQ(VersusBanner.showing, 1);
  EXPECT_EQ(VersusBanner.clock, 1.5f);
  EXPECT_EQ(VersusBanner.rate, -1.0f);
  EXPECT_EQ(VersusBanner.groupIndex, 3);
  EXPECT_EQ(RouteSigns.slide, 0.4f);
  EXPECT_EQ(RouteSigns.chosen[1], 1);
  EXPECT_EQ(RouteSigns.hint, 0);
  EXPECT_EQ(RouteSigns.shopVariant[0], signs.shopVariant[0]);
  EXPECT_STREQ(RouteSigns.place[0], signs.place[0]);
  EXPECT_STREQ(RouteSigns.place[1], signs.place[1]);
  EXPECT_EQ(RouteSigns.placeText[0][0], nullptr);
  EXPECT_STREQ(RouteSigns.placeText[0][1], PlaceNounAt(5));
  EXPECT_STREQ(RouteSigns.placeText[1][0], PlaceAdjectiveAt(2));
  // Saved again, the image is the same byte for byte.
  const std::vector<uint8_t> again = Save();
  EXPECT_EQ(std::memcmp(saved.data(), again.data(), saved.size()), 0);
}

TEST_F(HudSave, TheTextsInTheFileAreMadeAgainFromTheirWords) {
  MakeState();
  std::vector<uint8_t> image = Save();
  // Texts without a terminator and with other words than the indexes say.
  std::memset(&image[kDataAt + 36], 'X', 512);
  ResetHudState();
  ASSERT_TRUE(Load(image));
  EXPECT_EQ(std::string(RouteSigns.place[0]), std::string(PlaceNounAt(5)) + " " + PlaceSuffixAt(9));
  EXPECT_LT(std::strlen(RouteSigns.place[1]), static_cast<size_t>(kPlaceNameSize));
}

// The load makes each name again from its words. A name too wide for its board
// is cut for good when the board is drawn, and a file that holds that cut loads
// it cut again; the name tables are made so that no rolled name is that wide,
// so every name comes back whole, even from a file whose text was cut short
// (the board would not cut it), and saves again to the same bytes.
TEST_F(HudSave, ANameLoadsWholeAndSavesAgainToTheSameBytes) {
  LoadFonts();
  MakeState();
  RouteSignState& r = RouteSigns;
  struct Case {
    int adjective, noun, suffix;
  } cases[] = {{0, 0, 0}, {90, 281, 126}, {kPlaceAdjectiveCount - 1, 17, 64}, {45, 140, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.noun);
    char full[kPlaceNameSize] = {};
    std::snprintf(full, sizeof full, "%s %s %s", PlaceAdjectiveAt(c.adjective), PlaceNounAt(c.noun),
                  PlaceSuffixAt(c.suffix));
    char cut[kPlaceNameSize];
    std::memcpy(cut, full, sizeof cut);
    CutPlaceNameToBoard(cut);
    ASSERT_STREQ(cut, full) << "the board holds every rolled name whole";
    r.placePart[1][0] = c.adjective;
    r.placePart[1][1] = c.noun;
    r.placePart[1][2] = c.suffix;
    std::memcpy(r.place[1], full, sizeof full);
    const std::vector<uint8_t> whole = Save();
    ResetHudState();
    ASSERT_TRUE(Load(whole));
    EXPECT_STREQ(RouteSigns.place[1], full);
    EXPECT_EQ(std::string(RouteSigns.place[0]), std::string(PlaceNounAt(5)) + " " + PlaceSuffixAt(9));
    const std::vector<uint8_t> wholeAgain = Save();
    ASSERT_EQ(whole.size(), wholeAgain.size());
    EXPECT_EQ(std::memcmp(whole.data(), wholeAgain.data(), whole.size()), 0);

    // The same file with the text cut after 10 characters: the name is made
    // again from its words, whole.
    std::memcpy(r.place[1], full, 10);
    std::memset(r.place[1] + 10, 0, kPlaceNameSize - 10);
    const std::vector<uint8_t> shortened = Save();
    ResetHudState();
    ASSERT_TRUE(Load(shortened));
    EXPECT_STREQ(RouteSigns.place[1], full);
    MakeState();
  }
}

TEST_F(HudSave, ACorruptedSectionFailsTheLoadAndChangesNothing) {
  MakeState();
  const std::vector<uint8_t> good = Save();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    size_t at;
    int32_t i;
    float f;
    bool isFloat;
  } cases[] = {
      {"held slot 4", 0, 4, 0, false},          {"held slot -2", 0, -2, 0, false},
      {"group index 4", 4, 4, 0, false},        {"group index -1", 4, -1, 0, false},
      {"slide NaN", 8, 0, nan, true},           {"clock NaN", 12, 0, nan, true},
      {"clock infinite", 12, 0, INFINITY, true}, {"rate 0.5", 16, 0, 0.5f, true},
      {"money roll NaN", 20, 0, nan, true},     {"left variant 8", 25, 8, 0, false},
      {"right variant -1", 29, -1, 0, false},   {"left adjective 91", 548, 91, 0, false},
      {"left adjective -2", 548, -2, 0, false}, {"right noun -1", 564, -1, 0, false},
      {"right suffix 127", 568, 127, 0, false}, {"left noun 282", 552, 282, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bad = good;
    if (c.isFloat)
      std::memcpy(&bad[kDataAt + c.at], &c.f, 4);
    else
      std::memcpy(&bad[kDataAt + c.at], &c.i, 4);
    ResetHudState();
    RouteSigns.slide = 0.9f;
    HudState.heldLootSlot = -1;
    EXPECT_FALSE(Load(bad));
    EXPECT_EQ(RouteSigns.slide, 0.9f);
    EXPECT_EQ(HudState.heldLootSlot, -1);
  }
  ResetHudState();
  EXPECT_TRUE(Load(good));
}

TEST_F(HudSave, AFreshStateWithoutPlaceNamesRoundTrips) {
  ResetHudState();
  const std::vector<uint8_t> image = Save();
  EXPECT_TRUE(Load(image));
  EXPECT_STREQ(RouteSigns.place[0], "");
}

class EncounterServices : public HudScene {};

TEST_F(EncounterServices, TheRouletteOpponentIsOneOfTwentyFacesWithWomenAtTenToFourteen) {
  int seen[20] = {};
  for (int seed = 0; seed < 400; ++seed) {
    GameSrand(static_cast<unsigned>(seed));
    const char* first = nullptr;
    const char* surname = nullptr;
    TextureRecord* face = RollRouletteOpponent(&first, &surname);
    const int index = ObservedLastEventValue("roulette opponent face");
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 20);
    ++seen[index];
    ASSERT_NE(first, nullptr);
    ASSERT_NE(surname, nullptr);
    bool groupFace = false;
    for (int offset : {32, 90, 3, 61}) groupFace = groupFace || face == HudPictures.banner[offset + index];
    EXPECT_TRUE(groupFace);
    // A woman's face comes with a woman's name: the same draw from the female table.
    GameSrand(static_cast<unsigned>(seed));
    GameRand();
    for (int pass = 0; pass < 16 * 20; ++pass) GameRand();
    const char* female = RandomFemaleFirstName();
    if (index >= 10 && index <= 14) {
      EXPECT_EQ(first, female) << seed;
    }
  }
  for (int i = 0; i < 20; ++i) EXPECT_GT(seen[i], 0) << i;
}

TEST_F(EncounterServices, TheWelcomeLineTakesOneOrTwoNameParts) {
  ShowWelcomeMessage("Ada", "Vrell");
  EXPECT_STREQ(HudState.welcome, "Welcome aboard Ada Vrell");
  EXPECT_EQ(HudState.welcomeTimer, 0.0f);
  ShowWelcomeMessage("Ada", nullptr);
  EXPECT_STREQ(HudState.welcome, "Welcome aboard Ada");
  // Shown in the arcade game type only, gone after four seconds.
  CurrentTrip.gameType = 1;
  for (int i = 0; i < 241; ++i) HudFrame();
  EXPECT_STREQ(HudState.welcome, "");
}

}  // namespace
}  // namespace hud_save_test
