// The leak checker at exit stops every thread and scans what each one holds,
// its dynamic TLS blocks included. With the runtime's __tls_get_addr hook on, a
// block that starts 16 bytes past a page boundary is read as if a glibc 2.19
// header stood in front of it; since glibc 2.25 that header is the allocator's
// own chunk header, so the scan runs over a garbage range and the checker's tracer
// dies with SIGSEGV. The platform layer's sanitizer options turn the hook off
// (see platform/sanitizer_options.cpp). This test puts many such blocks in front
// of the checker, in threads that are still running, and expects a clean check.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define GV_LEAK_CHECKER 1
#endif

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace leak_checker_tls_test {
namespace {

#ifdef GV_LEAK_CHECKER

std::string BesideTheTest(const char* file) {
  char exe[PATH_MAX] = {};
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
  std::string dir = n > 0 ? std::string(exe, static_cast<size_t>(n)) : std::string();
  return dir.substr(0, dir.find_last_of('/')) + "/" + file;
}

using TouchFn = uintptr_t (*)();

struct Gate {
  std::mutex mutex;
  std::condition_variable changed;
  int touched = 0;
  int suspect = 0;  // blocks that start 16 bytes past a page boundary
  bool open = false;
};

struct Worker {
  Gate* gate;
  TouchFn touch;
};

void* HoldBlock(void* arg) {
  const Worker* w = static_cast<const Worker*>(arg);
  const uintptr_t block = w->touch();
  std::unique_lock<std::mutex> lock(w->gate->mutex);
  ++w->gate->touched;
  w->gate->suspect += block % 4096 == 16;
  w->gate->changed.notify_all();
  w->gate->changed.wait(lock, [&] { return w->gate->open; });
  return nullptr;
}

[[noreturn]] void Fail(int code, const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::fflush(stderr);
  std::_Exit(code);
}

// Starts threads that each touch the module's block and wait, until a few of the
// blocks sit where the old guess misreads them, then runs the leak check with all
// of them still alive.
int CheckWithSuspectBlocksAlive() {
  void* module = dlopen(BesideTheTest("libgv_test_tls_module.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) Fail(10, dlerror());
  const auto touch = reinterpret_cast<TouchFn>(dlsym(module, "gv_touch_thread_block"));
  if (!touch) Fail(11, "no gv_touch_thread_block");
  touch();  // the main thread's block too

  Gate gate;
  Worker worker{&gate, touch};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 256 * 1024);
  std::vector<pthread_t> threads;
  constexpr int kSuspectsWanted = 4;
  constexpr int kMostThreads = 4000;
  while (static_cast<int>(threads.size()) < kMostThreads) {
    {
      std::lock_guard<std::mutex> lock(gate.mutex);
      if (gate.suspect >= kSuspectsWanted) break;
    }
    pthread_t t;
    if (pthread_create(&t, &attr, HoldBlock, &worker) != 0) Fail(12, "cannot start a thread");
    threads.push_back(t);
    std::unique_lock<std::mutex> lock(gate.mutex);
    gate.changed.wait(lock, [&] { return gate.touched == static_cast<int>(threads.size()); });
  }
  pthread_attr_destroy(&attr);
  if (gate.suspect < kSuspectsWanted) Fail(13, "no block landed where the old guess misreads it");

  const int leaked = __lsan_do_recoverable_leak_check();

  {
    std::lock_guard<std::mutex> lock(gate.mutex);
    gate.open = true;
  }
  gate.changed.notify_all();
  for (pthread_t t : threads) pthread_join(t, nullptr);
  dlclose(module);
  return leaked == 0 ? 0 : 14;
}

TEST(LeakCheckerTls, ThreadsWithDynamicTlsBlocksAreCheckedWithoutATracerCrash) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(CheckWithSuspectBlocksAlive()), ::testing::ExitedWithCode(0), "");
}

#else

TEST(LeakCheckerTls, ThreadsWithDynamicTlsBlocksAreCheckedWithoutATracerCrash) {
  GTEST_SKIP() << "only the sanitizer build has a leak checker";
}

#endif

}  // namespace
}  // namespace leak_checker_tls_test
