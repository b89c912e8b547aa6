#include "tests/app/trip_script.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/app/display_modes.h"
#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/app/win_main.h"
#include "engine/assets/asset_pack.h"
#include "engine/edition.h"
#include "actors/passenger.h"
#include "cars/car_objects.h"
#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "platform/platform.h"
#include "driving/driving_screen.h"
#include "driving/hud_state.h"
#include "platform/gfx.h"
#include "tests/app/app_test_support.h"
#include "trip/encounter_state.h"
#include "trip/trip_state.h"

namespace tripscript {
namespace {

std::string g_failure;
std::vector<std::function<void()>> g_steps;
size_t g_nextStep = 0;
apptest::MenuWalk g_walk;
int g_tracedPhase = -1;
int g_tracedState = -1;

// Names the user folder of the running test to its death-test children.
constexpr const char* kSharedFolderVariable = "GV_TRIP_SCENARIO_FOLDER";

// The client pixel at which the picture shows the point (x, y) of the screen,
// whatever the display mode's letterboxing.
intptr_t Where(float x, float y) {
  int px = 0, py = 0;
  ScreenUnitsToClientPixel(x, y, ClientWidth, ClientHeight, &px, &py);
  return static_cast<intptr_t>(plat::MakeLong(static_cast<uint16_t>(px), static_cast<uint16_t>(py)));
}

std::string GameFolder() {
  const char* binary = std::getenv("GV_BINARY_DIR");
  return binary ? std::string(binary) + "/game" : std::string();
}

}  // namespace

const std::string& Failure() { return g_failure; }

void Fail(const std::string& what) {
  if (g_failure.empty()) g_failure = what;
  std::fprintf(stderr, "check failed: %s (screen %d)\n", what.c_str(), GetScreenState());
  RequestQuit();
}

void Check(bool ok, const std::string& what) {
  if (!ok) Fail(what);
}

void PostMove(float x, float y) { plat::PostMessage({plat::kMsgMouseMove, 0, Where(x, y)}); }
void PostDown(float x, float y) { plat::PostMessage({plat::kMsgLButtonDown, 1, Where(x, y)}); }
void PostUp(float x, float y) { plat::PostMessage({plat::kMsgLButtonUp, 0, Where(x, y)}); }

void ClearSteps() {
  g_failure.clear();
  g_tracedPhase = g_tracedState = -1;
  g_steps.clear();
  g_nextStep = 0;
}
bool StepsDone() { return g_nextStep >= g_steps.size(); }
void PlayNextStep() {
  if (g_nextStep < g_steps.size()) g_steps[g_nextStep++]();
}
void Queue(std::function<void()> step) { g_steps.push_back(std::move(step)); }
void QueueWait(int frames) {
  for (int i = 0; i < frames; ++i) Queue([] {});
}
void QueueClick(WidgetFn widget) {
  Queue([widget] { PostMove(widget().x, widget().y); });
  Queue([widget] { PostDown(widget().x, widget().y); });
  Queue([widget] { PostUp(widget().x, widget().y); });
  QueueWait(2);
}
void QueueClickAt(float x, float y) {
  Queue([x, y] { PostMove(x, y); });
  Queue([x, y] { PostDown(x, y); });
  Queue([x, y] { PostUp(x, y); });
  QueueWait(2);
}
void QueueDrag(WidgetFn from, WidgetFn to) {
  Queue([from] { PostMove(from().x, from().y); });
  Queue([from] { PostDown(from().x, from().y); });
  Queue([from, to] { PostMove(0.5f * (from().x + to().x), 0.5f * (from().y + to().y)); });
  Queue([to] { PostMove(to().x, to().y); });
  Queue([to] { PostUp(to().x, to().y); });
  QueueWait(2);
}
void QueueKey(int vk) {
  Queue([vk] { apptest::PostKey(vk); });
  QueueWait(2);
}
void QueueWaitForPicture(int frames) {
  const int shown = std::min(frames, apptest::kFramesShownBeforePicture);
  QueueWait(frames - shown);
  if (shown == 0) return;
  Queue([] { apptest::ShowFrames(true); });
  QueueWait(shown - 1);
}

void BeatStage(unsigned forkStops) {
  for (int i = 0; i < 8; ++i) CurrentEncounter.forkStopFlags[i] = (forkStops >> i) & 1u;
  if (IsStageOver()) return;
  const int count = GetEnemyCarCount() > 0 ? GetEnemyCarCount() : 1;
  SetEnemyCarCount(count);
  for (int s = 0; s < count; ++s) {
    EnnemyCar& car = EnnemyCars[s];
    car.hull.SetAllZones(0.0f);
    car.widget.y = 1.6f;
    car.widget.FitBoxToTexture();
  }
}

bool SignsReady() {
  return IsStageOver() && RouteSigns.slide >= 1.0f && GetStageEndTime() >= 2.0f && StepsDone();
}

float CarWidth(const CarTemplate& c) { return c.widget.texture ? c.widget.texture->scaledWidth : 0.1f; }
float CarHeight(const CarTemplate& c) { return c.widget.texture ? c.widget.texture->scaledHeight : 0.2f; }

bool IsWreck(CarTemplate& c) {
  const CarHull hull = c.hull;
  const bool wreck = c.CheckWrecked();
  c.hull = hull;
  return wreck;
}

namespace {

bool HasGunner(const PlayerCar& p) {
  for (int s = 1; s < 4; ++s) {
    const Passenger* m = p.seat[s];
    if (m && m->active && !m->dead && m->health > 0.0f && m->weapon != 68) return true;
  }
  return false;
}
}  // namespace

RamWish RamEnemyCar(int slot) {
  const PlayerCar& p = PlayerCarObject;
  EnnemyCar& e = EnnemyCars[slot];
  const float px = p.widget.x, py = p.widget.y;
  const float pw = CarWidth(p), ph = CarHeight(p);
  bool left = false, right = false, up = false, down = false;
  RamWish w;
  const bool enemyThere = CurrentRun.enemyArrived[slot] && !IsWreck(e) && e.widget.y > -0.2f && e.widget.y < 1.2f;
  if (!enemyThere) {
    // Wait in the middle of the road, low on the screen.
    left = px > 0.52f;
    right = px < 0.48f;
    up = py > 0.72f;
    down = py < 0.62f;
  } else {
    const float ex = e.widget.x, ey = e.widget.y;
    const float ew = CarWidth(e);
    const bool towardLeft = ex < 0.5f;
    const float touch = 0.5f * (pw + ew);
    // Level with the lead car, within the car's reach of the screen.
    const float top = ph * 0.25f + 0.01f, bottom = 1.0f - ph * 0.25f - 0.01f;
    const float wantY = std::clamp(ey, top, bottom);
    up = py > wantY + 0.015f;
    down = py < wantY - 0.015f;
    const bool level = std::fabs(py - ey) < 0.5f * ph;
    const bool onInnerSide = towardLeft ? px > ex + 0.25f * touch : px < ex - 0.25f * touch;
    if (!onInnerSide) {
      // On the wrong side: back to the inner side, clear of the car.
      const float wantX = towardLeft ? ex + touch + 0.03f : ex - touch - 0.03f;
      left = px > wantX + 0.01f;
      right = px < wantX - 0.01f;
      if (level) {
        // Side by side on the wrong side: drop back before crossing over.
        down = py < bottom;
        up = false;
      }
    } else if (level) {
      // Side by side: push it toward the edge.
      left = towardLeft;
      right = !towardLeft;
    } else {
      // Line up beside it, a little clear of its side.
      const float wantX = towardLeft ? ex + touch + 0.01f : ex - touch - 0.01f;
      left = px > wantX + 0.01f;
      right = px < wantX - 0.01f;
    }
    // Never off the road ourselves.
    if (px < 0.23f) left = false;
    if (px > 0.77f) right = false;
    w.fire = HasGunner(p);
    w.fireX = ex;
    w.fireY = ey;
  }
  w.left = left && !right;
  w.right = right && !left;
  w.up = up && !down;
  w.down = down && !up;
  return w;
}

RamWish KeepClearOfLeadCar() {
  const PlayerCar& p = PlayerCarObject;
  EnnemyCar& e = EnnemyCars[0];
  const float px = p.widget.x, py = p.widget.y;
  const float pw = CarWidth(p), ph = CarHeight(p);
  float wantX = 0.5f, wantY = 0.7f;
  const bool enemyThere = CurrentRun.enemyArrived[0] && !IsWreck(e) && e.widget.y > -0.2f && e.widget.y < 1.2f;
  if (enemyThere) {
    const float ex = e.widget.x, ey = e.widget.y;
    // The half of the road the lead car is not on.
    wantX = ex < 0.5f ? 0.7f : 0.3f;
    // Close beside it: away from it up or down the screen as well.
    const bool near = std::fabs(px - ex) < 0.5f * (pw + CarWidth(e)) + 0.05f && std::fabs(py - ey) < ph + 0.05f;
    if (near) wantY = ey < py ? std::min(py + 0.2f, 0.85f) : std::max(py - 0.2f, 0.3f);
  }
  RamWish w;
  w.left = px > wantX + 0.02f && px > 0.25f;
  w.right = px < wantX - 0.02f && px < 0.75f;
  w.up = py > wantY + 0.02f;
  w.down = py < wantY - 0.02f;
  return w;
}

RamWish RamOrKeepClear() {
  const PlayerCar& p = PlayerCarObject;
  float weakest = p.hull.Maximum();
  for (float z : p.hull.Zones()) weakest = std::min(weakest, z);
  return weakest > p.hull.Maximum() / 3.0f ? RamLeadCar() : KeepClearOfLeadCar();
}

namespace {
// The keys that bring a car at (px, py) to (wantX, wantY), each held while the
// car is more than a step's slack off on its axis.
RamWish SteerTo(float px, float py, float wantX, float wantY) {
  constexpr float kSlack = 0.015f;
  RamWish w;
  w.left = px > wantX + kSlack;
  w.right = px < wantX - kSlack;
  w.up = py > wantY + kSlack;
  w.down = py < wantY - kSlack;
  return w;
}
}  // namespace

RamWish TrailLeadCar() {
  const PlayerCar& p = PlayerCarObject;
  const EnnemyCar& e = EnnemyCars[0];
  const float px = p.widget.x, py = p.widget.y;
  const float ph = CarHeight(p);
  // The car wholly on the screen and on the road, clear of its edges.
  const float top = 0.5f * ph + 0.03f, bottom = 1.0f - 0.5f * ph - 0.03f;
  float wantX = 0.5f, wantY = 0.7f;
  // Read only (the wreck test of the car's update is not called), so that the
  // input this policy gives plays the same game again when replayed alone.
  const bool enemyThere = CurrentRun.enemyArrived[0] && !e.hull.AnyZoneGone() && e.widget.y > -0.2f && e.widget.y < 1.2f;
  if (enemyThere) {
    const float ex = e.widget.x, ey = e.widget.y;
    // A little more than the two cars' half lengths apart along the road.
    const float gap = 0.5f * (ph + CarHeight(e)) + 0.02f;
    wantY = ey + gap <= bottom ? ey + gap : ey - gap;
    wantX = ex;
    if (std::fabs(py - ey) < 0.8f * gap) {
      // Beside it: away from it across the road while getting clear along it.
      wantX = px < ex ? ex - 0.2f : ex + 0.2f;
    }
  }
  wantX = std::clamp(wantX, 0.27f, 0.73f);
  wantY = std::clamp(wantY, top, bottom);
  return SteerTo(px, py, wantX, wantY);
}

RamWish KeepALaneFromLeadCar() {
  const PlayerCar& p = PlayerCarObject;
  const EnnemyCar& e = EnnemyCars[0];
  const float px = p.widget.x, py = p.widget.y;
  float wantX = 0.5f;
  const float wantY = 0.6f;
  // Read only, as TrailLeadCar.
  const bool enemyThere = CurrentRun.enemyArrived[0] && !e.hull.AnyZoneGone() && e.widget.y > -0.2f && e.widget.y < 1.2f;
  if (enemyThere) {
    // A lane's width to its right, or to its left where the road ends first.
    constexpr float kLane = 0.22f;
    wantX = e.widget.x + kLane;
    if (wantX > 0.73f) wantX = e.widget.x - kLane;
  }
  return SteerTo(px, py, wantX, wantY);
}

void DriveOn::Hold(int vk, bool down) {
  if (held_[vk] == down) return;
  held_[vk] = down;
  down ? apptest::PostKeyDown(vk) : apptest::PostKeyUp(vk);
}

void DriveOn::Start(Hands hands) {
  *this = DriveOn{};
  hands_ = hands;
  stage_ = GetStageNumber();
}

namespace {
constexpr int kKeyW = 'W', kKeyA = 'A', kKeyS = 'S', kKeyD = 'D';
}  // namespace

// The stage's frames are left unrasterised; the rest are drawn whole. A
// scenario that already leaves out every unseen frame's pixels chooses its own
// rasterised frames (apptest::ShowFrames), so the drive leaves them to it.
void DriveOn::Rasterise(bool on) {
  if (!apptest::DrawsUnseenFrames()) plat::gfx::SetRasterising(on);
}

bool DriveOn::Step() {
  if (reached_) return true;
  ++frames_;
  const int state = GetScreenState();
  const bool settled = !IsScreenChangePending() && GetFadeLevel() >= 1.0f;
  // A stage runs out after three minutes of its own time: a little more than
  // that at 60 frames a second, with the signs' slide, is the limit.
  if (frames_ > 60 * 200) {
    Fail("the resumed trip did not reach the next stage by input alone");
    return false;
  }
  if (state == ScreenState::VictimsList || IsPlayerWrecked()) {
    Fail("the car was wrecked on the resumed road");
    return false;
  }
  if (clicked_ && settled && !IsRoadScreen(state)) {
    reached_ = true;
  } else if (settled && IsRoadScreen(state) && GetStageNumber() > stage_) {
    reached_ = true;
  }
  if (reached_) {
    screen_ = state;
    Rasterise(true);
    std::fprintf(stderr, "driven on from stage %d to screen %d, stage %d, in %d frames\n", stage_, state,
                 GetStageNumber(), frames_);
    return true;
  }
  if (!IsRoadScreen(state) || IsScreenChangePending()) {
    Rasterise(true);
    return false;
  }
  if (IsPaused()) {
    Rasterise(true);
    if (StepsDone()) {
      QueueClick([]() -> const BoxedSprite& { return GetPauseButton(0); });
      QueueWait(10);
    }
    return false;
  }
  if (IsStageOver()) {
    // Won or run out: hands off until the signs are in, then the left board.
    for (int vk : {kKeyW, kKeyA, kKeyS, kKeyD}) Hold(vk, false);
    if (firing_) {
      PostUp(0.5f, 0.5f);
      firing_ = false;
    }
    if (!clicked_ && SignsReady()) {
      Rasterise(true);
      clicked_ = true;
      QueueClick([]() -> const BoxedSprite& { return RouteSigns.board[0]; });
      return false;
    }
    Rasterise(clicked_);
    return false;
  }
  Rasterise(false);
  if (hands_ == Hands::Off) return false;
  const RamWish w = hands_ == Hands::KeepALane ? KeepALaneFromLeadCar() : RamOrKeepClear();
  if (w.fire && CurrentRun.drivingFrameCount - lastFire_ >= 6) {
    lastFire_ = CurrentRun.drivingFrameCount;
    PostMove(w.fireX, w.fireY);
    if (!firing_) PostDown(w.fireX, w.fireY);
    firing_ = true;
  }
  Hold(kKeyA, w.left);
  Hold(kKeyD, w.right);
  Hold(kKeyW, w.up);
  Hold(kKeyS, w.down);
  return false;
}

bool HasGamePack() {
  const std::string game = GameFolder();
  return !game.empty() && apptest::FileExists(game + "/" + kAssetPackFileName);
}

bool EnterGameFolder() { return HasGamePack() && ::chdir(GameFolder().c_str()) == 0; }

void PushWindowClose() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  e.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(MainWindow));
  SDL_PushEvent(&e);
}

void TracePhase(int frame, int phase) {
  const int state = GetScreenState();
  if (phase == g_tracedPhase && state == g_tracedState) return;
  std::fprintf(stderr, "frame %d: phase %d, screen %d, stage %d\n", frame, phase, state, GetStageNumber());
  g_tracedPhase = phase;
  g_tracedState = state;
}

apptest::MenuWalk& Walk() { return g_walk; }

bool StepMenus(int frame) {
  if (IsScreenChangePending() || frame % 4 != 3 || GetFadeLevel() < 1.0f) return false;
  g_walk.Step();
  return true;
}

namespace {
void (*g_scenarioHook)(int) = nullptr;

// The scenario's hook, after a first frame that waits until the whole pack is in
// memory (waiting for the disk, not drawing frames): the front end then opens
// at the same frame whatever the disk's speed, and the same script plays the
// same trip.
void ScenarioFrameHook(int frame) {
  if (frame == 0)
    while (!HasAssetPackLoaderEnded()) plat::SleepMs(2);
  if (g_scenarioHook != nullptr) g_scenarioHook(frame);
}
}  // namespace

int RunTripScenario(void (*frameHook)(int), apptest::MenuRoute route, int safetyFrames,
                    const std::function<std::string()>& describe) {
  if (!EnterGameFolder()) return kNoPack;
  ClearSteps();
  std::string name = kIsExtendedEdition ? "GorevanePlus" : "Gorevane";
  char* argv[] = {name.data(), nullptr};
  g_scenarioHook = frameHook;
  SetShellFrameHook(ScenarioFrameHook);
  SetShellFrameLimit(safetyFrames);
  apptest::UseShellTestClock();
  g_walk = apptest::MenuWalk(route);
  const int code = GameMain(1, argv);
  if (code != 0) return code;
  if (!Failure().empty()) return kChecksFailed;
  if (GetShellFramesDrawn() >= safetyFrames) {
    const std::string where = describe ? describe() + ", " : std::string();
    std::fprintf(stderr, "frame limit hit in %sscreen %d\n", where.c_str(), GetScreenState());
    return kFrameLimitHit;
  }
  return 0;
}

bool UseScenarioUserFolder(std::string& folder) {
  folder = apptest::UseTemporaryUserFolder();
  if (const char* shared = std::getenv(kSharedFolderVariable)) {
    std::filesystem::remove(folder);
    folder = shared;
    ::setenv("APPDATA", shared, 1);
    return false;
  }
  ::setenv(kSharedFolderVariable, folder.c_str(), 1);
  return true;
}

void ReleaseScenarioUserFolder(const std::string& folder) {
  ::unsetenv(kSharedFolderVariable);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace tripscript
