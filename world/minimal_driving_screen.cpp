// Minimal road screen: until the driving subsystem is built, states 9 and 10 show
// a plain picture and Escape leaves for the main menu; the driving music and the
// road rebuild after a load have nothing to do. The road's start-up texture
// loaders are in minimal_driving_loaders.cpp.
#include "engine/app/screen_state.h"
#include "engine/imports/driving.h"
#include "engine/imports/screens.h"
#include "engine/input/input.h"
#include "screens/minimal_screen_helpers.h"

void EnterDriving() {}
void UpdateDriving() {
  if (IsScreenChangePending()) return;
  if (WasKeyReleased(27)) RequestScreen(ScreenState::MainMenu);
}
void DrawDriving() { MinimalDrawBackground(0xFF303030u); }
void DrawDrivingOverlay() {}

void StartDrivingMusic() {}
void UpdateRoad(float) {}
