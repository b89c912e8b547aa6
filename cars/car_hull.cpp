// The hull's zones, their maximum, the quarter mark and the armour: every write
// to them goes through the functions here, so each rule (no floor on damage,
// the repair caps, what a scale or a raise touches) is written once.
#include "cars/car_hull.h"

#include <algorithm>

void CarHull::DamageZone(int z, float amount) { zoneHealth[z] -= amount; }

void CarHull::RepairZone(int z, float amount, HullCap cap) {
  const float v = zoneHealth[z] + amount;
  if (cap == HullCap::kMax)
    zoneHealth[z] = std::min(v, maxZoneHealth);
  else if (cap == HullCap::kZeroToMax)
    zoneHealth[z] = std::clamp(v, 0.0f, maxZoneHealth);
  else
    zoneHealth[z] = v;
}

void CarHull::RepairArmour(float amount) { armour = std::min(maxArmour, armour + amount); }
void CarHull::DamageArmour(float amount) { armour = std::max(0.0f, armour - amount); }

void CarHull::SetUp(float hull, float armourMax) {
  for (float& z : zoneHealth) z = hull;
  maxZoneHealth = hull;
  quarterZoneHealth = hull * 0.25f;
  maxArmour = armourMax;
  armour = armourMax;
}

void CarHull::SetZone(int z, float value) { zoneHealth[z] = value; }
void CarHull::SetAllZones(float value) {
  for (float& z : zoneHealth) z = value;
}

void CarHull::ScaleZone(int z, float factor) { zoneHealth[z] *= factor; }
void CarHull::ScaleAllZones(float factor) {
  for (float& z : zoneHealth) z *= factor;
}

void CarHull::ScaleWithMaximum(float factor, bool quarterToo) {
  for (float& z : zoneHealth) z *= factor;
  maxZoneHealth *= factor;
  if (quarterToo) quarterZoneHealth *= factor;
}

void CarHull::RaiseMaximum(float step) {
  for (float& z : zoneHealth) z += step;
  maxZoneHealth += step;
}

void CarHull::SetMaximum(float maximum) { maxZoneHealth = maximum; }
void CarHull::RefreshQuarterZoneHealth() { quarterZoneHealth = maxZoneHealth * 0.25f; }

void CarHull::Restore(const float zones[4], float maximum, float quarter, float armourValue,
                              float armourMaximum) {
  for (int z = 0; z < 4; ++z) zoneHealth[z] = zones[z];
  maxZoneHealth = maximum;
  quarterZoneHealth = quarter;
  armour = armourValue;
  maxArmour = armourMaximum;
}

void CarHull::Wreck() { SetAllZones(0.0f); }

void CarHull::HoldZonesAtLeast(float floor) {
  for (float& z : zoneHealth) z = std::max(z, floor);
}

void CarHull::ClampZone(int z, float lo, float hi) {
  const float v = zoneHealth[z];
  zoneHealth[z] = v < lo ? lo : (v > hi ? hi : v);
}

bool CarHull::AnyZoneGone() const {
  for (float z : zoneHealth)
    if (z <= 0.0f) return true;
  return false;
}
