// The tutorial car played through the real shell, headless, in each edition, by
// input alone: the tutorial car chosen on the car selection, the trip-start
// shop left; on the road the car steered aside when asked to move, then into
// the enemy car until the ramming lesson is over; the first stage beaten and the
// left sign clicked to SHOP!, where the car upgrade on the shelf is dragged onto
// the car and the back button leaves; the picture page passed; and the second
// stage's first lesson on the road.
//
// The script beats the stage by wrecking its enemies once the lesson asks for
// that, so that the run does not hang on the dice; everything the player does
// is posted to the window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/edition.h"
#include "engine/render/renderer.h"
#include "engine/store/save_file.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "cars/cars.h"
#include "trip/tutorial_state.h"
#include "driving/driving_screen.h"
#include "driving/hud_state.h"
#include "stops/shop_screen.h"
#include "economy/shop_stock.h"
#include "stops/trip_start_shop.h"
#include "tests/app/app_test_support.h"
#include "tests/app/trip_script.h"
#include "tests/store/temp_folder.h"
#include "tests/support/test_pictures.h"
#include "trip/picture_sequence.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace tutorial_trip_run_test {
namespace {

using namespace tripscript;

constexpr int kTutorialCarEntry = 31;
constexpr int kKeyDown = 0x28;

enum class Phase { Menus, TripStartShop, Road, ChooseShop, Shop, Leaving, SecondStage, Done };

struct Run {
  Phase phase = Phase::Menus;
  int roadFrames = 0;
  int heldSide = 0;  // -1 left, 1 right, 0 none
  bool heldUp = false, heldDown = false;
  bool moveQueued = false;
  bool dragQueued = false;
  bool leaveQueued = false;
  int stageAtShop = -1;
  bool reachedSecondStage = false;
  // The other tests close the window on a picture page inside the trip instead
  // of passing it: page 3 ("Training: Stops", between the fork and the shop) or
  // page 4 (between the shop and the second stage's road); -1 passes them all.
  int closeOnPage = -1;
  int pageFrames = 0;
  bool closed = false;
} g_run;

// The trip as the player would recognise it when the window goes: its money
// (made unlike any the trip reaches by itself), the stage and the car.
constexpr int kMoneyAtClose = 4567;
struct TripMark {
  int money = -1;
  int stage = -1;
  int model = -1;
};
TripMark g_atClose;

ShopWidgets& W() { return GetShopScreenState().w; }
PlayerCar& Car() { return PlayerCarObject; }

// Holds the arrow keys toward a direction (side -1 left, 1 right; up or down).
void Hold(int side, bool up, bool down) {
  if (side != g_run.heldSide) {
    if (g_run.heldSide < 0) apptest::PostKeyUp(apptest::kKeyLeft);
    if (g_run.heldSide > 0) apptest::PostKeyUp(apptest::kKeyRight);
    if (side < 0) apptest::PostKeyDown(apptest::kKeyLeft);
    if (side > 0) apptest::PostKeyDown(apptest::kKeyRight);
    g_run.heldSide = side;
  }
  if (up != g_run.heldUp) {
    up ? apptest::PostKeyDown(apptest::kKeyUp) : apptest::PostKeyUp(apptest::kKeyUp);
    g_run.heldUp = up;
  }
  if (down != g_run.heldDown) {
    down ? apptest::PostKeyDown(kKeyDown) : apptest::PostKeyUp(kKeyDown);
    g_run.heldDown = down;
  }
}

// On the road of the first stage: the lessons' input by step.
void DriveFirstStage() {
  const int step = GetTutorialStep();
  if (step <= 1) {
    // Asked to move: a short steer to the side and back.
    if (step == 1 && !g_run.moveQueued && StepsDone()) {
      g_run.moveQueued = true;
      Queue([] { Hold(1, false, false); });
      QueueWait(20);
      Queue([] { Hold(0, false, false); });
    }
    return;
  }
  if (step >= 4 && step <= 6) {
    // The ramming lesson: into the enemy car.
    const EnemyCarRecord* enemy = GetCurrentEnemyCar();
    const float dx = enemy->widget.x - Car().widget.x;
    // An arrived car keeps screen y; one still waiting keeps world y.
    const float enemyY = enemy->widget.y + (HasEnemyArrived(GetCurrentEnemyIndex()) ? 0.0f : GetRoadScroll());
    const float dy = enemyY - Car().widget.y;
    const int side = std::fabs(dx) < 0.005f ? 0 : (dx < 0.0f ? -1 : 1);
    Hold(side, dy < 0.0f, dy > 0.05f);
    return;
  }
  Hold(0, false, false);
  if (step >= 7) {
    BeatStage(kForkShop);
    if (SignsReady()) {
      QueueClick([]() -> const BoxedSprite& { return RouteSigns.board[0]; });
      g_run.phase = Phase::ChooseShop;
    }
  }
}

// Notes on stderr each step the tutorial takes, beside the script's phases.
void TraceTutorialStep(int frame) {
  static int lastStep = -2;
  if (GetTutorialStep() == lastStep) return;
  lastStep = GetTutorialStep();
  std::fprintf(stderr, "frame %d: tutorial step %d\n", frame, lastStep);
}

// The page the run closes the window on: once it takes a key, the frame on
// show is written for the eye, the trip gets its recognisable money, and the
// window is closed.
void CloseOnPage() {
  if (g_run.closed) return;
  ++g_run.pageFrames;
  // The picture below reads the 240th frame on the page: the frames before it
  // are rasterised.
  apptest::ShowFrames(g_run.pageFrames >= 240 - apptest::kFramesShownBeforePicture);
  if (g_run.pageFrames < 240) return;
  const bool beforeShop = g_run.closeOnPage == 3;
  Check(GetPictureSequencePage() == g_run.closeOnPage, "the page on show is page " + std::to_string(g_run.closeOnPage));
  Check(GetPictureSequenceReturn() == (beforeShop ? ScreenState::Shop : ScreenState::Driving),
        beforeShop ? "the page leads to the shop" : "the page leads to the road");
  std::vector<uint32_t> argb;
  int width = 0, height = 0;
  if (ReadBackBuffer(argb, width, height) && width > 0)
    test_pictures::SaveFrame(std::string("closed_window_tutorial_page") + std::to_string(g_run.closeOnPage) +
                                 (kIsExtendedEdition ? "_plus" : "_base") + ".png",
                             argb, width, height);
  else
    Fail("the frame of page " + std::to_string(g_run.closeOnPage) + " could not be read back");
  apptest::ShowFrames(false);
  SetMoney(kMoneyAtClose);
  g_atClose = {GetMoney(), GetStageNumber(), Car().model};
  std::fprintf(stderr, "closed on the page: money %d, stage %d, car %d\n", g_atClose.money, g_atClose.stage,
               g_atClose.model);
  g_run.closed = true;
  g_run.phase = Phase::Done;
  PushWindowClose();
}

void Hook(int frame) {
  PlayNextStep();
  const int state = GetScreenState();
  TracePhase(frame, static_cast<int>(g_run.phase));
  TraceTutorialStep(frame);
  const bool settled = !IsScreenChangePending() && GetFadeLevel() >= 1.0f;
  switch (g_run.phase) {
    case Phase::Menus:
      if (state == ScreenState::TripStartShop && settled) {
        Check(Car().model == 75, "the tutorial car was chosen");
        QueueClick([]() -> const BoxedSprite& { return GetTripStartShopState().leaveButton; });
        g_run.phase = Phase::TripStartShop;
        return;
      }
      // The tutorial car goes from its picture pages straight to the road.
      if (IsRoadScreen(state) && !IsScreenChangePending()) {
        Check(Car().model == 75, "the tutorial car was chosen");
        g_run.phase = Phase::Road;
        return;
      }
      StepMenus(frame);
      return;
    case Phase::TripStartShop:
      if (IsRoadScreen(state) && !IsScreenChangePending()) g_run.phase = Phase::Road;
      return;
    case Phase::Road:
      if (state == ScreenState::VictimsList) {
        Fail("the car was wrecked during the first stage's lessons");
        RequestQuit();
        return;
      }
      if (!IsRoadScreen(state)) return;
      DriveFirstStage();
      return;
    case Phase::ChooseShop:
      if (state == ScreenState::PictureSequence && settled && g_run.closeOnPage == 3) {
        CloseOnPage();
        return;
      }
      // The shop's picture page first: a key, a moment after it is in.
      if (state == ScreenState::PictureSequence && settled && StepsDone()) {
        QueueWait(30);
        QueueKey(apptest::kKeySpace);
        return;
      }
      if (state != ScreenState::Shop || !settled || !StepsDone()) return;
      g_run.stageAtShop = GetStageNumber();
      g_run.phase = Phase::Shop;
      return;
    case Phase::Shop: {
      if (state != ScreenState::Shop) {
        Fail("the shop stays open until the lesson lets the player go");
        return;
      }
      const int step = GetTutorialStep();
      if (step == 9 && !g_run.dragQueued && StepsDone()) {
        g_run.dragQueued = true;
        Check(GetShelfItem(0) != 77, "the lesson's upgrade is on the shelf");
        QueueDrag([]() -> const BoxedSprite& { return W().shelf[0]; },
                  []() -> const BoxedSprite& { return W().carPicture; });
      }
      if (step == 10 && !g_run.leaveQueued && StepsDone()) {
        g_run.leaveQueued = true;
        Check(GetShelfItem(0) == 77, "the upgrade was bought");
        QueueClick([]() -> const BoxedSprite& { return W().backButton; });
        g_run.phase = Phase::Leaving;
      }
      return;
    }
    case Phase::Leaving:
      // Out of the lesson's category to the menu, then its leave button.
      if (state == ScreenState::Shop && settled && StepsDone()) {
        if (GetShopCategoryMask() == kShopMaskMenu)
          QueueClick([]() -> const BoxedSprite& { return W().leaveButton; });
        else
          QueueClick([]() -> const BoxedSprite& { return W().backButton; });
        QueueWait(10);
        return;
      }
      if (state == ScreenState::PictureSequence && settled && g_run.closeOnPage == 4) {
        CloseOnPage();
        return;
      }
      if (state == ScreenState::PictureSequence && settled && StepsDone()) {
        QueueWait(30);
        QueueKey(apptest::kKeySpace);
        return;
      }
      if (IsRoadScreen(state) && !IsScreenChangePending() && StepsDone()) g_run.phase = Phase::SecondStage;
      return;
    case Phase::SecondStage:
      if (!IsRoadScreen(state)) return;
      // The road's part of step 10 ends into the second enemy car's lesson.
      if (GetTutorialStep() >= 11) {
        Check(GetStageNumber() == g_run.stageAtShop, "the second stage is on");
        g_run.reachedSecondStage = true;
        g_run.phase = Phase::Done;
        RequestQuit();
      }
      return;
    case Phase::Done: return;
  }
}

int TutorialTripScenario() {
  g_run = Run{};
  const int code = RunTripScenario(Hook, {.button = kNewTripButton, .carEntry = kTutorialCarEntry}, 15000, [] {
    return "phase " + std::to_string(static_cast<int>(g_run.phase)) + ", step " + std::to_string(GetTutorialStep());
  });
  if (code != 0) return code;
  return g_run.reachedSecondStage ? 0 : kChecksFailed;
}

// The trip at the close goes to the next start through a file of the user
// folder: the death-test children share it.
std::string MarkFile() { return std::string(std::getenv("APPDATA")) + "/closed_page_trip.txt"; }

// The tutorial trip as above up to the given picture page, where the window is
// closed: a loadable save is left.
int CloseOnPageScenario(int page) {
  apptest::RemoveFile(GetSaveFilePath());
  g_run = Run{};
  g_run.closeOnPage = page;
  const int code = RunTripScenario(Hook, {.button = kNewTripButton, .carEntry = kTutorialCarEntry}, 15000, [] {
    return "phase " + std::to_string(static_cast<int>(g_run.phase)) + ", step " + std::to_string(GetTutorialStep());
  });
  if (code != 0) return code;
  if (!g_run.closed) {
    std::fprintf(stderr, "the window was not closed on page %d\n", page);
    return kChecksFailed;
  }
  const std::vector<uint8_t> file = TempAppData::ReadBytes(GetSaveFilePath());
  if (file.size() != kSaveFileSize || !IsSaveImageValid(file.data())) {
    std::fprintf(stderr, "closing the window on page %d left no loadable save (%zu bytes)\n", page, file.size());
    return kChecksFailed;
  }
  std::FILE* f = std::fopen(MarkFile().c_str(), "w");
  if (!f) return kChecksFailed;
  std::fprintf(f, "%d %d %d\n", g_atClose.money, g_atClose.stage, g_atClose.model);
  return std::fclose(f) == 0 ? 0 : kChecksFailed;
}

// The next start: the main menu offers Continue, and Continue brings the trip
// back on the road with the money, stage and car it had at the close. Then the
// trip goes on by input alone as the page would have led it: from the page
// before the shop into that shop, whose lesson is played as above, and from
// the page after it onto the road; on both ways to the second stage's first
// lesson.
bool g_continueOffered = false;
bool g_resumedSeen = false;
TripMark g_resumed;

void ContinueHook(int frame) {
  if (!g_resumedSeen) {
    // The load shows the road (paused) at once, whatever it then goes on to.
    if (!IsRoadScreen(GetScreenState())) {
      if (StepMenus(frame) && Walk().PressedMenuButton()) g_continueOffered = IsSavedGameValid();
      return;
    }
    g_resumed = {GetMoney(), GetStageNumber(), Car().model};
    g_resumedSeen = true;
    const int closedOn = g_run.closeOnPage;
    g_run = Run{};
    if (closedOn == 3) {
      g_run.phase = Phase::ChooseShop;
    } else {
      g_run.phase = Phase::Leaving;
      g_run.stageAtShop = GetStageNumber();
    }
  }
  // The trip comes back paused: the pause panel's Continue lets the road run.
  const int state = GetScreenState();
  if (IsRoadScreen(state) && !IsScreenChangePending() && IsPaused() && StepsDone()) {
    QueueClick([]() -> const BoxedSprite& { return GetPauseButton(0); });
    QueueWait(10);
  }
  Hook(frame);
}

int ContinueScenario(int page) {
  TripMark closed;
  std::FILE* f = std::fopen(MarkFile().c_str(), "r");
  if (!f) return kChecksFailed;
  const bool read = std::fscanf(f, "%d %d %d", &closed.money, &closed.stage, &closed.model) == 3;
  std::fclose(f);
  if (!read) return kChecksFailed;
  g_continueOffered = false;
  g_resumedSeen = false;
  g_resumed = TripMark{};
  g_run = Run{};
  g_run.closeOnPage = page;
  const int code = RunTripScenario(ContinueHook, {.button = kContinueButton}, 9000, [] {
    return "resumed " + std::to_string(g_resumedSeen ? 1 : 0) + ", phase " + std::to_string(static_cast<int>(g_run.phase)) +
           ", step " + std::to_string(GetTutorialStep()) + ", screen " + std::to_string(GetScreenState());
  });
  std::fprintf(stderr, "continue offered %d; at the close money %d, stage %d, car %d; resumed money %d, stage %d, car %d; "
               "shop lesson %d, second stage %d\n",
               g_continueOffered ? 1 : 0, closed.money, closed.stage, closed.model, g_resumed.money, g_resumed.stage,
               g_resumed.model, g_run.stageAtShop, g_run.reachedSecondStage ? 1 : 0);
  if (code != 0) return code;
  if (!g_continueOffered) return kChecksFailed;
  if (g_resumed.money != closed.money || g_resumed.stage != closed.stage || g_resumed.model != closed.model)
    return kChecksFailed;
  return g_run.reachedSecondStage ? 0 : kChecksFailed;
}

class TutorialTripRunTest : public ScenarioTest {};

TEST_F(TutorialTripRunTest, TheTutorialCarsFirstStageAndShopLessonByInputAloneLeadToTheSecondStage) {
  EXPECT_EXIT(std::exit(TutorialTripScenario()), ::testing::ExitedWithCode(0), "");
}

// The window closed on the picture page between the first fork and its shop
// ("Training: Stops") keeps the trip: it resumes on the road, which goes on into
// the shop the page led to; its lesson leads on to the second stage.
TEST_F(TutorialTripRunTest, AWindowClosedOnThePageBeforeTheShopKeepsTheTripForContinue) {
  EXPECT_EXIT(std::exit(CloseOnPageScenario(3)), ::testing::ExitedWithCode(0), "");
  // The second start reads the files the first one wrote (the same user folder).
  EXPECT_EXIT(std::exit(ContinueScenario(3)), ::testing::ExitedWithCode(0), "");
}

// The window closed on the picture page between the first shop and the second
// stage's road ("Training: Forks") keeps the trip, as a close on the road would:
// the resumed road goes on to the second stage's first lesson.
TEST_F(TutorialTripRunTest, AWindowClosedOnThePageAfterTheShopKeepsTheTripForContinue) {
  EXPECT_EXIT(std::exit(CloseOnPageScenario(4)), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(std::exit(ContinueScenario(4)), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tutorial_trip_run_test
