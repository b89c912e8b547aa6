// What a file outside the hull's own may do with a hull, compiled with
// -DCASE=<n>. Case 0 keeps the rule: it reads every value through the readers
// and changes them through the hull's writers, and must compile. Every other
// case writes a value some other way and must not compile.
#include "cars/car_hull.h"

// Declared as a unit's header would declare it (the game's options ask for that).
float Touch(CarHull& h, const CarHull& other);

float Touch(CarHull& h, const CarHull& other) {
  float sum = h.Zone(0) + h.Maximum() + h.Quarter() + h.Armour() + h.MaxArmour();
  for (float z : h.Zones()) sum += z;
  h.DamageZone(1, 2.0f);
  h.RepairArmour(other.Armour());
  h.SetZone(2, other.Zone(2));
  h.zoneRect[0] = other.zoneRect[1];  // where a zone lies is layout, not a hull value
#if CASE == 1
  h.zoneHealth_[1] -= 2.0f;  // a zone, compound
#elif CASE == 2
  for (float& z : h.zoneHealth_) z = 0.0f;  // every zone through a reference
#elif CASE == 3
  h.maxZoneHealth_ *= 2.0f;  // the maximum
#elif CASE == 4
  h.quarterZoneHealth_ = 1.0f;  // the quarter mark
#elif CASE == 5
  h.armour_ = 3.0f;  // the armour
#elif CASE == 6
  h.maxArmour_ = 3.0f;  // the armour's maximum
#elif CASE == 7
  h.Zone(1) = 3.0f;  // through a reader
#elif CASE == 8
  for (float& z : h.Zones()) z = 0.0f;  // through the zones' reader, by reference
#elif CASE == 9
  h.Armour() += 1.0f;  // through the armour's reader
#endif
  return sum;
}

#if CASE == 10
// A hull method of its own, written outside the hull's file.
void CarHull::Grow() { maxZoneHealth_ += 1.0f; }
#endif
