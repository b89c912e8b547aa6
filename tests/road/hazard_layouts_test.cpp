// The hazard layouts: the order of the trip, the road layout code, the truck
// wave, the lane of layout 12, and a seeded table of all 48 layouts (what each
// places, where its first object stands, and that it stops within its row cap
// and its distance limit).
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "tests/road/encounter_fixture.h"
#include "tests/support/recording_observer.h"
#include "cars/pictures_internal.h"
#include "trip/trip_state.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace hazard_layouts_test {
namespace {

class Layouts : public EncounterTrip {};

TEST_F(Layouts, RunByOrderOrDirect) {
  for (int i = 0; i < kHazardLayoutCount; ++i) HazardLayoutOrder[i] = (i + 17) % kHazardLayoutCount;
  RunHazardLayout(3, false);
  EXPECT_EQ(Code(), 20) << "the fourth scheduled layout";
  RunHazardLayout(3, true);
  EXPECT_EQ(Code(), 3);
  RunHazardLayout(48, true);
  EXPECT_EQ(Code(), 48) << "a number outside 0..47 runs nothing";
  RunHazardLayout(-1, false);
  EXPECT_EQ(Code(), 48);
}

TEST_F(Layouts, TruckLayoutsLeaveNoTruckWave) {
  int truckLayouts = 0;
  for (int n = 0; n < kHazardLayoutCount; ++n) {
    CurrentEncounter.repeatCount = 1;
    RunHazardLayout(n, true);
    EXPECT_EQ(CurrentEncounter.truckWave, 0) << "layout " << n;
    EXPECT_EQ(GetRepeatCount(), 0);
    EXPECT_EQ(GetEnemyCarCount(), 1) << "only the lead car stays";
    truckLayouts += IsTruckLayout(n);
  }
  EXPECT_EQ(truckLayouts, 11);
}

TEST_F(Layouts, Layout12FollowsTheStageParity) {
  for (int stage : {5, 6}) {
    CurrentTrip.stageNumber = stage;
    RunHazardLayout(12, true);
    ASSERT_GT(TruckPool.used, 3);
    const float lane = stage & 1 ? kLaneCentres[0] : kLaneCentres[3];
    for (int i = 0; i < TruckPool.used; ++i) EXPECT_NEAR(TruckPool.items[i].startX, lane, 0.02f) << "stage " << stage;
  }
}

TEST_F(Layouts, Layout5RowsOfFiveGyrocopters) {
  RunHazardLayout(5, true);
  ASSERT_GE(GyroPool.used, 5);
  ASSERT_EQ(GyroPool.used % 5, 0);
  for (int i = 0; i < GyroPool.used; ++i)
    EXPECT_NEAR(GyroPool.items[i].widget.x, 0.25f + 0.125f * static_cast<float>(i % 5), 0.02f);
  EXPECT_EQ(MinePool.used, 2 * GyroPool.used / 5);
  EXPECT_LE(-GyroPool.items[0].widget.y, 5.2f + 1e-4f);
  EXPECT_GE(-GyroPool.items[0].widget.y, 5.0f);
}

// What a layout placed: objects per class, and the nearest one's distance.
struct Census {
  std::map<std::string, int> counts;
  float nearest = 1e9f;
  float farthest = -1e9f;
};

template <typename Pool>
void Count(Census& c, Pool& pool, const char* name) {
  if (pool.used > 0) c.counts[name] = pool.used;
  for (int i = 0; i < pool.used; ++i) {
    c.nearest = std::min(c.nearest, -pool.items[i].widget.y);
    c.farthest = std::max(c.farthest, -pool.items[i].widget.y);
  }
}

Census Take() {
  Census c;
  Count(c, PedestrianPool, "pedestrian");
  Count(c, SuicideBomberPool, "bomber");
  Count(c, GyroPool, "gyro");
  Count(c, MinePool, "mine");
  Count(c, JunkPool, "junk");
  Count(c, TruckPool, "truck");
  Count(c, PotHolePool, "pothole");
  Count(c, RpgPool, "rpg");
  return c;
}

TEST_F(Layouts, AllFortyEightWithSeeds) {
  // Layouts without objects of their own, and each layout's start distance.
  const std::set<int> none = {0, 1, 2, 4, 6, 7, 9, 10, 22, 24, 26, 38};
  for (int n = 0; n < kHazardLayoutCount; ++n) {
    for (unsigned seed : {3u, 4u}) {
      SCOPED_TRACE(testing::Message() << "layout " << n << " seed " << seed);
      StartTrip(seed);
      RunHazardLayout(n, true);
      EXPECT_EQ(Code(), n);
      const Census c = Take();
      EXPECT_LE(ObservedLastHazardLayoutRows(), GetHazardLayoutRowCap(n));
      if (none.count(n)) {
        EXPECT_TRUE(c.counts.empty());
        continue;
      }
      ASSERT_FALSE(c.counts.empty());
      EXPECT_GT(ObservedLastHazardLayoutRows(), 0);
      EXPECT_EQ(Objects(), [&] {
        int t = 0;
        for (auto& [k, v] : c.counts) t += v;
        return t;
      }()) << "every placed object is listed";
      const bool from10 = n == 27 || n == 39 || n == 40 || n == 43 || (n >= 44 && n <= 47);
      EXPECT_GE(c.nearest, (from10 ? 10.0f : 5.0f) - 0.55f);
      EXPECT_LE(c.farthest, 70.0f) << "nothing far beyond the limits";
    }
  }
}

TEST_F(Layouts, TheCensusOfEachLayout) {
  // Classes each layout places (seed 3).
  const std::map<int, std::set<std::string>> expected = {
      {3, {"truck"}},        {5, {"gyro", "mine"}},         {8, {"bomber"}},
      {11, {"pedestrian"}},  {12, {"truck"}},               {13, {"junk", "pedestrian"}},
      {14, {"pothole", "truck"}}, {16, {"truck"}},          {17, {"truck", "pedestrian"}},
      {21, {"pothole"}},     {25, {"pedestrian"}},          {27, {"mine"}},
      {28, {"gyro", "rpg"}}, {29, {"bomber"}},              {30, {"truck"}},
      {31, {"bomber"}},      {32, {"junk"}},                {33, {"pedestrian"}},
      {34, {"pedestrian", "bomber"}}, {35, {"pedestrian"}}, {37, {"gyro", "bomber"}},
      {39, {"bomber"}},      {40, {"bomber"}},              {41, {"truck"}},
      {42, {"truck", "junk"}}, {43, {"bomber"}},            {44, {"truck"}},
      {45, {"truck"}},       {46, {"truck"}},               {47, {"truck"}},
  };
  for (const auto& [n, classes] : expected) {
    StartTrip(3);
    RunHazardLayout(n, true);
    std::set<std::string> got;
    for (auto& [k, v] : Take().counts) got.insert(k);
    EXPECT_EQ(got, classes) << "layout " << n;
  }
}

// Layouts of one class at a fixed step: from the start distance, one row per
// step of m times the object's height while the distance stays within the
// limit, so the count follows from the picture's height.
TEST_F(Layouts, CountsOfTheSteadyLayouts) {
  struct Case {
    int layout;
    int perRow;
    float m, start, limit;
    int (*used)();
    float (*height)();
  };
  auto truckUsed = [] { return TruckPool.used; };
  auto truckH = [] { return TruckPool.items[0].widget.texture->scaledHeight; };
  auto mineUsed = [] { return MinePool.used; };
  auto mineH = [] { return MinePool.items[0].widget.texture->scaledHeight; };
  auto bomberUsed = [] { return SuicideBomberPool.used; };
  auto bomberH = [] { return SuicideBomberPool.items[0].widget.texture->scaledHeight; };
  auto pedUsed = [] { return PedestrianPool.used; };
  auto pedH = [] { return PedestrianPool.items[0].widget.texture->scaledHeight; };
  const Case cases[] = {
      {3, 2, 6, 5, 60, truckUsed, truckH},     {12, 1, 10, 5, 60, truckUsed, truckH},
      {16, 1, 16, 5, 60, truckUsed, truckH},   {30, 2, 12, 5, 60, truckUsed, truckH},
      {27, 1, 30, 10, 30, mineUsed, mineH},    {31, 1, 16, 5, 30, bomberUsed, bomberH},
      {39, 1, 16, 10, 30, bomberUsed, bomberH}, {43, 1, 32, 10, 60, bomberUsed, bomberH},
      {11, 1, 3, 5, 30, pedUsed, pedH},        {35, 1, 1.5f, 5, 30, pedUsed, pedH},
  };
  for (const Case& c : cases) {
    StartTrip(6);
    RunHazardLayout(c.layout, true);
    ASSERT_GT(c.used(), 0) << "layout " << c.layout;
    const float step = c.m * c.height();
    const int rows = static_cast<int>(std::floor((c.limit - c.start) / step)) + 1;
    EXPECT_EQ(c.used(), rows * c.perRow) << "layout " << c.layout;
    EXPECT_EQ(ObservedLastHazardLayoutRows(), rows) << "layout " << c.layout;
  }
}

TEST_F(Layouts, EachScheduledCodeRunsItsLayout) {
  for (int n = 0; n < 8; ++n) {
    StartTrip(8);
    ChooseRight({8, 8, 8, 8}, 8 << n);
    EncounterDirector();
    EXPECT_EQ(Code(), HazardLayoutOrder[n]) << "code " << (8 << n);
  }
}

// A pedestrian draws one of the four ordinary looks, and shows its standing
// picture, unless a layout that lines the road with the fifth look asks for it:
// an ordinary wave never does.
TEST_F(Layouts, PedestriansDrawTheirLooksUnlessALayoutForcesTheFifth) {
  const auto wave = [] {
    WaveDescription d;
    d.stepCount = 24;
    d.gapScale = 0.0f;
    d.gapAdd = 1.0f;
    d.startDistance = 5.0f;
    d.slots[0].kind = kSpawnPedestrian;
    d.slots[0].weight = 1.0f;
    d.slots[0].noJitter = 1;
    d.slots[0].xPattern[0] = 0.45f;
    SpawnWave(d, false);
  };
  struct Case {
    const char* what;
    std::function<void()> place;
    bool forced;
  } const cases[] = {
      {"an ordinary wave", wave, false},
      {"layout 11", [] { RunHazardLayout(11, true); }, false},
      {"layout 33", [] { RunHazardLayout(33, true); }, false},
      {"layout 13", [] { RunHazardLayout(13, true); }, true},
      {"layout 17", [] { RunHazardLayout(17, true); }, true},
      {"layout 18", [] { RunHazardLayout(18, true); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartTrip(12);
    ClearWorldPools();
    c.place();
    ASSERT_GE(PedestrianPool.used, 8);
    std::set<int> looks;
    for (int i = 0; i < PedestrianPool.used; ++i) {
      const Pedestrian& p = PedestrianPool.items[i];
      looks.insert(p.look);
      EXPECT_EQ(p.widget.texture, road_textures::PedestrianFrame(p.look, 0)) << i;
    }
    if (c.forced) {
      EXPECT_EQ(looks, std::set<int>{4});
    } else {
      EXPECT_EQ(looks.count(4), 0u);
      EXPECT_GE(looks.size(), 3u) << "the looks are drawn, not one for all";
      EXPECT_LE(*looks.rbegin(), 3);
      EXPECT_GE(*looks.begin(), 0);
    }
  }
}

TEST_F(Layouts, FullPoolsAndMissingPicturesStillEnd) {
  // No pictures: every object has no height, so only the row caps end the loops.
  SetRoadObjectTextures(nullptr);
  for (int n = 0; n < kHazardLayoutCount; ++n) {
    StartTrip(5);
    SetRoadObjectTextures(nullptr);
    RunHazardLayout(n, true);
    EXPECT_LE(ObservedLastHazardLayoutRows(), GetHazardLayoutRowCap(n)) << "layout " << n;
  }
}

}  // namespace
}  // namespace hazard_layouts_test
