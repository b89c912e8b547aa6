// Inside the platform layer only: noticing that another program destroyed the
// main window, as an X11 client can at any time (`xdotool windowclose` calls
// XDestroyWindow on it). The window layer then ends the game the way the close
// button does, and nothing is drawn to the dead window after that. Only the X11
// video driver lets a window vanish like this; with any other driver these
// functions do nothing.
#pragma once

#include <SDL2/SDL.h>

namespace plat {

// Starts watching a new main window: the server's notice that the window was
// destroyed, and the X errors that say it no longer exists. Those errors are
// ignored instead of ending the program; every other X error keeps the handling
// it had.
void WatchMainWindow(SDL_Window* window);
// True once the watched window is known to be gone (by its destruction notice or
// by an error about it). Safe to call at any time.
bool HasMainWindowVanished();
// Before SDL_DestroyWindow of a window that vanished: reads what the server still
// has to say about it, so SDL has seen it unmapped and asks nothing more of it.
void SettleVanishedWindow();
// After SDL_DestroyWindow: lets the errors about the window's last requests
// arrive while they are still recognised, then stops watching.
void StopWatchingMainWindow();

// window_sdl.cpp: true when the main window was destroyed by someone else. The
// graphics device no longer presents to it.
bool IsMainWindowLost();

}  // namespace plat
