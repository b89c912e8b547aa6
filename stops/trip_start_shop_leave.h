// The trip-start perk shop's way out into the trip: the old saved trip is
// erased, then the tutorial car's picture pages, or the road, follow. The card
// reveal leaves through it too, so every way into a new trip erases the old one.
#pragma once

void LeaveTripStartShop();
