// Contact combat between cars: the rate table of body contact, mounts, the
// on-screen gate, the passive rear seats, bounties (paid once per set-up), the
// order of the special rules and the enemy-against-enemy variant.
#include <algorithm>
#include <cmath>
#include <string>

#include "actors/road_object_common.h"
#include "cars/vehicle_texture_bank.h"
#include "enemies/enemy_setup.h"
#include "tests/support/effects_fixture.h"
#include "tests/support/recording_observer.h"
#include "cars/car_slots.h"
#include "tuning/tuning.h"
#include "enemies/enemy_car.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace contact_combat_test {
namespace {

class Contact : public EffectsRoad {
 protected:
  // The player's zone 0 and the enemy's zone 0 are the one touching pair.
  void OnePair(CarTemplate& p, CarTemplate& e) {
    Scatter(p, 10.0f);
    Scatter(e, 20.0f);
    p.hull.zoneRect[0] = Rect{0.45f, 0.45f, 0.55f, 0.55f};
    e.hull.zoneRect[0] = Rect{0.50f, 0.50f, 0.60f, 0.60f};
  }
};

struct RateCase {
  int enemyModel;
  bool reversal;
  float playerLoss;  // per second on the touching player zone
  float enemyLoss;   // per second on the touching enemy zone
  bool bossLoop;     // sound 141 loops under the enemy
};

TEST_F(Contact, BodyContactFollowsTheRateTable) {
  const RateCase cases[] = {
      {1, false, 0.05f, 0.05f, false},  // an ordinary pair
      {27, false, 25.0f, 0.05f, true},  // the grinding boss
      {28, false, 0.0f, 0.05f, false},
      {34, false, 0.05f, 0.05f, false},
      {35, false, 0.05f, 0.0f, false},
      {1, true, 0.0f, 2.5f, false},     // model 74's special: the enemy's shielded zone takes it
      {27, true, 0.0f, 27.5f, true},
      {34, true, 0.0f, 2.5f, false},
      {35, true, 0.0f, 0.0f, false},    // boss 35 harms neither car
  };
  const float dt = 0.1f;
  for (const RateCase& k : cases) {
    SCOPED_TRACE(testing::Message() << "model " << k.enemyModel << (k.reversal ? " reversed" : ""));
    ResetCarSoundLog();
    CarTemplate& p = Player(k.reversal ? 74 : 1);
    CarTemplate& e = Enemy(k.enemyModel);
    p.specialActive = k.reversal ? 1 : 0;
    OnePair(p, e);
    ResolvePlayerEnemyContact(dt);
    EXPECT_NEAR(p.hull.Zone(0), 100.0f - k.playerLoss * dt, 1e-4f);
    EXPECT_NEAR(e.hull.Zone(0), 100.0f - k.enemyLoss * dt, 1e-4f);
    for (int z = 1; z < 4; ++z) {
      EXPECT_FLOAT_EQ(p.hull.Zone(z), 100.0f);
      EXPECT_FLOAT_EQ(e.hull.Zone(z), 100.0f);
    }
    const CarSoundLogEntry* loop = FindLastCarSoundPlay(141, &e);
    EXPECT_EQ(loop != nullptr && loop->loop, k.bossLoop);
    // The crash sound plays under the player car.
    int crashes = 0;
    for (int id = 59; id <= 61; ++id) crashes += CountCarSoundPlays(id, &p);
    EXPECT_EQ(crashes, 1);
  }
}

TEST_F(Contact, AnOrdinaryZoneLosesUpTo0Point2PerSecondWithFourPairs) {
  CarTemplate& p = Player(1);
  CarTemplate& e = Enemy(1);
  for (int z = 0; z < 4; ++z) {
    p.hull.zoneRect[z] = Rect{0.4f, 0.4f, 0.6f, 0.6f};
    e.hull.zoneRect[z] = Rect{0.45f, 0.45f, 0.55f, 0.55f};
  }
  ResolvePlayerEnemyContact(1.0f);
  for (int z = 0; z < 4; ++z) {
    EXPECT_NEAR(p.hull.Zone(z), 100.0f - 0.2f, 1e-4f);
    EXPECT_NEAR(e.hull.Zone(z), 100.0f - 0.2f, 1e-4f);
  }
}

TEST_F(Contact, TheBossLoopStopsWhenTheBodiesOverlapButNoZonesTouch) {
  CarTemplate& p = Player(1);
  CarTemplate& e = Enemy(27);
  OnePair(p, e);
  ResolvePlayerEnemyContact(0.05f);
  ASSERT_EQ(CountCarSoundPlays(141, &e), 1);
  EXPECT_EQ(CountCarSoundStops(141, &e), 0);
  Scatter(e, 20.0f);  // bodies still overlap, no zone pair touches
  ResolvePlayerEnemyContact(0.05f);
  EXPECT_EQ(CountCarSoundStops(141, &e), 1);
  EXPECT_FLOAT_EQ(p.hull.Zone(0), 100.0f - 25.0f * 0.05f);
}

TEST_F(Contact, AMountWithHitPointsTakesTheWholeHitAndGoesNegative) {
  // Under model 74's special every touching enemy zone takes a shielded hit of 2.5/s.
  CarTemplate& p = Player(74);
  p.specialActive = 1;
  CarTemplate& e = Enemy(1);
  for (int z = 0; z < 4; ++z) {
    p.hull.zoneRect[z] = Rect{0.3f + 0.1f * z, 0.5f, 0.35f + 0.1f * z, 0.55f};
    e.hull.zoneRect[z] = Rect{0.3f + 0.1f * z, 0.5f, 0.35f + 0.1f * z, 0.55f};
  }
  e.mounts.mountType[0] = 1, e.mounts.mountHealth[0] = 0.01f;  // fitted with hit points: takes it all
  e.mounts.mountType[1] = 0, e.mounts.mountHealth[1] = 5.0f;   // type 0: the zone takes it
  e.mounts.mountType[2] = 3, e.mounts.mountHealth[2] = 0.0f;   // no hit points: the zone takes it
  ResolvePlayerEnemyContact(1.0f);
  EXPECT_NEAR(e.mounts.mountHealth[0], 0.01f - 2.5f, 1e-4f);
  EXPECT_FLOAT_EQ(e.hull.Zone(0), 100.0f);
  EXPECT_NEAR(e.hull.Zone(1), 97.5f, 1e-4f);
  EXPECT_FLOAT_EQ(e.mounts.mountHealth[1], 5.0f);
  EXPECT_NEAR(e.hull.Zone(2), 97.5f, 1e-4f);
  EXPECT_NEAR(e.hull.Zone(3), 97.5f, 1e-4f);
  for (float h : p.hull.Zones()) EXPECT_FLOAT_EQ(h, 100.0f);
}

TEST_F(Contact, ACarWhollyOffScreenTakesNoContactNotEvenSpecials) {
  for (float y : {-0.11f, 1.11f}) {
    SCOPED_TRACE(y);
    CarTemplate& p = Player(1, 0.5f, y);
    CarTemplate& e = Enemy(11, 0.5f, y);  // the wide ram's special would strike
    for (int z = 0; z < 4; ++z) {
      p.hull.zoneRect[z] = Rect{0.45f, y - 0.05f, 0.55f, y + 0.05f};
      e.hull.zoneRect[z] = p.hull.zoneRect[z];
    }
    ResetObservedRules();
    ResolvePlayerEnemyContact(1.0f);
    for (int z = 0; z < 4; ++z) {
      EXPECT_FLOAT_EQ(p.hull.Zone(z), 100.0f);
      EXPECT_FLOAT_EQ(e.hull.Zone(z), 100.0f);
    }
    EXPECT_EQ(ObservedRuleCount(), 0);
  }
}

TEST_F(Contact, SpecialsNeverStrikeThePassiveRearSeatZones) {
  for (int model : {7, 8, 51, 56, 93}) {
    SCOPED_TRACE(model);
    CarTemplate& p = Player(model);
    CarTemplate& e = Enemy(11);  // the wide ram: box 0.07125 x 0.0425 either side of its centre
    Scatter(e, 20.0f);
    for (int z = 0; z < 4; ++z) p.hull.zoneRect[z] = Small(0.47f + 0.02f * z, 0.5f);
    ResolvePlayerEnemyContact(0.1f);
    EXPECT_NEAR(p.hull.Zone(0), 100.0f - 15.0f * 0.1f, 1e-4f);
    EXPECT_NEAR(p.hull.Zone(1), 100.0f - 15.0f * 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(p.hull.Zone(2), 100.0f);
    EXPECT_FLOAT_EQ(p.hull.Zone(3), 100.0f);
  }
}

// ---- Front strikes ----

TEST_F(Contact, TheModel64StrikeHitsOnceAndCountsAsContact) {
  CarTemplate& p = Player(64, 0.5f, 0.6f);
  CarTemplate& e = Enemy(1, 0.5f, 0.45f);
  Scatter(p, 10.0f);
  Scatter(e, 20.0f);
  // The strike box: centre (0.5, 0.6 + 1.25 x 0.085), half size 0.0625 x 0.033.
  e.hull.zoneRect[1] = Small(0.5f, 0.6f + 1.25f * 0.085f);
  ResolvePlayerEnemyContact(0.1f);
  EXPECT_NEAR(e.hull.Zone(1), 100.0f - 50.0f * 0.1f, 1e-3f);
  EXPECT_EQ(p.model64StrikeDone, 1);
  EXPECT_GE(p.model64StrikeAngle, -1.0f);
  EXPECT_LE(p.model64StrikeAngle, 1.0f);
  int crashes = 0;
  for (int id = 59; id <= 61; ++id) crashes += CountCarSoundPlays(id, &p);
  EXPECT_EQ(crashes, 1) << "the strike counts as contact";
  ResolvePlayerEnemyContact(0.1f);
  EXPECT_NEAR(e.hull.Zone(1), 100.0f - 50.0f * 0.1f, 1e-3f) << "one strike until the special clears it";
}

TEST_F(Contact, TheModel58StrikeHurtsTheCrewOnlyInThePlayersHands) {
  // The player's model-58 strike hurts zone and crew.
  {
    CarTemplate& p = Player(58, 0.5f, 0.6f);
    CarTemplate& e = Enemy(1, 0.5f, 0.45f);
    Scatter(p, 10.0f);
    Scatter(e, 20.0f);
    e.hull.zoneRect[0] = Small(0.5f, 0.62f);
    e.seats.seatRect[0] = Small(0.5f, 0.62f);
    const float crewBefore = e.crew[0].health;
    ResolvePlayerEnemyContact(0.1f);
    EXPECT_NEAR(e.hull.Zone(0), 99.0f, 1e-3f);
    EXPECT_LT(e.crew[0].health, crewBefore);
  }
  // Enemy B's model-58 strike against enemy A grinds only A's hull.
  {
    SetEnemyCarCount(2);
    CarTemplate& a = Enemy(1, 0.5f, 0.45f);
    CarTemplate& b = Car(EnnemyCars[1], 58, 0.5f, 0.6f);
    Scatter(a, 20.0f);
    Scatter(b, 30.0f);
    a.hull.zoneRect[0] = Small(0.5f, 0.62f);
    a.seats.seatRect[0] = Small(0.5f, 0.62f);
    const float crewBefore = a.crew[0].health;
    SetCurrentEnemyIndex(0);
    ResolveEnemyEnemyContact(0.1f, &EnnemyCars[1]);
    EXPECT_NEAR(a.hull.Zone(0), 99.0f, 1e-3f);
    EXPECT_FLOAT_EQ(a.crew[0].health, crewBefore);
  }
}

// The model-102 car's two arm beams strike the player where its arms point: the
// seat-1 member's heading h1 turned by 0.6 either way, pulled in by the driver's
// retraction b = 1 - max(blend, 0.5). Only with weapon 65 in seat 2.
TEST_F(Contact, TheModel102BeamsStrikeWhereTheArmsPoint) {
  const float h1 = 0.3f, blend = 0.8f, b = 0.2f;
  struct Case {
    int seat2Weapon;
    int side;
    bool struck;
  };
  const Case cases[] = {{65, 0, true}, {65, 1, true}, {64, 0, false}, {64, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "seat-2 weapon " << c.seat2Weapon << ", side " << c.side);
    // Side 0 turns by -0.6, side 1 by +0.6; F(a) = (sin a, -cos a).
    const float a = h1 + (c.side == 1 ? 0.6f : -0.6f);
    const float dx = (std::sin(a) - std::sin(h1) * b) * 0.15f;
    const float dy = (-std::cos(a) + std::cos(h1) * b) * 0.25f;
    const float bx = 0.5f + dx, by = 0.4f + dy + 0.11f * road::TexH(GetCarBodyPartTexture(0));
    // The player's car sits under the beam's end, its zone 0 right there.
    CarTemplate& p = Player(1, bx, by);
    CarTemplate& e = Enemy(102, 0.5f, 0.4f);
    Scatter(p, 10.0f);
    Scatter(e, 20.0f);
    p.hull.zoneRect[0] = Small(bx, by);
    e.seat[1] = &e.crew[1];
    e.seat[2] = &e.crew[2];
    e.seat[1]->SetHeading(h1);
    e.seat[2]->weapon = c.seat2Weapon;
    EnnemyCars[0].aiDriver.weaponSwapBlend = blend;
    float gx = 0.0f, gy = 0.0f;
    EXPECT_EQ(e.GetModel102BeamOffset(c.side == 1, &gx, &gy), c.struck);
    if (c.struck) {
      EXPECT_NEAR(gx, dx, 1e-6f);
      EXPECT_NEAR(gy, dy, 1e-6f);
    }
    ResolvePlayerEnemyContact(0.1f);
    if (c.struck)
      EXPECT_LT(p.hull.Zone(0), 100.0f) << "the zone under the beam";
    else
      EXPECT_FLOAT_EQ(p.hull.Zone(0), 100.0f) << "no beam without weapon 65";
    for (int z = 1; z < 4; ++z) EXPECT_FLOAT_EQ(p.hull.Zone(z), 100.0f) << "zone " << z;
  }
  // Other models have no beams.
  CarTemplate& other = Enemy(101, 0.5f, 0.4f);
  other.seat[2] = &other.crew[2];
  other.seat[2]->weapon = 65;
  float x = 7.0f, y = 7.0f;
  EXPECT_FALSE(other.GetModel102BeamOffset(true, &x, &y));
  EXPECT_EQ(x, 7.0f);
}

// ---- Bounties ----

struct BountyCase {
  int model;
  int modules[4];
  std::vector<int> paid;          // amounts asked of AddMoney, in seat order
  std::vector<bool> fromCorner;   // the loot bursts
};

TEST_F(Contact, Model61MendsItsZonesAfterItsMountsStrike) {
  const float dt = 0.5f;
  const float start[4] = {50.0f, 99.99f, 100.0f, 0.5f};
  for (bool strikes : {true, false}) {
    SCOPED_TRACE(strikes ? "struck" : "nothing struck");
    // Model 61's front-left mount sits 0.04 left of and 0.15 above the car.
    CarTemplate& p = Player(61, 0.5f, 0.6f);
    CarTemplate& e = Enemy(1, 0.5f, 0.45f);
    Scatter(p, 10.0f);
    Scatter(e, 20.0f);
    if (strikes) e.hull.zoneRect[0] = Rect{0.44f, 0.44f, 0.48f, 0.46f};
    for (int z = 0; z < 4; ++z) p.hull.SetZone(z, start[z]);
    ResolvePlayerEnemyContact(dt);
    for (int z = 0; z < 4; ++z) {
      const float mended = std::min(start[z] + kSelfRepairHullRate() * dt, p.hull.Maximum());
      EXPECT_EQ(p.hull.Zone(z), strikes ? mended : start[z]) << z;
    }
    if (strikes) {
      EXPECT_LT(e.hull.Zone(0), 100.0f);
    }
  }
}

TEST_F(Contact, ADestroyedEnemyPaysTheSeatModuleBounties) {
  const BountyCase cases[] = {
      {1, {3, 0, 10, 0}, {165, 175}, {true, true}},
      {1, {5, 12, 0, 21}, {100, 200}, {true, true}},  // kinds 21-24 pay only for model 98
      {98, {2, 6, 11, 22}, {150, 185, 175}, {true, true, false}},
      // The escort pays seat by seat whatever the kind: seat 0's kind 23 first.
      {98, {23, 10, 0, 3}, {200, 175, 165}, {false, true, true}},
      {99, {3, 4, 10, 11}, {}, {}},
      {90, {3, 4, 10, 11}, {}, {}},
      {97, {3, 4, 10, 11}, {}, {}},
      {106, {3, 4, 10, 11}, {}, {}},
      {108, {3, 4, 10, 11}, {}, {}},
  };
  for (const BountyCase& k : cases) {
    SCOPED_TRACE(k.model);
    ResetObservedMoney();
    CarTemplate& p = Player(1);
    CarTemplate& e = Enemy(k.model);
    for (int s = 0; s < 4; ++s) p.seats.seatModule[s] = k.modules[s];
    OnePair(p, e);
    e.hull.SetZone(0, 0.001f);
    ResolvePlayerEnemyContact(0.5f);
    ASSERT_EQ(ObservedMoneyCount(), static_cast<int>(k.paid.size()));
    for (size_t i = 0; i < k.paid.size(); ++i) {
      EXPECT_EQ(ObservedMoney(static_cast<int>(i)).amount, k.paid[i]);
      EXPECT_TRUE(ObservedMoney(static_cast<int>(i)).bySeats);
    }
    ASSERT_EQ(ObservedLootCount(), static_cast<int>(k.fromCorner.size()));
    for (size_t i = 0; i < k.fromCorner.size(); ++i) {
      EXPECT_EQ(ObservedLoot(static_cast<int>(i)).object, &e);
      EXPECT_EQ(ObservedLoot(static_cast<int>(i)).fromCorner, k.fromCorner[i]);
    }
  }
}

TEST_F(Contact, AHeldModel63PaysItsBountyOnceUntilItsSlotIsSetUpAgain) {
  CarTemplate& p = Player(1);
  CarTemplate& e = Enemy(63);
  p.seats.seatModule[0] = 3;
  OnePair(p, e);
  for (int step = 0; step < 20; ++step) {
    e.hull.SetZone(0, 0.01f);  // what the wreck check holds it at while its crew is aboard
    ResolvePlayerEnemyContact(0.5f);
  }
  EXPECT_EQ(ObservedMoneyCount(), 1);
  // A new set-up of the slot may pay again.
  SelectEnemyCar(0);
  SetUpEnemyCar({.x = 0.5f,
                 .y = 0.5f,
                 .hull = 100.0f,
                 .crewHealth = 100.0f,
                 .seatMask = 0,
                 .drivePattern = 0,
                 .model = 63,
                 .aim = {0, 0, 0},
                 .weapon = {kNoWeapon, kNoWeapon, kNoWeapon}});
  EXPECT_EQ(e.contactBountyPaid, 0);
}

// ---- Rule order ----

TEST_F(Contact, TheSpecialRulesRunInTheirOrder) {
  CarTemplate& p = Player(11);  // P3
  CarTemplate& e = Enemy(12);   // E3
  e.mounts.mountType[0] = 2, e.mounts.mountHealth[0] = 10.0f;  // E6
  p.mounts.mountType[3] = 4, p.mounts.mountHealth[3] = 10.0f;  // P4
  Scatter(p, 10.0f);
  Scatter(e, 20.0f);
  ResetObservedRules();
  ResolvePlayerEnemyContact(0.01f);
  std::string order;
  for (int i = 0; i < ObservedRuleCount(); ++i) order += std::string(ObservedRule(i)) + " ";
  EXPECT_EQ(order, "E3 P3 E6 P4 ");
}

TEST_F(Contact, EnemyAgainstEnemyRunsItsOwnOrderAndPaysNothing) {
  SetEnemyCarCount(2);
  CarTemplate& p = Player(1, 0.2f, 0.9f);
  p.seats.seatModule[0] = 3;
  CarTemplate& a = Enemy(12);
  CarTemplate& b = Car(EnnemyCars[1], 11, 0.5f, 0.5f);
  a.mounts.mountType[0] = 2, a.mounts.mountHealth[0] = 10.0f;
  b.mounts.mountType[3] = 4, b.mounts.mountHealth[3] = 10.0f;
  Scatter(a, 20.0f);
  Scatter(b, 30.0f);
  a.hull.zoneRect[0] = Rect{0.45f, 0.45f, 0.55f, 0.55f};
  b.hull.zoneRect[0] = Rect{0.45f, 0.45f, 0.55f, 0.55f};
  b.hull.SetZone(0, 0.001f);
  ResetObservedRules();
  ResolveEnemyPairs(0.5f, true);
  std::string order;
  for (int i = 0; i < ObservedRuleCount(); ++i) order += std::string(ObservedRule(i)) + " ";
  // Both sides of the pair, A = slot 0 first: A's E3, B's P3, A's E6, B's P4.
  EXPECT_EQ(order, "E3 P3 E6 P4 E3 P3 E6 P4 ");
  EXPECT_EQ(ObservedMoneyCount(), 0);
  EXPECT_EQ(GetCurrentEnemyIndex(), 0);
  EXPECT_LE(b.hull.Zone(0), 0.0f);

  // Two cars of models 85-97 return at once.
  a.model = 85;
  b.model = 97;
  ResetObservedRules();
  const float before = a.hull.Zone(0);
  ResolveEnemyPairs(0.5f, true);
  EXPECT_EQ(ObservedRuleCount(), 0);
  EXPECT_FLOAT_EQ(a.hull.Zone(0), before);
}

}  // namespace
}  // namespace contact_combat_test
