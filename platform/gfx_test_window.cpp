// Hidden OpenGL windows for the renderer's tests and benchmarks.
#include <SDL2/SDL.h>

#include "platform/gfx.h"
#include "platform/gfx_test_window.h"

namespace plat::gfx {

WindowHandle CreateTestWindow(int width, int height) {
  if (!InitPlatform()) return nullptr;
  PrepareWindowAttributes();
  return SDL_CreateWindow("Gorevane", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
}

void DestroyTestWindow(WindowHandle window) {
  if (window) SDL_DestroyWindow(static_cast<SDL_Window*>(window));
}

void ResizeTestWindow(WindowHandle window, int width, int height) {
  if (window) SDL_SetWindowSize(static_cast<SDL_Window*>(window), width, height);
}

}  // namespace plat::gfx
