// The road's colour grade: each region's grade blends into the next over the
// region's fifth of the trip, and a kilometre count outside the trip (a trip's
// end takes it below 0; a corrupt save loads any) keeps the grade between the
// two, at the nearer end's grade.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/app/screen_state.h"
#include "engine/game_interface.h"
#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "road_objects/global_objects.h"
#include "cars/car_objects.h"
#include "tuning/tuning.h"
#include "trip/trip_state.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace road_post_effects_test {
namespace {

constexpr int kRegionFlags[5] = {0, 1, 2, 4, 8};

// The grade at kilometres `km` in region `region` on the driving screen, the
// lead car an ordinary one.
void GradeAt(int region, int km, float grade[3]) {
  SetRegionFlags(kRegionFlags[region]);
  EnnemyCars[0].model = 5;
  SetCurrentEnemyIndex(0);
  CurrentTrip.kmLeft = km;
  ASSERT_TRUE(GetScreenColourGrade(ScreenState::Driving, grade));
}

TEST(RoadColourGrade, KilometresOutsideTheTripGiveTheGradeOfTheNearerEnd) {
  struct Case {
    int km;
    bool blendedIn;  // the next region's grade (true) or the region's own
  } cases[] = {
      {INT_MIN, true}, {INT_MIN + 1, true}, {-2200, true}, {-49, true}, {0, true},
      {667, false},    {100000, false},     {INT_MAX - 1, false},       {INT_MAX, false},
  };
  for (int region = 0; region < 5; ++region) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "region " << region << ", km " << c.km);
      float grade[3];
      GradeAt(region, c.km, grade);
      const int triple = c.blendedIn ? region + 1 : region;
      for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(grade[ch], kColourGrade(3 * triple + ch), 1e-5f) << "channel " << ch;
    }
  }
}

TEST(RoadColourGrade, EveryKilometreCountGradesBetweenTheRegionAndTheNext) {
  for (int region = 0; region < 5; ++region) {
    for (long long km = INT_MIN; km <= INT_MAX; km += km < -2000 || km > 2000 ? 16777213 : 7) {
      SCOPED_TRACE(testing::Message() << "region " << region << ", km " << km);
      float grade[3];
      GradeAt(region, static_cast<int>(km), grade);
      for (int ch = 0; ch < 3; ++ch) {
        const float from = kColourGrade(3 * region + ch);
        const float to = kColourGrade(3 * (region + 1) + ch);
        ASSERT_TRUE(std::isfinite(grade[ch]));
        ASSERT_GE(grade[ch], std::fmin(from, to) - 1e-5f);
        ASSERT_LE(grade[ch], std::fmax(from, to) + 1e-5f);
      }
    }
  }
}

// Half way through a region's fifth of the trip the grade is half way between.
TEST(RoadColourGrade, TheMiddleOfARegionsFifthIsHalfWay) {
  for (int region = 0; region < 5; ++region) {
    SCOPED_TRACE(region);
    const int km = static_cast<int>(std::lround(666.0 * (1.0 - 0.2 * region - 0.1)));
    float grade[3];
    GradeAt(region, km, grade);
    for (int ch = 0; ch < 3; ++ch) {
      const float from = kColourGrade(3 * region + ch);
      const float to = kColourGrade(3 * (region + 1) + ch);
      EXPECT_NEAR(grade[ch], 0.5f * (from + to), 0.01f * std::fabs(to - from) + 1e-5f) << "channel " << ch;
    }
  }
}

// The last bosses keep their own grade whatever the kilometres.
TEST(RoadColourGrade, TheLastBossesGradeIgnoresTheKilometres) {
  for (int km : {INT_MIN, -49, 0, 333, 666, INT_MAX}) {
    SCOPED_TRACE(km);
    SetRegionFlags(2);
    EnnemyCars[0].model = 101;
    SetCurrentEnemyIndex(0);
    CurrentTrip.kmLeft = km;
    float grade[3];
    ASSERT_TRUE(GetScreenColourGrade(ScreenState::Driving, grade));
    for (int ch = 0; ch < 3; ++ch) EXPECT_FLOAT_EQ(grade[ch], kColourGrade(15 + ch)) << "channel " << ch;
  }
}

}  // namespace
}  // namespace road_post_effects_test
