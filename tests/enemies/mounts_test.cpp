// Seeded statistics of the mount rolls and the mount slots of the elite models.
#include <gtest/gtest.h>

#include <set>

#include "tests/support/enemy_fixture.h"
#include "enemies/enemy_car.h"

using namespace enemy_test;

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace mounts_test {
namespace {

EnnemyCar& CarForRoll(int model, float hull) {
  EnnemyCar& car = EnnemyCars[2];
  car.model = model;
  car.hull.SetAllZones(hull);
  car.hull.SetMaximum(hull);
  return car;
}

}  // namespace

TEST(Mounts, RegionFourSmallCarsGetSixOrSeven) {
  SetRegion(4);
  const int models[] = {0, 1, 2, 3, 4, 52, 53, 54, 55, 76, 77, 78, 79};
  int six = 0, seven = 0;
  for (int model : models)
    for (uint32_t seed = 1; seed <= 100; ++seed) {
      Seed(seed);
      EnnemyCar& car = CarForRoll(model, 10.0f);
      car.RollMounts();
      const int n = CountMounts(car);
      ASSERT_TRUE(n == 6 || n == 7) << model << " seed " << seed << ": " << n;
      (n == 6 ? six : seven) += 1;
    }
  // Both counts are equally likely.
  EXPECT_NEAR(six / 1300.0, 0.5, 0.06);
  EXPECT_GT(seven, 0);
}

TEST(Mounts, RegionZeroGivesExactlyOneOnAboutOneCarInFour) {
  SetRegion(0);
  int mounted = 0;
  const int runs = 4000;
  for (int i = 0; i < runs; ++i) {
    Seed(1000 + i);
    EnnemyCar& car = CarForRoll(i % 2 ? 3 : 54, 10.0f);
    car.RollMounts();
    const int n = CountMounts(car);
    ASSERT_LE(n, 1);
    mounted += n;
  }
  EXPECT_NEAR(static_cast<double>(mounted) / runs, 0.25, 0.025);
}

TEST(Mounts, RegionOneGivesOneToThree) {
  SetRegion(1);
  std::set<int> counts;
  for (uint32_t seed = 1; seed <= 600; ++seed) {
    Seed(seed);
    EnnemyCar& car = CarForRoll(2, 10.0f);
    car.RollMounts();
    counts.insert(CountMounts(car));
  }
  EXPECT_EQ(counts, (std::set<int>{0, 1, 2, 3}));
}

TEST(Mounts, OtherModelsGetNone) {
  SetRegion(4);
  for (int model : {5, 26, 56, 75, 85, 100, 109}) {
    Seed(3);
    EnnemyCar& car = CarForRoll(model, 10.0f);
    car.mounts.mountType[4] = 3;
    car.RollMounts();
    EXPECT_EQ(CountMounts(car), 0) << model;
    EXPECT_EQ(car.mounts.mountLook[4], -1);
  }
}

TEST(Mounts, HitPointsTypesAndZoneShare) {
  SetRegion(4);
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    Seed(seed);
    EnnemyCar& car = CarForRoll(0, 30.0f);
    car.RollMounts();
    for (int s = 0; s < 8; ++s) {
      const int t = car.mounts.mountType[s];
      if (t == 0) {
        EXPECT_EQ(car.mounts.mountHealth[s], 0.0f);
        if (s < 4) {
          EXPECT_FLOAT_EQ(car.hull.Zone(s), 30.0f);
        }
        continue;
      }
      ASSERT_TRUE(t >= 1 && t <= 8) << t;
      const float expected = t == 3 ? 30.0f * 1.666f : (t >= 5 ? 30.0f * 0.666f : 30.0f);
      EXPECT_FLOAT_EQ(car.mounts.mountHealth[s], expected);
      if (s < 4) {
        EXPECT_FLOAT_EQ(car.hull.Zone(s), 30.0f * 0.666f);
      }
    }
  }
}

TEST(Mounts, EliteModelsMountOnlyInSlotsZeroOneSixAndSeven) {
  SetRegion(4);
  int mounted = 0;
  for (int model = 80; model <= 84; ++model)
    for (uint32_t seed = 1; seed <= 100; ++seed) {
      Seed(seed);
      EnnemyCar& car = CarForRoll(model, 10.0f);
      car.RollMounts();
      for (int s : {2, 3, 4, 5}) EXPECT_EQ(car.mounts.mountType[s], 0) << model << " slot " << s;
      mounted += CountMounts(car);
      // A slot drawn twice takes the zone share again.
      for (int s : {0, 1})
        if (car.mounts.mountType[s] != 0) {
          EXPECT_LT(car.hull.Zone(s), 10.0f * 0.667f);
        }
    }
  EXPECT_GT(mounted, 0);
  // Through the set-up: model 80 as rolled by an elite upgrade of model 1.
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    Wave w;
    w.model = 80;
    w.region = 4;
    w.seed = seed;
    EnnemyCar& car = SetUpWave(w);
    for (int s : {2, 3, 4, 5}) EXPECT_EQ(car.mounts.mountType[s], 0);
  }
}
}  // namespace mounts_test
