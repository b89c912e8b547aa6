// Minimal road screen: until the driving subsystem is built, states 9 and 10 show a
// plain picture and Escape leaves for the main menu; the start-up loaders take the
// road's rows of the asset directory in the right number (its own 195, then the
// passengers' 1428, the vehicles' 890, the HUD's, the effects' 249, tyre tracks 2,
// blood 13, bullets 81 and dust 24; the road objects' 148 before the car decks).
#include "engine/app/screen_state.h"
#include "engine/input/input.h"
#include "screens/minimal_app_screen_helpers.h"
#include "screens/services.h"
#include "world/services.h"

void EnterDriving() {}
void UpdateDriving() {
  if (IsScreenChangePending()) return;
  if (WasKeyReleased(27)) RequestScreen(ScreenState::MainMenu);
}
void DrawDriving() { MinimalDrawBackground(0xFF303030u); }
void DrawDrivingOverlay() {}

void InitDrivingTextures() {
  MinimalRegisterRows(195);
  MinimalRegisterRows(1428);
  MinimalRegisterRows(890);
  LoadHudTextures();
  MinimalRegisterRows(249 + 2 + 13 + 81 + 24);
}

void BuildCarModelDecks() { MinimalRegisterRows(148); }

int GetCarSlotModel(int) { return 0; }
