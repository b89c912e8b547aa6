// The one top-level window and its messages, on SDL2.
//
// Sizes handed in and out are OUTER sizes (frame and caption included), as the
// game's window geometry is written in them; SDL works with client sizes, so the
// frame is added or removed here. The frame sizes come from the window manager
// (SDL_GetWindowBordersSize) once a captioned window has been mapped; before that,
// and where the window manager reports nothing, these fallbacks stand:
//   dialog frame  3 pixels on each side
//   caption      23 pixels
// (the sizes of a classic desktop at 96 dots per inch).
//
// SDL events become messages with the classic numbers and parameter packing (see
// platform.h). One message queue holds both the translated events and the messages
// posted by the game or by tests.
//
// Another program may destroy the window (an X client can, at any time). That
// ends the game as a close does: the close message is posted once, the window is
// counted lost, and no call here touches it again except SDL's own destruction of
// its record (see window_loss.h).
#include <SDL2/SDL.h>

#include <algorithm>
#include <deque>
#include <mutex>

#include "platform/gfx.h"
#include "platform/platform.h"
#include "platform/platform_shutdown.h"
#include "platform/window_loss.h"

namespace plat {
namespace {

constexpr int kFallbackFrame = 3;
constexpr int kFallbackCaption = 23;

struct WindowState {
  SDL_Window* window = nullptr;
  uint32_t style = 0;
  bool destroyed = false;   // closed by DefaultWindowProc: hidden, messages no longer delivered
  bool closePosted = false;  // a close request is already in the queue
  bool lost = false;         // destroyed by another program: never touched again
  int clientWidth = 0;
  int clientHeight = 0;
  // Frame sizes learnt from the window manager (0 = not known yet).
  int frameLeft = 0, frameRight = 0, frameTop = 0, frameBottom = 0;
  bool cursorHidden = false;
};

WindowState g_window;
std::mutex g_queueMutex;
std::deque<Message> g_queue;

bool IsBorderlessStyle(uint32_t style) { return (style & 0x80000000u) != 0; }  // pop-up bit

// Frame thickness of a captioned window: left, top (caption included), right, bottom.
void CaptionedFrame(int& left, int& top, int& right, int& bottom) {
  if (g_window.frameTop > 0) {
    left = g_window.frameLeft;
    top = g_window.frameTop;
    right = g_window.frameRight;
    bottom = g_window.frameBottom;
    return;
  }
  left = right = bottom = kFallbackFrame;
  top = kFallbackCaption + kFallbackFrame;
}

void FrameFor(uint32_t style, int& left, int& top, int& right, int& bottom) {
  if (IsBorderlessStyle(style)) {
    left = top = right = bottom = 0;
    return;
  }
  CaptionedFrame(left, top, right, bottom);
}

// Asks the window manager for the real frame of a mapped captioned window.
void LearnFrame() {
  if (!g_window.window || IsBorderlessStyle(g_window.style)) return;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(g_window.window, &top, &left, &bottom, &right) == 0 && top > 0) {
    g_window.frameLeft = left;
    g_window.frameTop = top;
    g_window.frameRight = right;
    g_window.frameBottom = bottom;
  }
}

// SDL loads the OpenGL library for the first OpenGL window and unloads it with
// the last one. Some drivers keep memory that only their library's globals point
// to; unloading them between windows (a display-mode test creates several) would
// turn that into lost memory, and starting the driver again for every window costs
// time. One reference is held until ShutDownPlatform drops it before SDL ends, as
// SDL only releases the driver (and the driver ends its threads) when the count
// reaches zero.
bool g_openGlLibraryHeld = false;

void HoldOpenGlLibrary() {
  if (g_openGlLibraryHeld) return;
  g_openGlLibraryHeld = SDL_GL_LoadLibrary(nullptr) == 0;
}

void PushBack(const Message& m) {
  std::lock_guard<std::mutex> lock(g_queueMutex);
  g_queue.push_back(m);
}

intptr_t PackPoint(int x, int y) {
  return static_cast<intptr_t>(MakeLong(static_cast<uint32_t>(x), static_cast<uint32_t>(y)));
}

uintptr_t MouseKeyState() {
  const uint32_t buttons = SDL_GetMouseState(nullptr, nullptr);
  const SDL_Keymod mods = SDL_GetModState();
  uintptr_t state = 0;
  if (buttons & SDL_BUTTON_LMASK) state |= 0x0001;
  if (buttons & SDL_BUTTON_RMASK) state |= 0x0002;
  if (mods & KMOD_SHIFT) state |= 0x0004;
  if (mods & KMOD_CTRL) state |= 0x0008;
  if (buttons & SDL_BUTTON_MMASK) state |= kMouseKeyMiddleButton;
  return state;
}

void PostActivate(bool active, bool minimised) {
  PushBack({kMsgActivate, MakeLong(active ? 1u : 0u, minimised ? 1u : 0u), 0});
}

// The close button's message, once.
void PostClose() {
  if (g_window.closePosted) return;
  g_window.closePosted = true;
  PushBack({kMsgClose, 0, 0});
}

void TranslateWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      g_window.clientWidth = e.data1;
      g_window.clientHeight = e.data2;
      PushBack({kMsgSize, 0, PackPoint(e.data1, e.data2)});
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
      LearnFrame();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      PostActivate(true, false);
      PushBack({kMsgSetFocus, 0, 0});
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      PostActivate(false, g_window.window && (SDL_GetWindowFlags(g_window.window) & SDL_WINDOW_MINIMIZED));
      PushBack({kMsgKillFocus, 0, 0});
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      PostActivate(false, true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      PostActivate(true, false);
      break;
    case SDL_WINDOWEVENT_LEAVE:
      PushBack({kMsgNcMouseMove, 0, 0});
      break;
    case SDL_WINDOWEVENT_CLOSE:
      PostClose();
      break;
    default:
      break;
  }
}

// Alt, F10, and keys pressed while the left Alt is held (without Control, so the
// AltGr of international layouts types normally) are system keys.
bool IsSystemKey(const SDL_KeyboardEvent& e) {
  const SDL_Keycode k = e.keysym.sym;
  if (k == SDLK_LALT || k == SDLK_RALT || k == SDLK_F10) return true;
  const uint16_t mod = e.keysym.mod;
  return (mod & KMOD_LALT) && !(mod & KMOD_CTRL);
}

void TranslateKey(const SDL_KeyboardEvent& e) {
  const int vk = VirtualKeyFromSdl(e.keysym.sym, e.keysym.scancode);
  if (vk == 0) return;
  const bool down = e.type == SDL_KEYDOWN;
  const bool system = IsSystemKey(e);
  uint32_t id;
  if (system) {
    id = down ? kMsgSysKeyDown : kMsgSysKeyUp;
  } else {
    id = down ? kMsgKeyDown : kMsgKeyUp;
  }
  // Key data word: repeat count 1, scan code, Alt context, previous state, transition.
  uint32_t data = 1u | ((static_cast<uint32_t>(e.keysym.scancode) & 0xFF) << 16);
  if (system && (e.keysym.mod & KMOD_ALT)) data |= 1u << 29;
  if (!down || e.repeat) data |= 1u << 30;
  if (!down) data |= 1u << 31;
  PushBack({id, static_cast<uintptr_t>(vk), static_cast<intptr_t>(data)});
}

void TranslateButton(const SDL_MouseButtonEvent& e) {
  const bool down = e.type == SDL_MOUSEBUTTONDOWN;
  uint32_t id;
  switch (e.button) {
    case SDL_BUTTON_LEFT: id = down ? kMsgLButtonDown : kMsgLButtonUp; break;
    case SDL_BUTTON_RIGHT: id = down ? kMsgRButtonDown : kMsgRButtonUp; break;
    case SDL_BUTTON_MIDDLE: id = down ? kMsgMButtonDown : kMsgMButtonUp; break;
    default: return;
  }
  PushBack({id, MouseKeyState(), PackPoint(e.x, e.y)});
}

void TranslateWheel(const SDL_MouseWheelEvent& e) {
  int notches = e.y;
  if (e.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
  if (notches == 0) return;
  const int delta = std::clamp(notches * 120, -32768, 32767);
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  PushBack({kMsgMouseWheel, MakeLong(static_cast<uint32_t>(MouseKeyState()), static_cast<uint32_t>(delta & 0xFFFF)),
            PackPoint(x, y)});
}

void TranslateEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      // The last window was closed, or the process was asked to end (SIGINT,
      // SIGTERM): both go the way of the caption's close button.
      PostClose();
      break;
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(e.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      TranslateKey(e.key);
      break;
    case SDL_MOUSEMOTION:
      PushBack({kMsgMouseMove, MouseKeyState(), PackPoint(e.motion.x, e.motion.y)});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      TranslateButton(e.button);
      break;
    case SDL_MOUSEWHEEL:
      TranslateWheel(e.wheel);
      break;
    default:
      break;
  }
}

void PumpEvents() {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) TranslateEvent(e);
  // A window destroyed by another program ends the game as its close button
  // does. The notice comes after the events that led up to it (focus lost,
  // hidden), so those are translated first.
  if (g_window.window && !g_window.lost && HasMainWindowVanished()) {
    g_window.lost = true;
    PostClose();
  }
}

}  // namespace

WindowHandle CreateMainWindow(const char* title, uint32_t style, int x, int y, int outerWidth, int outerHeight) {
  if (g_window.window) return nullptr;  // one window only
  if (!InitPlatform()) return nullptr;
  int left, top, right, bottom;
  FrameFor(style, left, top, right, bottom);
  const int clientW = std::max(1, outerWidth - left - right);
  const int clientH = std::max(1, outerHeight - top - bottom);
  // The renderer's OpenGL context is made on this window: its attributes must be
  // set before the window exists.
  gfx::PrepareWindowAttributes();
  HoldOpenGlLibrary();
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (IsBorderlessStyle(style)) flags |= SDL_WINDOW_BORDERLESS;
  flags |= (style & kStyleVisibleBit) ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  SDL_Window* w = SDL_CreateWindow(title ? title : "", x + left, y + top, clientW, clientH, flags);
  if (!w) {
    SDL_Log("Gorevane: cannot create the window: %s", SDL_GetError());
    return nullptr;
  }
  g_window = WindowState{};
  g_window.window = w;
  g_window.style = style;
  WatchMainWindow(w);
  SDL_GetWindowSize(w, &g_window.clientWidth, &g_window.clientHeight);
  {
    std::lock_guard<std::mutex> lock(g_queueMutex);
    g_queue.clear();
  }
  // The first size message, as a new window gets one before anything else.
  PushBack({kMsgSize, 0, PackPoint(g_window.clientWidth, g_window.clientHeight)});
  return w;
}

bool IsMainWindowLost() { return g_window.window && (g_window.lost || HasMainWindowVanished()); }

void ShowMainWindow(WindowHandle window) {
  if (!window || window != g_window.window || g_window.destroyed || IsMainWindowLost()) return;
  SDL_ShowWindow(static_cast<SDL_Window*>(window));
  LearnFrame();
}

void DestroyMainWindow(WindowHandle window) {
  if (!window || window != g_window.window) return;
  if (IsMainWindowLost()) SettleVanishedWindow();
  SDL_DestroyWindow(static_cast<SDL_Window*>(window));
  StopWatchingMainWindow();
  g_window = WindowState{};
  std::lock_guard<std::mutex> lock(g_queueMutex);
  g_queue.clear();
}

void ReleaseMainWindowForShutDown() {
  DestroyMainWindow(g_window.window);
  if (g_openGlLibraryHeld) {
    SDL_GL_UnloadLibrary();
    g_openGlLibraryHeld = false;
  }
}

void SetWindowStyleAndRect(WindowHandle window, uint32_t style, int x, int y, int outerWidth, int outerHeight) {
  if (!window || window != g_window.window || g_window.destroyed || IsMainWindowLost()) return;
  SDL_Window* w = static_cast<SDL_Window*>(window);
  g_window.style = style;
  SDL_SetWindowBordered(w, IsBorderlessStyle(style) ? SDL_FALSE : SDL_TRUE);
  int left, top, right, bottom;
  FrameFor(style, left, top, right, bottom);
  const int clientW = std::max(1, outerWidth - left - right);
  const int clientH = std::max(1, outerHeight - top - bottom);
  SDL_SetWindowSize(w, clientW, clientH);
  SDL_SetWindowPosition(w, x + left, y + top);
  SDL_ShowWindow(w);
  int cw = 0, ch = 0;
  SDL_GetWindowSize(w, &cw, &ch);
  if (cw != g_window.clientWidth || ch != g_window.clientHeight) {
    // Some video drivers (the offscreen one among them) report no size change.
    g_window.clientWidth = cw;
    g_window.clientHeight = ch;
    PushBack({kMsgSize, 0, PackPoint(cw, ch)});
  }
}

bool IsForegroundWindow(WindowHandle window) {
  if (!window || window != g_window.window || g_window.destroyed || IsMainWindowLost()) return false;
  return (SDL_GetWindowFlags(static_cast<SDL_Window*>(window)) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

Rect GetWindowOuterRect(WindowHandle window) {
  Rect r;
  if (!window || window != g_window.window) return r;
  SDL_Window* w = static_cast<SDL_Window*>(window);
  int x = 0, y = 0, cw = 0, ch = 0;
  SDL_GetWindowPosition(w, &x, &y);
  SDL_GetWindowSize(w, &cw, &ch);
  int left, top, right, bottom;
  FrameFor(g_window.style, left, top, right, bottom);
  r.left = x - left;
  r.top = y - top;
  r.right = x + cw + right;
  r.bottom = y + ch + bottom;
  return r;
}

void GetClientSize(WindowHandle window, int& width, int& height) {
  width = height = 0;
  if (!window || window != g_window.window) return;
  SDL_GetWindowSize(static_cast<SDL_Window*>(window), &width, &height);
}

bool IsWindowMinimised(WindowHandle window) {
  if (!window || window != g_window.window) return false;
  return (SDL_GetWindowFlags(static_cast<SDL_Window*>(window)) & SDL_WINDOW_MINIMIZED) != 0;
}

int GetDisplayRefreshRate(WindowHandle window) {
  if (!window || window != g_window.window) return 0;
  const int index = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(window));
  SDL_DisplayMode mode;
  if (index < 0 || SDL_GetCurrentDisplayMode(index, &mode) != 0) return 0;
  return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

Rect GetDesktopRect() {
  Rect r;
  SDL_Rect b;
  if (InitPlatform() && SDL_GetDisplayBounds(0, &b) == 0) {
    r = {b.x, b.y, b.x + b.w, b.y + b.h};
  } else {
    r = {0, 0, 1280, 800};  // no display at all: the game's design size
  }
  return r;
}

int GetMonitorCount() {
  if (!InitPlatform()) return 0;
  return std::max(0, SDL_GetNumVideoDisplays());
}

Rect GetMonitorRect(int index) {
  Rect r;
  SDL_Rect b;
  if (InitPlatform() && index >= 0 && SDL_GetDisplayBounds(index, &b) == 0) r = {b.x, b.y, b.x + b.w, b.y + b.h};
  return r;
}

int GetSystemMetric(Metric metric) {
  int left, top, right, bottom;
  CaptionedFrame(left, top, right, bottom);
  const int caption = std::max(0, top - bottom);
  switch (metric) {
    case Metric::DialogFrameWidth:
      return left;
    case Metric::DialogFrameHeight:
      return bottom;
    case Metric::CaptionHeight:
      return caption;
    case Metric::FullScreenWidth:
    case Metric::FullScreenHeight: {
      // The client area of a maximised captioned window on the primary display:
      // the usable area (taskbars and panels removed), less the caption.
      SDL_Rect b{0, 0, 1280, 800};
      if (InitPlatform() && SDL_GetDisplayUsableBounds(0, &b) != 0) SDL_GetDisplayBounds(0, &b);
      return metric == Metric::FullScreenWidth ? b.w : b.h - caption;
    }
  }
  return 0;
}

bool PeekMessage(Message& out) {
  PumpEvents();
  std::lock_guard<std::mutex> lock(g_queueMutex);
  if (g_queue.empty()) return false;
  out = g_queue.front();
  g_queue.pop_front();
  return true;
}

void PostMessage(const Message& message) { PushBack(message); }

void PostQuitMessage(int exitCode) {
  PushBack({kMsgQuit, static_cast<uintptr_t>(static_cast<uint32_t>(exitCode)), 0});
}

void DefaultWindowProc(WindowHandle window, const Message& message) {
  if (message.id != kMsgClose) return;
  if (!window || window != g_window.window || g_window.destroyed) return;
  // Closing destroys the window: it disappears from the screen and the game gets
  // its destroy message next. The SDL window itself (and the OpenGL context on it)
  // stays until DestroyMainWindow, so the renderer can still release its objects.
  g_window.destroyed = true;
  // A lost window is gone from the screen already, and asking the server about
  // it would only bring errors.
  if (!IsMainWindowLost()) SDL_HideWindow(static_cast<SDL_Window*>(window));
  std::lock_guard<std::mutex> lock(g_queueMutex);
  g_queue.push_front({kMsgDestroy, 0, 0});
}

void GetCursorPos(int& x, int& y) {
  x = y = 0;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_GetGlobalMouseState(&x, &y);
}

void SetCursorPos(int x, int y) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_WarpMouseGlobal(x, y);
}

void HideSystemCursor() {
  if (g_window.cursorHidden || !SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_ShowCursor(SDL_DISABLE);
  g_window.cursorHidden = true;
}

}  // namespace plat
