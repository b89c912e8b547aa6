// The main window destroyed by another X client, under a real X server (Xvfb):
// the game ends as a close ends it (exit code 0, the settings written) and no X
// error reaches standard error. Errors that are not about the lost window keep
// Xlib's usual handling.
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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/shell.h"
#include "engine/app/win_main.h"
#include "engine/store/settings.h"
#include "platform/platform.h"
#include "tests/app/app_test_support.h"

// Last: Xlib's macros (None, Bool, Status, ...) must not meet the headers above.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

// Handed from the test to its death-test child, which runs the test body again.
constexpr const char* kDisplayVariable = "GV_TEST_XVFB_DISPLAY";
constexpr const char* kFolderVariable = "GV_TEST_XVFB_FOLDER";

constexpr int kChecksFailed = 3;
constexpr int kFrameLimitHit = 4;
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

// An error about something else than the window (here a pixmap already freed)
// still gets Xlib's usual handling: the request is named and the program ends.
void ForeignErrorHook(int frame) {
  if (frame != 5) return;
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
  char name[] = "GorevanePlus";
  char* argv[] = {name, nullptr};
  SetShellFrameHook(ForeignErrorHook);
  SetShellFrameLimit(60);
  GameMain(1, argv);
  return 0;  // not reached when the error ends the program
}

TEST_F(LostWindowTest, OtherXErrorsKeepTheirUsualHandling) {
  EXPECT_EXIT(std::exit(ForeignErrorScenario(display_)), ::testing::ExitedWithCode(1),
              "BadDrawable.*X_GetGeometry");
}

}  // namespace
