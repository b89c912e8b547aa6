// The one reset of the game's own state: every record a unit has registered goes
// back to a fresh value, as in a new process. The objects built at start-up keep
// their identities (their table indexes); the units that reset parts of them
// register a reset function of their own next to their records. Pictures
// registered at start-up live for the program and are not game state.
#include "trip/game_state.h"

#include "engine/core/state_records.h"

void ResetGameState() { ResetStateRecords(); }
