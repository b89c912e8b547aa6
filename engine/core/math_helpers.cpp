/*
 * Small calculations on floats, angles, vectors and integers; the random float alone touches
 * shared state, advancing GameRand's generator one step per call.
 */
#include "engine/core/math_helpers.h"

#include <cmath>

#include "engine/core/game_random.h"

float Random01() { return static_cast<float>(GameRand() & 4095) / 4096.0f; }

float Abs(float x) { return std::fabs(x); }

// Negating as unsigned wraps, where negating INT_MIN as an int would overflow.
int IntAbs(int n) { return n < 0 ? static_cast<int>(0u - static_cast<unsigned>(n)) : n; }

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

float LerpAngle(float a, float b, float t) {
  if (std::fabs(b - a) > kPi) {
    if (a < b) {
      // With a = 0.1, b = 6.2, t = 0.5: a becomes 6.383, r is 6.292 and fmod returns about 0.008.
      a += kTwoPi;
    } else {
      b += kTwoPi;
    }
  }
  const float r = a + (b - a) * t;
  if (r >= 0.0f && r <= kTwoPi) return r;
  return std::fmod(r, kTwoPi);
}

void Normalize2(float& x, float& y) {
  const float s = x * x + y * y;
  if (s != 0.0f) {
    const float k = 1.0f / std::sqrt(s);
    x *= k;
    y *= k;
  }
}

float FastAtan2(float a, float b) {
  constexpr float kQuarterPi = 0.7853982f;
  constexpr float kThreeQuarterPi = 2.3561945f;
  constexpr float kHalfPi = 1.5707964f;
  const float m = std::fabs(a);
  float r;
  if (b >= 0.0f) {
    float d = m + b;
    if (d == 0.0f) d = 0.01f;
    // The ratio stays within -1..1 and replaces the arctangent: a = 1, b = 0 gives r = pi/2, so 0
    // is returned.
    r = kQuarterPi - kQuarterPi * (b - m) / d;
  } else {
    float d = m - b;
    if (d == 0.0f) d = 0.01f;
    r = kThreeQuarterPi - kQuarterPi * (m + b) / d;
  }
  if (a < 0.0f) r = -r;
  return r - kHalfPi;
}

bool BothNegative(int32_t p, int32_t q) { return p < 0 && q < 0; }

int CountBits(uint32_t v) {
  int n = 0;
  for (; v != 0; v &= v - 1) ++n;
  return n;
}
