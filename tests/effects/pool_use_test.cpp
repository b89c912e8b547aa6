// How the 512 shared slots are used in a wave of rocket soldiers: each soldier
// on the screen lays a sight line of 96 one-frame pieces every update, so the
// pool stays at 512 slots (the save stores them all) and this measures where
// the player's own shots begin to find no slot.
#include "cars/road_object_pictures.h"
#include "tests/support/projectile_fixture.h"
#include "tests/support/road_object_fixture.h"
#include "cars/pictures_internal.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace pool_use_test {
namespace {

using PoolUse = ProjectileFight;

// Lays `soldiers` rocket soldiers on the screen, runs one update of each and
// answers how many slots are live and whether a shot of the player still spawns.
struct Measure {
  int live;
  bool playerShot;
};
Measure Wave(int soldiers) {
  ResetProjectiles();
  for (int i = 0; i < soldiers; ++i) {
    RPG& r = RpgPool.items[i];
    r.Spawn(0.2f + 0.08f * static_cast<float>(i), 0.1f + 0.05f * static_cast<float>(i), 1);
    r.Update(1.0f / 60.0f);
  }
  const int live = CountLiveBullets();
  const int before = live;
  SpawnBulletType1(0.5f, 0.7f, 0.0f, -1.0f, 0.0f, 0, &PlayerCarObject, &PlayerCarObject.crew[1], false);
  return {before, CountLiveBullets() == before + 1};
}

TEST_F(PoolUse, RocketSoldiersSightLinesAgainstThePlayersShots) {
  std::vector<TextureRecord*> records;
  for (TestRecord& r : RoadObjectPictures()) records.push_back(&r.record);
  SetRoadObjectTextures(records.data());
  const Measure one = Wave(1);
  const Measure five = Wave(5);
  const Measure six = Wave(6);
  RecordProperty("live_with_1", one.live);
  RecordProperty("live_with_5", five.live);
  RecordProperty("live_with_6", six.live);
  EXPECT_EQ(one.live, 96);
  EXPECT_TRUE(one.playerShot);
  EXPECT_EQ(five.live, 480);
  EXPECT_TRUE(five.playerShot);
  // Six soldiers on the screen fill the pool: until the overlay pass frees the
  // sight lines, the player's car fires into a full pool and nothing spawns.
  EXPECT_EQ(six.live, 512);
  EXPECT_FALSE(six.playerShot);
  DrawBulletsOverlay(0.0f, 0.0f);
  EXPECT_EQ(CountLiveBullets(), 0);
  SetRoadObjectTextures(nullptr);
}

}  // namespace
}  // namespace pool_use_test
