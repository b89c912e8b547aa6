// The game as start-up leaves it once every texture is registered: the player's
// car at its start with its crew named, the car-model decks rolled, the
// encounter's bags and the hazard-layout order shuffled, and a fresh trip.
// Start-up runs it once; the save fuzzers and their seed maker run the same
// start-up, so that what they load lands on the game as a player's load does.
#include "engine/game_interface.h"
#include "cars/car_objects.h"
#include "trip/car_model_decks.h"
#include "driving/new_trip.h"

void SetUpGameAtStartUp() {
  PlayerCarObject.PlaceAtStageStart(0.5f, 0.75f, false, true);
  PlayerCarObject.RollCrewNames();
  BuildCarModelDeckContents();
  // The bags and the layout order are streamed by every save, one made before
  // the first stage included, so they hold their start-up values from here on.
  ResetEncounterState();
  StartNewRun();
}
