// The laboratory played through the real shell, headless, in each edition, by
// input once the trip is on the road: a new trip on the first car; stages
// beaten until a fork offers LAB!, whose sign is clicked; a crew member dragged
// from his seat onto the table; the way out; the next fork brings the
// laboratory back, where the experiment's report is on show; the subject
// dragged back into its seat comes along onto the road, marked as experimented.
// A second run leaves a member on the table and closes the window inside the
// laboratory; the next start continues the trip with the subject waiting, and
// the trip goes on by input alone to the next stage's road or the stop the
// left sign leads to.
//
// Both runs write their frames under test-output/: the first visit with a
// member on the table, and the report.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/app/win_main.h"
#include "engine/edition.h"
#include "engine/render/renderer.h"
#include "engine/store/save_file.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "platform/platform.h"
#include "driving/hud_state.h"
#include "stops/laboratory.h"
#include "stops/shop_screen.h"
#include "stops/shop_screen_draw.h"
#include "tests/app/app_test_support.h"
#include "tests/app/trip_script.h"
#include "tests/support/test_pictures.h"
#include "trip/trip_state.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace lab_trip_run_test {
namespace {

using namespace tripscript;

PlayerCar& Car() { return PlayerCarObject; }
const LabWidgets& W() { return GetLabState().w; }

enum class Phase {
  Menus,
  BeatStage,   // on the road: wreck the enemies, wait for the signs
  ChooseSign,  // a sign clicked
  FirstVisit,  // a member onto the table, the tier, the way out
  Report,      // the return visit: the report, the subject taken back
  Road,        // the road after the return visit
  Closing,     // the window closed inside the laboratory
  GoingOn,     // the continued trip driven on to the next stage
  Done,
};

enum class Plan { Experiment, CloseInside, Continue };

struct Run {
  Plan plan = Plan::Experiment;
  Phase phase = Phase::Menus;
  int roadFrames = 0;
  int visits = 0;
  int seat = -1;  // the seat whose member goes onto the table
  int subjectCharacter = -1;
  int32_t subjectSerial = 0;
  std::string subjectName;
  int framesIn = 0;
  bool firstPictureTaken = false;
  bool reportPictureTaken = false;
  bool backOnRoad = false;
  bool continued = false;
} g_run;


void WriteFrame(const std::string& name) {
  std::vector<uint32_t> argb;
  int width = 0, height = 0;
  apptest::ShowFrames(false);
  if (!ReadBackBuffer(argb, width, height) || width <= 0) {
    Fail("the frame for the picture lab_" + name + " could not be read back");
    return;
  }
  test_pictures::SaveFrame("lab_" + name + (kIsExtendedEdition ? "" : "_base") + ".png", argb, width, height);
}

bool LabOnSigns() {
  const char* left = GetRouteStopLabel(true);
  return left != nullptr && std::strcmp(left, "LAB!") == 0;
}

// The first seat behind the driver with a living member.
int LivingSeat() {
  for (int s = 1; s < 4; ++s) {
    const Passenger* m = Car().seat[s];
    if (Car().HasSeat(s) && m != nullptr && m->active && !m->dead && m->health > 0.0f &&
        m->character != kEmptySeatCharacter)
      return s;
  }
  return -1;
}

bool InLab() {
  return GetScreenState() == ScreenState::Laboratory && !IsScreenChangePending() && GetFadeLevel() >= 1.0f;
}

void QueueLeave() {
  QueueClick([]() -> const BoxedSprite& { return W().leave; });
}

// The first visit: a member onto the table, the tier set to 3 for the picture
// (by the buttons once they have pictures), then back to 1 for the way out.
void PlayFirstVisit() {
  // The first car sets out with its driver alone: a passenger hired on the way
  // (as at a shop) rides in the second seat.
  if (LivingSeat() < 0 && Car().HasSeat(1) && Car().seat[1] != nullptr) {
    Passenger& m = *Car().seat[1];
    m.character = 5;
    m.active = 1;
    m.dead = 0;
    m.health = m.maxHealth = 100.0f;
    m.RollName();
    RefreshSeatCardPortraits();
    UpdateShopScreen();
    CopyShopSeatCards(GetLabState().w.seatCard);
    CopyShopSeatTiles(GetLabState().w.seatTile);
  }
  const int seat = LivingSeat();
  Check(seat >= 0, "a member besides the driver to leave behind");
  if (seat < 0) return;
  g_run.seat = seat;
  const Passenger& m = *Car().seat[seat];
  g_run.subjectCharacter = m.character;
  g_run.subjectSerial = m.serial;
  g_run.subjectName = m.firstName != nullptr ? m.firstName : "";
  QueueDrag([seat]() -> const BoxedSprite& { return W().seatCard[seat]; },
            []() -> const BoxedSprite& { return W().table; });
  Queue([] {
    Check(IsLabOccupied() && LabSubject.serial == g_run.subjectSerial, "the member lies on the table");
    Check(Car().seat[0]->character != kEmptySeatCharacter, "someone drives");
  });
  if (W().tierUp.texture != nullptr) {
    QueueClick([]() -> const BoxedSprite& { return W().tierUp; });
    QueueClick([]() -> const BoxedSprite& { return W().tierUp; });
  } else {
    // The tier buttons show the slot machine's bet pictures, none until it is
    // built: the tier is set as two clicks would.
    Queue([] { GetLabState().tier = 3; });
  }
  QueueWaitForPicture(20);
  Queue([] {
    Check(GetLabTier() == 3, "tier 3 on show");
    WriteFrame("first_visit");
    g_run.firstPictureTaken = true;
  });
  if (g_run.plan == Plan::CloseInside) {
    Queue([] { g_run.phase = Phase::Closing; });
    return;
  }
  if (W().tierDown.texture != nullptr) {
    QueueClick([]() -> const BoxedSprite& { return W().tierDown; });
    QueueClick([]() -> const BoxedSprite& { return W().tierDown; });
  } else {
    Queue([] { GetLabState().tier = 1; });
  }
  QueueLeave();
}

// The return visit: the report, then the subject dragged back to its seat.
void PlayReport() {
  const LabState& lab = GetLabState();
  Check(lab.reportShown, "the return visit shows a report");
  Check(IsLabEntrySubjectOnTable() && LabSubject.serial == g_run.subjectSerial, "the subject is on the table");
  Check(LabSubject.experimented == 1, "the subject has been experimented on");
  QueueWaitForPicture(20);
  Queue([] {
    WriteFrame("report");
    g_run.reportPictureTaken = true;
  });
  const int seat = g_run.seat;
  QueueDrag([]() -> const BoxedSprite& { return W().table; },
            [seat]() -> const BoxedSprite& { return W().seatCard[seat]; });
  Queue([seat] {
    Check(Car().seat[seat]->serial == g_run.subjectSerial, "the subject is back in its seat");
    Check(!IsLabOccupied(), "the table is empty");
  });
  QueueLeave();
}

DriveOn g_driveOn;

void CheckContinued() {
  const LabState& lab = GetLabState();
  Check(IsLabOccupied(), "the continued trip has the subject on the table");
  Check(LabSubject.serial == g_run.subjectSerial, "the same subject");
  Check(LabSubject.firstName != nullptr && g_run.subjectName == LabSubject.firstName, "with its name");
  Check(lab.experimentTier == 3, "its experiment's tier kept by the way out");
  for (int s = 0; s < 4; ++s)
    Check(Car().seat[s] == nullptr || Car().seat[s]->serial != g_run.subjectSerial, "not in a seat");
  g_run.continued = true;
  // Rammed, or kept in the next lead car's lane, the car is carried down off
  // the screen and wrecked: the stage is seen out a lane's width beside it.
  g_driveOn.Start(DriveOn::Hands::KeepALane);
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
      // LAB! stands on the sign of an odd stage, or while a subject waits.
      BeatStage(IsLabOccupied() || (GetStageNumber() & 1) != 0 ? kForkLab : 0u);
      if (SignsReady()) {
        const bool lab = LabOnSigns();
        QueueClick([]() -> const BoxedSprite& { return RouteSigns.board[0]; });
        g_run.phase = lab ? Phase::ChooseSign : Phase::Road;
      }
      return;
    case Phase::ChooseSign:
      if (!InLab() || !StepsDone()) return;
      ++g_run.visits;
      if (g_run.visits == 1) {
        PlayFirstVisit();
        g_run.phase = Phase::FirstVisit;
      } else {
        PlayReport();
        g_run.phase = Phase::Report;
      }
      return;
    case Phase::FirstVisit:
    case Phase::Report:
      if (IsRoadScreen(state) && !IsScreenChangePending() && StepsDone()) {
        g_run.phase = Phase::Road;
        g_run.roadFrames = 0;
      }
      return;
    case Phase::Road:
      // A sign without a stop leads straight on; any other stop is left at once.
      if (!IsRoadScreen(state) && !IsScreenChangePending() && GetFadeLevel() >= 1.0f && StepsDone() &&
          state != ScreenState::Laboratory && state != ScreenState::DrivingResume) {
        QueueWait(10);
        QueueKey(apptest::kKeyEscape);
        return;
      }
      if (!IsRoadScreen(state) || IsScreenChangePending() || ++g_run.roadFrames < 5) return;
      if (g_run.visits == 2) {
        const Passenger* m = Car().seat[g_run.seat];
        Check(m != nullptr && m->serial == g_run.subjectSerial && m->experimented == 1,
              "the subject rides along, experimented");
        Check(!IsLabOccupied(), "the laboratory is empty");
        g_run.backOnRoad = true;
        g_run.phase = Phase::Done;
        RequestQuit();
        return;
      }
      g_run.phase = Phase::BeatStage;
      g_run.roadFrames = 0;
      return;
    case Phase::Closing:
      if (!StepsDone()) return;
      PushWindowClose();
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
  const std::string subjectName = g_run.subjectName;
  const int32_t subjectSerial = g_run.subjectSerial;
  g_run = Run{};
  g_run.plan = plan;
  if (plan == Plan::Continue) {
    g_run.subjectName = subjectName;
    g_run.subjectSerial = subjectSerial;
  }
  const int button = plan == Plan::Continue ? kContinueButton : kNewTripButton;
  g_driveOn = DriveOn{};
  return RunTripScenario(Hook, {.button = button}, 12000 + (plan == Plan::Continue ? 60 * 210 : 0),
                         PhaseOf(g_run.phase));
}

int ExperimentScenario() {
  const int code = RunGame(Plan::Experiment);
  if (code != 0) return code;
  return g_run.firstPictureTaken && g_run.reportPictureTaken && g_run.backOnRoad ? 0 : kChecksFailed;
}

// The subject's serial and name pass from the closing run to the continuing
// one through a note in the user folder.
std::string NotePath() {
  const char* folder = std::getenv("APPDATA");
  return std::string(folder != nullptr ? folder : "/tmp") + "/lab_subject.txt";
}

int CloseInsideScenario() {
  const int code = RunGame(Plan::CloseInside);
  if (code != 0) return code;
  if (!g_run.firstPictureTaken) return kChecksFailed;
  FILE* f = std::fopen(NotePath().c_str(), "w");
  if (f == nullptr) return kChecksFailed;
  std::fprintf(f, "%d\n%s\n", g_run.subjectSerial, g_run.subjectName.c_str());
  std::fclose(f);
  return 0;
}

int ContinueScenario() {
  FILE* f = std::fopen(NotePath().c_str(), "r");
  if (f == nullptr) return kChecksFailed;
  int serial = 0;
  char nameBuffer[128] = {};
  const int got = std::fscanf(f, "%d\n%127[^\n]", &serial, nameBuffer);
  std::fclose(f);
  if (got < 1) return kChecksFailed;
  g_run.subjectSerial = serial;
  g_run.subjectName = got == 2 ? nameBuffer : "";
  const int code = RunGame(Plan::Continue);
  if (code != 0) return code;
  return g_run.continued && g_driveOn.Reached() ? 0 : kChecksFailed;
}

class LabTripRunTest : public ScenarioTest {};

TEST_F(LabTripRunTest, AMemberLeftOnTheTableComesBackFromTheExperimentWhenDraggedToHisSeat) {
  EXPECT_EXIT(std::exit(ExperimentScenario()), ::testing::ExitedWithCode(0), "");
}

TEST_F(LabTripRunTest, ClosingTheWindowInsideTheLaboratoryKeepsTheSubjectForContinue) {
  EXPECT_EXIT(std::exit(CloseInsideScenario()), ::testing::ExitedWithCode(0), "");
  // The second start reads the file the first one wrote (same user folder).
  EXPECT_EXIT(std::exit(ContinueScenario()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace lab_trip_run_test
