// What the rest of the game calls of the shop's items and their effects.
#pragma once

// Dealing the rewards waiting for the player's seats.
#include "economy/pending_seat_items.h"
// The shop's music playlist in a new order (the shop's loader ends with it).
void ShuffleShopPlaylist();
