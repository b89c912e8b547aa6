// Time, folders, message boxes and web pages on SDL and POSIX.
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <thread>

#include "platform/gfx.h"
#include "platform/gl_driver_modules.h"
#include "platform/pad.h"
#include "platform/platform.h"
#include "platform/platform_shutdown.h"

namespace plat {
namespace {

std::mutex g_hookMutex;
std::function<uint64_t()> g_counterOverride;
std::function<void(const char*, const char*)> g_boxHook;
bool g_initialised = false;
bool g_headless = false;
// The process that started SDL. A forked child (a death test) inherits the
// started state but none of the driver's threads; it must not take down what it
// does not own, as joining threads it does not have would never return.
pid_t g_owner = 0;
bool g_exitGuardSet = false;

// At exit the platform ends by itself whatever the program left running: SDL's
// timer thread and the OpenGL driver's threads (a software driver runs its
// rasterisers and shader cache on them) only end with the context, the window
// and the display they serve. Exit
// handlers run in reverse order of registration, so this one runs before the leak
// checker's (set up before main) and before the destructors of the statics built
// before the platform started.
// An exit from inside Xlib's error handling (its default handler prints the
// error and calls exit(1)). Xlib is in the middle of a call then, and anything
// the exit handlers ask of the X server never gets its answer: SDL destroying
// the window waits for an event that is never read, and the process hangs
// instead of ending. This handler is registered when such handling first
// begins, after every other one, so it runs first: it keeps what a close keeps
// without the server (the save set by the engine) and ends the process at once
// with the exit's code. The platform's own shut-down, the destructors and the
// libraries' exit handlers are left undone; the process ends with them.
struct DisplayErrorExit {
  std::atomic<bool> handling{false};
  bool exitHandlerRegistered = false;
  std::atomic<void (*)()> save{nullptr};
};
DisplayErrorExit g_displayErrorExit;

void ExitFromDisplayErrorHandling(int status, void*) {
  if (!g_displayErrorExit.handling.load()) return;
  if (void (*save)() = g_displayErrorExit.save.load()) save();
  std::fflush(nullptr);
  ::_exit(status);
}

void ShutDownAtExit() {
  // Nothing of the platform may be taken down from inside Xlib's error
  // handling (see above).
  if (g_displayErrorExit.handling.load()) return;
  if (g_owner == ::getpid()) ShutDownPlatform();
}

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

}  // namespace

bool IsHeadless() {
  if (g_initialised) return g_headless;
  const char* h = std::getenv("GV_HEADLESS");
  return (h && *h && std::strcmp(h, "0") != 0) || !HasDisplay();
}

bool InitPlatform() {
  if (g_initialised) return true;
  g_headless = IsHeadless();
  if (g_headless) {
    // A real OpenGL context without a screen, through EGL and Mesa.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  // Keep the screen saver away while the game runs.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "Gorevane: cannot start video: %s\n", SDL_GetError());
    return false;
  }
  g_initialised = true;
  g_owner = ::getpid();
  if (!g_exitGuardSet) g_exitGuardSet = std::atexit(ShutDownAtExit) == 0;
  return true;
}

void SetSaveBeforeDisplayErrorExit(void (*save)()) { g_displayErrorExit.save.store(save); }

void BeginDisplayErrorHandling() {
  DisplayErrorExit& e = g_displayErrorExit;
  if (!e.exitHandlerRegistered) e.exitHandlerRegistered = ::on_exit(ExitFromDisplayErrorHandling, nullptr) == 0;
  e.handling.store(true);
}

void EndDisplayErrorHandling() { g_displayErrorExit.handling.store(false); }

void ShutDownPlatform() {
  if (!g_initialised) return;
  // The context before the window it is current on, the windows before SDL: the
  // last OpenGL window's end releases the display, and with it the driver's threads.
  gfx::KeepOpenGlDriverModulesLoaded();
  gfx::DestroyDevice();
  ReleaseMainWindowForShutDown();
  gfx::ReleaseTestWindowsForShutDown();
  ShutDownPadSupport();
  SDL_Quit();
  g_initialised = false;
  g_owner = 0;
}

uint64_t CounterNow() {
  {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    if (g_counterOverride) return g_counterOverride();
  }
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

uint64_t CounterFrequency() { return 1000000000ull; }

void SetCounterOverride(std::function<uint64_t()> now) {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  g_counterOverride = std::move(now);
}

int64_t WallClockSeconds() { return static_cast<int64_t>(std::time(nullptr)); }

uint32_t TickCount() {
  static const auto start = std::chrono::steady_clock::now();
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

void SleepMs(uint32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

namespace {

// A base folder from the environment is used only when it is an absolute path:
// a relative one would depend on the working directory, so it is ignored as the
// XDG base-directory convention asks.
const char* AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value && value[0] == '/' ? value : nullptr;
}

// Without the slashes at its end (the root stays "/").
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string UserDataFolder() {
  if (const char* appdata = AbsoluteFromEnvironment("APPDATA")) return WithoutTrailingSlashes(appdata);
  if (const char* xdg = AbsoluteFromEnvironment("XDG_DATA_HOME")) return WithoutTrailingSlashes(xdg);
  if (const char* home = AbsoluteFromEnvironment("HOME")) {
    std::string base = WithoutTrailingSlashes(home);
    return (base == "/" ? "" : base) + "/.local/share";
  }
  return {};
}

bool EnsureFolder(const std::string& path, int* error) {
  int dummy = 0;
  int& why = error ? *error : dummy;
  why = 0;
  if (path.empty() || path.find('\0') != std::string::npos) {
    why = EINVAL;
    return false;
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    why = ENOTDIR;
    return false;
  }
  // Walk the path one folder at a time from the root (or the working directory),
  // holding each folder open, and make the ones that are missing. Existing links
  // to folders are followed as any path lookup would; a link that points nowhere
  // is never created through.
  int at = ::open(path[0] == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (at < 0) {
    why = errno;
    return false;
  }
  size_t pos = 0;
  while (pos < path.size()) {
    size_t end = path.find('/', pos);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(pos, end - pos);
    pos = end + 1;
    if (part.empty() || part == ".") continue;
    int next = ::openat(at, part.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (next < 0 && errno == ENOENT) {
      if (::mkdirat(at, part.c_str(), 0700) == 0) {
        // New folders are private to the user whatever the umask left of 0700.
        next = ::openat(at, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next >= 0 && ::fstat(next, &st) == 0 && (st.st_mode & 07777) != 0700) {
          ::fchmodat(at, part.c_str(), 0700, 0);
        }
      } else if (errno == EEXIST) {
        // Made by someone else meanwhile, or a link that points nowhere.
        next = ::openat(at, part.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      }
    }
    if (next < 0) {
      why = errno;
      ::close(at);
      return false;
    }
    ::close(at);
    at = next;
  }
  ::close(at);
  return true;
}

void SetMessageBoxHook(std::function<void(const char*, const char*)> hook) {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  g_boxHook = std::move(hook);
}

void ShowErrorBox(const char* caption, const char* text) {
  std::function<void(const char*, const char*)> hook;
  {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    hook = g_boxHook;
  }
  if (hook) {
    hook(caption, text);
    return;
  }
  if (IsHeadless() || SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr) != 0) {
    std::fprintf(stderr, "[%s] %s\n", caption, text);
  }
}

bool OpenWebPage(const char* url) {
  if (!url || std::strncmp(url, "https://", 8) != 0) return false;
  for (const char* p = url; *p; ++p) {
    // Printable ASCII without spaces or quotes: nothing that could be read as more than one address.
    if (*p <= ' ' || *p >= 0x7F || *p == '"' || *p == '\'' || *p == '\\') return false;
  }
  return SDL_OpenURL(url) == 0;
}

}  // namespace plat
