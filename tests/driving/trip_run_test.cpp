// A trip driven headless through the screen state machine for three stages:
// each beaten stage brings the signs, a scripted click on a board takes the
// branch, the stage number rises by one, the kilometres fall by the branch's,
// and the next stage is set up (through the shop and back, then alternating
// between the two driving states). Also: an escaped stage, whose living enemy
// falls back below the screen, still brings the signs.
#include <vector>

#include "engine/app/screen_state.h"
#include "trip/options_state.h"
#include "trip/trip_state.h"
#include "economy/shop_catalogue.h"
#include "stops/shop_screen.h"
#include "tests/support/hud_fixture.h"
#include "tests/support/screen_states.h"
#include "driving/driving_frame.h"
#include "driving/driving_screen.h"
#include "stops/pictures_internal.h"
#include "cars/car_slots.h"
#include "driving/new_trip.h"
#include "enemies/enemy_car.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace trip_run_test {
namespace {

using hudtest::HudScene;

class TripRun : public HudScene {
 protected:
  TextureRecord carPicture_ = hudtest::MakeRecord(80, 128);
  TextureRecord leaveButton_ = hudtest::MakeRecord(120, 60);

  void SetUp() override {
    HudScene::SetUp();
    StartNewRun();
    CurrentTrip.kmLeft = 600;
    CurrentEncounter.routeFlags = 0x200;  // the quarter milestone already shown
  }

  // The stage's one enemy: already wrecked and below the screen (the wave is
  // beaten), or alive on the road.
  void PlaceEnemy(bool wrecked) {
    EnnemyCar& car = EnnemyCars[0];
    ResetCar(car);
    car.model = 5;
    car.widget.texture = &carPicture_;
    car.widget.x = 0.5f;
    car.widget.y = wrecked ? 1.6f : 0.4f;
    car.widget.flags = static_cast<uint8_t>(kSpriteCentred | kSpriteDrawn);
    car.widget.FitBoxToTexture();
    if (wrecked)
      car.hull.SetAllZones(0.0f);
    CurrentRun.enemyCarCount = 1;
    CurrentRun.enemyArrived[0] = 1;
    CurrentRun.versusBannerStarted = 1;
  }

  static void Frame() {
    UpdateScreens();
    DrawScreens();
    ClearFrameInput();
  }

  // Frames until the signs are fully in (false if they never come).
  static bool WaitForSigns(int limit) {
    for (int i = 0; i < limit; ++i) {
      Frame();
      if (RouteSigns.slide >= 1.0f && IsStageOver()) return true;
    }
    return false;
  }

  // A click on a board: pressed in one frame, released in the next.
  static void ClickBoard(int side) {
    const BoxedSprite& b = RouteSigns.board[side];
    PressAt(b.x, b.y);
    Frame();
    ReleaseAt(b.x, b.y);
    Frame();
  }

  // Frames until the screen state is `state` with nothing pending.
  static bool WaitForState(int state, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (GetScreenState() == state && !IsScreenChangePending()) return true;
      Frame();
    }
    return false;
  }
};

TEST_F(TripRun, ThreeStagesEachEndAtAForkWhoseChoiceSetsUpTheNext) {
  PutScreenState(ScreenState::Driving, ScreenState::Driving, 1.0f);
  EnterDriving();
  struct Fork {
    bool shop;
    int leftKm, rightKm, side;
  } forks[] = {{true, 3, 0, 0}, {false, 11, 17, 1}, {false, 9, 4, 0}};
  std::vector<int> drivingStates = {GetScreenState()};
  int km = GetKmLeft();
  for (int stage = 0; stage < 3; ++stage) {
    SCOPED_TRACE(stage);
    const Fork& f = forks[stage];
    PlaceEnemy(true);
    EncounterState& e = CurrentEncounter;
    for (uint8_t& flag : e.forkStopFlags) flag = 0;
    e.forkStopFlags[0] = e.forkStopFlags[1] = f.shop ? 1 : 0;
    e.leftForkKm = f.leftKm;
    e.rightForkKm = f.rightKm;
    ASSERT_TRUE(WaitForSigns(600)) << "no signs after the beaten stage";
    EXPECT_EQ(GetStageNumber(), stage);
    // The shop's first-visit lesson has its own tests: this trip skips it.
    CurrentOptions.skipHints = f.shop ? 1 : 0;
    ClickBoard(f.side);
    EXPECT_EQ(RouteSigns.chosen[f.side], 1);
    // The signs slide out, then the choice is applied once.
    for (int i = 0; i < 60 && GetStageNumber() == stage; ++i) Frame();
    EXPECT_EQ(GetStageNumber(), stage + 1);
    km -= f.side == 0 ? f.leftKm : f.rightKm;
    EXPECT_EQ(GetKmLeft(), km);
    if (f.shop) {
      ASSERT_TRUE(WaitForState(ScreenState::Shop, 200));
      // A click on the menu's leave-shop button goes back down the road.
      SetShopTexture(182, &leaveButton_);
      Frame();
      const BoxedSprite leave = GetShopScreenState().w.leaveButton;
      PressAt(leave.x, leave.y);
      Frame();
      ReleaseAt(leave.x, leave.y);
      Frame();
      SetShopTexture(182, nullptr);
      CurrentOptions.skipHints = 0;
      ASSERT_TRUE(WaitForState(ScreenState::Driving, 200));
    } else {
      const int other = drivingStates.back() == ScreenState::Driving ? ScreenState::DrivingResume
                                                                     : ScreenState::Driving;
      ASSERT_TRUE(WaitForState(other, 200));
    }
    drivingStates.push_back(GetScreenState());
    // The new stage was entered a frame ago: its clocks started afresh, its
    // signs back at the top with nothing chosen.
    EXPECT_LT(GetStageTime(), 0.05);
    EXPECT_LE(GetStageEndTime(), 2.0f * hudtest::kDt);
    EXPECT_EQ(RouteSigns.slide, 0.0f);
    EXPECT_EQ(RouteSigns.chosen[0] + RouteSigns.chosen[1], 0);
  }
  const std::vector<int> expected = {9, 9, 10, 9};
  EXPECT_EQ(drivingStates, expected);
}

TEST_F(TripRun, AnEscapedStageStillBringsTheSigns) {
  PutScreenState(ScreenState::Driving, ScreenState::Driving, 1.0f);
  EnterDriving();
  PlaceEnemy(false);
  PlanShopBothSides(2, 5);
  // The enemy holds its place on the road until the stage times out; then it
  // falls back, alive, below the screen.
  ForceStageTimeout();
  bool escaped = false;
  bool signs = false;
  for (int i = 0; i < 60 * 20 && !signs; ++i) {
    Frame();
    escaped = escaped || CurrentRun.stageEscaped;
    signs = RouteSigns.slide > 0.0f;
  }
  EXPECT_TRUE(escaped);
  EXPECT_FALSE(EnnemyCars[0].CheckWrecked()) << "the escaped enemy is alive";
  EXPECT_FALSE(AreEnemiesGone()) << "without a wreck the enemies never count as gone";
  EXPECT_TRUE(signs) << "the signs never came after the escape";
  EXPECT_GT(EnnemyCars[0].widget.y, 1.0f);
}

}  // namespace
}  // namespace trip_run_test
