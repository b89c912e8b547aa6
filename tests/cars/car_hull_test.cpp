// The hull's entry points: what each one writes of the zones, the maximum, the
// quarter mark and the armour, and what it leaves alone.
#include <gtest/gtest.h>

#include <cstring>

#include "cars/car_objects.h"
#include "enemies/enemy_car.h"

namespace car_hull_test {
namespace {

// Runs each hull operation from one fixed starting state and compares the whole hull afterwards,
// so a value that should have stayed put is checked as strictly as one that should have moved. A
// Hull is a plain copy of those values: Write puts one into a car, a case acts on the car, and
// Read takes the result back out for comparison. The car is a shared global, so its own hull is
// read first and written back last.
struct Hull {
  float zones[4];
  float maximum;
  float quarter;
  float armour;
  float maxArmour;
};

Hull Read(const CarTemplate& car) {
  Hull h{};
  for (int z = 0; z < 4; ++z) h.zones[z] = car.hull.Zone(z);
  h.maximum = car.hull.Maximum();
  h.quarter = car.hull.Quarter();
  h.armour = car.hull.Armour();
  h.maxArmour = car.hull.MaxArmour();
  return h;
}

// Restore takes the quarter mark as its own argument and does not work it out from the maximum, so
// a test can set up any pairing of the two.
void Write(CarTemplate& car, const Hull& h) {
  car.hull.Restore(h.zones, h.maximum, h.quarter, h.armour, h.maxArmour);
}

// Every case starts from this hull: zones at four levels, one above the
// maximum and one below 0.
constexpr Hull kStart = {{90.0f, 150.0f, -30.0f, 40.0f}, 100.0f, 25.0f, 10.0f, 20.0f};

struct Case {
  const char* what;
  // A plain function pointer, so the lambdas in the table cannot capture anything; each case
  // carries its numbers in its own body.
  void (*act)(CarTemplate&);
  Hull after;
};

// Each expected hull is kStart with one operation applied. Repairing by 20 with the kMax cap gives
// 90 -> 110 -> 100 and 150 -> 170 -> 100, while -30 only reaches -10, because that cap has no
// lower bound; kZeroToMax lifts the same zone to 0.
const Case kCases[] = {
    {"damage takes a zone below 0 with no floor", [](CarTemplate& c) { c.hull.DamageZone(3, 45.0f); },
     {{90, 150, -30, -5}, 100, 25, 10, 20}},
    {"repair with no cap", [](CarTemplate& c) { for (int z = 0; z < 4; ++z) c.hull.RepairZone(z, 20.0f, HullCap::kNone); },
     {{110, 170, -10, 60}, 100, 25, 10, 20}},
    {"repair capped at the maximum", [](CarTemplate& c) { for (int z = 0; z < 4; ++z) c.hull.RepairZone(z, 20.0f, HullCap::kMax); },
     {{100, 100, -10, 60}, 100, 25, 10, 20}},
    {"repair kept to 0..maximum",
     [](CarTemplate& c) { for (int z = 0; z < 4; ++z) c.hull.RepairZone(z, 20.0f, HullCap::kZeroToMax); },
     {{100, 100, 0, 60}, 100, 25, 10, 20}},
    {"armour repair stops at its maximum", [](CarTemplate& c) { c.hull.RepairArmour(25.0f); },
     {{90, 150, -30, 40}, 100, 25, 20, 20}},
    {"armour repair below its maximum", [](CarTemplate& c) { c.hull.RepairArmour(4.0f); },
     {{90, 150, -30, 40}, 100, 25, 14, 20}},
    {"armour damage stops at 0", [](CarTemplate& c) { c.hull.DamageArmour(12.0f); },
     {{90, 150, -30, 40}, 100, 25, 0, 20}},
    {"armour damage above 0", [](CarTemplate& c) { c.hull.DamageArmour(3.0f); },
     {{90, 150, -30, 40}, 100, 25, 7, 20}},
    {"a fresh hull", [](CarTemplate& c) { c.hull.SetUp(80.0f, 44.0f); },
     {{80, 80, 80, 80}, 80, 20, 44, 44}},
    {"one zone set", [](CarTemplate& c) { c.hull.SetZone(2, 7.0f); },
     {{90, 150, 7, 40}, 100, 25, 10, 20}},
    {"every zone set", [](CarTemplate& c) { c.hull.SetAllZones(33.0f); },
     {{33, 33, 33, 33}, 100, 25, 10, 20}},
    {"one zone scaled, the maximum kept", [](CarTemplate& c) { c.hull.ScaleZone(1, 2.0f); },
     {{90, 300, -30, 40}, 100, 25, 10, 20}},
    {"every zone scaled, the maximum kept", [](CarTemplate& c) { c.hull.ScaleAllZones(0.5f); },
     {{45, 75, -15, 20}, 100, 25, 10, 20}},
    {"scaled with the maximum and the quarter", [](CarTemplate& c) { c.hull.ScaleWithMaximum(2.0f, true); },
     {{180, 300, -60, 80}, 200, 50, 10, 20}},
    {"scaled with the maximum, the quarter kept", [](CarTemplate& c) { c.hull.ScaleWithMaximum(2.0f, false); },
     {{180, 300, -60, 80}, 200, 25, 10, 20}},
    {"a raise lifts the maximum and every zone, not the quarter", [](CarTemplate& c) { c.hull.RaiseMaximum(25.0f); },
     {{115, 175, -5, 65}, 125, 25, 10, 20}},
    {"a new maximum keeps the quarter", [](CarTemplate& c) { c.hull.SetMaximum(60.0f); },
     {{90, 150, -30, 40}, 60, 25, 10, 20}},
    {"the quarter follows the maximum when refreshed", [](CarTemplate& c) {
       c.hull.SetMaximum(60.0f);
       // SetMaximum alone leaves the quarter at 25; this call brings it to 60 / 4 = 15.
       c.hull.RefreshQuarterZoneHealth();
     },
     {{90, 150, -30, 40}, 60, 15, 10, 20}},
    {"a restore sets every value", [](CarTemplate& c) {
       // All eight values differ, so two swapped arguments or fields would show up.
       const float zones[4] = {1.0f, 2.0f, 3.0f, 4.0f};
       c.hull.Restore(zones, 5.0f, 6.0f, 7.0f, 8.0f);
     },
     {{1, 2, 3, 4}, 5, 6, 7, 8}},
    {"a wreck empties every zone", [](CarTemplate& c) { c.hull.Wreck(); },
     {{0, 0, 0, 0}, 100, 25, 10, 20}},
    {"a hold lifts only the zones below the floor", [](CarTemplate& c) { c.hull.HoldZonesAtLeast(41.0f); },
     {{90, 150, 41, 41}, 100, 25, 10, 20}},
    {"a clamp keeps each zone inside its range", [](CarTemplate& c) {
       // The bounds are absolute levels, not shares of the maximum: 90 comes down to 0.5, -30
       // comes up to 0.2, and 40 already lies within 30..50 and stays.
       c.hull.ClampZone(0, 0.2f, 0.5f);
       c.hull.ClampZone(2, 0.2f, 0.5f);
       c.hull.ClampZone(3, 30.0f, 50.0f);
     },
     {{0.5f, 150, 0.2f, 40}, 100, 25, 10, 20}},
};

TEST(CarHull, EntryPoints) {
  CarTemplate& car = EnnemyCars[5];
  const Hull kept = Read(car);
  for (const Case& c : kCases) {
    // Starting again from kStart keeps the cases independent of each other and of their order.
    Write(car, kStart);
    c.act(car);
    const Hull h = Read(car);
    // Exact comparison works because the results are small whole numbers or the very float
    // literals passed in. EXPECT rather than ASSERT lets the test run on after a mismatch and
    // reach the final Write.
    for (int z = 0; z < 4; ++z) EXPECT_EQ(h.zones[z], c.after.zones[z]) << c.what << ", zone " << z;
    EXPECT_EQ(h.maximum, c.after.maximum) << c.what;
    EXPECT_EQ(h.quarter, c.after.quarter) << c.what;
    EXPECT_EQ(h.armour, c.after.armour) << c.what;
    EXPECT_EQ(h.maxArmour, c.after.maxArmour) << c.what;
  }

  // The read-only wreck test: a zone at or below 0, nothing written.
  struct Gone {
    Hull hull;
    // Exactly 0 counts as gone, while 0.01 in every zone does not.
    bool gone;
  } gone[] = {
      {{{1, 1, 1, 1}, 1, 0, 0, 0}, false},
      {{{1, 0, 1, 1}, 1, 0, 0, 0}, true},
      {{{1, 1, 1, -0.5f}, 1, 0, 0, 0}, true},
      {{{0.01f, 0.01f, 0.01f, 0.01f}, 1, 0, 0, 0}, false},
  };
  for (const Gone& g : gone) {
    Write(car, g.hull);
    EXPECT_EQ(car.hull.AnyZoneGone(), g.gone) << g.hull.zones[0] << " " << g.hull.zones[1] << " " << g.hull.zones[3];
    // A byte comparison, so even a change from 0 to -0 would be noticed.
    EXPECT_EQ(std::memcmp(car.hull.Zones(), g.hull.zones, sizeof g.hull.zones), 0);
  }
  // Gives slot 5 its earlier hull back, so later tests in the same process do not inherit these
  // values.
  Write(car, kept);
}

}  // namespace
}  // namespace car_hull_test
