/*
 * Synthesises the 16-bit samples of one sound row and passes them to the Ogg Vorbis encoder.
 * EncodeSound calls SynthesiseSound, which picks Music or Clip by the row's music flag. Each seeds
 * its own generator from the row number, so a row gives the same samples on every run and calls
 * share no changing state. Music mixes its instruments frame by frame into two interleaved
 * channels, while Clip adds syllables into a floating-point buffer, scales it to its peak and
 * returns one channel.
 */
#include "tools/assetgen/audio.h"

#include <algorithm>
#include <cmath>

#include "tools/common/ogg_encode.h"

namespace assetgen {

namespace {

constexpr double kTau = 6.283185307179586;

// A xorshift generator. A state of 0 could never leave 0, and the added constant keeps seed 0 away
// from it. unit() takes the low 24 bits, giving 0 up to but not including 1; noise() stretches
// that to -1..1.
struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed * 2654435761u + 12345u) {}
  uint32_t next() {
    s ^= s << 13, s ^= s >> 17, s ^= s << 5;
    return s;
  }
  double unit() { return (next() & 0xFFFFFF) / double(0x1000000); }
  double noise() { return unit() * 2 - 1; }
};

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// One bar-based loop: drums, bass and a lead over a four-chord progression.
// The length is a whole number of bars so the track loops without a seam.
std::vector<int16_t> Music(const SoundRow& row) {
  const int rate = row.rate;
  Rng rng(uint32_t(row.number) * 97 + 1);
  double bpm = row.style == "boss" ? 150 : row.style == "special" ? 140 : row.style == "tutorial" ? 100
               : row.style == "road" ? 112 + (row.number % 5) * 8 : 90 + (row.number % 4) * 10;
  double beat = 60.0 / bpm;
  // Rounds to the nearest whole bar, with at least one. At 120 bpm a bar lasts 2 seconds, so a
  // 60-second row gets 30 bars and a 61.5-second row gets 31.
  int bars = std::max(1, int(row.seconds / (4 * beat) + 0.5));
  size_t frames = size_t(bars * 4 * beat * rate);
  bool minor = row.style != "tutorial" && (row.number % 3 != 0);
  int root = 40 + int(rng.next() % 8);
  static const int kMajor[4] = {0, 5, 7, 5}, kMinor[4] = {0, 8, 3, 10};
  const int* prog = minor ? kMinor : kMajor;
  static const int kScaleMinor[5] = {0, 3, 5, 7, 10}, kScaleMajor[5] = {0, 2, 4, 7, 9};
  const int* scale = minor ? kScaleMinor : kScaleMajor;
  int leadPattern[16];
  // Values run from -1 to 7. From 5 up the scale is reused an octave higher: 6 in minor is
  // scale[1] + 12 = 15 semitones above the lead's base. The draws share one generator, so
  // reordering them changes the whole track.
  for (int& n : leadPattern) n = int(rng.next() % 9) - 1;  // -1: rest
  std::vector<int16_t> out(frames * 2);
  double bassPhase = 0, leadPhase = 0;
  for (size_t i = 0; i < frames; ++i) {
    double t = double(i) / rate;
    double inBeat = std::fmod(t, beat) / beat;
    int beatIndex = int(t / beat);
    int bar = beatIndex / 4;
    int chord = root + prog[bar % 4];
    // Drums: kick on every beat, snare on 2 and 4, hats on the eighths.
    double tb = std::fmod(t, beat);
    double kick = std::sin(kTau * (50 + 80 * std::exp(-tb * 30)) * tb) * std::exp(-tb * 9);
    double snare = (beatIndex % 2 == 1) ? rng.noise() * std::exp(-tb * 22) * 0.5 : 0.0;
    double th = std::fmod(t, beat / 2);
    double hat = rng.noise() * std::exp(-th * 90) * 0.18;
    // Bass: the chord root in eighths, a softened square.
    double bassHz = NoteHz(chord - 12 + ((int(t / (beat / 2)) % 4 == 3) ? 7 : 0));
    // The phase is accumulated rather than computed from t, so the wave stays continuous when the
    // note changes; a jump in phase would be heard as a click.
    bassPhase += bassHz / rate;
    double bass = std::tanh(3 * std::sin(kTau * bassPhase)) * 0.35 * (0.6 + 0.4 * std::exp(-std::fmod(t, beat / 2) * 8));
    // Lead: sixteenth steps of the scale, a triangle with an envelope.
    int step = int(t / (beat / 4)) % 16;
    double lead = 0;
    if (leadPattern[step] >= 0) {
      int n = chord + 12 + scale[leadPattern[step] % 5] + (leadPattern[step] >= 5 ? 12 : 0);
      leadPhase += NoteHz(n) / rate;
      double ph = leadPhase - std::floor(leadPhase);
      double tri = 4 * std::fabs(ph - 0.5) - 1;
      lead = tri * 0.22 * std::exp(-std::fmod(t, beat / 4) * 10);
    }
    double pad = 0;
    for (int k : {0, minor ? 3 : 4, 7}) pad += std::sin(kTau * NoteHz(chord + 12 + k) * t) * 0.05;
    double drums = kick * 0.6 + snare + hat;
    double l = drums + bass + lead * 0.8 + pad;
    double r = drums + bass + lead * 0.5 + pad * 1.2;
    (void)inBeat;
    // The clamp comes before the cast because a value outside the int16_t range would not convert
    // properly; 32000 then stays below the limit of 32767.
    out[2 * i] = int16_t(std::clamp(l * 0.55, -1.0, 1.0) * 32000);
    out[2 * i + 1] = int16_t(std::clamp(r * 0.55, -1.0, 1.0) * 32000);
  }
  return out;
}

// Speech-like babble: syllables of a voiced source through two vowel formants,
// with noisy consonants between them and a falling intonation.
std::vector<int16_t> Clip(const SoundRow& row) {
  const int rate = row.rate;
  Rng rng(uint32_t(row.number) * 131 + 7);
  double f0 = row.style == "boss" ? 75 : row.style == "narrator" ? 150 : 105 + (row.number % 7) * 12;
  size_t frames = size_t(row.seconds * rate);
  std::vector<double> sig(frames, 0.0);
  static const double kFormants[5][2] = {{730, 1090}, {530, 1840}, {270, 2290}, {570, 840}, {300, 870}};
  double t = 0.15;
  double phase = 0;
  // A syllable takes at most 0.04 + 0.26 = 0.3 seconds, so one begun before this limit still ends
  // within the clip. Rows of 0.45 seconds or less get no syllable and stay silent.
  while (t < row.seconds - 0.3) {
    double syl = 0.12 + rng.unit() * 0.14;
    const double* fm = kFormants[rng.next() % 5];
    // Consonant: a short noise burst.
    size_t c0 = size_t(t * rate), c1 = std::min(frames, size_t((t + 0.04) * rate));
    for (size_t i = c0; i < c1; ++i) sig[i] += rng.noise() * 0.15;
    t += 0.04;
    // Vowel: two-pole resonators over a pulse train.
    double y1[2] = {0, 0}, y2[2] = {0, 0};
    size_t v0 = size_t(t * rate), v1 = std::min(frames, size_t((t + syl) * rate));
    for (size_t i = v0; i < v1; ++i) {
      double tt = double(i) / rate;
      double pitch = f0 * (1.15 - 0.25 * tt / row.seconds) * (1 + 0.05 * std::sin(tt * 7));
      phase += pitch / rate;
      // High for a tenth of each period and slightly negative for the rest, so the average is
      // close to zero: 0.1 x 1.0 - 0.9 x 0.11 = 0.001.
      double src = (phase - std::floor(phase)) < 0.1 ? 1.0 : -0.11;
      double env = std::sin(3.14159 * double(i - v0) / double(std::max<size_t>(1, v1 - v0)));
      double s = 0;
      for (int k = 0; k < 2; ++k) {
        double fr = fm[k], bw = 90 + 40 * k;
        // The bandwidth sets the pole radius and the formant frequency its angle. The radius stays
        // below 1, so the resonator's ringing dies away.
        double rr = std::exp(-3.14159 * bw / rate), th = kTau * fr / rate;
        double y = (1 - rr) * src + 2 * rr * std::cos(th) * y1[k] - rr * rr * y2[k];
        y2[k] = y1[k], y1[k] = y;
        s += y * (k ? 0.6 : 1.0);
      }
      sig[i] += s * env * 0.5;
    }
    t += syl;
    if (rng.unit() < 0.2) t += 0.15;  // a pause between words
  }
  // Starts just above zero so that a silent clip divides 0 by a small number instead of by 0.
  double peak = 1e-9;
  for (double v : sig) peak = std::max(peak, std::fabs(v));
  std::vector<int16_t> out(frames);
  for (size_t i = 0; i < frames; ++i) out[i] = int16_t(sig[i] / peak * 0.8 * 32000);
  return out;
}

}  // namespace

std::vector<int16_t> SynthesiseSound(const SoundRow& row) { return row.music ? Music(row) : Clip(row); }

std::vector<uint8_t> EncodeSound(const SoundRow& row) {
  // The sample count fits only if the row's channels are 2 for music and 1 for a clip, since the
  // synthesis does not look at that field.
  return tools::EncodeOggVorbis(SynthesiseSound(row), row.channels, row.rate, 0.1f, 0x47560000 + row.row);
}

}  // namespace assetgen
