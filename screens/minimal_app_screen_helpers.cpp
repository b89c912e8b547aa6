// Helpers of the minimal screens and stops.
#include "screens/minimal_app_screen_helpers.h"

#include "engine/assets/texture_table.h"
#include "engine/render/renderer.h"
#include "platform/gfx.h"

void MinimalRegisterRows(int n) {
  for (int i = 0; i < n; ++i) RegisterTexture("gvx", 0, 0);
}

void MinimalDrawBackground(uint32_t argb) {
  if (IsRendererUsable()) plat::gfx::Clear(argb);
}
