// The platform's end: ShutDownPlatform, and the program's exit without it, take
// down the device, its context and the windows, and leave no thread of SDL or the
// OpenGL driver running (the leak checker stops every thread at exit and must not
// meet the driver's). Each case runs in a fresh process, so the threads counted are
// only those it started itself.
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/gfx.h"
#include "platform/gfx_test_window.h"
#include "platform/platform.h"

namespace gfx = plat::gfx;

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace platform_shutdown_test {
namespace {

int ThreadCount() {
  DIR* d = opendir("/proc/self/task");
  if (!d) return -1;
  int n = 0;
  while (dirent* e = readdir(d)) n += e->d_name[0] != '.';
  closedir(d);
  return n;
}

[[noreturn]] void Fail(int code, const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::fflush(stderr);
  std::_Exit(code);
}

// A window with a device that has drawn and shown a frame: the driver is fully up.
plat::WindowHandle StartDrawing() {
  plat::WindowHandle window = gfx::CreateTestWindow(64, 48);
  if (!window) Fail(10, "no test window");
  if (gfx::CreateDevice(window, false) != gfx::kOk) Fail(11, "no device");
  if (gfx::Clear(0xFF336699u) != gfx::kOk || gfx::Present() != gfx::kOk) Fail(12, "no frame");
  gfx::Finish();
  return window;
}

int ShutDownTwiceScenario() {
  const int before = ThreadCount();
  if (before <= 0) Fail(20, "cannot count threads");
  // Twice: the platform starts again after a shutdown.
  for (int round = 0; round < 2; ++round) {
    plat::WindowHandle window = StartDrawing();
    plat::ShutDownPlatform();
    if (gfx::HasDevice()) Fail(21, "the device outlived the shutdown");
    if (ThreadCount() != before) Fail(22, "SDL or driver threads outlived the shutdown");
    // A handle kept past the shutdown is ignored, not destroyed twice.
    gfx::DestroyTestWindow(window);
    gfx::ResizeTestWindow(window, 32, 32);
    plat::ShutDownPlatform();  // a second call does nothing
  }
  return 0;
}

int g_threadsBefore = 0;

// Registered before the platform starts, so it runs after the platform's own exit
// handler and before the leak checker.
void CheckAfterThePlatformsExitHandler() {
  if (gfx::HasDevice()) Fail(31, "the device is still there at exit");
  if (ThreadCount() != g_threadsBefore) Fail(32, "SDL or driver threads still run at exit");
}

int ExitWithoutShutDownScenario() {
  g_threadsBefore = ThreadCount();
  if (g_threadsBefore <= 0) Fail(30, "cannot count threads");
  std::atexit(CheckAfterThePlatformsExitHandler);
  StartDrawing();
  return 0;  // the window and the device are left open on purpose
}

class PlatformShutdown : public ::testing::Test {
 protected:
  // A fresh process per case (re-executed, not forked from this one).
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(PlatformShutdown, EndsTheDeviceWindowsAndDriverThreadsAndCanStartAgain) {
  EXPECT_EXIT(std::exit(ShutDownTwiceScenario()), ::testing::ExitedWithCode(0), "");
}

TEST_F(PlatformShutdown, ExitWithoutShutDownEndsThemBeforeTheLeakCheck) {
  EXPECT_EXIT(std::exit(ExitWithoutShutDownScenario()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace platform_shutdown_test
