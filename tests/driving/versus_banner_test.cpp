// The encounter banner: its timing, the pause and the slow-down key, and which
// picture it chooses for a boss, a special car, a pack of cars or one car's
// crew, with the dying left out of the line-up.
#include "engine/core/frame_timer.h"
#include "tests/support/hud_fixture.h"
#include "tuning/tuning.h"
#include "trip/trip_state.h"
#include "enemies/enemy_car.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace versus_banner_test {
namespace {

using hudtest::HudScene;

class Banner : public HudScene {
 protected:
  // Frames of the overlay until the banner is off (limit: 10 s).
  static int FramesShown() {
    int n = 0;
    while (IsVersusBannerShowing() && n < 600) {
      HudFrame();
      ++n;
    }
    return n;
  }
};

TEST_F(Banner, ItFadesInHoldsAndFadesOutOverThreeSeconds) {
  EnnemyCars[0].model = 27;
  StartVersusBanner();
  EXPECT_TRUE(IsVersusBannerShowing());
  EXPECT_NEAR(static_cast<float>(FramesShown()) * hudtest::kDt, 3.0f, 3.0f * hudtest::kDt);
  // A third longer for a special run's lead car.
  EnnemyCars[0].model = 101;
  StartVersusBanner();
  EXPECT_NEAR(static_cast<float>(FramesShown()) * hudtest::kDt, 4.0f, 3.0f * hudtest::kDt);
}

TEST_F(Banner, ItsAlphaRisesForOneSecondAndHolds) {
  EnnemyCars[0].model = 27;
  StartVersusBanner();
  for (int i = 0; i < 30; ++i) HudFrame();
  RecordHudDraws(true);
  HudFrame();
  int at = FindObservedHudDraw(HudPictures.banner[138]);
  ASSERT_GE(at, 0);
  EXPECT_NEAR(ObservedHudDraw(at).colour[3], 31.0f / 60.0f, 1e-3f);
  for (int i = 0; i < 60; ++i) HudFrame();
  RecordHudDraws(true);
  HudFrame();
  at = FindObservedHudDraw(HudPictures.banner[138]);
  ASSERT_GE(at, 0);
  EXPECT_EQ(ObservedHudDraw(at).colour[3], 1.0f);
}

TEST_F(Banner, PausedItNeitherDrawsNorAdvances) {
  EnnemyCars[0].model = 27;
  StartVersusBanner();
  HudFrame();
  const float clock = VersusBanner.clock;
  CurrentTrip.paused = true;
  RecordHudDraws(true);
  for (int i = 0; i < 300; ++i) HudFrame();
  EXPECT_EQ(VersusBanner.clock, clock);
  EXPECT_TRUE(IsVersusBannerShowing());
  EXPECT_EQ(FindObservedHudDraw(HudPictures.banner[138]), -1);
}

TEST_F(Banner, SpaceHeldKeepsTheGameAtATenthOfItsSpeed) {
  EnnemyCars[0].model = 27;
  StartVersusBanner();
  SetKeyState(32, true);
  for (int i = 0; i < 5; ++i) {
    HudFrame();
    EXPECT_FLOAT_EQ(GetTimeScale(), 0.1f);
  }
  SetKeyState(32, false);
  SetTimeScale(1.0f);
}

TEST_F(Banner, EachOpponentGetsItsPicture) {
  struct Case {
    int model;
    int stage;
    int cars;
    int picture;
    bool lineUp;
  } cases[] = {
      {27, 0, 1, 138, false},  {35, 0, 1, 146, false}, {39, 2, 1, 155, false}, {39, 3, 1, 248, false},
      {40, 2, 1, 156, false},  {40, 5, 1, 247, false}, {99, 0, 1, 169, false}, {102, 0, 1, 176, false},
      {6, 0, 1, 178, false},   {5, 0, 2, 171, false},  {85, 0, 2, 52, true},   {85, 0, 3, 171, false},
      {1, 0, 1, 52, true},     {2, 0, 1, 110, true},   {8, 0, 1, 20, true},    {43, 0, 1, 158, false},
      {75, 0, 1, 179, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    EnnemyCars[0].model = c.model;
    CurrentTrip.stageNumber = c.stage;
    CurrentRun.enemyCarCount = c.cars;
    VersusBanner.groupIndex = 1;
    StartVersusBanner();
    HudFrame();
    EXPECT_EQ(GetVersusBannerPicture(), c.picture);
    EXPECT_EQ(IsVersusBannerLineUp(), c.lineUp);
  }
}

TEST_F(Banner, ALineUpLeavesOutADyingSeatWithItsNameBox) {
  EnnemyCar& car = EnnemyCars[0];
  car.model = 1;
  CurrentRun.enemyCarCount = 1;
  for (int s = 0; s < 3; ++s) {
    Seat(car, s, 6, 100.0f);
    car.crew[s].SetMimicValue(static_cast<float>(s + 1));
    car.crew[s].firstName = "Ada";
    car.crew[s].secondName = "Vrell";
  }
  car.crew[1].health = 0.0f;
  car.crew[1].dead = 1;
  StartVersusBanner();
  for (int i = 0; i < 70; ++i) HudFrame();
  RecordHudDraws(true);
  HudFrame();
  auto drawnAt = [](int picture, float x) {
    for (int i = 0; i < ObservedHudDrawCount(); ++i)
      if (ObservedHudDraw(i).texture == HudPictures.banner[picture] && ObservedHudDraw(i).x == x) return true;
    return false;
  };
  EXPECT_TRUE(drawnAt(32 + 1, kVersusCrewPos(0, 0)));
  EXPECT_FALSE(drawnAt(32 + 2, kVersusCrewPos(1, 0))) << "the dying member's face";
  EXPECT_TRUE(drawnAt(32 + 3, kVersusCrewPos(2, 0)));
  EXPECT_TRUE(drawnAt(122, kVersusCrewPos(0, 0))) << "the driver's badge";
  int boxes = 0;
  for (int i = 0; i < ObservedHudDrawCount(); ++i) boxes += ObservedHudDraw(i).texture == HudPictures.banner[0];
  EXPECT_EQ(boxes, 2);
  EXPECT_FALSE(drawnAt(0, kVersusNamePos(1, 0)));
  // The first two faces drawn are tinted, the rest white.
  const int first = FindObservedHudDraw(HudPictures.banner[33]);
  ASSERT_GE(first, 0);
  EXPECT_FLOAT_EQ(ObservedHudDraw(first).colour[0], kVersusCrewTintR());
}

TEST_F(Banner, TheStageResetTurnsItOffAndDrawsAGroupPicture) {
  StartVersusBanner();
  for (int seed = 0; seed < 20; ++seed) {
    GameSrand(static_cast<unsigned>(seed));
    const int expected = GameRand() & 3;
    GameSrand(static_cast<unsigned>(seed));
    ResetVersusBanner();
    EXPECT_FALSE(IsVersusBannerShowing());
    EXPECT_EQ(VersusBanner.groupIndex, expected);
    EXPECT_EQ(VersusBanner.clock, 0.0f);
    EXPECT_EQ(VersusBanner.rate, 1.0f);
  }
}

}  // namespace
}  // namespace versus_banner_test
