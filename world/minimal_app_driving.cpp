// Minimal road screen: until the driving subsystem is built, states 9 and 10 show a
// plain picture and Escape leaves for the main menu. The road's start-up texture
// loaders are in minimal_assets_texture_loaders.cpp.
#include "engine/app/screen_state.h"
#include "engine/input/input.h"
#include "screens/minimal_app_screen_helpers.h"
#include "engine/imports/screens.h"
#include "engine/imports/driving.h"

void EnterDriving() {}
void UpdateDriving() {
  if (IsScreenChangePending()) return;
  if (WasKeyReleased(27)) RequestScreen(ScreenState::MainMenu);
}
void DrawDriving() { MinimalDrawBackground(0xFF303030u); }
void DrawDrivingOverlay() {}

int GetCarSlotModel(int) { return 0; }
