// Music track 0: the main menu's theme. A heavy, driving loop in A minor at
// 120 beats a minute: drums, a distorted bass riff, a power-chord pad and a
// short lead figure, placed across the stereo field. 16 bars, 32 seconds.
#include <algorithm>
#include <cmath>

#include "tools/soundgen/effects.h"
#include "tools/soundgen/synth.h"

namespace soundgen {

namespace {

constexpr float kBeat = 0.5f;  // seconds per beat
constexpr int kBars = 16;

// Note 69 is 440 Hz and each 12 steps double it, so 45 gives 110 Hz. Dividing by 12.0f keeps the
// fraction that integer division would lose.
float MidiToHz(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

// A mixing view over an interleaved buffer it does not own, so the buffer must outlive it and keep
// its size.
struct Stereo {
  std::vector<float>& buf;
  int rate;
  void Add(size_t frame, float v, float pan) {  // pan -1 left .. +1 right
    // Frames past the end are dropped, not wrapped, so a voice that overran the last bar would be
    // cut off.
    if (frame >= buf.size() / 2) return;
    // Equal-power panning: the squares of both gains sum to 1, so the centre gives each side about
    // 0.707. A pan beyond -1 or 1 would take the root of a negative number.
    const float l = std::sqrt(0.5f * (1 - pan)), r = std::sqrt(0.5f * (1 + pan));
    buf[frame * 2] += v * l;
    buf[frame * 2 + 1] += v * r;
  }
};

void Kick(Stereo& out, size_t at) {
  float phase = 0;
  for (size_t i = 0; i < static_cast<size_t>(0.3f * out.rate); ++i) {
    const float t = static_cast<float>(i) / out.rate;
    // The pitch dives from 170 Hz towards 50, summed as a phase to stay smooth.
    phase += (50 + 120 * std::exp(-t / 0.03f)) / out.rate;
    out.Add(at + i, 0.9f * Sine(phase) * Ad(t, 0.001f, 0.12f), 0);
  }
}

void Snare(Stereo& out, size_t at, Noise& rng) {
  Biquad bp;
  // A new filter for each hit means no ringing carries over from the previous one.
  bp.BandPass(static_cast<float>(out.rate), 1800, 0.8f);
  for (size_t i = 0; i < static_cast<size_t>(0.25f * out.rate); ++i) {
    const float t = static_cast<float>(i) / out.rate;
    out.Add(at + i, (0.7f * bp.Run(rng.White()) + 0.3f * Sine(190 * t)) * Ad(t, 0.001f, 0.07f), 0.1f);
  }
}

void Hat(Stereo& out, size_t at, Noise& rng, float level) {
  Biquad hp;
  hp.HighPass(static_cast<float>(out.rate), 7000, 0.7f);
  for (size_t i = 0; i < static_cast<size_t>(0.06f * out.rate); ++i) {
    const float t = static_cast<float>(i) / out.rate;
    out.Add(at + i, level * hp.Run(rng.White()) * Ad(t, 0.0005f, 0.015f), 0.45f);
  }
}

void Bass(Stereo& out, size_t at, float seconds, int note) {
  const float f = MidiToHz(note);
  Biquad lp;
  lp.LowPass(static_cast<float>(out.rate), 700, 1.5f);
  for (size_t i = 0; i < static_cast<size_t>(seconds * out.rate); ++i) {
    const float t = static_cast<float>(i) / out.rate;
    // tanh squashes the overdriven mix into -1 to 1, adding harmonics. The low-pass has to follow
    // it, to tame what the distortion adds.
    const float v = std::tanh(3.0f * (Saw(f * t) + 0.5f * Square(f * 0.5f * t)));
    out.Add(at + i, 0.35f * lp.Run(v) * Ad(t, 0.004f, 0.4f), -0.1f);
  }
}

void Chord(Stereo& out, size_t at, float seconds, int root) {
  // Root, fifth and octave with no third, so the chord is neither major nor minor and survives
  // heavy distortion.
  const int notes[] = {root, root + 7, root + 12};
  Biquad lpL, lpR;
  lpL.LowPass(static_cast<float>(out.rate), 1800, 0.9f);
  lpR.LowPass(static_cast<float>(out.rate), 1700, 0.9f);
  for (size_t i = 0; i < static_cast<size_t>(seconds * out.rate); ++i) {
    const float t = static_cast<float>(i) / out.rate;
    float l = 0, r = 0;
    for (int n : notes) {
      // The sides are detuned by 0.2 percent in opposite directions for width: a 220 Hz note
      // becomes 220.44 on the left and 219.56 on the right.
      l += Saw(MidiToHz(n) * t * 1.002f);
      r += Saw(MidiToHz(n) * t * 0.998f);
    }
    const float env = std::min(1.0f, t / 0.05f) * std::min(1.0f, (seconds - t) / 0.05f) * 0.09f;
    l = lpL.Run(std::tanh(2 * l)) * env;
    r = lpR.Run(std::tanh(2 * r)) * env;
    out.Add(at + i, l, -1.0f);
    out.Add(at + i, r, 1.0f);
  }
}

void Lead(Stereo& out, size_t at, float seconds, int note) {
  const float f = MidiToHz(note);
  for (size_t i = 0; i < static_cast<size_t>(seconds * out.rate); ++i) {
    const float t = static_cast<float>(i) / out.rate;
    // The vibrato grows in over the first 0.2 s, so each note starts steady.
    const float vib = 1 + 0.006f * Sine(5.5f * t) * std::min(1.0f, t / 0.2f);
    const float env = std::min(1.0f, t / 0.02f) * std::min(1.0f, (seconds - t) / 0.04f);
    out.Add(at + i, 0.12f * (Square(f * vib * t, 0.3f) * 0.5f + Sine(f * vib * t)) * env, 0.35f);
  }
}

}  // namespace

std::vector<float> SynthesiseMusicTrack0() {
  const int rate = kMusicRate;
  const size_t frames = static_cast<size_t>(kBars * 4 * kBeat * rate);
  std::vector<float> buf(frames * 2, 0.0f);
  Stereo out{buf, rate};
  Noise rng(4242);
  // At 44,100 Hz a beat is 22,050 frames and an eighth 11,025, both exact, so the grid does not
  // drift from the buffer length.
  const size_t beat = static_cast<size_t>(kBeat * rate);
  const size_t eighth = beat / 2;
  // Chord roots per bar: Am Am F G, Am Am F E, then again with the lead.
  const int roots[8] = {45, 45, 41, 43, 45, 45, 41, 40};
  const int riff[8] = {0, 0, 12, 0, 3, 0, 10, 7};  // bass eighths over the root
  const int lead[16] = {76, 74, 72, 71, 72, 69, 67, 69, 76, 77, 76, 74, 72, 71, 69, 68};
  for (int bar = 0; bar < kBars; ++bar) {
    const size_t barStart = static_cast<size_t>(bar) * 4 * beat;
    const int root = roots[bar % 8];
    for (int b = 0; b < 4; ++b) {
      const size_t at = barStart + b * beat;
      if (b == 0 || b == 2) Kick(out, at);
      // Every second bar gets an extra kick half a beat after the third beat.
      if (b == 2 && bar % 2 == 1) Kick(out, at + eighth);
      if (b == 1 || b == 3) Snare(out, at, rng);
      Hat(out, at, rng, 0.25f);
      Hat(out, at + eighth, rng, 0.15f);
    }
    // Each note fills 90 percent of its eighth, leaving a short gap. In bar 0 the root 45 - 12 =
    // 33 is 55 Hz.
    for (int e = 0; e < 8; ++e) Bass(out, barStart + e * eighth, kBeat * 0.5f * 0.9f, root - 12 + riff[e]);
    Chord(out, barStart, 4 * kBeat * 0.98f, root + 12);
    if (bar >= 8) {
      // Two lead notes per bar over bars 8 to 15 use all 16 entries exactly once.
      const int i = (bar - 8) * 2;
      Lead(out, barStart, 2 * kBeat * 0.95f, lead[i % 16]);
      Lead(out, barStart + 2 * beat, 2 * kBeat * 0.95f, lead[(i + 1) % 16]);
    }
  }
  // One gain for both channels keeps the stereo balance, and it is needed because the summed
  // voices can exceed 1.
  Normalise(buf, 0.85f);
  return buf;
}

}  // namespace soundgen
