// The arcade game type's rewards waiting for the player's seats: dealing them
// from a shop visit on each destroyed enemy, rotating them among the seats and
// admitting an offered passenger (declared with the cars, which call them). The
// entries themselves are the cars' record. One call here goes up: the HUD's
// welcome line (ShowWelcomeMessage), implemented by driving/hud_state.cpp.
#pragma once

#include "cars/arcade_rewards.h"
#include "cars/pending_seat_entries.h"

// A hook: the HUD's welcome line for a passenger who just joined the crew.
// Declared here for admitting an offered passenger; the HUD
// (driving/hud_state.cpp) implements it, since the line lives in the HUD's
// saved state.
void ShowWelcomeMessage(const char* first, const char* second);
