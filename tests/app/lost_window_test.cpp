// The main window destroyed by another X client, under a real X server (Xvfb):
// the game ends as a close ends it (exit code 0, the settings written) and no X
// error reaches standard error. Errors that are not about the lost window keep
// Xlib's usual handling.
//
// Lost on the driving screen, the trip is saved as a close saves it; the next
// start of the game (headless) offers Continue and brings that trip back.
//
// Each test starts its own Xvfb, which picks a free display number itself
// (-displayfd), and runs the game's shell on it in a death-test child. The test is
// skipped, saying so, when Xvfb is not installed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/app/win_main.h"
#include "engine/edition.h"
#include "engine/store/save_file.h"
#include "engine/store/settings.h"
#include "cars/car_objects.h"
#include "platform/platform.h"
#include "screens/car_selection.h"
#include "screens/front_end.h"
#include "screens/mode_selection.h"
#include "tests/app/app_test_support.h"
#include "tests/app/trip_script.h"
#include "tests/store/temp_folder.h"
#include "trip/options_state.h"
#include "trip/trip_state.h"
#include "engine/store/store_test_seams.h"

// Last: Xlib's macros (None, Bool, Status, ...) must not meet the headers above.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace lost_window_test {
namespace {

// Handed from the test to its death-test child, which runs the test body again.
constexpr const char* kDisplayVariable = "GV_TEST_XVFB_DISPLAY";
constexpr const char* kFolderVariable = "GV_TEST_XVFB_FOLDER";

using tripscript::kChecksFailed;
using tripscript::kFrameLimitHit;
constexpr int kDestroyFrame = 10;

std::string FindOnPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// An Xvfb of our own; the display name once it accepts connections.
class XvfbServer {
 public:
  ~XvfbServer() { Stop(); }

  bool Start(const std::string& binary, std::string& display) {
    int ready[2];
    if (::pipe(ready) != 0) return false;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      const int devNull = ::open("/dev/null", O_WRONLY);
      if (devNull >= 0) {
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
      }
      const std::string fd = std::to_string(ready[1]);
      ::execl(binary.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(ready[1]);
    if (pid_ < 0) {
      ::close(ready[0]);
      return false;
    }
    // Xvfb writes its display number once it is ready; end of file means it died.
    std::string number;
    char c = 0;
    ssize_t got = 0;
    while ((got = ::read(ready[0], &c, 1)) == 1 || (got < 0 && errno == EINTR)) {
      if (got == 1 && c == '\n') break;
      if (got == 1) number += c;
    }
    ::close(ready[0]);
    if (number.empty()) return false;
    display = ":" + number;
    return true;
  }

  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

class LostWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

  void SetUp() override {
    // In the death-test child the server and the folder are the parent's.
    if (const char* display = std::getenv(kDisplayVariable)) {
      display_ = display;
      folder_ = std::getenv(kFolderVariable) ? std::getenv(kFolderVariable) : "";
      ::setenv("APPDATA", folder_.c_str(), 1);
      return;
    }
    const std::string binary = FindOnPath("Xvfb");
    if (binary.empty()) GTEST_SKIP() << "Xvfb is not installed: the lost-window tests need a real X server";
    ASSERT_TRUE(server_.Start(binary, display_)) << "Xvfb did not start";
    folder_ = apptest::UseTemporaryUserFolder();
    ::setenv(kDisplayVariable, display_.c_str(), 1);
    ::setenv(kFolderVariable, folder_.c_str(), 1);
  }

  void TearDown() override {
    ::unsetenv(kDisplayVariable);
    ::unsetenv(kFolderVariable);
    server_.Stop();
  }

  std::string StandardErrorFile() const { return folder_ + "/stderr.txt"; }

  std::string StandardErrorText() const {
    std::ifstream in(StandardErrorFile());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  XvfbServer server_;
  std::string display_;
  std::string folder_;
};

// In the child: the game on the X server, its standard error into a file for the
// parent to read (kept to the end, so whatever the exit itself prints is there).
bool UseXServer(const std::string& display, const std::string& errFile) {
  ::setenv("DISPLAY", display.c_str(), 1);
  ::setenv("GV_HEADLESS", "0", 1);
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  // On a real X server a message box (the game's data file missing from the
  // working folder, say) waits for a click that never comes: where the server has
  // the fonts to show one, the scenario would hang. Its words go to standard
  // error instead, where the test shows them.
  plat::SetMessageBoxHook(
      [](const char* caption, const char* text) { std::fprintf(stderr, "[%s] %s\n", caption, text); });
  if (errFile.empty()) return true;
  std::fflush(stderr);
  const int errFd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (errFd < 0 || ::dup2(errFd, 2) < 0) return false;
  ::close(errFd);
  return true;
}

unsigned long GameWindowId() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!MainWindow || SDL_GetWindowWMInfo(static_cast<SDL_Window*>(MainWindow), &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_X11)
    return 0;
  return static_cast<unsigned long>(info.info.x11.window);
}

// What another client does: its own connection, XDestroyWindow on our window.
bool g_destroyed = false;
bool g_pumpAfterDestroy = false;

void DestroyFromAnotherClient() {
  const unsigned long window = GameWindowId();
  Display* other = XOpenDisplay(std::getenv("DISPLAY"));
  if (!other || window == 0) return;
  XDestroyWindow(other, window);
  XSync(other, False);
  XCloseDisplay(other);
  g_destroyed = true;
}

void DestroyHook(int frame) {
  if (frame != kDestroyFrame) return;
  DestroyFromAnotherClient();
  // The game's next reading of its events sees the destruction before anything
  // is drawn; without it, the frame now being begun finds the window gone.
  if (g_pumpAfterDestroy) SDL_PumpEvents();
}

int DestroyScenario(const std::string& display, const std::string& errFile, bool pumpFirst) {
  if (!UseXServer(display, errFile)) return kChecksFailed;
  apptest::RemoveFile(GetSettingsPath());
  g_pumpAfterDestroy = pumpFirst;
  char name[] = "GorevanePlus";
  char* argv[] = {name, nullptr};
  SetShellFrameHook(DestroyHook);
  apptest::UseShellTestClock();
  SetShellFrameLimit(600);
  const int code = GameMain(1, argv);
  if (code != 0) return code;
  if (!g_destroyed) {
    std::fprintf(stderr, "the window was not destroyed\n");
    return kChecksFailed;
  }
  // The loss ends the loop at once: no frame after the one that was under way.
  if (GetShellFramesDrawn() >= 600) return kFrameLimitHit;
  if (GetShellFramesDrawn() != kDestroyFrame + 1) {
    std::fprintf(stderr, "%d frames drawn\n", GetShellFramesDrawn());
    return kChecksFailed;
  }
  if (QuitRequested != 0) return kChecksFailed;  // ended by the close's quit message
  if (MainWindow != nullptr) return kChecksFailed;
  return apptest::FileExists(GetSettingsPath()) ? 0 : kChecksFailed;
}

void ExpectNoXError(const std::string& err) {
  for (const char* text : {"X Error", "BadDrawable", "BadWindow", "X_GetGeometry", "failed request"})
    EXPECT_EQ(err.find(text), std::string::npos) << "standard error says " << text << ":\n" << err;
}

TEST_F(LostWindowTest, WindowDestroyedWhileAFrameIsDrawnEndsTheGameLikeAClose) {
  const std::string err = StandardErrorFile();
  EXPECT_EXIT(std::exit(DestroyScenario(display_, err, false)), ::testing::ExitedWithCode(0), "")
      << "the game's standard error:\n" << StandardErrorText();
  ExpectNoXError(StandardErrorText());
  EXPECT_TRUE(apptest::FileExists(GetSettingsPath())) << GetSettingsPath();
}

TEST_F(LostWindowTest, WindowDestroyedBetweenFramesEndsTheGameLikeAClose) {
  const std::string err = StandardErrorFile();
  EXPECT_EXIT(std::exit(DestroyScenario(display_, err, true)), ::testing::ExitedWithCode(0), "")
      << "the game's standard error:\n" << StandardErrorText();
  ExpectNoXError(StandardErrorText());
  EXPECT_TRUE(apptest::FileExists(GetSettingsPath())) << GetSettingsPath();
}

// ---- Lost on the driving screen ----

// The game's pack is read from the working folder: the generated one (the
// scenario runner enters the build's game folder).

// The trip the run leaves on the road: its money and its car's place, made
// recognisable before the window goes.
constexpr int kSavedMoney = 4321;

struct RoadRun {
  bool continueTrip = false;  // Continue on the main menu, else New trip
  int roadFrames = 0;
  float carX = 0.0f;          // the car's place when the window went
  bool continueOffered = false;
  bool resumedPaused = false;
  int resumedMoney = -1;
  float resumedX = -1.0f;
} g_road;

// Menus by keys, one every fourth frame once a screen has faded in: New trip on
// Medium with the first car, or Continue.
void StepMenus(int frame) {
  if (tripscript::StepMenus(frame) && tripscript::Walk().PressedMenuButton())
    g_road.continueOffered = IsSavedGameValid();
}

// A new trip; on the road the car drives left for half a second, the trip's
// money is set, and another client destroys the window. The menus' frames are
// drawn without their pixels; from the road on, while the window goes, every
// frame is drawn whole, as the game draws it.
void LoseOnRoadHook(int frame) {
  if (GetScreenState() != ScreenState::Driving || IsScreenChangePending()) {
    StepMenus(frame);
    return;
  }
  apptest::ShowFrames(true);
  ++g_road.roadFrames;
  if (g_road.roadFrames == 10) apptest::PostKeyDown(apptest::kKeyLeft);
  if (g_road.roadFrames == 40) apptest::PostKeyUp(apptest::kKeyLeft);
  if (g_road.roadFrames == 50) {
    SetMoney(kSavedMoney);
    g_road.carX = PlayerCarObject.widget.x;
    DestroyFromAnotherClient();
  }
}

int LoseOnRoadScenario(const std::string& display, const std::string& errFile) {
  if (!UseXServer(display, errFile)) return kChecksFailed;
  apptest::RemoveFile(GetSaveFilePath());
  apptest::DrawUnseenFrames();
  const int button = g_road.continueTrip ? kContinueButton : kNewTripButton;
  const int code = tripscript::RunTripScenario(LoseOnRoadHook, {.button = button}, 6000);
  if (code != 0) return code;
  if (!g_destroyed) {
    std::fprintf(stderr, "the window was not destroyed on the road (%d road frames)\n", g_road.roadFrames);
    return kChecksFailed;
  }
  const std::vector<uint8_t> file = TempAppData::ReadBytes(GetSaveFilePath());
  if (file.size() != kSaveFileSize || !IsSaveImageValid(file.data())) {
    std::fprintf(stderr, "no loadable save: %zu bytes at %s\n", file.size(), GetSaveFilePath().c_str());
    return kChecksFailed;
  }
  // The car's place goes to the next start through a file of the user folder.
  std::FILE* place = std::fopen((std::string(std::getenv(kFolderVariable)) + "/place.txt").c_str(), "w");
  if (!place) return kChecksFailed;
  std::fprintf(place, "%.6f\n", g_road.carX);
  std::fclose(place);
  return 0;
}

// The next start, headless: Continue, the first frame of the resumed trip, and
// the trip on by input alone to the next stage.
tripscript::DriveOn g_driveOn;
bool g_resumedSeen = false;

void ContinueHook(int frame) {
  tripscript::PlayNextStep();
  if (!g_resumedSeen) {
    if (GetScreenState() != ScreenState::Driving || IsScreenChangePending()) {
      StepMenus(frame);
      return;
    }
    g_resumedSeen = true;
    g_road.resumedPaused = IsPaused();
    g_road.resumedMoney = GetMoney();
    g_road.resumedX = PlayerCarObject.widget.x;
    g_driveOn.Start();
  }
  if (g_driveOn.Step()) RequestQuit();
}

int ContinueScenario() {
  float savedX = -2.0f;
  if (std::FILE* place = std::fopen((std::string(std::getenv(kFolderVariable)) + "/place.txt").c_str(), "r")) {
    if (std::fscanf(place, "%f", &savedX) != 1) savedX = -2.0f;
    std::fclose(place);
  }
  g_road = RoadRun{};
  g_road.continueTrip = true;
  g_driveOn = tripscript::DriveOn{};
  g_resumedSeen = false;
  apptest::DrawUnseenFrames();
  const int code = tripscript::RunTripScenario(ContinueHook, {.button = kContinueButton}, 4000 + 60 * 210);
  if (code != 0) return code;
  std::fprintf(stderr, "continue offered %d, resumed paused %d, money %d, car x %.3f (saved at %.3f)\n",
               g_road.continueOffered ? 1 : 0, g_road.resumedPaused ? 1 : 0, g_road.resumedMoney, g_road.resumedX,
               savedX);
  if (!g_road.continueOffered) return kChecksFailed;
  if (!g_road.resumedPaused || g_road.resumedMoney != kSavedMoney) return kChecksFailed;
  // The car comes back where the trip left it, far left of a new trip's start
  // (the frame under way when the window went may have moved it a little).
  if (savedX > 0.4f || g_road.resumedX > 0.4f || std::fabs(g_road.resumedX - savedX) > 0.05f) return kChecksFailed;
  return g_driveOn.Reached() ? 0 : kChecksFailed;
}

TEST_F(LostWindowTest, WindowLostOnTheRoadSavesTheTripAndTheNextStartContinuesIt) {
  if (!tripscript::HasGamePack()) GTEST_SKIP() << "no generated asset pack";
  const std::string err = StandardErrorFile();
  EXPECT_EXIT(std::exit(LoseOnRoadScenario(display_, err)), ::testing::ExitedWithCode(0), "")
      << "the game's standard error:\n" << StandardErrorText();
  ExpectNoXError(StandardErrorText());
  // The second start reads the file the first one wrote (the same user folder).
  EXPECT_EXIT(std::exit(ContinueScenario()), ::testing::ExitedWithCode(0), "");
}

// An error about something else than the window (here a pixmap already freed)
// still gets Xlib's usual handling: the request is named and the program ends
// with exit code 1. That exit comes from inside Xlib, which may be asked
// nothing more: the game does not destroy its window then (it would wait for an
// answer for ever) but writes its settings as a close does, and ends. The
// brightness is changed just before, so the file shows it was written then.
constexpr float kBrightnessAtError = 0.3125f;

void ForeignErrorHook(int frame) {
  if (frame != 5) return;
  CurrentOptions.brightness = kBrightnessAtError;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(static_cast<SDL_Window*>(MainWindow), &info) != SDL_TRUE) return;
  Display* display = info.info.x11.display;
  const Pixmap gone = XCreatePixmap(display, info.info.x11.window, 8, 8, 24);
  XFreePixmap(display, gone);
  Window root = 0;
  int x = 0, y = 0;
  unsigned int w = 0, h = 0, border = 0, depth = 0;
  XGetGeometry(display, gone, &root, &x, &y, &w, &h, &border, &depth);
}

int ForeignErrorScenario(const std::string& display) {
  if (!UseXServer(display, "")) return kChecksFailed;
  apptest::RemoveFile(GetSettingsPath());
  char name[] = "GorevanePlus";
  char* argv[] = {name, nullptr};
  SetShellFrameHook(ForeignErrorHook);
  apptest::UseShellTestClock();
  SetShellFrameLimit(60);
  GameMain(1, argv);
  return 0;  // not reached when the error ends the program
}

TEST_F(LostWindowTest, OtherXErrorsKeepTheirUsualHandling) {
  EXPECT_EXIT(std::exit(ForeignErrorScenario(display_)), ::testing::ExitedWithCode(1),
              "BadDrawable.*X_GetGeometry");
  // The settings were written on the way out, with what the game held then.
  ASSERT_TRUE(apptest::FileExists(GetSettingsPath())) << GetSettingsPath();
  ResetSettingsForTest();
  LoadSettings();
  EXPECT_TRUE(IsSettingsLoaded());
  EXPECT_FLOAT_EQ(GetSettings()->brightness, kBrightnessAtError);
  ResetSettingsForTest();
}

}  // namespace
}  // namespace lost_window_test
