// Linked into every test program. CTest runs each program as one process, its
// tests in a shuffled order, and prints only the failures (--gtest_brief): a test
// that fails prints its own name, but one that crashes the process, trips a
// sanitizer or hangs until CTest's time limit would end the run without saying
// which test it was. This listener keeps the running test's name and writes it
// to stderr when that happens:
//   [  CRASHED ] Suite.Test (signal 11)      a fatal signal
//   [  CRASHED ] Suite.Test (sanitizer)      a sanitizer's report ended the process
//   [ SLOW     ] Suite.Test has run 240 s    still running (once per test)
// scripts/test.sh repeats these lines at the end of a failed run's log.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define GV_NOTE_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GV_NOTE_UNDER_SANITIZER 1
#endif
#endif

#ifdef GV_NOTE_UNDER_SANITIZER
extern "C" void __sanitizer_set_death_callback(void (*callback)(void));
#endif

namespace {

// Longer than any single test takes on a loaded two-core machine.
#define GV_SLOW_NOTE_SECONDS 240
#define GV_STRINGIFY(x) #x
#define GV_TEXT_OF(x) GV_STRINGIFY(x)

char g_running[512];
size_t g_runningLength = 0;

// Only async-signal-safe calls: the handlers run at any point of a test.
void WriteNote(const char* head, const char* tail) {
  if (g_runningLength == 0) return;
  char line[640];
  size_t n = 0;
  for (const char* parts[] = {head, g_running, tail}; const char* p : parts)
    for (; *p && n + 1 < sizeof line; ++p) line[n++] = *p;
  line[n++] = '\n';
  ssize_t ignored = ::write(STDERR_FILENO, line, n);
  (void)ignored;
}

void OnFatalSignal(int sig) {
  char tail[32] = " (signal ";
  size_t n = std::strlen(tail);
  if (sig >= 10) tail[n++] = static_cast<char>('0' + sig / 10);
  tail[n++] = static_cast<char>('0' + sig % 10);
  tail[n++] = ')';
  tail[n] = '\0';
  WriteNote("[  CRASHED ] ", tail);
  // The signal's own effect follows: the core, the exit status CTest reports.
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void OnSlow(int) { WriteNote("[ SLOW     ] ", " has run " GV_TEXT_OF(GV_SLOW_NOTE_SECONDS) " s"); }

#ifdef GV_NOTE_UNDER_SANITIZER
void OnSanitizerDeath() { WriteNote("[  CRASHED ] ", " (sanitizer)"); }
#endif

class RunningTestNote : public ::testing::EmptyTestEventListener {
  void OnTestProgramStart(const ::testing::UnitTest&) override {
#ifdef GV_NOTE_UNDER_SANITIZER
    // The sanitizers handle the fatal signals themselves, report, and then die
    // through this callback.
    __sanitizer_set_death_callback(OnSanitizerDeath);
    const int signals[] = {SIGABRT};
#else
    const int signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
#endif
    for (int sig : signals) {
      struct sigaction old {};
      // A handler the program installed already is kept.
      if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler != SIG_DFL) continue;
      struct sigaction action {};
      action.sa_handler = OnFatalSignal;
      sigemptyset(&action.sa_mask);
      action.sa_flags = SA_RESETHAND;
      ::sigaction(sig, &action, nullptr);
    }
    struct sigaction slow {};
    slow.sa_handler = OnSlow;
    sigemptyset(&slow.sa_mask);
    slow.sa_flags = SA_RESTART;
    ::sigaction(SIGALRM, &slow, nullptr);
  }
  void OnTestStart(const ::testing::TestInfo& test) override {
    g_runningLength = 0;
    std::snprintf(g_running, sizeof g_running, "%s.%s", test.test_suite_name(), test.name());
    g_runningLength = std::strlen(g_running);
    ::alarm(GV_SLOW_NOTE_SECONDS);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    ::alarm(0);
    g_runningLength = 0;
  }
};

const bool g_installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new RunningTestNote);
  return true;
}();

}  // namespace
