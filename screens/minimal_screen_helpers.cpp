// Helpers of the minimal screens and stops.
#include "screens/minimal_screen_helpers.h"

#include "engine/render/renderer.h"
#include "platform/gfx.h"

void MinimalDrawBackground(uint32_t argb) {
  if (IsRendererUsable()) plat::gfx::Clear(argb);
}
