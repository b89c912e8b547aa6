// World collisions: contacts between world objects, off-screen wear and what a
// car finished off screen pays, the stage-end seat rewards, and the car pushes
// with their weights, pins, crushes and linked two-part vehicles.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/game_random.h"
#include "enemies/enemy_car.h"
#include "tests/support/ai_table.h"
#include "tests/support/driving_fixture.h"
#include "driving/driving_screen.h"
#include "tests/support/recording_observer.h"
#include "road/world_collisions.h"
#include "road_objects/world_lists.h"
#include "tests/support/enemy_state.h"
#include "trip/trip_state.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace world_collisions_test {
namespace {

// A world object that counts the contacts it receives.
std::vector<std::pair<const AI*, const AI*>>& ContactLog() {
  static std::vector<std::pair<const AI*, const AI*>> log;
  return log;
}

struct ContactProbe : AI {
  int contacts = 0;
  AI* lastOther = nullptr;
  void Update(float) override {}
  void OnContact(AI* other) override {
    ++contacts;
    lastOther = other;
    ContactLog().push_back({this, other});
  }
};

constexpr int kProbeCount = 40;

// Probes built once; the AI table is put back to its count before them so
// no other test sees them.
ContactProbe* Probes() {
  static ContactProbe* probes = [] {
    const int count = AiTable::GetCount();
    AI* entry0 = AiTable::Lookup(0);
    static ContactProbe p[kProbeCount];
    RestoreAiTable(count, entry0);
    return p;
  }();
  return probes;
}

class WorldContacts : public DrivingScene {
 protected:
  void TearDown() override {
    for (int i = 0; i < kProbeCount; ++i) Probes()[i].widget.texture = nullptr;
    ContactLog().clear();
    ClearDrivingLists();
    DrivingScene::TearDown();
  }
  void PlaceProbe(ContactProbe& p, int kind, float x, float y) {
    p.kind = kind;
    p.dead = 0;
    p.active = 1;
    p.contacts = 0;
    p.widget.texture = &pic_;
    p.widget.x = x;
    p.widget.y = y;
    p.widget.FitBoxToTexture();
    AppendToWorldListA(&p);
  }
  TextureRecord pic_ = Picture(0.1f, 0.1f);
};

TEST_F(WorldContacts, AnOverlappingPairTouchesTwiceFromEachSide) {
  ContactProbe* p = Probes();
  PlaceProbe(p[0], kEntityJunk, 0.5f, 0.5f);
  PlaceProbe(p[1], kEntityPedestrian, 0.55f, 0.5f);
  PlaceProbe(p[2], kEntityJunk, 0.9f, 0.5f);  // apart
  BuildWorldObjectList();
  ASSERT_EQ(GetWorldObjectCount(), 3);
  CollideWorldObjects(0.0f);
  EXPECT_EQ(p[0].contacts, 2);
  EXPECT_EQ(p[1].contacts, 2);
  EXPECT_EQ(p[2].contacts, 0);
}

// The pairs are met in the order of the plain double loop over the list (i
// outer, j inner, j's reaction first), whatever the objects' places.
TEST_F(WorldContacts, PairsAreMetInListOrder) {
  ContactProbe* p = Probes();
  GameSrand(7);
  for (int i = 0; i < kProbeCount; ++i) {
    const int kind = (GameRand() % 9 == 0) ? kEntityGyro : kEntityJunk;
    PlaceProbe(p[i], kind, 0.2f + 0.6f * static_cast<float>(GameRand()) / 32767.0f,
               0.2f + 0.3f * static_cast<float>(GameRand()) / 32767.0f);
    if (GameRand() % 11 == 0) p[i].dead = 1;
  }
  BuildWorldObjectList();
  ASSERT_EQ(GetWorldObjectCount(), kProbeCount);
  std::vector<std::pair<const AI*, const AI*>> expected;
  for (int i = 0; i < kProbeCount; ++i)
    for (int j = 0; j < kProbeCount; ++j) {
      const AI* a = WorldObjectAt(i);
      const AI* b = WorldObjectAt(j);
      if (i == j || a->kind == kEntityGyro || b->kind == kEntityGyro || a->dead || b->dead) continue;
      if (!a->widget.Overlaps(b->widget)) continue;
      expected.push_back({b, a});
      expected.push_back({a, b});
    }
  ASSERT_GT(expected.size(), 20u);
  CollideWorldObjects(0.0f);
  EXPECT_EQ(ContactLog(), expected);
}

TEST_F(WorldContacts, AGyroAndADeadObjectNeverCollide) {
  ContactProbe* p = Probes();
  PlaceProbe(p[0], kEntityGyro, 0.5f, 0.5f);
  PlaceProbe(p[1], kEntityJunk, 0.5f, 0.5f);
  PlaceProbe(p[2], kEntityJunk, 0.52f, 0.5f);
  p[2].dead = 1;
  BuildWorldObjectList();
  CollideWorldObjects(0.0f);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(p[i].contacts, 0) << i;
}

TEST_F(WorldContacts, ThePlayerCarTouchesWhatItsBoxOverlapsInWorldCoordinates) {
  ContactProbe* p = Probes();
  CurrentTrip.roadScroll = 7.0f;
  TextureRecord car = Picture(0.1f, 0.15f);
  Place(PlayerCarObject, 0, 0.5f, 0.5f, &car);  // screen y
  PlaceProbe(p[0], kEntityJunk, 0.5f, 0.5f - 7.0f);
  PlaceProbe(p[1], kEntityJunk, 0.5f, 0.8f - 7.0f);  // on screen below the car
  BuildWorldObjectList();
  ASSERT_EQ(GetWorldObjectCount(), 2);
  ContactPlayerWithWorld();
  EXPECT_EQ(p[0].contacts, 1);
  EXPECT_EQ(p[0].lastOther, &PlayerCarObject);
  EXPECT_EQ(p[1].contacts, 0);
}

class OffscreenWear : public DrivingScene {};

struct WearCase {
  const char* name;
  float y;
  bool seen;
  float perSecond;
};

TEST_F(OffscreenWear, EnemyCarsWearByHowFarOffScreenTheyAre) {
  TextureRecord car = Picture(0.1f, 0.2f);
  const WearCase cases[] = {
      {"partly below", 1.05f, true, 6.25f},   {"wholly below", 1.5f, true, 200.0f},
      {"partly above", -0.05f, true, 6.25f},  {"wholly above", -0.5f, true, 100.0f},
      {"on screen", 0.5f, true, 0.0f},        {"never seen, below", 1.5f, false, 0.0f},
  };
  for (const WearCase& c : cases) {
    ResetCar(EnnemyCars[0]);
    Place(EnnemyCars[0], 5, 0.5f, c.y, &car);
    CurrentRun.enemyWasOnScreen[0] = c.seen ? 1 : 0;
    SetCurrentEnemyIndex(0);
    UpdateEnemyOffscreen();
    EXPECT_NEAR(100.0f - EnnemyCars[0].hull.Zone(2), c.perSecond * kDt, 1e-4) << c.name;
  }
}

TEST_F(OffscreenWear, AnUnseenEnemyCarCreepsTowardTheScreen) {
  TextureRecord car = Picture(0.1f, 0.2f);
  Place(EnnemyCars[0], 5, 0.5f, 1.5f, &car);
  UpdateEnemyOffscreen();
  EXPECT_NEAR(EnnemyCars[0].widget.y, 1.5f - 0.05f * kDt, 1e-6);
  Place(EnnemyCars[0], 5, 0.5f, -0.5f, &car);
  UpdateEnemyOffscreen();
  EXPECT_NEAR(EnnemyCars[0].widget.y, -0.5f + 0.05f * kDt, 1e-6);
  CurrentRun.enemyWasOnScreen[0] = 0;
  Place(EnnemyCars[0], 5, 0.5f, 0.5f, &car);
  UpdateEnemyOffscreen();
  EXPECT_EQ(CurrentRun.enemyWasOnScreen[0], 1);
}

TEST_F(OffscreenWear, AFittedMountTakesTheWearOfItsZone) {
  TextureRecord car = Picture(0.1f, 0.2f);
  Place(EnnemyCars[0], 5, 0.5f, 1.5f, &car);
  CurrentRun.enemyWasOnScreen[0] = 1;
  EnnemyCars[0].mounts.mountType[1] = 3;
  EnnemyCars[0].mounts.mountHealth[1] = 50.0f;
  UpdateEnemyOffscreen();
  EXPECT_FLOAT_EQ(EnnemyCars[0].hull.Zone(1), 100.0f);
  EXPECT_NEAR(EnnemyCars[0].mounts.mountHealth[1], 50.0f - 200.0f * kDt, 1e-4);
}

TEST_F(OffscreenWear, ThePlayerCarWearsOnlyWhileOffScreenAndNotOnceTheStageIsOver) {
  TextureRecord car = Picture(0.1f, 0.2f);
  const WearCase cases[] = {
      {"partly below", 1.05f, true, 6.25f}, {"wholly below", 1.5f, true, 100.0f},
      {"partly above", -0.05f, true, 6.25f}, {"wholly above", -0.5f, true, 100.0f},
      {"on screen", 0.5f, true, 0.0f},
  };
  for (const WearCase& c : cases) {
    ResetCar(PlayerCarObject);
    Place(PlayerCarObject, 0, 0.5f, c.y, &car);
    UpdatePlayerOffscreen();
    EXPECT_NEAR(100.0f - PlayerCarObject.hull.Zone(0), c.perSecond * kDt, 1e-4) << c.name;
    EXPECT_EQ(CurrentTrip.playerOffscreen, c.perSecond > 0.0f) << c.name;
  }
  ResetCar(PlayerCarObject);
  Place(PlayerCarObject, 0, 0.5f, 1.5f, &car);
  CurrentTrip.stageOver = true;
  UpdatePlayerOffscreen();
  EXPECT_FLOAT_EQ(PlayerCarObject.hull.Zone(0), 100.0f);
}

struct PayCase {
  const char* name;
  int model;
  int pattern;
  bool pushed;
  int expectedPayments;  // seat 0 holds kind 1, seat 1 kind 5
};

TEST_F(OffscreenWear, ACarFinishedOffScreenPaysTheSeatModulesItMay) {
  TextureRecord car = Picture(0.1f, 0.2f);
  const PayCase cases[] = {
      {"ordinary, pushed", 5, 0, true, 2},   {"ordinary, not pushed", 5, 0, false, 1},
      {"model 99", 99, 0, true, 0},          {"model 92", 92, 0, true, 0},
      {"model 106", 106, 0, true, 0},        {"pattern 62", 5, 62, true, 0},
  };
  for (const PayCase& c : cases) {
    ResetObservedMoney();
    ResetCar(EnnemyCars[0]);
    ResetCar(EnnemyCars[1]);
    Place(EnnemyCars[1], 5, 0.5f, 0.5f, &car);
    const int slot = c.model == 92 ? 1 : 0;  // a 90-97 car in slot 0 reads its own y
    Place(EnnemyCars[slot], c.model, 0.5f, 1.5f, &car);
    if (slot == 1) Place(EnnemyCars[0], 5, 0.5f, 1.5f, &car);
    EnnemyCars[slot].hull.SetAllZones(1.0f);
    CurrentRun.enemyWasOnScreen[slot] = 1;
    CurrentRun.carPairFlag = c.pushed ? 1 : 0;
    PlayerCarObject.seats.seatModule[0] = 1;
    PlayerCarObject.seats.seatModule[1] = 5;
    SetEnemyDriver(slot, c.pattern, 1.0f);
    SetCurrentEnemyIndex(slot);
    UpdateEnemyOffscreen();
    EXPECT_EQ(ObservedMoneyCount(), c.expectedPayments) << c.name;
    EXPECT_EQ(CurrentRun.carPairFlag, 0) << c.name;
    ResetEnemyDrivers();
  }
}

TEST_F(OffscreenWear, AFinishedModel98CarPaysItsOwnKindsAtTheCar) {
  TextureRecord car = Picture(0.1f, 0.2f);
  Place(EnnemyCars[0], 98, 0.5f, 1.5f, &car);
  EnnemyCars[0].hull.SetAllZones(1.0f);
  CurrentRun.enemyWasOnScreen[0] = 1;
  PlayerCarObject.seats.seatModule[2] = 22;
  UpdateEnemyOffscreen();
  ASSERT_EQ(ObservedMoneyCount(), 1);
  EXPECT_EQ(ObservedMoney(0).amount, 175);
  ASSERT_EQ(ObservedLootCount(), 1);
  EXPECT_FALSE(ObservedLoot(0).fromCorner);
}

TEST_F(OffscreenWear, StageBountiesPayKinds41To44) {
  PlayerCarObject.seats.seatModule[0] = 41;
  PlayerCarObject.seats.seatModule[1] = 44;
  PlayerCarObject.seats.seatModule[2] = 40;
  PaySeatBounties();
  ASSERT_EQ(ObservedMoneyCount(), 2);
  EXPECT_EQ(ObservedMoney(0).amount, 75);
  EXPECT_EQ(ObservedMoney(1).amount, 150);
  EXPECT_TRUE(ObservedMoney(0).bySeats);
}

class CarPushes : public DrivingScene {
 protected:
  TextureRecord car_ = Picture(0.1f, 0.1f);
  // Two cars side by side overlapping by 0.02 along x (the push axis); both have
  // been at these places before this frame.
  void SideBySide(CarTemplate& a, int modelA, CarTemplate& b, int modelB) {
    Place(a, modelA, 0.40f, 0.5f, &car_);
    Place(b, modelB, 0.48f, 0.5f, &car_);
  }
};

TEST_F(CarPushes, WeightsZeroAgainstOneSplitTwoThirdsToOneThird) {
  CarTemplate& a = EnnemyCars[0];
  CarTemplate& b = EnnemyCars[1];
  SideBySide(a, 38, b, 5);  // model 38 weighs 0; b weighs its stat 1
  b.stats[1] = 1;
  GameSrand(3);
  RespondCarCollision(&a, &b);
  // depth = 0.45 x 0.2 - 0.08 = 0.01, pushed with a to the left.
  EXPECT_NEAR(0.40f - a.widget.x, 0.01f * 2.0f / 3.0f, 1e-5);
  EXPECT_NEAR(b.widget.x - 0.48f, 0.01f / 3.0f, 1e-5);
}

TEST_F(CarPushes, EqualLightWeightsSplitEvenly) {
  CarTemplate& a = EnnemyCars[0];
  CarTemplate& b = EnnemyCars[1];
  SideBySide(a, 5, b, 5);
  a.stats[1] = b.stats[1] = 1;
  RespondCarCollision(&a, &b);
  EXPECT_NEAR(0.40f - a.widget.x, 0.005f, 1e-5);
  EXPECT_NEAR(b.widget.x - 0.48f, 0.005f, 1e-5);
}

TEST_F(CarPushes, ACarPinnedByATruckDoesNotMove) {
  CarTemplate& a = EnnemyCars[0];
  CarTemplate& b = EnnemyCars[1];
  SideBySide(a, 5, b, 5);
  a.touching = 1;
  RespondCarCollision(&a, &b);
  EXPECT_FLOAT_EQ(a.widget.x, 0.40f);
  EXPECT_NEAR(b.widget.x, 0.49f, 1e-5) << "the other car takes the whole push";
  EXPECT_NE(CurrentRun.carContactMaskA[0] & 2, 0);
}

TEST_F(CarPushes, APushWithThePlayerCarCountsContactTime) {
  SideBySide(PlayerCarObject, 5, EnnemyCars[0], 5);
  RespondCarCollision(&PlayerCarObject, &EnnemyCars[0]);
  EXPECT_EQ(CurrentRun.carPairFlag, 1);
  EXPECT_NEAR(CurrentRun.playerContactTime, kDt, 1e-6);
  EXPECT_NE(CurrentRun.carContactMaskA[8] & 1, 0);
}

TEST_F(CarPushes, ACarThatWouldPassTheOtherGoesBack) {
  CarTemplate& a = EnnemyCars[0];
  CarTemplate& b = EnnemyCars[1];
  SideBySide(a, 5, b, 5);
  a.prevPosition[0] = 0.6f;  // a was to the right of b before this frame
  RespondCarCollision(&a, &b);
  EXPECT_FLOAT_EQ(a.widget.x, 0.6f);
  EXPECT_FLOAT_EQ(b.widget.x, 0.48f);
}

// The player's car pins the first car, which then pushes the model-98 car whole
// into the third: the small car, squeezed along x, is crushed.
TEST_F(CarPushes, AModel98CarSqueezedBetweenTwoCarsIsCrushed) {
  Place(PlayerCarObject, 0, 0.32f, 0.5f, &car_);
  Place(EnnemyCars[0], 5, 0.40f, 0.5f, &car_);
  Place(EnnemyCars[1], 98, 0.48f, 0.5f, &car_);
  Place(EnnemyCars[2], 5, 0.56f, 0.5f, &car_);
  CurrentRun.enemyCarCount = 3;
  CollideCars(0);
  for (float z : EnnemyCars[1].hull.Zones()) EXPECT_EQ(z, 0.0f);
  EXPECT_EQ(EnnemyCars[0].hull.Zone(0), 100.0f);
}

// Three cars in a row: the sweep meets the pairs from the left in the even
// half-step and from the right in the odd one, and the car met second is held
// by the first contact, so the outer car on the far side takes its push alone.
TEST_F(CarPushes, TheSweepDirectionFollowsTheHalfStep) {
  struct Case {
    int parity;
    float left, middle, right;
  } cases[] = {{0, 0.395f, 0.485f, 0.575f}, {1, 0.385f, 0.475f, 0.565f}};
  for (const Case& c : cases) {
    for (int i = 0; i < 9; ++i) CurrentRun.carContactMaskA[i] = CurrentRun.carContactMaskB[i] = 0;
    Place(EnnemyCars[0], 5, 0.40f, 0.5f, &car_);
    Place(EnnemyCars[1], 5, 0.48f, 0.5f, &car_);
    Place(EnnemyCars[2], 5, 0.56f, 0.5f, &car_);
    CurrentRun.enemyCarCount = 3;
    CollideCars(c.parity);
    EXPECT_NEAR(EnnemyCars[0].widget.x, c.left, 1e-5) << "parity " << c.parity;
    EXPECT_NEAR(EnnemyCars[1].widget.x, c.middle, 1e-5) << "parity " << c.parity;
    EXPECT_NEAR(EnnemyCars[2].widget.x, c.right, 1e-5) << "parity " << c.parity;
  }
}

TEST_F(CarPushes, AnOnScreenPairNearTheRoadEdgeIsClampedBack) {
  CarTemplate& a = EnnemyCars[0];
  CarTemplate& b = EnnemyCars[1];
  Place(a, 5, 0.10f, 0.5f, &car_);
  Place(b, 5, 0.18f, 0.5f, &car_);
  RespondCarCollision(&a, &b);
  EXPECT_GT(a.widget.x, 0.10f) << "the left car is moved back toward the road";
}

TEST_F(CarPushes, TwoPartsOfALinkedVehicleNeverPushButFollow) {
  Place(EnnemyCars[0], 86, 0.50f, 0.40f, &car_);
  Place(EnnemyCars[1], 92, 0.52f, 0.45f, &car_);
  CurrentRun.enemyCarCount = 2;
  Place(PlayerCarObject, 0, 0.5f, 3.0f, &car_);
  CollideCars(0);
  EXPECT_FLOAT_EQ(EnnemyCars[1].widget.x, 0.50f);
  EXPECT_NEAR(EnnemyCars[1].widget.y, 0.40f + 0.6f * 0.1f, 1e-6);
}

TEST_F(CarPushes, CarsOffScreenAreNotPushed) {
  Place(EnnemyCars[0], 5, 0.40f, 1.5f, &car_);
  Place(EnnemyCars[1], 5, 0.48f, 1.5f, &car_);
  Place(PlayerCarObject, 0, 0.5f, 0.5f, &car_);
  CurrentRun.enemyCarCount = 2;
  CollideCars(1);
  EXPECT_FLOAT_EQ(EnnemyCars[0].widget.x, 0.40f);
  EXPECT_FLOAT_EQ(EnnemyCars[1].widget.x, 0.48f);
}

// An enemy car pressing down on the idle player's car from straight ahead, one
// frame at a time as the driving frame does it: the enemy moves 0.25 down the
// screen per second, both half-step sweeps push the pair apart, the contact
// masks start each frame empty, and the off-screen wear follows. Neither car
// drives the player's: only the pushes move it.
class IdlePlayerPushed : public DrivingScene {
 protected:
  TextureRecord car_ = Picture(0.1f, 0.2f);
  static constexpr float kPress = 0.25f;

  struct Run {
    float secondsToEdge = -1.0f;    // until the car's bottom reaches the edge (y 0.91)
    float secondsToCentre = -1.0f;  // until its centre passes the edge (y 1.0)
    float secondsToGone = -1.0f;    // until it is wholly below the screen (y 1.1)
    float hullAtCentre = 0.0f;
    float hullAtGone = 0.0f;
    float secondsToWreck = -1.0f;  // until every zone is worn to nothing
  };

  Run Press(int frames) {
    Run r;
    Place(PlayerCarObject, 0, 0.5f, 0.75f, &car_);
    Place(EnnemyCars[0], 5, 0.5f, 0.57f, &car_);  // touching its front
    CurrentRun.enemyCarCount = 1;
    for (int f = 1; f <= frames; ++f) {
      for (int i = 0; i < 9; ++i) CurrentRun.carContactMaskA[i] = CurrentRun.carContactMaskB[i] = 0;
      for (CarTemplate* c : {static_cast<CarTemplate*>(&PlayerCarObject), static_cast<CarTemplate*>(&EnnemyCars[0])}) {
        c->prevPosition[0] = c->widget.x;
        c->prevPosition[1] = c->widget.y;
      }
      EnnemyCars[0].widget.y += kPress * kDt;
      EnnemyCars[0].widget.FitBoxToTexture();
      CollideCars(0);
      CollideCars(1);
      UpdatePlayerOffscreen();
      const float y = PlayerCarObject.widget.y;
      const float t = static_cast<float>(f) * kDt;
      if (r.secondsToEdge < 0.0f && y + 0.45f * 0.2f > 1.0f) r.secondsToEdge = t;
      if (r.secondsToCentre < 0.0f && y > 1.0f) {
        r.secondsToCentre = t;
        r.hullAtCentre = Hull();
      }
      if (r.secondsToGone < 0.0f && y - 0.1f > 1.0f) {
        r.secondsToGone = t;
        r.hullAtGone = Hull();
      }
      if (r.secondsToWreck < 0.0f && PlayerCarObject.CheckWrecked()) r.secondsToWreck = t;
    }
    return r;
  }
  static float Hull() {
    const float* z = PlayerCarObject.hull.Zones();
    return z[0] + z[1] + z[2] + z[3];
  }
};

// Past the early stages two plain cars weigh the same, so on the open road the
// pressed car gives way by half the press (0.125 per second); once its bottom
// is past the edge it is made heavier on one draw in two, and once its centre
// is past the edge on three in four, so it slows down but is still pushed off
// the screen, where it wears: 6.25 per second per zone while partly below,
// 100 once wholly below (no longer pushed there: cars off the screen never push).
TEST_F(IdlePlayerPushed, ACarPressingFromAheadPushesItBelowTheBottomEdgeMoreAndMoreSlowly) {
  GameSrand(5);
  const Run r = Press(60 * 30);
  ASSERT_GT(r.secondsToEdge, 0.0f);
  ASSERT_GT(r.secondsToCentre, 0.0f) << "pushed until its centre is below the edge";
  ASSERT_GT(r.secondsToGone, 0.0f) << "pushed wholly below the screen";
  // The open road: 0.16 at 0.125 per second.
  EXPECT_NEAR(r.secondsToEdge, 0.16f / 0.125f, 0.1f);
  // The last 0.09 before the centre crosses: about half that speed.
  const float nearEdge = 0.09f / (r.secondsToCentre - r.secondsToEdge);
  EXPECT_NEAR(nearEdge, 0.0625f, 0.02f);
  // The last 0.1 below the edge: about a quarter of it.
  const float beyond = 0.1f / (r.secondsToGone - r.secondsToCentre);
  EXPECT_NEAR(beyond, 0.03125f, 0.012f);
  // No wear while the centre is on the screen; the wear below it is the
  // off-screen wear alone.
  EXPECT_NEAR(r.hullAtCentre, 400.0f, 4.0f * 6.25f * kDt + 1e-3f);
  const float partly = r.secondsToGone - r.secondsToCentre;
  // (the frame that takes it wholly below already wears at the full rate)
  EXPECT_NEAR(r.hullAtCentre - r.hullAtGone, 4.0f * (6.25f * (partly - kDt) + 100.0f * kDt), 4.0f * 6.25f * kDt);
  // Wholly below, each zone loses 100 per second until the car is a wreck.
  ASSERT_GT(r.secondsToWreck, 0.0f);
  EXPECT_NEAR(r.secondsToWreck - r.secondsToGone, r.hullAtGone / 400.0f, 3.0f * kDt);
  EXPECT_GT(PlayerCarObject.widget.y, 1.1f);
  EXPECT_LT(PlayerCarObject.widget.y, 1.11f) << "off the screen nobody pushes it further";
}

// The edge rule on one push, over many draws: the pressed player's car (below)
// moves on every draw in the middle of the road, on about half of them with
// its bottom past the edge, and on about a quarter with its centre past it.
TEST_F(IdlePlayerPushed, TheEdgeMakesThePressedCarHeavierOnSomeDraws) {
  struct Case {
    const char* name;
    float playerY;
    float movedShare;
  } cases[] = {{"in the middle", 0.6f, 1.0f}, {"bottom past the edge", 0.95f, 0.5f}, {"centre past the edge", 1.02f, 0.25f}};
  for (const Case& c : cases) {
    int moved = 0;
    constexpr int kDraws = 400;
    for (int k = 0; k < kDraws; ++k) {
      GameSrand(1000u + static_cast<unsigned>(k) * 7919u);
      for (int i = 0; i < 9; ++i) CurrentRun.carContactMaskA[i] = CurrentRun.carContactMaskB[i] = 0;
      Place(PlayerCarObject, 0, 0.5f, c.playerY, &car_);
      Place(EnnemyCars[0], 5, 0.5f, c.playerY - 0.17f, &car_);
      RespondCarCollision(&EnnemyCars[0], &PlayerCarObject);
      if (PlayerCarObject.widget.y > c.playerY + 1e-6f) ++moved;
      // Whoever moves, the pair ends a reach apart.
      EXPECT_NEAR(PlayerCarObject.widget.y - EnnemyCars[0].widget.y, 0.18f, 1e-5) << c.name;
    }
    EXPECT_NEAR(static_cast<float>(moved) / kDraws, c.movedShare, 0.08f) << c.name;
  }
}

}  // namespace
}  // namespace world_collisions_test
