// Save round trips of every road-object class, and records corrupted in the
// places a load must refuse (looks, animation tables and frame counts,
// identities, non-finite numbers).
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "tests/support/save_harness.h"
#include "tests/support/road_object_fixture.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace road_object_saves_test {
namespace {

uint32_t BytesUsed(const std::vector<uint8_t>& image) {
  uint32_t used;
  std::memcpy(&used, image.data() + 12, 4);
  return used;
}

Junk& J() { return JunkPool.items[10]; }
Mine& Mi() { return MinePool.items[10]; }
Oil& O() { return OilPool.items[10]; }
Pedestrian& P() { return PedestrianPool.items[10]; }
PotHole& H() { return PotHolePool.items[10]; }
RPG& R() { return RpgPool.items[10]; }
SuicideBomber& B() { return SuicideBomberPool.items[10]; }
Truck& T() { return TruckPool.items[10]; }
Moto& Mo() { return MotoPool.items[10]; }
Gyro& G() { return GyroPool.items[10]; }

// Puts every class's record into a state away from its constructed one.
void DressAll() {
  J().SpawnWithLook(0.4f, -2.0f, 23, 0.3f, -0.2f);
  J().hitCount = 2;
  Mi().Spawn(0.6f, -1.0f, true);
  O().Spawn(0.5f, -3.0f, 2);
  O().strong = 1;
  P().Spawn(0.3f, -0.5f, 3, true);
  for (int i = 0; i < 7; ++i) P().Update(1.0f / 60.0f);
  P().dead = 1;
  P().Update(0.05f);
  H().Spawn(0.5f, -4.0f, 5);
  H().rumbleScroll = 3.25f;
  R().Spawn(0.2f, 0.3f, 2);
  for (int i = 0; i < 5; ++i) R().Update(0.01f);
  R().dead = 1;
  R().Update(0.2f);
  B().Spawn(0.7f, -0.2f, 3, true);
  for (int i = 0; i < 4; ++i) B().Update(0.02f);
  T().SpawnTurret(0.5f, -0.6f);
  for (int i = 0; i < 4; ++i) T().Update(0.05f);
  T().pushX = 0.02f;
  Mo().Spawn(0.35f, 0.2f, 3, true);
  Mo().rider.health = 12.0f;
  Mo().gunner.health = 8.0f;
  for (int i = 0; i < 3; ++i) Mo().Update(1.0f / 60.0f);
  G().Spawn(0.6f, 0.4f, 3, true);
  G().pilot.namePrefix = NamePrefix[1];  // (a member without a prefix loads with the last one)
  for (int i = 0; i < 3; ++i) G().Update(1.0f / 60.0f);
}

void SaveAll() {
  J().Save();
  Mi().Save();
  O().Save();
  P().Save();
  H().Save();
  R().Save();
  B().Save();
  T().Save();
  Mo().Save();
  G().Save();
}

// Fresh records (as a new stage leaves them) in place of the dressed ones.
void Scramble() {
  J().SpawnWithLook(0.5f, 0.5f, 0, 0.0f, 0.0f);
  Mi().Spawn(0.5f, 0.5f, false);
  O().Spawn(0.5f, 0.5f, 0);
  P().Spawn(0.5f, 0.5f, 0, false);
  H().Spawn(0.5f, 0.5f, 0);
  R().Spawn(0.5f, 0.5f, 0);
  B().Spawn(0.5f, 0.5f, 0, false);
  T().SpawnRandom(0.5f, 0.5f);
  Mo().Spawn(0.5f, 0.5f, 0, false);
  G().Spawn(0.5f, 0.5f, 0, false);
}

TEST_F(RoadObjects, EveryClassRoundTripsThroughTheSave) {
  DressAll();
  SaveHarness harness;
  const std::vector<uint8_t> saved = harness.Save(SaveAll);
  ASSERT_TRUE(harness.LastSaveOk());
  const int look = J().look;
  const float pedClock = P().dyingAnimation.value;
  const int32_t* pedTable = P().dyingAnimation.table;
  const float truckHeading = T().turretHeading;
  const float vestRotation = B().vestSprite.rotation;
  const float aimY = G().aimY;
  Scramble();
  ASSERT_TRUE(harness.Load(SaveAll, saved));
  EXPECT_EQ(J().look, look);
  EXPECT_EQ(J().hitCount, 2);
  EXPECT_EQ(Mi().strong, 1);
  EXPECT_EQ(O().strong, 1);
  EXPECT_EQ(P().look, 4);
  EXPECT_EQ(P().dyingAnimation.value, pedClock);
  EXPECT_EQ(P().dyingAnimation.table, pedTable);
  EXPECT_EQ(P().walkAnimation.table, kPedestrianFrameTables[0]);
  EXPECT_EQ(H().rumbleScroll, 3.25f);
  EXPECT_EQ(R().dyingAnimation.table, kRpgDyingFrames);
  EXPECT_TRUE(R().dead);
  EXPECT_EQ(B().runAnimation.table, kBomberRunFrames);
  EXPECT_EQ(B().limitedBlast, 1);
  EXPECT_EQ(B().vestSprite.rotation, vestRotation);
  EXPECT_EQ(T().turretHeading, truckHeading);
  EXPECT_EQ(T().pushX, 0.02f);
  EXPECT_EQ(Mo().pattern, 3);
  EXPECT_EQ(Mo().aimSide, 1);
  EXPECT_EQ(Mo().riderOverlay.texture, GetCharacterSprite(15, Mo().rider.character, &Mo().rider));
  EXPECT_EQ(G().aimY, aimY);
  EXPECT_EQ(G().noSecondShot, 1);
  // Saving again gives the same image.
  const std::vector<uint8_t> again = harness.Save(SaveAll);
  ASSERT_EQ(BytesUsed(saved), BytesUsed(again));
  const auto diff = std::mismatch(saved.begin() + kHarnessDataStart, saved.begin() + BytesUsed(saved),
                                  again.begin() + kHarnessDataStart);
  EXPECT_EQ(diff.first - saved.begin(), static_cast<long>(BytesUsed(saved))) << "first difference";
}

void SaveAiOnly() { J().AI::Save(); }
void SaveNothing() {}

struct Corruption {
  const char* name;
  void (*serialise)();
  size_t at;  // from the end of the record's AI part
  enum { kInt, kFloat, kByte } type;
  double value;
};

TEST_F(RoadObjects, CorruptedRecordsFailTheLoad) {
  DressAll();
  SaveHarness harness;
  const size_t ai = BytesUsed(harness.Save(SaveAiOnly)) - BytesUsed(harness.Save(SaveNothing));
  ASSERT_GT(ai, 80u);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Animation records: value, rate, end, previous, table offset (4 each), loop, done.
  constexpr size_t kEnd = 8, kOffset = 16;
  constexpr size_t kPedWalk = 17, kPedDying = 17 + 22, kRpgDying = 21, kBomberRun = 12;
  const Corruption cases[] = {
      {"junk look 30", [] { J().Save(); }, 8, Corruption::kInt, 30},
      {"junk look -1", [] { J().Save(); }, 8, Corruption::kInt, -1},
      {"junk drift NaN", [] { J().Save(); }, 0, Corruption::kFloat, nan},
      {"pedestrian look 5", [] { P().Save(); }, 13, Corruption::kInt, 5},
      {"pedestrian look -7", [] { P().Save(); }, 13, Corruption::kInt, -7},
      {"walk table offset inside a table", [] { P().Save(); }, kPedWalk + kOffset, Corruption::kInt, 12},
      {"walk table offset past the tables", [] { P().Save(); }, kPedWalk + kOffset, Corruption::kInt, 32},
      {"walk frame count 0 while looping", [] { P().Save(); }, kPedWalk + kEnd, Corruption::kFloat, 0},
      {"walk frame count -3", [] { P().Save(); }, kPedWalk + kEnd, Corruption::kFloat, -3},
      {"dying frame count 9", [] { P().Save(); }, kPedDying + kEnd, Corruption::kFloat, 9},
      {"dying clock NaN", [] { P().Save(); }, kPedDying, Corruption::kFloat, nan},
      {"soldier's dying table offset 16", [] { R().Save(); }, kRpgDying + kOffset, Corruption::kInt, 16},
      {"soldier's dying frame count 40", [] { R().Save(); }, kRpgDying + kEnd, Corruption::kFloat, 40},
      {"bomber's run frame count 0", [] { B().Save(); }, kBomberRun + kEnd, Corruption::kFloat, 0},
      {"bomber's run table offset -16", [] { B().Save(); }, kBomberRun + kOffset, Corruption::kInt, -16},
      {"truck push NaN", [] { T().Save(); }, 8, Corruption::kFloat, nan},
      {"gyro speed infinite", [] { G().Save(); }, 3, Corruption::kFloat, std::numeric_limits<float>::infinity()},
      {"moto speed NaN", [] { Mo().Save(); }, 2, Corruption::kFloat, nan},
  };
  for (const Corruption& c : cases) {
    SCOPED_TRACE(c.name);
    DressAll();
    std::vector<uint8_t> image = harness.Save(c.serialise);
    ASSERT_TRUE(harness.LastSaveOk());
    ASSERT_TRUE(harness.Load(c.serialise, image)) << "the untouched record loads";
    const size_t at = ai + c.at;
    if (c.type == Corruption::kInt) SaveHarness::Write<int32_t>(image, at, static_cast<int32_t>(c.value));
    if (c.type == Corruption::kFloat) SaveHarness::Write<float>(image, at, static_cast<float>(c.value));
    EXPECT_FALSE(harness.Load(c.serialise, image));
  }
  // Identities: another kind or another record's index in the AI part.
  for (size_t at : {size_t{0}, size_t{4}}) {
    SCOPED_TRACE(at);
    DressAll();
    std::vector<uint8_t> image = harness.Save([] { O().Save(); });
    SaveHarness::Write<int32_t>(image, at, SaveHarness::Read<int32_t>(image, at) + 1);
    EXPECT_FALSE(harness.Load([] { O().Save(); }, image));
  }
}

TEST_F(RoadObjects, AnimationsNeverIndexPastTheirTables) {
  // A clock pushed to its end (as a load may leave it) still shows a frame of
  // the table, and a looping clock with no frames stops rather than spinning.
  Pedestrian& p = PedestrianPool.items[20];
  p.Spawn(0.5f, 0.5f, 0, false);
  p.dead = 1;
  p.dyingAnimation.value = 4.0f;
  p.dyingAnimation.end = 4.0f;
  p.Update(0.0f);
  EXPECT_EQ(p.widget.texture, road_textures::PedestrianFrame(p.look, 5));
  SuicideBomber& b = SuicideBomberPool.items[20];
  b.Spawn(0.5f, 0.5f, 0, false);
  b.runAnimation.end = 0.0f;
  b.runAnimation.value = 3.0f;
  b.Update(0.1f);
  EXPECT_EQ(b.runAnimation.value, 0.0f);
}

}  // namespace
}  // namespace road_object_saves_test
