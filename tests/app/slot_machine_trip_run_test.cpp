// The slot machine played through the real shell, headless, in each edition,
// by input alone once the trip is on the road: a new trip on the first car;
// the first stage beaten with no stop at its fork; the second (an odd stage)
// beaten with SLOT! on both signs and the left one clicked; at the machine the
// bet raised by clicks, the focus moved onto the spin button by the arrow keys,
// a spin started and stopped early by a second click, the focus moved down onto
// the leave button and clicked; the next stage starts with the winnings.
//
// The script chooses where the reels stop (three sevens) once the spin has
// begun, so that the run does not hang on the dice; everything the player does
// is posted to the window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/app/win_main.h"
#include "engine/edition.h"
#include "driving/hud_state.h"
#include "stops/slot_machine.h"
#include "tests/app/app_test_support.h"
#include "tests/app/trip_script.h"
#include "trip/trip_state.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace slot_machine_trip_run_test {
namespace {

using namespace tripscript;

constexpr int kKeyRight = 0x27, kKeyDown = 0x28;
constexpr int kMoneyAtEntry = 500;
constexpr int kBet = 5;
// Three sevens pay ten stakes.
constexpr int kSevens = 2, kSevensPay = 10;

SlotMachineState& M() { return GetSlotMachineState(); }

enum class Phase {
  Menus,
  FirstStage,   // stage 0: beaten with no stop at the fork
  SecondStage,  // stage 1: beaten with SLOT! on the signs
  ChooseSlot,   // the left board clicked
  Playing,      // at the machine: the script's input, then the way out
  CheckStage,   // the next stage's first frames on the road
  Done,
};

struct Run {
  Phase phase = Phase::Menus;
  int roadFrames = 0;
  int moneyAtLeave = -1;
  bool paid = false;
  bool checked = false;
} g_run;

// The bet raised to 5 by four clicks on plus; the arrow keys put the cursor on
// the spin button; a spin, stopped by the next click on three sevens; the focus
// down onto leave, and out.
void QueuePlay() {
  for (int i = 0; i < kBet - 1; ++i) QueueClick([]() -> const BoxedSprite& { return M().buttons.plus; });
  Queue([] { Check(M().bet == kBet, "four clicks on plus make a bet of 5"); });
  QueueKey(kKeyRight);
  QueueKey(kKeyRight);
  Queue([] { Check(M().navIndex == kSlotNavSpin, "two steps right put the focus on the spin button"); });
  QueueClick([]() -> const BoxedSprite& { return M().buttons.spin; });
  Queue([] {
    Check(M().spinning, "the click on spin starts a spin");
    Check(GetMoney() == kMoneyAtEntry - kBet, "the spin takes the bet");
    for (int i = 0; i < kSlotReelCount; ++i) {
      M().reelSymbol[i] = kSevens;
      M().reelTarget[i] = std::floor(M().reelTarget[i]) + static_cast<float>(kSevens) / kSlotSymbolCount;
    }
  });
  QueueWait(20);
  QueueClick([]() -> const BoxedSprite& { return M().buttons.spin; });
  Queue([] {
    Check(!M().spinning, "a click during the spin stops the reels");
    Check(GetMoney() == kMoneyAtEntry - kBet + kSevensPay * kBet, "three sevens pay ten stakes at once");
    g_run.paid = true;
  });
  QueueKey(kKeyDown);
  Queue([] {
    Check(M().navIndex == kSlotNavLeave, "down from spin puts the focus on leave");
    g_run.moneyAtLeave = GetMoney();
  });
  QueueClick([]() -> const BoxedSprite& { return M().buttons.leave; });
}

void Hook(int frame) {
  PlayNextStep();
  const int state = GetScreenState();
  TracePhase(frame, static_cast<int>(g_run.phase));
  switch (g_run.phase) {
    case Phase::Menus:
      if (state == ScreenState::Driving && !IsScreenChangePending()) {
        g_run.phase = Phase::FirstStage;
        g_run.roadFrames = 0;
        return;
      }
      StepMenus(frame);
      return;
    case Phase::FirstStage:
    case Phase::SecondStage: {
      if (!IsRoadScreen(state)) return;
      if (++g_run.roadFrames < 30) return;
      const bool second = g_run.phase == Phase::SecondStage;
      BeatStage(second ? kForkSlot : 0u);
      if (!SignsReady()) return;
      Check(GetStageNumber() == (second ? 1 : 0), "the fork of stage " + std::to_string(second ? 1 : 0));
      QueueClick([]() -> const BoxedSprite& { return RouteSigns.board[0]; });
      g_run.phase = second ? Phase::ChooseSlot : Phase::SecondStage;
      g_run.roadFrames = -30;  // the next stage's road comes after the fade
      return;
    }
    case Phase::ChooseSlot:
      if (state != ScreenState::SlotMachine || IsScreenChangePending() || GetFadeLevel() < 1.0f || !StepsDone())
        return;
      Check(M().bet == 1, "the machine starts at a bet of 1");
      SetMoney(kMoneyAtEntry);
      QueuePlay();
      g_run.phase = Phase::Playing;
      return;
    case Phase::Playing:
      if (IsRoadScreen(state) && !IsScreenChangePending() && StepsDone()) {
        g_run.phase = Phase::CheckStage;
        g_run.roadFrames = 0;
      }
      return;
    case Phase::CheckStage:
      if (!IsRoadScreen(state) || ++g_run.roadFrames < 5) return;
      Check(g_run.paid, "the spin was paid");
      Check(GetStageNumber() == 2, "the next stage is stage 2");
      Check(GetMoney() == g_run.moneyAtLeave, "the winnings came along to the road");
      g_run.checked = true;
      g_run.phase = Phase::Done;
      RequestQuit();
      return;
    case Phase::Done: return;
  }
}

int SlotTripScenario() {
  g_run = Run{};
  const int code = RunTripScenario(Hook, {.button = kNewTripButton}, 6000, PhaseOf(g_run.phase));
  if (code != 0) return code;
  return g_run.checked ? 0 : kChecksFailed;
}

class SlotMachineTripRunTest : public ScenarioTest {};

TEST_F(SlotMachineTripRunTest, ASpinOnAnOddStagesForkByMouseAndKeysPaysIntoTheNextStage) {
  EXPECT_EXIT(std::exit(SlotTripScenario()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace slot_machine_trip_run_test
