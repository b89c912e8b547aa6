// The W.S! stop played through the real shell, headless, in each edition, by
// input alone once the trip is on the road: a new trip on the first car; the
// first stage beaten with a slot-machine stop on the left branch, which on this
// even stage is the W.S! stop; the driver's weapon dragged onto the main slot,
// the second seat's into storage, the upgrade pressed and the stop left; the
// next stage starts with the upgraded weapon in the driver's hands. Then a trip
// quit by closing the window while weapons lie on the bench: the save puts them
// back on their seats, and Continue at the next start brings them back there.
//
// The script beats the stage by wrecking the enemies and arms the first two
// seats before the fork, so that the run does not hang on the dice; everything
// the player does at the stop is posted to the window.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/app/win_main.h"
#include "engine/audio/audio.h"
#include "engine/edition.h"
#include "engine/store/save_file.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "platform/platform.h"
#include "driving/hud_state.h"
#include "stops/ws_stop.h"
#include "tests/app/app_test_support.h"
#include "tests/app/trip_script.h"
#include "tests/store/temp_folder.h"
#include "trip/trip_state.h"
#include "tests/support/recording_observer.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace ws_trip_run_test {
namespace {

using namespace tripscript;

// What the script arms the first two seats with, and the bonus steps they carry.
constexpr int kDriverWeapon = 3;
constexpr int kSecondWeapon = 29;  // 9 damage steps, 5 speed steps when melted
const int32_t kDriverBonus = PackWsBonus(15, 0);
const int32_t kSecondBonus = PackWsBonus(1, 2);
constexpr int kSecondCharacter = 5;

WsWidgets& W() { return GetWsStopState().w; }
PlayerCar& Car() { return PlayerCarObject; }

// Points of the bench as widgets for the script: the main slot and an empty
// place of the storage tray.
BoxedSprite Point(float x, float y) {
  BoxedSprite p;
  p.x = x;
  p.y = y;
  return p;
}
const BoxedSprite kMainSlot = Point(0.70f, 0.66f);
const BoxedSprite kStorageTray = Point(0.84f, 0.95f);

enum class Phase {
  Menus,
  BeatStage,  // on the road: wreck the enemies, wait for the signs
  ChooseWs,   // the left board clicked
  Leaving,    // the leave button clicked
  CheckStage, // the next stage's first frames on the road
  Closing,    // the window closed on the bench
  Done,
};

enum class Ending { LeaveButton, CloseWindow };

struct Run {
  Ending ending = Ending::LeaveButton;
  Phase phase = Phase::Menus;
  int roadFrames = 0;
  bool checked = false;
} g_run;

// The driver and a living second passenger, each with a weapon that carries a
// bonus.
void ArmFirstTwoSeats() {
  PlayerCar& car = Car();
  Check(car.HasSeat(1) && car.seat[1] != nullptr, "the first car has a second seat");
  if (!car.HasSeat(1) || car.seat[1] == nullptr) return;
  Passenger& second = *car.seat[1];
  if (second.character == kEmptySeatCharacter || !second.active || second.dead) {
    second.active = 1;
    second.dead = 0;
    second.character = kSecondCharacter;
    second.health = second.maxHealth = 100.0f;
  }
  car.seat[0]->weapon = kDriverWeapon;
  car.seat[0]->upgradeLevel = kDriverBonus;
  second.weapon = kSecondWeapon;
  second.upgradeLevel = kSecondBonus;
}

// The driver's weapon onto the main slot, the second seat's into storage.
void QueueLoadBench() {
  QueueDrag([]() -> const BoxedSprite& { return W().seatCard[0]; }, []() -> const BoxedSprite& { return kMainSlot; });
  QueueDrag([]() -> const BoxedSprite& { return W().seatCard[1]; },
            []() -> const BoxedSprite& { return kStorageTray; });
  Queue([] {
    const WsStopState& ws = GetWsStopState();
    Check(ws.slots[0].weapon == kDriverWeapon && ws.slots[0].origin == 0, "the driver's weapon lies on the main slot");
    Check(ws.slots[1].weapon == kSecondWeapon && ws.slots[1].origin == 1, "the second seat's weapon lies in storage");
    Check(Car().seat[0]->weapon == kNoWeapon && Car().seat[1]->weapon == kNoWeapon, "both seats gave up their weapons");
    Check(IsWsUpgradeAvailable(), "the upgrade is offered");
  });
}

void QueueUpgradeAndLeave() {
  QueueClick([]() -> const BoxedSprite& { return W().upgradeButton; });
  Queue([] {
    const WsSlot& main = GetWsStopState().slots[0];
    Check(ObservedLastUiSound() == kWeaponUpgradeSound, "the upgrade sounds");
    Check(main.weapon == kDriverWeapon && main.bonus == PackWsBonus(20, 5), "the main weapon took 20 and 5 steps");
    Check(GetWsStopState().slots[1].weapon == kNoWeapon, "the stored weapon was melted");
  });
  QueueClick([]() -> const BoxedSprite& { return W().leaveButton; });
}

void Hook(int frame) {
  PlayNextStep();
  const int state = GetScreenState();
  TracePhase(frame, static_cast<int>(g_run.phase));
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
      if (!IsRoadScreen(state) || ++g_run.roadFrames < 30) return;
      BeatStage(kForkSlot);
      if (SignsReady()) {
        Check(GetStageNumber() % 2 == 0, "the fork comes on an even stage");
        ArmFirstTwoSeats();
        QueueClick([]() -> const BoxedSprite& { return RouteSigns.board[0]; });
        g_run.phase = Phase::ChooseWs;
      }
      return;
    case Phase::ChooseWs:
      if (state != ScreenState::WsStop || IsScreenChangePending() || GetFadeLevel() < 1.0f || !StepsDone()) return;
      Check(GetMusicTrack() == kWsMusic, "the stop plays its music");
      QueueLoadBench();
      if (g_run.ending == Ending::LeaveButton) {
        QueueUpgradeAndLeave();
        g_run.phase = Phase::Leaving;
      } else {
        Queue(PushWindowClose);
        g_run.phase = Phase::Closing;
      }
      return;
    case Phase::Leaving:
      if (IsRoadScreen(state) && !IsScreenChangePending() && StepsDone()) {
        g_run.phase = Phase::CheckStage;
        g_run.roadFrames = 0;
      }
      return;
    case Phase::CheckStage: {
      if (!IsRoadScreen(state) || ++g_run.roadFrames < 5) return;
      const Passenger* driver = Car().seat[0];
      const Passenger* second = Car().seat[1];
      Check(GetStageNumber() == 1, "the next stage is stage 1");
      Check(driver != nullptr && driver->weapon == kDriverWeapon && driver->upgradeLevel == PackWsBonus(20, 5),
            "the driver rides on with the upgraded weapon");
      Check(second != nullptr && second->weapon == kNoWeapon, "the melted weapon is gone from the second seat");
      g_run.checked = true;
      g_run.phase = Phase::Done;
      RequestQuit();
      return;
    }
    case Phase::Closing:
      if (state != ScreenState::WsStop) Fail("the window closes on the W.S! stop");
      return;
    case Phase::Done: return;
  }
}

// The first frame of the continued trip: the weapons are on their own seats
// with their own bonuses. Then the trip goes on by input alone to the next
// stage.
DriveOn g_driveOn;

void ContinueHook(int frame) {
  PlayNextStep();
  const int state = GetScreenState();
  if (g_run.checked) {
    if (g_driveOn.Step()) RequestQuit();
    return;
  }
  if (!IsRoadScreen(state) || IsScreenChangePending()) {
    StepMenus(frame);
    return;
  }
  const Passenger* driver = Car().seat[0];
  const Passenger* second = Car().seat[1];
  Check(driver != nullptr && driver->weapon == kDriverWeapon && driver->upgradeLevel == kDriverBonus,
        "the driver's weapon is back in the driver's hands");
  Check(second != nullptr && second->weapon == kSecondWeapon && second->upgradeLevel == kSecondBonus,
        "the second seat's weapon is back in its hands");
  g_run.checked = true;
  g_driveOn.Start();
}

int BenchAndLeaveScenario() {
  g_run = Run{};
  const int code = RunTripScenario(Hook, {.button = kNewTripButton}, 6000, PhaseOf(g_run.phase));
  if (code != 0) return code;
  return g_run.checked ? 0 : kChecksFailed;
}

bool IsLoadableSaveFile() {
  const std::vector<uint8_t> file = TempAppData::ReadBytes(GetSaveFilePath());
  return file.size() == kSaveFileSize && IsSaveImageValid(file.data());
}

int CloseOnTheBenchScenario() {
  g_run = Run{};
  g_run.ending = Ending::CloseWindow;
  const int code = RunTripScenario(Hook, {.button = kNewTripButton}, 6000, PhaseOf(g_run.phase));
  if (code != 0) return code;
  if (g_run.phase != Phase::Closing) return kChecksFailed;
  if (!IsLoadableSaveFile()) {
    std::fprintf(stderr, "closing the window on the stop wrote no loadable save\n");
    return kChecksFailed;
  }
  return 0;
}

int ContinueScenario() {
  g_run = Run{};
  g_driveOn = DriveOn{};
  const int code = RunTripScenario(ContinueHook, {.button = kContinueButton}, 4000 + 60 * 210, PhaseOf(g_run.phase));
  if (code != 0) return code;
  return g_run.checked && g_driveOn.Reached() ? 0 : kChecksFailed;
}

class WsTripRunTest : public ScenarioTest {};

TEST_F(WsTripRunTest, AForkToTheBenchIsPlayedByInputAndTheUpgradedWeaponRidesOn) {
  EXPECT_EXIT(std::exit(BenchAndLeaveScenario()), ::testing::ExitedWithCode(0), "");
}

TEST_F(WsTripRunTest, QuittingOnTheBenchSavesTheWeaponsOnTheirSeatsAndContinueBringsThemBack) {
  EXPECT_EXIT(std::exit(CloseOnTheBenchScenario()), ::testing::ExitedWithCode(0), "");
  // The next start reads the file the first one wrote (same user folder).
  EXPECT_EXIT(std::exit(ContinueScenario()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace ws_trip_run_test
