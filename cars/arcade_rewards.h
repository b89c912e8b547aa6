// The arcade game type's seat rewards as the cars call them: a destroyed enemy
// deals them, the player rotates them among the seats, and an offered passenger
// is admitted. These are hooks: the cars call them from their wreck and the
// player's update, and the economy (economy/pending_seat_items.cpp) implements
// them, since dealing rolls a shop visit.
#pragma once

// clear = 1 empties the shelf, the services, the offers and every entry;
// clear = 0 rolls a shop visit and deals it as the entries (shuffled, the
// offered passenger for a free seat, maxed-out upgrades turned into services,
// cut to the seats the region rewards).
void DealPendingSeatItems(int clear);
// Rotates the entries of the seats whose members live by one place (forward:
// each to the next such seat), flashing their tiles when there are two or more.
void RotatePendingSeatItems(bool forward);
// The offered passenger takes the first seat the car has whose member is dead;
// the offer ends either way.
void AdmitOfferedPassenger();
