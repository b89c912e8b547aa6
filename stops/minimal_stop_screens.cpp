// Minimal road stops: plain callbacks (Escape or Enter leaves for the main menu),
// loaders that take their stops' rows of the asset directory in the right number,
// and nothing dragged, no category menu, no early shop music, no re-roll.
#include "engine/app/screen_state.h"
#include "engine/input/input.h"
#include "screens/minimal_screen_helpers.h"
#include "engine/imports/stops.h"

namespace {
void BackToMainMenu() {
  if (IsScreenChangePending()) return;
  if (WasKeyReleased(27) || WasKeyReleased(13)) RequestScreen(ScreenState::MainMenu);
}
}  // namespace

// The stops' texture loaders: stops/minimal_stop_loaders.cpp.

TextureRecord* GetShopDragTexture() { return nullptr; }
TextureRecord* GetTripShopDragTexture() { return nullptr; }
TextureRecord* GetLabDragIcon() { return nullptr; }
TextureRecord* GetWsDragIcon() { return nullptr; }
TextureRecord* GetSwDragTexture() { return nullptr; }
TextureRecord* GetRerollDragTexture() { return nullptr; }
bool IsShopCategoryMenu() { return false; }
bool IsSwOfferTexture(const TextureRecord*) { return false; }
bool IsShopMusicEarly() { return false; }
bool IsRerollAnimating() { return false; }

void EnterShopScreen() {}
void UpdateShopScreen() { BackToMainMenu(); }
void DrawShopScreen() { MinimalDrawBackground(0xFF302010u); }

void EnterSlotMachineScreen() {}
void UpdateSlotMachineScreen() { BackToMainMenu(); }
void DrawSlotMachineScreen() { MinimalDrawBackground(0xFF372315u); }

void EnterRussianRouletteStop() {}
void UpdateRussianRouletteStop() { BackToMainMenu(); }
void DrawRussianRouletteStop() { MinimalDrawBackground(0xFF3E261Au); }

void EnterTripStartShop() {}
void UpdateTripStartShop() { BackToMainMenu(); }
void DrawTripStartShop() { MinimalDrawBackground(0xFF45291Fu); }

void EnterLaboratory() {}
void UpdateLaboratory() { BackToMainMenu(); }
void DrawLaboratory() { MinimalDrawBackground(0xFF4C2C24u); }

void EnterWsStop() {}
void UpdateWsStop() { BackToMainMenu(); }
void DrawWsStop() { MinimalDrawBackground(0xFF532F29u); }

void EnterSwStop() {}
void UpdateSwStop() { BackToMainMenu(); }
void DrawSwStop() { MinimalDrawBackground(0xFF5A322Eu); }

void EnterRerollStop() {}
void UpdateRerollStop() { BackToMainMenu(); }
void DrawRerollStop() { MinimalDrawBackground(0xFF613533u); }
