// The screen table: every screen state's callbacks, its music rule and its mouse
// cursor, in state order.
#include "cars/cars.h"
#include "driving/driving_frame.h"
#include "driving/driving_screen.h"
#include "driving/hud_state.h"
#include "engine/game_interface.h"
#include "screens/achievements.h"
#include "screens/car_selection.h"
#include "screens/confirm_dialog.h"
#include "screens/credits.h"
#include "screens/endings.h"
#include "screens/front_end.h"
#include "screens/key_bindings.h"
#include "screens/mode_selection.h"
#include "screens/obituary_notice.h"
#include "screens/options_screen.h"
#include "screens/picture_cards.h"
#include "screens/picture_screens.h"
#include "screens/seat_walk.h"
#include "screens/texture_browser.h"
#include "screens/victims_list.h"
#include "stops/laboratory.h"
#include "stops/reroll_stop.h"
#include "stops/russian_roulette.h"
#include "stops/shop_screen.h"
#include "stops/shop_screen_draw.h"
#include "stops/shop_stop.h"
#include "stops/slot_machine.h"
#include "stops/sw_stop.h"
#include "stops/trip_start_shop.h"
#include "stops/ws_stop.h"

#include "engine/app/shell.h"
#include "stops/stop_cursors.h"

namespace {

// Stands in as the music rule of rows whose answer doesn't depend on game state, while row 14
// names IsShopMusicEarly, which can change its answer while the game runs.
bool Always() { return true; }

// A null texture is this screen's answer, which is not the same as a row with nullptr in the
// cursor place: such a row has no cursor function to ask.
ScreenCursor NoCursor() { return {nullptr, false, 0.0f}; }

// On the road the aim cursor is centred on the pointer: the gunner's when the car
// carries one, replaced by the held shop item while the stage is over.
ScreenCursor RoadCursor() {
  // The aim cursor is picked again on each call, so a change in PlayerCarHasGunner shows at the
  // next one without touching the table.
  TextureRecord* texture = PlayerCarHasGunner() ? GunnerAimCursor : PlainAimCursor;
  // A null from GetHeldItemCursor keeps the aim cursor. The end of the stage isn't tested here, so
  // that condition rests wholly on what GetHeldItemCursor returns.
  if (TextureRecord* held = GetHeldItemCursor()) texture = held;
  return {texture, true, 0.0f};
}

// On the stops the dragged thing is the cursor, centred; with nothing dragged the
// stop's own pointer is drawn by its corner.
ScreenCursor DragOr(TextureRecord* dragged, TextureRecord* idle) {
  // Null means nothing is dragged, so a stop's drag getter must return null once the item is
  // dropped, or the idle pointer never comes back.
  if (dragged) return {dragged, true, 0.0f};
  return {idle, false, 0.0f};
}

// The category menu only decides the idle pointer: an item being dragged wins over both the arrow
// and the hand.
ScreenCursor ShopCursor() { return DragOr(GetShopDragTexture(), IsShopCategoryMenu() ? ArrowCursor : HandCursor); }
ScreenCursor TripStartShopCursor() { return DragOr(GetTripShopDragTexture(), HandCursor); }
ScreenCursor LaboratoryCursor() { return DragOr(GetLabDragIcon(), HandCursor); }
ScreenCursor WsStopCursor() { return DragOr(GetWsDragIcon(), HandCursor); }
ScreenCursor RerollStopCursor() { return DragOr(GetRerollDragTexture(), ArrowCursor); }
// A dragged offer card of the S.W.! stop is shown at half size.
ScreenCursor SwStopCursor() {
  // DragOr can't serve here because it gives every cursor the same last value. An offer card
  // yields 0.5, another dragged texture 1.0, and IsSwOfferTexture is asked only about a texture
  // that isn't null.
  if (TextureRecord* t = GetSwDragTexture()) return {t, true, IsSwOfferTexture(t) ? 0.5f : 1.0f};
  return {HandCursor, false, 0.0f};
}

// The highest state number, not the number of rows: with the blank row 0 the table holds 34.
constexpr int kStateCount = 33;

// A row's position is its state number, and the numbers in the comments are not checked, so a row
// put in or taken out of the middle shifts every later state to the wrong screen. A new state goes
// at the end, with kStateCount raised: a surplus row doesn't compile, but a missing one is
// silently left blank. Rows 9 and 10 share the driving callbacks, so EnterDriving runs for either
// state. Cursors are held as functions, so textures such as HandCursor are read when asked for,
// not when the table is built.
const ScreenEntry kScreens[kStateCount + 1] = {
    {},  // 0 selects no screen
    /* 1 */ {{EnterLogoScreen, UpdateLogoScreen, DrawLogoScreen}, false, nullptr, NoCursor},
    /* 2 */ {{EnterTitleScreen, UpdateTitleScreen, DrawTitleScreen}, false, nullptr, NoCursor},
    /* 3 */ {{EnterMainMenu, UpdateMainMenu, DrawMainMenu}, true, Always, nullptr},
    /* 4 */ {{EnterOptionsScreen, UpdateOptionsScreen, DrawOptionsScreen}, true, Always, nullptr},
    /* 5 */ {{EnterAchievementsScreen, UpdateAchievementsScreen, DrawAchievementsScreen}, true, Always, nullptr},
    /* 6 */ {{EnterPictureSequence, UpdatePictureSequence, DrawPictureSequence}, true, Always, nullptr},
    /* 7 */ {{EnterModeSelection, UpdateModeSelection, DrawModeSelection}, false, nullptr, nullptr},
    /* 8 */ {{EnterCarSelection, UpdateCarSelection, DrawCarSelection}, false, nullptr, nullptr},
    /* 9 */ {{EnterDriving, UpdateDriving, DrawDriving}, false, nullptr, RoadCursor},
    /* 10 */ {{EnterDriving, UpdateDriving, DrawDriving}, false, nullptr, RoadCursor},
    /* 11 */ {{EnterPictureScreen11, UpdatePictureScreen11, DrawPictureScreen11}, false, nullptr, nullptr},
    /* 12 */ {{EnterPictureScreen12, UpdatePictureScreen12, DrawPictureScreen12}, true, Always, nullptr},
    /* 13 */ {{EnterObituaryScreen, UpdateObituaryScreen, DrawObituaryScreen}, true, Always, nullptr},
    /* 14 */ {{EnterShopScreen, UpdateShopScreen, DrawShopScreen}, false, IsShopMusicEarly, ShopCursor},
    /* 15 */ {{EnterCredits, UpdateCredits, DrawCredits}, false, nullptr, nullptr},
    /* 16 */ {{EnterBadEndingScreen, UpdateBadEndingScreen, DrawBadEndingScreen}, false, nullptr, nullptr},
    /* 17 */ {{EnterGoodEndingScreen, UpdateGoodEndingScreen, DrawGoodEndingScreen}, false, nullptr, nullptr},
    /* 18 */ {{EnterEndingPictureScreen, UpdateEndingPictureScreen, DrawEndingPictureScreen}, false, nullptr, nullptr},
    /* 19 */ {{EnterSplash19, UpdateSplash19, DrawSplash19}, false, nullptr, nullptr},
    /* 20 */ {{EnterSlotMachineScreen, UpdateSlotMachineScreen, DrawSlotMachineScreen}, false, nullptr, nullptr},
    /* 21 */ {{EnterRussianRouletteStop, UpdateRussianRouletteStop, DrawRussianRouletteStop}, false, nullptr, nullptr},
    /* 22 */ {{EnterSeatWalk, UpdateSeatWalk, DrawSeatWalk}, true, Always, nullptr},
    /* 23 */ {{EnterTripStartShop, UpdateTripStartShop, DrawTripStartShop}, true, Always, TripStartShopCursor},
    /* 24 */ {{EnterPictureCardReveal, UpdatePictureCardReveal, DrawPictureCardReveal}, false, nullptr, nullptr},
    /* 25 */ {{EnterSplash25, UpdateSplash25, DrawSplash25}, true, Always, nullptr},
    /* 26 */ {{EnterVictimsList, UpdateVictimsList, DrawVictimsList}, false, nullptr, nullptr},
    /* 27 */ {{EnterConfirmDialog, UpdateConfirmDialog, DrawConfirmDialog}, true, Always, nullptr},
    /* 28 */ {{EnterLaboratory, UpdateLaboratory, DrawLaboratory}, false, nullptr, LaboratoryCursor},
    /* 29 */ {{EnterWsStop, UpdateWsStop, DrawWsStop}, false, nullptr, WsStopCursor},
    /* 30 */ {{EnterKeyBindings, UpdateKeyBindings, DrawKeyBindings}, false, nullptr, nullptr},
    /* 31 */ {{EnterSwStop, UpdateSwStop, DrawSwStop}, false, nullptr, SwStopCursor},
    /* 32 */ {{EnterRerollStop, UpdateRerollStop, DrawRerollStop}, false, nullptr, RerollStopCursor},
    /* 33 */ {{EnterTextureBrowser, UpdateTextureBrowser, DrawTextureBrowser}, false, nullptr, nullptr},
};

}  // namespace

// The entry belongs to the constant table, so the pointer stays valid for the whole run and is not
// to be freed. Callers must be ready for null.
const ScreenEntry* GetScreenEntry(int32_t state) {
  // State 0 is turned away along with negative numbers, so the blank row is never handed out; 33
  // is the last state accepted and 34 gives null.
  if (state < 1 || state > kStateCount) return nullptr;
  return &kScreens[state];
}
