// Stand-in for the shop until it is built: plain callbacks (Escape, Enter or a click
// goes on to the road) and a loader that takes the stop's rows of the asset directory in
// the right number, with the variant each picture has (the texture browser reads it);
// nothing dragged, no category menu, no early music. Its plain state (icons, shelf,
// pending seat items) is in shop_state.cpp.
#include "engine/assets/texture_table.h"
#include "engine/imports/stops.h"
#include "screens/hud_neighbours.h"
#include "screens/minimal_screen_helpers.h"
#include "stops/shop_state.h"
#include "stops/stop_cursors.h"
#include "stops/texture_loaders.h"
#include "world/minimal_placeholder_rows.h"

namespace {
constexpr MinimalVariant kPlain = MinimalVariant::Plain;
constexpr MinimalVariant kHigh = MinimalVariant::Highlighted;
}  // namespace

void LoadShopTextures() {
  MinimalRegisterRuns({
      {8, kPlain},   // backgrounds by open category
      {2, kHigh},    // premium badge, passenger hint
      {9, kPlain},   // category tabs, show-all button, counter and shelf panels
      {1, kHigh},    // undo button
  });
  SetFirstShopIconTexture(GetTextureCount());
  MinimalRegisterRuns({
      {26, kHigh},   // shop icons 0-25
      {3, kPlain},   //   26-28
      {51, kHigh},   //   29-79
      {4, kPlain},   //   80-83
      {61, kHigh},   //   84-144
      {15, kHigh},   // lesson pictures and their overlays
      {1, kPlain},   // the plate of a missing seat
      {2, kHigh},    // the two leave buttons
  });
}

void EnterShopScreen() {}
void UpdateShopScreen() { MinimalLeaveStop(); }
void DrawShopScreen() { MinimalDrawBackground(0xFF302010u); }

TextureRecord* GetShopDragTexture() { return nullptr; }
bool IsShopCategoryMenu() { return false; }
bool IsShopMusicEarly() { return false; }
// The shop's state is not built yet, so its save section holds no fields.
void SerializeShopState() {}

// No passenger is offered until the shop's offers are built.
const Passenger* GetPassengerOffer() { return nullptr; }
