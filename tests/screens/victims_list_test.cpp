// The victims list: the lines that call sequences of AddVictim write, the name
// rules, the full list, the screen's input delay, music and counters, and the
// LVL section's restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/audio/audio.h"
#include "engine/core/game_random.h"
#include "screens/victims_list.h"
#include "engine/edition.h"
#include "engine/render/bitmap_font.h"
#include "engine/store/save_file.h"
#include "cars/car_objects.h"
#include "trip/name_table_data.h"
#include "driving/hud_state.h"
#include "trip/name_tables.h"
#include "cars/victims_list.h"
#include "tests/support/screen_states.h"
#include "tests/support/trip_end_test_support.h"
#include "cars/kill_register.h"
#include "trip/trip_state.h"
#include "driving/new_trip.h"
#include "screens/texture_loaders.h"
#include "engine/store/store_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace victims_list_test {
namespace {

std::vector<std::string> Lines() {
  std::vector<std::string> out;
  char line[256];
  for (int i = 0; i < GetVictimsListCount(); ++i) {
    FormatVictimsListLine(i, line, sizeof line);
    out.push_back(line);
  }
  return out;
}

// A compact picture of the list: "" blank, "H:<tag>", "P:<text>", "V:<text>".
std::vector<std::string> Shape(int from) {
  std::vector<std::string> out;
  char line[256];
  for (int i = from; i < GetVictimsListCount(); ++i) {
    const VictimEntry* e = GetVictimsListEntry(i);
    FormatVictimsListLine(i, line, sizeof line);
    if (!e->a && !e->b && !e->c) {
      out.push_back("");
    } else if (e->isPlaceLine) {
      out.push_back(std::string("P:") + line);
    } else if (line[0] == '[') {
      out.push_back(std::string("H:") + line);
    } else {
      out.push_back(std::string("V:") + line);
    }
  }
  return out;
}

const char* const kRust = "Rusty";
const char* const kBone = "Bonefield";
const char* const kRoad = "Road";
const char* const kMud = "Mudcreek";
const char* const kLane = "Lane";

class VictimsList : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearVictimsList();
    SetVictimPlace(kRust, kBone, kRoad);
  }
};

TEST_F(VictimsList, ClearGivesTheTitleAndABlankLine) {
  ASSERT_EQ(GetVictimsListCount(), 2);
  EXPECT_EQ(Lines(), (std::vector<std::string>{" [Victims of your road trip]", ""}));
}

TEST_F(VictimsList, CallSequencesWriteTheirLines) {
  struct Call {
    const char* first;
    const char* surname;
    int kind;
    int place;  // 0 Rusty Bonefield Road, 1 (no adjective) Mudcreek Lane
  };
  struct Case {
    const char* what;
    std::vector<Call> calls;
    std::vector<std::string> shape;
  };
  const Case cases[] = {
      {"two pedestrians at one place",
       {{"Ann", "Lee", 0, 0}, {"Bob", nullptr, 0, 0}},
       {"", "H:[Pedestrian]", "P:at Rusty Bonefield Road", "V:Ann Lee", "V:Bob"}},
      {"a third of another kind at the same place",
       {{"Ann", "Lee", 0, 0}, {"Bob", nullptr, 0, 0}, {"Cy", "Ox", 4, 0}},
       {"", "H:[Pedestrian]", "P:at Rusty Bonefield Road", "V:Ann Lee", "V:Bob", "", "H:[Moto]",
        "P:at Rusty Bonefield Road", "V:Cy Ox"}},
      {"a new place repeats header and place",
       {{"Ann", "Lee", 3, 0}, {"Bob", "Ray", 3, 1}},
       {"", "H:[Enemy]", "P:at Rusty Bonefield Road", "V:Ann Lee", "", "H:[Enemy]", "P:at Mudcreek Lane",
        "V:Bob Ray"}},
      {"back and forth between kinds",
       {{"A", nullptr, 1, 0}, {"B", nullptr, 2, 0}, {"C", nullptr, 1, 0}},
       {"", "H:[RPG]", "P:at Rusty Bonefield Road", "V:A", "", "H:[Suicide Bomber]", "P:at Rusty Bonefield Road",
        "V:B", "", "H:[RPG]", "P:at Rusty Bonefield Road", "V:C"}},
      {"a kind outside the tags writes a blank line only",
       {{"A", nullptr, 17, 0}, {"B", nullptr, -3, 0}},
       {"", ""}},
      {"the last tag", {{"Zed", nullptr, 16, 0}}, {"", "H:[Aliens]", "P:at Rusty Bonefield Road", "V:Zed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearVictimsList();
    for (const Call& call : c.calls) {
      if (call.place == 0) SetVictimPlace(kRust, kBone, kRoad);
      if (call.place == 1) SetVictimPlace(nullptr, kMud, kLane);
      AddVictim(call.first, call.surname, call.kind);
    }
    EXPECT_EQ(Shape(2), c.shape);
  }
}

TEST_F(VictimsList, KindTagsWordForWord) {
  const char* const tags[17] = {"[Pedestrian]",        "[RPG]",         "[Suicide Bomber]",     "[Enemy]",
                                "[Moto]",              "[Russian Roulette]", "[Slot Machine]", "[Friend]",
                                "[Route 666 Patrol]",  "[Trailer Park Patrol]", "[Eastmoron Baptists]",
                                "[Aryan Roadkillers]", "[Groupies]",    "[Clown]",              "[Geeks]",
                                "[Furends]",           "[Aliens]"};
  for (int k = 0; k < 17; ++k) EXPECT_STREQ(GetVictimKindTag(k), tags[k]) << k;
  EXPECT_EQ(GetVictimKindTag(17), nullptr);
  EXPECT_EQ(GetVictimKindTag(-1), nullptr);
}

// The list centres its lines in the left 0.3 of the screen and the ending
// picture begins at 0.38 at the earliest (the layout test holds it there): the
// title, every kind header and every rolled victim's name end left of it.
TEST_F(VictimsList, TheTitleHeadersAndRolledNamesEndLeftOfTheEndingPicture) {
  LoadFonts();
  constexpr float kPictureLeft = 0.38f;
  ClearVictimsList();
  ASSERT_GE(GetVictimsListCount(), 1);
  char line[256];
  FormatVictimsListLine(0, line, sizeof line);
  const std::string title = line;
  ASSERT_FALSE(title.empty());
  EXPECT_LT(TextWidthPlain(title.c_str()), kPictureLeft) << title;
  for (int k = 0; k < 17; ++k) EXPECT_LT(TextWidthPlain(GetVictimKindTag(k)), kPictureLeft) << k;
  auto widest = [](const char* const* table, int count) {
    float w = 0.0f;
    for (int i = 0; i < count; ++i) w = std::max(w, TextWidthPlain(table[i]));
    return w;
  };
  const float first = std::max(widest(kMaleFirstNameTable, 1219), widest(kFemaleFirstNameTable, 4277));
  const float surname = widest(kSurnameTable, 6000);
  EXPECT_LT(first + TextWidthPlain(" ") + surname, kPictureLeft);
  EXPECT_LT(widest(kClownNameTable, 120), kPictureLeft);
}

// The named drivers' lines (the early special cars, the bosses and the special
// runs' drivers) are fixed texts; the ending picture, drawn right of the list
// from x 0.5, leaves every one of them whole, the longest among them too.
TEST_F(VictimsList, TheNamedDriversEndLeftOfTheEndingPicture) {
  LoadFonts();
  constexpr float kPictureLeft = 0.5f;
  for (const char* name : {"Brutal Nick", "Briana", "Rigidick", "Dildora", "Scotty Dooch and the meddling kids",
                           "Chuck Boris", "Brusk", "Vex", "Metal Canyon", "Commandator", "Kinky Winky", "Tipsy",
                           "Caca", "Poo", "Assholoff", "Max Mel", "Quillo", "Stinky", "Phred Felch", "Prize Pig",
                           "Mecha Cop", "V666", "Big Mama", "Wormy", "Failed Quillo"})
    EXPECT_LT(TextWidthPlain(name), kPictureLeft) << name;
  float widestMale = 0.0f;
  for (int i = 0; i < 1219; ++i) widestMale = std::max(widestMale, TextWidthPlain(kMaleFirstNameTable[i]));
  EXPECT_LT(widestMale + TextWidthPlain(" (Sleazy Rider)"), kPictureLeft) << "the sleazy rider";
}

TEST_F(VictimsList, NameRules) {
  // A clown always has a clown name, even when one was passed.
  GameSrand(11);
  const char* clown = RandomClownName();
  GameSrand(11);
  AddVictim("Given", "Name", 13);
  EXPECT_STREQ(GetLastVictimFirstName(), clown);
  EXPECT_STREQ(GetLastVictimSurname(), "");
  // No first name: rand() odd draws a male name, even a female one, then a surname.
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    GameSrand(seed);
    const int r = GameRand();
    const char* first = (r & 1) ? kMaleFirstNameTable[GameRand() % 1219] : kFemaleFirstNameTable[GameRand() % 4277];
    const char* surname = kSurnameTable[GameRand() % 6000];
    GameSrand(seed);
    AddVictim(nullptr, nullptr, 0);
    EXPECT_STREQ(GetLastVictimFirstName(), first) << seed;
    EXPECT_STREQ(GetLastVictimSurname(), surname) << seed;
  }
  // A friend in car 69 is Mecha-Vrell; in any other car, or another kind, is not.
  PlayerCarObject.model = 69;
  AddVictim("Greta", "Holm", 7);
  EXPECT_STREQ(GetLastVictimFirstName(), "Mecha-Vrell");
  EXPECT_STREQ(GetLastVictimSurname(), "");
  EXPECT_EQ(Lines().back(), "Mecha-Vrell");
  AddVictim("Greta", "Holm", 3);
  EXPECT_STREQ(GetLastVictimFirstName(), "Greta");
  PlayerCarObject.model = 68;
  AddVictim("Greta", "Holm", 7);
  EXPECT_STREQ(GetLastVictimFirstName(), "Greta");
  PlayerCarObject.model = 0;
}

TEST_F(VictimsList, NothingIsRecordedWhileTheListShows) {
  PutScreenState(ScreenState::VictimsList, ScreenState::VictimsList, 0.0f);
  AddVictim("Ann", "Lee", 0);
  AddVictim(nullptr, nullptr, 13);
  EXPECT_EQ(GetVictimsListCount(), 2);
  EXPECT_EQ(GetRecordedVictimCount(), 0);
  ScreenStates.Reset();
}

TEST_F(VictimsList, AFullListWritesWhatFits) {
  // The first victim of a kind appends four lines to the two, every further one one.
  for (int n = 0; n < 2041; ++n) AddVictim("Filler", nullptr, 0);
  ASSERT_EQ(GetVictimsListCount(), 2046);
  AddVictim("Last", nullptr, 5);  // blank and header fit; place and name do not
  ASSERT_EQ(GetVictimsListCount(), 2048);
  EXPECT_EQ(Shape(2046), (std::vector<std::string>{"", "H:[Russian Roulette]"}));
  AddVictim("More", nullptr, 5);
  AddVictim("Other", nullptr, 6);
  EXPECT_EQ(GetVictimsListCount(), 2048);
  EXPECT_EQ(GetVictimsListEntry(2048), nullptr);
}

TEST_F(VictimsList, LinesFormatSafely) {
  // A place line without a noun or suffix and a long name never overrun.
  SetVictimPlace(nullptr, nullptr, nullptr);
  AddVictim("Ann", nullptr, 0);
  EXPECT_EQ(Lines()[4], "at  ");
  char small[8];
  FormatVictimsListLine(3, small, sizeof small);
  EXPECT_STREQ(small, "[Pedest");
  FormatVictimsListLine(99, small, sizeof small);
  EXPECT_STREQ(small, "");
  FormatVictimsListLine(3, nullptr, 10);  // no buffer: nothing happens
}

TEST_F(VictimsList, InputWaitsAboutFiveAndAHalfSeconds) {
  PutScreenState(ScreenState::VictimsList, ScreenState::VictimsList, 0.0f);
  SetEndingState(ScreenState::GoodEnding);
  EnterVictimsList();
  const float dt = 1.0f / 60.0f;
  tripend::SetStep(dt);
  int frames = 0;
  for (;; ++frames) {
    tripend::Click(0.5f, 0.5f);
    UpdateVictimsList();
    if (GetRequestedScreenState() != ScreenState::VictimsList) break;
    ASSERT_LT(frames, 1000);
  }
  EXPECT_NEAR(frames * dt, 3.0f / 0.55f, 0.05f);
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::GoodEnding);
  ClearInput();
  ScreenStates.Reset();
}

TEST_F(VictimsList, MusicByWhatFollows) {
  struct Case {
    int next;
    int music;
  } const cases[] = {{ScreenState::MainMenu, 46}, {ScreenState::GoodEnding, 47}, {ScreenState::EndingSplash, 47}};
  for (const Case& c : cases) {
    SetEndingState(c.next);
    EnterVictimsList();
    EXPECT_EQ(GetMusicTrack(), c.music) << c.next;
  }
  StopMusic();
}

TEST_F(VictimsList, CreditsCountUpAsTheRunKillsCountDown) {
  for (int k = 0; k < 40; ++k) RegisterKill(0, nullptr);
  ASSERT_EQ(GetRunKills(), 40);
  ASSERT_EQ(GetKillCredits(), 40);
  PutScreenState(ScreenState::VictimsList, ScreenState::VictimsList, 0.0f);
  EnterVictimsList();
  EXPECT_FLOAT_EQ(GetKillCountdown(), 40.0f);
  tripend::SetStep(1.0f / 30.0f);
  int previous = 40;
  for (int f = 0; f < 600; ++f) {
    UpdateVictimsList();
    EXPECT_LE(GetRunKills(), previous);
    previous = GetRunKills();
    EXPECT_EQ(GetRunKills(), static_cast<int>(GetKillCountdown()));
    // What the panel shows: the credits minus what is still counting down.
    const int shown = GetKillCredits() - static_cast<int>(GetKillCountdown());
    EXPECT_EQ(shown + GetRunKills(), 40);
  }
  EXPECT_EQ(GetRunKills(), 0);
  EXPECT_FLOAT_EQ(GetKillCountdown(), 0.0f);
  ScreenStates.Reset();
}

TEST_F(VictimsList, ScrollPauseWheelAndKeys) {
  PutScreenState(ScreenState::VictimsList, ScreenState::VictimsList, 0.0f);
  EnterVictimsList();
  const float dt = 0.02f;
  tripend::SetStep(dt);
  ClearFrameInput();
  UpdateVictimsList();
  EXPECT_NEAR(GetVictimsListScroll(), 0.1f * dt, 1e-6f);
  tripend::ReleaseKey(' ');
  UpdateVictimsList();
  EXPECT_TRUE(IsVictimsListPaused());
  const float held = GetVictimsListScroll();
  ClearFrameInput();
  UpdateVictimsList();
  EXPECT_FLOAT_EQ(GetVictimsListScroll(), held);
  SetMouseWheel(-1);
  UpdateVictimsList();
  EXPECT_NEAR(GetVictimsListScroll(), held + 0.1f * dt * 40.0f, 1e-6f);
  EXPECT_EQ(GetMouseWheel(), 0);
  SetMouseWheel(3);
  UpdateVictimsList();
  EXPECT_FLOAT_EQ(GetVictimsListScroll(), 0.0f);  // never below 0
  ClearInput();
  ScreenStates.Reset();
}

// Section LVL through the real save stream, every other section empty.
class LvlSection : public VictimsList {
 protected:
  static constexpr int kLvl = 8;  // BLOD BULT FX VREL DUST DECO LERT HUDR LVL ...
  void SetUp() override {
    VictimsList::SetUp();
    char tmpl[] = "/tmp/gv_trip_end_test_XXXXXX";
    const char* dir = ::mkdtemp(tmpl);
    root_ = dir ? dir : "/tmp";
    ::setenv("APPDATA", root_.c_str(), 1);
  }
  void TearDown() override {
    ResetSaveDataForTest();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  static void Prepare() {
    ResetSaveDataForTest();
    for (int i = 0; i < kSaveSectionCount; ++i) SetSaveSectionOverrideForTest(i, [] {});
    SetSaveSectionOverrideForTest(kLvl, SerializeVictimsList);
    InitSaveData();
  }
  std::string root_;
};

TEST_F(LvlSection, SavesOnlyItsTagAndALoadRestartsTheList) {
  AddVictim("Ann", "Lee", 0);
  AddVictim("Bob", "Ray", 3);
  Prepare();
  StreamSaveSections();
  ASSERT_FALSE(HasSaveStreamFailed());
  std::vector<uint8_t> image(GetSaveImage(), GetSaveImage() + kSaveImageSize);
  // Header (16 bytes), then the tags back to back: LVL's tag and a zero byte,
  // nothing after it, and LAB's tag at once (a tag's letters are stored last
  // letter first, so three-letter tags read backwards before their zero byte).
  const size_t at = 16 + 4 * kLvl;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[at]), 4), std::string("LVL\0", 4));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[at + 4]), 4), std::string("BAL\0", 4));
  uint32_t used = 0;
  std::memcpy(&used, &image[12], 4);
  EXPECT_EQ(used, 16u + 4u * kSaveSectionCount);  // the header counts too
  // Saving changed nothing of the list.
  EXPECT_EQ(GetVictimsListCount(), 10);

  const uint32_t sum = ComputeSaveChecksum(image.data());
  std::memcpy(image.data() + 8, &sum, 4);
  Prepare();
  ASSERT_TRUE(LoadSaveImageForTest(image.data(), image.size()));
  EXPECT_EQ(Lines(), (std::vector<std::string>{" [Victims of your road trip]", "", "..."}));
  // Victims after the load follow the restart line with their header and place:
  // the load starts a new trip, which draws and records its first place name
  // (the signs' names come back with the HUD's own section).
  AddVictim("Dee", nullptr, 0);
  const char* const* place = RouteSigns.placeText[0];
  const std::vector<std::string> shape = Shape(3);
  ASSERT_EQ(shape.size(), 4u);
  EXPECT_EQ(shape[0], "");
  EXPECT_EQ(shape[1], "H:[Pedestrian]");
  EXPECT_EQ(shape[2].substr(0, 5), "P:at ");
  ASSERT_NE(place[1], nullptr);
  EXPECT_NE(shape[2].find(place[1]), std::string::npos) << shape[2];
  EXPECT_EQ(shape[3], "V:Dee");
}

}  // namespace

namespace {

TEST_F(VictimsList, ANewTripEmptiesTheList) {
  AddVictim("Ann", "Lee", 0);
  ASSERT_GT(GetVictimsListCount(), 2);
  StartNewRun();
  EXPECT_EQ(Lines(), (std::vector<std::string>{" [Victims of your road trip]", ""}));
  // The kind starts over: the next victim gets its header again.
  SetVictimPlace(kRust, kBone, kRoad);
  AddVictim("Bob", nullptr, 0);
  EXPECT_EQ(Shape(2), (std::vector<std::string>{"", "H:[Pedestrian]", "P:at Rusty Bonefield Road", "V:Bob"}));
}

}  // namespace

namespace {

TEST(VictimsListLoader, FiftyThreeRows) {
  const tripend::LoaderCount n = tripend::CountLoader(LoadVictimsListTextures);
  EXPECT_EQ(n.rows, 53);
  EXPECT_EQ(n.entries, 53);
  tripend::EndLoaderCount();
}

}  // namespace
}  // namespace victims_list_test
