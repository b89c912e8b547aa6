// The car's hull: four zones with one maximum and its quarter mark, the armour
// and its maximum, and where each zone lies on the car.
#pragma once

#include <cstdint>

#include "engine/render/sprite.h"

// The cap a zone repair keeps to: none (a zone may stay above the maximum),
// the maximum, or 0..maximum.
enum class HullCap : uint8_t { kNone, kMax, kZeroToMax };

class CarHull {
 public:
  // Where each zone lies on the car (layout, set with the car's picture).
  Rect zoneRect[4] = {};

  // The readers. Zone z's health (below 0 once damage took it past empty),
  // the four zones in order, the zones' maximum, the quarter mark, the armour
  // and its maximum.
  float Zone(int z) const { return zoneHealth_[z]; }
  auto Zones() const -> const float (&)[4] { return zoneHealth_; }
  float Maximum() const { return maxZoneHealth_; }
  float Quarter() const { return quarterZoneHealth_; }
  float Armour() const { return armour_; }
  float MaxArmour() const { return maxArmour_; }

  // The only writers of the zones, their maximum, the quarter and the armour
  // (cars/car_hull.cpp): the values are private, so a write anywhere else does
  // not compile. Zones have no floor: damage takes them below 0, and the wreck
  // test reads "at or below 0".
  // Zone z loses amount.
  void DamageZone(int z, float amount);
  // Zone z gains amount, then keeps to the cap.
  void RepairZone(int z, float amount, HullCap cap);
  // Armour gains amount up to its maximum / loses amount down to 0.
  void RepairArmour(float amount);
  void DamageArmour(float amount);
  // A fresh hull: every zone and the maximum at hull, the quarter at a quarter
  // of it, the armour and its maximum at armourMax.
  void SetUp(float hull, float armourMax);
  void SetZone(int z, float value);
  void SetAllZones(float value);
  // Zones only; the maximum stays (a zone may end above it).
  void ScaleZone(int z, float factor);
  void ScaleAllZones(float factor);
  // Zones and the maximum, and the quarter when quarterToo.
  void ScaleWithMaximum(float factor, bool quarterToo);
  // The maximum and every zone rise by step; the quarter stays.
  void RaiseMaximum(float step);
  // The maximum alone; the quarter stays until RefreshQuarterZoneHealth.
  void SetMaximum(float maximum);
  void RefreshQuarterZoneHealth();
  // Every hull value back as it was kept (the shop's undo).
  void Restore(const float zones[4], float maximum, float quarter, float armourValue, float armourMaximum);
  // Every zone at 0.
  void Wreck();
  // Every zone at least floor.
  void HoldZonesAtLeast(float floor);
  // Zone z kept to lo..hi.
  void ClampZone(int z, float lo, float hi);
  // Read only: a zone is at or below 0.
  bool AnyZoneGone() const;

 private:
  float zoneHealth_[4] = {};
  float maxZoneHealth_ = 0.0f;
  float quarterZoneHealth_ = 0.0f;
  float maxArmour_ = 0.0f;
  float armour_ = 0.0f;
};
