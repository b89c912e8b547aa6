// Noticing that another X client destroyed the main window.
//
// Two signs tell it, whichever comes first:
//   - the server's DestroyNotify for the window, which SDL reads with the other
//     events and hands on as a system-window event;
//   - an X error saying the window (or the drawable it is) does not exist, when a
//     request about it was already on its way: the OpenGL driver asks for the
//     window's geometry on every present, and SDL touches the window on its way
//     down. Xlib's default handling prints such an error and ends the process
//     with exit code 1; for these errors only, the handler installed here notes
//     the loss and lets the program carry on. Every other error goes to the
//     handler that was installed before (SDL's, which ends in Xlib's default).
//
// The X error handler runs inside whichever Xlib call read the error; it only
// sets flags, as Xlib allows no requests from an error handler. When the handler
// from before ends the process from there, the exit makes no X request either
// (system_sdl.cpp: the settings are saved, the process ends with the exit's
// code, the window is not destroyed).
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstring>

#include "platform/platform_shutdown.h"
#include "platform/window_loss.h"

namespace plat {
namespace {

// GLX's error numbers (offsets from the extension's first error) that name a
// drawable or window which does not exist.
constexpr int kGlxBadDrawable = 2;
constexpr int kGlxBadCurrentDrawable = 11;
constexpr int kGlxBadWindow = 12;

struct WindowWatch {
  std::atomic<Display*> display{nullptr};
  std::atomic<unsigned long> window{0};  // the X window id; 0 when nothing is watched
  std::atomic<bool> vanished{false};
  int glxErrorBase = -1;
  XErrorHandler previousHandler = nullptr;
  bool handlerInstalled = false;
  bool eventWatchAdded = false;
  Uint8 systemEventsBefore = SDL_IGNORE;
};

WindowWatch g_watch;
thread_local bool t_inHandler = false;

bool SaysResourceIsGone(int code) {
  if (code == BadWindow || code == BadDrawable) return true;
  const int base = g_watch.glxErrorBase;
  return base >= 0 && (code == base + kGlxBadDrawable || code == base + kGlxBadCurrentDrawable ||
                       code == base + kGlxBadWindow);
}

int OnXError(Display* display, XErrorEvent* error) {
  const unsigned long window = g_watch.window.load();
  if (window != 0 && display == g_watch.display.load() && error->resourceid == window &&
      SaysResourceIsGone(error->error_code)) {
    g_watch.vanished.store(true);
    return 0;
  }
  // Someone else's error: the handling it had before. A handler chain that comes
  // back here (a handler installed over ours that calls ours in turn) is cut.
  // That handling usually prints the error and ends the process: the exit it
  // makes is then one from inside Xlib, which may ask the server nothing more.
  if (t_inHandler || !g_watch.previousHandler) return 0;
  t_inHandler = true;
  BeginDisplayErrorHandling();
  const int result = g_watch.previousHandler(display, error);
  EndDisplayErrorHandling();
  t_inHandler = false;
  return result;
}

int OnSdlEvent(void*, SDL_Event* event) {
  if (event->type != SDL_SYSWMEVENT || !event->syswm.msg) return 1;
  const SDL_SysWMmsg& msg = *event->syswm.msg;
  if (msg.subsystem != SDL_SYSWM_X11) return 1;
  const XEvent& x = msg.msg.x11.event;
  const unsigned long window = g_watch.window.load();
  if (x.type == DestroyNotify && window != 0 && x.xdestroywindow.window == window) g_watch.vanished.store(true);
  return 1;
}

bool IsX11Window(SDL_Window* window, SDL_SysWMinfo& info) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!window || !driver || std::strcmp(driver, "x11") != 0) return false;
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

void WatchMainWindow(SDL_Window* window) {
  StopWatchingMainWindow();
  g_watch.vanished.store(false);
  SDL_SysWMinfo info;
  if (!IsX11Window(window, info)) return;
  Display* display = info.info.x11.display;
  int opcode = 0, firstEvent = 0, firstError = 0;
  g_watch.glxErrorBase = XQueryExtension(display, "GLX", &opcode, &firstEvent, &firstError) ? firstError : -1;
  const XErrorHandler previous = XSetErrorHandler(OnXError);
  if (previous != OnXError) g_watch.previousHandler = previous;
  g_watch.handlerInstalled = true;
  g_watch.display.store(display);
  g_watch.window.store(static_cast<unsigned long>(info.info.x11.window));
  g_watch.systemEventsBefore = SDL_EventState(SDL_SYSWMEVENT, SDL_QUERY);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  SDL_AddEventWatch(OnSdlEvent, nullptr);
  g_watch.eventWatchAdded = true;
}

bool HasMainWindowVanished() { return g_watch.window.load() != 0 && g_watch.vanished.load(); }

void SettleVanishedWindow() {
  Display* display = g_watch.display.load();
  if (!display || !HasMainWindowVanished()) return;
  // The server sends the unmap notice before the destruction notice: once both
  // are read and handled, SDL counts the window hidden and will not wait for it
  // to unmap when it destroys it.
  XSync(display, False);
  SDL_PumpEvents();
}

void StopWatchingMainWindow() {
  Display* display = g_watch.display.load();
  if (display) XSync(display, False);  // errors about the window's last requests arrive now
  g_watch.window.store(0);
  g_watch.display.store(nullptr);
  if (g_watch.eventWatchAdded) {
    SDL_DelEventWatch(OnSdlEvent, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, g_watch.systemEventsBefore);
    g_watch.eventWatchAdded = false;
  }
  if (g_watch.handlerInstalled) {
    // Back to the handler from before, unless another one was installed over
    // ours meanwhile (ours then stays, passing everything on).
    const XErrorHandler current = XSetErrorHandler(g_watch.previousHandler);
    if (current != OnXError) {
      XSetErrorHandler(current);
    } else {
      g_watch.previousHandler = nullptr;
    }
    g_watch.handlerInstalled = false;
  }
}

}  // namespace plat
