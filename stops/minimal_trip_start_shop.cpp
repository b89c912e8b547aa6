// Stand-in for the trip-start perk shop until it is built: plain callbacks (Escape or
// Enter leaves for the main menu) and a loader that takes the stop's rows of the asset
// directory in the right number, with the variant each picture has (the texture
// browser reads it); nothing dragged.
#include "engine/app/screen_state.h"
#include "engine/assets/loader_rows.h"
#include "engine/store/save_file.h"
#include "engine/imports/stops.h"
#include "screens/minimal_screen_helpers.h"
#include "stops/stop_cursors.h"
#include "stops/texture_loaders.h"
#include "world/minimal_placeholder_rows.h"

namespace {
constexpr MinimalVariant kHigh = MinimalVariant::Highlighted;
}  // namespace

void LoadTripStartShopTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadTripStartShopTextures"), kHigh}}); }

// Until the perk shop is built it behaves as the shop does when no perk is
// affordable (a fresh profile has no kill credits): on its first frame the old
// saved trip is erased and the road follows.
void EnterTripStartShop() {}
void UpdateTripStartShop() {
  if (IsScreenChangePending()) return;
  ClearSavedGame();
  RequestScreen(ScreenState::Driving);
}
void DrawTripStartShop() { MinimalDrawBackground(0xFF45291Fu); }

TextureRecord* GetTripShopDragTexture() { return nullptr; }
