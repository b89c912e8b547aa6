// Inside the platform layer only: the pieces ShutDownPlatform takes down, one per
// file that owns them, in the order it calls them (the context before the window
// it lives on, the windows before SDL itself).
#pragma once

namespace plat {

// window_sdl.cpp: destroys the main window if one is open and drops the hold on
// the OpenGL library, so the last OpenGL window's end unloads it.
void ReleaseMainWindowForShutDown();

// system_sdl.cpp: brackets the call of the X error handler that was installed
// before ours, which may end the process. Until the matching End, an exit is
// taken as one from inside Xlib's error handling: the save set with
// SetSaveBeforeDisplayErrorExit runs, nothing touches the server, and the
// process ends at once with the exit's code.
void BeginDisplayErrorHandling();
void EndDisplayErrorHandling();

}  // namespace plat

namespace plat::gfx {

// gfx_test_window.cpp: destroys every test window still open.
void ReleaseTestWindowsForShutDown();

}  // namespace plat::gfx
