// Helpers of the minimal screens and stops.
#include "screens/minimal_screen_helpers.h"

#include "engine/app/screen_state.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "platform/gfx.h"

void MinimalDrawBackground(uint32_t argb) {
  // Without a usable renderer the clear is skipped, so draw callbacks need no check of their own.
  if (IsRendererUsable()) plat::gfx::Clear(argb);
}

void MinimalBackToMainMenu() {
  // While a screen change is pending, Escape and Enter are ignored, so no second request is made
  // over it.
  if (IsScreenChangePending()) return;
  if (WasKeyReleased(27) || WasKeyReleased(13)) RequestScreen(ScreenState::MainMenu);
}

void MinimalLeaveStop() {
  // Same guard as in MinimalBackToMainMenu, here covering the click too.
  if (IsScreenChangePending()) return;
  if (WasKeyReleased(27) || WasKeyReleased(13) || WasMouseButtonClicked(0)) RequestScreen(ScreenState::Driving);
}
