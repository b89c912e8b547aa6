// The one reset of the game's own state: the shared records and what each of the
// game's units keeps between frames, back to the values of a fresh process. The
// objects built at start-up keep their identities (their table indexes).
#include "engine/imports/game_state.h"

#include "ai/effects.h"
#include "ai/minimal_effect_spawners.h"
#include "ai/spawn_log.h"
#include "ai/crew_gunner.h"
#include "ai/projectiles.h"
#include "engine/audio/audio.h"
#include "engine/imports/entities.h"
#include "engine/imports/screens.h"
#include "entities/car_behaviour.h"
#include "entities/minimal_car_effects.h"
#include "entities/cars.h"
#include "entities/crew_weapons.h"
#include "entities/pending_seat_items.h"
#include "entities/enemy_car.h"

#include "entities/minimal_effect_calls.h"
#include "entities/road_object_spawn_log.h"
#include "entities/road_objects.h"
#include "entities/neighbours.h"
#include "screens/car_selection.h"
#include "screens/credits.h"
#include "screens/endings.h"
#include "screens/front_end.h"
#include "screens/mode_selection.h"
#include "screens/seat_walk.h"
#include "stops/minimal_arcade_crew_kill.h"
#include "stops/shop_screen.h"
#include "stops/shop_stop.h"
#include "world/money_log.h"
#include "screens/achievements.h"
#include "screens/hud_neighbours.h"
#include "screens/hud_state.h"
#include "screens/obituary_notice.h"
#include "screens/picture_screens.h"
#include "screens/victims_list.h"
#include "world/minimal_director_neighbours.h"
#include "world/minimal_trip_end_calls.h"
#include "world/car_model_decks.h"
#include "world/kill_register.h"
#include "world/trip_state.h"
#include "world/world_lists.h"
#include "world/driving_frame.h"
#include "world/driving_screen.h"

void ResetGameState() {
  CurrentTrip = TripState{};
  CurrentOptions = OptionsState{};
  ResetRunState();
  ResetKillRegister();
  ResetCarModelDecks();
  ResetWorldLists();
  ResetDrivingScreen();
  ResetDrivingFrame();
  ResetMinimalSpawnsForTest();
  ResetRoadEffectLog();
  ResetPotHoleStrip();
  // Units still kept as minimal state.
  SetPlayerCarTimersForTest(0.0f, 0.0f, false);
  SetPlayerCarModelForTest(0);
  SetPlayerCarHealthFractionForTest(1.0f);
  for (int slot = 0; slot < 8; ++slot) SetCarSlotWreckedForTest(slot, false);
  SelectEnemyCar(0);
  ResetMinimalEffectsForTest();
  ResetEffectPoolsForTest();
  ResetSpawnLog();
  ResetMoneyLog();
  ResetMinimalArcadeCrewKillsForTest();
  ResetEnemyDriversForTest();
  ResetEnemyCarsForTest();
  SetTutorialActiveForTest(false);
  SetTutorialStepBForTest(0);
  ResetCrewWeaponState();
  HitSpotList::SetCount(0);
  SetEndingStateForTest(3);
  SetModeSelectionIndex(1);
  ResetCarSelectionState();
  ResetFrontEndState();
  ResetUiSoundLogForTest();
  ResetCarSoundLog();
  ResetMinimalCarEffectsForTest();
  ResetPendingSeatItems();
  ResetProjectilesForTest();
  ResetGunnerCountsForTest();
  ResetMinimalDirectorNeighbours();
  ResetVictimsListState();
  ResetHudStateForTest();
  ResetShopOffers();
  ResetShopCatalogue();
  ResetShopScreen();
  ResetShopMusic();
  ResetAchievementsState();
  ResetEndingsState();
  ResetSeatWalkState();
  ResetCreditsState();
  ResetPictureScreenOrders();
  ResetPictureScreens();
  ResetObituaryNotice();
  // Pictures and requests of the minimal units the trip end calls.
  for (int i = 0; i < 49; ++i) SetDrivingTextureForTest(i, nullptr);
  for (int i = 0; i < 14; ++i) SetPictureCardPicturesForTest(i, nullptr, nullptr);
  SetLockedCardThumbnailForTest(nullptr);
  SetPromptPicturesForTest(nullptr, nullptr);
}
