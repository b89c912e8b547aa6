// The options screen played through the real shell, headless, in each edition:
// the main menu's Options button, then a click on each display-mode button, at
// its centre and just inside its upper and lower edges. Each click switches the
// real window once, to that button's mode: its stored mode, its size and its
// place on the desktop. Then Back leads to the main menu and the game quits.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/display_modes.h"
#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "platform/platform.h"
#include "screens/options_screen.h"
#include "tests/app/app_test_support.h"
#include "tests/app/trip_script.h"
#include "trip/options_state.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace options_run_test {
namespace {

using namespace tripscript;

struct Run {
  bool onOptions = false;
  int clicksChecked = 0;
  bool backAtMenu = false;
} g_run;

// The window as mode `mode` makes it: the geometry the mode computes, centred
// on the desktop.
void CheckWindowIn(int mode, const std::string& where) {
  Check(GetDisplayMode() == mode, "the mode stored after a click " + where);
  int w = 0, h = 0;
  SizeForDisplayMode(mode);
  GetWindowSize(&w, &h);
  const plat::Rect outer = plat::GetWindowOuterRect(MainWindow);
  const plat::Rect desktop = plat::GetDesktopRect();
  Check(outer.Width() == w && outer.Height() == h, "the window has the mode's size after a click " + where);
  Check(outer.left == (desktop.Width() - w) / 2 && outer.top == (desktop.Height() - h) / 2,
        "the window is centred after a click " + where);
  if (mode >= 2) Check(w == desktop.Width() && h == desktop.Height(), "a borderless mode covers the desktop");
  ++g_run.clicksChecked;
}

// Each mode button's centre and the points just inside its upper and lower
// edges, in an order where every click changes the mode.
void QueueModeClicks() {
  const int order[] = {0, 3, 1, 2, 0, 2, 3, 1, 3, 0};
  const float where[] = {0.5f, 0.08f, 0.92f, 0.5f, 0.08f, 0.92f, 0.08f, 0.92f, 0.92f, 0.5f};
  for (int i = 0; i < 10; ++i) {
    const int mode = order[i];
    const float along = where[i];
    // The buttons stand still: their boxes, placed by the screen's first
    // frames, are where the clicks will land.
    const Rect r = GetOptionsWidget(kOptionsMode0 + mode).box;
    QueueClickAt((r.left + r.right) / 2, r.top + (r.bottom - r.top) * along);
    QueueWait(6);
    Queue([mode, along] { CheckWindowIn(mode, "on mode " + std::to_string(mode) + " at " + std::to_string(along)); });
  }
  QueueClick([]() -> const BoxedSprite& { return GetOptionsWidget(kOptionsBack); });
}

void Hook(int frame) {
  PlayNextStep();
  const int state = GetScreenState();
  if (IsScreenChangePending() || GetFadeLevel() < 1.0f) return;
  if (state == ScreenState::Options && !g_run.onOptions) {
    g_run.onOptions = true;
    QueueWait(10);
    QueueModeClicks();
    return;
  }
  if (state == ScreenState::MainMenu && g_run.onOptions && StepsDone()) {
    g_run.backAtMenu = true;
    RequestQuit();
    return;
  }
  if (state == ScreenState::Options && g_run.onOptions) return;
  StepMenus(frame);
}

int OptionsScenario() {
  g_run = Run{};
  const int code = RunTripScenario(Hook, {.button = kOptionsButton}, 3000, [] {
    return "the options with " + std::to_string(g_run.clicksChecked) + " of 10 clicks checked";
  });
  if (code != 0) return code;
  if (g_run.clicksChecked != 10) {
    std::fprintf(stderr, "%d of 10 clicks checked\n", g_run.clicksChecked);
    return kChecksFailed;
  }
  return g_run.backAtMenu ? 0 : kChecksFailed;
}

class OptionsRunTest : public ScenarioTest {};

TEST_F(OptionsRunTest, EachDisplayModeButtonSwitchesTheWindowOnceToItsMode) {
  EXPECT_EXIT(std::exit(OptionsScenario()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace options_run_test
