// The one reset of the game's own state: the shared records and what each of the
// game's units keeps between frames, back to the values of a fresh process. The
// objects built at start-up keep their identities (their table indexes).
#include "engine/imports/game_state.h"

#include "ai/minimal_effect_spawners.h"
#include "engine/imports/entities.h"
#include "engine/imports/screens.h"
#include "entities/enemy_car.h"

#include "entities/minimal_road_objects.h"
#include "entities/neighbours.h"
#include "stops/minimal_arcade_crew_kill.h"
#include "world/money_log.h"
#include "screens/minimal_name_tables.h"
#include "world/minimal_current_enemy_car.h"
#include "world/car_model_decks.h"
#include "world/kill_register.h"
#include "world/trip_state.h"
#include "world/world_lists.h"

void ResetGameState() {
  CurrentTrip = TripState{};
  CurrentOptions = OptionsState{};
  ResetRunState();
  ResetKillRegister();
  ResetCarModelDecks();
  ResetWorldLists();
  ResetMinimalSpawnsForTest();
  // Units still kept as minimal state.
  SetPlayerCarTimersForTest(0.0f, 0.0f, false);
  SetPlayerCarModelForTest(0);
  SetPlayerCarHealthFractionForTest(1.0f);
  for (int slot = 0; slot < 8; ++slot) SetCarSlotWreckedForTest(slot, false);
  ResetAiSpriteXForTest();
  SelectEnemyCar(0);
  MinimalSetCurrentEnemyCarForTest(-1, false, false);
  ResetMinimalVictimsForTest();
  ResetMinimalEffectsForTest();
  ResetMoneyLog();
  ResetMinimalArcadeCrewKillsForTest();
  ResetEnemyDriversForTest();
  ResetEnemyCarsForTest();
  SetTutorialActiveForTest(false);
  SetEndingStateForTest(3);
}
