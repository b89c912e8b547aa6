// Hull values a test sets that the hull's own writers do not set one by one:
// an armour and its maximum at any values. It goes through the hull's restore,
// so the zones, their maximum and the quarter mark stay as they are.
#pragma once

#include "cars/car_hull.h"

inline void SetHullArmour(CarHull& hull, float armour, float maxArmour) {
  hull.Restore(hull.Zones(), hull.Maximum(), hull.Quarter(), armour, maxArmour);
}
