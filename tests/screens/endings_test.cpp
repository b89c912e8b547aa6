// The ending screens, the seat walk, the post-ending splash and the credits:
// what each plays, how long it waits, which achievement it unlocks and where it
// goes, seen through the music and clip requested, the achievement mask, the
// finished cars and the screen requested.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "trip/game_state.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "cars/car_objects.h"
#include "cars/achievements.h"
#include "screens/credits.h"
#include "screens/credits_state.h"
#include "screens/endings.h"
#include "screens/seat_walk.h"
#include "tests/support/screen_states.h"
#include "trip/trip_state.h"
#include "tests/support/recording_observer.h"
#include "engine/audio/audio_test_seams.h"

namespace S = ScreenState;

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace endings_test {
namespace {

// Drives the screens by calling their enter, update and draw functions by hand at a fixed 60
// frames a second, with input injected between calls and results read back through getters. The
// screens share global state: the crew and car type in PlayerCarObject, the difficulty in
// CurrentTrip, the screen record, the music and clip, and the input of the current frame. The
// fixture sets these up, then a case puts a screen in place, enters it, and feeds one frame of
// input before an update. Input stays visible until it is cleared, so the order of release, update
// and clear matters throughout. One case goes through UpdateScreens and DrawScreens instead, so
// that the machine itself enters the screens.
constexpr float kDt = 1.0f / 60.0f;

// Press and release fall within one frame, so the next update sees a release and no key stays
// held. Clearing first drops input injected earlier in the frame, so a second call replaces the
// first one's release instead of adding to it.
void ReleaseKey(int key) {
  ClearFrameInput();
  SetKeyState(key, true);
  SetKeyState(key, false);
}
// Same pattern as ReleaseKey, for mouse button 0. The cursor is not placed, as the screens here
// take a click wherever it falls.
void ClickLeft() {
  ClearFrameInput();
  SetMouseButtonState(0, true);
  SetMouseButtonState(0, false);
}

// The mask goes through an unsigned type so that the shift brings in zeros from the left. Id 3,
// for example, tests the bit of value 8.
bool Unlocked(int id) { return (static_cast<uint32_t>(GetAchievementMask()) >> id) & 1u; }

// Seats the crew: one character per seat, 36 for an empty seat (inactive).
void SeatCrew(std::vector<int> characters) {
  // Each seat points into the car's own crew array at the same index, so a case can change crew[s]
  // afterwards and the seat shows it. The list must hold four entries. Reset comes first, or a
  // death mark from an earlier case would remain in the seat.
  PlayerCar& car = PlayerCarObject;
  for (int s = 0; s < 4; ++s) {
    Passenger& m = car.crew[s];
    m.Reset();
    m.character = characters[s];
    m.active = characters[s] == 36 ? 0 : 1;
    car.seat[s] = &m;
  }
}

using Fn = void (*)();
struct Screen {
  int state;
  Fn enter, update, draw;
};
// The order matters: the big case below pairs entry i with its own row i, and other cases pick
// endings by fixed index.
const Screen kEndings[4] = {
    {S::BadEnding, EnterBadEndingScreen, UpdateBadEndingScreen, DrawBadEndingScreen},
    {S::GoodEnding, EnterGoodEndingScreen, UpdateGoodEndingScreen, DrawGoodEndingScreen},
    {S::EndingPicture, EnterEndingPictureScreen, UpdateEndingPictureScreen, DrawEndingPictureScreen},
    {S::EndingSplash, EnterSplash19, UpdateSplash19, DrawSplash19},
};

// One frame of the screen machine as the game runs it: the current screen's
// update, then its draw, then the frame's input is cleared.
void Frame(Fn update, Fn draw) {
  update();
  draw();
  ClearFrameInput();
}

class Endings : public ::testing::Test {
 protected:
  // Some cases call this again inside their loops to get a fresh start. Difficulty 1 stands for a
  // trip that is not easy, car type 5 becomes bit 5 of the finished car mask, and the crew is
  // character 0 alone in seat 0.
  void SetUp() override {
    SetFrameDelta(kDt);
    ClearInput();
    StopMusic();
    EndClipForTest();
    CurrentTrip.difficulty = 1;
    PlayerCarObject.playerCarType = 5;
    SeatCrew({0, 36, 36, 36});
  }
  void TearDown() override {
    ClearInput();
    StopMusic();
    EndClipForTest();
    ScreenStates.Reset();
  }
  // Enters ending `e` as the current screen, with no change pending.
  void Start(const Screen& e) {
    // Current and requested state are the same, which is what makes no change pending; with a
    // change pending an ending ignores its input.
    PutScreenState(e.state, e.state, 1.0f);
    e.enter();
  }
};

// ---- The four endings ----

TEST_F(Endings, EachEndingPlaysWaitsUnlocksAndLeadsOn) {
  struct Case {
    int state, clip, music, laterMusic;
    float waitSeconds;  // the wait limit over the clock rate
    int achievement;
    int alone, easy, crew;  // next state: own character alone, easy, with passengers
  } const cases[] = {
      {S::BadEnding, 1, 41, 41, 24.0f / 0.55f, 3, S::Credits, S::Credits, S::Credits},
      {S::GoodEnding, 2, 43, 6, 38.0f, 2, S::PostEndingSplash, S::Credits, S::SeatWalk},
      {S::EndingPicture, 3, 44, 19, 36.0f, 4, S::Credits, S::Credits, S::SeatWalk},
      {S::EndingSplash, 4, 42, 42, 42.0f, 5, S::Credits, S::Credits, S::Credits},
  };
  for (int i = 0; i < 4; ++i) {
    const Case& c = cases[i];
    const Screen& e = kEndings[i];
    SCOPED_TRACE(c.state);
    const EndingRule* rule = GetEndingRule(c.state);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->clip, c.clip);
    EXPECT_EQ(rule->achievement, c.achievement);
    // For the bad ending the limit of 24 on a clock running at 0.55 a second gives 43.6 seconds.
    // The tolerance is three frames.
    EXPECT_NEAR(rule->waitLimit / rule->clockRate, c.waitSeconds, 0.05f);

    for (int route = 0; route < 3; ++route) {
      SCOPED_TRACE(route);
      // The game state is reset before SetUp, which then puts back difficulty, car and crew.
      // Without the reset, the achievement and finished car left by route 0 would spoil route 1,
      // which expects no achievement.
      ResetGameState();
      SetUp();
      // Route 0 keeps the setup as it is. Route 1 is easy with the same lone driver, and route 2
      // adds characters 5 and 12 as passengers at the normal difficulty.
      if (route == 1) CurrentTrip.difficulty = 0;
      if (route == 2) SeatCrew({0, 5, 36, 12});
      Start(e);
      EXPECT_EQ(GetMusicTrack(), c.music);
      EXPECT_TRUE(IsClipPlaying()) << "the narration";
      // The clip plays on: a click and any key but Escape and Enter are ignored,
      // and the wait lasts until the clock passes its limit.
      ClickLeft();
      e.update();
      ReleaseKey('X');
      e.update();
      // The X release must not linger into the loop: in the frame where the wait ends it would
      // count as the input that leaves the ending.
      ClearFrameInput();
      // The two updates above already moved the clock, so they count towards the measured wait.
      int frames = 2;
      EXPECT_FALSE(IsEndingWaitOver(c.state));
      EXPECT_EQ(GetRequestedScreenState(), c.state);
      while (!IsEndingWaitOver(c.state)) {
        e.update();
        // Stops a wait that never ends: 4000 frames are about 66.7 seconds, well above the longest
        // wait of 43.6.
        ASSERT_LT(++frames, 4000);
      }
      EXPECT_NEAR(frames * kDt, c.waitSeconds, 0.05f);
      // Checked before the key that leaves, so the unlock belongs to the end of the wait and not
      // to the exit.
      EXPECT_EQ(Unlocked(c.achievement), route != 1) << "no achievement on the easy difficulty";
      // The entry music has ended: the second track loops (16 and 19 keep theirs).
      StopMusic();
      e.update();
      if (c.laterMusic != c.music) {
        EXPECT_EQ(GetMusicTrack(), c.laterMusic);
      }
      EXPECT_EQ(GetRequestedScreenState(), c.state) << "no input, no change";
      // The bad ending and the splash mark the car as finished by the end of the wait; the other
      // two do so on leaving, so their mask is still 0 here. Car type 5 gives 1 << 5 = 32.
      EXPECT_EQ(GetFinishedCarMaskLow(), (c.state == S::BadEnding || c.state == S::EndingSplash) ? 1 << 5 : 0);
      ReleaseKey('X');
      e.update();
      const int next = route == 0 ? c.alone : route == 1 ? c.easy : c.crew;
      EXPECT_EQ(GetFinishedCarMaskLow(), 1 << 5) << "the car type is finished";
      EXPECT_EQ(ObservedLastUiSound(), 2);
      if (next == S::SeatWalk) {
        // The seat walk replaces the current state within the update itself. The other routes
        // merely file a request, and the ending stays current until the machine carries it out.
        // The walk starts at seat 1 because character 0 in seat 0 is passed over.
        EXPECT_EQ(GetScreenState(), S::SeatWalk) << "at once, without a fade";
        EXPECT_FALSE(IsScreenChangePending());
        EXPECT_EQ(GetSeatWalkEnding(), c.state);
        EXPECT_EQ(GetSeatWalkSeat(), 1) << "the walk was entered";
      } else {
        EXPECT_EQ(GetRequestedScreenState(), next);
        EXPECT_EQ(GetScreenState(), c.state);
      }
    }
  }
}

TEST_F(Endings, EnterDuringTheBadEndingsNarrationUnlocksAndLeavesInTheSameFrame) {
  Start(kEndings[0]);
  for (int i = 0; i < 30; ++i) Frame(UpdateBadEndingScreen, DrawBadEndingScreen);
  ASSERT_TRUE(IsClipPlaying());
  ASSERT_FALSE(Unlocked(3));
  // Key 13 is Enter. Half a second has passed of a wait of 43.6, so the unlock below can come from
  // nothing but the key cutting the narration short.
  ReleaseKey(13);
  UpdateBadEndingScreen();
  EXPECT_TRUE(Unlocked(3));
  EXPECT_EQ(GetRequestedScreenState(), S::Credits);
  EXPECT_EQ(GetFinishedCarMaskLow(), 1 << 5);
}

TEST_F(Endings, TheWaitEndsWithTheClipAndAKeyReleasedBeforeIsNotTaken) {
  Start(kEndings[3]);
  // A key other than Escape or Enter does not cut the narration short.
  ReleaseKey('X');
  UpdateSplash19();
  EXPECT_FALSE(IsEndingWaitOver(S::EndingSplash));
  EXPECT_EQ(GetRequestedScreenState(), S::EndingSplash);
  ClearFrameInput();
  EndClipForTest();
  UpdateSplash19();
  EXPECT_TRUE(IsEndingWaitOver(S::EndingSplash)) << "the narration is over";
  EXPECT_TRUE(Unlocked(5));
  EXPECT_EQ(GetRequestedScreenState(), S::EndingSplash) << "no input this frame";
}

TEST_F(Endings, NothingHappensWhileAChangeIsPending) {
  // The requested state differs from the current one, so a change is pending. The ended clip and
  // the Enter release would otherwise finish the wait and leave at once.
  PutScreenState(S::BadEnding, S::Credits, 0.5f);
  EnterBadEndingScreen();
  EndClipForTest();
  ReleaseKey(13);
  UpdateBadEndingScreen();
  EXPECT_FALSE(IsEndingWaitOver(S::BadEnding));
  EXPECT_FALSE(Unlocked(3));
  EXPECT_NEAR(GetEndingClock(S::BadEnding), 0.55f * kDt, 1e-6f) << "the clock still runs";
}

TEST_F(Endings, TheGoodEndingsOverlaySlidesInAndRests) {
  Start(kEndings[1]);
  EXPECT_FLOAT_EQ(GetGoodEndingSlide(), -0.125f);
  float previous = GetGoodEndingSlide();
  // 3600 frames are 60 seconds, past the 38 second wait, and without input the ending stays put.
  // The slide may not step back or overshoot 0, and the exact comparison afterwards needs it to
  // stop at 0 rather than merely approach it.
  for (int i = 0; i < 60 * 60; ++i) {
    Frame(UpdateGoodEndingScreen, DrawGoodEndingScreen);
    ASSERT_GE(GetGoodEndingSlide(), previous);
    ASSERT_LE(GetGoodEndingSlide(), 0.0f);
    previous = GetGoodEndingSlide();
  }
  EXPECT_EQ(GetGoodEndingSlide(), 0.0f) << "it comes to rest at the corner";
}

// ---- The seat walk ----

TEST_F(Endings, SeatWalkShowsEachSurvivorAndEndsWhereTheEndingSays) {
  // Seat 0 the player's own character, 1 character 5, 2 empty, 3 character 12.
  for (int ending : {S::GoodEnding, S::EndingPicture}) {
    SCOPED_TRACE(ending);
    ResetGameState();
    SetUp();
    SeatCrew({0, 5, 36, 12});
    PutScreenState(S::SeatWalk, S::SeatWalk, 1.0f);
    SetSeatWalkEnding(ending);
    EnterSeatWalk();
    std::vector<int> shown;
    std::vector<int> achievementsSeen;
    int frames = 0;
    while (GetRequestedScreenState() == S::SeatWalk && frames < 2000) {
      // The seat is read before the update, so the end marker does not enter the list: the step
      // past seat 3 also requests the next screen, which ends the loop.
      if (shown.empty() || shown.back() != GetSeatWalkSeat()) shown.push_back(GetSeatWalkSeat());
      // Clicking in each frame leaves the three second wait as the sole brake, so two portraits
      // take about 360 frames.
      ClickLeft();
      UpdateSeatWalk();
      DrawSeatWalk();
      ClearFrameInput();
      ++frames;
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 3})) << "own character and the empty seat passed over";
    EXPECT_TRUE(Unlocked(19)) << "character 5";
    EXPECT_TRUE(Unlocked(27)) << "character 12";
    EXPECT_EQ(GetAchievementMask() & ~((1 << 19) | (1 << 27)), 0) << "nothing else";
    // Two clicks, each after the three seconds' wait.
    EXPECT_NEAR(frames * kDt, 2 * 3.0f, 0.1f);
    EXPECT_EQ(GetRequestedScreenState(), ending == S::GoodEnding ? S::PostEndingSplash : S::Credits);
    // SetUp stopped the music, so the walk started this track itself. It is the same track that
    // the matching ending changes to after its entry music.
    EXPECT_EQ(GetMusicTrack(), ending == S::GoodEnding ? 6 : 19);
    EXPECT_EQ(GetFinishedCarMaskLow(), 1 << 5);
  }
}

TEST_F(Endings, SeatWalkStepsOnlyToLivingPassengersWithAPortrait) {
  // The three seat fields hold a seat index, or -1 for none. In the expected lists, 4 is the end
  // of the walk, one past the last seat. Seat 0 is shown here when its character is 3 or 17, so
  // the character and not the seat decides.
  struct Case {
    const char* what;
    std::vector<int> characters;
    int dead;  // seat whose member is dead (-1 none)
    int noHealth;
    int holding;  // seat whose member has his spare weapon switched on
    std::vector<int> seats;
  } const cases[] = {
      {"a dead passenger is passed over", {3, 7, 9, 36}, 1, -1, -1, {0, 2, 4}},
      {"no health left", {3, 7, 9, 36}, -1, 2, -1, {0, 1, 4}},
      {"the hold byte does not matter", {3, 7, 9, 36}, -1, -1, 1, {0, 1, 2, 4}},
      {"character 17 has a portrait, 18 has none", {17, 18, 0, 36}, -1, -1, -1, {0, 4}},
      {"nobody to show", {0, 36, 36, 36}, -1, -1, -1, {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SeatCrew(c.characters);
    if (c.dead >= 0) PlayerCarObject.crew[c.dead].dead = 1;
    if (c.noHealth >= 0) PlayerCarObject.crew[c.noHealth].health = 0.0f;
    if (c.holding >= 0) PlayerCarObject.crew[c.holding].holdSpare = 1;
    PutScreenState(S::SeatWalk, S::SeatWalk, 1.0f);
    SetSeatWalkEnding(S::EndingPicture);
    EnterSeatWalk();
    std::vector<int> seats{GetSeatWalkSeat()};
    for (int k = 0; k < 10 && GetRequestedScreenState() == S::SeatWalk; ++k) {
      SetFrameDelta(1.0f / 30.0f);
      // 95 frames of 1/30 second make 3.17 seconds, just past the wait, and without input the walk
      // stays where it is.
      for (int f = 0; f < 95; ++f) UpdateSeatWalk();  // past the three seconds
      ClickLeft();
      UpdateSeatWalk();
      ClearFrameInput();
      seats.push_back(GetSeatWalkSeat());
    }
    // With nobody to show, the walk stands at its end on entry, and the loop's click records that
    // again: {4, 4} becomes {4}. A list such as {0, 2, 4} is left alone.
    if (seats.back() == kSeatWalkDone && seats.size() >= 2 && seats[seats.size() - 2] == kSeatWalkDone)
      seats.pop_back();  // the walk ends with one click past its last seat
    EXPECT_EQ(seats, c.seats);
    EXPECT_EQ(GetRequestedScreenState(), S::Credits);
    ScreenStates.Reset();
  }
}

TEST_F(Endings, SeatWalkAchievementsByCharacterAndEndingKeptToTheFour) {
  // Indexed by character: 5 gives 19 and 12 gives 27. Character 0 has no achievement, and the
  // other seventeen share out 14 to 30 with no number used twice.
  const int table[18] = {-1, 17, 26, 14, 18, 19, 25, 28, 15, 20, 23, 24, 27, 21, 29, 22, 16, 30};
  for (int c = 0; c < 18; ++c) EXPECT_EQ(GetSeatWalkAchievement(c), table[c]) << c;
  EXPECT_EQ(GetSeatWalkAchievement(36), -1);
  for (int code : {16, 17, 18, 19}) {
    SetSeatWalkEnding(code);
    EXPECT_EQ(GetSeatWalkEnding(), code);
  }
  // Codes just outside the accepted range on both sides, and far outside it, fall back to the bad
  // ending rather than being stored.
  for (int code : {0, 15, 20, 22, -1, 1 << 30}) {
    SetSeatWalkEnding(code);
    EXPECT_EQ(GetSeatWalkEnding(), S::BadEnding) << code;
  }
}

TEST_F(Endings, SeatWalkFlashFadesWithTheFrameTime) {
  SeatCrew({4, 36, 36, 36});
  PutScreenState(S::SeatWalk, S::SeatWalk, 1.0f);
  SetSeatWalkEnding(S::GoodEnding);
  EnterSeatWalk();
  EXPECT_EQ(GetSeatWalkSeat(), 0);
  EXPECT_FLOAT_EQ(GetSeatWalkFlash(), 1.0f);
  // The flash loses 1 per second, so 30 frames leave 0.5. After 60 more it would stand at -0.5,
  // but it is held at 0.
  for (int f = 0; f < 30; ++f) Frame(UpdateSeatWalk, DrawSeatWalk);
  EXPECT_NEAR(GetSeatWalkFlash(), 0.5f, 1e-3f);
  EXPECT_TRUE(Unlocked(18)) << "character 4";
  for (int f = 0; f < 60; ++f) Frame(UpdateSeatWalk, DrawSeatWalk);
  EXPECT_EQ(GetSeatWalkFlash(), 0.0f);
}

// ---- Through the screen machine ----

// The whole way from the victims list after a good ending with two passengers
// besides the driver: the ending, the seat walk with two portraits, the splash,
// the credits and the main menu, each screen entered by the machine itself.
TEST_F(Endings, AGoodEndingWithTwoSurvivorsRunsThroughToTheMainMenu) {
  SeatCrew({0, 5, 36, 12});
  PutScreenState(S::VictimsList, S::VictimsList, 1.0f);
  RequestScreen(S::GoodEnding);
  std::vector<int> visited{GetScreenState()};
  std::vector<int> seats;
  // The cap is 120 seconds of frames. The waits add up to roughly 52 seconds: 38 for the ending, 6
  // for two portraits, 5.5 for the splash and 2 for the credits, plus the screen changes.
  for (int f = 0; f < 60 * 120 && GetScreenState() != S::MainMenu; ++f) {
    ClickLeft();
    UpdateScreens();
    DrawScreens();
    if (GetScreenState() != visited.back()) visited.push_back(GetScreenState());
    // The end marker does appear in this list, since the seat walk stays the current screen while
    // its change to the splash is pending.
    if (GetScreenState() == S::SeatWalk && (seats.empty() || seats.back() != GetSeatWalkSeat()))
      seats.push_back(GetSeatWalkSeat());
  }
  ClearFrameInput();
  EXPECT_EQ(visited, (std::vector<int>{S::VictimsList, S::GoodEnding, S::SeatWalk, S::PostEndingSplash, S::Credits,
                                       S::MainMenu}));
  EXPECT_EQ(seats, (std::vector<int>{1, 3, kSeatWalkDone}));
  EXPECT_TRUE(Unlocked(2)) << "the good ending";
  EXPECT_TRUE(Unlocked(19)) << "character 5";
  EXPECT_TRUE(Unlocked(27)) << "character 12";
  EXPECT_EQ(GetFinishedCarMaskLow(), 1 << 5);
}

// ---- The post-ending splash ----

TEST_F(Endings, SplashTakesInputOnceTheClipIsOverOrAfterItsClock) {
  PutScreenState(S::PostEndingSplash, S::PostEndingSplash, 1.0f);
  // A clip must already be playing on entry, as when the good ending leads here; it holds input
  // back until the clock passes 3 / 0.55 = 5.45 seconds, about 327 frames.
  PlayClip(2);
  EnterSplash25();
  int frames = 0;
  while (GetRequestedScreenState() == S::PostEndingSplash && frames < 1000) {
    ClickLeft();
    UpdateSplash25();
    ClearFrameInput();
    ++frames;
  }
  EXPECT_EQ(GetMusicTrack(), 6);
  EXPECT_NEAR(frames * kDt, 3.0f / 0.55f, 0.05f);
  EXPECT_EQ(GetRequestedScreenState(), S::Credits);
  EXPECT_EQ(ObservedLastUiSound(), 2);

  ScreenStates.Reset();
  PutScreenState(S::PostEndingSplash, S::PostEndingSplash, 1.0f);
  EndClipForTest();
  EnterSplash25();
  ReleaseKey(' ');
  UpdateSplash25();
  EXPECT_EQ(GetRequestedScreenState(), S::Credits) << "no narration: input at once";
}

// ---- The credits ----

TEST_F(Endings, CreditsTextHasItsLinesInTheirSlots) {
  EXPECT_STREQ(GetCreditsLine(0), "Credits");
  int filled = 0;
  for (int i = 0; i < kCreditsLineCount; ++i) {
    const char* line = GetCreditsLine(i);
    // Strictly less, so that the terminating zero fits in the slot too.
    EXPECT_LT(std::strlen(line), static_cast<size_t>(kCreditsSlotSize)) << i;
    filled += line[0] != '\0';
  }
  EXPECT_EQ(filled, 149);
  // An index outside the table, on either side, gives an empty string and not a null pointer, so
  // callers can read the result without a check.
  EXPECT_STREQ(GetCreditsLine(kCreditsLineCount), "");
  EXPECT_STREQ(GetCreditsLine(-1), "");
}

TEST_F(Endings, CreditsLinesStayInTheRightThird) {
  // The widths are measured with the loaded fonts. Empty slots are skipped below because their
  // width is not above 0.
  LoadFonts();
  for (int i = 0; i < kCreditsLineCount; ++i) {
    const char* line = GetCreditsLine(i);
    if (!line[0]) continue;
    const float w = TextWidthPlain(line);
    ASSERT_GT(w, 0.0f) << line;
    // The line must lie between 0.66 and 0.99 of the screen, so none may be wider than 0.33.
    EXPECT_GE(GetCreditsLineX(w), 0.66f - 1e-5f) << line;
    EXPECT_LE(GetCreditsLineX(w) + w, 0.99f + 1e-5f) << line;
  }
}

TEST_F(Endings, CreditsRollWheelKeysPauseAndTop) {
  PutScreenState(S::Credits, S::Credits, 1.0f);
  EnterCredits();
  EXPECT_EQ(GetMusicTrack(), 2);
  const float s = 0.1f * kDt;  // the roll of one frame
  struct Step {
    const char* what;
    int wheel;
    int key;      // held key, 0 none
    // The frame's own roll of 1 is included. A wheel notch down adds 40 and one up takes 50,
    // giving 41 and -49; S and D add 4, W and A take 5. One roll is 0.1 / 60 = 0.00167, so 41
    // rolls are about 0.068.
    float delta;  // scroll change in rolls of one frame
  } const steps[] = {
      {"no wheel movement: the roll alone", 0, 0, 1.0f},
      {"wheel down", -1, 0, 41.0f},
      {"wheel up", 1, 0, -49.0f},
      {"S held: four times the roll more", 0, 'S', 5.0f},
      {"D held", 0, 'D', 5.0f},
      {"W held", 0, 'W', -4.0f},
      {"A held", 0, 'A', -4.0f},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    // Starting at 5 keeps the backward steps clear of the stop at 0, which would cut their change
    // short.
    CreditsRoll.scroll = 5.0f;
    SetMouseWheel(st.wheel);
    if (st.key) SetKeyState(st.key, true);
    UpdateCredits();
    if (st.key) SetKeyState(st.key, false);
    EXPECT_NEAR(GetCreditsScroll() - 5.0f, st.delta * s, 1e-5f);
    // The update uses up the wheel movement; left in place, one notch would scroll again in the
    // next frame.
    EXPECT_EQ(GetMouseWheel(), 0);
  }
  // Wound back, the roll stops at its first line.
  CreditsRoll.scroll = 0.001f;
  SetMouseWheel(3);
  UpdateCredits();
  EXPECT_EQ(GetCreditsScroll(), 0.0f);
  SetKeyState('W', true);
  for (int f = 0; f < 60; ++f) UpdateCredits();
  SetKeyState('W', false);
  EXPECT_EQ(GetCreditsScroll(), 0.0f);
  // Space pauses the roll and releases it again.
  ReleaseKey(' ');
  UpdateCredits();
  EXPECT_TRUE(IsCreditsPaused());
  // Without this the same Space release would be seen by all 30 updates that follow and toggle the
  // pause each time.
  ClearFrameInput();
  const float held = GetCreditsScroll();
  for (int f = 0; f < 30; ++f) UpdateCredits();
  EXPECT_EQ(GetCreditsScroll(), held);
  ReleaseKey(' ');
  UpdateCredits();
  EXPECT_FALSE(IsCreditsPaused());
}

TEST_F(Endings, CreditsLeaveForTheMainMenuAfterTwoSecondsWithoutASound) {
  PutScreenState(S::Credits, S::Credits, 1.0f);
  EnterCredits();
  // Cleared after entry, so the count of 0 below covers the stay and the exit alone.
  ResetObservedUiSounds();
  int frames = 0;
  while (GetRequestedScreenState() == S::Credits && frames < 1000) {
    ReleaseKey(27);
    UpdateCredits();
    ClearFrameInput();
    ++frames;
  }
  EXPECT_NEAR(frames * kDt, 2.0f, 0.05f);
  EXPECT_EQ(GetRequestedScreenState(), S::MainMenu);
  EXPECT_EQ(ObservedUiSoundRequestCount(), 0);
  // Any other key does not leave.
  ScreenStates.Reset();
  PutScreenState(S::Credits, S::Credits, 1.0f);
  EnterCredits();
  // 200 frames are 3.3 seconds, past the two second delay, so it is the key that is refused and
  // not the moment.
  for (int f = 0; f < 200; ++f) {
    ReleaseKey('X');
    UpdateCredits();
  }
  EXPECT_EQ(GetRequestedScreenState(), S::Credits);
}

TEST_F(Endings, CreditsStartAgainOnceTheLastLineHasRisenPastTheTop) {
  PutScreenState(S::Credits, S::Credits, 1.0f);
  EnterCredits();
  const float end = 221 * 0.05f + 1.0f + 0.2f;  // line 221 at y -0.2
  CreditsRoll.scroll = end - 0.001f;
  DrawCredits();
  EXPECT_NEAR(GetCreditsScroll(), end - 0.001f, 1e-5f) << "still on the screen";
  CreditsRoll.scroll = end + 0.001f;
  DrawCredits();
  EXPECT_EQ(GetCreditsScroll(), 0.0f);
}

TEST_F(Endings, CreditsBackgroundPulsesEveryThreeSeconds) {
  PutScreenState(S::Credits, S::Credits, 1.0f);
  EnterCredits();
  int changes = 0;
  int choice = GetCreditsBlinkChoice();
  for (int f = 0; f < 60 * 10; ++f) {
    DrawCredits();
    ASSERT_GE(GetCreditsBlinkPhase(), 0.0f);
    ASSERT_LT(GetCreditsBlinkPhase(), 1.0f);
    ASSERT_GE(GetCreditsBlinkChoice(), 0);
    ASSERT_LE(GetCreditsBlinkChoice(), 2);
    // The phase gains 0.33 a second and wraps at 1, so ten seconds bring 3.3 cycles and three
    // wraps. Counting differences means a new choice must not repeat the one before it, or the
    // total would fall below 3.
    if (GetCreditsBlinkChoice() != choice) ++changes;
    choice = GetCreditsBlinkChoice();
  }
  EXPECT_EQ(changes, 3) << "one new choice every 1 / 0.33 s";
}

}  // namespace
}  // namespace endings_test
