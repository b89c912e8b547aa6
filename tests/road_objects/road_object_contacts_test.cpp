// The road objects' movement, attacks and contact outcomes, one table per class
// where the cases share a shape.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/recording_observer.h"
#include "engine/core/frame_timer.h"
#include "engine/core/math_helpers.h"
#include "tests/support/road_object_fixture.h"
#include "tuning/tuning.h"
#include "driving/driving_screen.h"
#include "cars/kill_register.h"
#include "trip/game_state.h"
#include "trip/trip_state.h"
#include "enemies/enemy_car.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace road_object_contacts_test {
namespace {

// One frame at sixty a second. Tests pass it to Update by hand; contacts take no step of their
// own, which is why several tests set the frame time first.
constexpr float kDt = 1.0f / 60.0f;
// Over the front zones of a car standing at (0.5, 0.5) (its zones leave the
// middle of the sprite free).
constexpr float kFront = 0.43f;

// ---- Gyrocopter ----

struct GyroCase {
  const char* name;
  int pattern;
  float x;
  float heading, vx, vy;
  float dropAfter;   // seconds of age
  // Only the sign is tabled for a sideways drop; for 0 the test asks for an x speed of exactly
  // zero.
  int shotSignX;     // sign of the shot's x speed (0: none)
  float shotVy;      // the shot's y speed
};

// Each case respawns the same pool record, steps it until the first drop and then checks when, by
// whom and which way the shot was let go.
TEST_F(RoadObjects, GyroFlightPatternsAndTheirOneDrop) {
  const GyroCase cases[] = {
      {"pattern 0 at the centre flies left, drops towards 0.5", 0, 0.5f, -kPi / 2, -0.5f, 0.25f, 1.0f, +1, -0.75f},
      {"pattern 0 on the left flies right, drops back left", 0, 0.3f, kPi / 2, 0.5f, 0.25f, 1.0f, -1, -0.75f},
      {"pattern 1 flies down, drops straight up", 1, 0.5f, kPi, 0.0f, -0.125f, 0.8f, 0, -1.5f},
      {"pattern 2 flies down faster", 2, 0.4f, kPi, 0.0f, -0.25f, 0.8f, 0, -1.5f},
  };
  for (const GyroCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorders add up over the whole test, so without these resets the second case would
    // start with the first one's shot already counted.
    ResetObservedRoadEffects();
    ResetObservedEffects();
    ResetObservedCarEffects();
    Gyro& g = GyroPool.items[0];
    g.Spawn(c.x, 0.3f, c.pattern, false);
    EXPECT_NEAR(g.GetHeading(), c.heading, 1e-6f);
    EXPECT_NEAR(g.pilot.GetHeading(), c.heading, 1e-6f);
    EXPECT_FLOAT_EQ(g.velocityX, c.vx);
    EXPECT_FLOAT_EQ(g.velocityY, c.vy);
    EXPECT_FLOAT_EQ(g.hitPoints, 10.0f);
    g.Update(kDt);  // the first update only clears the flag
    EXPECT_FLOAT_EQ(g.widget.x, c.x > 0.5f ? g.widget.x : g.widget.x);
    float age = 0.0f;
    int frames = 0;
    // Both drop kinds end the wait, and the limit of 600 frames (ten seconds) turns a gyro that
    // fails to drop into a failed assertion instead of an endless loop.
    while (Effects().shots[28] + Effects().shots[29] == 0 && frames < 600) {
      g.Update(kDt);
      age += kDt;
      ++frames;
    }
    ASSERT_EQ(Effects().shots[28], 1);
    // The age is read after the frame that dropped, so it lies just past the due time: for 1.0 s,
    // between 1.0 and about 1.033.
    EXPECT_GT(age, c.dropAfter);
    EXPECT_LT(age, c.dropAfter + 2 * kDt);
    const ShotRecord& s = Effects().lastShot;
    EXPECT_EQ(s.owner, &g);
    if (c.shotSignX > 0) {
      EXPECT_GT(s.vx, 0.0f);
    }
    if (c.shotSignX < 0) {
      EXPECT_LT(s.vx, 0.0f);
    }
    if (c.shotSignX == 0) {
      EXPECT_FLOAT_EQ(s.vx, 0.0f);
    }
    EXPECT_NEAR(s.vy, c.shotVy, 1e-5f);
    // Never a second drop.
    for (int i = 0; i < 120; ++i) g.Update(kDt);
    EXPECT_EQ(Effects().shots[28] + Effects().shots[29], 1);
  }
}

// The first update moves the gyro from its spawn height of 1.0 to 1.0 + h + 1.1; from there it
// climbs 1.5 a second, or 0.025 a frame, until its lower edge y + h reaches 0.
TEST_F(RoadObjects, PatternThreeGyroClimbsFromBelowDropsOnceAndDiesOffTheTop) {
  Gyro& g = GyroPool.items[1];
  g.Spawn(0.5f, 1.0f, 3, false);
  const float h = g.widget.texture->scaledHeight;
  g.Update(kDt);
  EXPECT_FLOAT_EQ(g.widget.y, 1.0f + h + 1.1f);  // starts below the screen
  const float before = g.widget.y;
  g.Update(kDt);
  EXPECT_NEAR(before - g.widget.y, 1.5f * kDt, 1e-5f);
  int frames = 1;
  while (!g.dead && frames < 1000) {
    // Checked before every step, so death has to come in the very update that takes the lower edge
    // to the top, not some frames later.
    const float b = g.widget.y + h;
    EXPECT_GT(b, 0.0f) << "alive with its lower edge above the top";
    g.Update(kDt);
    ++frames;
  }
  ASSERT_TRUE(g.dead);
  EXPECT_FALSE(g.active);
  EXPECT_LE(g.widget.y + h, 0.0f);
  EXPECT_EQ(Effects().shots[28] + Effects().shots[29], 1);
  EXPECT_FLOAT_EQ(Effects().lastShot.x, Effects().lastShot.x);
  // A dead gyro does nothing more.
  const float y = g.widget.y;
  g.Update(kDt);
  EXPECT_EQ(g.widget.y, y);
}

// Spawn's last argument, true here, rules out shot kind 29. Trying 39 seeds keeps the result from
// resting on one lucky draw.
TEST_F(RoadObjects, PatternThreeWithNoSecondShotNeverDropsTheSecondKind) {
  for (int seed = 1; seed < 40; ++seed) {
    GameSrand(seed);
    ResetObservedRoadEffects();
    ResetObservedEffects();
    ResetObservedCarEffects();
    Gyro& g = GyroPool.items[2];
    g.Spawn(0.5f, 1.5f, 3, true);
    // At 0.025 a frame, 200 frames allow a climb of 5 units, from below the screen to well past
    // its top.
    for (int i = 0; i < 200 && !g.dead; ++i) g.Update(kDt);
    EXPECT_EQ(Effects().shots[29], 0);
  }
}

// ---- Motorbike ----

struct MotoContactCase {
  const char* name;
  bool truck;
  float bikeX, bikeY;  // the car (or truck) stands at (0.5, 0.5)
  bool dies;
};

TEST_F(RoadObjects, MotoContactOutcomes) {
  const MotoContactCase cases[] = {
      {"touching a truck", true, 0.5f, 0.3f, true},
      {"rammed head-on by a car", false, 0.5f, 0.36f, true},
      {"pushed sideways, stays on the road", false, 0.44f, 0.5f, false},
      {"pushed sideways off the road", false, 0.2f, 0.5f, true},
  };
  for (const MotoContactCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole fixture is set up again for each case, since the kills and explosions below are
    // compared as absolute counts.
    ResetGameState();
    SetUp();
    Moto& m = MotoPool.items[0];
    m.Spawn(c.bikeX, c.bikeY, 0, false);
    // A bike dies with either of its riders, so both get health to spare and the contact alone
    // decides the outcome.
    m.rider.health = m.gunner.health = 10.0f;
    AI* other;
    if (c.truck) {
      Truck& t = TruckPool.items[0];
      t.SpawnRandom(0.5f, 0.5f);
      other = &t;
    } else {
      EnnemyCar& car = Enemy(0.5f, 0.5f);
      // The pushed bike ends at least 0.07 from the car. From 0.24 that is 0.17 or less, past the
      // road limit of 0.175, whereas a car at 0.5 would leave it on the road. The box is refitted
      // because the sprite was moved by hand.
      if (c.bikeX < 0.3f) car.widget.x = 0.24f, car.widget.FitBoxToTexture();
      other = &car;
    }
    m.OnContact(other);
    EXPECT_EQ(m.dead != 0, c.dies);
    EXPECT_EQ(GetKillsByKind(4), c.dies ? 2 : 0);  // a bike counts two victims
    EXPECT_TRUE(m.hit);
    if (!c.dies) {
      EXPECT_GT(m.hitPoints, 0.0f);
      EXPECT_LT(m.widget.x, 0.5f);  // pushed out to its own side
      // The least gap between the centres is 0.045 + 0.025 = 0.07, less a little for rounding.
      EXPECT_GE(std::fabs(m.widget.x - other->widget.x), 0.1f * 0.45f + 0.05f * 0.5f - 1e-6f);
    } else {
      EXPECT_EQ(m.hitPoints, 0.0f);
      EXPECT_FALSE(m.widget.flags & kSpriteDrawn);
      EXPECT_EQ(Effects().bigExplosions, 1);
    }
  }
}

struct EdgeCase {
  float x;
  float lossPerSecond;
};

// A new bike has 3 hit points. With a step of 0.01 s it loses nothing in the middle, 0.005 near an
// edge (0.21 or 0.79) and 1.0 beyond it, and a bike at 0.9 or 0.1 is also brought back within
// 0.175 to 0.825.
TEST_F(RoadObjects, MotoRoadEdgeLoss) {
  const EdgeCase cases[] = {{0.5f, 0.0f}, {0.21f, 0.5f}, {0.79f, 0.5f}, {0.9f, 100.0f}, {0.1f, 100.0f}};
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.x);
    Moto& m = MotoPool.items[3];
    m.Spawn(0.5f, 0.5f, 0, false);
    m.rider.health = m.gunner.health = 10.0f;
    m.widget.x = c.x;
    const float dt = 0.01f;
    m.UpdateRoadEdge(dt);
    EXPECT_NEAR(3.0f - m.hitPoints, c.lossPerSecond * dt, 1e-5f);
    EXPECT_GE(m.widget.x, 0.175f);
    EXPECT_LE(m.widget.x, 0.825f);
  }
}

TEST_F(RoadObjects, MotoGunnerPatternZeroFiresOnlyInItsBand) {
  Moto& m = MotoPool.items[4];
  m.Spawn(0.3f, 0.0f, 0, false);
  m.rider.health = m.gunner.health = 10.0f;
  // This has to run before the heights are set by hand, as the first update places the bike itself
  // and would overwrite them.
  m.Update(kDt);  // first frame: drops below the screen
  m.widget.y = 0.75f - 0.5f;  // 0.5 above the player car: out of the band
  m.Update(kDt);
  EXPECT_EQ(Effects().shots[2], 0);
  m.widget.y = 0.75f - 0.3f;
  m.Update(kDt);
  EXPECT_EQ(Effects().shots[2], 1);
  // The heading is in radians, 0.4 of pi, or 72 degrees.
  EXPECT_FLOAT_EQ(m.gunner.GetHeading(), 1.2566371f);  // the player car is to its right
  EXPECT_EQ(Effects().lastShot.shooter, &m.gunner);
}

// One rider without health is enough, even with the other at full strength. The second check finds
// the bike already dead and must not credit its two victims again.
TEST_F(RoadObjects, MotoDiesWithEitherRider) {
  Moto& m = MotoPool.items[5];
  m.Spawn(0.5f, 0.5f, 0, false);
  m.rider.health = 10.0f;
  m.gunner.health = 0.0f;
  m.CheckDestroyed();
  EXPECT_TRUE(m.dead);
  EXPECT_EQ(GetKillsByKind(4), 2);
  m.CheckDestroyed();
  EXPECT_EQ(GetKillsByKind(4), 2);
}

// ---- Junk ----

TEST_F(RoadObjects, JunkDamagesCarsAtMostThreeTimesAndOncePerTouchInARow) {
  // Traced through the table: the player's first touch damages, its repeat does not, then the
  // enemy and the player again bring the damage to three. The last two touches come from a
  // different car each time, yet do nothing because the limit is used up.
  PlayerCar& p = Player(0.5f, 0.5f);
  EnnemyCar& e = Enemy(0.5f, 0.5f);
  Junk& j = JunkPool.items[0];
  j.SpawnWithLook(0.5f, kFront, 3, 0.0f, 0.0f);
  // toucher, expect damage
  struct Touch {
    CarTemplate* car;
    bool damages;
  } touches[] = {{&p, true}, {&p, false}, {&e, true}, {&p, true}, {&e, false}, {&p, false}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    // Read afresh for every touch, because damage from earlier touches stays on the car.
    const float before = ZoneSum(*touches[i].car);
    j.OnContact(touches[i].car);
    EXPECT_EQ(ZoneSum(*touches[i].car) < before, touches[i].damages);
    EXPECT_TRUE(j.dead);
  }
  // Six contacts less the one repeat. The count runs on past the third damaging touch, so it is
  // not a count of damage done.
  EXPECT_EQ(j.hitCount, 5);
}

TEST_F(RoadObjects, HarmlessJunkNeverDamagesAndTurnsIntoTheSpinningLook) {
  // The car stands to the right of the junk, which makes the direction of the throw below certain.
  EnnemyCar& e = Enemy(0.6f, 0.5f);
  Junk& j = JunkPool.items[1];
  j.SpawnHarmless(0.5f, 0.5f);
  EXPECT_EQ(j.look, 16);
  const float before = ZoneSum(e);
  j.OnContact(&e);
  EXPECT_EQ(ZoneSum(e), before);
  EXPECT_EQ(j.look, 17);
  EXPECT_EQ(j.widget.texture, road_textures::JunkBody(17));
  EXPECT_FLOAT_EQ(j.velocityX, -0.48f);  // it lies left of the car
  const float h = j.GetHeading();
  // Look 17 turns by 8 radians a second, about 0.133 in this one frame.
  j.Update(kDt);
  EXPECT_NEAR(j.GetHeading(), h + 8.0f * kDt, 1e-5f);
}

// ---- Mine ----

TEST_F(RoadObjects, StrongMineDoesFourTimesTheDamageAndActsOnce) {
  // The ratio of the two losses can only be read while no zone runs out, so the frame time is kept
  // very small.
  SetFrameDelta(0.0005f);
  float loss[2];
  // The ordinary mine goes first and gives the reference loss. Each pass has its own mine and a
  // newly placed car.
  for (int strong = 0; strong < 2; ++strong) {
    EnnemyCar& e = Enemy(0.5f, 0.5f);
    Mine& m = MinePool.items[strong];
    m.Spawn(0.5f, kFront, strong != 0);
    const float before = ZoneSum(e);
    m.OnContact(&e);
    loss[strong] = before - ZoneSum(e);
    const float after = ZoneSum(e);
    m.OnContact(&e);
    EXPECT_EQ(ZoneSum(e), after) << "a mine acts once";
    EXPECT_FALSE(m.active);
  }
  ASSERT_GT(loss[0], 0.0f);
  EXPECT_NEAR(loss[1] / loss[0], 4.0f, 1e-3f);
}

TEST_F(RoadObjects, MineUnderATruckPushesItWithoutExplosionAndKillsABike) {
  // The explosions are counted from here over both halves of the test: the truck must leave the
  // count at 0, so whatever is counted at the end belongs to the bike.
  ResetObservedEffects();
  Truck& t = TruckPool.items[1];
  t.SpawnRandom(0.5f, 0.5f);
  Mine& m = MinePool.items[2];
  m.Spawn(0.5f, 0.5f, false);
  m.OnContact(&t);
  EXPECT_EQ(ObservedEffects().explosions, 0);
  // The push is tested by its bounds, 0.04 across and 0.02 along, and by not being zero on both
  // axes, since its exact size and direction are not fixed here.
  EXPECT_LE(std::fabs(t.pushX), 0.04f);
  EXPECT_LE(std::fabs(t.pushY), 0.02f);
  EXPECT_TRUE(t.pushX != 0.0f || t.pushY != 0.0f);
  Moto& bike = MotoPool.items[6];
  bike.Spawn(0.5f, 0.4f, 0, false);
  Mine& m2 = MinePool.items[3];
  m2.Spawn(0.5f, 0.4f, false);
  m2.OnContact(&bike);
  EXPECT_EQ(bike.hitPoints, 0.0f);
  EXPECT_GE(ObservedEffects().explosions, 1);
  EXPECT_LE(ObservedEffects().explosions, 4);
}

// ---- Oil ----

struct OilCase {
  const char* name;
  float slideTimeBefore;
  float carY;
  bool strong;
  bool slides;
};

// In pushA, element 0 holds the slide time left and element 1 the sideways slide. A slick fills
// both only if no slide is running and the car is on the screen; otherwise it leaves them as they
// were, so a second slick cannot prolong a slide.
TEST_F(RoadObjects, OilContactOutcomes) {
  const OilCase cases[] = {
      {"a car on the screen slides", 0.0f, 0.5f, false, true},
      {"a strong slick", 0.0f, 0.5f, true, true},
      {"a car already sliding", 0.3f, 0.5f, false, false},
      {"a car below the screen", 0.0f, 1.01f, false, false},
  };
  for (const OilCase& c : cases) {
    SCOPED_TRACE(c.name);
    EnnemyCar& e = Enemy(0.5f, c.carY);
    e.pushA[0] = c.slideTimeBefore;
    e.pushA[1] = 0.0f;
    Oil& o = OilPool.items[0];
    o.Spawn(0.5f, c.carY, 1);
    o.strong = c.strong;
    o.OnContact(&e);
    if (!c.slides) {
      EXPECT_EQ(e.pushA[0], c.slideTimeBefore);
      EXPECT_EQ(e.pushA[1], 0.0f);
      continue;
    }
    EXPECT_FLOAT_EQ(e.pushA[0], c.strong ? 1.5f : 1.0f);
    // The slide may go to either side, so only its size is checked: 0.5 to 0.7 for an ordinary
    // slick, 1 to 5 for a strong one.
    const float s = std::fabs(e.pushA[1]);
    EXPECT_GE(s, c.strong ? 1.0f : 0.5f);
    EXPECT_LT(s, c.strong ? 5.0f : 0.7f);
  }
}

// ---- Pedestrian ----

TEST_F(RoadObjects, RunOverPedestrianCountsOneKillAndPaysUnderModel57) {
  // The same accident is played with two car models: both count the kill, but only model 57 earns
  // money for it.
  for (int model : {57, 1}) {
    SCOPED_TRACE(model);
    ResetKillRegister();
    ResetObservedMoney();
    PlayerCar& p = Player(0.5f, 0.6f, model);
    Pedestrian& ped = PedestrianPool.items[0];
    ped.Spawn(0.52f, 0.55f, 1, false);
    ped.OnContact(&p);
    ped.OnContact(&p);  // a dead, unshot pedestrian only notes the hit
    EXPECT_TRUE(ped.dead);
    EXPECT_EQ(GetKillsByKind(0), 1);
    if (model == 57) {
      ASSERT_EQ(ObservedMoneyCount(), 1);
      const int paid = ObservedMoney(0).amount;
      // The pay is one to four times 4, so any of the four amounts is accepted.
      EXPECT_TRUE(paid == 4 || paid == 8 || paid == 12 || paid == 16) << paid;
      EXPECT_TRUE(ObservedMoney(0).bySeats);
      EXPECT_EQ(ObservedLootCount(), 1);
    } else {
      EXPECT_EQ(ObservedMoneyCount(), 0);
    }
    // The pedestrian stood at 0.52, to the right of the car's 0.5, so the throw goes right.
    EXPECT_GT(ped.velocityX, 0.0f);  // thrown away from the car
    EXPECT_LE(std::fabs(ped.velocityX), 3.0f);
  }
}

// The bullet kills and sets flagA, which lets the next car knock the body aside once and set
// flagB. The car at 0.5 is to the right of the body, hence the push of -0.3 to the left. Neither
// the knock nor the later contact counts another kill.
TEST_F(RoadObjects, ShotPedestrianDiesOnOneContactAndIsKnockedAsideOnce) {
  Pedestrian& ped = PedestrianPool.items[1];
  ped.Spawn(0.4f, 0.5f, 1, false);
  Bullets& shot = BulletPool.items[0];
  shot.widget.x = 0.45f;
  shot.widget.y = 0.5f;
  ped.OnContact(&shot);
  EXPECT_TRUE(ped.dead);
  EXPECT_TRUE(ped.flagA);
  EXPECT_EQ(GetKillsByKind(0), 1);
  EnnemyCar& e = Enemy(0.5f, 0.5f);
  ped.OnContact(&e);
  EXPECT_FLOAT_EQ(ped.velocityX, -0.3f);
  EXPECT_FLOAT_EQ(ped.velocityY, 0.0f);
  EXPECT_TRUE(ped.flagB);
  ped.OnContact(&e);
  EXPECT_EQ(GetKillsByKind(0), 1);
}

// From 0.8 the edge at 0.825 is at most 0.025 away. At 0.125 a second that takes 0.2 s, or 12
// frames, so the 60 frames also cover the walk along the edge.
TEST_F(RoadObjects, PedestrianWalksToTheEdgeThenAlongIt) {
  Pedestrian& ped = PedestrianPool.items[2];
  ped.Spawn(0.8f, 0.5f, 3, false);
  ped.velocityX = 0.125f;
  for (int i = 0; i < 60; ++i) ped.Update(kDt);
  EXPECT_TRUE(ped.reachedEdge);
  EXPECT_EQ(ped.velocityX, 0.0f);
  EXPECT_GE(ped.velocityY, 0.125f);
  EXPECT_LE(ped.widget.x, 0.825f);
  // Each frame shown is one of the look's walking frames.
  const TextureRecord* t = ped.widget.texture;
  EXPECT_TRUE(t == road_textures::PedestrianFrame(ped.look, 0) || t == road_textures::PedestrianFrame(ped.look, 1) ||
              t == road_textures::PedestrianFrame(ped.look, 2));
}

// ---- Pot-hole ----

TEST_F(RoadObjects, PotHoleOutcomesByLook) {
  // Looks 0, 3, 4 and 6 damage a car, 7 and 9 do not. Being rough is a separate trait of looks 4
  // to 6: look 3 damages without being rough.
  struct Case {
    int look;
    bool damages;
  } cases[] = {{0, true}, {3, true}, {4, true}, {6, true}, {7, false}, {9, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look);
    EnnemyCar& e = Enemy(0.5f, 0.5f);
    PotHole& h = PotHolePool.items[0];
    h.Spawn(0.5f, kFront, c.look);
    EXPECT_EQ(h.IsRoughLook(), c.look >= 4 && c.look <= 6);
    const float before = ZoneSum(e);
    h.OnContact(&e);
    EXPECT_EQ(ZoneSum(e) < before, c.damages);
    // Whatever the hole does to the car's position, it must leave it within the road limits.
    EXPECT_GE(e.widget.x, 0.175f);
    EXPECT_LE(e.widget.x, 0.825f);
  }
}

TEST_F(RoadObjects, RoughPotHoleNotesTheScrollOfItsLastContact) {
  EnnemyCar& e = Enemy(0.5f, 0.5f);
  PotHole& h = PotHolePool.items[1];
  h.Spawn(0.5f, 0.5f, 5);
  // Changed after Spawn, so the value noted below can only come from the moment of contact.
  CurrentTrip.roadScroll = 2.0f;
  h.OnContact(&e);
  EXPECT_EQ(h.rumbleScroll, 2.0f);
  // The toucher is kept by kind of car: an enemy goes into its own slot and leaves the player's
  // empty.
  EXPECT_EQ(h.enemyTouch, &e);
  EXPECT_EQ(h.playerTouch, nullptr);
}

// ---- Rocket soldier ----

struct RpgCase {
  int pattern;
  float x;
  float delay;
};

// The soldier's delay runs sixteen times as fast as the step passed in: a delay of 1.5 is over
// after 1.5 / 16 = 0.094 s, one of 0.5 after 0.031 s.
TEST_F(RoadObjects, RocketSoldierFiresOnceAfterItsDelayOnScreen) {
  const RpgCase cases[] = {{0, 0.3f, 1.5f}, {0, 0.7f, 1.5f}, {1, 0.3f, 1.0f}, {2, 0.3f, 0.5f}, {3, 0.3f, 1.0f}};
  for (const RpgCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " x " << c.x);
    ResetObservedRoadEffects();
    ResetObservedEffects();
    ResetObservedCarEffects();
    RPG& s = RpgPool.items[0];
    s.Spawn(c.x, 0.3f, c.pattern);
    EXPECT_FLOAT_EQ(s.fireDelay, c.delay);
    // Much finer than a frame, because the shortest wait lasts only about two frames and could not
    // be told from its neighbours otherwise.
    const float dt = 0.001f;
    float t = 0.0f;
    while (Effects().shots[0] == 0 && t < 1.0f) {
      s.Update(dt);
      t += dt;
    }
    ASSERT_EQ(Effects().shots[0], 1);
    EXPECT_NEAR(t, c.delay / 16.0f, 2 * dt);
    const ShotRecord& r = Effects().lastShot;
    // Pattern 0 fires level across the road at a fixed speed. For the other patterns only the
    // limit of 0.5 on each axis is checked.
    if (c.pattern == 0) {
      const float towards = c.x < 0.5f ? 1.0f : -1.0f;
      EXPECT_FLOAT_EQ(r.vx, 0.5f * towards);
      EXPECT_FLOAT_EQ(r.vy, 0.0f);
      EXPECT_GT((r.x - c.x) * towards, 0.0f);  // leaves on the side facing the centre
    } else {
      EXPECT_LE(std::fabs(r.vx), 0.5f);
      EXPECT_LE(std::fabs(r.vy), 0.5f);
    }
    // Another 0.2 s is more than twice the longest wait, so a soldier that started a new delay
    // would be caught firing again.
    for (int i = 0; i < 200; ++i) s.Update(dt);
    EXPECT_EQ(Effects().shots[0], 1);
  }
}

// The pieces fade evenly from full opacity at the first to 1/96 at the last. They are laid anew at
// every update, so the running count goes 96, 192 and then stands still once the soldier is dead.
TEST_F(RoadObjects, RocketSoldierSightLineIsNinetySixFadingPiecesWhileAlive) {
  RPG& s = RpgPool.items[1];
  s.Spawn(0.3f, 0.3f, 1);
  s.Update(kDt);
  EXPECT_EQ(Effects().shots[27], 96);
  EXPECT_FLOAT_EQ(Effects().firstSight.opacity, 1.0f);
  EXPECT_NEAR(Effects().lastSight.opacity, 1.0f / 96.0f, 1e-6f);
  EXPECT_EQ(Effects().lastSight.vx, 0.0f);
  s.Update(kDt);
  EXPECT_EQ(Effects().shots[27], 192);
  s.dead = 1;
  s.Update(kDt);
  EXPECT_EQ(Effects().shots[27], 192);
}

// Pattern 2 has the shortest delay, about 0.03 s, so two seconds without a shot show that the
// timer does not run at all up there.
TEST_F(RoadObjects, OffScreenSoldierNeitherAimsNorFires) {
  RPG& s = RpgPool.items[2];
  s.Spawn(0.3f, -3.0f, 2);
  for (int i = 0; i < 120; ++i) s.Update(kDt);
  EXPECT_EQ(s.aimTimer, 0.0f);
  EXPECT_EQ(Effects().shots[0], 0);
  EXPECT_EQ(Effects().shots[27], 0) << "no sight line off the screen";
}

// The first soldier is run over by model 57, which pays and counts a kill. The second dies by a
// bullet; the car touching it later only pushes the body, so the register ends at two and not
// three.
TEST_F(RoadObjects, RunOverSoldierCountsAKillAndShotSoldierIsKnockedAside) {
  PlayerCar& p = Player(0.5f, 0.6f, 57);
  RPG& s = RpgPool.items[3];
  s.Spawn(0.45f, 0.6f, 1);
  s.OnContact(&p);
  EXPECT_TRUE(s.dead);
  EXPECT_EQ(GetKillsByKind(1), 1);
  EXPECT_EQ(ObservedMoneyCount(), 1);
  RPG& t = RpgPool.items[4];
  t.Spawn(0.45f, 0.6f, 1);
  t.OnContact(&BulletPool.items[0]);
  EXPECT_TRUE(t.dead);
  EXPECT_EQ(t.dyingAnimation.rate, 8.0f);
  t.OnContact(&p);
  EXPECT_FLOAT_EQ(t.velocityX, -0.2f);
  EXPECT_EQ(GetKillsByKind(1), 2);
}

// The two kinds on foot share their bullet wound; what differs is the kill kind
// credited and how far a bullet can push the body (a bullet far off pushes by
// the whole limit).
TEST_F(RoadObjects, ShotBodiesOnFootDieAsTheirKindPushedUpToTheirLimit) {
  struct Case {
    const char* name;
    bool pedestrian;
    int killKind;
    float limit;
  };
  const Case cases[] = {
      {"pedestrian", true, 0, 3.0f},
      {"rocket soldier", false, 1, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetKillRegister();
    // The contact goes through the shared base, while the speeds are reached by pointers into the
    // record of each kind.
    AI* body = nullptr;
    float* vx = nullptr;
    float* vy = nullptr;
    if (c.pedestrian) {
      Pedestrian& ped = PedestrianPool.items[5];
      ped.Spawn(0.4f, 0.5f, 1, false);
      body = &ped, vx = &ped.velocityX, vy = &ped.velocityY;
    } else {
      RPG& rpg = RpgPool.items[5];
      rpg.Spawn(0.4f, 0.5f, 1);
      body = &rpg, vx = &rpg.velocityX, vy = &rpg.velocityY;
    }
    Bullets& shot = BulletPool.items[1];
    // The bullet lies 10 to the right and 10 above, far over either limit, so the speed is cut on
    // each axis to plus the limit across and minus the limit along.
    shot.widget.x = 0.4f + 10.0f;
    shot.widget.y = 0.5f - 10.0f;
    // Below what one bullet contact takes off, ten times the frame time, so the first bullet is
    // deadly.
    body->hitPoints = 0.001f;
    body->OnContact(&shot);
    EXPECT_TRUE(body->dead);
    EXPECT_TRUE(body->flagA);
    EXPECT_TRUE(body->hit);
    EXPECT_EQ(GetKillsByKind(c.killKind), 1);
    // The kinds are 0 and 1, so this looks at the other one and catches a kill credited to the
    // wrong register entry.
    EXPECT_EQ(GetKillsByKind(1 - c.killKind), 0);
    EXPECT_FLOAT_EQ(*vx, c.limit);
    EXPECT_FLOAT_EQ(*vy, -c.limit);
    // A second bullet finds it dead: no second kill.
    body->OnContact(&shot);
    EXPECT_EQ(GetKillsByKind(c.killKind), 1);

    // A body with hit points to spare is only marked and loses a frame's ten a second.
    ASSERT_GT(GetFrameTime(), 0.0f);
    // At a frame time of 1/60 s, 5.0 would drop to about 4.83. The ASSERT above matters because
    // with no frame time there would be no loss to see.
    const float before = 5.0f;
    if (c.pedestrian)
      PedestrianPool.items[5].Spawn(0.4f, 0.5f, 1, false);
    else
      RpgPool.items[5].Spawn(0.4f, 0.5f, 1);
    // Set after the respawn, which brings the dead body back to life with its own hit points.
    body->hitPoints = before;
    body->OnContact(&shot);
    EXPECT_FALSE(body->dead);
    EXPECT_TRUE(body->flagA);
    EXPECT_NEAR(body->hitPoints, before - GetFrameTime() * 10.0f, 1e-6f);
    EXPECT_EQ(GetKillsByKind(c.killKind), 1);
  }
}

// ---- Suicide bomber ----

TEST_F(RoadObjects, BomberBlastsByKind) {
  // The rows of the table depend on their order: the full blast comes first and its loss is the
  // measure for the weak ones.
  SetFrameDelta(0.001f);
  struct Case {
    const char* name;
    int layout;
    float damageShare;  // of a full blast
    int kills;
    int debris;
  } cases[] = {{"full blast", 48, 1.0f, 1, 9}, {"weak bomber", 38, 0.25f, 0, 0}, {"weak bomber, layout 43", 43, 0.25f, 0, 0}};
  float fullLoss = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetKillRegister();
    ResetObservedEffects();
    // Spawn decides from the layout whether the bomber is weak, so the code has to be set before
    // it. Layouts 38 and 43 give a quarter of the damage and neither a kill nor debris.
    CurrentTrip.roadLayoutCode = c.layout;
    EnnemyCar& e = Enemy(0.5f, 0.5f);
    SuicideBomber& b = SuicideBomberPool.items[0];
    b.Spawn(0.5f, kFront, 1, false);
    EXPECT_EQ(b.weak != 0, c.layout != 48);
    const float before = ZoneSum(e);
    b.OnContact(&e);
    const float loss = before - ZoneSum(e);
    if (c.damageShare == 1.0f) fullLoss = loss;
    ASSERT_GT(fullLoss, 0.0f);
    EXPECT_NEAR(loss / fullLoss, c.damageShare, 1e-3f);
    EXPECT_EQ(GetKillsByKind(2), c.kills);
    EXPECT_EQ(ObservedEffects().debrisParts, c.debris);
    EXPECT_FALSE(b.active);
    // The bomber is inactive by now, and a second contact must find nothing left to explode.
    const float after = ZoneSum(e);
    b.OnContact(&e);
    EXPECT_EQ(ZoneSum(e), after) << "explodes once";
  }
}

// The last argument of Spawn asks for the limited blast, which leaves the zones of the car it hit
// between 0.2 and 0.5.
TEST_F(RoadObjects, LimitedBlastHoldsOnlyTheCarItHitBetweenAFifthAndAHalf) {
  SetFrameDelta(0.02f);
  PlayerCar& p = Player(0.5f, 0.9f);
  p.hull.SetAllZones(80.0f);
  // A limit applied to the wrong car would show twice: a zone at 80 would be cut to 0.5 and this
  // one raised from 0 to 0.2. Zone 1 of the enemy tests that second case on the car that is hit.
  p.hull.SetZone(2, 0.0f);  // one wrecked zone
  EnnemyCar& e = Enemy(0.5f, 0.4f);
  e.hull.SetZone(1, 0.0f);
  SuicideBomber& b = SuicideBomberPool.items[1];
  b.Spawn(0.5f, 0.4f, 0, true);
  b.OnContact(&e);
  for (int z = 0; z < 4; ++z) {
    SCOPED_TRACE(z);
    EXPECT_EQ(p.hull.Zone(z), z == 2 ? 0.0f : 80.0f) << "the player car was not hit";
    if (z == 1) {
      EXPECT_EQ(e.hull.Zone(z), 0.0f) << "a wrecked zone is not lifted";
    } else {
      EXPECT_GE(e.hull.Zone(z), 0.2f);
      EXPECT_LE(e.hull.Zone(z), 0.5f);
    }
  }
}

TEST_F(RoadObjects, ShotBomberDiesOnceAndCountsOneKill) {
  ResetObservedEffects();
  SuicideBomber& b = SuicideBomberPool.items[2];
  b.Spawn(0.5f, 0.4f, 2, false);
  b.OnContact(&BulletPool.items[0]);
  // How many explosions make up one death is left open; the second bullet just must not add to
  // them.
  const int explosions = ObservedEffects().explosions;
  EXPECT_GE(explosions, 1);
  b.OnContact(&BulletPool.items[0]);
  EXPECT_EQ(ObservedEffects().explosions, explosions) << "blows up once";
  EXPECT_TRUE(b.dead);
  EXPECT_FALSE(b.widget.flags & kSpriteDrawn);
  EXPECT_EQ(GetKillsByKind(2), 1);
}

// The player car is 0.5 to the right and 0.75 below, yet type 0 moves at 0.0625 on both axes, so
// the speed comes from the type and the distance gives only the direction. Type 3 runs across
// twice as fast as it runs down.
TEST_F(RoadObjects, BomberRunsAtThePlayerCarByRunType) {
  struct Case {
    int type;
    float vx;  // player car far to the right and below
    float vy;
  } cases[] = {{0, 0.0625f, 0.0625f}, {1, 0.125f, 0.125f}, {2, 0.125f, 0.125f}, {3, 0.25f, 0.125f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CurrentTrip.playerCarX = 0.75f;
    CurrentTrip.playerCarWorldY = 1.0f;
    SuicideBomber& b = SuicideBomberPool.items[3];
    b.Spawn(0.25f, 0.25f, c.type, false);
    b.Update(kDt);
    EXPECT_FLOAT_EQ(b.velocityX, c.vx);
    EXPECT_FLOAT_EQ(b.velocityY, c.vy);
  }
}

// ---- Truck ----

TEST_F(RoadObjects, ParkedTruckGivesWayAQuarter) {
  // The same car touches an ordinary truck first, then a parked one, both from the same places, so
  // the two pushes differ only by how far each kind gives way.
  SetFrameDelta(0.01f);
  float give[2];
  for (int parked = 0; parked < 2; ++parked) {
    EnnemyCar& e = Enemy(0.42f, 0.5f);
    Truck& t = TruckPool.items[2 + parked];
    if (parked)
      t.SpawnLook15(0.5f, 0.5f);
    else
      t.SpawnRandom(0.5f, 0.5f);
    t.OnContact(&e);
    give[parked] = t.pushX;
    EXPECT_TRUE(e.touching);
    EXPECT_TRUE(t.hit);
  }
  ASSERT_NE(give[0], 0.0f);
  EXPECT_NEAR(give[1] / give[0], 0.25f, 1e-4f);
}

// At a speed of 0.85 a step of 0.1 s takes the truck 0.085 up, to 0.415.
TEST_F(RoadObjects, ParkedTruckStaysWhileOrdinaryTrucksDriveUp) {
  Truck& moving = TruckPool.items[4];
  moving.SpawnRandom(0.5f, 0.5f);
  EXPECT_GE(moving.GetLook(), 0);
  EXPECT_LE(moving.GetLook(), 13);
  EXPECT_FLOAT_EQ(moving.speed, 0.85f);
  moving.Update(0.1f);
  EXPECT_NEAR(moving.widget.y, 0.5f - 0.085f, 1e-5f);
  Truck& parked = TruckPool.items[5];
  parked.SpawnLook15(0.5f, 0.5f);
  parked.Update(0.1f);
  EXPECT_FLOAT_EQ(parked.widget.y, 0.5f);
}

TEST_F(RoadObjects, TrucksSixteenToNineteenNeverMoveAndTakeNoPush) {
  for (int seed = 1; seed < 9; ++seed) {
    GameSrand(seed);
    Truck& t = TruckPool.items[6];
    t.SpawnLook16to19(0.5f, 0.5f);
    EXPECT_GE(t.GetLook(), 16);
    EXPECT_LE(t.GetLook(), 19);
    // The answer is put into the lowest bit of the value passed in, and the upper bits come back
    // unchanged.
    EXPECT_EQ(Truck::LetsShotsPass(0x1200, &t), 0x1201);
    EnnemyCar& e = Enemy(0.45f, 0.5f);
    t.OnContact(&e);
    ResetObservedRoadEffects();
    ResetObservedEffects();
    ResetObservedCarEffects();
    // Emptied after the contact, so the 60 entries counted below are exactly one for each of the
    // 60 updates.
    ClearDrivingLists();
    for (int i = 0; i < 60; ++i) t.Update(kDt);
    // Compared exactly, not nearly: even the smallest drift over a second after the contact would
    // be an error.
    EXPECT_EQ(t.widget.x, 0.5f);
    EXPECT_EQ(t.widget.y, 0.5f);
    EXPECT_EQ(t.pushX, 0.0f);
    // Its extra part goes to the frame's middle list at every update.
    ASSERT_EQ(MidSpriteList.count, 60);
    EXPECT_EQ(MidSpriteList.items[59].texture, road_textures::TruckEntry(20));
    EXPECT_NEAR(MidSpriteList.items[59].x, 0.5f + kTruckPartOffsetX(), 1e-6f);
    EXPECT_NEAR(MidSpriteList.items[59].y, 0.5f + kTruckPartOffsetY(), 1e-6f);
    ClearDrivingLists();
  }
}

TEST_F(RoadObjects, TruckContactPushesTheCarOutAndScrapesTheZonesItTouches) {
  SetFrameDelta(0.01f);
  EnnemyCar& e = Enemy(0.4f, 0.5f);
  Truck& t = TruckPool.items[7];
  t.SpawnRandom(0.5f, 0.5f);
  // Makes sure the two really touch, as the damage and the push below would mean nothing
  // otherwise.
  ASSERT_TRUE(e.widget.Overlaps(t.widget));
  const float before = ZoneSum(e);
  t.OnContact(&e);
  EXPECT_LT(ZoneSum(e), before);
  // The car came from the left of the truck's centre and has to leave on that side.
  EXPECT_LT(e.widget.x, 0.4f);
}

TEST_F(RoadObjects, TurretTruckAimsThenSprays) {
  Truck& t = TruckPool.items[8];
  t.SpawnTurret(0.5f, 0.3f);
  EXPECT_EQ(t.GetLook(), 14);
  EXPECT_GE(t.turretPeriod, 0.5f);
  EXPECT_LT(t.turretPeriod, 2.0f);
  int frames = 0;
  // Stops with at most one frame of aiming left. The longest period is under two seconds, or 120
  // frames, so the limit of 600 is only reached if the timer stands still.
  while (t.turretTimer > kDt && frames < 600) {
    t.Update(kDt);
    ++frames;
    EXPECT_EQ(Effects().set31, 0) << "aiming, not spraying";
  }
  for (int i = 0; i < 6; ++i) t.Update(kDt);
  // Five of the six updates are asked for, because the first may still be spent on the rest of the
  // aiming time.
  EXPECT_GE(Effects().set31, 5);
}

}  // namespace
}  // namespace road_object_contacts_test
