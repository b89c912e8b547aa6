#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace math_helpers_test {
namespace {

// The difference of two angles brought into (-pi, pi].
double AngleDifference(double x, double y) {
  double d = std::fmod(x - y, 2.0 * M_PI);
  if (d > M_PI) d -= 2.0 * M_PI;
  if (d <= -M_PI) d += 2.0 * M_PI;
  return d;
}

}  // namespace

TEST(Random01, IsTheLowTwelveBitsOfGameRandOverFourThousandNinetySix) {
  GameSrand(777);
  int expected[32];
  for (int& v : expected) v = GameRand() & 4095;
  GameSrand(777);
  for (int v : expected) EXPECT_EQ(Random01(), static_cast<float>(v) / 4096.0f);
}

TEST(Random01, StaysBelowOneAndReachesBothEnds) {
  GameSrand(1);
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 200000; ++i) {
    float r = Random01();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    lowest = std::min(lowest, r);
    highest = std::max(highest, r);
  }
  EXPECT_EQ(lowest, 0.0f);
  EXPECT_EQ(highest, 0.999755859375f);
}

TEST(FastAtan2, GivesTheTabledValues) {
  struct Case {
    float a, b, expected;
  } cases[] = {
      {0.0f, 1.0f, -1.5707964f},  // forward vector (-1, 0) = -(1, 0)
      {1.0f, 0.0f, 0.0f},
      {0.0f, -1.0f, 1.5707964f},
      {-1.0f, 0.0f, -3.1415927f},
      {0.0f, 0.0f, -0.7853982f},
      {1.0f, 1.0f, -0.7853982f},    // exact on the diagonals
      {-1.0f, -1.0f, -3.9269908f},  // a < 0 flips 3 pi/4, then - pi/2
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(FastAtan2(c.a, c.b), c.expected, 1e-6f) << "a=" << c.a << " b=" << c.b;
  }
}

TEST(FastAtan2, FollowsAtan2WithinItsStatedError) {
  double largest = 0.0;
  for (int i = 0; i < 7200; ++i) {
    const double t = i * (2.0 * M_PI / 7200.0);
    for (double radius : {0.001, 1.0, 250.0}) {
      const float a = static_cast<float>(radius * std::sin(t));
      const float b = static_cast<float>(radius * std::cos(t));
      const double exact = std::atan2(static_cast<double>(a), static_cast<double>(b)) - M_PI / 2.0;
      const double error = std::fabs(AngleDifference(FastAtan2(a, b), exact));
      largest = std::max(largest, error);
    }
  }
  EXPECT_LE(largest, 0.0712);
  // It is the cheap approximation the headings were tuned with, not atan2 itself.
  EXPECT_GT(largest, 0.07);
}

TEST(FastAtan2, HeadingPointsAlongTheNegatedVector) {
  // The forward vector of heading h is (sin h, -cos h); FastAtan2(a, b) points it
  // along -(b, a), to within the approximation.
  const float vectors[][2] = {{0.3f, 0.9f}, {-0.7f, 0.2f}, {0.5f, -0.5f}, {-0.1f, -1.0f}};
  for (const auto& v : vectors) {
    const float a = v[0], b = v[1];
    const float h = FastAtan2(a, b);
    const double got = std::atan2(-std::cos(h), std::sin(h));  // angle of (sin h, -cos h)
    const double wanted = std::atan2(-a, -b);                  // angle of (-b, -a)
    EXPECT_LE(std::fabs(AngleDifference(got, wanted)), 0.0712) << a << "," << b;
  }
}

TEST(LerpAngle, GoesTheShortWayAndWrapsAsSpecified) {
  struct Case {
    float a, b, t, expected;
  } cases[] = {
      {6.0f, 0.2f, 0.5f, 6.2415929f},   // through 2 pi, still below it: not reduced
      {6.0f, 0.2f, 1.0f, 0.2f},         // 6.4832 reduced to 0.2
      {0.2f, 6.0f, 0.5f, 6.2415929f},   // the smaller one is raised whichever it is
      {1.0f, 2.0f, 0.5f, 1.5f},
      {0.0f, 3.1415927f, 0.5f, 1.5707964f},  // exactly pi apart: no raise
      {-1.0f, -0.5f, 0.5f, -0.75f},     // below 0: fmod keeps the sign
      {1.0f, 8.0f, 1.0f, 1.7168146f},   // 8 reduced by 2 pi
      {2.0f, 2.0f, 0.3f, 2.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(LerpAngle(c.a, c.b, c.t), c.expected, 2e-6f) << c.a << " -> " << c.b << " t=" << c.t;
  }
}

TEST(Normalize2, ScalesToUnitLengthAndLeavesZeroAlone) {
  struct Case {
    float x, y, ex, ey;
  } cases[] = {
      {3.0f, 4.0f, 0.6f, 0.8f},
      {0.0f, -2.0f, 0.0f, -1.0f},
      {-5.0f, 0.0f, -1.0f, 0.0f},
      {0.0f, 0.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    float x = c.x, y = c.y;
    Normalize2(x, y);
    EXPECT_NEAR(x, c.ex, 1e-6f);
    EXPECT_NEAR(y, c.ey, 1e-6f);
    EXPECT_FALSE(std::isnan(x) || std::isnan(y));
  }
}

TEST(SmallMath, LerpAbsAndBitHelpers) {
  EXPECT_FLOAT_EQ(Lerp(2.0f, 6.0f, 0.25f), 3.0f);
  EXPECT_FLOAT_EQ(Lerp(2.0f, 6.0f, 1.5f), 8.0f);
  EXPECT_EQ(Abs(-2.5f), 2.5f);
  EXPECT_EQ(Abs(2.5f), 2.5f);
  EXPECT_EQ(IntAbs(-7), 7);
  EXPECT_EQ(IntAbs(7), 7);
  EXPECT_EQ(IntAbs(INT_MIN), INT_MIN);

  const struct {
    int32_t p, q;
    bool both;
  } signs[] = {{-1, -1, true}, {-1, 0, false}, {0, -5, false}, {INT32_MIN, -2, true}, {3, 4, false}};
  for (const auto& s : signs) EXPECT_EQ(BothNegative(s.p, s.q), s.both) << s.p << "," << s.q;

  const struct {
    uint32_t v;
    int bits;
  } counts[] = {{0u, 0}, {1u, 1}, {0x80000000u, 1}, {0xFFFFFFFFu, 32}, {0xF0F0u, 8}, {0x12345678u, 13}};
  for (const auto& c : counts) EXPECT_EQ(CountBits(c.v), c.bits) << std::hex << c.v;
}

TEST(SmallMath, BetweenHoldsBothEndsOfTheRange) {
  const struct {
    int v, lo, hi;
    bool inside;
  } cases[] = {
      {85, 85, 89, true},   {89, 85, 89, true},  {87, 85, 89, true},     {84, 85, 89, false},
      {90, 85, 89, false},  {0, 0, 0, true},     {-1, 0, 7, false},      {7, 0, 7, true},
      {5, 7, 0, false},     {INT_MIN, INT_MIN, 0, true}, {INT_MAX, 0, INT_MAX, true},
  };
  for (const auto& c : cases) EXPECT_EQ(Between(c.v, c.lo, c.hi), c.inside) << c.v << " in " << c.lo << ".." << c.hi;
  static_assert(Between(27, 27, 35) && !Between(36, 27, 35), "usable where a constant is needed");
}
}  // namespace math_helpers_test
