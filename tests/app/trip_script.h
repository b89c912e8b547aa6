// The input script that the whole-trip scenarios share: the game runs in the
// real shell, and everything the player does is posted to the window as the
// window would post it, one step a frame, so that the game sees a press, a move
// and a release in turn as it would from a hand on the mouse and the keys.
// Also the failure record that ends a scenario, the stage beaten by wrecking
// its enemies with chosen stops at the fork, the game folder with its pack, the
// run of the game itself and the test fixture every scenario shares.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/sprite.h"
#include "tests/app/app_test_support.h"

namespace tripscript {

// The scenario's exit codes besides 0 (passed) and the game's own.
constexpr int kChecksFailed = 3;
constexpr int kFrameLimitHit = 4;
constexpr int kNoPack = 5;

// The first failed check, empty while every check passed. A failure asks the
// game to quit.
const std::string& Failure();
void Fail(const std::string& what);
void Check(bool ok, const std::string& what);

// The mouse as the window reports it, at a point of the screen in 0..1 units.
void PostMove(float x, float y);
void PostDown(float x, float y);
void PostUp(float x, float y);

// The queue of input steps. PlayNextStep, called once a frame from the
// scenario's frame hook, plays the next step.
using WidgetFn = std::function<const BoxedSprite&()>;
void ClearSteps();
bool StepsDone();
void PlayNextStep();
void Queue(std::function<void()> step);
void QueueWait(int frames);
// A click at the centre of a widget as it is placed when the click comes.
void QueueClick(WidgetFn widget);
// A click at a point of the screen.
void QueueClickAt(float x, float y);
// Presses over one widget, moves in two steps to another and lets go there.
void QueueDrag(WidgetFn from, WidgetFn to);
// A key pressed and released (a virtual-key code).
void QueueKey(int vk);
// Waits the frames before a step that reads the frame back: the last
// apptest::kFramesShownBeforePicture of them are rasterised (see
// apptest::ShowFrames); the picture's step ends that with ShowFrames(false).
void QueueWaitForPicture(int frames);

// The window's close button pressed, as the window system reports it.
void PushWindowClose();

// Which stops the fork offers: bit i sets the encounter's fork stop flag i
// (shop left and right, slot machine left and right, roulette left and right,
// laboratory left and right).
constexpr unsigned kForkShop = 0x03, kForkSlot = 0x0C, kForkRoulette = 0x30, kForkLab = 0xC0;
// The stage is beaten: every enemy car is a wreck below the screen, and the
// fork offers the chosen stops. Call each frame until the stage ends, as the
// director may still bring a car in.
void BeatStage(unsigned forkStops);
// True once the stage is over, the route signs have slid in and the queue is
// empty: the moment to click a sign.
bool SignsReady();

// Enters the game folder of the build (GV_BINARY_DIR/game) when its asset pack
// is there; false when it is not.
bool EnterGameFolder();
// True when the build's game folder holds the asset pack.
bool HasGamePack();

// Notes on stderr the frame, the phase, the screen and the stage each time the
// script's phase or the screen changes (the first call of a run notes them).
void TracePhase(int frame, int phase);

// The scenario's walk through the front end; RunTripScenario sets its route.
apptest::MenuWalk& Walk();
// Takes one step of the walk on every fourth frame once the screen has faded
// in and no change of screen is pending; true when a step was taken.
bool StepMenus(int frame);

// Runs the game as a player would start it, in the build's game folder, with
// the frame hook called every frame, the fixed-step clock, the step queue
// emptied and the menu walk on the given route. Returns 0 when the game ended
// by itself within safetyFrames with every check passed, else kNoPack, the
// game's own exit code, kChecksFailed or kFrameLimitHit. describe, when given,
// says where the script stood when the frame limit was hit.
int RunTripScenario(void (*frameHook)(int), apptest::MenuRoute route, int safetyFrames,
                    const std::function<std::string()>& describe = {});

// A describe for RunTripScenario that names the script's phase (an enum or a
// number, read when the limit is hit).
template <class Phase>
std::function<std::string()> PhaseOf(const Phase& phase) {
  return [&phase] { return "phase " + std::to_string(static_cast<int>(phase)); };
}

// The user folder of one scenario test: a fresh temporary folder, or the one
// the test's first set-up named in the environment. True for that first set-up,
// which owns the folder and releases it (removes it) at the test's end.
bool UseScenarioUserFolder(std::string& folder);
void ReleaseScenarioUserFolder(const std::string& folder);

// The fixture of a scenario test: a fresh user folder that the death-test
// children of one test share (each child runs the set-up again and finds the
// folder named in its environment), removed at the test's end; the test is
// skipped when the build has no asset pack. The game's frames are drawn
// without their pixels but where a picture is taken (apptest::DrawUnseenFrames).
// Base is the gtest fixture to extend (a parameterised one, say).
template <class Base = ::testing::Test>
class ScenarioFixture : public Base {
 protected:
  static void SetUpTestSuite() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
  void SetUp() override {
    if (!HasGamePack()) GTEST_SKIP() << "no generated asset pack";
    owner_ = UseScenarioUserFolder(folder_);
    apptest::DrawUnseenFrames();
  }
  void TearDown() override {
    if (owner_) ReleaseScenarioUserFolder(folder_);
  }
  std::string folder_;

 private:
  bool owner_ = false;
};
using ScenarioTest = ScenarioFixture<>;

}  // namespace tripscript
