// Sections ROAD and DECO: byte layout, round trips and corrupted values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "trip/game_state.h"
#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "cars/car_objects.h"
#include "tests/support/save_harness.h"
#include "cars/kill_register.h"
#include "trip/trip_state.h"
#include "driving/new_trip.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace trip_save_test {
namespace {

// The image's header keeps the count of bytes in use at byte 12. It includes the header itself, so
// callers subtract kHarnessDataStart to get the size of the section's own data. The copy by memcpy
// avoids reading an integer through a byte pointer.
uint32_t BytesUsed(const std::vector<uint8_t>& image) {
  uint32_t used;
  std::memcpy(&used, image.data() + 12, 4);
  return used;
}

// Streams the player's car and then the enemies in slot order, as ROAD does. The layout tests save
// this alone to measure how much room the car records take, so a change to a car's record moves
// ROAD's expected offsets without an edit here.
void StreamNineCars() {
  PlayerCarObject.Save();
  for (EnnemyCar& car : EnnemyCars) car.Save();
}

// Offsets of ROAD's fields after the nine car records.
namespace road {
// These offsets count from the end of the car records, not from the start of the section. The
// flags take one byte apiece, so later fields are not aligned to four bytes. kArrived and
// kOnScreen span eight bytes, one per enemy slot. kMasks spans 72 bytes: nine 32-bit words of mask
// A, then nine of mask B. kEnd is 213 plus the last float's four bytes, 217.
constexpr size_t kEnemyIndex = 0, kEnemyCount = 4, kFrameCount = 8, kBannerTime = 12, kWrecked = 20,
                 kStageOver = 21, kEscaped = 22, kArrived = 23, kOnScreen = 31, kVersus = 39, kPaused = 40,
                 kFocus = 41, kSpecialWon = 42, kOffscreen = 43, kMoneyChanged = 44, kCarPair = 45,
                 kWreckPrompt = 46, kMoneyFactor = 50, kMoney = 54, kDifficulty = 58, kGameType = 62,
                 kStage = 66, kStageTime = 70, kKmLeft = 78, kPlayTime = 82, kHoverCard = 90,
                 kTextures = 94, kTileRegion = 110, kNextTileRegion = 114, kTripStart = 118, kUpgraded = 122,
                 kContactTime = 126, kHalfSteps = 130, kMasks = 134, kContactWord = 206, kTurbo = 210,
                 kEndurance = 211, kSlowTintKind = 212, kSlowTintLevel = 213, kEnd = 217;
}  // namespace road

// Fills the state with values that a load accepts and that mostly differ from the fresh ones, so a
// field that was skipped or swapped in the stream shows up. Keep them inside the ranges that
// CorruptedValuesFailTheLoad probes, since that test needs this image to load.
void FillRoadState() {
  CurrentRun.roadTilePhase = 1.25f;
  CurrentTrip.roadScroll = 1.5f;
  CurrentRun.currentEnemyIndex = 3;
  CurrentRun.enemyCarCount = 6;
  CurrentRun.drivingFrameCount = 4242;
  CurrentRun.bannerTime = 0.5f;
  CurrentRun.stageEndTime = 2.5f;
  CurrentRun.stageEscaped = 1;
  CurrentRun.enemyArrived[2] = 1;
  CurrentRun.enemyWasOnScreen[7] = 1;
  CurrentTrip.paused = true;
  CurrentRun.moneyFactor = 1.1f;
  CurrentRun.money = 98765;
  CurrentTrip.difficulty = 2;
  CurrentTrip.gameType = 1;
  CurrentTrip.stageNumber = 17;
  CurrentRun.stageTime = 33.0;
  // A negative distance is a legal value: the trip can run past its end, and the load must not
  // refuse it.
  CurrentTrip.kmLeft = -4;
  // The member is a double but the save holds a float. 12345.5 fits a float exactly, so the round
  // trip can still compare it as a double; a value such as 0.1 would come back changed.
  CurrentRun.playTime = 12345.5;
  CurrentRun.pauseHoverCard = 4;
  CurrentRun.currentTileRegion = 3;
  CurrentRun.nextTileRegion = 4;
  CurrentRun.tripStartTime = 1700000000;
  CurrentRun.upgradedItemMask = 0x5A5A;
  CurrentRun.halfStepCount = 99;
  // The last word of mask A and the first of mask B are neighbours in the save, at kMasks + 32 and
  // kMasks + 36, so a wrong array length would move one of them.
  CurrentRun.carContactMaskA[8] = 0x11;
  CurrentRun.carContactMaskB[0] = 0x22;
  CurrentRun.carContactWord = 7;
  CurrentTrip.turbo = true;
  CurrentRun.enduranceFlag = 1;
  CurrentRun.slowTintKind = 2;
  CurrentRun.slowTintLevel = 0.75f;
}

TEST(RoadSection, LayoutFollowsTheRowTable) {
  SaveHarness h;
  const std::vector<uint8_t> cars = h.Save(StreamNineCars);
  // SaveHarness reads count from the start of the data, while BytesUsed also counts the header,
  // hence the subtraction.
  const size_t carBytes = BytesUsed(cars) - kHarnessDataStart;
  FillRoadState();
  const std::vector<uint8_t> image = h.Save(SaveRunState);
  ASSERT_TRUE(h.LastSaveOk());
  EXPECT_EQ(BytesUsed(image) - kHarnessDataStart, 8 + carBytes + road::kEnd);
  EXPECT_FLOAT_EQ(SaveHarness::Read<float>(image, 0), 1.25f);
  EXPECT_FLOAT_EQ(SaveHarness::Read<float>(image, 4), 1.5f);
  // Two floats, the tile phase and the road scroll, come before the cars, which gives the 8. All
  // the offsets in `road` are added to this base.
  const size_t b = 8 + carBytes;
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, b + road::kEnemyIndex), 3);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, b + road::kEnemyCount), 6);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, b + road::kFrameCount), 4242);
  EXPECT_EQ(SaveHarness::Read<uint8_t>(image, b + road::kEscaped), 1);
  EXPECT_EQ(SaveHarness::Read<uint8_t>(image, b + road::kArrived + 2), 1);
  EXPECT_EQ(SaveHarness::Read<uint8_t>(image, b + road::kOnScreen + 7), 1);
  EXPECT_EQ(SaveHarness::Read<uint8_t>(image, b + road::kPaused), 1);
  EXPECT_FLOAT_EQ(SaveHarness::Read<float>(image, b + road::kMoneyFactor), 1.1f);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, b + road::kMoney), 98765);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, b + road::kDifficulty), 2);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, b + road::kGameType), 1);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, b + road::kStage), 17);
  EXPECT_FLOAT_EQ(SaveHarness::Read<float>(image, b + road::kStageTime), 33.0f);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, b + road::kKmLeft), -4);
  EXPECT_FLOAT_EQ(SaveHarness::Read<float>(image, b + road::kPlayTime), 12345.5f);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, b + road::kHoverCard), 4);
  // FillRoadState sets no textures, and a missing one is saved as -1.
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, b + road::kTextures), -1);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, b + road::kTileRegion), 3);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, b + road::kTripStart), 1700000000);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, b + road::kUpgraded), 0x5A5A);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, b + road::kHalfSteps), 99);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, b + road::kMasks + 32), 0x11);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, b + road::kMasks + 36), 0x22);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, b + road::kContactWord), 7);
  EXPECT_EQ(SaveHarness::Read<uint8_t>(image, b + road::kTurbo), 1);
  EXPECT_EQ(SaveHarness::Read<uint8_t>(image, b + road::kEndurance), 1);
  EXPECT_EQ(SaveHarness::Read<uint8_t>(image, b + road::kSlowTintKind), 2);
  EXPECT_FLOAT_EQ(SaveHarness::Read<float>(image, b + road::kSlowTintLevel), 0.75f);
}

TEST(RoadSection, RoundTrip) {
  SaveHarness h;
  FillRoadState();
  const std::vector<uint8_t> image = h.Save(SaveRunState);
  ASSERT_TRUE(h.LastSaveOk());
  // Clears what FillRoadState wrote, so the values checked below can only have come from the
  // image.
  ResetGameState();
  ASSERT_TRUE(h.Load(SaveRunState, image));
  EXPECT_FLOAT_EQ(CurrentRun.roadTilePhase, 1.25f);
  EXPECT_FLOAT_EQ(CurrentTrip.roadScroll, 1.5f);
  EXPECT_EQ(GetCurrentEnemyIndex(), 3);
  EXPECT_EQ(GetEnemyCarCount(), 6);
  EXPECT_EQ(GetDrivingFrameCount(), 4242);
  EXPECT_TRUE(HasEnemyArrived(2));
  EXPECT_TRUE(HasEnemyBeenOnScreen(7));
  EXPECT_TRUE(IsPaused());
  EXPECT_EQ(GetMoney(), 98765);
  EXPECT_EQ(GetDifficulty(), 2);
  EXPECT_EQ(GetGameType(), 1);
  EXPECT_EQ(GetStageNumber(), 17);
  EXPECT_DOUBLE_EQ(GetStageTime(), 33.0);
  EXPECT_EQ(GetKmLeft(), -4);
  EXPECT_DOUBLE_EQ(GetPlayTime(), 12345.5);
  EXPECT_EQ(CurrentRun.tripStartTime, 1700000000);
  EXPECT_EQ(GetUpgradedItemMask(), 0x5A5A);
  EXPECT_EQ(CurrentRun.carContactMaskA[8], 0x11);
  EXPECT_TRUE(IsTurbo());
  EXPECT_TRUE(IsEndurance());
  EXPECT_FLOAT_EQ(CurrentRun.slowTintLevel, 0.75f);
}

// Changes one field at a time in a good image and expects the load to refuse it. Integer cases sit
// just outside the legal range, such as enemy index 8 with slots 0 to 7, and flag bytes must be 0
// or 1.
TEST(RoadSection, CorruptedValuesFailTheLoad) {
  SaveHarness h;
  const std::vector<uint8_t> cars = h.Save(StreamNineCars);
  const size_t b = 8 + (BytesUsed(cars) - kHarnessDataStart);
  FillRoadState();
  const std::vector<uint8_t> good = h.Save(SaveRunState);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    size_t at;
    int width;  // 1 byte, 4 int32, -4 float
    double value;
  } const cases[] = {
      {"road scroll NaN", 4, -4, nan},
      {"tile phase infinite", 0, -4, INFINITY},
      {"enemy index 8", b + road::kEnemyIndex, 4, 8},
      {"enemy index -1", b + road::kEnemyIndex, 4, -1},
      {"enemy count 9", b + road::kEnemyCount, 4, 9},
      {"enemy count -1", b + road::kEnemyCount, 4, -1},
      {"difficulty 3", b + road::kDifficulty, 4, 3},
      {"difficulty -1", b + road::kDifficulty, 4, -1},
      {"game type 3", b + road::kGameType, 4, 3},
      {"stage -1", b + road::kStage, 4, -1},
      {"hover card -2", b + road::kHoverCard, 4, -2},
      {"tile region 5", b + road::kTileRegion, 4, 5},
      {"next tile region -1", b + road::kNextTileRegion, 4, -1},
      {"flag byte 2", b + road::kWrecked, 1, 2},
      {"arrived byte 255", b + road::kArrived + 5, 1, 255},
      {"turbo byte 7", b + road::kTurbo, 1, 7},
      {"money factor NaN", b + road::kMoneyFactor, -4, nan},
      {"stage time NaN", b + road::kStageTime, -4, nan},
      {"play time infinite", b + road::kPlayTime, -4, -INFINITY},
      {"slow tint NaN", b + road::kSlowTintLevel, -4, nan},
  };
  for (const Case& c : cases) {
    // A new copy per case keeps one bad value from hiding whether the next is caught.
    std::vector<uint8_t> bad = good;
    if (c.width == 1) SaveHarness::Write<uint8_t>(bad, c.at, static_cast<uint8_t>(c.value));
    if (c.width == 4) SaveHarness::Write<int32_t>(bad, c.at, static_cast<int32_t>(c.value));
    // Only this branch may receive NaN or infinity, because casting those to an integer type is
    // undefined.
    if (c.width == -4) SaveHarness::Write<float>(bad, c.at, static_cast<float>(c.value));
    ResetGameState();
    EXPECT_FALSE(h.Load(SaveRunState, bad)) << c.what;
    // A refused load must still leave an index that can be used on the eight enemy slots, and a
    // count no larger than eight.
    EXPECT_GE(GetCurrentEnemyIndex(), 0) << c.what;
    EXPECT_LT(GetCurrentEnemyIndex(), 8) << c.what;
    EXPECT_LE(GetEnemyCarCount(), 8) << c.what;
  }
  // The unchanged image must still load. This shows that the refusals came from the altered values
  // and that a failed load does not block a later one.
  ResetGameState();
  EXPECT_TRUE(h.Load(SaveRunState, good));
}

TEST(DecoSection, RunKillsRoundTripAndANegativeCountFails) {
  SaveHarness h;
  SetRunKills(321);
  const std::vector<uint8_t> image = h.Save(SaveKillStats);
  EXPECT_EQ(BytesUsed(image) - kHarnessDataStart, 4u);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, 0), 321);
  ResetGameState();
  ASSERT_TRUE(h.Load(SaveKillStats, image));
  EXPECT_EQ(GetRunKills(), 321);
  std::vector<uint8_t> bad = image;
  SaveHarness::Write<int32_t>(bad, 0, -5);
  ResetGameState();
  EXPECT_FALSE(h.Load(SaveKillStats, bad));
  // The refused -5 must not stay behind as the count; the fresh 0 from the reset does.
  EXPECT_EQ(GetRunKills(), 0);
}

}  // namespace
}  // namespace trip_save_test
