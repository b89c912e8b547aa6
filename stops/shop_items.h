// What the rest of the game calls of the shop's items and their effects.
#pragma once

// clear 1 empties the shelf, the services and every seat reward waiting in arcade
// mode; clear 0 rolls a shop visit and deals it as the rewards waiting for the
// player's seats.
void DealPendingSeatItems(int clear);
// The shop's music playlist in a new order (the shop's loader ends with it).
void ShuffleShopPlaylist();
