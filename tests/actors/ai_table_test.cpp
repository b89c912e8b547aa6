// The AiTable and the paint-surface registry as start-up construction leaves
// them, the AI root operations and the table's limits.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/assets/texture_table.h"
#include "engine/core/game_random.h"
#include "engine/render/paint_surface.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "road_objects/global_objects.h"
#include "effects/bullets.h"
#include "actors/passenger.h"
#include "tests/support/ai_table.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace ai_table_test {
namespace {

TEST(AiTableAtStart, HandsOutIndexesInConstructionOrder) {
  EXPECT_EQ(LabSubject.tableIndex, 0);
  EXPECT_EQ(PlayerCarObject.tableIndex, 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(PlayerCarObject.crew[i].tableIndex, 2 + i);
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(EnnemyCars[k].tableIndex, 6 + 5 * k);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(EnnemyCars[k].crew[i].tableIndex, 7 + 5 * k + i);
  }
  EXPECT_EQ(ShopOfferedPassenger.tableIndex, 46);
  EXPECT_EQ(ShopSecondPassenger.tableIndex, 47);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ShopPassengers[i].tableIndex, 48 + i);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(SwStopPassengers[i].tableIndex, 52 + i);

  struct Run {
    const char* name;
    const AI* first;
    const AI* second;
    int firstIndex;
    int stride;
  } runs[] = {
      {"Junk", &JunkPool.items[0], &JunkPool.items[1], 56, 1},
      {"Truck", &TruckPool.items[0], &TruckPool.items[1], 56 + 1024, 1},
      {"Oil", &OilPool.items[0], &OilPool.items[1], 56 + 2 * 1024, 1},
      {"Pedestrian", &PedestrianPool.items[0], &PedestrianPool.items[1], 56 + 3 * 1024, 1},
      {"PotHole", &PotHolePool.items[0], &PotHolePool.items[1], 56 + 4 * 1024, 1},
      {"RPG", &RpgPool.items[0], &RpgPool.items[1], 56 + 5 * 1024, 1},
      {"SuicideBomber", &SuicideBomberPool.items[0], &SuicideBomberPool.items[1], 56 + 6 * 1024, 1},
      {"Moto", &MotoPool.items[0], &MotoPool.items[1], 56 + 7 * 1024, 3},
      {"Gyro", &GyroPool.items[0], &GyroPool.items[1], 56 + 10 * 1024, 2},
      {"Mine", &MinePool.items[0], &MinePool.items[1], 56 + 12 * 1024, 1},
      {"Bullets", &BulletPool.items[0], &BulletPool.items[1], 56 + 13 * 1024, 1},
  };
  for (const Run& r : runs) {
    EXPECT_EQ(r.first->tableIndex, r.firstIndex) << r.name;
    EXPECT_EQ(r.second->tableIndex, r.firstIndex + r.stride) << r.name;
  }
  EXPECT_EQ(MotoPool.items[5].rider.tableIndex, MotoPool.items[5].tableIndex + 1);
  EXPECT_EQ(MotoPool.items[5].gunner.tableIndex, MotoPool.items[5].tableIndex + 2);
  EXPECT_EQ(GyroPool.items[7].pilot.tableIndex, GyroPool.items[7].tableIndex + 1);
  // The projectiles hold the last 512 entries.
  EXPECT_EQ(BulletPool.items[511].tableIndex, AiTable::GetCount() - 1);
  EXPECT_EQ(AiTable::GetCount(), 56 + 13 * 1024 + 512);
  for (const auto* pool : {&JunkPool.used, &MotoPool.used, &MinePool.used, &BulletPool.used}) EXPECT_EQ(*pool, 0);
}

TEST(AiTableAtStart, EveryEntryPointsAtTheObjectWithItsIndex) {
  for (int i = 0; i < AiTable::GetCount(); ++i) {
    const AI* a = AiTable::Lookup(i);
    ASSERT_NE(a, nullptr) << i;
    ASSERT_EQ(a->tableIndex, i);
  }
  EXPECT_EQ(AiTable::Lookup(AiTable::GetCount()), nullptr);
}

TEST(AiTableAtStart, KindsFollowTheClasses) {
  struct Case {
    const AI* object;
    int kind;
  } cases[] = {
      {&MinePool.items[3], kEntityMine},          {&PedestrianPool.items[0], kEntityPedestrian},
      {&RpgPool.items[0], kEntityRpg},            {&JunkPool.items[0], kEntityJunk},
      {&OilPool.items[0], kEntityOil},            {&PotHolePool.items[0], kEntityPotHole},
      {&SuicideBomberPool.items[0], kEntitySuicideBomber}, {&PlayerCarObject, kEntityPlayerCar},
      {&EnnemyCars[7], kEntityEnnemyCar},         {&TruckPool.items[0], kEntityTruck},
      {&BulletPool.items[0], kEntityBullets},     {&LabSubject, kEntityPassenger},
      {&MotoPool.items[0], kEntityMoto},          {&GyroPool.items[0], kEntityGyro},
      {&GyroPool.items[0].pilot, kEntityPassenger}, {&EnnemyCars[2].crew[3], kEntityPassenger},
  };
  for (const Case& c : cases) EXPECT_EQ(c.object->kind, c.kind) << c.object->tableIndex;
  EXPECT_EQ(PlayerCarObject.side, 0);
  EXPECT_EQ(EnnemyCars[0].side, 1);
}

TEST(PaintSurfacesAtStart, VehicleThenCrewSurfacesTakeIndexes0To82) {
  EXPECT_EQ(GetPaintSurfaceCount(), 83);
  struct Case {
    const PaintSurface* s;
    int index;
  } cases[] = {
      {&VehicleSurfaces.looks[0], 0},      {&VehicleSurfaces.looks[4], 4},
      {&VehicleSurfaces.leadLooks[0], 5},  {&VehicleSurfaces.leadLooks[9], 14},
      {&VehicleSurfaces.slotLooks[0], 15}, {&VehicleSurfaces.slotLooks[13], 28},
      {&VehicleSurfaces.playerHit, 29},    {&VehicleSurfaces.enemyHit[0], 30},
      {&VehicleSurfaces.enemyHit[7], 37},  {&VehicleSurfaces.overlays[0], 38},
      {&VehicleSurfaces.overlays[8], 46},  {&CrewSurfaces.player[0], 47},
      {&CrewSurfaces.player[3], 50},       {&CrewSurfaces.enemy[0], 51},
      {&CrewSurfaces.enemy[31], 82},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.s->index, c.index);
    EXPECT_EQ(GetPaintSurface(c.index), c.s);
  }
}

// Construction reads the source defaults of the tuning values, and its random
// numbers are the unseeded generator's first draws.
TEST(StartupConstruction, UsesSourceDefaultsAndTheUnseededGenerator) {
  // Seed 1 gives 41 first: the laboratory record's weapon timer is the first draw.
  EXPECT_FLOAT_EQ(LabSubject.weaponTimer, 41.0f / 4096.0f);
  EXPECT_EQ(LabSubject.serial, 0);
  EXPECT_EQ(PlayerCarObject.crew[0].serial, 1);
  EXPECT_EQ(EnnemyCars[0].crew[0].serial, 5);
  // The player car's constructor seats the player alone at the wheel, at the
  // crew health's source default.
  EXPECT_EQ(PlayerCarObject.crew[0].character, 0);
  EXPECT_EQ(PlayerCarObject.crew[0].active, 1);
  EXPECT_EQ(PlayerCarObject.crew[0].dead, 0);
  for (int s = 1; s < 4; ++s) {
    EXPECT_EQ(PlayerCarObject.crew[s].active, 0) << s;
    EXPECT_EQ(PlayerCarObject.crew[s].dead, 1) << s;
    EXPECT_EQ(PlayerCarObject.crew[s].character, kEmptySeatCharacter) << s;
  }
  EXPECT_EQ(PlayerCarObject.builtInWeapon, kNoWeapon);
  EXPECT_FLOAT_EQ(LabSubject.health, 100.0f);
  for (const CarTemplate* car : {static_cast<const CarTemplate*>(&PlayerCarObject),
                                 static_cast<const CarTemplate*>(&EnnemyCars[4])}) {
    for (float z : car->hull.Zones()) EXPECT_FLOAT_EQ(z, 200.0f);
    EXPECT_FLOAT_EQ(car->hull.Maximum(), 200.0f);
    EXPECT_FLOAT_EQ(car->hull.Quarter(), 50.0f);
    // The player car's constructor sets its health up for a trip: the armour is
    // the hull at the armour factor's source default (1.5).
    EXPECT_FLOAT_EQ(car->hull.Armour(), car == &PlayerCarObject ? 300.0f : 200.0f);
    for (int z : car->looks.zoneLook) EXPECT_EQ(z, -1);
    EXPECT_EQ(car->seat[2], &car->crew[2]);
  }
  // A motorbike rider is never set up again: its clocks keep the rates of the
  // source defaults 16, 16, 8, 24, 16 (built in: 8, 8, 4, 12, 16).
  const Passenger& rider = MotoPool.items[100].gunner;
  const float lo[7] = {7.75f, 15.5f, 15.5f, 7.75f, 7.75f, 23.25f, 15.5f};
  const float hi[7] = {8.25f, 16.5f, 16.5f, 8.25f, 8.25f, 24.75f, 16.5f};
  const float ends[7] = {2, 4, 4, 4, 4, 4, 2};
  for (int i = 0; i < 7; ++i) {
    EXPECT_GE(rider.clocks[i].rate, lo[i]) << i;
    EXPECT_LT(rider.clocks[i].rate, hi[i]) << i;
    EXPECT_EQ(rider.clocks[i].end, ends[i]) << i;
  }
  EXPECT_EQ(rider.clocks[0].table, kCrewFrameTables[0]);
  EXPECT_EQ(rider.clocks[3].table, kCrewFrameTables[2]);
  EXPECT_EQ(rider.clocks[3].loop, 0);
  EXPECT_EQ(rider.clocks[4].table, kCrewFrameTables[1]);
}

// After start-up the program runs on the values the game ships, as the game
// does once its entry function has applied them: a car set up during play gets
// the shipped hull (125) and armour factor (1), and a crew record made during
// play the shipped crew clock rates 8, 8, 4, 12, 16.
TEST(StartupConstruction, PlayRunsOnTheShippedTuningValues) {
  PlayerCar& car = PlayerCarObject;
  car.model = 10;
  car.SetHullHealth();
  for (float z : car.hull.Zones()) EXPECT_FLOAT_EQ(z, 125.0f);
  EXPECT_FLOAT_EQ(car.hull.Maximum(), 125.0f);
  EXPECT_FLOAT_EQ(car.hull.Armour(), 125.0f);
  car.model = 0;
  // The crew set-ups of play (the player's stage start, an enemy car's set-up)
  // give their members new clocks.
  Passenger* member = &EnnemyCars[2].crew[1];
  member->upgradeLevel = 0;
  member->InitClocks();
  const float lo[7] = {7.75f, 7.5f, 7.5f, 7.75f, 3.75f, 11.25f, 15.5f};
  const float hi[7] = {8.25f, 8.5f, 8.5f, 8.25f, 4.25f, 12.75f, 16.5f};
  for (int i = 0; i < 7; ++i) {
    EXPECT_GE(member->clocks[i].rate, lo[i]) << i;
    EXPECT_LT(member->clocks[i].rate, hi[i]) << i;
  }
}

TEST(AiTableLookup, NegativeIsNullAndPastTheTableIsEntry0) {
  EXPECT_EQ(AiTable::Lookup(-1), nullptr);
  EXPECT_EQ(AiTable::Lookup(-32768), nullptr);
  for (int i : {32768, 32769, 1 << 30}) EXPECT_EQ(AiTable::Lookup(i), AiTable::Lookup(0));
  EXPECT_EQ(AiTable::Lookup(0), &LabSubject);
}

struct TestObject : AI {
  void Update(float) override {}
  void OnContact(AI*) override {}
};

TEST(AiTableLimit, TheObjectPastTheLastIndexTakesOverEntry0) {
  const int before = AiTable::GetCount();
  std::vector<std::unique_ptr<TestObject>> extra;
  while (AiTable::GetCount() < AiTable::kCapacity - 1) extra.push_back(std::make_unique<TestObject>());
  auto last = std::make_unique<TestObject>();
  EXPECT_EQ(last->tableIndex, 32767);
  auto over = std::make_unique<TestObject>();
  EXPECT_EQ(over->tableIndex, 0);
  EXPECT_EQ(AiTable::GetCount(), 32768);
  EXPECT_EQ(AiTable::Lookup(0), over.get());
  EXPECT_EQ(AiTable::Lookup(40000), over.get());
  RestoreAiTable(before, &LabSubject);
  EXPECT_EQ(AiTable::Lookup(0), &LabSubject);
}

TEST(AiRoot, ResetClearsStateButKeepsHitPointsPositionAndTexture) {
  TextureRecord texture;
  JunkPool.items[9].hit = JunkPool.items[9].flagA = JunkPool.items[9].flagB = JunkPool.items[9].dead = 1;
  Junk& j = JunkPool.items[9];
  j.active = 0;
  j.hitPoints = 7.5f;
  j.widget.x = 0.3f;
  j.widget.y = -2.0f;
  j.widget.texture = &texture;
  j.widget.rotation = 1.0f;
  j.widget.colour[0] = 0.2f;
  j.widget.flags |= kSpriteEntityTag;
  int dummy = 0;
  j.playerTouch = reinterpret_cast<AI*>(&dummy);
  j.Reset();
  EXPECT_EQ(j.hit + j.flagA + j.flagB + j.dead, 0);
  EXPECT_EQ(j.active, 1);
  EXPECT_EQ(j.playerTouch, nullptr);
  EXPECT_FLOAT_EQ(j.hitPoints, 7.5f);
  EXPECT_FLOAT_EQ(j.widget.x, 0.3f);
  EXPECT_FLOAT_EQ(j.widget.y, -2.0f);
  EXPECT_EQ(j.widget.texture, &texture);
  EXPECT_FLOAT_EQ(j.widget.rotation, 0.0f);
  EXPECT_FLOAT_EQ(j.widget.colour[0], 1.0f);
  EXPECT_EQ(j.widget.flags & kSpriteEntityTag, 0);
  EXPECT_EQ(j.kind, kEntityJunk);
  EXPECT_EQ(j.tableIndex, 56 + 9);
  j.widget.texture = nullptr;
}

TEST(AiRoot, ClampToRoadJudgesBothEdgesOnTheEntryX) {
  TextureRecord texture;
  struct Case {
    float width, x, expected;
  } cases[] = {
      {0.7f, 0.5f, 0.475f},   // wider than the band: the right-hand clamp wins
      {0.1f, 0.1f, 0.225f},   // left edge
      {0.1f, 0.9f, 0.775f},   // right edge
      {0.1f, 0.5f, 0.5f},     // inside
  };
  Oil& o = OilPool.items[0];
  for (const Case& c : cases) {
    texture.scaledWidth = c.width;
    o.widget.texture = &texture;
    o.widget.x = c.x;
    o.ClampToRoad();
    EXPECT_NEAR(o.widget.x, c.expected, 1e-6f) << c.width << " " << c.x;
  }
  o.widget.texture = nullptr;
  o.widget.x = 0.01f;
  o.ClampToRoad();
  EXPECT_FLOAT_EQ(o.widget.x, 0.01f);
}

TEST(AiRoot, HeadingsAndForwardVectors) {
  float x = 0, y = 0;
  AngleToVector(&x, &y, 0.0f);
  EXPECT_NEAR(x, 0.0f, 1e-6f);
  EXPECT_NEAR(y, -1.0f, 1e-6f);
  AngleToVector(&x, &y, 3.14159265f / 2);
  EXPECT_NEAR(x, 1.0f, 1e-6f);
  EXPECT_NEAR(y, 0.0f, 1e-6f);
  // HeadingAlong points the forward vector along +(a, b); FaceDirection along -(a, b).
  for (auto [a, b] : {std::pair{1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, -1.0f}}) {
    AngleToVector(&x, &y, HeadingAlong(a, b));
    EXPECT_GT(x * a + y * b, 0.9f * std::sqrt(a * a + b * b));
    Pedestrian& p = PedestrianPool.items[0];
    p.FaceDirection(a, b);
    AngleToVector(&x, &y, p.GetHeading());
    EXPECT_LT(x * a + y * b, -0.9f * std::sqrt(a * a + b * b));
  }
  TextureRecord texture;
  texture.scaledWidth = 0.2f;
  texture.scaledHeight = 0.4f;
  Pedestrian& p = PedestrianPool.items[1];
  p.GetFrontEdgeOffset(&x, &y, 0.0f);
  EXPECT_NEAR(x, 0.0f, 1e-6f);
  EXPECT_NEAR(y, -1.0f, 1e-6f);  // no texture: the unit vector
  p.widget.texture = &texture;
  p.GetFrontEdgeOffset(&x, &y, 3.14159265f / 2);
  EXPECT_NEAR(x, 0.1f, 1e-6f);
  EXPECT_NEAR(y, 0.0f, 1e-6f);
  p.GetFrontEdgeOffset(&x, &y, 0.0f);
  EXPECT_NEAR(y, -0.2f, 1e-6f);
  p.widget.texture = nullptr;
}

}  // namespace
}  // namespace ai_table_test
