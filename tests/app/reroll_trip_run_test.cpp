// The !@#$ stop played through the real shell, headless, in each edition, by
// input once the trip is on the road: a new trip on the first car; the first
// stage beaten with LAB! on both branches of the fork, on an even stage with
// the laboratory empty, so that the signs lead to !@#$ instead; the left sign
// clicked; the re-roll button pressed and its three seconds played out; the
// driver's card dragged onto another living member; the leave button; the road
// with the re-rolled car and the crew as arranged. The next stage's fork leads
// there again, and the window is closed inside the stop; the next start
// continues the trip on the road with the re-rolled car.
//
// The script beats the stage by wrecking the enemies and sets the stage number
// before the fork is chosen; everything the player does is posted to the window.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <string>

#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/audio/audio.h"
#include "engine/game_interface.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "platform/platform.h"
#include "driving/hud_state.h"
#include "stops/reroll_stop.h"
#include "economy/laboratory_state.h"
#include "tests/app/app_test_support.h"
#include "tests/app/trip_script.h"
#include "economy/reroll_state.h"
#include "trip/trip_state.h"
#include "tests/support/recording_observer.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace reroll_trip_run_test {
namespace {

using namespace tripscript;

PlayerCar& Car() { return PlayerCarObject; }
RerollStopState& Rr() { return GetRerollStopState(); }

enum class Plan { RollAndClose, Continue };

enum class Phase {
  Menus,
  BeatStage,   // on the road: wreck the enemies, wait for the signs
  ChooseStop,  // the left board clicked
  Rolling,     // the re-roll pressed, its animation running
  Arranging,   // a drag in the seat column, then the leave button
  Road,        // the road after the first visit
  Closing,     // the second visit: the window closed inside the stop
  GoingOn,     // the continued trip on by input alone to the next stage
  Done,
};

// What the trip carries when the window goes; the continued run compares it.
struct Kept {
  int model = -1;
  int money = 0;
  int characters[4] = {-1, -1, -1, -1};
};

struct Run {
  Plan plan = Plan::RollAndClose;
  Phase phase = Phase::Menus;
  int roadFrames = 0;
  int visits = 0;
  int modelBefore = -1;
  int rolledModel = -1;
  int arranged[4] = {-1, -1, -1, -1};
  bool sawRoll = false;
  bool leftToRoad = false;
  bool closed = false;
  bool continued = false;
  Kept kept;
} g_run;

bool OnStop() {
  return GetScreenState() == ScreenState::RerollStop && !IsScreenChangePending() && GetFadeLevel() >= 1.0f &&
         StepsDone();
}

bool IsMember(const Passenger* m) {
  return m != nullptr && m->active && !m->dead && m->health > 0.0f && m->character != kEmptySeatCharacter;
}

Kept Snapshot() {
  Kept k;
  k.model = Car().model;
  k.money = GetMoney();
  for (int s = 0; s < 4; ++s) k.characters[s] = Car().seat[s] != nullptr ? Car().seat[s]->character : -1;
  return k;
}

// The trip passes from the closing run to the continuing one through a note in
// the user folder.
std::string NotePath() {
  const char* folder = std::getenv("APPDATA");
  return std::string(folder != nullptr ? folder : "/tmp") + "/reroll_kept.txt";
}

// The fork is chosen on an even stage with the laboratory empty: the sign with
// LAB! on it leads to !@#$.
void ChooseRerollAtFork() {
  SetStageNumber((GetStageNumber() + 1) & ~1);
  Check(!IsLabOccupied(), "the laboratory is empty");
  QueueClick([]() -> const BoxedSprite& { return RouteSigns.board[0]; });
}

// After the roll: the driver's card onto the first other living member, whose
// card then shows the driver; the leave button.
void QueueArrangement() {
  int other = -1;
  for (int s = 1; s < 4 && other < 0; ++s)
    if (Car().HasSeat(s) && IsMember(Car().seat[s])) other = s;
  for (int s = 0; s < 4; ++s) g_run.arranged[s] = Car().seat[s] != nullptr ? Car().seat[s]->character : -1;
  if (other >= 0) {
    std::swap(g_run.arranged[0], g_run.arranged[other]);
    QueueDrag([]() -> const BoxedSprite& { return GetRerollSeatColumn().seatCard[0]; },
              [other]() -> const BoxedSprite& { return GetRerollSeatColumn().seatCard[other]; });
    Queue([other] {
      Check(Car().seat[other]->character == 0, "the driver's card moved to seat " + std::to_string(other));
      Check(ObservedLastUiSound() == 78, "the move's sound");
    });
  } else {
    // The driver alone: his card dropped back on his own seat changes nothing.
    QueueDrag([]() -> const BoxedSprite& { return GetRerollSeatColumn().seatCard[0]; },
              []() -> const BoxedSprite& { return GetRerollSeatColumn().seatCard[0]; });
    Queue([] { Check(ObservedLastUiSound() == 77, "the refused drop's sound"); });
  }
  QueueClick([]() -> const BoxedSprite& { return Rr().leaveButton; });
}

DriveOn g_driveOn;

void CheckContinued() {
  FILE* f = std::fopen(NotePath().c_str(), "r");
  Kept k;
  int rolled = -1;
  const int got = f != nullptr ? std::fscanf(f, "%d %d %d %d %d %d %d", &k.model, &k.money, &k.characters[0],
                                             &k.characters[1], &k.characters[2], &k.characters[3], &rolled)
                               : 0;
  if (f != nullptr) std::fclose(f);
  Check(got == 7, "the closing run left its note");
  const Kept now = Snapshot();
  Check(now.model == k.model && now.model == rolled, "the continued trip has the re-rolled car, model " +
                                                         std::to_string(rolled) + ", now " +
                                                         std::to_string(now.model));
  Check(now.money == k.money, "the continued trip has the money it had");
  for (int s = 0; s < 4; ++s)
    Check(now.characters[s] == k.characters[s], "seat " + std::to_string(s) + " holds whom it held");
  g_run.continued = true;
  g_driveOn.Start();
  g_run.phase = Phase::GoingOn;
}

void Hook(int frame) {
  PlayNextStep();
  const int state = GetScreenState();
  TracePhase(frame, static_cast<int>(g_run.phase));
  switch (g_run.phase) {
    case Phase::Menus:
      if (IsRoadScreen(state) && !IsScreenChangePending()) {
        if (g_run.plan == Plan::Continue) {
          if (++g_run.roadFrames >= 10) CheckContinued();
          return;
        }
        g_run.phase = Phase::BeatStage;
        g_run.roadFrames = 0;
        return;
      }
      StepMenus(frame);
      return;
    case Phase::BeatStage:
      if (!IsRoadScreen(state)) return;
      if (++g_run.roadFrames < 30) return;
      BeatStage(kForkLab);
      if (SignsReady()) {
        ChooseRerollAtFork();
        g_run.phase = Phase::ChooseStop;
      }
      return;
    case Phase::ChooseStop:
      // A milestone of the trip may show its picture first: a key goes on.
      if (state == ScreenState::PictureScreenReturn && !IsScreenChangePending() && GetFadeLevel() >= 1.0f &&
          StepsDone()) {
        QueueWait(30);
        QueueKey(apptest::kKeySpace);
        return;
      }
      if (state == ScreenState::Laboratory) {
        Fail("the fork on an even stage leads to !@#$, not LAB!");
        return;
      }
      if (!OnStop()) return;
      ++g_run.visits;
      if (g_run.visits == 2) {
        Check(!Rr().rolling, "a new visit starts unrolled");
        g_run.kept = Snapshot();
        FILE* f = std::fopen(NotePath().c_str(), "w");
        if (f == nullptr) {
          Fail("the note could not be written");
          return;
        }
        const Kept& k = g_run.kept;
        std::fprintf(f, "%d %d %d %d %d %d %d\n", k.model, k.money, k.characters[0], k.characters[1],
                     k.characters[2], k.characters[3], g_run.rolledModel);
        std::fclose(f);
        QueueWait(10);
        g_run.phase = Phase::Closing;
        return;
      }
      g_run.modelBefore = Car().model;
      Check(!WasCarRerolled(), "nothing rolled yet");
      QueueClick([]() -> const BoxedSprite& { return Rr().rerollButton; });
      g_run.phase = Phase::Rolling;
      return;
    case Phase::Rolling:
      if (!StepsDone() || !Rr().rolling) return;
      if (IsRerollAnimating()) {
        g_run.sawRoll = true;
        return;
      }
      Check(g_run.sawRoll, "the roll was animated");
      g_run.rolledModel = Car().model;
      if (IsCrewlessModel(Car().model)) {
        // A car without crew seats leaves by itself.
        g_run.phase = Phase::Road;
        g_run.roadFrames = 0;
        for (int s = 0; s < 4; ++s) g_run.arranged[s] = Car().seat[s] != nullptr ? Car().seat[s]->character : -1;
        return;
      }
      QueueArrangement();
      g_run.phase = Phase::Arranging;
      return;
    case Phase::Arranging:
      if (IsRoadScreen(state) && !IsScreenChangePending() && StepsDone()) {
        g_run.phase = Phase::Road;
        g_run.roadFrames = 0;
      }
      return;
    case Phase::Road:
      if (!IsRoadScreen(state) || IsScreenChangePending() || ++g_run.roadFrames < 5) return;
      if (!g_run.leftToRoad) {
        g_run.leftToRoad = true;
        Check(Car().model == g_run.rolledModel, "the road has the re-rolled car");
        for (int s = 0; s < 4; ++s)
          Check(Car().seat[s] != nullptr && Car().seat[s]->character == g_run.arranged[s],
                "seat " + std::to_string(s) + " rides as arranged");
      }
      g_run.phase = Phase::BeatStage;
      g_run.roadFrames = 0;
      return;
    case Phase::Closing:
      if (!StepsDone()) return;
      PushWindowClose();
      g_run.closed = true;
      g_run.phase = Phase::Done;
      return;
    case Phase::GoingOn:
      if (g_driveOn.Step()) {
        g_run.phase = Phase::Done;
        RequestQuit();
      }
      return;
    case Phase::Done: return;
  }
}

int RunGame(Plan plan) {
  g_run = Run{};
  g_run.plan = plan;
  const int button = plan == Plan::Continue ? kContinueButton : kNewTripButton;
  g_driveOn = DriveOn{};
  return RunTripScenario(Hook, {.button = button}, 9000 + (plan == Plan::Continue ? 60 * 210 : 0), PhaseOf(g_run.phase));
}

int RollAndCloseScenario() {
  const int code = RunGame(Plan::RollAndClose);
  if (code != 0) return code;
  return g_run.sawRoll && g_run.leftToRoad && g_run.closed ? 0 : kChecksFailed;
}

int ContinueScenario() {
  const int code = RunGame(Plan::Continue);
  if (code != 0) return code;
  return g_run.continued && g_driveOn.Reached() ? 0 : kChecksFailed;
}

class RerollTripRunTest : public ScenarioTest {};

TEST_F(RerollTripRunTest, AForkToTheStopARollADragTheRoadAndAWindowClosedThereKeepsTheRerolledCar) {
  EXPECT_EXIT(std::exit(RollAndCloseScenario()), ::testing::ExitedWithCode(0), "");
  // The second start reads the file the first one wrote (same user folder).
  EXPECT_EXIT(std::exit(ContinueScenario()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace reroll_trip_run_test
