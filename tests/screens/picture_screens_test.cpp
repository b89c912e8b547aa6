// The picture screens: which picture the sequence shows, how its pages turn,
// and where the milestone and new-passenger pictures go on.
#include <gtest/gtest.h>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/input/input.h"
#include "cars/car_objects.h"
#include "screens/picture_screens.h"
#include "tests/support/screen_states.h"
#include "tests/support/trip_end_test_support.h"
#include "trip/trip_state.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace picture_screens_test {
namespace {

// The rows fix which condition wins. On page 0 arcade (game type 1) beats the tutorial car, and so
// does a pad; with a pad, arcade shows 7 whatever the keyboard layout. The tutorial car's later
// pages are the page plus 8, so page 4 gives 12 even with a pad. How-to mode switches the tutorial
// car's pictures off.
TEST(PictureSequence, PageChoiceTable) {
  struct Case {
    const char* what;
    int page;
    bool howTo;
    int gameType, model;
    bool azerty, pad;
    int picture;
  } const cases[] = {
      {"ordinary controls page", 0, false, 0, 10, false, false, 0},
      {"ordinary page 3", 3, false, 0, 10, true, true, 3},
      {"tutorial car controls", 0, false, 0, 75, false, false, 8},
      {"tutorial car controls, AZERTY", 0, false, 0, 75, true, false, 15},
      {"tutorial car pages 1-4", 2, false, 0, 75, false, false, 10},
      {"tutorial car page 4", 4, false, 0, 75, false, true, 12},
      {"tutorial car in how-to mode is ordinary", 0, true, 0, 75, false, false, 0},
      {"tutorial car in how-to mode, page 2", 2, true, 0, 75, false, false, 2},
      {"arcade", 0, false, 1, 10, false, false, 6},
      {"arcade with a pad", 0, false, 1, 10, false, true, 7},
      {"arcade AZERTY", 0, false, 1, 10, true, false, 13},
      {"arcade AZERTY with a pad", 0, false, 1, 10, true, true, 7},
      {"arcade over the tutorial car", 0, false, 1, 75, false, false, 6},
      {"arcade leaves pages 1-4", 1, false, 1, 10, false, true, 1},
      {"pad", 0, false, 0, 10, false, true, 5},
      {"pad AZERTY", 0, false, 2, 10, true, true, 14},
      {"pad over the tutorial car", 0, false, 0, 75, true, true, 14},
      {"a page outside 0..4 counts as 0", 9, false, 0, 75, false, false, 8},
      {"a negative page counts as 0", -5, false, 0, 10, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ChoosePicturePage(c.page, c.howTo, c.gameType, c.model, c.azerty, c.pad), c.picture);
  }
}

// -1 is not just another page out of range: it turns how-to mode on and starts at page 0, while 12
// only falls back to 0.
TEST(PictureSequence, SetPageKeepsToTheFivePlaces) {
  SetPictureSequencePage(3);
  EXPECT_EQ(GetPictureSequencePage(), 3);
  EXPECT_FALSE(IsPictureSequenceHowTo());
  SetPictureSequencePage(12);
  EXPECT_EQ(GetPictureSequencePage(), 0);
  SetPictureSequencePage(-1);
  EXPECT_TRUE(IsPictureSequenceHowTo());
  EXPECT_EQ(GetPictureSequencePage(), 0);
}

// The fixed step lets the tests count time in frames. The car model is not restored here, so a
// test that changes it puts it back to 0 itself.
class PictureScreensFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    tripend::SetStep(1.0f / 16.0f);  // exact in binary: 48 frames are 3 s
    ClearInput();
  }
  void TearDown() override {
    ClearInput();
    ScreenStates.Reset();
  }
  // One frame of the sequence as the shell runs it: the update, then the draw
  // (which turns the page), then the frame's input is gone.
  static void SequenceFrame() {
    UpdatePictureSequence();
    DrawPictureSequence();
    ClearFrameInput();
  }
  // The frame function is passed in so that each screen can run its own update, and its own
  // clearing of input, for a given number of frames.
  static void Frames(int n, void (*frame)()) {
    for (int i = 0; i < n; ++i) frame();
  }
};

TEST_F(PictureScreensFlow, HowToShowsFivePagesThenTheMainMenu) {
  // How-to mode and the return state are set before the screen is entered, since they decide which
  // pages it runs through and where it ends.
  SetPictureSequencePage(-1);
  SetPictureSequenceReturn(ScreenState::MainMenu);
  PutScreenState(ScreenState::PictureSequence, ScreenState::PictureSequence, 1.0f);
  EnterPictureSequence();
  // On each page the first release comes at 1/16 s and is ignored. Five more frames reach 6/16 =
  // 0.375 s, where the second release turns the page. The pattern holds for all five pages only if
  // the page clock restarts at every turn.
  for (int page = 0; page < 5; ++page) {
    SCOPED_TRACE(page);
    EXPECT_EQ(GetPictureSequencePage(), page);
    EXPECT_EQ(GetShownPicturePage(), page);
    // A key released in the first quarter second turns nothing.
    SetKeyState(' ', true);
    SetKeyState(' ', false);
    SequenceFrame();
    EXPECT_EQ(GetPictureSequencePage(), page);
    Frames(5, SequenceFrame);  // past 0.25 s
    ASSERT_FALSE(IsScreenChangePending());
    SetKeyState(' ', true);
    SetKeyState(' ', false);
    SequenceFrame();
  }
  // The fifth turn asks for the return state instead of a sixth page. The page number stays at 4,
  // and how-to mode ends so that it can't affect the next use of the sequence.
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::MainMenu);
  EXPECT_FALSE(IsPictureSequenceHowTo());
  EXPECT_EQ(GetPictureSequencePage(), 4);
}

TEST_F(PictureScreensFlow, AKeyHeldFromTheMenuTurnsNoPage) {
  SetPictureSequencePage(-1);
  SetPictureSequenceReturn(ScreenState::MainMenu);
  PutScreenState(ScreenState::PictureSequence, ScreenState::PictureSequence, 1.0f);
  EnterPictureSequence();
  SetKeyState(13, true);  // held down, never released
  // Forty frames are 2.5 s, ten times the wait, so the page stays because a held key is no
  // release, not because it is too early.
  Frames(40, SequenceFrame);
  EXPECT_EQ(GetPictureSequencePage(), 0);
  SetKeyState(13, false);  // its release after 0.25 s turns the page
  SequenceFrame();
  EXPECT_EQ(GetPictureSequencePage(), 1);
}

TEST_F(PictureScreensFlow, TutorialCarShowsItsTwoPagesBeforeTheTrip) {
  // The model is set before entering because the picture depends on it: pages 0 and 1 become
  // pictures 8 and 9.
  PlayerCarObject.model = kTutorialCarModel;
  SetPictureSequencePage(0);
  SetPictureSequenceReturn(ScreenState::TripStartShop);
  PutScreenState(ScreenState::PictureSequence, ScreenState::PictureSequence, 1.0f);
  EnterPictureSequence();
  EXPECT_EQ(GetShownPicturePage(), 8);
  // Six frames are 0.375 s, past the quarter second in which input turns nothing. The same wait is
  // needed again after the page turns.
  Frames(6, SequenceFrame);
  tripend::Click(0.5f, 0.5f);
  SequenceFrame();
  EXPECT_EQ(GetPictureSequencePage(), 1);
  EXPECT_EQ(GetShownPicturePage(), 9);
  EXPECT_FALSE(IsScreenChangePending());
  Frames(6, SequenceFrame);
  tripend::Click(0.5f, 0.5f);
  SequenceFrame();
  // Outside how-to mode the second click leaves from page 1, where how-to would go on to page 2.
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::TripStartShop);
  PlayerCarObject.model = 0;
}

// Clearing the input after the update makes a click or release count for one frame only, so one
// refused for coming too early can't take effect later.
void MilestoneFrame() {
  UpdatePictureScreen11();
  ClearFrameInput();
}
void PassengerFrame() {
  UpdatePictureScreen12();
  ClearFrameInput();
}

TEST_F(PictureScreensFlow, MilestoneReturnsWhereItWasToldAfterThreeSeconds) {
  // The target is a state the screen would hardly reach by default, so arriving there shows that
  // the stored return was used.
  SetPictureScreenReturn(ScreenState::SlotMachine);
  PutScreenState(ScreenState::PictureScreenReturn, ScreenState::PictureScreenReturn, 1.0f);
  EnterPictureScreen11();
  Frames(47, MilestoneFrame);  // 2.9375 s
  tripend::Click(0.5f, 0.5f);
  MilestoneFrame();  // 3.0 s: not yet past three
  EXPECT_FALSE(IsScreenChangePending());
  // This frame takes the clock to 3.0625 s with no input of its own; the release after it is the
  // first input past the wait.
  MilestoneFrame();
  tripend::ReleaseKey(' ');
  MilestoneFrame();
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::SlotMachine);
}

// Only the tutorial car in stage 1 takes the detour through page 4 of the sequence. The same car
// in stage 2, or another car in stage 1, goes straight to the road. A page of -1 in the table
// means the sequence is not checked.
TEST_F(PictureScreensFlow, NewPassengerPictureGoesOnToTheRoad) {
  struct Case {
    int model, stage;
    int requested, page, sequenceReturn;
  } const cases[] = {
      {10, 1, ScreenState::Driving, -1, -1},
      {75, 2, ScreenState::Driving, -1, -1},
      {75, 1, ScreenState::PictureSequence, 4, ScreenState::Driving},
  };
  for (const Case& c : cases) {
    // The trace number joins model and stage: 101, 752 and 751 for the three cases.
    SCOPED_TRACE(c.model * 10 + c.stage);
    PlayerCarObject.model = c.model;
    SetStageNumber(c.stage);
    // Page 0 and the main menu differ from the expected page 4 and road, so a match later shows
    // that leaving the picture set both.
    SetPictureSequencePage(0);
    SetPictureSequenceReturn(ScreenState::MainMenu);
    PutScreenState(ScreenState::PictureScreenToRoad, ScreenState::PictureScreenToRoad, 1.0f);
    // Entering must restart the clock, or the time left from the previous case would let the
    // immediate click through.
    EnterPictureScreen12();
    tripend::Click(0.5f, 0.5f);
    PassengerFrame();
    EXPECT_FALSE(IsScreenChangePending()) << "a click at once goes nowhere";
    // Its clock runs: after three seconds a click goes on.
    Frames(60, PassengerFrame);
    EXPECT_GT(GetPictureScreenClock(ScreenState::PictureScreenToRoad), 3.0f);
    tripend::Click(0.5f, 0.5f);
    PassengerFrame();
    EXPECT_EQ(GetRequestedScreenState(), c.requested);
    if (c.page >= 0) {
      EXPECT_EQ(GetPictureSequencePage(), c.page);
      EXPECT_EQ(GetPictureSequenceReturn(), c.sequenceReturn);
    }
  }
  PlayerCarObject.model = 0;
}

}  // namespace
}  // namespace picture_screens_test
