// The R.R.! stop played through the real shell, headless, in each edition, by
// input alone once the trip is on the road: a new trip on the first car; the
// first stage beaten and the left sign clicked to R.R.!; the arrow keys walk
// the focus over the cards; a click stakes a passenger, a click on the
// revolver spins it and clicks pull the trigger until the stranger falls; a
// key takes the won game's banner away; the next stage starts with the
// passenger's stats raised.
//
// The script beats the stage by wrecking the enemies, and once the cylinder
// has stopped it loads the stranger's first chamber, so that the run does not
// hang on the dice; everything the player does is posted to the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/app/win_main.h"
#include "engine/edition.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "driving/hud_state.h"
#include "stops/russian_roulette.h"
#include "tests/app/app_test_support.h"
#include "tests/app/trip_script.h"
#include "trip/trip_state.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace roulette_trip_run_test {
namespace {

using namespace tripscript;

constexpr int kKeyDown = 0x28;

RouletteState& R() { return GetRouletteState(); }
PlayerCar& Car() { return PlayerCarObject; }

enum class Phase { Menus, BeatStage, ChooseRoulette, Stake, Play, Leaving, CheckStage, Done };

struct Run {
  Phase phase = Phase::Menus;
  int roadFrames = 0;
  int seat = -1;
  int statsBefore[4] = {};
  bool loaded = false;
  bool won = false;
  bool stageChecked = false;
} g_run;

// The passenger to stake: the first living one behind the driver, else the
// driver.
int ChooseSeat() {
  for (int s = 1; s < 4; ++s) {
    const Passenger* m = Car().seat[s];
    if (Car().HasSeat(s) && m != nullptr && m->active && !m->dead && m->health > 0.0f) return s;
  }
  return 0;
}

// The focus walk: down from the driver's card to the next one and back up;
// each key puts the cursor on the focused card.
void QueueFocusWalk() {
  QueueKey(kKeyDown);
  Queue([] { Check(R().focus == 1, "the down arrow moves the focus to the second card"); });
  QueueKey(apptest::kKeyUp);
  Queue([] { Check(R().focus == 0, "the up arrow moves it back to the driver's card"); });
}

void Play() {
  RouletteState& r = R();
  const int step = r.step;
  if (!g_run.loaded && (step == kRoulettePlayerTurn || step == kRouletteOpponentTurn)) {
    // The stranger's first pull fires.
    for (int& c : r.chambers) c = 0;
    r.chambers[(r.chamberPosition + (step == kRouletteOpponentTurn ? 0 : 1)) % kRouletteChamberCount] = 1;
    g_run.loaded = true;
  }
  if (!StepsDone()) return;
  if (step == kRoulettePlayerTurn) {
    QueueClick([]() -> const BoxedSprite& { return R().revolver; });
  } else if (step == kRoulettePassengerShot) {
    Fail("the passenger fell on an empty chamber");
  } else if (step == kRouletteOpponentShot && GetBannerTime() >= 1.0f) {
    g_run.won = true;
    QueueKey(apptest::kKeySpace);
    g_run.phase = Phase::Leaving;
  }
}

void CheckWonStats() {
  const Passenger* m = Car().seat[g_run.seat];
  Check(m != nullptr && m->active && !m->dead, "the staked passenger rides on");
  if (m == nullptr) return;
  for (int k = 0; k < 4; ++k)
    Check(m->stats[k] == std::min(g_run.statsBefore[k] + 2, 4),
          "stat " + std::to_string(k) + " rose by two, capped at four");
  Check(GetStageNumber() == 1, "the next stage is stage 1");
}

void Hook(int frame) {
  PlayNextStep();
  const int state = GetScreenState();
  static Phase lastPhase = Phase::Done;
  static int lastState = -1, lastStep = -1;
  const int step = state == ScreenState::RussianRoulette ? R().step : -1;
  if (g_run.phase != lastPhase || state != lastState || step != lastStep) {
    std::fprintf(stderr, "frame %d: phase %d, screen %d, roulette step %d\n", frame, static_cast<int>(g_run.phase),
                 state, step);
    lastPhase = g_run.phase;
    lastState = state;
    lastStep = step;
  }
  switch (g_run.phase) {
    case Phase::Menus:
      if (state == ScreenState::Driving && !IsScreenChangePending()) {
        g_run.phase = Phase::BeatStage;
        g_run.roadFrames = 0;
        return;
      }
      StepMenus(frame);
      return;
    case Phase::BeatStage:
      if (!IsRoadScreen(state)) return;
      if (++g_run.roadFrames < 30) return;
      BeatStage(kForkRoulette);
      if (SignsReady()) {
        QueueClick([]() -> const BoxedSprite& { return RouteSigns.board[0]; });
        g_run.phase = Phase::ChooseRoulette;
      }
      return;
    case Phase::ChooseRoulette:
      if (state != ScreenState::RussianRoulette || IsScreenChangePending() || GetFadeLevel() < 1.0f || !StepsDone())
        return;
      g_run.seat = ChooseSeat();
      for (int k = 0; k < 4; ++k) g_run.statsBefore[k] = Car().seat[g_run.seat]->stats[k];
      QueueFocusWalk();
      QueueClick([]() -> const BoxedSprite& { return R().cards[g_run.seat]; });
      Queue([] { Check(R().chosenSeat == g_run.seat, "the click stakes the passenger"); });
      QueueClick([]() -> const BoxedSprite& { return R().revolver; });
      Queue([] { Check(R().step == kRouletteSpinning, "the click on the revolver spins it"); });
      g_run.phase = Phase::Play;
      return;
    case Phase::Play:
      if (state != ScreenState::RussianRoulette) {
        Fail("the stop stays open until the game is over");
        return;
      }
      Play();
      return;
    case Phase::Leaving:
      if (IsRoadScreen(state) && !IsScreenChangePending() && StepsDone()) {
        g_run.phase = Phase::CheckStage;
        g_run.roadFrames = 0;
      }
      return;
    case Phase::CheckStage:
      if (!IsRoadScreen(state) || ++g_run.roadFrames < 5) return;
      CheckWonStats();
      g_run.stageChecked = true;
      g_run.phase = Phase::Done;
      RequestQuit();
      return;
    case Phase::Done: return;
    default: return;
  }
}

int RouletteTripScenario() {
  g_run = Run{};
  const int code = RunTripScenario(Hook, {.button = kNewTripButton}, 6000, PhaseOf(g_run.phase));
  if (code != 0) return code;
  return g_run.won && g_run.stageChecked ? 0 : kChecksFailed;
}

class RouletteTripRunTest : public ScenarioTest {};

TEST_F(RouletteTripRunTest, AForkToTheRouletteAWonGameByInputAloneAndTheNextStageWithTheRaisedStats) {
  EXPECT_EXIT(std::exit(RouletteTripScenario()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace roulette_trip_run_test
