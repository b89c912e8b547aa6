// Section BULT: the beam byte, then 512 records of 160 bytes; a round trip of
// live shots of every type byte for byte, and corrupted records failing the load.
#include <cmath>

#include "engine/assets/asset_directory_data.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/texture_table.h"
#include "road/projectile_flight.h"
#include "tests/support/save_harness.h"
#include "tests/support/projectile_fixture.h"
#include "effects/projectiles.h"
#include "engine/assets/assets_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace bullets_save_test {
namespace {

constexpr size_t kRecord = 160;
size_t At(int slot, size_t field) { return 1 + kRecord * static_cast<size_t>(slot) + field; }
// Field offsets inside one record.
constexpr size_t kOwner = 93, kShooter = 97, kMode = 101, kType = 105, kVx = 109, kAge = 125, kScale = 133,
                 kClock = 137, kCount = 145, kTable = 153, kLoop = 157, kReflected = 159;

class BulletSave : public ProjectileFight {
 protected:
  void SetUp() override {
    ProjectileFight::SetUp();
    // Registered pictures: a save finds a texture again only by its table index.
    ResetTexturesForTest([] { return 0; }, [] { return true; });
    ResetAssetPackForTest();
    SetAssetDirectoryForTest(kAssetDirectoryTable, kAssetDirectoryRowCount, kAssetPictureRowCount);
    LoadBulletTextures();
  }
  void TearDown() override {
    ProjectileFight::TearDown();
    ResetTexturesForTest(nullptr, nullptr);
    ResetAssetPackForTest();
  }
  // Live shots of every type that has a spawner, fired by the enemy's seat-1 member.
  void FillEveryType() {
    AI* o = &Enemy();
    AI* s = &Enemy().crew[1];
    SpawnBulletType0(0.5f, 0.5f, 0, 1, 0, 1, o, s);
    SpawnBulletType1(0.5f, 0.5f, 0, 1, 0, 1, o, s, true);
    SpawnBulletType2(0.5f, 0.5f, 0, 1, 0, 1, o, s, false, false);
    SpawnBulletType3(0.5f, 0.5f, 0, 1, 0, 1, o, s);
    SpawnBulletType4(0.5f, 0.5f, 0, 1, 0, 1, o, s, true);
    SpawnBulletType5(0.5f, 0.5f, 0, 1, 0, 1, o, s);
    SpawnBulletType6(0.5f, 0.5f, 0, 1, 0, 1, o, s);
    SpawnBulletType7(0.5f, 0.5f, 0, 1, 0, 1, o, s, false);
    SpawnBulletType8(0.5f, 0.5f, 0, 1, 0, 1, o, s, true);
    SpawnBulletType9(0.5f, 0.5f, 0, 1, 0, 1, o, s, false);
    SpawnBulletType10(0.5f, 0.5f, 0, 1, 0, 1, o, s);
    SpawnBulletType11(0.5f, 0.5f, 0, 1, 0, 1, o, s);
    SpawnBulletType12(0.5f, 0.5f, 0, 1, 0, 1, o, s);
    SpawnBulletType13(0.5f, 0.5f, 0, 1, 0, 1, o, s, 0);
    SpawnBulletType14(0.5f, 0.5f, 0, 1, 0, 1, nullptr, nullptr);
    SpawnBulletType15(0.5f, 0.5f, 0, 1, 0, 2, nullptr, nullptr);
    SpawnBulletType16(0.5f, 0.5f, 0, 1, 0, 1, o, s);
    SpawnBulletType21(0.5f, 0.5f, 0, 1, 0, 1, o, s, 1);
    SpawnBulletType22(0.5f, 0.5f, 0, 1, 0, 1, o, s);
    SpawnBulletType25(0.5f, 0.5f, 0, 1, 0, 1, o, s);
    SpawnBulletType26(0.5f, 0.5f, 0, 1, 0, 1, o, s, 0.5f);
    SpawnBulletType27(0.5f, 0.5f, 0, 1, 0, 1, o, s, 0.25f);
    SpawnBulletType28(0.5f, 0.5f, 0, 1, 0, 1, o, nullptr);
    SpawnBulletType29(0.5f, 0.5f, 0, 1, 0, 1, o, nullptr);
    SpawnBulletType30(0.5f, 0.5f, 0, 1, 0, 1, o, s);
    SpawnBulletType31(0.5f, 0.5f, 0, 1, 0, 1, o, s);
    SpawnBulletType32(0.5f, 0.5f, 0, 1, 0, 1, o, s);
    SpawnBulletType33(0.3f, 0.2f);
    SpawnBulletType34(0.5f, 0.5f, 0, 1, 0, 1, o, s);
    SpawnBulletType35(0.5f, 0.5f, 0, 1, 0, 1, o, s);
    SpawnBulletType41(0.5f, 0.5f, 0, 1, 0, 1, o, s);
    UpdateBullets(0.02f, 0.0f);  // clocks, ages and frames moved on
  }
  SaveHarness harness_;
};

TEST_F(BulletSave, EveryTypeRoundTripsByteForByteAtItsOffsets) {
  FillEveryType();
  const int live = CountLiveBullets();
  ASSERT_GE(live, 30);
  GetBulletSlot(1).reflected = 1;
  const std::vector<uint8_t> image = harness_.Save(SerializeBullets);
  ASSERT_TRUE(harness_.LastSaveOk());
  EXPECT_EQ(image[kHarnessDataStart], 0);  // the beam flag
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, At(0, kOwner)), Enemy().tableIndex);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, At(0, kShooter)), Enemy().crew[1].tableIndex);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, At(0, kMode)), 1);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, At(13, kType)), 13);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, At(13, kTable)), 0);  // the type-13 frames start the table
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, At(15, kTable)), 4);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, At(1, kTable)), -1);
  EXPECT_FLOAT_EQ(SaveHarness::Read<float>(image, At(1, kVx)), 0.0f);
  EXPECT_FLOAT_EQ(SaveHarness::Read<float>(image, At(1, kAge)), 0.02f);
  EXPECT_FLOAT_EQ(SaveHarness::Read<float>(image, At(4, kScale)), 1.2f);
  EXPECT_EQ(image[kHarnessDataStart + At(1, kReflected)], 1);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, At(511, kOwner)), -1);
  // Wipe and load: every slot comes back, and saving again gives the same bytes.
  ResetProjectiles();
  ASSERT_TRUE(harness_.Load(SerializeBullets, image));
  EXPECT_EQ(CountLiveBullets(), live);
  EXPECT_EQ(GetBulletSlot(0).ownerCar, &Enemy());
  EXPECT_EQ(GetBulletSlot(0).shooter, &Enemy().crew[1]);
  EXPECT_EQ(GetBulletSlot(13).anim.table, GetBulletFrameTable());
  const std::vector<uint8_t> again = harness_.Save(SerializeBullets);
  EXPECT_EQ(FirstDifference(image, again), -1);
}

TEST_F(BulletSave, CorruptedRecordsFailTheLoad) {
  FillEveryType();
  const std::vector<uint8_t> image = harness_.Save(SerializeBullets);
  ASSERT_TRUE(harness_.Load(SerializeBullets, image));
  struct Bad {
    const char* what;
    size_t at;
    int32_t value;
    bool isFloat;
    float f;
  } bads[] = {
      {"owner is a shot", At(0, kOwner), BulletPool.items[5].tableIndex, false, 0},
      {"owner past the table", At(0, kOwner), 40000, false, 0},
      {"owner below -1", At(0, kOwner), -2, false, 0},
      {"shooter is a car", At(0, kShooter), Enemy().tableIndex, false, 0},
      {"shooter is a shot", At(0, kShooter), BulletPool.items[0].tableIndex, false, 0},
      {"type 42", At(2, kType), 42, false, 0},
      {"type -1", At(2, kType), -1, false, 0},
      {"frame table not ours", At(13, kTable), 3, false, 0},
      {"frame table past the end", At(13, kTable), 19, false, 0},
      {"six frames on a list of four", At(13, kCount), 0, true, 6.0f},
      {"no frames on a list", At(13, kCount), 0, true, 0.0f},
      {"negative clock", At(13, kClock), 0, true, -1.0f},
      {"NaN clock", At(13, kClock), 0, true, NAN},
      {"NaN speed", At(3, kVx), 0, true, NAN},
      {"infinite scale", At(3, kScale), 0, true, INFINITY},
  };
  for (const Bad& b : bads) {
    std::vector<uint8_t> bad = image;
    if (b.isFloat)
      SaveHarness::Write<float>(bad, b.at, b.f);
    else
      SaveHarness::Write<int32_t>(bad, b.at, b.value);
    EXPECT_FALSE(harness_.Load(SerializeBullets, bad)) << b.what;
  }
  // Looping without frames, a reflected byte and a beam byte that are not flags.
  std::vector<uint8_t> loop = image;
  SaveHarness::Write<float>(loop, At(1, kCount), 0.0f);
  SaveHarness::Write<uint8_t>(loop, At(1, kLoop), 1);
  EXPECT_FALSE(harness_.Load(SerializeBullets, loop));
  std::vector<uint8_t> reflected = image;
  SaveHarness::Write<uint8_t>(reflected, At(1, kReflected), 2);
  EXPECT_FALSE(harness_.Load(SerializeBullets, reflected));
  std::vector<uint8_t> beam = image;
  SaveHarness::Write<uint8_t>(beam, 0, 7);
  EXPECT_FALSE(harness_.Load(SerializeBullets, beam));
  // A crew member of another car is a fine shooter.
  std::vector<uint8_t> other = image;
  SaveHarness::Write<int32_t>(other, At(0, kShooter), PlayerCarObject.crew[2].tableIndex);
  EXPECT_TRUE(harness_.Load(SerializeBullets, other));
}

}  // namespace
}  // namespace bullets_save_test
