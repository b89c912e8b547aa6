// The one reset of the game's own state: every record a unit has registered goes
// back to a fresh value, as in a new process. The objects built at start-up keep
// their identities (their table indexes); the units that reset parts of them
// register a reset function of their own next to their records.
#include "engine/imports/game_state.h"

#include "engine/core/state_records.h"
#include "entities/pending_seat_items.h"
#include "screens/credits.h"
#include "screens/endings.h"
#include "screens/obituary_notice.h"
#include "screens/picture_card_pictures.h"
#include "screens/picture_screen_state.h"
#include "screens/picture_screens.h"
#include "screens/prompt_pictures.h"
#include "screens/seat_walk.h"
#include "stops/minimal_arcade_crew_kill.h"
#include "stops/shop_catalogue.h"
#include "stops/shop_screen.h"
#include "stops/shop_stock.h"
#include "stops/shop_stop.h"

void ResetGameState() {
  ResetStateRecords();
  // The units that keep their state in a record of their own with a reset of
  // their own, not yet registered, and the stand-ins the trip end calls.
  ResetMinimalArcadeCrewKillsForTest();
  ResetPendingSeatItems();
  ResetShopOffers();
  ResetShopCatalogue();
  ResetShopScreen();
  ResetShopMusic();
  ResetEndingsState();
  ResetSeatWalkState();
  ResetCreditsState();
  ResetPictureScreenOrders();
  ResetPictureScreens();
  ResetObituaryNotice();
  for (int i = 0; i < 14; ++i) SetPictureCardPicturesForTest(i, nullptr, nullptr);
  SetLockedCardThumbnailForTest(nullptr);
  SetPromptPicturesForTest(nullptr, nullptr);
}
