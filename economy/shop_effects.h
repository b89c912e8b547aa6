// What every purchase at the shop does to the player's car and crew: the shelf
// items (upgrades, weapons, the extra item) and the services (heals, repairs),
// each paid from the trip's money and taken off the counter.
#pragma once

// The purchase sound, kShopPurchaseSound, is named with the other sounds.
#include "engine/audio/sound_ids.h"
#include "trip/sound_names.h"

// Buys the item on shelf slot 0..8 for seat 0..3 (the car's upgrades, items
// 0..5, ignore the seat). Paid at its price (items 10 and 11 at half price per
// stat raised), the slot emptied and the purchase sound played; a weapon
// already in the seat's slot is traded in first. Returns false and changes
// nothing when the item is refused: an empty slot, a price above the money, a
// stat already at 4 (every stat the item raises), a crew upgrade or the extra
// item for a seat whose member is dead or absent, a seat without a record, or
// items 69..76 (sold elsewhere).
bool ApplyShopItem(int slot, int seat);
// Buys the service of service slot 0..2: a heal for the member of seat 0..3
// (living and above 0 health), a repair for the car (the seat is ignored).
// Paid at its price, the slot emptied and the purchase sound played. Returns
// false and changes nothing for an empty slot, a price above the money or a
// heal without a living member.
bool ApplyShopService(int slot, int seat);

// The shop screen's damage-look refresh: a repair asks for it, the shop screen
// runs it once on its next draw (RunShopDamageLookRefresh), and a new visit
// drops it.
void ClearShopDamageLookRefresh();
// Asks the shop screen to redraw the car's damage look (after a repair).
void RequestShopDamageLookRefresh();
bool IsShopDamageLookRefreshRequested();
