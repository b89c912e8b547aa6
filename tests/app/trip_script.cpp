#include "tests/app/trip_script.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/app/display_modes.h"
#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/app/win_main.h"
#include "engine/edition.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "platform/platform.h"
#include "driving/hud_state.h"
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

int RunTripScenario(void (*frameHook)(int), apptest::MenuRoute route, int safetyFrames,
                    const std::function<std::string()>& describe) {
  if (!EnterGameFolder()) return kNoPack;
  ClearSteps();
  std::string name = kIsExtendedEdition ? "GorevanePlus" : "Gorevane";
  char* argv[] = {name.data(), nullptr};
  SetShellFrameHook(frameHook);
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
