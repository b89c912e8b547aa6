// Keyboard layout detection from the keys SDL reports for physical positions.
#include <SDL2/SDL.h>

#include "platform/pad.h"

namespace plat {

bool IsAzertyKeyboard() {
  // On AZERTY the key in the physical Q position types 'a' and the one in the
  // physical W position types 'z'.
  return SDL_GetKeyFromScancode(SDL_SCANCODE_Q) == SDLK_a && SDL_GetKeyFromScancode(SDL_SCANCODE_W) == SDLK_z;
}

}  // namespace plat
