// The mounts' shielding rule: which mount shields, what it loses by the kind of
// hit and mount type, and what the zone under it loses when it does not.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "cars/car_objects.h"
#include "enemies/enemy_car.h"

namespace car_mounts_test {
namespace {

// Keeps a car's hull and mount values and puts them back at the end.
class KeptMounts {
 public:
  explicit KeptMounts(CarTemplate& car) : car_(car) {
    for (int z = 0; z < 4; ++z) zones_[z] = car.hull.Zone(z);
    std::memcpy(health_, car.mounts.mountHealth, sizeof health_);
    std::memcpy(types_, car.mounts.mountType, sizeof types_);
    std::memcpy(timers_, car.mounts.mountTimer, sizeof timers_);
  }
  ~KeptMounts() {
    for (int z = 0; z < 4; ++z) car_.hull.SetZone(z, zones_[z]);
    std::memcpy(car_.mounts.mountHealth, health_, sizeof health_);
    std::memcpy(car_.mounts.mountType, types_, sizeof types_);
    std::memcpy(car_.mounts.mountTimer, timers_, sizeof timers_);
  }
  KeptMounts(const KeptMounts&) = delete;
  KeptMounts& operator=(const KeptMounts&) = delete;

 private:
  CarTemplate& car_;
  float zones_[4];
  float health_[8];
  uint8_t types_[8];
  float timers_[8];
};

const char* HowName(MountHit how) {
  return how == MountHit::kWear ? "wear" : how == MountHit::kWeapon ? "weapon" : "melee weapon";
}

TEST(CarMounts, HitZoneByHowAndType) {
  CarTemplate& car = EnnemyCars[6];
  KeptMounts kept(car);
  constexpr float kHit = 4.0f;
  // A live mount of 10 hit points and a timer at 1 takes a hit of 4.
  struct Row {
    uint8_t type;
    MountHit how;
    float mountAfter;
    float timerAfter;
  } rows[] = {
      {1, MountHit::kWear, 6.0f, 1.0f}, {1, MountHit::kWeapon, 6.0f, 1.0f},  {1, MountHit::kMeleeWeapon, 6.0f, 1.0f},
      {2, MountHit::kWear, 6.0f, 1.0f}, {2, MountHit::kWeapon, 2.0f, 1.0f},  {2, MountHit::kMeleeWeapon, 2.0f, 1.0f},
      {3, MountHit::kWear, 6.0f, 1.0f}, {3, MountHit::kWeapon, 6.0f, 1.0f},  {3, MountHit::kMeleeWeapon, 6.0f, 1.0f},
      {4, MountHit::kWear, 6.0f, 1.0f}, {4, MountHit::kWeapon, 4.0f, 1.0f},  {4, MountHit::kMeleeWeapon, 4.0f, 1.0f},
      {7, MountHit::kWear, 6.0f, 1.0f}, {7, MountHit::kWeapon, 6.0f, -3.0f}, {7, MountHit::kMeleeWeapon, 6.0f, 1.0f},
  };
  for (const Row& r : rows) {
    for (int z = 0; z < 4; ++z) {
      for (int j = 0; j < 8; ++j) {
        car.mounts.mountType[j] = r.type;
        car.mounts.mountHealth[j] = 10.0f;
        car.mounts.mountTimer[j] = 1.0f;
      }
      car.hull.SetAllZones(20.0f);
      EXPECT_TRUE(car.mounts.Shields(z));
      EXPECT_FALSE(car.HitZone(z, kHit, r.how)) << int(r.type) << " " << HowName(r.how) << " zone " << z;
      for (int j = 0; j < 8; ++j) {
        // Only the mount of the zone's own slot is touched, and no zone is.
        EXPECT_EQ(car.mounts.mountHealth[j], j == z ? r.mountAfter : 10.0f) << int(r.type) << " " << HowName(r.how) << " " << j;
        EXPECT_EQ(car.mounts.mountTimer[j], j == z ? r.timerAfter : 1.0f) << int(r.type) << " " << HowName(r.how) << " " << j;
      }
      for (float h : car.hull.Zones()) EXPECT_EQ(h, 20.0f);
    }
    // The seat mounts (4-7) lose by the same rule.
    car.mounts.mountHealth[6] = 10.0f;
    car.mounts.mountTimer[6] = 1.0f;
    car.mounts.TakeHit(6, kHit, r.how);
    EXPECT_EQ(car.mounts.mountHealth[6], r.mountAfter) << int(r.type) << " " << HowName(r.how) << " seat mount";
    EXPECT_EQ(car.mounts.mountTimer[6], r.timerAfter) << int(r.type) << " " << HowName(r.how) << " seat mount";
  }

  // A mount that is not fitted, or has no hit points left, shields nothing:
  // the zone takes the whole hit with no floor, and the mount stays as it was.
  struct Bare {
    uint8_t type;
    float health;
  } bare[] = {{0, 10.0f}, {0, 0.0f}, {1, 0.0f}, {2, -1.0f}, {4, 0.0f}, {7, -0.5f}, {3, 0.0f}};
  for (const Bare& b : bare) {
    for (MountHit how : {MountHit::kWear, MountHit::kWeapon, MountHit::kMeleeWeapon}) {
      car.mounts.mountType[1] = b.type;
      car.mounts.mountHealth[1] = b.health;
      car.mounts.mountTimer[1] = 1.0f;
      car.hull.SetZone(1, 2.5f);
      EXPECT_FALSE(car.mounts.Shields(1));
      EXPECT_TRUE(car.HitZone(1, kHit, how)) << int(b.type) << " " << b.health << " " << HowName(how);
      EXPECT_EQ(car.hull.Zone(1), -1.5f) << int(b.type) << " " << HowName(how);
      EXPECT_EQ(car.mounts.mountHealth[1], b.health);
      EXPECT_EQ(car.mounts.mountTimer[1], 1.0f);
    }
  }

  // A mount with a sliver left takes the whole hit and goes below 0; the next
  // hit reaches the zone.
  car.mounts.mountType[3] = 2;
  car.mounts.mountHealth[3] = 0.5f;
  car.hull.SetZone(3, 20.0f);
  EXPECT_FALSE(car.HitZone(3, kHit, MountHit::kWeapon));
  EXPECT_EQ(car.mounts.mountHealth[3], -7.5f);
  EXPECT_TRUE(car.HitZone(3, kHit, MountHit::kWeapon));
  EXPECT_EQ(car.hull.Zone(3), 16.0f);
  EXPECT_EQ(car.mounts.mountHealth[3], -7.5f);
}

}  // namespace
}  // namespace car_mounts_test
