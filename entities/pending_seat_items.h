// The arcade game type's rewards waiting for the player's seats: dealing them
// from a shop visit, rotating them among the seats and admitting an offered
// passenger. The entries themselves are the shop's state (stops/shop_state.cpp).
#pragma once

// Mode 1 empties the shelf, the services and every seat reward waiting (without
// handing them out); mode 0 rolls a shop visit and deals it as the rewards
// waiting for the player's seats.
void DealPendingSeatItems(int mode);
void RotatePendingSeatItems(bool direction);
// The offered passenger takes the first free seat of the player car.
void AdmitOfferedPassenger();
