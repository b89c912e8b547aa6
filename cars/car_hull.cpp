// The hull's zones, their maximum, the quarter mark and the armour: every write
// to them goes through the functions here, so each rule (no floor on damage,
// the repair caps, what a scale or a raise touches) is written once.
#include "cars/car_hull.h"

#include <algorithm>

void CarHull::DamageZone(int z, float amount) { zoneHealth_[z] -= amount; }

// The cap limits the new total, not the gain, so a kMax repair also pulls down a zone that stood
// above the maximum. With a zone at -30 and amount 20, kMax leaves -10 while kZeroToMax gives 0.
void CarHull::RepairZone(int z, float amount, HullCap cap) {
  const float v = zoneHealth_[z] + amount;
  if (cap == HullCap::kMax)
    zoneHealth_[z] = std::min(v, maxZoneHealth_);
  else if (cap == HullCap::kZeroToMax)
    zoneHealth_[z] = std::clamp(v, 0.0f, maxZoneHealth_);
  else
    zoneHealth_[z] = v;
}

void CarHull::RepairArmour(float amount) { armour_ = std::min(maxArmour_, armour_ + amount); }
void CarHull::DamageArmour(float amount) { armour_ = std::max(0.0f, armour_ - amount); }

void CarHull::SetUp(float hull, float armourMax) {
  for (float& z : zoneHealth_) z = hull;
  maxZoneHealth_ = hull;
  // The quarter is stored, not worked out on reading, so later changes to the maximum can leave it
  // behind.
  quarterZoneHealth_ = hull * 0.25f;
  maxArmour_ = armourMax;
  armour_ = armourMax;
}

void CarHull::SetZone(int z, float value) { zoneHealth_[z] = value; }
void CarHull::SetAllZones(float value) {
  for (float& z : zoneHealth_) z = value;
}

void CarHull::ScaleZone(int z, float factor) { zoneHealth_[z] *= factor; }
void CarHull::ScaleAllZones(float factor) {
  for (float& z : zoneHealth_) z *= factor;
}

// Without quarterToo, a hull of 100 scaled by 2 has a maximum of 200 but keeps its quarter at 25.
void CarHull::ScaleWithMaximum(float factor, bool quarterToo) {
  for (float& z : zoneHealth_) z *= factor;
  maxZoneHealth_ *= factor;
  if (quarterToo) quarterZoneHealth_ *= factor;
}

// Adding the same step keeps the missing health unchanged: 60 of 100 raised by 20 becomes 80 of
// 120.
void CarHull::RaiseMaximum(float step) {
  for (float& z : zoneHealth_) z += step;
  maxZoneHealth_ += step;
}

// Zones are not trimmed to a lower maximum here.
void CarHull::SetMaximum(float maximum) { maxZoneHealth_ = maximum; }
void CarHull::RefreshQuarterZoneHealth() { quarterZoneHealth_ = maxZoneHealth_ * 0.25f; }

void CarHull::Restore(const float zones[4], float maximum, float quarter, float armourValue,
                              float armourMaximum) {
  for (int z = 0; z < 4; ++z) zoneHealth_[z] = zones[z];
  maxZoneHealth_ = maximum;
  // Taken as given, since the kept quarter need not match the kept maximum.
  quarterZoneHealth_ = quarter;
  armour_ = armourValue;
  maxArmour_ = armourMaximum;
}

void CarHull::Wreck() { SetAllZones(0.0f); }

void CarHull::HoldZonesAtLeast(float floor) {
  for (float& z : zoneHealth_) z = std::max(z, floor);
}

void CarHull::ClampZone(int z, float lo, float hi) {
  const float v = zoneHealth_[z];
  zoneHealth_[z] = v < lo ? lo : (v > hi ? hi : v);
}

bool CarHull::AnyZoneGone() const {
  // Exactly 0 counts, so this holds after Wreck.
  for (float z : zoneHealth_)
    if (z <= 0.0f) return true;
  return false;
}
