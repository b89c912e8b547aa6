// The enemy car's set-up: the tables by model, region and wave, the upgrades,
// the launch stock, the mirror car and the seeded rolls.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "cars/vehicle_texture_bank.h"
#include "tests/support/enemy_fixture.h"
#include "tuning/tuning.h"
#include "trip/shuffle_bags.h"
#include "trip/trip_state.h"
#include "enemies/enemy_car.h"

using namespace enemy_test;

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace enemy_setup_test {
namespace {

// Looks at seat 0 alone, so a character 33, 34 or 35 in another seat does not count. Tests that
// compare crews or hulls with fixed numbers use it to pass over such cars, since the crew then no
// longer follows the model's table.
bool SpecialDriver(const EnnemyCar& car) {
  const int c = car.crew[0].character;
  return c == 33 || c == 34 || c == 35;
}

// Sets up with the first seed from `seed` whose driver is not a special driver
// (those replace the model's crew characters by chance).
EnnemyCar& SetUpPlain(Wave w) {
  // The wave is taken by value, so the seed advances only in this copy and the caller's wave keeps
  // the seed it had. A caller that needs the seed actually used cannot read it back from its own
  // wave.
  for (int i = 0; i < 200; ++i, ++w.seed) {
    EnnemyCar& car = SetUpWave(w);
    if (!SpecialDriver(car)) return car;
  }
  // This records a failure without stopping the test, so a car must still be returned: the one
  // left in the slot by the last try.
  ADD_FAILURE() << "no plain crew for model " << w.model;
  return EnnemyCars[w.slot];
}

}  // namespace

// Each row gives a wave and the model, driver and look it must end with. Two rows differ in the
// stage alone: model 39 in region 1 has driver 25 at stage 4 and driver 0 at stage 5.
TEST(EnemySetUp, ModelRegionWaveTable) {
  struct Case {
    int model, region, stage, slot;
    int finalModel, character, look;  // look -1: the look surface is left alone
  } cases[] = {
      {0, 0, 5, 1, 0, 6, 0},      {1, 0, 5, 1, 1, 18, 0},     {13, 1, 5, 1, 13, 18, 0},   {2, 2, 5, 1, 2, 19, 0},
      {22, 0, 5, 1, 22, 22, 0},   {27, 2, 5, 1, 27, 22, 1},   {28, 2, 5, 1, 28, 22, 2},   {29, 3, 5, 1, 29, 22, 3},
      {31, 2, 5, 1, 31, 22, 2},   {33, 2, 5, 1, 33, 22, 6},   {34, 2, 5, 1, 34, 23, 0},   {36, 4, 5, 1, 36, 13, 0},
      {37, 1, 5, 1, 37, 24, 0},   {39, 1, 4, 1, 39, 25, 0},   {39, 1, 5, 1, 39, 0, 0},    {40, 1, 5, 1, 40, 26, 0},
      {42, 1, 5, 1, 42, 32, 0},   {43, 1, 5, 1, 43, 31, 0},   {47, 1, 5, 1, 47, 18, 0},   {75, 0, 5, 1, 75, 17, 0},
      {98, 2, 5, 1, 98, 18, 8},   {99, 2, 5, 1, 99, 22, 2},   {100, 2, 5, 1, 100, 20, 4}, {102, 2, 5, 1, 102, 18, 4},
      {103, 2, 5, 1, 103, 21, 9}, {108, 2, 5, 1, 108, 8, 8},  {109, 2, 5, 1, 109, 17, 0}, {60, 2, 5, 1, 60, 36, -1},
      {104, 3, 5, 1, 104, 36, -1}, {110, 2, 5, 1, 110, 36, -1}, {76, 0, 5, 1, 76, 18, 0},
  };
  for (const Case& c : cases) {
    // Cleared before the set-up because the slot is used again for row after row. Without this, a
    // surface from the row before would remain, and a look of -1 could not be told from a look
    // that was set.
    EnnemyCars[c.slot].looks.lookSurface = nullptr;
    Wave w;
    w.model = c.model;
    w.region = c.region;
    w.stage = c.stage;
    w.slot = c.slot;
    EnnemyCar& car = SetUpPlain(w);
    SCOPED_TRACE(testing::Message() << "model " << c.model << " region " << c.region);
    EXPECT_EQ(car.model, c.finalModel);
    EXPECT_EQ(car.crew[0].character, c.character);
    if (c.look >= 0)
      EXPECT_EQ(car.looks.lookSurface, GetEnemyLookSurface(c.look));
    else
      EXPECT_EQ(car.looks.lookSurface, nullptr);
    EXPECT_EQ(car.kind, kEntityEnnemyCar);
    EXPECT_EQ(car.side, 1);
  }
}

TEST(EnemySetUp, ModelFortyOneSeatsTakeTheirOwnCharacterAndConvoyFollowsTheCarAhead) {
  Wave w;
  w.model = 41;
  EnnemyCar& car = SetUpPlain(w);
  // Seats 0 to 3 must hold characters 27, 28, 29 and 30.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(car.crew[k].character, 27 + k) << k;

  // The order matters: the car in slot 0 must stand before slot 1 is set up, because the model 94
  // car takes its crew character from it. Model 36 gives 13, which is then looked for in seat 1 of
  // the second car.
  Wave lead;
  lead.slot = 0;
  lead.model = 36;
  EnnemyCar& first = SetUpPlain(lead);
  ASSERT_EQ(first.crew[0].character, 13);
  Wave convoy;
  convoy.slot = 1;
  convoy.model = 94;
  EnnemyCar& second = SetUpPlain(convoy);
  if (second.crew[0].character != 34) {
    EXPECT_EQ(second.crew[1].character, 13);
  }
  // In slot 0 there is no car ahead to follow, so the same model falls back to character 22.
  Wave head;
  head.slot = 0;
  head.model = 94;
  EXPECT_EQ(SetUpPlain(head).crew[0].character, 22);
}

TEST(EnemySetUp, StatsFollowTheRegionTable) {
  struct Case {
    int region;
    int crewLo, crewHi, car0Lo, car0Hi, carLo, carHi;  // inclusive ranges drawn
  } cases[] = {{0, 0, 0, 0, 1, 0, 0}, {1, 0, 1, 1, 2, 1, 1}, {2, 1, 2, 2, 3, 1, 2}, {3, 2, 3, 2, 3, 2, 3},
               {4, 3, 3, 3, 3, 3, 3}};
  for (const Case& c : cases) {
    // Range checks alone would pass if one value came up every time. Collecting the values of stat
    // 0 shows that the draw really varies: region 1 draws 1 to 2, so two different values must be
    // seen in the sixty seeds.
    std::set<int> car0Seen;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
      Wave w;
      w.model = 36;
      w.region = c.region;
      w.seed = seed;
      EnnemyCar& car = SetUpWave(w);
      for (const Passenger& p : car.crew)
        for (int s = 0; s < 4; ++s) {
          EXPECT_GE(p.stats[s], c.crewLo) << c.region;
          EXPECT_LE(p.stats[s], c.crewHi) << c.region;
        }
      EXPECT_GE(car.stats[0], c.car0Lo);
      EXPECT_LE(car.stats[0], c.car0Hi);
      car0Seen.insert(car.stats[0]);
      for (int s = 1; s < 4; ++s) {
        EXPECT_GE(car.stats[s], c.carLo);
        EXPECT_LE(car.stats[s], c.carHi);
      }
    }
    // Both ends of a two-value range come up.
    EXPECT_EQ(static_cast<int>(car0Seen.size()), c.car0Hi - c.car0Lo + 1) << c.region;
  }
  // Model 101 has stats of its own, far above the 3 that is the top of the region ranges.
  Wave boss;
  boss.model = 101;
  EnnemyCar& car = SetUpWave(boss);
  EXPECT_EQ(car.stats[0], 4);
  EXPECT_EQ(car.stats[1], 16);
  EXPECT_EQ(car.stats[3], 16);
}

TEST(EnemySetUp, HullGrowsWithTheCarsHullLevel) {
  Wave w;
  w.model = 36;
  w.region = 4;  // hull level 3
  w.hull = 40.0f;
  EnnemyCar& car = SetUpPlain(w);
  // The sums below rest on hull level 3, so the test stops here if the level differs. Each level
  // adds a quarter: 40 * (1 + 0.25 * 3) = 70, and a quarter of that is 17.5.
  ASSERT_EQ(car.stats[0], 3);
  for (float z : car.hull.Zones()) EXPECT_FLOAT_EQ(z, 70.0f);
  EXPECT_FLOAT_EQ(car.hull.Maximum(), 70.0f);
  EXPECT_FLOAT_EQ(car.hull.Quarter(), 17.5f);
}

TEST(EnemySetUp, StartIsNeverMoreThanNinetyAboveTheScreen) {
  // The starts lie on both sides of the limit: -1000 and -90.5 are raised to -90, while -90, -12
  // and 0.3 stay as given. The previous position must agree with the start after the limit is
  // applied, not with the one asked for.
  for (float y : {-1000.0f, -90.5f, -90.0f, -12.0f, 0.3f}) {
    for (int model : {0, 27, 80, 108}) {
      Wave w;
      w.model = model;
      w.y = y;
      EnnemyCar& car = SetUpWave(w);
      EXPECT_GE(car.widget.y, -90.0f) << y << " " << model;
      EXPECT_FLOAT_EQ(car.widget.y, std::max(y, -90.0f));
      EXPECT_FLOAT_EQ(car.prevPosition[1], car.widget.y);
    }
  }
}

TEST(EnemySetUp, UpgradesForceDriverAndSeatOneOnly) {
  // Region 4: a model-1 car becomes the elite model 80 one time in five, with double hull.
  int elite = 0, plain = 0;
  // The seeds are fixed, so the share is the same on each run. The tolerance of 0.06 accepts 56 to
  // 104 elite cars in 400.
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    Wave w;
    w.model = 1;
    w.region = 4;
    w.seed = seed;
    w.hull = 10.0f;
    EnnemyCar& car = SetUpWave(w);
    if (car.model == 80) {
      ++elite;
      EXPECT_TRUE(car.crew[0].active);
      EXPECT_TRUE(car.crew[1].active);
      EXPECT_FALSE(car.crew[2].active);
      EXPECT_FALSE(car.crew[3].active);
      EXPECT_TRUE(car.crew[2].dead);
      EXPECT_EQ(car.crewCount, 2);
    } else {
      ++plain;
      EXPECT_EQ(car.model, 1);
      EXPECT_EQ(car.crewCount, 4);
    }
  }
  EXPECT_NEAR(elite / 400.0, 0.2, 0.06);

  // The lead car of an ordinary wave: model 1 becomes 85 (x1.5 hull) with chance 0.45 in region 4
  // unless it became 80; model 76 not upgraded keeps three quarters of its hull.
  int lead85 = 0, runs = 0;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    // The lead upgrade needs an ordinary wave on a layout that allows it. Both values are shared
    // state that the wave does not carry, so they are set here for each seed.
    CurrentEncounter.truckWave = 0;
    CurrentTrip.roadLayoutCode = 48;
    Wave w;
    w.slot = 0;
    w.model = 1;
    w.region = 4;
    w.seed = seed;
    EnnemyCar& car = SetUpWave(w);
    // Cars that already became 80 are left out of the count, because 0.45 is the chance among the
    // remaining ones. Counted over all 400 seeds the share would be about 0.8 * 0.45 = 0.36.
    if (car.model == 80) continue;
    ++runs;
    if (car.model == 85) {
      ++lead85;
      EXPECT_FALSE(car.crew[2].active);
    }
  }
  EXPECT_NEAR(static_cast<double>(lead85) / runs, 0.45, 0.08);

  // No lead-car upgrade on a hazard layout or a truck wave, nor outside slot 0;
  // models 22-24 ignore the layout.
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    Wave w;
    w.slot = 0;
    w.model = 76;
    w.region = 4;
    w.seed = seed;
    w.hull = 100.0f;
    CurrentTrip.roadLayoutCode = 12;
    EnnemyCar& car = SetUpWave(w);
    EXPECT_EQ(car.model, 76);
    // The three bars are tried one at a time with the same seed. The layout goes back to an
    // allowed one, so the truck wave alone must hold off the upgrade.
    CurrentTrip.roadLayoutCode = 48;
    CurrentEncounter.truckWave = 1;
    EXPECT_EQ(SetUpWave(w).model, 76);
    // With the truck wave cleared and the layout still allowed, only the slot is left to prevent
    // the upgrade.
    CurrentEncounter.truckWave = 0;
    w.slot = 2;
    EXPECT_EQ(SetUpWave(w).model, 76);
  }
  // The chance is not measured here: a single 89 in 300 seeds is enough to show that layout 7 does
  // not stop model 23 from being upgraded.
  int model89 = 0;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    Wave w;
    w.slot = 0;
    w.model = 23;
    w.region = 3;
    w.seed = seed;
    CurrentTrip.roadLayoutCode = 7;
    model89 += SetUpWave(w).model == 89 ? 1 : 0;
  }
  EXPECT_GT(model89, 0);
}

TEST(EnemySetUp, LateModelsWithoutTheLeadUpgradeKeepThreeQuartersOfTheHull) {
  Wave w;
  w.slot = 3;
  w.model = 77;
  w.region = 0;  // no mounts drawn on zone 0's health? mounts roll one in four: pick a plain seed
  w.hull = 100.0f;
  // Takes the first seed that gives neither a special driver nor mounts, so that only the three
  // quarters and the hull level decide the maximum. In region 0 the level is 0 or 1, which makes
  // it 75 or 93.75. The test ends at that first car.
  for (uint32_t seed = 1; seed < 200; ++seed) {
    w.seed = seed;
    EnnemyCar& car = SetUpWave(w);
    if (SpecialDriver(car) || CountMounts(car) != 0) continue;
    const float level = 1.0f + 0.25f * static_cast<float>(car.stats[0]);
    EXPECT_FLOAT_EQ(car.hull.Maximum(), 75.0f * level);
    return;
  }
  FAIL() << "no plain model-77 car";
}

TEST(EnemySetUp, ExplicitAimPatternsAreKeptAndDrawnOnesReplaceZeroAndOne) {
  Wave w;
  w.model = 36;
  // Entry i of the wave's aims and weapons belongs to seat i + 1, since seat 0 is the driver. So
  // aim[0] is read back from gunner[1].
  w.aim[0] = 40;
  w.aim[1] = 41;
  w.aim[2] = 42;
  EnnemyCar& car = SetUpWave(w);
  EXPECT_EQ(car.gunner[1].aimPattern, 40);
  EXPECT_EQ(car.gunner[2].aimPattern, 41);
  EXPECT_EQ(car.gunner[3].aimPattern, 42);
  EXPECT_FLOAT_EQ(car.gunner[1].burstRate, 8.0f);
  EXPECT_EQ(car.gunner[1].burstGating, 1);
  w.aim[0] = 1;
  w.aim[1] = 0;
  EnnemyCar& drawn = SetUpWave(w);
  EXPECT_NE(drawn.gunner[1].aimPattern, 1);
  EXPECT_NE(drawn.gunner[2].aimPattern, 0);
  // Gating is off for weapon 4 and the gating-free models.
  w.weapon[0] = 4;
  EXPECT_EQ(SetUpWave(w).gunner[1].burstGating, 0);
  // Weapon 4 is taken away again before the model changes, and the check moves to seat 2, so that
  // the gating is off because of model 24.
  w.weapon[0] = 0;
  w.model = 24;
  EXPECT_EQ(SetUpWave(w).gunner[2].burstGating, 0);
}

TEST(EnemySetUp, LeadLaunchStockIsRolledPerStageAndCutByRegion) {
  // The stage is reset on each call to force a fresh roll, as the lead car otherwise keeps its
  // stock. The same seed then rolls the same number, so results for different models and regions
  // can be compared.
  auto stock = [](int model, int region, uint32_t seed) {
    ResetEnemyLaunchStockStage();
    Wave w;
    w.slot = 0;
    w.model = model;
    w.region = region;
    w.seed = seed;
    return SetUpWave(w).launchStock;
  };
  std::set<int> seen;
  for (uint32_t seed = 1; seed <= 150; ++seed) {
    // Region 2 leaves the roll uncut, so it serves as the base for the other cases. A roll of 50
    // gives 12 in region 0 and 37 in region 1; model 108 halves it to 25 first, and region 0 then
    // leaves 6.
    const int s = stock(0, 2, seed);
    EXPECT_GE(s, 50);
    EXPECT_LE(s, 149);
    seen.insert(s);
    EXPECT_EQ(stock(0, 0, seed), std::max(s / 4, 4)) << seed;
    EXPECT_EQ(stock(0, 1, seed), s * 3 / 4) << seed;
    const int half = std::max(s / 2, 2);
    EXPECT_EQ(stock(108, 2, seed), half) << seed;
    EXPECT_EQ(stock(108, 0, seed), std::max(half / 4, 4)) << seed;
  }
  EXPECT_GT(seen.size(), 40u);

  // In the same stage the lead car keeps its stock and the region cuts it again.
  ResetEnemyLaunchStockStage();
  Wave w;
  w.slot = 0;
  w.model = 0;
  w.region = 0;
  // No reset comes between the two set-ups, so the second one cuts what the first left. A first
  // stock of 12 would give 3, which the lower limit raises to 4.
  const int first = SetUpWave(w).launchStock;
  EXPECT_EQ(SetUpWave(w).launchStock, std::max(first / 4, 4));
  // Other slots only cap it at 25.
  EnnemyCars[3].launchStock = 90;
  Wave other;
  other.slot = 3;
  other.region = 2;
  EXPECT_EQ(SetUpWave(other).launchStock, 25);
  EnnemyCars[3].launchStock = 7;
  EXPECT_EQ(SetUpWave(other).launchStock, 7);
}

TEST(EnemySetUp, MirrorCarCopiesThePlayersCrewWithDowngradedWeapons) {
  PlayerCar& player = PlayerCarObject;
  // The first two weapons are ones that get downgraded, 17 to 1 and 31 to 15, a drop of 16 each.
  // The other two, 5 and 40, must come through unchanged.
  const int weapons[4] = {17, 31, 5, 40};
  for (int k = 0; k < 4; ++k) {
    player.seat[k] = &player.crew[k];
    player.crew[k].active = 1;
    player.crew[k].dead = 0;
    player.crew[k].weapon = weapons[k];
    player.crew[k].character = 3;
    // Health is kept below its maximum and differs by seat, and the hull zones below are likewise
    // under their maximum, so the player's car is a damaged one.
    player.crew[k].health = 20.0f + k;
    player.crew[k].maxHealth = 40.0f;
  }
  for (int i = 0; i < 4; ++i) {
    player.hull.SetZone(i, 30.0f);
    player.stats[i] = i;
  }
  player.hull.SetMaximum(50.0f);
  Wave w;
  w.model = 0;
  w.region = 2;
  // This pattern is what makes the mirror car. Model 0 is no boss model by itself, as the boss
  // test shows, yet IsBossModel must be true here.
  w.drivePattern = 62;
  EnnemyCar& car = SetUpWave(w);
  EXPECT_EQ(car.crew[0].weapon, 1);
  EXPECT_EQ(car.crew[1].weapon, 15);
  EXPECT_EQ(car.crew[2].weapon, 5);
  EXPECT_EQ(car.crew[3].weapon, 40);
  EXPECT_FLOAT_EQ(car.crew[2].maxHealth, 60.0f);
  EXPECT_FLOAT_EQ(car.hull.Maximum(), 100.0f * (1.0f + 0.25f * car.stats[0]));
  for (int k = 1; k < 4; ++k) EXPECT_EQ(car.gunner[k].aimPattern, 89);
  EXPECT_EQ(CountMounts(car), 0);  // its mounts are emptied
  EXPECT_TRUE(car.IsBossModel());
  EXPECT_FLOAT_EQ(car.widget.colour[0], 0.75f);
  EXPECT_FLOAT_EQ(car.widget.colour[2], 0.85f);
}

TEST(EnemySetUp, BossModelsAndTheirSeats) {
  for (int m : {27, 30, 35, 100, 103, 106, 109}) {
    Wave w;
    w.model = m;
    EXPECT_TRUE(SetUpWave(w).IsBossModel()) << m;
  }
  // These sit close to the boss models, such as 26 beside 27 and 99 beside 100. Models 104 and 105
  // lie between 103 and 106, so a plain range check would not pass.
  for (int m : {0, 26, 36, 99, 104, 105}) {
    Wave w;
    w.model = m;
    EXPECT_FALSE(SetUpWave(w).IsBossModel()) << m;
  }
  Wave w;
  w.model = 30;
  EnnemyCar& c30 = SetUpWave(w);
  EXPECT_EQ(c30.crew[1].weapon, 61);
  EXPECT_EQ(c30.gunner[1].aimPattern, 82);
  w.model = 103;
  EnnemyCar& c103 = SetUpWave(w);
  EXPECT_EQ(c103.gunner[2].aimPattern, 93);
  EXPECT_EQ(c103.gunner[2].orderNumber, 1);
  // The driver is turned by half a circle, in radians.
  EXPECT_FLOAT_EQ(c103.crew[0].GetHeading(), 3.1415927f);
  w.model = 80;
  w.weapon[0] = 6;  // unknown weapons drive phase 0 and become weapon 13
  EnnemyCar& c80 = SetUpWave(w);
  EXPECT_EQ(c80.bossPhase, 0);
  EXPECT_EQ(c80.crew[1].weapon, 13);
  // The wave still carries weapon 6 from above. With it model 80 is in phase 0 but model 109 in
  // phase 4, and weapon 4 moves model 109 to phase 1, so the phase depends on both model and
  // weapon.
  w.model = 109;
  EXPECT_EQ(SetUpWave(w).bossPhase, 4);
  w.weapon[0] = 4;
  EXPECT_EQ(SetUpWave(w).bossPhase, 1);
}

TEST(EnemySetUp, OnlyTheFirstWeaponFiveHolderKeepsIt) {
  Wave w;
  w.model = 0;
  w.weapon[0] = 5;
  w.weapon[1] = 5;
  w.weapon[2] = 5;
  EnnemyCar& car = SetUpWave(w);
  EXPECT_EQ(car.crew[1].weapon, 5);
  EXPECT_EQ(car.crew[2].weapon, 1);
  EXPECT_EQ(car.crew[3].weapon, 1);
  // The wave still asks for weapon 5 in three seats. Here the later holders must not be changed to
  // weapon 1.
  w.model = 34;  // model 34's crew all hold weapon 5
  EnnemyCar& c34 = SetUpWave(w);
  for (int k = 1; k < 4; ++k) EXPECT_EQ(c34.crew[k].weapon, 5);
}

TEST(EnemySetUp, SameSeedReplaysTheSameCar) {
  // The same seed replays the same car.
  Wave w;
  w.model = 3;
  w.region = 3;
  w.seed = 77;
  // The bags keep their state from one set-up to the next, so the seed alone does not fix the
  // outcome. They must be reset before both set-ups.
  ResetShuffleBags();
  EnnemyCar& a = SetUpWave(w);
  // Copied out as plain numbers because both set-ups fill the same slot: after the second one, a
  // and b refer to the same car, and comparing them would prove nothing.
  const int model = a.model, stat0 = a.stats[0], mounts = CountMounts(a), aim = a.gunner[2].aimPattern;
  ResetShuffleBags();
  EnnemyCar& b = SetUpWave(w);
  EXPECT_EQ(b.model, model);
  EXPECT_EQ(b.stats[0], stat0);
  EXPECT_EQ(CountMounts(b), mounts);
  EXPECT_EQ(b.gunner[2].aimPattern, aim);
  // The mimic order is a permutation of 0..19.
  std::set<int> order(b.mimicOrder, b.mimicOrder + 20);
  // A repeated entry would make the set smaller than 20.
  EXPECT_EQ(order.size(), 20u);
  EXPECT_EQ(*order.rbegin(), 19);
}

TEST(EnemySetUp, EarlyStagesSwapSmallModelsForFiveAndTen) {
  int five = 0, ten = 0;
  const int runs = 1000;
  for (uint32_t seed = 1; seed <= runs; ++seed) {
    Wave w;
    w.model = 8;
    w.region = 0;
    w.stage = 1;
    w.seed = seed;
    // SetUpWave is used and not SetUpPlain, because a swapped car has a special driver and
    // SetUpPlain would skip it, leaving no swaps to count.
    EnnemyCar& car = SetUpWave(w);
    ASSERT_TRUE(car.model == 8 || car.model == 5 || car.model == 10) << car.model;
    // A swapped car always gets its special driver.
    if (car.model == 5) {
      ++five;
      EXPECT_EQ(car.crew[0].character, 34);
    }
    if (car.model == 10) {
      ++ten;
      EXPECT_EQ(car.crew[0].character, 35);
    }
  }
  // In 1000 runs this accepts about 260 to 340 cars of model 5, and the next line about 45 to 95
  // of model 10.
  EXPECT_NEAR(five / static_cast<double>(runs), 0.3, 0.04);
  EXPECT_NEAR(ten / static_cast<double>(runs), 0.07, 0.025);
  // Later stages keep the model.
  Wave late;
  late.model = 8;
  late.region = 0;
  late.stage = 3;
  // More than a third of the cars are swapped at stage 1, so a swap that still took place at stage
  // 3 would show up within a hundred seeds.
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    late.seed = seed;
    EXPECT_EQ(SetUpWave(late).model, 8);
  }
}

TEST(EnemySetUp, ModelsAndRegionsOutsideTheTablesTakeTheDefaults) {
  // An index used without a range check would read far outside the tables for values such as
  // -100000. The model number itself must come back unchanged, even though defaults stand in for
  // its table entries.
  for (int model : {-1, 110, 500, -100000}) {
    for (int region : {0, 4}) {
      Wave w;
      w.model = model;
      w.region = region;
      // A negative aim is not kept as an explicit one: the gunner must end with a pattern from 0
      // to 93. The negative weapon must also pass through the set-up without harm.
      w.aim[0] = -3;
      w.weapon[0] = -7;
      EnnemyCar& car = SetUpWave(w);
      EXPECT_EQ(car.model, model);
      EXPECT_EQ(CountMounts(car), 0);
      EXPECT_GE(car.gunner[1].aimPattern, 0);
      EXPECT_LE(car.gunner[1].aimPattern, 93);
    }
  }
}
}  // namespace enemy_setup_test
