// The program's small math helpers: its one source of random floats (Random01,
// drawn from GameRand so a seed replays it), lerps, the angle lerp, vector
// normalising, the fast heading function FastAtan2 and the inclusive range test
// Between. All floats are 32-bit.
#pragma once

#include <cstdint>

inline constexpr float kPi = 3.1415927f;
inline constexpr float kTwoPi = 6.2831855f;

// (GameRand() & 4095) / 4096: 4096 equally likely values 0 .. 4095/4096, never 1.
float Random01();
float Abs(float x);
int IntAbs(int n);  // IntAbs(INT_MIN) is INT_MIN
float Lerp(float a, float b, float t);
// Angle lerp the short way round: when |b - a| > pi, 2 pi is added to the smaller
// of the two; r = a + (b - a) t; r is returned when it lies in [0, 2 pi], otherwise
// fmod(r, 2 pi) (which keeps the sign of r).
float LerpAngle(float a, float b, float t);
// Scales (x, y) to length 1; a zero vector stays unchanged.
void Normalize2(float& x, float& y);
// Approximates atan2(a, b) - pi/2 (largest error about 0.071 rad), for headings:
// the heading FastAtan2(a, b) has its forward vector (sin h, -cos h) along -(b, a).
// FastAtan2(0, 0) is -pi/4.
float FastAtan2(float a, float b);
// True when lo <= v <= hi: both ends belong to the range (the ranges of car
// models, weapon kinds and drive patterns are written with their last member).
constexpr bool Between(int v, int lo, int hi) { return v >= lo && v <= hi; }
// True when both values have their sign bit set.
bool BothNegative(int32_t p, int32_t q);
// Number of set bits.
int CountBits(uint32_t v);
// A 64-bit sum held to the int32 range: the largest or smallest int32 past it.
constexpr int32_t SaturateToInt32(int64_t v) {
  return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
}
