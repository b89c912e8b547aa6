// The route signs: the stop each sign names and the screen it leads to, the
// kilometres, the click threshold, the milestone picture, the arcade game
// type's automatic choice, the replayed stage, the single sign of the final
// run, the icons of the planned road objects and the stage reset.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/audio/audio.h"
#include "engine/render/bitmap_font.h"
#include "trip/name_tables.h"
#include "trip/picture_sequence.h"
#include "tests/support/hud_fixture.h"
#include "tests/support/lab_state.h"
#include "tests/support/recording_observer.h"
#include "tests/support/screen_states.h"
#include "cars/car_slots.h"
#include "screens/picture_screens.h"
#include "trip/trip_state.h"
#include "enemies/enemy_car.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace route_signs_test {
namespace {

using hudtest::HudScene;

enum Stop { kNone, kShop, kSlot, kRoulette, kLab };

void PlanLeft(Stop stop) {
  EncounterState& e = CurrentEncounter;
  for (uint8_t& f : e.forkStopFlags) f = 0;
  if (stop != kNone) e.forkStopFlags[(stop - 1) * 2] = 1;
}

class RouteSigns_ : public HudScene {};

TEST_F(RouteSigns_, EachStopReadsItsLabelShowsItsPictureAndLeadsToItsScreen) {
  struct Case {
    Stop stop;
    int stage;
    bool labOccupied;
    bool swAvailable;
    const char* label;
    int picture;
    int state;
  } cases[] = {
      {kShop, 3, false, false, "SHOP!", -2, 14},
      {kSlot, 3, false, false, "SLOT!", 5, 20},
      {kSlot, 4, false, false, "W.S!", 17, 29},
      {kRoulette, 5, false, false, "R.R.!", 6, 21},
      {kRoulette, 8, false, false, "R.R.!", 6, 21},
      {kRoulette, 8, false, true, "S.W.!", 18, 31},
      {kLab, 4, true, false, "LAB!", 16, 28},
      {kLab, 3, false, false, "LAB!", 15, 28},
      {kLab, 4, false, false, "!@#$", 19, 32},
      {kNone, 4, false, false, nullptr, -1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label ? c.label : "no stop");
    PutScreenState(ScreenState::Driving, ScreenState::Driving, 1.0f);
    PlanLeft(c.stop);
    CurrentTrip.stageNumber = c.stage;
    CurrentTrip.kmLeft = 100;  // well past every milestone check
    CurrentEncounter.routeFlags = 0x200 | 0x400 | 0x800;
    PlaceLabSubject(c.labOccupied);
    // The S.W.! stop needs a region reached and a car that can take part.
    SetRegionFlags(c.swAvailable ? 1 : 0);
    PlayerCarObject.model = 0;
    ASSERT_EQ(IsSwStopAvailable(), c.swAvailable);
    if (c.label)
      EXPECT_STREQ(GetRouteStopLabel(true), c.label);
    else
      EXPECT_EQ(GetRouteStopLabel(true), nullptr);
    if (c.picture == -2)
      EXPECT_EQ(GetRouteStopPicture(true), 7 + RouteSigns.shopVariant[0]);
    else
      EXPECT_EQ(GetRouteStopPicture(true), c.picture);
    RouteSigns.chosen[0] = 1;
    TakeLeftRoute();
    EXPECT_EQ(GetRequestedScreenState(), c.state);
    EXPECT_EQ(GetStageNumber(), c.stage + 1);
    EXPECT_EQ(RouteSigns.chosen[0], 0);
  }
}

TEST_F(RouteSigns_, NoStopFromTheSecondDrivingStateGoesBackToTheFirst) {
  PutScreenState(ScreenState::DrivingResume, ScreenState::DrivingResume, 1.0f);
  PlanLeft(kNone);
  CurrentTrip.kmLeft = 600;
  RouteSigns.chosen[0] = 1;
  TakeLeftRoute();
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::Driving);
}

TEST_F(RouteSigns_, TheFirstForkReadsShopTwiceWithTheTripsKilometres) {
  for (int km = 1; km <= 4; ++km) {
    PlanShopBothSides(km, 0);
    EXPECT_STREQ(GetRouteStopLabel(true), "SHOP!");
    EXPECT_STREQ(GetRouteStopLabel(false), "SHOP!");
    EXPECT_EQ(GetRouteSignKm(true), 666 - km);
    EXPECT_EQ(GetRouteSignKm(false), 666);
  }
  // A branch longer than the road left shows 1.
  CurrentTrip.kmLeft = 5;
  PlanShopBothSides(40, 5);
  EXPECT_EQ(GetRouteSignKm(true), 1);
  EXPECT_EQ(GetRouteSignKm(false), 1);
}

TEST_F(RouteSigns_, TakingABranchAdvancesTheStageAndTakesOffItsKilometres) {
  PlanShopBothSides(3, 0);
  CurrentEncounter.rightForkKm = 12;
  CurrentTrip.stageNumber = 2;
  CurrentTrip.kmLeft = 600;
  CurrentEncounter.routeFlags = 0x200;
  RouteSigns.chosen[1] = 1;
  TakeLeftRoute();  // nothing chosen on the left: nothing happens
  EXPECT_EQ(GetStageNumber(), 2);
  TakeRightRoute();
  EXPECT_EQ(GetStageNumber(), 3);
  EXPECT_EQ(GetKmLeft(), 588);
  EXPECT_EQ(CurrentEncounter.chosenForkSide, 0);
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::Shop);
}

// A trip's end takes the kilometres below 0 and a corrupt save loads any count
// and any branch length up to 100000: the sign still reads 1 or more, and taking
// the branch stops at the lowest count instead of wrapping round.
TEST_F(RouteSigns_, KilometresOutsideTheTripKeepTheSignAndTheCountInRange) {
  struct Case {
    int km, branch;
    int sign, after;
  } cases[] = {
      {INT_MIN, 0, 1, INT_MIN},
      {INT_MIN, 49, 1, INT_MIN},
      {INT_MIN + 30, 49, 1, INT_MIN},
      {-2200, 100000, 1, -102200},
      {-49, 49, 1, -98},
      {0, 2, 1, -2},
      {30, 49, 1, -19},
      {INT_MAX, 0, INT_MAX, INT_MAX},
      {INT_MAX, 100000, INT_MAX - 100000, INT_MAX - 100000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.km << " km, branch " << c.branch);
    PutScreenState(ScreenState::Driving, ScreenState::Driving, 1.0f);
    PlanShopBothSides(c.branch, c.branch);
    CurrentTrip.kmLeft = c.km;
    CurrentTrip.stageNumber = 3;
    CurrentEncounter.routeFlags = 0xE00;  // every milestone picture shown
    EXPECT_EQ(GetRouteSignKm(true), c.sign);
    EXPECT_EQ(GetRouteSignKm(false), c.sign);
    RouteSigns.chosen[0] = 1;
    TakeLeftRoute();
    EXPECT_EQ(GetStageNumber(), 4);
    EXPECT_EQ(GetKmLeft(), c.after);
  }
}

TEST_F(RouteSigns_, AClickCountsFromSlide066) {
  StageOverForSigns();
  PlanShopBothSides(2, 0);
  HudFrame();  // places the boards
  const BoxedSprite& left = RouteSigns.board[0];
  ASSERT_NE(left.texture, nullptr);
  for (float slide : {0.65f, 0.66f}) {
    RouteSigns.slide = slide;
    RouteSigns.chosen[0] = 0;
    PressAt(left.x, left.y);
    HitTestRouteSigns();
    ClearFrameInput();
    ReleaseAt(left.x, left.y);
    HitTestRouteSigns();
    ClearFrameInput();
    EXPECT_EQ(RouteSigns.chosen[0], slide >= 0.66f ? 1 : 0) << slide;
  }
  EXPECT_EQ(ObservedLastUiSound(), 2);
  // A click beside both boards chooses nothing.
  RouteSigns.chosen[0] = 0;
  PressAt(0.5f, 0.95f);
  HitTestRouteSigns();
  ReleaseAt(0.5f, 0.95f);
  HitTestRouteSigns();
  EXPECT_EQ(RouteSigns.chosen[0] + RouteSigns.chosen[1], 0);
}

TEST_F(RouteSigns_, NothingIsClickableBeforeTheStageHasBeenOverTwoSeconds) {
  StageOverForSigns();
  PlanShopBothSides(2, 0);
  RouteSigns.slide = 1.0f;
  HudFrame();
  CurrentRun.stageEndTime = 1.9f;
  const BoxedSprite& left = RouteSigns.board[0];
  PressAt(left.x, left.y);
  HitTestRouteSigns();
  ReleaseAt(left.x, left.y);
  HitTestRouteSigns();
  EXPECT_EQ(RouteSigns.chosen[0], 0);
}

TEST_F(RouteSigns_, AChoiceCrossingAQuarterShowsTheMilestonePictureFirst) {
  struct Case {
    int kmBefore, branch;
    bool milestone;
    int picture;
  } cases[] = {{505, 10, true, 0}, {510, 10, false, 0}, {340, 10, true, 1}, {170, 10, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kmBefore);
    PutScreenState(ScreenState::Driving, ScreenState::Driving, 1.0f);
    CurrentEncounter.routeFlags = 0;
    if (c.picture >= 1) CurrentEncounter.routeFlags |= 0x200;
    if (c.picture >= 2) CurrentEncounter.routeFlags |= 0x400;
    PlanLeft(kSlot);
    CurrentEncounter.leftForkKm = c.branch;
    CurrentTrip.kmLeft = c.kmBefore;
    CurrentTrip.stageNumber = 3;
    RouteSigns.chosen[0] = 1;
    RouteSigns.hint = 1;
    TakeLeftRoute();
    if (c.milestone) {
      EXPECT_EQ(GetScreenState(), ScreenState::PictureScreenReturn);
      EXPECT_EQ(GetPictureScreenReturn(), ScreenState::SlotMachine);
      EXPECT_EQ(GetMilestonePicture(), c.picture);
      EXPECT_EQ(RouteSigns.hint, 0);
    } else {
      EXPECT_EQ(GetScreenState(), ScreenState::Driving);
      EXPECT_EQ(GetRequestedScreenState(), ScreenState::SlotMachine);
    }
  }
}

TEST_F(RouteSigns_, TheTutorialCarsFirstForkExplainsTheShopAndThenOpensIt) {
  PlayerCarObject.model = 75;
  CurrentTrip.stageNumber = 0;
  PlanShopBothSides(2, 0);
  RouteSigns.chosen[0] = 1;
  TakeLeftRoute();
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::PictureSequence);
  EXPECT_EQ(GetPictureSequenceReturn(), ScreenState::Shop);
  EXPECT_EQ(GetPictureSequencePage(), 3);
  // The sequence then goes on to the shop.
  PutScreenState(ScreenState::PictureSequence, ScreenState::PictureSequence, 1.0f);
  EnterPictureSequence();
  for (int i = 0; i < 30; ++i) UpdatePictureSequence();
  SetKeyState(13, true);
  ClearFrameInput();
  SetKeyState(13, false);
  // A frame as the shell runs it: the page turns in the sequence's draw.
  UpdatePictureSequence();
  DrawPictureSequence();
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::Shop);
}

TEST_F(RouteSigns_, TheArcadeGameTypeDrawsNoSignAndTakesTheLeftBranch) {
  CurrentTrip.gameType = 1;
  StageOverForSigns();
  CurrentRun.stageEndTime = 0.0f;
  PlanShopBothSides(3, 7);
  CurrentTrip.kmLeft = 600;
  CurrentEncounter.routeFlags = 0x200;
  int frame = 0;
  for (; frame < 400 && !IsScreenChangePending(); ++frame) {
    CurrentRun.stageEndTime += hudtest::kDt;
    HitTestRouteSigns();
    DrawHudOverlay();
    ClearFrameInput();
    EXPECT_EQ(FindObservedHudDraw(HudPictures.routeSigns[0]), -1);
    EXPECT_EQ(FindObservedHudDraw(HudPictures.routeSigns[1]), -1);
  }
  // Two seconds after the stage ended, then the short slide out.
  EXPECT_GE(frame, 120);
  EXPECT_LE(frame, 125);
  EXPECT_EQ(GetStageNumber(), 1);
  EXPECT_EQ(GetKmLeft(), 597);
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::DrivingResume);  // no stop in this game type
}

TEST_F(RouteSigns_, AReplayedWaveShowsNoSignsAndStartsTheSameStageAgain) {
  StageOverForSigns();
  PlanShopBothSides(3, 7);
  CurrentEncounter.repeatCount = 1;
  EnnemyCars[0].model = 5;
  CurrentTrip.kmLeft = 600;
  CurrentEncounter.routeFlags = 0x200;
  int frame = 0;
  for (; frame < 400 && !IsScreenChangePending(); ++frame) {
    DrawHudOverlay();
    EXPECT_EQ(FindObservedHudDraw(HudPictures.routeSigns[0]), -1);
  }
  EXPECT_NEAR(static_cast<float>(frame) * hudtest::kDt, 1.0f / 0.33f, 0.05f);
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::DrivingResume);
  EXPECT_EQ(GetStageNumber(), 0);
  EXPECT_EQ(GetKmLeft(), 600);

  // With a model 98 or 99 lead the signs are shown.
  ResetHudState();
  RecordHudDraws(true);
  PutScreenState(ScreenState::Driving, ScreenState::Driving, 1.0f);
  EnnemyCars[0].model = 98;
  DrawHudOverlay();
  EXPECT_GE(FindObservedHudDraw(HudPictures.routeSigns[0]), 0);
}

TEST_F(RouteSigns_, TheFinalRunShowsOneSignThatCannotTakeTheRightBranch) {
  StageOverForSigns();
  PlanShopBothSides(3, 7);
  CurrentEncounter.routeFlags = 0x100000 | 0xE00;
  RouteSigns.slide = 1.0f;
  DrawHudOverlay();
  EXPECT_GE(FindObservedHudDraw(HudPictures.routeSigns[3]), 0);
  EXPECT_EQ(FindObservedHudDraw(HudPictures.routeSigns[0]), -1);
  EXPECT_EQ(FindObservedHudDraw(HudPictures.routeSigns[1]), -1);
  EXPECT_EQ(GetRouteStopLabel(true), nullptr) << "no stop while the final run is planned";
  EXPECT_GT(RouteSigns.board[1].x, 2.0f);
  CurrentRun.specialRunWon = 1;
  RecordHudDraws(true);
  DrawHudOverlay();
  EXPECT_GE(FindObservedHudDraw(HudPictures.routeSigns[4]), 0);
}

TEST_F(RouteSigns_, KindIconsFollowTheirTableAndAnUnknownSpecialShowsNone) {
  struct Case {
    int kind;
    bool rerolled;
    int code;
    int icon;  // -1 none
  } cases[] = {
      {1, false, 0, 3},  {2, false, 0, 9},  {3, false, 0, 4},   {4, false, 0, 7},    {5, false, 0, 8},
      {6, false, 0, 5},  {9, false, 0, 10}, {12, false, 0, 6},  {13, false, 0, 2},   {14, false, 0, 13},
      {15, false, 0, 12}, {16, false, 0, 14}, {1, true, 0, 11}, {13, true, 0, 11},   {14, true, 0, 13},
      {8, false, 1, 1},  {8, false, 2, 0},  {8, false, 8, 11},  {8, false, 1024, 11}, {8, false, 2048, -1},
      {8, false, 3, -1}, {7, false, 0, -1}, {10, false, 0, -1}, {11, false, 0, -1},  {17, false, 0, -1},
      {0, false, 0, -1}, {-3, false, 0, -1},
  };
  for (const Case& c : cases) {
    CurrentEncounter.forkRerollFlags[0] = c.rerolled ? 1 : 0;
    CurrentEncounter.forkEncounterCode[0] = c.code;
    Sprite s;
    s.texture = HudPictures.routeKindIcons[6];  // what an earlier icon left
    PickRouteSignIcon(&s, c.kind, true);
    EXPECT_EQ(s.texture, c.icon < 0 ? nullptr : HudPictures.routeKindIcons[c.icon])
        << "kind " << c.kind << " code " << c.code;
  }
}

TEST_F(RouteSigns_, TheStageResetDrawsTwoDifferentShopLooksAndNewPlaceNames) {
  for (int seed = 0; seed < 50; ++seed) {
    GameSrand(static_cast<unsigned>(seed));
    RouteSigns.slide = 0.7f;
    RouteSigns.chosen[1] = 1;
    RouteSigns.hint = 0;
    ResetRouteSigns();
    MakePlaceNames(false);
    EXPECT_EQ(RouteSigns.slide, 0.0f);
    EXPECT_EQ(RouteSigns.chosen[1], 0);
    EXPECT_EQ(RouteSigns.hint, 1);
    EXPECT_NE(RouteSigns.shopVariant[0], RouteSigns.shopVariant[1]);
    for (int side = 0; side < 2; ++side) {
      const int* part = RouteSigns.placePart[side];
      const std::string expected =
          part[0] == -1 ? std::string(PlaceNounAt(part[1])) + " " + PlaceSuffixAt(part[2])
                        : std::string(PlaceAdjectiveAt(part[0])) + " " + PlaceNounAt(part[1]) + " " +
                              PlaceSuffixAt(part[2]);
      EXPECT_EQ(std::string(RouteSigns.place[side]), expected);
    }
  }
}

TEST_F(RouteSigns_, APlaceNameTooWideForTheBoardIsCutAfter19Characters) {
  LoadFonts();
  StageOverForSigns();
  PlanShopBothSides(2, 0);
  std::strcpy(RouteSigns.place[0], "Whiskeyhollow Drive Crossing");
  std::strcpy(RouteSigns.place[1], "Ash Hill");
  ASSERT_GT(TextWidthPlain(RouteSigns.place[0]), 0.290344f);
  DrawHudOverlay();
  EXPECT_STREQ(RouteSigns.place[0], "Whiskeyhollow Drive");
  EXPECT_STREQ(RouteSigns.place[1], "Ash Hill");
}

TEST_F(RouteSigns_, ANameOfWideLettersIsCutBelow19CharactersUntilItFits) {
  LoadFonts();
  StageOverForSigns();
  PlanShopBothSides(2, 0);
  std::strcpy(RouteSigns.place[1], "Wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww Wwwwwww");
  DrawHudOverlay();
  const size_t kept = std::strlen(RouteSigns.place[1]);
  EXPECT_LT(kept, 19u);
  EXPECT_GT(kept, 0u);
  EXPECT_LE(TextWidthPlain(RouteSigns.place[1]), 0.290344f);
  // One more letter would not have fitted.
  std::string longer = std::string(RouteSigns.place[1]) + "w";
  EXPECT_GT(TextWidthPlain(longer.c_str()), 0.290344f);
}

// Every name the roll can make, once the sign has cut it, is no wider than the
// sign's limit, which the board picture is made to hold (the layout tests check
// the board), so no place name runs off a sign.
TEST_F(RouteSigns_, EveryPlaceNameTheRollCanMakeIsCutToTheBoard) {
  LoadFonts();
  auto drawnWidth = [](char* name) {
    CutPlaceNameToBoard(name);
    return TextWidthPlain(name);
  };
  char name[256];
  float widest = 0.0f;
  std::string widestName;
  auto check = [&](const char* adjective, const char* noun, const char* suffix) {
    if (adjective) std::snprintf(name, sizeof name, "%s %s %s", adjective, noun, suffix);
    else std::snprintf(name, sizeof name, "%s %s", noun, suffix);
    const std::string whole = name;
    const float w = drawnWidth(name);
    if (w > widest) {
      widest = w;
      widestName = whole;
    }
  };
  for (int n = 0; n < kPlaceNounCount; ++n) {
    for (int s = 0; s < kPlaceSuffixCount; ++s) {
      check(nullptr, PlaceNounAt(n), PlaceSuffixAt(s));
      for (int a = 0; a < kPlaceAdjectiveCount; ++a) check(PlaceAdjectiveAt(a), PlaceNounAt(n), PlaceSuffixAt(s));
    }
  }
  EXPECT_LE(widest, 0.290344f) << "widest drawn name: \"" << widestName << "\"";
  EXPECT_GT(widest, 0.25f) << "the names fill the board";
}

// The name tables are made so that the sign never has to cut: every name the
// roll can make (with or without its adjective) stays whole on the board, and
// so does the victims list's place line, "at " and the name in the bold font,
// in the left 0.3 of the screen where the list centres its lines.
TEST_F(RouteSigns_, EveryPlaceNameTheRollCanMakeStaysWholeOnTheBoard) {
  LoadFonts();
  char name[256];
  int cut = 0;
  std::string firstCut;
  float widestPlace = 0.0f, widestLine = 0.0f;
  std::string widestPlaceName;
  auto check = [&](const char* adjective, const char* noun, const char* suffix) {
    if (adjective) std::snprintf(name, sizeof name, "%s %s %s", adjective, noun, suffix);
    else std::snprintf(name, sizeof name, "%s %s", noun, suffix);
    const std::string whole = name;
    const float w = TextWidthPlain(name);
    if (w > widestPlace) {
      widestPlace = w;
      widestPlaceName = whole;
    }
    CutPlaceNameToBoard(name);
    if (whole != name && cut++ == 0) firstCut = whole;
    widestLine = std::max(widestLine, TextWidthBold(("at " + whole).c_str()));
  };
  for (int n = 0; n < kPlaceNounCount; ++n) {
    ASSERT_NE(PlaceNounAt(n), nullptr) << n;
    for (int s = 0; s < kPlaceSuffixCount; ++s) {
      check(nullptr, PlaceNounAt(n), PlaceSuffixAt(s));
      for (int a = 0; a < kPlaceAdjectiveCount; ++a) check(PlaceAdjectiveAt(a), PlaceNounAt(n), PlaceSuffixAt(s));
    }
  }
  EXPECT_EQ(cut, 0) << "first name cut: \"" << firstCut << "\"";
  EXPECT_LE(widestPlace, 0.290344f) << "widest name: \"" << widestPlaceName << "\"";
  EXPECT_LE(widestLine, 0.3f) << "the victims list's widest place line";
  // The names cut on the signs before stay out of the tables.
  for (const char* old : {"Flintsprings", "Boneton", "Gallowwater"})
    for (int n = 0; n < kPlaceNounCount; ++n) EXPECT_STRNE(PlaceNounAt(n), old);
}

}  // namespace
}  // namespace route_signs_test
