// The driving frame: the order of one frame's steps (with the half-steps under
// slow motion and their even/odd swap), pause, the stage end by beating or by
// timeout, arrivals, bumps and the ambience.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/game_random.h"
#include "trip/game_state.h"
#include "trip/trip_state.h"
#include "tests/support/driving_fixture.h"
#include "driving/driving_frame.h"
#include "driving/driving_screen.h"
#include "tests/support/recording_observer.h"
#include "enemies/enemy_car.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace driving_frame_test {
namespace {

// Places cars and sets the trip and run globals by hand, then advances the game and reads the
// result back from the same globals. Most tests go through UpdateDriving; the drift, background
// and music start tests call a single step directly. Step order is seen through a recorder, which
// has to be installed with ListenToDrivingSteps before the frame runs. The globals carry over from
// one update to the next, so cases that share a test either reset or overwrite what they depend
// on, or build on the previous frame on purpose.
class DrivingFrame : public DrivingScene {};

// Builds the expected names for half-step h, 0 or 1. The "@half" suffix is what RecordWithTime
// adds while slow motion halves the frame time. Step 0 resolves the player's contacts before the
// enemy pairs and step 1 the other way round; with pairs false the pair entry is left out and the
// rest keeps its order.
std::vector<std::string> HalfStepSteps(int h, bool pairs) {
  std::vector<std::string> s = {h == 0 ? "half-step 0@half" : "half-step 1@half", "bullets@half",
                                "world collisions@half", "world contacts@half", "car sweep@half"};
  if (h == 0) {
    s.push_back("player contacts@half");
    if (pairs) s.push_back("enemy pairs@half");
  } else {
    if (pairs) s.push_back("enemy pairs@half");
    s.push_back("player contacts@half");
  }
  s.push_back("bullet hits@half");
  s.push_back("crush@half");
  return s;
}

TEST_F(DrivingFrame, OneFrameRunsItsStepsInOrderWithTheHalfStepsInSlowMotion) {
  TextureRecord car = Picture(0.1f, 0.15f);
  Place(PlayerCarObject, 0, 0.5f, 0.75f, &car);
  Place(EnnemyCars[0], 5, 0.3f, 0.3f, &car);
  Place(EnnemyCars[1], 5, 0.7f, 0.3f, &car);
  // Two enemies are the fewest that make a pair, so this count brings the "enemy pairs" entries
  // into the list.
  CurrentRun.enemyCarCount = 2;
  CurrentTrip.roadScroll = 1.5f;  // the encounter banner is due
  ListenToDrivingSteps(RecordWithTime);

  const int frames = CurrentRun.drivingFrameCount;
  UpdateDriving();

  // These names carry no "@half", and neither do those after the half-steps, so the comparison
  // also proves that slow motion covers the half-steps and nothing else.
  std::vector<std::string> expected = {"pause",  "clocks",   "wreck",   "stage end", "road",
                                       "world",  "player",   "arrivals", "banner",   "enemies",
                                       "hit layouts"};
  for (const std::string& s : HalfStepSteps(0, true)) expected.push_back(s);
  for (const std::string& s : HalfStepSteps(1, true)) expected.push_back(s);
  for (const char* s : {"bumps", "shadows", "effects", "signs and music", "ambience"}) expected.push_back(s);
  EXPECT_EQ(Steps(), expected);
  EXPECT_EQ(CurrentRun.drivingFrameCount, frames + 1);
  EXPECT_EQ(CurrentRun.halfStepCount, 2);
  // The frame must leave the current enemy index on slot 0, whichever enemy its steps handled
  // last.
  EXPECT_EQ(GetCurrentEnemyIndex(), 0);
  EXPECT_FLOAT_EQ(GetFrameTime(), kDt) << "slow motion ends with the half-steps";
  EXPECT_EQ(CurrentRun.versusBannerStarted, 1);
}

TEST_F(DrivingFrame, WithOneEnemyCarTheEnemyPairsAreSkippedInBothHalfSteps) {
  CurrentRun.enemyCarCount = 1;
  // Record logs bare names without the time suffix, so the counts below match on the plain step
  // name.
  ListenToDrivingSteps(Record);
  UpdateDriving();
  EXPECT_EQ(std::count(Steps().begin(), Steps().end(), "enemy pairs"), 0);
  EXPECT_EQ(std::count(Steps().begin(), Steps().end(), "player contacts"), 2);
}

TEST_F(DrivingFrame, TheClocksAdvanceAndTheRoadScrollsByTheFrameTime) {
  CurrentTrip.roadScroll = 0.25f;
  UpdateDriving();
  EXPECT_NEAR(CurrentRun.stageTime, kDt, 1e-6);
  EXPECT_NEAR(CurrentTrip.roadScroll, 0.25f + kDt, 1e-6);
}

// Presses and releases key 27 within one frame, which leaves a completed keystroke for the next
// UpdateDriving to find.
void ReleaseEscape() {
  SetKeyState(27, true);
  SetKeyState(27, false);
}

TEST_F(DrivingFrame, EscapePausesAndAPausedFrameRunsOnlyThePausePanel) {
  ListenToDrivingSteps(Record);
  ReleaseEscape();
  UpdateDriving();
  EXPECT_TRUE(CurrentTrip.paused);
  EXPECT_EQ(Steps(), std::vector<std::string>{"pause"});
  // Drops the first keystroke, so that the second toggle comes from the new one alone.
  ClearFrameInput();
  ReleaseEscape();
  UpdateDriving();
  EXPECT_FALSE(CurrentTrip.paused);
}

TEST_F(DrivingFrame, EscapeAfterAWreckDoesNotPause) {
  CurrentRun.playerWrecked = 1;
  ReleaseEscape();
  UpdateDriving();
  EXPECT_FALSE(CurrentTrip.paused);
}

TEST_F(DrivingFrame, AnOrdinaryStageTimesOutAt180Seconds) {
  TextureRecord car = Picture(0.1f, 0.15f);
  Place(EnnemyCars[0], 5, 0.5f, 0.3f, &car);
  CurrentRun.enemyCarCount = 1;
  CurrentRun.stageTime = 179.9;
  UpdateDriving();  // 179.9 + 1/60 = 179.917: not yet
  EXPECT_FALSE(CurrentTrip.stageOver);
  // Half a frame short of the limit: 180 - 1/120 + 1/60 is 1/120 past 180, so this one frame
  // crosses it.
  CurrentRun.stageTime = 180.0 - kDt / 2;
  UpdateDriving();
  EXPECT_TRUE(CurrentTrip.stageOver);
  EXPECT_EQ(CurrentRun.stageEscaped, 1);
  // The first escaped frame counts twice.
  EXPECT_NEAR(CurrentRun.stageEndTime, 2 * kDt, 1e-6);
}

TEST_F(DrivingFrame, BossAndSpecialRunStagesNeverTimeOut) {
  TextureRecord car = Picture(0.1f, 0.15f);
  for (int model : {27, 29, 35, 100, 103, 106}) {
    // The previous model's stage state has to go, or a stage ended there would show up as a
    // failure here.
    ResetGameState();
    Place(EnnemyCars[0], model, 0.5f, 0.3f, &car);
    CurrentRun.enemyCarCount = 1;
    // Far beyond the 180 seconds that end an ordinary stage.
    CurrentRun.stageTime = 10000.0;
    UpdateDriving();
    EXPECT_FALSE(CurrentTrip.stageOver) << "model " << model;
  }
}

TEST_F(DrivingFrame, BeatingABossOfModel29PaysTheRewardWithoutAnAchievement) {
  TextureRecord car = Picture(0.1f, 0.15f);
  Place(EnnemyCars[0], 29, 0.5f, 0.3f, &car);
  // With every hull zone at 0 the lead car counts as beaten in the next frame.
  EnnemyCars[0].hull.SetAllZones(0.0f);
  CurrentRun.enemyCarCount = 1;
  CurrentTrip.gameType = 2;  // boss mode pays 250 more
  const int before = GetMoney();
  const int mask = GetAchievementMask();
  UpdateDriving();
  EXPECT_TRUE(CurrentTrip.stageOver);
  // 1000 for the boss and 250 for boss mode.
  EXPECT_EQ(GetMoney() - before, 1250);
  EXPECT_EQ(GetAchievementMask(), mask);
  // The payment is made once, not every frame of the beaten stage.
  UpdateDriving();
  EXPECT_EQ(GetMoney() - before, 1250);
}

TEST_F(DrivingFrame, ALeadCarWaitingAboveTheRoadArrivesOnceItHasScrolledOn) {
  // The lead car's place is a world y, and the road's scroll is added to decide whether it has
  // come into reach. At -0.5 with almost no scroll the sum is negative and it waits; a scroll of
  // 0.6 makes it about 0.1 and it arrives.
  TextureRecord car = Picture(0.1f, 0.15f);
  Place(EnnemyCars[0], 5, 0.5f, -0.5f, &car);  // world y
  CurrentRun.enemyCarCount = 1;
  CurrentTrip.roadScroll = 0.0f;
  UpdateDriving();
  EXPECT_EQ(CurrentRun.enemyArrived[0], 0) << "y + scroll <= 0 waits";
  CurrentTrip.roadScroll = 0.6f;
  // Fixes the random draws so that the run repeats; the check below accepts either side of entry.
  GameSrand(1);
  UpdateDriving();
  EXPECT_EQ(CurrentRun.enemyArrived[0], 1);
  // It enters from behind (y 2) or from ahead (y -1), then creeps toward the
  // screen it has not yet been on.
  const float y = EnnemyCars[0].widget.y;
  EXPECT_TRUE(std::fabs(y - 2.0f) < 0.01f || std::fabs(y + 1.0f) < 0.01f) << y;
  UpdateDriving();
  EXPECT_EQ(CurrentRun.enemyArrived[0], 1) << "stays arrived for the stage";
}

TEST_F(DrivingFrame, SlotsAtOrAboveTheCountNeitherArriveNorMove) {
  TextureRecord car = Picture(0.1f, 0.15f);
  Place(EnnemyCars[3], 5, 0.5f, 0.5f, &car);  // a stale car of an earlier stage
  // Only slot 0 is in play, so slot 3 must be ignored although its car stands in the middle of the
  // screen.
  CurrentRun.enemyCarCount = 1;
  Place(EnnemyCars[0], 5, 0.5f, -5.0f, &car);
  UpdateDriving();
  EXPECT_EQ(CurrentRun.enemyArrived[3], 0);
  EXPECT_FLOAT_EQ(EnnemyCars[3].widget.y, 0.5f);
}

// One escort's arrival: the model in the lead slot, the escort's model and slot, and what is
// expected of it after one frame.
struct ArrivalCase {
  const char* name;
  int lead, model, slot;
  float x, y;       // expected place (x < 0: unchanged)
  bool wreck;       // enters as a wreck
};

TEST_F(DrivingFrame, EscortsOfSpecialLeadCarsArriveByTheLeadsRule) {
  TextureRecord car = Picture(0.1f, 0.2f);
  const ArrivalCase cases[] = {
      {"109 escort", 109, 5, 2, 0.75f, -1.0f, false},
      {"108 escort", 108, 5, 1, 0.3f, -1.0f, false},
      {"98 behind lead 100", 100, 98, 1, 0.3f, 0.4f + 0.1f, false},
      {"98 of lead 102", 102, 98, 5, 0.6f, 2.0f, false},
      {"other escort of 107", 107, 5, 1, -1.0f, -1.0f, true},
  };
  for (const ArrivalCase& c : cases) {
    // Each case starts from cleared globals and nine cleared car slots, so no escort of an earlier
    // case is left over; the frame time is set again after the reset.
    ResetGameState();
    for (int i = 0; i < 9; ++i) ResetCar(*GetCarSlot(i));
    SetFrameDelta(kDt);
    Place(EnnemyCars[0], c.lead, 0.3f, 0.4f, &car);
    CurrentRun.enemyArrived[0] = 1;
    Place(EnnemyCars[c.slot], c.model, 0.45f, 0.5f, &car);  // waiting, already on the road
    // Marked dead beforehand, so that the check for revival shows a real change.
    EnnemyCars[c.slot].dead = 1;
    // The count has to be slot + 1, because slots at or above it do not arrive.
    CurrentRun.enemyCarCount = c.slot + 1;
    CurrentTrip.roadScroll = 0.2f;
    CurrentRun.versusBannerStarted = 1;
    UpdateDriving();
    const EnnemyCar& e = EnnemyCars[c.slot];
    EXPECT_EQ(CurrentRun.enemyArrived[c.slot], 1) << c.name;
    if (c.x >= 0.0f) {
      EXPECT_NEAR(e.widget.x, c.x, 1e-4) << c.name;
    }
    // Compared through prevPosition, not the widget's y.
    EXPECT_NEAR(e.prevPosition[1], c.y, 1e-4) << c.name;
    EXPECT_EQ(e.hull.Zone(0) <= 0.0f, c.wreck) << c.name;
    if (!c.wreck) {
      EXPECT_EQ(e.dead, 0) << c.name << " is revived";
      EXPECT_GT(e.hitPoints, 0.0f) << c.name;
    } else {
      EXPECT_EQ(e.crew[0].dead, 1) << c.name;
      EXPECT_EQ(e.hull.Zone(0), 0.0f) << c.name;
    }
  }
}

TEST_F(DrivingFrame, SandLayoutsDriftEveryCarOneWay) {
  TextureRecord car = Picture(0.1f, 0.2f);
  Place(PlayerCarObject, 0, 0.5f, 0.75f, &car);
  Place(EnnemyCars[0], 5, 0.3f, 0.3f, &car);
  Place(EnnemyCars[1], 5, 0.7f, 0.3f, &car);
  CurrentRun.enemyCarCount = 2;
  CurrentTrip.roadLayoutCode = 22;
  CurrentTrip.stageNumber = 3;  // odd: to the right
  CurrentTrip.roadScroll = 5.0f;
  // Calls the ambience step alone, so no driving or collision step can move the cars; thirty calls
  // add up the drift.
  for (int k = 0; k < 30; ++k) UpdateAmbience();
  EXPECT_GT(PlayerCarObject.widget.x, 0.5f);
  EXPECT_GT(EnnemyCars[1].widget.x, 0.7f);
  EXPECT_FLOAT_EQ(EnnemyCars[0].widget.x, 0.3f) << "the lead car does not drift";
  CurrentTrip.stageOver = true;
  const float x = PlayerCarObject.widget.x;
  UpdateAmbience();
  EXPECT_FLOAT_EQ(PlayerCarObject.widget.x, x) << "no drift once the stage is over";
}

TEST_F(DrivingFrame, TheBackgroundWorldLetsACarAboveTheScreenDriftDown) {
  TextureRecord car = Picture(0.1f, 0.2f);
  Place(PlayerCarObject, 0, 0.5f, -0.5f, &car);
  UpdateBackgroundWorld();
  EXPECT_NEAR(PlayerCarObject.widget.y, -0.5f + kDt, 1e-6);
}

TEST_F(DrivingFrame, StageMusicFollowsTheLeadCar) {
  struct Case {
    int lead;
    MusicTrack track;
  } cases[] = {{100, 33}, {103, 33}, {28, 32}, {106, 32}, {5, kNoMusicTrack}, {99, kNoMusicTrack}};
  for (const Case& c : cases) {
    // Silence first, or a lead car without music would still show the previous case's track.
    StopMusic();
    EnnemyCars[0].model = c.lead;
    StartDrivingMusic();
    EXPECT_EQ(GetMusicTrack(), c.track) << "lead " << c.lead;
  }
  // In boss mode a boss plays its track only now and then.
  CurrentTrip.gameType = 2;
  EnnemyCars[0].model = 30;
  int boss = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    StopMusic();
    // The multiplier is odd, so the 40 products stay distinct when they wrap at 32 bits.
    GameSrand(seed * 2654435761u);
    StartDrivingMusic();
    boss += GetMusicTrack() == 32;
  }
  // Both bounds matter: the track must play for at least one seed, yet for fewer than half of the
  // 40.
  EXPECT_GT(boss, 0);
  EXPECT_LT(boss, 20);
  StopMusic();
}

TEST_F(DrivingFrame, ASpecialRunsMusicRisesAsTheLeadCarLosesHealth) {
  TextureRecord car = Picture(0.1f, 0.2f);
  Place(EnnemyCars[0], 100, 0.5f, 0.3f, &car);
  CurrentRun.enemyCarCount = 1;
  CurrentRun.enemyArrived[0] = 1;
  CurrentRun.versusBannerStarted = 1;
  // Starts on track 33, which the first frame replaces with 34.
  PlayMusic(33, true);
  UpdateDriving();
  EXPECT_EQ(GetMusicTrack(), 34);
  UpdateDriving();
  EXPECT_EQ(GetMusicTrack(), 34) << "unhurt, the second track keeps playing";
  struct Step {
    float health;
    MusicTrack track;
  } steps[] = {{70.0f, 36}, {60.0f, 36}, {40.0f, 37}, {20.0f, 38}};
  for (const Step& s : steps) {
    EnnemyCars[0].hull.SetAllZones(s.health);
    UpdateDriving();
    EXPECT_EQ(GetMusicTrack(), s.track) << "health " << s.health;
  }
  StopMusic();
}

TEST_F(DrivingFrame, TheModel102LampModesFollowTheStepTable) {
  // Indexed by step: 1 and 2 give mode 0, 12 and 13 give mode 1, and 30 to 34 give modes 2 to 6 in
  // turn. The other steps give 7, as do the steps just outside the table, -1 and 35.
  const int expected[35] = {7, 0, 0, 7, 7, 7, 7, 7, 7, 7, 7, 7, 1, 1, 7, 7, 7, 7,
                            7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 2, 3, 4, 5, 6};
  for (int n = 0; n <= 34; ++n) EXPECT_EQ(GetModel102LampMode(n), expected[n]) << "step " << n;
  EXPECT_EQ(GetModel102LampMode(35), 7);
  EXPECT_EQ(GetModel102LampMode(-1), 7);
}

}  // namespace
}  // namespace driving_frame_test
