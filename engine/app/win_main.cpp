// The game's entry function: start-up in a fixed order, the message and frame
// loop, and the shut-down.
#include "engine/app/win_main.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/builtin_data.h"
#include "engine/app/display_modes.h"
#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/loader_rows.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/edition.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/renderer.h"
#include "engine/store/save_file.h"
#include "engine/store/settings.h"
#include "platform/platform.h"
#include "engine/game_interface.h"
#include "tuning/tuning.h"

namespace {

int g_frameLimit = 0;
int g_framesDrawn = 0;
ShellFrameHook g_frameHook = nullptr;

// Debug builds check every start-up texture loader against the rows the manifest
// gives it, and stop at the first one that is off, naming it: a loader that takes
// a row too many or too few shifts every picture after it onto the wrong row.
// Without a usable renderer registrations take no rows, so nothing is checked.
#ifndef NDEBUG
StartUpLoaderCheck g_loaderCheck;

void StopOnLoaderFault(bool ok) {
  if (ok) return;
  std::fprintf(stderr, "%s\n", g_loaderCheck.fault().c_str());
  std::abort();
}
#endif

void StartTextureLoaders() {
#ifndef NDEBUG
  g_loaderCheck = StartUpLoaderCheck();
#endif
}

void RunTextureLoader(void (*load)(), const char* name) {
  load();
#ifndef NDEBUG
  if (IsRendererUsable()) StopOnLoaderFault(g_loaderCheck.After(name, GetNextAssetRow()));
#else
  (void)name;
#endif
}

// Runs the game's start-up steps of a phase; a named loader is checked against its rows.
void RunGameStartUpPhase(int phase) {
  int count = 0;
  const GameStartUpStep* steps = GetGameStartUpSteps(phase, &count);
  for (int i = 0; steps && i < count; ++i) {
    if (steps[i].loader) {
      RunTextureLoader(steps[i].run, steps[i].loader);
    } else {
      steps[i].run();
    }
  }
}

void FinishTextureLoaders() {
#ifndef NDEBUG
  if (IsRendererUsable()) StopOnLoaderFault(g_loaderCheck.Finish());
#endif
}

// Frame pacing. Vertical sync paces the loop; where it does not hold the loop to
// 60 frames per second (a faster display, or a driver that ignores the swap
// interval) the frame-rate limiter does. Whether present waits is judged from the
// time a frame takes up to its present, averaged over the last frames: at 60 Hz
// with working vsync that is a whole refresh period.
class FramePacer {
 public:
  void Reset() {
    average_ = 0.0;
    lastMark_ = 0;
  }
  // After EndFrame of a drawn frame.
  void AfterPresent(int refreshRate) {
    const uint64_t now = plat::CounterNow();
    if (lastMark_ != 0 && now > lastMark_) {
      const double seconds = static_cast<double>(now - lastMark_) / static_cast<double>(plat::CounterFrequency());
      average_ = average_ == 0.0 ? seconds : average_ * 0.9 + seconds * 0.1;
    }
    if (ShouldLimitFrameRate(refreshRate, average_)) LimitFrameRate();
    lastMark_ = plat::CounterNow();
  }

 private:
  double average_ = 0.0;
  uint64_t lastMark_ = 0;
};

FramePacer g_pacer;

void CreateMainGameWindow() {
  const int mode = GetDisplayMode();
  const uint32_t style = WindowStyleForDisplayMode(mode);
  SizeForDisplayMode(mode);
  int w = 0, h = 0;
  GetWindowSize(&w, &h);
  const plat::Rect desktop = plat::GetDesktopRect();
  int x = (desktop.Width() - w) / 2;
  const int y = (desktop.Height() - h) / 2;
  if (mode == 1) ShiftForTaskbar(&x, y);
  MainWindow = plat::CreateMainWindow("Gorevane", style, x, y, w, h);
}

// One drawn frame.
void RunFrame() {
  BeginFrame();
  if (WindowUsable == 1 && plat::IsForegroundWindow(MainWindow)) ConfineCursor();
  TickFrameTimer();
  PollPads();
  UpdateScreens();
  DrawScreens();
  DrawMouseCursor();
  const int32_t s = GetScreenState();
  if (IsRoadScreen(s)) DrawDrivingOverlay();
  EndFrame();
}

void RunLoop() {
  plat::Message msg{};
  for (;;) {
    bool quitMessage = false;
    if (plat::PeekMessage(msg)) {
      quitMessage = msg.id == plat::kMsgQuit;
      if (!quitMessage) WindowProc(MainWindow, msg);
    } else {
      if (CheckDevice()) {
        if (g_frameHook) g_frameHook(g_framesDrawn);
        RunFrame();
        ++g_framesDrawn;
        if (!NoVsync && !UsesFixedFrameSteps()) g_pacer.AfterPresent(plat::GetDisplayRefreshRate(MainWindow));
        if (g_frameLimit > 0 && g_framesDrawn >= g_frameLimit) RequestQuit();
      }
      UpdateAudio();
      ClearFrameInput();
    }
    if (QuitRequested || quitMessage) break;
  }
}

void ShutDown() {
  SaveSettings();
  SaveEditorLayout();
  StopAssetPackLoader();
  // The loader reads into the pack buffer: wait for it (at most one step) before
  // anything can free that buffer.
  JoinAssetPackLoader();
  SaveAtExit();
  ReleaseRenderer();
  ShutDownAudio();
}

// An exit from inside the display server's error handling may touch neither the
// window nor the graphics device: it keeps the settings, written as a close
// writes them (plain files). The trip is not saved there, as the error may come
// in the middle of a frame's drawing, and its save streams surfaces from the
// graphics device.
void SaveBeforeDisplayErrorExit() {
  SaveSettings();
  SaveEditorLayout();
}

}  // namespace

bool ShouldLimitFrameRate(int refreshRate, double averageFrameSeconds) {
  const bool fastDisplay = refreshRate > 61;
  const bool presentDoesNotWait = averageFrameSeconds < 0.0155;
  return fastDisplay || presentDoesNotWait;
}

bool CommandLineHasNoVsync(int argc, char** argv) {
  bool found = false;
  for (int i = 0; i < argc; ++i) {
    if (argv && argv[i] && std::strstr(argv[i], "-novsync") != nullptr) found = true;
  }
  return found;
}

void InitialiseSystems() {
  GameSrand(static_cast<uint32_t>(GetClockDateSeconds() + static_cast<int64_t>(GetClockMilliseconds())));
  StartAssetPackLoader();
  InitFrameTimer();
  InitRenderer();
  StartAudio();
  DetectKeyboardLayout();
  InitPads();
  StartUpGame();
}

void StartUpGame() {
  // The game's start-up steps, with the engine's fonts and transition picture
  // between its two phases: its loaders run in the order that maps registrations
  // onto the rows of the asset directory.
  StartTextureLoaders();
  RunGameStartUpPhase(0);
  LoadFonts();
  TransitionSprite();
  RunGameStartUpPhase(1);
  FinishTextureLoaders();

  ArrowCursor = CreateEmbeddedTexture(kArrowCursorImage.data, kArrowCursorImage.size, 1);
  GunnerAimCursor = CreateEmbeddedTexture(kGunnerAimCursorImage.data, kGunnerAimCursorImage.size, 3);
  PlainAimCursor = CreateEmbeddedTexture(kPlainAimCursorImage.data, kPlainAimCursorImage.size, 3);
  HandCursor = CreateEmbeddedTexture(kHandCursorImage.data, kHandCursorImage.size, 3);

  // The game itself: the player's car, the decks and bags, a fresh trip.
  SetUpGameAtStartUp();
  InitSaveData();
  if constexpr (kIsExtendedEdition) MeasureTextureBrowser();
}

int GameMain(int argc, char** argv) {
  ResetShellState();
  g_framesDrawn = 0;
  g_pacer.Reset();

  TuningEditorStartup();
  ApplyBakedTuningValues();
  LoadSettings();
  if (CommandLineHasNoVsync(argc, argv)) NoVsync = 1;
  SetFrameTimerNoVsync(NoVsync != 0);

  CreateMainGameWindow();
  InitialiseSystems();

  if (ShowRendererError()) {
    // The one error box has been shown; the window is never shown and the settings
    // are not written back. The loader and the audio threads are still stopped
    // before the program ends, as they use memory that is freed at exit.
    StopAssetPackLoader();
    JoinAssetPackLoader();
    ShutDownAudio();
    plat::DestroyMainWindow(MainWindow);
    MainWindow = nullptr;
    return 0;
  }

  // From here on a close writes the settings back, and so does an exit forced
  // by the display server's error handling.
  plat::SetSaveBeforeDisplayErrorExit(SaveBeforeDisplayErrorExit);
  plat::ShowMainWindow(MainWindow);
  RunLoop();
  ShutDown();
  plat::DestroyMainWindow(MainWindow);
  MainWindow = nullptr;
  plat::SetSaveBeforeDisplayErrorExit(nullptr);
  return 0;
}

void SetShellFrameLimit(int frames) { g_frameLimit = frames > 0 ? frames : 0; }
int GetShellFramesDrawn() { return g_framesDrawn; }
void SetShellFrameHook(ShellFrameHook hook) { g_frameHook = hook; }

void ResetShellState() {
  MainWindow = nullptr;
  WindowUsable = 0;
  CursorShown = 0;
  QuitRequested = 0;
  NoVsync = 0;
  ClientWidth = 0;
  ClientHeight = 0;
}
