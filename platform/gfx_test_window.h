// A hidden OpenGL window for the renderer's tests and benchmarks, for use where
// the game's own window is not wanted (it is created by the application shell).
#pragma once

#include "platform/platform.h"

namespace plat::gfx {

// Starts the platform (headless when asked) and creates an SDL_WINDOW_OPENGL
// window of the given client size. Null on failure.
WindowHandle CreateTestWindow(int width, int height);
void DestroyTestWindow(WindowHandle window);
void ResizeTestWindow(WindowHandle window, int width, int height);

}  // namespace plat::gfx
