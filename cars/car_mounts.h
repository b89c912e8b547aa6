// The car's eight mounts: slots 0-3 sit on the hull zones, 4-7 on the seats.
// Each has hit points, a damage look, a type (0: none fitted) and a timer the
// armed types run their volleys on.
#pragma once

#include <cstdint>

// The mount types that strike what they touch: a spinning blade and a
// flying part that shakes loose as it wears.
inline constexpr uint8_t kSpinningBladeMount = 2;
inline constexpr uint8_t kFlyingPartMount = 4;

// How a hit reaches a mount that shields its zone or seat: wear (contact,
// scraping, off-screen) takes the plain amount; a weapon hit takes more on
// mount types 2 and 4, and a non-melee weapon hit also counts down a type-7
// mount's retaliation timer.
enum class MountHit : uint8_t { kWear, kWeapon, kMeleeWeapon };

struct CarMounts {
  float mountHealth[8] = {};
  int32_t mountLook[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  uint8_t mountType[8] = {};
  float mountTimer[8] = {};  // not saved

  // The one shielding rule (cars/car_mounts.cpp).
  // Mount j shields what lies under it while it is fitted and has hit points
  // above 0.
  bool Shields(int j) const;
  // Mount j takes a hit of `amount` as `how` says (see MountHit), even past its
  // hit points.
  void TakeHit(int j, float amount, MountHit how);
  // How many of the eight mounts shield.
  int CountLive() const;
  // Whether any mount is a spinning blade or a flying part (type 2 or 4), the
  // mounts that strike on contact.
  bool HasStrikingMount() const;
};
