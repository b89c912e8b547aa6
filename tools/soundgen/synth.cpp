/*
 * Computes filter coefficients and finishes sample buffers. Each filter shape clamps its
 * frequency, derives its terms and hands them to Set, which leaves the running state alone so
 * recipes can retune mid-sound. The buffer functions then fade, scale and convert.
 */
#include "tools/soundgen/synth.h"

#include <algorithm>

namespace soundgen {

void Biquad::Set(float b0, float b1, float b2, float a0, float a1, float a2) {
  // Dividing by a0 spares Run a division per sample; a0 is 1 + alpha, above 1 for positive q.
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

void Biquad::LowPass(float rate, float freq, float q) {
  // Staying below half the rate keeps sin(w) positive.
  freq = std::clamp(freq, 10.0f, rate * 0.45f);
  const float w = kTwoPi * freq / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
  Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::HighPass(float rate, float freq, float q) {
  freq = std::clamp(freq, 10.0f, rate * 0.45f);
  const float w = kTwoPi * freq / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
  Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::BandPass(float rate, float freq, float q) {
  freq = std::clamp(freq, 10.0f, rate * 0.45f);
  const float w = kTwoPi * freq / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
  Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

void Normalise(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  // Silent or empty input is left as it is, avoiding a division by zero.
  if (m <= 1e-9f) return;
  const float k = peak / m;
  for (float& v : s) v *= k;
}

void FadeEdges(std::vector<float>& s, int rate, float inSeconds, float outSeconds) {
  const size_t in = std::min(s.size(), static_cast<size_t>(inSeconds * rate));
  const size_t out = std::min(s.size(), static_cast<size_t>(outSeconds * rate));
  for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
  // Counts back from the end, so the last sample becomes zero.
  for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

std::vector<int16_t> ToPcm16(const std::vector<float>& s) {
  std::vector<int16_t> out(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const float v = std::clamp(s[i], -1.0f, 1.0f);
    // Full scale maps to ±32,767, so 0.9 becomes 29,490.
    out[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
  return out;
}

}  // namespace soundgen
