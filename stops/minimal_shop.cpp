// Stand-in for the shop until it is built: plain callbacks (Escape, Enter or a click
// goes on to the road) and a loader that takes the stop's rows of the asset directory in
// the right number, with the variant each picture has (the texture browser reads it);
// nothing dragged, no category menu, no early music.
#include "engine/assets/texture_table.h"
#include "engine/imports/stops.h"
#include "screens/hud_neighbours.h"
#include "screens/minimal_screen_helpers.h"
#include "stops/stop_cursors.h"
#include "stops/texture_loaders.h"
#include "world/minimal_placeholder_rows.h"

namespace {
constexpr MinimalVariant kPlain = MinimalVariant::Plain;
constexpr MinimalVariant kHigh = MinimalVariant::Highlighted;
}  // namespace

namespace {
constexpr int kShopIconCount = 145;
int g_firstShopIcon = -1;
int g_shelf[8] = {77, 77, 77, 77, 77, 77, 77, 77};

TextureRecord** g_testIcons = nullptr;

TextureRecord* ShopIcon(int entry) {
  if (entry < 0 || entry >= kShopIconCount) return nullptr;
  if (g_testIcons) return g_testIcons[entry];
  if (g_firstShopIcon < 0) return nullptr;
  return GetTexture(g_firstShopIcon + entry);
}
}  // namespace

void LoadShopTextures() {
  MinimalRegisterRuns({
      {8, kPlain},   // backgrounds by open category
      {2, kHigh},    // premium badge, passenger hint
      {9, kPlain},   // category tabs, show-all button, counter and shelf panels
      {1, kHigh},    // undo button
  });
  g_firstShopIcon = GetTextureCount();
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


// The shelf the model-99 loot grid hands out, and the icons of the shop's
// catalogue by item, service and seat module.
int GetShelfItem(int i) { return i >= 0 && i < 8 ? g_shelf[i] : 77; }
void SetShelfItem(int i, int id) {
  if (i >= 0 && i < 8) g_shelf[i] = id;
}
TextureRecord* GetItemIcon(int id) {
  if (id < 0 || id >= 77) return nullptr;
  if (id <= 15) return ShopIcon(id);
  if (id <= 19) return ShopIcon(id + 6);
  if (id <= 68) return ShopIcon(id + 9);
  return ShopIcon(id + 68);
}
TextureRecord* GetServiceIcon(int kind) {
  static constexpr int kEntries[6] = {6, 7, 8, 9, 20, 21};
  return kind >= 0 && kind < 6 ? ShopIcon(kEntries[kind]) : nullptr;
}
TextureRecord* GetSeatModuleIcon(int kind) { return kind > 0 && kind <= 60 ? ShopIcon(84 + kind) : nullptr; }
// No passenger is offered until the shop's offers are built.
const Passenger* GetPassengerOffer() { return nullptr; }
void SetShopIconsForTest(TextureRecord** icons) { g_testIcons = icons; }
void ResetMinimalShopForTest() {
  for (int& v : g_shelf) v = 77;
  g_testIcons = nullptr;
  SetLabOccupiedForTest(false);
}
