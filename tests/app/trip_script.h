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

struct CarTemplate;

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

// The ramming policy of the opening-stage bot, for one frame on the road: get
// alongside the lead car on its side away from the nearer road edge, level with
// it, and steer into it, pushing it off the road; keep clear of the edges
// otherwise (with no lead car on the road, wait in the middle, low on the
// screen); with a gunner aboard, fire at the lead car. The keys to hold (never
// both of a pair) and where to fire.
struct RamWish {
  bool left = false, right = false, up = false, down = false;
  bool fire = false;
  float fireX = 0.0f, fireY = 0.0f;
};
RamWish RamEnemyCar(int slot);
inline RamWish RamLeadCar() { return RamEnemyCar(0); }
// A car's drawn width and height in screen units (a stand-in size before its
// picture is there).
float CarWidth(const CarTemplate& c);
float CarHeight(const CarTemplate& c);
// Whether the game takes the car for a wreck, by the car's own check with its
// hull put back after: that check wrecks a car with a zone gone and props up
// the loot car's and the jalopy's zones while they are in view, and a policy
// that only looks must leave the game as its keys alone would.
bool IsWreck(CarTemplate& c);
// The other way to see a stage out: keep clear of the lead car, on the road's
// other half and on the screen, until the stage's time runs out and the lead
// car gets away (no firing).
RamWish KeepClearOfLeadCar();
// Rams while the car's weakest hull zone holds more than a third of its most,
// keeps clear after that.
RamWish RamOrKeepClear();
// The careful way to see a stage out, for a car that loses a shove side by
// side (against a lead car that cuts what drives beside it, say): no ramming
// and no firing, only trailing the lead car in its lane, a little more than a
// car's length behind it (ahead of it when it drives too low on the screen for
// that), so that it can neither draw level nor push the car off the screen,
// until the stage's time runs out and it gets away. Beside it, the car first
// moves a lane's width away from it and gets clear along the road before it
// lines up again. With no lead car on the road, it waits in the middle, low
// on the screen.
RamWish TrailLeadCar();
// The other careful way, for a car that is carried down the screen and off it
// while it keeps to the lead car's lane: no ramming and no firing, only
// driving a lane's width beside the lead car (to its right, or to its left near
// the road's right edge), a little below the middle of the screen, until the
// stage's time runs out and it gets away. With no lead car on the road, it
// waits in the middle of the road.
RamWish KeepALaneFromLeadCar();

// A resumed trip driven on by input alone until it reaches the next stage: the
// paused road is resumed by the pause panel's Continue, the stage is played by
// a policy's keys (RamOrKeepClear unless told) until it is won or its time runs out
// and its enemies get away, and the left route sign is clicked once the signs
// are in. The frames of the stage are run whole but not rasterised (nobody
// looks at them). Start() once the trip is
// back, Step() every frame after; Step() is true once the next stage's road or
// the stop the sign led to is on screen and settled, and fails the run when
// the car is wrecked or the signs do not come.
class DriveOn {
 public:
  // How the stage is played: by the keys of a policy (RamOrKeepClear, or
  // KeepALaneFromLeadCar), or left alone (the hands off the keys) until it
  // runs out.
  enum class Hands { RamOrKeepClear, KeepALane, Off };
  void Start(Hands hands = Hands::RamOrKeepClear);
  bool Step();
  bool Reached() const { return reached_; }
  int StageAtStart() const { return stage_; }
  // The screen reached (a road screen or a stop), 0 before.
  int ScreenReached() const { return screen_; }

 private:
  void Hold(int vk, bool down);
  void Rasterise(bool on);

  Hands hands_ = Hands::RamOrKeepClear;
  int stage_ = -1;
  int frames_ = 0;
  bool held_[256] = {};
  bool firing_ = false;
  int lastFire_ = -100;
  bool clicked_ = false;
  bool reached_ = false;
  int screen_ = 0;
};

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
