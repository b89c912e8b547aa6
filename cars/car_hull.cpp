// The hull's zones, their maximum, the quarter mark and the armour: every write
// to them goes through the functions here, so each rule (no floor on damage,
// the repair caps, what a scale or a raise touches) is written once.
#include "cars/car_template.h"

#include <algorithm>

void CarTemplate::DamageZone(int z, float amount) { zoneHealth[z] -= amount; }

void CarTemplate::RepairZone(int z, float amount, HullCap cap) {
  const float v = zoneHealth[z] + amount;
  if (cap == HullCap::kMax)
    zoneHealth[z] = std::min(v, maxZoneHealth);
  else if (cap == HullCap::kZeroToMax)
    zoneHealth[z] = std::clamp(v, 0.0f, maxZoneHealth);
  else
    zoneHealth[z] = v;
}

void CarTemplate::RepairArmour(float amount) { armour = std::min(maxArmour, armour + amount); }
void CarTemplate::DamageArmour(float amount) { armour = std::max(0.0f, armour - amount); }

void CarTemplate::SetUpHull(float hull, float armourMax) {
  for (float& z : zoneHealth) z = hull;
  maxZoneHealth = hull;
  quarterZoneHealth = hull * 0.25f;
  maxArmour = armourMax;
  armour = armourMax;
}

void CarTemplate::SetZone(int z, float value) { zoneHealth[z] = value; }
void CarTemplate::SetAllZones(float value) {
  for (float& z : zoneHealth) z = value;
}

void CarTemplate::ScaleZone(int z, float factor) { zoneHealth[z] *= factor; }
void CarTemplate::ScaleAllZones(float factor) {
  for (float& z : zoneHealth) z *= factor;
}

void CarTemplate::ScaleHullWithMaximum(float factor, bool quarterToo) {
  for (float& z : zoneHealth) z *= factor;
  maxZoneHealth *= factor;
  if (quarterToo) quarterZoneHealth *= factor;
}

void CarTemplate::RaiseHullMaximum(float step) {
  for (float& z : zoneHealth) z += step;
  maxZoneHealth += step;
}

void CarTemplate::SetHullMaximum(float maximum) { maxZoneHealth = maximum; }
void CarTemplate::RefreshQuarterZoneHealth() { quarterZoneHealth = maxZoneHealth * 0.25f; }

void CarTemplate::RestoreHull(const float zones[4], float maximum, float quarter, float armourValue,
                              float armourMaximum) {
  for (int z = 0; z < 4; ++z) zoneHealth[z] = zones[z];
  maxZoneHealth = maximum;
  quarterZoneHealth = quarter;
  armour = armourValue;
  maxArmour = armourMaximum;
}

void CarTemplate::WreckHull() { SetAllZones(0.0f); }

void CarTemplate::HoldZonesAtLeast(float floor) {
  for (float& z : zoneHealth) z = std::max(z, floor);
}

void CarTemplate::ClampZone(int z, float lo, float hi) {
  const float v = zoneHealth[z];
  zoneHealth[z] = v < lo ? lo : (v > hi ? hi : v);
}

bool CarTemplate::AnyZoneGone() const {
  for (float z : zoneHealth)
    if (z <= 0.0f) return true;
  return false;
}
