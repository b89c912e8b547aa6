// Stand-in for the shop screen and the SHOP! stop until they are built: plain
// callbacks (Escape, Enter or a click goes on to the road), nothing dragged, no
// category menu, no early music; the widgets the catalogue's loader and the
// visit roll set up are only kept, and the shop playlist is not shuffled.
#include "engine/imports/stops.h"
#include "screens/minimal_screen_helpers.h"
#include "stops/shop_items.h"
#include "stops/shop_screen.h"
#include "stops/stop_cursors.h"

namespace {
struct MinimalShopWidgets {
  TextureRecord* leaveButton = nullptr;
  TextureRecord* seatTile = nullptr;
  TextureRecord* extraItemBadge = nullptr;
  TextureRecord* seatModuleBadge = nullptr;
  float offerCardX = 0.0f;
  float offerCardY = 0.0f;
  bool damageLookRefresh = false;
};
MinimalShopWidgets g_widgets;
}  // namespace

void EnterShopScreen() {}
void UpdateShopScreen() { MinimalLeaveStop(); }
void DrawShopScreen() { MinimalDrawBackground(0xFF302010u); }

TextureRecord* GetShopDragTexture() { return nullptr; }
bool IsShopCategoryMenu() { return false; }
bool IsShopMusicEarly() { return false; }

void SetUpShopScreenWidgets(TextureRecord* leaveButton, TextureRecord* seatTile, TextureRecord* extraItemBadge,
                            float offerCardX, float offerCardY) {
  g_widgets.leaveButton = leaveButton;
  g_widgets.seatTile = seatTile;
  g_widgets.extraItemBadge = extraItemBadge;
  g_widgets.offerCardX = offerCardX;
  g_widgets.offerCardY = offerCardY;
}
void SetShopSeatModuleBadges(TextureRecord* badge) { g_widgets.seatModuleBadge = badge; }
// Only the request is kept: the screen that redraws the damage look is not built.
void ClearShopDamageLookRefresh() { g_widgets.damageLookRefresh = false; }
void RequestShopDamageLookRefresh() { g_widgets.damageLookRefresh = true; }
bool IsShopDamageLookRefreshRequested() { return g_widgets.damageLookRefresh; }
// The shop's music is not built yet.
void ShuffleShopPlaylist() {}
