// The driver's save record: 38 fields, 1,073 bytes, byte for byte round trips,
// a loaded car resuming mid-step without its enter, and corrupted records
// failing the load.
#include "tests/enemies/driver_fixture.h"

#include <cstring>
#include <limits>
#include <vector>

#include "engine/store/save_file.h"
#include "tests/support/save_harness.h"
#include "enemies/enemy_car.h"

using namespace driver_test;

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace driver_save_test {
namespace {

constexpr int kSlot = 1;
constexpr int32_t kSentinel = 0x5EA15EA1;
int32_t g_sentinel = 0;

void StreamDriver() {
  SerializeDriver(EnnemyCars[kSlot].aiDriver);
  g_sentinel = kSentinel;
  SerializeBytes(&g_sentinel, 4);
}

// Field offsets inside the record, in stream order.
namespace off {
constexpr size_t kPattern = 0, kTarget = 12, kTrailCursor = 156, kRingCursor = 160, kTrailClock = 164,
                 kTrail = 168, kGain = 680, kSubState = 746, kPatternClock = 754, kWaypointCursor = 758,
                 kWaypoints = 762, kWaypointCount = 1018, kFlags = 1022, kMountExtension = 1049,
                 kEdgeClock = 1065, kSpareWord = 1069, kSize = 1073;
}

class DriverSave : public DriverTest {
 protected:
  SaveHarness harness_;

  // A boss in the middle of its escort steps with every field set.
  EnnemyCar& MidStepCar() {
    EnnemyCar& car = MakeCar(100, 63);
    AIDriver& d = car.aiDriver;
    d.subState = 33;
    d.patternClock = 0.5f;
    d.lastChoice = 2;
    d.trailCursor = 17;
    d.ringCursor = 9;
    d.waypointCount = 5;
    d.waypointCursor = 3;
    for (int i = 0; i < 5; ++i) d.waypoints[i] = 4 * i;
    for (int i = 0; i < 64; ++i) d.trail[i][0] = 0.01f * static_cast<float>(i);
    d.mountExtension[3] = 0.7f;
    d.weaponSwapBlend = 1.0f;
    d.edgeClock = 0.05f;
    d.spareWord = 1234;
    d.flags[kDriverFlagCrewRule] = 1;
    car.seat[2]->weapon = 4;  // the phase weapon held: no swap
    car.seat[3]->weapon = 4;
    SetHealth(car, 0.4f);
    return car;
  }
};

TEST_F(DriverSave, RecordIs1073BytesInFieldOrder) {
  EnnemyCar& car = MidStepCar();
  const std::vector<uint8_t> image = harness_.Save(StreamDriver);
  ASSERT_TRUE(harness_.LastSaveOk());
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, off::kSize), kSentinel);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, off::kPattern), 63);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, off::kSubState), 33);
  EXPECT_EQ(SaveHarness::Read<float>(image, off::kPatternClock), 0.5f);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, off::kTrailCursor), 17);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, off::kRingCursor), 9);
  EXPECT_EQ(SaveHarness::Read<float>(image, off::kTrail + 8 * 10), 0.01f * 10.0f);
  EXPECT_EQ(SaveHarness::Read<float>(image, off::kGain), car.aiDriver.steeringGain);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, off::kWaypointCount), 5);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, off::kWaypoints + 4 * 4), 16);
  EXPECT_EQ(SaveHarness::Read<uint8_t>(image, off::kFlags), 1);
  EXPECT_EQ(SaveHarness::Read<float>(image, off::kMountExtension + 12), 0.7f);
  EXPECT_EQ(SaveHarness::Read<float>(image, off::kEdgeClock), 0.05f);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, off::kSpareWord), 1234);
}

TEST_F(DriverSave, RoundTripIsByteForByteAndResumesMidStep) {
  EnnemyCar& car = MidStepCar();
  const std::vector<uint8_t> image = harness_.Save(StreamDriver);
  const AIDriver saved = car.aiDriver;
  // Scramble the live driver, then load.
  SetDrivePattern(&car.aiDriver, 7);
  InitDriver(car.aiDriver);
  ASSERT_TRUE(harness_.Load(StreamDriver, image));
  EXPECT_EQ(car.aiDriver.update, GetDrivePatternUpdate(63));
  EXPECT_EQ(car.aiDriver.subState, 33);
  EXPECT_EQ(std::memcmp(&car.aiDriver.trail, &saved.trail, sizeof saved.trail), 0);
  const std::vector<uint8_t> again = harness_.Save(StreamDriver);
  EXPECT_EQ(FirstDifference(image, again), -1);
  // Resumes: the escort steps go on from 33 (one more escort after 0.75 s) and
  // the enter (sub-state 0, target (0.5, 0.25)) is not run.
  SetEnemyCarCount(1);
  EnnemyCars[4].model = 0;
  for (int f = 0; f < 20; ++f) Frame(car);
  EXPECT_EQ(car.aiDriver.subState, 34);
  // The escort joins the stage in slot 4.
  EXPECT_EQ(GetEnemyCarCount(), 5);
  EXPECT_NE(EnnemyCars[4].model, 0);
  EXPECT_EQ(car.aiDriver.target[1], 0.1f);
}

TEST_F(DriverSave, PatternNumbersOutOfRangeLoadAsPatternZero) {
  EnnemyCar& car = MakeCar(0, 12);
  for (int32_t bad : {68, 500, -1, -100000}) {
    std::vector<uint8_t> image = harness_.Save(StreamDriver);
    SaveHarness::Write<int32_t>(image, off::kPattern, bad);
    ASSERT_TRUE(harness_.Load(StreamDriver, image)) << bad;
    EXPECT_EQ(car.aiDriver.update, GetDrivePatternUpdate(0)) << bad;
    for (int f = 0; f < 60; ++f) Frame(car);
    EXPECT_TRUE(std::isfinite(car.widget.x));
    SetDrivePattern(&car.aiDriver, 12);
  }
}

// The swapped-axes patterns park a random path point in the waypoint cursor,
// whatever count of waypoints the car holds (none for a car set up with one),
// so a trip saved with such a car on the road must load as it was saved.
TEST_F(DriverSave, ASwappedAxesDriverLoadsWithAPathPointInItsCursor) {
  int pastTheCount = 0;
  for (int pattern = 32; pattern <= 39; ++pattern) {
    for (uint32_t seed : {1u, 2u, 3u}) {
      EnnemyCar& car = MakeCar(0, pattern, 0.5f, 0.4f, seed);
      const AIDriver& d = car.aiDriver;
      if (d.waypointCursor >= d.waypointCount) ++pastTheCount;
      const std::vector<uint8_t> image = harness_.Save(StreamDriver);
      ASSERT_TRUE(harness_.LastSaveOk());
      ASSERT_TRUE(harness_.Load(StreamDriver, image)) << "pattern " << pattern << ", cursor " << d.waypointCursor
                                                      << ", count " << d.waypointCount;
      EXPECT_EQ(FirstDifference(image, harness_.Save(StreamDriver)), -1) << pattern;
      for (int f = 0; f < 30; ++f) Frame(car);
      EXPECT_TRUE(std::isfinite(car.widget.x) && std::isfinite(car.widget.y)) << pattern;
    }
  }
  EXPECT_GT(pastTheCount, 0) << "the cases hold a cursor past the waypoint count";
  // A path entered after the swap starts from its own first waypoint, and a
  // path step with a parked cursor wraps it by the count.
  EnnemyCar& car = MakeCar(0, 33, 0.5f, 0.4f, 4);
  AIDriver& d = car.aiDriver;
  d.waypointCount = 3;
  for (int i = 0; i < 3; ++i) d.waypoints[i] = 5 + i;
  d.waypointCursor = 16;
  const std::vector<uint8_t> image = harness_.Save(StreamDriver);
  ASSERT_TRUE(harness_.Load(StreamDriver, image));
  SetDrivePattern(&d, 1);
  EXPECT_LT(d.waypointCursor, d.waypointCount);
  for (int f = 0; f < 120; ++f) Frame(car);
  EXPECT_TRUE(d.waypointCursor >= 0 && d.waypointCursor < d.waypointCount);
}

TEST_F(DriverSave, CorruptedDriversFailTheLoad) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    size_t at;
    bool isFloat;
    int32_t i;
    float f;
  } cases[] = {
      {"ring cursor 16", off::kRingCursor, false, 16, 0},
      {"ring cursor -1", off::kRingCursor, false, -1, 0},
      {"trail cursor 64", off::kTrailCursor, false, 64, 0},
      {"trail cursor 100", off::kTrailCursor, false, 100, 0},
      {"trail cursor -1", off::kTrailCursor, false, -1, 0},
      {"waypoint count 65", off::kWaypointCount, false, 65, 0},
      {"waypoint count -1", off::kWaypointCount, false, -1, 0},
      {"waypoint cursor 64", off::kWaypointCursor, false, 64, 0},
      {"waypoint cursor -1", off::kWaypointCursor, false, -1, 0},
      {"waypoint 17", off::kWaypoints + 8, false, 17, 0},
      {"waypoint -1", off::kWaypoints, false, -1, 0},
      {"unused waypoint 99", off::kWaypoints + 4 * 60, false, 99, 0},
      {"NaN target", off::kTarget, true, 0, nan},
      {"NaN trail sample", off::kTrail + 4 * 77, true, 0, nan},
      {"infinite trail clock", off::kTrailClock, true, 0, inf},
      {"NaN pattern clock", off::kPatternClock, true, 0, nan},
      {"NaN gain", off::kGain, true, 0, nan},
      {"NaN mount extension", off::kMountExtension + 4, true, 0, nan},
      {"NaN edge clock", off::kEdgeClock, true, 0, nan},
  };
  EnnemyCar& car = MidStepCar();
  const std::vector<uint8_t> good = harness_.Save(StreamDriver);
  ASSERT_TRUE(harness_.Load(StreamDriver, good));
  for (const Case& c : cases) {
    std::vector<uint8_t> image = good;
    if (c.isFloat)
      SaveHarness::Write<float>(image, c.at, c.f);
    else
      SaveHarness::Write<int32_t>(image, c.at, c.i);
    EXPECT_FALSE(harness_.Load(StreamDriver, image)) << c.what;
    (void)car;
  }
  // An empty path with its cursor at 0 is a valid record.
  std::vector<uint8_t> image = good;
  SaveHarness::Write<int32_t>(image, off::kWaypointCount, 0);
  SaveHarness::Write<int32_t>(image, off::kWaypointCursor, 0);
  EXPECT_TRUE(harness_.Load(StreamDriver, image));
}

TEST_F(DriverSave, AnEmptyLoadedPathDoesNotStallTheFrame) {
  EnnemyCar& car = MakeCar(0, 0);
  car.aiDriver.waypointCount = 0;
  car.aiDriver.waypointCursor = 0;
  car.aiDriver.target[0] = car.widget.x;
  car.aiDriver.target[1] = car.widget.y;
  for (int f = 0; f < 120; ++f) Frame(car);
  EXPECT_EQ(car.aiDriver.waypointCursor, 0);
}

}  // namespace
}  // namespace driver_save_test
