// The arcade game type's rewards waiting for the player's seats: dealing them
// from a shop visit on each destroyed enemy, rotating them among the seats and
// admitting an offered passenger. The entries themselves are the cars' record
// (cars/pending_seat_entries.h). The cars, below this folder, call the three
// through the game's events (trip/game_events.h); the trip's start and end and
// the mode selection call the deal directly.
#pragma once

#include "cars/pending_seat_entries.h"

// clear = 1 empties the shelf, the services, the offers and every entry;
// clear = 0 rolls a shop visit and deals it as the entries (shuffled, the
// offered passenger for a free seat, maxed-out upgrades turned into services,
// cut to the seats the region rewards).
void DealPendingSeatItems(int clear);
// Rotates the entries of the seats whose members live by one place (forward:
// each to the next such seat), flashing their tiles when there are two or more.
void RotatePendingSeatItems(bool forward);
// The offered passenger takes the first seat the car has whose member is dead
// (the HUD welcomes them); the offer ends either way.
void AdmitOfferedPassenger();
