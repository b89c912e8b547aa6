// Small synthesis kit for the sound generator: oscillators, a deterministic
// noise source, envelopes and filters. Everything works on float samples in
// -1..1 at a given sample rate; nothing depends on the time or the machine, so
// the same build always makes the same sounds.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 6.28318530717959f;

// A small linear congruential generator (one per sound, seeded by the sound id).
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
  // Uniform in -1..1.
  float White() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(static_cast<int32_t>(state_)) / 2147483648.0f;
  }
  // Uniform in 0..1.
  float Unit() { return 0.5f * (White() + 1.0f); }

 private:
  uint32_t state_;
};

// Biquad filter (RBJ cookbook forms).
class Biquad {
 public:
  void LowPass(float rate, float freq, float q);
  void HighPass(float rate, float freq, float q);
  void BandPass(float rate, float freq, float q);  // constant 0 dB peak gain
  float Run(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  void Set(float b0, float b1, float b2, float a0, float a1, float a2);
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Band-limited-enough sawtooth from a running phase (0..1).
inline float Saw(float phase) { return 2.0f * (phase - std::floor(phase)) - 1.0f; }
inline float Square(float phase, float duty = 0.5f) { return (phase - std::floor(phase)) < duty ? 1.0f : -1.0f; }
inline float Sine(float phase) { return std::sin(kTwoPi * phase); }
// Attack-then-exponential-decay envelope.
inline float Ad(float t, float attack, float decay) {
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// Scales a signal so its peak is `peak` (no change for silence).
void Normalise(std::vector<float>& s, float peak);
// Fades the first and last `seconds` of a one-shot to avoid clicks.
void FadeEdges(std::vector<float>& s, int rate, float inSeconds, float outSeconds);
// Converts to 16-bit samples with clipping.
std::vector<int16_t> ToPcm16(const std::vector<float>& s);

}  // namespace soundgen
