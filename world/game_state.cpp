// The one reset of the game's own state: every record a unit has registered goes
// back to a fresh value, as in a new process. The objects built at start-up keep
// their identities (their table indexes); the units that reset parts of them
// register a reset function of their own next to their records.
#include "engine/imports/game_state.h"

#include "engine/core/state_records.h"
#include "entities/minimal_pending_seat_items.h"
#include "screens/picture_card_pictures.h"
#include "screens/prompt_pictures.h"
#include "stops/minimal_arcade_crew_kill.h"
#include "stops/shop_catalogue.h"
#include "stops/shop_stock.h"

void ResetGameState() {
  ResetStateRecords();
  // The stops and the stand-ins the trip end calls keep their own resets until
  // they hold records of their own.
  ResetMinimalArcadeCrewKillsForTest();
  ResetPendingSeatItemsForTest();
  ResetShopOffers();
  ResetShopCatalogue();
  for (int i = 0; i < 14; ++i) SetPictureCardPicturesForTest(i, nullptr, nullptr);
  SetLockedCardThumbnailForTest(nullptr);
  SetPromptPicturesForTest(nullptr, nullptr);
}
