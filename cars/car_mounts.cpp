// The mounts' shielding rule: which mount shields a zone or seat, and what a
// shielding mount loses by the kind of hit. Every hit aimed at a zone or a
// seat mount goes through here.
#include "cars/car_mounts.h"

#include "cars/car_template.h"

bool CarMounts::Shields(int j) const { return mountType[j] != 0 && mountHealth[j] > 0.0f; }

void CarMounts::TakeHit(int j, float amount, MountHit how) {
  if (how == MountHit::kWear) {
    mountHealth[j] -= amount;
    return;
  }
  const uint8_t type = mountType[j];
  // The retaliation timer counts the raw amount, before the type's factor.
  if (type == 7 && how == MountHit::kWeapon) mountTimer[j] -= amount;
  float loss = amount;
  if (type == kSpinningBladeMount) loss = amount * 2.0f;
  else if (type == kFlyingPartMount) loss = amount * 1.5f;
  mountHealth[j] -= loss;
}

int CarMounts::CountLive() const {
  int n = 0;
  for (int i = 0; i < 8; ++i)
    if (Shields(i)) ++n;
  return n;
}

bool CarMounts::HasStrikingMount() const {
  for (uint8_t t : mountType)
    if (t == kSpinningBladeMount || t == kFlyingPartMount) return true;
  return false;
}

bool CarTemplate::HitZone(int z, float amount, MountHit how) {
  if (mounts.Shields(z)) {
    mounts.TakeHit(z, amount, how);
    return false;
  }
  hull.DamageZone(z, amount);
  return true;
}
