// The window closed on a picture or a notice that stands over a running trip,
// through the real shell, headless, in each edition: the milestone picture after
// a fork (state 11), the new-passenger picture after a hire in the shop (12) and
// an obituary notice over the road (13). Each is reached the game's own way from
// a new trip: the stage ends (its time run out), the signs come, a board is
// clicked; for the milestone the trip has already driven past its first quarter;
// for the notice a passenger has no health left when the signs come; for the new
// passenger the first fork's shop is entered and the offered passenger dragged
// onto a seat before the leave button is clicked. Then the window is closed.
// The next start of the game offers Continue on the main menu, and Continue
// brings the trip back on the road with the money, stage and crew it had when
// the window went; from there the trip goes on by input alone (the pause
// panel's Continue, the stage left to run out, a sign clicked) to the next
// stage's road or a stop.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>


#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/app/win_main.h"
#include "engine/assets/asset_pack.h"
#include "engine/core/frame_timer.h"
#include "engine/edition.h"
#include "trip/options_state.h"
#include "engine/render/renderer.h"
#include "engine/store/save_file.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "platform/platform.h"
#include "screens/front_end.h"
#include "driving/hud_state.h"
#include "screens/obituary_notice.h"
#include "stops/shop_screen.h"
#include "economy/shop_stock.h"
#include "tests/app/app_test_support.h"
#include "tests/app/trip_script.h"
#include "tests/store/temp_folder.h"
#include "tests/support/test_pictures.h"
#include "trip/trip_state.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace closed_window_run_test {
namespace {

using namespace tripscript;

// The screen the window is closed on.
enum class Target { Milestone, NewPassenger, Obituary };

// The name of the frame written at the close.
const char* TargetFile(Target t) {
  switch (t) {
    case Target::Milestone: return "milestone";
    case Target::NewPassenger: return "new_passenger";
    case Target::Obituary: return "obituary";
  }
  return "unknown";
}

const char* TargetName(Target t) {
  switch (t) {
    case Target::Milestone: return "milestone picture";
    case Target::NewPassenger: return "new-passenger picture";
    case Target::Obituary: return "obituary notice";
  }
  return "?";
}

void PrintTo(Target t, std::ostream* out) { *out << TargetName(t); }

int TargetState(Target t) {
  switch (t) {
    case Target::Milestone: return ScreenState::PictureScreenReturn;
    case Target::NewPassenger: return ScreenState::PictureScreenToRoad;
    case Target::Obituary: return ScreenState::Obituary;
  }
  return 0;
}

// The trip as the player would recognise it: money, stage, kilometres left, and
// who sits in each seat.
struct TripMark {
  int money = -1;
  int stage = -1;
  int km = -1;
  int character[4] = {-1, -1, -1, -1};
  std::string name[4];

  static TripMark Now() {
    TripMark m;
    m.money = GetMoney();
    m.stage = GetStageNumber();
    m.km = GetKmLeft();
    for (int s = 0; s < 4; ++s) {
      const Passenger* p = PlayerCarObject.seat[s];
      if (!p) continue;
      m.character[s] = p->character;
      if (p->character == kEmptySeatCharacter) continue;
      m.name[s] = std::string(p->namePrefix ? p->namePrefix : "") + "|" + (p->firstName ? p->firstName : "") + "|" +
                  (p->secondName ? p->secondName : "");
    }
    return m;
  }
  std::string Describe() const {
    std::string out = "money " + std::to_string(money) + ", stage " + std::to_string(stage) + ", " +
                      std::to_string(km) + " km, crew";
    for (int s = 0; s < 4; ++s) out += " [" + std::to_string(character[s]) + " " + name[s] + "]";
    return out;
  }
  bool operator==(const TripMark& o) const {
    if (money != o.money || stage != o.stage || km != o.km) return false;
    for (int s = 0; s < 4; ++s)
      if (character[s] != o.character[s] || name[s] != o.name[s]) return false;
    return true;
  }
};

// The mouse as the window reports it, at a point of the screen (0..1 units):
// a press or a release comes with a move to its point.
void PostMouseMove(float x, float y) { PostMove(x, y); }
void PostMouseDown(float x, float y) {
  PostMove(x, y);
  PostDown(x, y);
}
void PostMouseUp(float x, float y) {
  PostMove(x, y);
  PostUp(x, y);
}

// The money the trip carries when the window goes, set just before: not what a
// new trip starts with, and different for each case.
int MarkedMoney(Target t) { return 6100 + 10 * static_cast<int>(t); }

// A script of the first run, step by step.
enum class Step {
  Menus,        // through the front end to a new trip
  Road,         // a moment of driving, then the stage's time runs out
  Signs,        // the signs slide in; a board is clicked
  Shop,         // in the shop: the offer dragged onto a seat, then Leave
  LeavePicture, // the new-passenger picture left for the next stage's road
  OnTarget,     // the picture or notice is up: a moment later, the close
  Closed,       // the close was pushed
};

struct Run {
  Target target = Target::Milestone;
  Step step = Step::Menus;
  int frames = 0;  // frames in the current step
  float lastGameTime = -1.0f;  // the game time at the previous frame of the step on the target
  int seatTried = 0;
  bool felled = false;  // the passenger's health was taken
  TripMark atClose;
  bool continueOffered = false;
  bool resumed = false;
  int resumedState = 0;
  TripMark resumedMark;
} g_run;

// The menus; the press on the route's button notes whether Continue was offered.
void WalkMenus(int frame) {
  if (StepMenus(frame) && Walk().PressedMenuButton()) g_run.continueOffered = IsSavedGameValid();
}

void NextStep(Step s) {
  g_run.step = s;
  g_run.frames = 0;
  g_run.lastGameTime = -1.0f;
}

bool OnRoad() {
  const int state = GetScreenState();
  return (state == ScreenState::Driving || state == ScreenState::DrivingResume) && !IsScreenChangePending();
}

// A passenger (not the player's own character) to fall at the fork: the first
// seat behind the driver's with someone in it; -1 when the car carries nobody.
int PassengerSeat() {
  for (int s = 1; s < 4; ++s) {
    const Passenger* p = PlayerCarObject.seat[s];
    if (p && p->character != kEmptySeatCharacter && p->character != 0 && p->health > 0.0f) return s;
  }
  return -1;
}

// On the road: the trip made recognisable, then the stage's time runs out.
void RoadStep() {
  if (!OnRoad()) return;
  if (++g_run.frames < 60) return;
  // The milestone needs a trip past its first quarter; the other cases keep
  // short of it so that nothing comes between the fork and their screen.
  if (g_run.target == Target::Milestone) SetKmLeft(450);
  CurrentOptions.skipHints = 1;  // the shop's first-visit lesson has its own tests
  if (g_run.target == Target::Obituary && GetStageNumber() > 0 && PassengerSeat() < 0) {
    Fail("the passenger hired at the first shop rides in the car");
    return;
  }
  std::fprintf(stderr, "on the road: %s\n", TripMark::Now().Describe().c_str());
  ForceStageTimeout();
  NextStep(Step::Signs);
}

// The signs: in the obituary case a passenger falls once the stage is over (the
// check runs when the signs come); otherwise the left board is clicked once the
// signs are in. The new trip's car carries nobody but the driver: the obituary
// case first hires a passenger at the first fork's shop, as the new-passenger
// case does, and lets him fall at the next fork.
void SignsStep() {
  ++g_run.frames;
  if (g_run.frames > 60 * 60) {
    Fail("the signs came within a minute of the stage's end");
    return;
  }
  const int state = GetScreenState();
  if (state == TargetState(g_run.target) && !IsScreenChangePending()) {
    NextStep(Step::OnTarget);
    return;
  }
  if (state == ScreenState::Shop && !IsScreenChangePending() && g_run.target != Target::Milestone) {
    NextStep(Step::Shop);
    return;
  }
  if (!OnRoad() || !IsStageOver()) return;
  if (g_run.target == Target::Obituary && (g_run.felled || PassengerSeat() >= 0)) {
    const int seat = PassengerSeat();
    if (seat >= 0) PlayerCarObject.seat[seat]->health = 0.0f;
    g_run.felled = true;
    return;
  }
  if (RouteSigns.slide < 1.0f || RouteSigns.chosen[0] || RouteSigns.chosen[1]) return;
  const BoxedSprite& board = RouteSigns.board[0];
  const int phase = g_run.frames % 8;
  if (phase == 0) PostMouseDown(board.x, board.y);
  if (phase == 2) PostMouseUp(board.x, board.y);
}

// A click on a widget of the shop, spread over the frames of a phase of 12:
// the cursor brought over it, pressed, released.
void ClickPhase(const BoxedSprite& b, int phase) {
  if (phase == 0) PostMouseMove(b.x, b.y);
  if (phase == 2) PostMouseDown(b.x, b.y);
  if (phase == 4) PostMouseUp(b.x, b.y);
}

// The shop: the crew tab opened, the offered passenger dragged onto a seat
// (pressed over the offer, moved, released over the seat), seat after seat
// until one takes him; then back to the shop's menu and a click on Leave.
void ShopStep() {
  const int state = GetScreenState();
  if (state == ScreenState::PictureScreenToRoad && !IsScreenChangePending()) {
    NextStep(g_run.target == Target::NewPassenger ? Step::OnTarget : Step::LeavePicture);
    return;
  }
  if (state != ScreenState::Shop || IsScreenChangePending()) return;
  if (++g_run.frames > 60 * 30) {
    Fail("the shop was left for the new-passenger picture");
    return;
  }
  if (g_run.frames < 30) return;  // the shop settles in
  const ShopScreenState& shop = GetShopScreenState();
  const ShopWidgets& w = shop.w;
  const int phase = (g_run.frames - 30) % 12;
  if (!WasPassengerHired() && shop.mask == kShopMaskMenu) {
    ClickPhase(w.tab[0], phase);
    return;
  }
  if (!WasPassengerHired()) {
    if (g_run.seatTried >= 3) {
      Fail("a seat of the car takes the offered passenger (offered character " +
           std::to_string(GetOfferedCharacter()) + ")");
      return;
    }
    const BoxedSprite& seat = w.seatCard[1 + g_run.seatTried];
    if (phase == 0) PostMouseMove(w.offerCard.x, w.offerCard.y);
    if (phase == 2) PostMouseDown(w.offerCard.x, w.offerCard.y);
    if (phase == 4) PostMouseMove(0.5f * (w.offerCard.x + seat.x), 0.5f * (w.offerCard.y + seat.y));
    if (phase == 6) PostMouseMove(seat.x, seat.y);
    if (phase == 8) PostMouseUp(seat.x, seat.y);
    if (phase == 7)
      std::fprintf(stderr, "drag %d from (%.3f %.3f) to seat %d at (%.3f %.3f)\n", static_cast<int>(GetShopDrag()),
                   w.offerCard.x, w.offerCard.y, 1 + g_run.seatTried, seat.x, seat.y);
    if (phase == 11) ++g_run.seatTried;
    return;
  }
  ClickPhase(shop.mask == kShopMaskMenu ? w.leaveButton : w.backButton, phase);
}

// The new-passenger picture, on the way to the notice: left with a key once it
// takes one, for the next stage's road.
void LeavePictureStep() {
  if (OnRoad()) {
    NextStep(Step::Road);
    return;
  }
  if (++g_run.frames > 60 * 30) {
    Fail("the new-passenger picture leads to the road");
    return;
  }
  if (g_run.frames == 4 * 60) apptest::PostKey(apptest::kKeySpace);
}

// The frames the picture below is taken at: from the 200th on the target, the
// first whose game time has the blinking prompt lit, or the 400th.
constexpr int kFirstPictureFrame = 200, kLastPictureFrame = 400;
bool PromptLit(float gameTime) { return std::fabs(std::sin(gameTime)) >= 0.9f; }

// True when one of the next few frames may be the picture's (the prompt's
// game time foreseen at the last frame's step, with some room): the frames
// before it are rasterised.
bool PictureNear(float gameTime, float step) {
  for (int ahead = 1; ahead <= apptest::kFramesShownBeforePicture; ++ahead) {
    const int frame = g_run.frames + ahead;
    if (frame < kFirstPictureFrame) continue;
    if (frame >= kLastPictureFrame || std::fabs(std::sin(gameTime + ahead * step)) >= 0.85f) return true;
  }
  return false;
}

// The picture or notice is up: once it takes a key, with its blinking prompt
// lit, the frame on show is written for the eye, the trip gets its
// recognisable money, and the window is closed.
void OnTargetStep() {
  const int state = GetScreenState();
  if (state != TargetState(g_run.target)) {
    Fail(std::string("the ") + TargetName(g_run.target) + " stayed up until the close (now state " +
         std::to_string(state) + ")");
    return;
  }
  ++g_run.frames;
  const float now = GetGameTime();
  const float step = g_run.lastGameTime >= 0.0f ? now - g_run.lastGameTime : apptest::kShellFrameStep;
  g_run.lastGameTime = now;
  if (g_run.frames < kFirstPictureFrame || (g_run.frames < kLastPictureFrame && !PromptLit(now))) {
    apptest::ShowFrames(PictureNear(now, step));
    return;
  }
  if (g_run.target == Target::Obituary && GetObituaryCharacter() < 0) {
    Fail("the notice names the fallen passenger");
    return;
  }
  std::vector<uint32_t> argb;
  int width = 0, height = 0;
  if (ReadBackBuffer(argb, width, height) && width > 0)
    test_pictures::SaveFrame(std::string("closed_window_") + TargetFile(g_run.target) +
                                 (kIsExtendedEdition ? "_plus" : "_base") + ".png",
                             argb, width, height);
  else
    Fail(std::string("the frame on the ") + TargetName(g_run.target) + " could not be read back");
  apptest::ShowFrames(false);
  SetMoney(MarkedMoney(g_run.target));
  g_run.atClose = TripMark::Now();
  std::fprintf(stderr, "closed on the %s: %s\n", TargetName(g_run.target), g_run.atClose.Describe().c_str());
  PushWindowClose();
  NextStep(Step::Closed);
}

void FirstRunHook(int frame) {
  switch (g_run.step) {
    case Step::Menus:
      if (OnRoad()) {
        NextStep(Step::Road);
        RoadStep();
      } else {
        WalkMenus(frame);
      }
      break;
    case Step::Road: RoadStep(); break;
    case Step::Signs: SignsStep(); break;
    case Step::Shop: ShopStep(); break;
    case Step::LeavePicture: LeavePictureStep(); break;
    case Step::OnTarget: OnTargetStep(); break;
    case Step::Closed: break;
  }
}

// The next start: Continue, and the first frame of the resumed trip.
DriveOn g_driveOn;

void ContinueHook(int frame) {
  PlayNextStep();
  const int state = GetScreenState();
  if (!g_run.resumed) {
    if (!g_run.continueOffered || !OnRoad()) {
      WalkMenus(frame);
      return;
    }
    g_run.resumed = true;
    g_run.resumedState = state;
    g_run.resumedMark = TripMark::Now();
    g_driveOn.Start();
  }
  // The resumed trip goes on by input alone to the next stage.
  if (g_driveOn.Step()) RequestQuit();
}

// The trip at the close goes to the next start through a file of the user
// folder: the death-test children share it.
std::string MarkFile() { return std::string(std::getenv("APPDATA")) + "/closed_trip.txt"; }

bool WriteMark(const TripMark& m) {
  std::FILE* f = std::fopen(MarkFile().c_str(), "w");
  if (!f) return false;
  std::fprintf(f, "%d %d %d\n", m.money, m.stage, m.km);
  for (int s = 0; s < 4; ++s) std::fprintf(f, "%d %s\n", m.character[s], m.name[s].c_str());
  return std::fclose(f) == 0;
}

bool ReadMark(TripMark& m) {
  std::FILE* f = std::fopen(MarkFile().c_str(), "r");
  if (!f) return false;
  bool ok = std::fscanf(f, "%d %d %d\n", &m.money, &m.stage, &m.km) == 3;
  for (int s = 0; s < 4 && ok; ++s) {
    char line[256] = {};
    ok = std::fgets(line, sizeof line, f) != nullptr;
    if (!ok) break;
    line[std::strcspn(line, "\n")] = '\0';
    char* space = std::strchr(line, ' ');
    m.character[s] = std::atoi(line);
    m.name[s] = space ? space + 1 : "";
  }
  std::fclose(f);
  return ok;
}

// New trip -> the case's screen -> the window closed: a loadable save is left.
int CloseScenario(Target target) {
  apptest::RemoveFile(GetSaveFilePath());
  g_run = Run{};
  g_run.target = target;
  const int code = RunTripScenario(FirstRunHook, {.button = kNewTripButton}, 20000, PhaseOf(g_run.step));
  if (code != 0) return code;
  if (g_run.step != Step::Closed) {
    std::fprintf(stderr, "the window was not closed on the %s\n", TargetName(target));
    return kChecksFailed;
  }
  const std::vector<uint8_t> file = TempAppData::ReadBytes(GetSaveFilePath());
  if (file.size() != kSaveFileSize || !IsSaveImageValid(file.data())) {
    std::fprintf(stderr, "closing the window on the %s left no loadable save (%zu bytes)\n", TargetName(target),
                 file.size());
    return kChecksFailed;
  }
  return WriteMark(g_run.atClose) ? 0 : kChecksFailed;
}

// The next start: the main menu offers Continue, and Continue resumes the trip
// on the road as it was at the close.
int ContinueScenario() {
  TripMark closed;
  if (!ReadMark(closed)) {
    std::fprintf(stderr, "no trip noted at the close\n");
    return kChecksFailed;
  }
  g_run = Run{};
  g_driveOn = DriveOn{};
  const int code = RunTripScenario(ContinueHook, {.button = kContinueButton}, 6000 + 60 * 210,
                                   [] { return "resumed " + std::to_string(g_run.resumed ? 1 : 0); });
  if (code != 0) return code;
  std::fprintf(stderr, "at the close: %s\nresumed:      %s (state %d)\n", closed.Describe().c_str(),
               g_run.resumedMark.Describe().c_str(), g_run.resumedState);
  if (!g_run.continueOffered) {
    std::fprintf(stderr, "the main menu did not offer Continue\n");
    return kChecksFailed;
  }
  if (!g_run.resumed || !g_driveOn.Reached()) return kChecksFailed;
  return g_run.resumedMark == closed ? 0 : kChecksFailed;
}

class ClosedWindowRunTest : public ScenarioFixture<::testing::TestWithParam<Target>> {};

TEST_P(ClosedWindowRunTest, TheClosedWindowKeepsTheTripAndContinueResumesItOnTheRoad) {
  EXPECT_EXIT(std::exit(CloseScenario(GetParam())), ::testing::ExitedWithCode(0), "");
  // The second start reads the files the first one wrote (the same user folder).
  EXPECT_EXIT(std::exit(ContinueScenario()), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(OverTheTrip, ClosedWindowRunTest,
                         ::testing::Values(Target::Milestone, Target::NewPassenger, Target::Obituary),
                         [](const ::testing::TestParamInfo<Target>& info) {
                           switch (info.param) {
                             case Target::Milestone: return std::string("MilestonePicture");
                             case Target::NewPassenger: return std::string("NewPassengerPicture");
                             case Target::Obituary: return std::string("ObituaryNotice");
                           }
                           return std::string("Unknown");
                         });

}  // namespace
}  // namespace closed_window_run_test
