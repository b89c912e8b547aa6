// The hit-spot ring, its save section GLBL and the enemy car's own save record.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/recording_observer.h"
#include "trip/trip_state.h"
#include "tests/support/enemy_fixture.h"
#include "tests/support/save_harness.h"
#include "cars/car_slots.h"
#include "cars/hit_spots.h"
#include "enemies/enemy_car.h"

using namespace enemy_test;

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace hit_spots_test {
namespace {

// Adds a spot at a screen position through one static passenger that later calls reuse. The list
// stores the position relative to the enemy car picked with SelectEnemyCar, so a test has to
// select a car before calling this.
void AddAt(float x, float y) {
  static Passenger probe;
  probe.widget.x = x;
  probe.widget.y = y;
  HitSpotList::Add(&probe);
}

}  // namespace

TEST(HitSpots, FillThenOverwriteInRingOrder) {
  SelectEnemyCar(3);
  EnnemyCars[3].widget.x = 0.5f;
  EnnemyCars[3].widget.y = 0.25f;
  // The car's y is taken less the scroll, 0.25 - 10 = -9.75, so a spot at y -9.5 lands 0.25 below
  // it. The scroll plays no part in x: 0.6 - 0.5 = 0.1.
  CurrentTrip.roadScroll = 10.0f;
  ResetObservedEnemyCarEffects();
  AddAt(0.6f, -9.5f);
  ASSERT_EQ(HitSpotList::Count(), 1);
  const HitSpot& s = HitSpotList::GetItems()[0];
  EXPECT_NEAR(s.x, 0.1f, 1e-5f);
  EXPECT_NEAR(s.y, 0.25f, 1e-5f);  // -9.5 - (0.25 - 10)
  EXPECT_GE(s.size, 1.0f);
  EXPECT_LT(s.size, 4.0f);
  EXPECT_EQ(ObservedEnemyCarEffects().bulletImpacts, 1);
  // With the first spot this makes 130 additions to a list of 128. Those for i = 128 and 129 find
  // it full and overwrite entries 0 and 1, which leaves the ring position at 2.
  for (int i = 1; i < 130; ++i) AddAt(0.5f + i * 0.001f, -9.75f);
  EXPECT_EQ(HitSpotList::Count(), 128);
  EXPECT_EQ(HitSpotList::GetRingPosition(), 2);
  EXPECT_NEAR(HitSpotList::GetItems()[0].x, 0.128f, 1e-5f);
  EXPECT_NEAR(HitSpotList::GetItems()[1].x, 0.129f, 1e-5f);
  // Emptying keeps the ring position.
  HitSpotList::SetCount(-1);
  EXPECT_EQ(HitSpotList::Count(), 0);
  EXPECT_EQ(HitSpotList::GetRingPosition(), 2);
}

TEST(HitSpots, SetCountStaysInsideTheList) {
  struct Case {
    int n, expected;
  } cases[] = {{-1, 0}, {0, 0}, {5, 5}, {128, 128}, {129, 128}, {100000, 128}, {-7, 0},
               {std::numeric_limits<int>::min(), 0}};
  for (const Case& c : cases) {
    HitSpotList::SetCount(c.n);
    EXPECT_EQ(HitSpotList::Count(), c.expected) << c.n;
  }
  // A full list after a clamped count still adds in ring order without overrunning.
  HitSpotList::SetCount(1000);
  SelectEnemyCar(0);
  AddAt(0.5f, 0.5f);
  EXPECT_EQ(HitSpotList::Count(), 128);
}

// The section holds the count at byte 0, the ring position at 4, 128 spots of 16 bytes from 8,
// then four zone health floats from 2056 to 2072, since 8 + 128 * 16 = 2056. Spots past the count
// are stored as well.
TEST(HitSpots, SectionRoundTrip) {
  SaveHarness harness;
  SelectEnemyCar(2);
  for (int i = 0; i < 40; ++i) AddAt(0.3f + i * 0.01f, 0.2f);
  EnnemyCars[2].model = 99;
  EnnemyCars[2].widget.y = 0.5f;
  // Distinct values 10 to 13 show which zone was stored where: zone 1 is the 11 read at 2056 + 4,
  // zone 3 the 13 found after the load.
  for (int i = 0; i < 4; ++i) EnnemyCars[2].hull.SetZone(i, 10.0f + i);
  SelectEnemyCar(2);
  EnnemyCars[2].Update(0.0f);
  const std::vector<uint8_t> image = harness.Save(SaveHitSpots);
  ASSERT_TRUE(harness.LastSaveOk());
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, 0), 40);
  EXPECT_EQ(SaveHarness::Read<float>(image, 8 + 16 * 3 + 0), HitSpotList::GetItems()[3].x);
  EXPECT_EQ(SaveHarness::Read<float>(image, 2056 + 4), 11.0f);
  EXPECT_EQ(SaveHarness::Read<float>(image, 2072), 0.0f);  // nothing after the 2072 bytes
  HitSpotList::SetCount(0);
  ASSERT_TRUE(harness.Load(SaveHitSpots, image));
  EXPECT_EQ(HitSpotList::Count(), 40);
  EXPECT_FLOAT_EQ(GetModel99ZoneHealth(3), 13.0f);
  EXPECT_EQ(FirstDifference(harness.Save(SaveHitSpots), image), -1);
}

TEST(HitSpots, CorruptedSectionFailsTheLoad) {
  SaveHarness harness;
  SelectEnemyCar(0);
  for (int i = 0; i < 10; ++i) AddAt(0.5f, 0.5f);
  const std::vector<uint8_t> good = harness.Save(SaveHitSpots);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // at is a byte offset in the section, and isFloat picks whether f or i is written there. The
  // count may reach 128 but the ring position stops at 127, because it is an index. The infinite
  // size sits in spot 127 while ten spots are in use, so unused entries are checked too.
  struct Case {
    const char* what;
    size_t at;
    bool isFloat;
    int32_t i;
    float f;
    bool loads;
  } cases[] = {
      {"count -1", 0, false, -1, 0, false},         {"count 129", 0, false, 129, 0, false},
      {"count huge", 0, false, 1 << 30, 0, false},  {"ring -1", 4, false, -1, 0, false},
      {"ring 128", 4, false, 128, 0, false},        {"spot x NaN", 8, true, 0, nan, false},
      {"last spot size inf", 8 + 127 * 16 + 8, true, 0, inf, false},
      {"zone health NaN", 2056 + 12, true, 0, nan, false},
      {"count 128", 0, false, 128, 0, true},        {"ring 127", 4, false, 127, 0, true},
      {"count 0", 0, false, 0, 0, true},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> image = good;
    if (c.isFloat)
      SaveHarness::Write<float>(image, c.at, c.f);
    else
      SaveHarness::Write<int32_t>(image, c.at, c.i);
    // Whether the load passes or fails, the count and the ring position must stay within the
    // bounds of the 128 entries.
    HitSpotList::SetCount(3);
    EXPECT_EQ(harness.Load(SaveHitSpots, image), c.loads) << c.what;
    EXPECT_GE(HitSpotList::Count(), 0) << c.what;
    EXPECT_LE(HitSpotList::Count(), 128) << c.what;
    EXPECT_GE(HitSpotList::GetRingPosition(), 0) << c.what;
    EXPECT_LT(HitSpotList::GetRingPosition(), 128) << c.what;
  }
}

namespace {
// Wraps the member call in a plain function for the harness. The slot number has to match the
// wave's slot in the test below.
void SaveCar2() { EnnemyCars[2].Save(); }
}  // namespace

TEST(EnemyCarRecord, RoundTripAndBadFieldsFailTheLoad) {
  SaveHarness harness;
  Wave w;
  w.slot = 2;
  w.model = 36;
  EnnemyCar& car = SetUpWave(w);
  car.launchStock = 17;
  car.specialTimer = 1.25f;
  const std::vector<uint8_t> image = harness.Save(SaveCar2);
  ASSERT_TRUE(harness.LastSaveOk());
  const std::vector<uint8_t> copyOfOrder(car.mimicOrder, car.mimicOrder + 20);
  car.launchStock = 0;
  car.specialTimer = 0.0f;
  ASSERT_TRUE(harness.Load(SaveCar2, image));
  EXPECT_EQ(car.launchStock, 17);
  EXPECT_FLOAT_EQ(car.specialTimer, 1.25f);
  EXPECT_EQ(std::vector<uint8_t>(car.mimicOrder, car.mimicOrder + 20), copyOfOrder);
  EXPECT_EQ(FirstDifference(harness.Save(SaveCar2), image), -1);

  // The tail of the record: mimic order (20), crew count, stock, timer, chroma (8), seat chroma (32).
  const size_t tail = 2072;  // placeholder, found below
  (void)tail;
  // Find the mimic order in the image by its bytes.
  const uint8_t* data = image.data() + kHarnessDataStart;
  // The order's 20 bytes could also turn up elsewhere, so a match counts when the stock of 17
  // follows at +24, after the order and the 4-byte crew count. Zero stands for not found.
  size_t at = 0;
  for (size_t i = 0; i + 20 < 200000; ++i)
    if (std::equal(copyOfOrder.begin(), copyOfOrder.end(), data + i) &&
        SaveHarness::Read<int32_t>(image, i + 24) == 17) {
      at = i;
      break;
    }
  ASSERT_NE(at, 0u);
  struct Case {
    const char* what;
    size_t offset;
    int32_t value;
  } cases[] = {{"mimic entry 20", 0, 20}, {"crew count 5", 20, 5}, {"crew count -1", 20, -1}};
  for (const Case& c : cases) {
    std::vector<uint8_t> bad = image;
    // An order entry is one byte, so it is set directly and the data start is added by hand; Write
    // takes offsets counted from the data start.
    if (c.offset == 0)
      bad[kHarnessDataStart + at] = static_cast<uint8_t>(c.value);
    else
      SaveHarness::Write<int32_t>(bad, at + c.offset, c.value);
    EXPECT_FALSE(harness.Load(SaveCar2, bad)) << c.what;
  }
  std::vector<uint8_t> bad = image;
  SaveHarness::Write<float>(bad, at + 28, std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(harness.Load(SaveCar2, bad)) << "timer NaN";
}
}  // namespace hit_spots_test
