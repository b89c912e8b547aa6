// The real shell, headless: start-up, the frame loop with injected input, and the
// shut-down, each run in a child process that must end with exit code 0.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/display_modes.h"
#include "trip/options_state.h"
#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/app/win_main.h"
#include "engine/assets/asset_pack.h"
#include "engine/core/frame_timer.h"
#include "engine/edition.h"
#include "engine/store/settings.h"
#include "platform/gfx.h"
#include "platform/platform.h"
#include "screens/front_end.h"
#include "screens/mode_selection.h"
#include "screens/options_screen.h"
#include "engine/render/renderer.h"
#include "trip/trip_state.h"
#include "cars/car_objects.h"
#include "screens/car_selection.h"
#include "tests/app/app_test_support.h"
#include "tests/support/test_pictures.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace shell_run_test {
namespace {

// Exit codes of the child: 0 when every check held.
constexpr int kChecksFailed = 3;
constexpr int kFrameLimitHit = 4;

std::vector<int> g_statesSeen;
std::string g_failure;

void Check(bool ok, const char* what) {
  if (!ok && g_failure.empty()) g_failure = what;
}

void NoteState() {
  const int s = GetScreenState();
  if (g_statesSeen.empty() || g_statesSeen.back() != s) g_statesSeen.push_back(s);
}

using apptest::kKeyEnter;
using apptest::kKeyUp;
using apptest::PostKey;

void PushSdlKey(SDL_Keycode key, SDL_Scancode scan) {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = scan;
    e.key.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(MainWindow));
    SDL_PushEvent(&e);
  }
}

// Runs the shell with a safety limit; the child's exit code.
int RunShell(std::vector<std::string> args, int safetyFrames, ShellFrameHook hook) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  SetShellFrameHook(hook);
  SetShellFrameLimit(safetyFrames);
  apptest::UseShellTestClock();
  const int code = GameMain(static_cast<int>(args.size()), argv.data());
  if (code != 0) return code;
  if (!g_failure.empty()) {
    std::fprintf(stderr, "check failed: %s\n", g_failure.c_str());
    return kChecksFailed;
  }
  if (GetShellFramesDrawn() >= safetyFrames) return kFrameLimitHit;
  return 0;
}

// The game's frames are drawn without their pixels but where a picture is
// taken (apptest::DrawUnseenFrames).
class ShellRunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
  void SetUp() override {
    folder_ = apptest::UseTemporaryUserFolder();
    apptest::DrawUnseenFrames();
  }
  std::string folder_;
};

// Logo -> title -> main menu with Enter; on the main menu, Up moves the focus (and
// the cursor) from Continue to Quit, and Enter there quits.
void MenuFlowHook(int frame) {
  NoteState();
  if (frame == 0) {
    Check(MainWindow != nullptr, "window exists");
    Check(NoVsync == 0, "vsync on without the switch");
    Check(GetScreenState() == ScreenState::Logo, "starts on the logo");
  }
  if (IsScreenChangePending() || frame % 4 != 3) return;
  switch (GetScreenState()) {
    case ScreenState::Logo:
    case ScreenState::Title:
      PostKey(kKeyEnter);
      break;
    case ScreenState::MainMenu:
      if (GetFadeLevel() >= 1.0f) PostKey(GetFocusedMainMenuButton() == kQuitButton ? kKeyEnter : kKeyUp);
      break;
    default:
      break;
  }
}

int MenuFlowScenario() {
  const int code = RunShell({"GorevanePlus"}, 2000, MenuFlowHook);
  if (code != 0) return code;
  const std::vector<int> expected = {1, 2, 3};
  if (g_statesSeen != expected) return kChecksFailed;
  if (QuitRequested != 1) return kChecksFailed;
  return apptest::FileExists(GetSettingsPath()) ? 0 : kChecksFailed;
}

TEST_F(ShellRunTest, MenuFlowWithInjectedKeysQuitsCleanly) {
  EXPECT_EXIT(std::exit(MenuFlowScenario()), ::testing::ExitedWithCode(0), "");
}

// A fresh profile starts a trip from the menu with the keyboard only: S moves
// the focus from Continue to New trip, Enter; Enter on Medium; D to car type 0,
// Enter; a key on the picture page; the trip-start shop leaves at once. On the
// road, the opening stage's lead car arrives within 20 s.
struct TripStartSeen {
  int drivingFrames = 0;
  int money = -1, km = -1, stage = -1;
  float carX = 0.0f, carY = 0.0f;
  bool leadSeen = false;
  double leadTime = 0.0;
} g_tripStart;

// Writes the frame on show as test-output/trip_start_screen_<name>.png.
void WriteFramePicture(const std::string& name) {
  std::vector<uint32_t> argb;
  int width = 0, height = 0;
  if (!ReadBackBuffer(argb, width, height) || width <= 0) {
    std::fprintf(stderr, "the frame for the picture %s could not be read back\n", name.c_str());
    Check(false, "every picture's frame is read back");
    return;
  }
  test_pictures::SaveFrame("trip_start_screen_" + name + (kIsExtendedEdition ? "" : "_base") + ".png", argb, width,
                           height);
}

// Each screen's picture, once, after it has been on show for a second and a half.
constexpr int kScreenPictureFrame = 90;
std::vector<int> g_screensPictured;

bool ScreenPictured(int state) {
  return std::find(g_screensPictured.begin(), g_screensPictured.end(), state) != g_screensPictured.end();
}

void WriteScreenPicture(int state, int framesOnShow) {
  if (framesOnShow != kScreenPictureFrame || ScreenPictured(state)) return;
  g_screensPictured.push_back(state);
  WriteFramePicture(std::to_string(state));
}

// The mode selection's detour: two steps right to Hard, which a fresh profile
// has locked, a picture of it, two steps back to Medium.
struct ModeDetour {
  int step = 0;
  int waited = 0;
  bool sawLocked = false;
} g_detour;

// True while the detour still holds the screen.
bool StepModeDetour(int frame) {
  ModeDetour& d = g_detour;
  if (d.step >= 5) return false;
  if (++d.waited < 30 || frame % 4 != 3) return true;
  d.waited = 0;
  switch (d.step++) {
    case 0:
    case 1:
      PostKey('D');
      break;
    case 2:
      d.sawLocked = GetModeSelectionIndex() == 3 && !IsShownModeUnlocked();
      WriteFramePicture("7_locked");
      break;
    default:
      PostKey('A');
      break;
  }
  return true;
}

apptest::MenuWalk g_tripStartWalk;

// True when the frame about to run may be read back by a picture: the screen's
// picture, the locked mode's, the first frames on the road and the lead car's
// arrival (the frames before a picture are rasterised too).
bool TripStartPictureNear(int state, int framesOnShow) {
  constexpr int ahead = apptest::kFramesShownBeforePicture;
  if (!ScreenPictured(state) && framesOnShow >= kScreenPictureFrame - ahead && framesOnShow < kScreenPictureFrame)
    return true;
  if (state == ScreenState::ModeSelection && g_detour.step == 2 && g_detour.waited + 1 >= 30 - ahead) return true;
  if (state == ScreenState::Driving) return g_tripStart.drivingFrames <= 1 || (!g_tripStart.leadSeen && HasEnemyArrived(0));
  return false;
}

void TripStartHook(int frame) {
  NoteState();
  // Every frame is one fixed step of game time.
  if (frame > 0) Check(GetRawFrameTime() == apptest::kShellFrameStep, "each frame is one fixed step");
  const int state = GetScreenState();
  static int shownState = -1, framesOnShow = 0;
  framesOnShow = state == shownState ? framesOnShow + 1 : 0;
  shownState = state;
  apptest::ShowFrames(TripStartPictureNear(state, framesOnShow));
  WriteScreenPicture(state, framesOnShow);
  if (state == ScreenState::Driving && !IsScreenChangePending()) {
    if (g_tripStart.drivingFrames == 1) WriteFramePicture("9_first");
    if (g_tripStart.drivingFrames++ == 0) {
      g_tripStart.money = GetMoney();
      g_tripStart.km = GetKmLeft();
      g_tripStart.stage = GetStageNumber();
      g_tripStart.carX = PlayerCarObject.widget.x;
      g_tripStart.carY = PlayerCarObject.widget.y;
    }
    // The opening stage's lead car comes in and shows on the screen.
    if (!g_tripStart.leadSeen && HasEnemyArrived(0) && HasEnemyBeenOnScreen(0)) {
      g_tripStart.leadSeen = true;
      g_tripStart.leadTime = GetStageTime();
      WriteFramePicture("9_lead");
    }
    if (g_tripStart.drivingFrames >= 40 && (g_tripStart.leadSeen || GetStageTime() > 25.0)) RequestQuit();
    return;
  }
  // Each screen shows for at least a second and a half, for its picture.
  if (IsScreenChangePending() || frame % 4 != 3 || GetFadeLevel() < 1.0f || framesOnShow < 91) return;
  if (state == ScreenState::ModeSelection && StepModeDetour(frame)) return;
  g_tripStartWalk.Step();
}

int TripStartScenario() {
  // The game reads its pack from the working folder: the generated one.
  if (const char* binary = std::getenv("GV_BINARY_DIR")) {
    const std::string game = std::string(binary) + "/game";
    if (apptest::FileExists(game + "/" + kAssetPackFileName) && ::chdir(game.c_str()) != 0) return kChecksFailed;
  }
  const int code = RunShell({kIsExtendedEdition ? "GorevanePlus" : "Gorevane"}, 30000, TripStartHook);
  if (code != 0) return code;
  const std::vector<int> expected = {1, 2, 3, 7, 8, 6, 23, 9};
  if (g_statesSeen != expected) {
    for (int st : g_statesSeen) std::fprintf(stderr, "state %d\n", st);
    return kChecksFailed;
  }
  const TripStartSeen& t = g_tripStart;
  if (!g_detour.sawLocked) return kChecksFailed;
  if (t.money != 120 || t.km != 666 || t.stage != 0) return kChecksFailed;
  if (PlayerCarObject.playerCarType != 0) return kChecksFailed;
  // The car starts the stage at (0.5, 0.75); the first frame may move it a little.
  if (std::fabs(t.carX - 0.5f) > 0.02f || std::fabs(t.carY - 0.75f) > 0.05f) return kChecksFailed;
  if (!t.leadSeen || t.leadTime > 20.0) {
    std::fprintf(stderr, "lead car seen %d after %.2f s\n", t.leadSeen ? 1 : 0, t.leadTime);
    return kChecksFailed;
  }
  return t.drivingFrames >= 40 ? 0 : kChecksFailed;
}

TEST_F(ShellRunTest, AFreshProfileStartsATripFromTheMenuWithTheKeyboard) {
  EXPECT_EXIT(std::exit(TripStartScenario()), ::testing::ExitedWithCode(0), "");
}

// The main menu shown at once, while the generated pack is still being read:
// the buttons are faint and the loading line shows; the picture is written.
bool g_menuLoadingSeen = false;

void MenuWhileLoadingHook(int frame) {
  if (frame == 0) SwitchScreenNow(ScreenState::MainMenu, false);
  if (frame < 2 || GetScreenState() != ScreenState::MainMenu) return;
  if (IsMainMenuEnabled()) {
    RequestQuit();
    return;
  }
  // The screen fades in: keep the latest loading frame, up to the full fade.
  g_menuLoadingSeen = true;
  if (frame % 8 == 2 || GetFadeLevel() >= 1.0f) WriteFramePicture("3_loading");
  if (GetFadeLevel() >= 1.0f) RequestQuit();
}

int MenuWhileLoadingScenario() {
  if (const char* binary = std::getenv("GV_BINARY_DIR")) {
    const std::string game = std::string(binary) + "/game";
    if (!apptest::FileExists(game + "/" + kAssetPackFileName)) return 0;  // no generated pack here
    if (::chdir(game.c_str()) != 0) return kChecksFailed;
  }
  // How many frames the menu shows while the pack is read depends on what each
  // frame costs: every frame is rasterised, as the game draws it.
  apptest::ShowFrames(true);
  const int code = RunShell({kIsExtendedEdition ? "GorevanePlus" : "Gorevane"}, 600, MenuWhileLoadingHook);
  if (code != 0) return code;
  return g_menuLoadingSeen ? 0 : kChecksFailed;
}

TEST_F(ShellRunTest, TheMainMenuShownWhileThePackIsReadIsNotYetEnabled) {
  EXPECT_EXIT(std::exit(MenuWhileLoadingScenario()), ::testing::ExitedWithCode(0), "");
}

// Keys through SDL's own events: the translation, the procedure and the screens.
void SdlKeysHook(int frame) {
  NoteState();
  if (IsScreenChangePending() || frame % 4 != 3) return;
  switch (GetScreenState()) {
    case ScreenState::Logo:
      PushSdlKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
      break;
    case ScreenState::Title:
      PushSdlKey(SDLK_SPACE, SDL_SCANCODE_SPACE);
      break;
    case ScreenState::MainMenu:
      if (GetFadeLevel() < 1.0f) break;
      if (GetFocusedMainMenuButton() == kQuitButton)
        PushSdlKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
      else
        PushSdlKey(SDLK_UP, SDL_SCANCODE_UP);
      break;
    default:
      break;
  }
}

int SdlKeysScenario() {
  const int code = RunShell({"GorevanePlus"}, 2000, SdlKeysHook);
  if (code != 0) return code;
  const std::vector<int> expected = {1, 2, 3};
  return g_statesSeen == expected && QuitRequested == 1 ? 0 : kChecksFailed;
}

TEST_F(ShellRunTest, SdlKeyEventsDriveTheScreens) {
  EXPECT_EXIT(std::exit(SdlKeysScenario()), ::testing::ExitedWithCode(0), "");
}

// Closing the window: close -> destroy (settings saved) -> quit message.
void CloseHook(int frame) {
  if (frame == 10) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(MainWindow));
    SDL_PushEvent(&e);
  }
  Check(frame <= 11, "the loop ends right after the close");
}

int CloseScenario() {
  apptest::RemoveFile(GetSettingsPath());
  const int code = RunShell({"GorevanePlus"}, 600, CloseHook);
  if (code != 0) return code;
  if (QuitRequested != 0) return kChecksFailed;  // ended by the quit message, not the flag
  return apptest::FileExists(GetSettingsPath()) ? 0 : kChecksFailed;
}

TEST_F(ShellRunTest, WindowCloseSavesAndQuits) {
  EXPECT_EXIT(std::exit(CloseScenario()), ::testing::ExitedWithCode(0), "");
}

// RequestQuit ends the loop at the end of the current turn.
void RequestQuitHook(int frame) {
  if (frame == 5) RequestQuit();
}

int RequestQuitScenario() {
  const int code = RunShell({"GorevanePlus"}, 600, RequestQuitHook);
  if (code != 0) return code;
  return GetShellFramesDrawn() == 6 ? 0 : kChecksFailed;
}

TEST_F(ShellRunTest, RequestQuitEndsTheLoopAfterTheCurrentFrame) {
  EXPECT_EXIT(std::exit(RequestQuitScenario()), ::testing::ExitedWithCode(0), "");
}

// A renderer failure at start-up: one error box, exit code 0, no frame drawn and
// none of the shut-down (the settings are not written back).
int g_errorBoxes = 0;
std::string g_errorText;

int RendererFailureScenario() {
  apptest::RemoveFile(GetSettingsPath());
  plat::SetMessageBoxHook([](const char*, const char* text) {
    ++g_errorBoxes;
    g_errorText = text ? text : "";
  });
  plat::gfx::SetFailureHook([](const char* call) -> plat::gfx::Result {
    return std::strcmp(call, "CreateDevice") == 0 ? plat::gfx::kFailNotAvailable : plat::gfx::kOk;
  });
  const int code = RunShell({"GorevanePlus"}, 600, nullptr);
  plat::gfx::SetFailureHook(nullptr);
  plat::SetMessageBoxHook(nullptr);
  if (code != 0) return code;
  if (g_errorBoxes != 1) return 10 + g_errorBoxes;
  if (g_errorText.find("D902") == std::string::npos) return 20;
  if (GetShellFramesDrawn() != 0) return 21;
  if (MainWindow != nullptr) return 22;
  return apptest::FileExists(GetSettingsPath()) ? 23 : 0;
}

TEST_F(ShellRunTest, RendererFailureShowsOneBoxAndEndsBeforeTheLoop) {
  EXPECT_EXIT(std::exit(RendererFailureScenario()), ::testing::ExitedWithCode(0), "");
}

// Without a settings file the window opens in mode 2: borderless, desktop size.
void DefaultModeHook(int frame) {
  if (frame != 2) return;
  const plat::Rect desktop = plat::GetDesktopRect();
  const plat::Rect outer = plat::GetWindowOuterRect(MainWindow);
  Check(GetDisplayMode() == 2, "mode 2 without a settings file");
  Check(outer.Width() == desktop.Width() && outer.Height() == desktop.Height(), "desktop-sized window");
  Check(ClientWidth == desktop.Width() && ClientHeight == desktop.Height(), "client area is the whole window");
  RequestQuit();
}

int DefaultModeScenario() { return RunShell({"GorevanePlus"}, 600, DefaultModeHook); }

TEST_F(ShellRunTest, NoSettingsFileOpensTheBorderlessDesktopWindow) {
  EXPECT_EXIT(std::exit(DefaultModeScenario()), ::testing::ExitedWithCode(0), "");
}

// With a settings file the window opens in its display mode (here 0, captioned).
void SettingsModeHook(int frame) {
  if (frame != 2) return;
  int w = 0, h = 0;
  GetWindowSize(&w, &h);
  const plat::Rect outer = plat::GetWindowOuterRect(MainWindow);
  const plat::Rect desktop = plat::GetDesktopRect();
  Check(IsSettingsLoaded(), "settings file read");
  Check(GetDisplayMode() == 0, "mode from the file");
  Check(outer.Width() == w && outer.Height() == h, "window of the mode-0 geometry");
  Check(outer.Width() < desktop.Width(), "not the desktop-sized window of mode 2");
  Check(outer.left == (desktop.Width() - w) / 2 && outer.top == (desktop.Height() - h) / 2, "centred");
  RequestQuit();
}

int SettingsModeScenario() {
  CurrentOptions.displayMode = 0;
  SaveSettings();
  CurrentOptions.displayMode = 2;  // the file, not this value, must decide
  return RunShell({"GorevanePlus"}, 600, SettingsModeHook);
}

TEST_F(ShellRunTest, SettingsFileChoosesTheDisplayMode) {
  EXPECT_EXIT(std::exit(SettingsModeScenario()), ::testing::ExitedWithCode(0), "");
}

// A display mode outside 0..3 makes no geometry call: a captioned window of 1280 x 800.
void InvalidModeHook(int frame) {
  if (frame != 2) return;
  int w = 0, h = 0;
  GetWindowSize(&w, &h);
  const plat::Rect outer = plat::GetWindowOuterRect(MainWindow);
  Check(w == 1280 && h == 800, "start geometry kept");
  Check(outer.Width() == 1280 && outer.Height() == 800, "outer size 1280 x 800");
  Check(ClientWidth < 1280 && ClientHeight < 800, "the frame and caption take part of it");
  RequestQuit();
}

int InvalidModeScenario() {
  CurrentOptions.displayMode = 9;
  return RunShell({"GorevanePlus"}, 600, InvalidModeHook);
}

TEST_F(ShellRunTest, InvalidDisplayModeGivesACaptionedDefaultWindow) {
  EXPECT_EXIT(std::exit(InvalidModeScenario()), ::testing::ExitedWithCode(0), "");
}

// "-novsync" reaches the frame timer; a display mode switch at run time resizes.
void NoVsyncHook(int frame) {
  if (frame == 1) {
    Check(NoVsync == 1, "switch seen");
    Check(GetFrameTimerNoVsync(), "frame timer told");
    SwitchDisplayMode(0);
  }
  if (frame == 4) {
    int w = 0, h = 0;
    GetWindowSize(&w, &h);
    const plat::Rect outer = plat::GetWindowOuterRect(MainWindow);
    Check(GetDisplayMode() == 0, "mode stored");
    Check(outer.Width() == w && outer.Height() == h, "window takes the new geometry");
    const int frameW = 2 * plat::GetSystemMetric(plat::Metric::DialogFrameWidth);
    const int frameH = 2 * plat::GetSystemMetric(plat::Metric::DialogFrameHeight) +
                       plat::GetSystemMetric(plat::Metric::CaptionHeight);
    // 1280 x 800 in both editions (640 x 400 on a desktop too short for it).
    const bool shortDesktop = plat::GetDesktopRect().Height() < 800 + frameH;
    Check(ClientWidth == (shortDesktop ? 640 : 1280), "client width of mode 0");
    Check(ClientHeight == (shortDesktop ? 400 : 800), "client height of mode 0");
    Check(ClientWidth == w - frameW && ClientHeight == h - frameH, "client area inside the frame");
    RequestQuit();
  }
}

int NoVsyncScenario() { return RunShell({"GorevanePlus", "--x-novsync"}, 600, NoVsyncHook); }

TEST_F(ShellRunTest, NoVsyncSwitchAndRuntimeModeChange) {
  EXPECT_EXIT(std::exit(NoVsyncScenario()), ::testing::ExitedWithCode(0), "");
}

// A new user's home with no .local at all: the whole data folder is made and the
// settings land there.
int FreshHomeScenario(const std::string& home) {
  ::unsetenv("APPDATA");
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", home.c_str(), 1);
  const int code = RunShell({"GorevanePlus"}, 2000, MenuFlowHook);
  if (code != 0) return code;
  const std::string folder = home + "/.local/share/Gorevane";
  if (GetSettingsPath() != folder + "/Settings.gvx") return kChecksFailed;
  if (!apptest::FileExists(folder + "/Settings.gvx")) return kChecksFailed;
  for (const std::string& made : {home + "/.local", home + "/.local/share", folder}) {
    struct stat st {};
    if (::stat(made.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || (st.st_mode & 07777) != 0700) return kChecksFailed;
  }
  return 0;
}

TEST_F(ShellRunTest, FreshHomeGetsItsDataFolderMade) {
  const std::string home = folder_ + "/home";
  ASSERT_EQ(::mkdir(home.c_str(), 0755), 0);
  EXPECT_EXIT(std::exit(FreshHomeScenario(home)), ::testing::ExitedWithCode(0), "");
}

// A home whose .local is a regular file: the data folder cannot be made. The game
// still runs and quits cleanly, and standard error gets one line naming the folder.
int BlockedFolderScenario(const std::string& home, const std::string& errFile) {
  ::unsetenv("APPDATA");
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", home.c_str(), 1);
  std::fflush(stderr);
  const int keptErr = ::dup(2);
  const int errFd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (keptErr < 0 || errFd < 0 || ::dup2(errFd, 2) < 0) return kChecksFailed;
  ::close(errFd);
  const int code = RunShell({"GorevanePlus"}, 2000, MenuFlowHook);
  std::fflush(stderr);
  ::dup2(keptErr, 2);
  ::close(keptErr);
  if (code != 0) return code;
  std::ifstream in(errFile);
  std::string line;
  int notices = 0, naming = 0;
  const std::string folder = home + "/.local/share/Gorevane";
  while (std::getline(in, line)) {
    std::fprintf(stderr, "%s\n", line.c_str());
    if (line.find("cannot create the data folder") == std::string::npos) continue;
    ++notices;
    if (line.find(folder + " ") != std::string::npos) ++naming;
  }
  if (notices != 1 || naming != 1) return kChecksFailed;
  // The file in the way is left alone, and nothing was written.
  struct stat st {};
  if (::stat((home + "/.local").c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return kChecksFailed;
  return apptest::FileExists(GetSettingsPath()) ? kChecksFailed : 0;
}

TEST_F(ShellRunTest, DataFolderThatCannotBeMadeCostsOneLineAndTheGameStillRuns) {
  const std::string home = folder_ + "/home";
  ASSERT_EQ(::mkdir(home.c_str(), 0755), 0);
  std::ofstream(home + "/.local") << "a file where the folder would go";
  EXPECT_EXIT(std::exit(BlockedFolderScenario(home, folder_ + "/stderr.txt")), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace shell_run_test
