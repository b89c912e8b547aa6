// Linked into every test program: runs the tests headless (offscreen video, no
// real audio device) and tells them where the source and build folders are. A
// variable already set in the environment is kept.
#include <malloc.h>

#include <cstdlib>

namespace {

struct TestEnvironment {
  TestEnvironment() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("GV_HEADLESS", "1", 0);
    setenv("GV_SOURCE_DIR", GV_TEST_SOURCE_DIR, 0);
    setenv("GV_BINARY_DIR", GV_TEST_BINARY_DIR, 0);
    // The save tests make and drop many 16 MiB copies of the save image. Kept in
    // the heap instead of being mapped and unmapped each time, their pages are
    // touched once per program rather than once per copy, which on a virtual
    // machine costs more than the tests' own work.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
  }
};

const TestEnvironment g_testEnvironment;

}  // namespace
