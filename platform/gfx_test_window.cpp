// Hidden OpenGL windows for the renderer's tests and benchmarks. The open ones are
// listed so that ShutDownPlatform can close those a program leaves open.
#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

#include "platform/gfx.h"
#include "platform/gfx_test_window.h"
#include "platform/platform_shutdown.h"

namespace plat::gfx {
namespace {

std::vector<SDL_Window*> g_open;

}  // namespace

WindowHandle CreateTestWindow(int width, int height) {
  if (!InitPlatform()) return nullptr;
  PrepareWindowAttributes();
  SDL_Window* w = SDL_CreateWindow("Gorevane", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (w) g_open.push_back(w);
  return w;
}

void DestroyTestWindow(WindowHandle window) {
  // Only a window this file made and has not closed yet: a handle kept past
  // ShutDownPlatform is ignored rather than destroyed twice.
  auto it = std::find(g_open.begin(), g_open.end(), static_cast<SDL_Window*>(window));
  if (it == g_open.end()) return;
  g_open.erase(it);
  SDL_DestroyWindow(static_cast<SDL_Window*>(window));
}

void ResizeTestWindow(WindowHandle window, int width, int height) {
  if (std::find(g_open.begin(), g_open.end(), static_cast<SDL_Window*>(window)) == g_open.end()) return;
  SDL_SetWindowSize(static_cast<SDL_Window*>(window), width, height);
}

void ReleaseTestWindowsForShutDown() {
  while (!g_open.empty()) DestroyTestWindow(g_open.back());
}

}  // namespace plat::gfx
