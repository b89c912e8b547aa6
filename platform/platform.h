// The platform layer: everything the game needs from the operating system, behind
// our own small interface. The game core includes only this header (and gfx.h /
// pad.h / texture.h); it never includes SDL or OpenGL headers. The layer owns no
// game state: the game calls it, it calls SDL.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace plat {

// ---------------------------------------------------------------------------
// Start-up
// Initialises SDL's video and event subsystems. With no display (GV_HEADLESS set,
// or no DISPLAY / WAYLAND_DISPLAY) SDL's offscreen driver is used, which still gives
// a real OpenGL context through EGL. Safe to call more than once.
bool InitPlatform();
// Ends what the platform started: the graphics device's context, the windows
// (the OpenGL driver's display and threads go with the last of them), the pads
// and SDL with its threads. The renderer releases its objects first. It runs by
// itself when the program exits (in the process that started the platform), so
// no driver or SDL thread is left running while exit-time checks such as the
// leak checker look at the process. Safe to call more than once; InitPlatform
// starts the platform again.
void ShutDownPlatform();
// True when running without a screen (tests, CI).
bool IsHeadless();
// What the program keeps when it is ended from inside the display server's error
// handling (Xlib's handling of an X error that is not about our lost window
// prints the error and exits with code 1). There the server may be asked
// nothing more: the exit makes no further X request and the platform takes
// nothing down; it calls this save (which must not touch the window or the
// graphics device), then ends the process at once with the exit's code. Null
// saves nothing.
void SetSaveBeforeDisplayErrorExit(void (*save)());

// ---------------------------------------------------------------------------
// Time
// High-resolution counter (at least microsecond resolution).
uint64_t CounterNow();
uint64_t CounterFrequency();
// Seconds since the Unix epoch (the C library's time()).
int64_t WallClockSeconds();
// Milliseconds since the platform started (the tick count).
uint32_t TickCount();
void SleepMs(uint32_t milliseconds);

// Tests drive the clock: while an override is set, CounterNow returns its value.
// Pass nullptr to go back to the real counter.
void SetCounterOverride(std::function<uint64_t()> now);

// ---------------------------------------------------------------------------
// Files and folders
// The per-user data folder: $APPDATA if set, else $XDG_DATA_HOME, else
// $HOME/.local/share. A variable that is empty or holds a relative path counts as
// unset. Never ends with a slash. Empty when none can be found.
std::string UserDataFolder();
// Creates the folder and every missing folder above it (each new one with mode
// 0700). True when the folder exists afterwards; otherwise `error`, when given,
// receives the errno value of the step that failed.
bool EnsureFolder(const std::string& path, int* error = nullptr);

// ---------------------------------------------------------------------------
// Message boxes (modal, error icon, one OK button). They may come before the
// window exists. Headless, the text goes to standard error instead.
void ShowErrorBox(const char* caption, const char* text);
// Tests capture boxes: while a hook is set, boxes go to the hook only.
void SetMessageBoxHook(std::function<void(const char* caption, const char* text)> hook);

// Opens a web page in the user's browser. Only https:// addresses are accepted;
// the address never reaches a shell.
bool OpenWebPage(const char* url);

// ---------------------------------------------------------------------------
// Window and messages
//
// Messages carry the numbers and the parameter packing of the classic desktop
// window messages, so the game's window procedure reads them as documented:
// the client size in the low/high words of lparam, the minimised flag in the
// high word of wparam, key codes as virtual-key codes, the wheel delta in the
// high word of wparam in steps of 120 per notch.
enum MessageId : uint32_t {
  kMsgDestroy = 0x0002,
  kMsgSize = 0x0005,
  kMsgActivate = 0x0006,
  kMsgSetFocus = 0x0007,
  kMsgKillFocus = 0x0008,
  kMsgClose = 0x0010,
  kMsgQuit = 0x0012,
  kMsgNcMouseMove = 0x00A0,  // the pointer left the client area
  kMsgNcLButtonDown = 0x00A1,
  kMsgNcLButtonUp = 0x00A2,
  kMsgNcRButtonDown = 0x00A4,
  kMsgNcRButtonUp = 0x00A5,
  kMsgNcMButtonDown = 0x00A7,
  kMsgNcMButtonUp = 0x00A8,
  kMsgKeyDown = 0x0100,
  kMsgKeyUp = 0x0101,
  kMsgSysKeyDown = 0x0104,
  kMsgSysKeyUp = 0x0105,
  kMsgSysCommand = 0x0112,
  kMsgMouseMove = 0x0200,
  kMsgLButtonDown = 0x0201,
  kMsgLButtonUp = 0x0202,
  kMsgRButtonDown = 0x0204,
  kMsgRButtonUp = 0x0205,
  kMsgMButtonDown = 0x0207,
  kMsgMButtonUp = 0x0208,
  kMsgMouseWheel = 0x020A,
};

// System command values (kMsgSysCommand's wparam).
inline constexpr uintptr_t kSysCommandScreenSave = 0xF140;
inline constexpr uintptr_t kSysCommandMonitorPower = 0xF170;
// Key-state bit of kMsgMouseWheel's low word: middle button held.
inline constexpr uintptr_t kMouseKeyMiddleButton = 0x0010;

struct Message {
  uint32_t id = 0;
  uintptr_t wparam = 0;
  intptr_t lparam = 0;
};

inline constexpr uint32_t MakeLong(uint32_t low, uint32_t high) { return (low & 0xFFFF) | ((high & 0xFFFF) << 16); }
inline constexpr uint32_t LowWord(uintptr_t v) { return static_cast<uint32_t>(v) & 0xFFFF; }
inline constexpr uint32_t HighWord(uintptr_t v) { return (static_cast<uint32_t>(v) >> 16) & 0xFFFF; }

// Window styles: the classic style words, which the game passes through unchanged.
inline constexpr uint32_t kStyleCaptioned = 0x00CA0000;     // caption, system menu, minimise box
inline constexpr uint32_t kStyleBorderless = 0x90080000;    // pop-up, visible, system menu
inline constexpr uint32_t kStyleVisibleBit = 0x10000000;

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

using WindowHandle = void*;

// Creates the one top-level window at an outer size and position. Borderless
// styles with the visible bit show the window at once; captioned ones stay hidden
// until ShowMainWindow. Returns null on failure.
WindowHandle CreateMainWindow(const char* title, uint32_t style, int x, int y, int outerWidth, int outerHeight);
void ShowMainWindow(WindowHandle window);
void DestroyMainWindow(WindowHandle window);
// Run-time display-mode switch: new style, outer size and position.
void SetWindowStyleAndRect(WindowHandle window, uint32_t style, int x, int y, int outerWidth, int outerHeight);
bool IsForegroundWindow(WindowHandle window);
Rect GetWindowOuterRect(WindowHandle window);

// The desktop rectangle (primary display) and every monitor's rectangle.
Rect GetDesktopRect();
int GetMonitorCount();
Rect GetMonitorRect(int index);

// System metrics, in pixels (from the window manager's border sizes where it
// reports them, otherwise documented fallbacks).
enum class Metric { FullScreenWidth, FullScreenHeight, DialogFrameWidth, DialogFrameHeight, CaptionHeight };
int GetSystemMetric(Metric metric);

// Takes the next waiting message, if any (pumping SDL's events into the queue first).
bool PeekMessage(Message& out);
// Appends a message to the queue (tests inject input this way).
void PostMessage(const Message& message);
// Posts kMsgQuit with the exit code.
void PostQuitMessage(int exitCode);
// Default handling: kMsgClose destroys the window (which delivers kMsgDestroy);
// everything else is ignored.
void DefaultWindowProc(WindowHandle window, const Message& message);

// System cursor: position in desktop pixels, warp, and visibility over the window.
void GetCursorPos(int& x, int& y);
void SetCursorPos(int x, int y);
void HideSystemCursor();

// Client-area size of the window, in pixels.
void GetClientSize(WindowHandle window, int& width, int& height);
// True while the window is minimised (iconified).
bool IsWindowMinimised(WindowHandle window);
// Refresh rate (Hz) of the display the window is on; 0 when unknown.
int GetDisplayRefreshRate(WindowHandle window);

// ---------------------------------------------------------------------------
// Keyboard
// The virtual-key code (1..254) for an SDL key: letters follow the keyboard layout
// (the keycode), the digit row and punctuation follow the physical key (the
// scancode). 0 for keys the game has no code for.
int VirtualKeyFromSdl(int32_t sdlKeycode, int32_t sdlScancode);

}  // namespace plat
