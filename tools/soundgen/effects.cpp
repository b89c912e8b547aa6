/*
 * Turns a sound id into finished mono samples. SynthesiseEffect asks GetEffectSpec for the kind,
 * sample rate and loop flag, seeds a noise source from the id, runs the recipe for that kind and
 * then sets the peak level. Recipes use remainders such as id % 5 to vary pitch, length or tone
 * between ids of one kind. Oscillator phases are in cycles: a steady pitch is f * t, while the
 * falling pitches in Ricochet, Explosion and Voice are summed as f / rate per sample. Looping
 * recipes either render extra samples for MakeLoop or wrap their tails round the buffer.
 */
#include "tools/soundgen/effects.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/synth.h"

namespace soundgen {

namespace {

using K = EffectKind;

// Both ends are inclusive. The rows below cover 0 to 270 with no gap or overlap, and edits must
// keep that: GetEffectSpec scans the whole table, so an id in two rows takes the later one and an
// id in none becomes a Gunshot.
struct Range {
  int first, last;
  EffectKind kind;
};

// Which recipe each sound id uses, by what the game plays it for.
constexpr Range kKinds[] = {
    {0, 0, K::LogoDrone},       {1, 1, K::TitleSting},     {2, 2, K::Click},
    {3, 3, K::Hover},           {4, 4, K::ScreenChange},   {5, 5, K::ReverseWhine},
    {6, 53, K::EngineLoop},     {54, 54, K::Swing},        {55, 55, K::Gunshot},
    {56, 57, K::EngineLoop},    {58, 58, K::RoadLoop},     {59, 61, K::Crash},
    {62, 62, K::Ricochet},      {63, 64, K::Explosion},    {65, 65, K::RoadLoop},
    {66, 67, K::Crash},         {68, 69, K::Splat},        {70, 72, K::Grunt},
    {73, 74, K::Hit},           {75, 75, K::Coin},         {76, 76, K::Pickup},
    {77, 77, K::Refuse},        {78, 79, K::Pickup},       {80, 95, K::Scream},
    {96, 97, K::Swing},         {98, 98, K::MeleeLoop},    {99, 99, K::Hit},
    {100, 100, K::Swing},       {101, 101, K::MeleeLoop},  {102, 102, K::Hit},
    {103, 103, K::Swing},       {104, 104, K::GunLoop},    {105, 106, K::Gunshot},
    {107, 107, K::MeleeLoop},   {108, 108, K::Hit},        {109, 111, K::Swing},
    {112, 112, K::MeleeLoop},   {113, 113, K::FireLoop},   {114, 114, K::Gunshot},
    {115, 115, K::Beam},        {116, 123, K::Gunshot},    {124, 124, K::Grunt},
    {125, 126, K::Beam},        {127, 127, K::Swing},      {128, 128, K::Click},
    {129, 129, K::Pickup},      {130, 130, K::Jingle},     {131, 132, K::Hit},
    {133, 133, K::Refuse},      {134, 134, K::Pickup},     {135, 135, K::Beam},
    {136, 137, K::Ricochet},    {138, 140, K::Beam},       {141, 141, K::RoadLoop},
    {142, 142, K::Beam},        {143, 145, K::Explosion},  {146, 146, K::Hit},
    {147, 148, K::Splat},       {149, 149, K::Hit},        {150, 151, K::Ratchet},
    {152, 152, K::Click},       {153, 153, K::Jingle},     {154, 154, K::LoseTone},
    {155, 155, K::Ratchet},     {156, 156, K::Click},      {157, 182, K::EngineLoop},
    {183, 183, K::Pickup},      {184, 185, K::EngineLoop}, {186, 186, K::Hover},
    {187, 187, K::EngineLoop},  {188, 189, K::Grunt},      {190, 191, K::Swing},
    {192, 192, K::MeleeLoop},   {193, 193, K::Hit},        {194, 194, K::Swing},
    {195, 195, K::MeleeLoop},   {196, 196, K::Hit},        {197, 197, K::Swing},
    {198, 198, K::GunLoop},     {199, 200, K::Gunshot},    {201, 201, K::MeleeLoop},
    {202, 202, K::Hit},         {203, 204, K::Swing},      {205, 213, K::Gunshot},
    {214, 214, K::Swing},       {215, 215, K::GunLoop},    {216, 218, K::Pickup},
    {219, 219, K::Gunshot},     {220, 220, K::Beam},       {221, 221, K::Click},
    {222, 222, K::Gunshot},     {223, 223, K::EngineLoop}, {224, 224, K::Coin},
    {225, 225, K::GunLoop},     {226, 226, K::RoadLoop},   {227, 227, K::Hit},
    {228, 231, K::Gunshot},     {232, 232, K::EngineLoop}, {233, 234, K::RoadLoop},
    {235, 235, K::EngineLoop},  {236, 236, K::Ratchet},    {237, 238, K::EngineLoop},
    {239, 239, K::Gunshot},     {240, 240, K::Beam},       {241, 244, K::Gunshot},
    {245, 245, K::Beam},        {246, 246, K::Gunshot},    {247, 248, K::Hit},
    {249, 249, K::MeleeLoop},   {250, 250, K::Gunshot},    {251, 251, K::Hit},
    {252, 252, K::MeleeLoop},   {253, 268, K::EngineLoop}, {269, 269, K::Pickup},
    {270, 270, K::EngineLoop},
};

// Sounds that the game keeps looping although their kind is usually a one-shot.
bool IsLoopedId(int id) {
  // Asked only about kinds that GetEffectSpec does not already loop. Of these ids, 151 is a
  // Ratchet, 221 is a Click that SynthesiseEffect then builds with Ratchet, and the other five are
  // Beams.
  switch (id) {
    case 115: case 125: case 151: case 220: case 221: case 240: case 245:
      return true;
    default:
      return false;
  }
}

// The rate sets the buffer length and also limits the filters, since Biquad clamps its frequency
// to 0.45 of the rate: about 9,922 Hz at 22,050.
int RateFor(EffectKind kind, int id) {
  switch (kind) {
    case K::Ricochet: return 96000;
    case K::Explosion: case K::Beam: return 48000;
    case K::Gunshot: case K::GunLoop: case K::Crash: case K::ScreenChange: case K::TitleSting: return 44100;
    case K::Click: case K::Hover: case K::Grunt: case K::Scream: case K::LogoDrone: case K::ReverseWhine: return 22050;
    // Engines whose id divides by three get the higher rate: id 6 runs at 32,000 and id 7 at
    // 22,050.
    case K::EngineLoop: return (id % 3 == 0) ? 32000 : 22050;
    default: return 32000;
  }
}

// Turns a signal of length loopLen + overlap into a seamless loop of loopLen
// samples by cross-fading the overlap into the start.
std::vector<float> MakeLoop(const std::vector<float>& s, size_t loopLen) {
  // s must hold at least loopLen samples or this unsigned subtraction wraps, and the overlap must
  // not exceed loopLen or the blend below writes past the end of out.
  const size_t overlap = s.size() - loopLen;
  std::vector<float> out(s.begin(), s.begin() + loopLen);
  for (size_t i = 0; i < overlap; ++i) {
    const float a = static_cast<float>(i) / overlap;
    // At i = 0 the result is wholly s[loopLen], the sample that follows the last one kept, so the
    // wrap is continuous. The weight then moves linearly to the loop's own start. The two weights
    // sum to 1, so a tone that repeats exactly every loopLen samples comes through unchanged.
    out[i] = s[i] * a + s[loopLen + i] * (1 - a);
  }
  return out;
}

// The cast drops any fraction of a sample, so lengths round down.
size_t Samples(float seconds, int rate) { return static_cast<size_t>(seconds * rate); }

// ---- Recipes ----

std::vector<float> LogoDrone(int rate) {
  // A dark chord (A1, E2, A2, C3, A3) with a slow swell, softened by a low-pass;
  // every partial and the swell complete whole cycles in the 4-second loop.
  const size_t loopLen = Samples(4.0f, rate);
  std::vector<float> s(loopLen + Samples(0.2f, rate));
  // These are nudged to multiples of 0.25 Hz because only those close in 4 seconds: 130.75 * 4 =
  // 523 cycles. An exact C3 would not.
  const float freqs[] = {55.0f, 82.5f, 110.0f, 130.75f, 220.0f};
  const float amps[] = {0.5f, 0.35f, 0.3f, 0.18f, 0.08f};
  Biquad lp;
  lp.LowPass(static_cast<float>(rate), 900, 0.7f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / rate;
    float v = 0;
    for (int k = 0; k < 5; ++k) v += amps[k] * (0.7f * Sine(freqs[k] * t) + 0.15f * Saw(freqs[k] * t));
    // One swell cycle lasts the whole loop. The quarter-cycle offset starts it at its lowest gain,
    // 0.5, and it reaches 1 at two seconds.
    v *= 0.75f + 0.25f * Sine(0.25f * t - 0.25f);
    s[i] = lp.Run(v);
  }
  return MakeLoop(s, loopLen);
}

std::vector<float> TitleSting(int rate, Noise& rng) {
  const size_t n = Samples(1.6f, rate);
  std::vector<float> s(n);
  const float notes[] = {110.0f, 164.8f, 220.0f, 261.6f, 329.6f};
  Biquad lp;
  lp.LowPass(static_cast<float>(rate), 2500, 0.8f);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / rate;
    float v = 0;
    for (int k = 0; k < 5; ++k) {
      const float start = 0.06f * k;
      // Notes enter 60 ms apart, the last at 0.24 s. The test keeps a note silent until its entry
      // and keeps negative times out of Ad.
      if (t >= start) v += Saw(notes[k] * t) * Ad(t - start, 0.01f, 0.6f) * 0.3f;
    }
    v += rng.White() * Ad(t, 0.002f, 0.08f) * 0.6f;  // a hit on the downbeat
    s[i] = lp.Run(v);
  }
  return s;
}

// pitch scales the noise band and the tone together. Button clicks pass 1.0 to 1.2, and Ratchet
// reuses the recipe with lower values, 0.8 to 0.95.
std::vector<float> Click(int rate, Noise& rng, float pitch) {
  const size_t n = Samples(0.06f, rate);
  std::vector<float> s(n);
  Biquad bp;
  bp.BandPass(static_cast<float>(rate), 3000 * pitch, 2.0f);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / rate;
    s[i] = bp.Run(rng.White()) * Ad(t, 0.0005f, 0.006f) * 3 + Sine(1800 * pitch * t) * Ad(t, 0.0005f, 0.01f) * 0.5f;
  }
  return s;
}

std::vector<float> Hover(int rate) {
  const size_t n = Samples(0.08f, rate);
  std::vector<float> s(n);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / rate;
    s[i] = Sine(1320 * t) * Ad(t, 0.003f, 0.025f);
  }
  return s;
}

std::vector<float> ScreenChange(int rate, Noise& rng) {
  // Filtered noise sweeping up and back down: a whoosh under the fade.
  const size_t n = Samples(0.6f, rate);
  std::vector<float> s(n);
  Biquad bp;
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / rate;
    const float sweep = std::sin(kPi * t / 0.6f);
    // Retuning every 32 samples avoids the trigonometry on each one, and i = 0 is included so the
    // filter is set before its first Run. Squaring the sweep takes the centre from 300 Hz to 3,800
    // and back; a quarter of the way through it is 2,050.
    if (i % 32 == 0) bp.BandPass(static_cast<float>(rate), 300 + 3500 * sweep * sweep, 1.5f);
    s[i] = bp.Run(rng.White()) * sweep + 0.15f * Sine(80 * t) * sweep;
  }
  return s;
}

std::vector<float> ReverseWhine(int rate) {
  const size_t loopLen = Samples(1.0f, rate);
  std::vector<float> s(loopLen + Samples(0.1f, rate));
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / rate;
    // 420, 840 and 3 Hz all complete whole cycles in the one-second loop, so new frequencies here
    // should be whole numbers too. The 3 Hz term shifts the sawtooth by at most 0.02 of a cycle, a
    // slight waver.
    s[i] = 0.6f * Saw(420 * t + 0.02f * Sine(3 * t)) * 0.5f + 0.4f * Sine(840 * t);
  }
  return MakeLoop(s, loopLen);
}

std::vector<float> EngineLoop(int id, int rate, Noise& rng) {
  // A running engine: a low sawtooth at the crank frequency, a firing pulse
  // train on top and exhaust noise, low-passed. Each id gets its own engine.
  const float f0 = 28.0f + static_cast<float>((id * 37) % 41);       // 28..68 Hz
  const int cylinders = 2 + (id % 4) * 2;                              // 2, 4, 6, 8
  const float firing = f0 * cylinders / 2.0f;
  const float rough = 0.15f + 0.1f * static_cast<float>(id % 5);
  const size_t loopLen = Samples(1.0f, rate);
  std::vector<float> s(loopLen + Samples(0.15f, rate));
  Biquad lp, lpNoise;
  lp.LowPass(static_cast<float>(rate), 300 + 20 * static_cast<float>(id % 23), 1.2f);
  lpNoise.LowPass(static_cast<float>(rate), 600, 0.7f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / rate;
    const float cyc = firing * t;
    // Only the fractional part of cyc counts, so the pulse jumps to 1 at each firing and falls to
    // about 0.0025 just before the next.
    const float pulse = std::exp(-6.0f * (cyc - std::floor(cyc)));
    float v = 0.5f * Saw(f0 * t) + 0.8f * pulse * Sine(firing * 2 * t) + 0.4f * Square(f0 * 0.5f * t, 0.3f);
    // Scaling the noise by the pulse makes the exhaust surge with each firing, while the 0.5 keeps
    // some hiss between them.
    v += rough * lpNoise.Run(rng.White()) * (0.5f + pulse);
    s[i] = lp.Run(v);
  }
  return MakeLoop(s, loopLen);
}

std::vector<float> Crash(int rate, Noise& rng, int id) {
  const size_t n = Samples(0.7f, rate);
  std::vector<float> s(n);
  const float base = 300.0f + 60.0f * (id % 5);
  // The ratios are not whole numbers, so the partials sound like struck metal and not like a
  // musical note.
  const float partials[] = {1.0f, 2.76f, 5.4f, 8.93f};
  Biquad lp;
  lp.LowPass(static_cast<float>(rate), 4000, 0.7f);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / rate;
    float v = lp.Run(rng.White()) * Ad(t, 0.001f, 0.07f) * 1.2f;
    // Higher partials die sooner, with decay settings of 0.25, 0.125, 0.083 and 0.0625, so the
    // ring darkens as it fades.
    for (int k = 0; k < 4; ++k) v += Sine(base * partials[k] * t) * Ad(t, 0.001f, 0.25f / (k + 1)) * 0.3f;
    v += Sine(70 * t) * Ad(t, 0.002f, 0.1f) * 0.8f;
    s[i] = v;
  }
  return s;
}

std::vector<float> Ricochet(int rate, Noise& rng, int id) {
  const size_t n = Samples(0.45f, rate);
  std::vector<float> s(n);
  const float f1 = 3200.0f + 300.0f * (id % 3), f2 = 1100.0f;
  float phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / rate;
    const float f = f2 + (f1 - f2) * std::exp(-t / 0.12f) + 40 * Sine(23 * t);
    // The pitch changes on each sample, so the phase is summed; Sine(f * t) would apply the new
    // pitch to all the time already elapsed. For id 62 the glide starts at 3,800 Hz and settles
    // around 1,100.
    phase += f / rate;
    s[i] = Sine(phase) * Ad(t, 0.002f, 0.15f) + rng.White() * Ad(t, 0.0005f, 0.004f);
  }
  return s;
}

std::vector<float> Explosion(int rate, Noise& rng, int id) {
  const float length = 1.4f + 0.2f * (id % 3);
  const size_t n = Samples(length, rate);
  std::vector<float> s(n);
  Biquad lp, lp2;
  float boomPhase = 0;
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / rate;
    // The cutoff falls from 3,200 Hz towards 200, so the blast opens bright and ends as a rumble.
    if (i % 64 == 0) lp.LowPass(static_cast<float>(rate), 200 + 3000 * std::exp(-t / 0.15f), 0.7f);
    const float rumble = lp.Run(rng.White()) * Ad(t, 0.003f, 0.45f);
    // The boom slides from 95 Hz down towards 35, summed as a phase for a smooth glide.
    boomPhase += (35 + 60 * std::exp(-t / 0.2f)) / rate;
    const float boom = Sine(boomPhase) * Ad(t, 0.004f, 0.35f);
    // The second draw happens only when the first passes the threshold, so changing the threshold
    // also shifts the random sequence for the rest of the sound.
    const float crackle = (rng.Unit() > 0.997f ? rng.White() : 0.0f) * Ad(t, 0.05f, 0.5f);
    s[i] = 1.2f * rumble + 0.9f * boom + 0.5f * crackle;
  }
  // Forces a start from silence. It needs a non-empty buffer, which the minimum length of 1.4 s
  // gives.
  s[0] = 0;
  return s;
}

// A voice: glottal sawtooth through three vowel formants.
std::vector<float> Voice(int rate, Noise& rng, float seconds, float startF, float peakF, float endF, float peakAt,
                         const float formants[3], float breath) {
  const size_t n = Samples(seconds, rate);
  std::vector<float> s(n);
  Biquad f[3];
  for (int k = 0; k < 3; ++k) f[k].BandPass(static_cast<float>(rate), formants[k], 6.0f);
  float phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / rate;
    // Pitch rises in a straight line from startF to peakF, then runs to endF at the end of the
    // sound. peakAt must lie strictly between 0 and seconds, as both are used in divisors.
    float pitch = t < peakAt ? startF + (peakF - startF) * t / peakAt
                             : peakF + (endF - peakF) * (t - peakAt) / (seconds - peakAt);
    // A 6 Hz vibrato of 3 percent and a random 1 percent jitter keep the voice from sounding like
    // a plain oscillator.
    pitch *= 1.0f + 0.03f * Sine(6.0f * t) + 0.01f * rng.White();
    phase += pitch / rate;
    const float src = Saw(phase) + breath * rng.White();
    // The formant filters run side by side on the same source, each with its own state, and the
    // higher ones are mixed in more quietly.
    const float v = f[0].Run(src) + 0.7f * f[1].Run(src) + 0.35f * f[2].Run(src);
    // A 30 ms fade-in and a 150 ms fade-out bring both ends to silence; a sound shorter than 0.18
    // s would never reach full level.
    const float env = std::min(1.0f, t / 0.03f) * std::min(1.0f, (seconds - t) / 0.15f);
    s[i] = v * env;
  }
  return s;
}

std::vector<float> Scream(int rate, Noise& rng, int id) {
  static const float vowels[4][3] = {{730, 1090, 2440}, {570, 840, 2410}, {660, 1720, 2410}, {490, 1350, 1690}};
  // The remainders use different divisors so that neighbouring ids do not vary in step. Id 80
  // starts at 455 Hz, peaks at 700 and ends at 240 after 0.9 s.
  const float start = 380.0f + 25.0f * (id % 7);
  const float peak = 700.0f + 40.0f * (id % 5);
  const float seconds = 0.8f + 0.05f * (id % 6);
  return Voice(rate, rng, seconds, start, peak, 240.0f + 10.0f * (id % 4), 0.15f, vowels[id % 4], 0.3f);
}

std::vector<float> Grunt(int rate, Noise& rng, int id) {
  static const float vowels[3][3] = {{570, 840, 2410}, {440, 1020, 2240}, {300, 870, 2240}};
  // Id 124 is a special case, deeper and longer: it goes from 84 Hz up to 98 and down to 70 over
  // 0.9 s. Id 70 goes 144, 168, 120 in 0.28 s.
  const float base = id == 124 ? 70.0f : 120.0f + 12.0f * (id % 5);
  const float seconds = id == 124 ? 0.9f : 0.28f;
  return Voice(rate, rng, seconds, base * 1.2f, base * 1.4f, base, 0.05f, vowels[id % 3], 0.5f);
}

std::vector<float> Swing(int rate, Noise& rng, int id) {
  const float seconds = 0.25f + 0.03f * (id % 3);
  const size_t n = Samples(seconds, rate);
  std::vector<float> s(n);
  Biquad bp;
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / rate;
    const float x = t / seconds;
    // Band centre and loudness follow the same half sine, so the swish is brightest, 2,600 Hz,
    // when it is loudest, at mid-swing.
    if (i % 32 == 0) bp.BandPass(static_cast<float>(rate), 400 + 2200 * std::sin(kPi * x), 2.0f);
    s[i] = bp.Run(rng.White()) * std::sin(kPi * x);
  }
  return s;
}

std::vector<float> MeleeLoop(int rate, Noise& rng, int id) {
  // A motor tool: a buzzing saw-tooth with a grinding rasp.
  const float f = 90.0f + 10.0f * (id % 6);
  const size_t loopLen = Samples(0.5f, rate);
  std::vector<float> s(loopLen + Samples(0.08f, rate));
  Biquad hp;
  hp.HighPass(static_cast<float>(rate), 1500, 0.7f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / rate;
    s[i] = 0.6f * Saw(f * t) * (0.7f + 0.3f * Square(f * 0.25f * t)) + 0.4f * hp.Run(rng.White()) * (0.5f + 0.5f * Sine(23 * t));
  }
  return MakeLoop(s, loopLen);
}

std::vector<float> GunshotCore(int rate, Noise& rng, int id, float seconds) {
  const size_t n = Samples(seconds, rate);
  std::vector<float> s(n);
  Biquad lp;
  // Brightness, thump and decay repeat every 6, 4 and 5 ids, so the same trio returns only after
  // 60 ids. Id 55 gets 3,200 Hz, 135 Hz and 0.03.
  const float bright = 2500.0f + 700.0f * (id % 6);
  lp.LowPass(static_cast<float>(rate), bright, 0.7f);
  const float thump = 90.0f + 15.0f * (id % 4);
  const float decay = 0.03f + 0.01f * (id % 5);
  float phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / rate;
    // The thump starts at three times its pitch and drops within some tens of milliseconds, which
    // gives the shot its punch: 405 Hz to 135 for id 55.
    phase += thump * (1 + 2 * std::exp(-t / 0.01f)) / rate;
    s[i] = 1.3f * lp.Run(rng.White()) * Ad(t, 0.0003f, decay) + 0.7f * Sine(phase) * Ad(t, 0.0005f, 0.05f) +
           0.2f * rng.White() * Ad(t, 0.0001f, 0.002f);
  }
  return s;
}

std::vector<float> GunLoop(int rate, Noise& rng, int id) {
  // Rounds at a steady cadence: the loop holds a whole number of them.
  const int rounds = 6;
  const size_t loopLen = Samples(0.5f, rate);
  // At 44,100 Hz the loop is 22,050 samples, which divides exactly into six gaps of 3,675. A count
  // that does not divide evenly would leave a longer gap at the wrap.
  const size_t gap = loopLen / rounds;
  std::vector<float> s(loopLen, 0.0f);
  for (int r = 0; r < rounds; ++r) {
    const std::vector<float> shot = GunshotCore(rate, rng, id + r, 0.12f);
    // A shot of 0.12 s outlasts the 83 ms gap, so shots are added together. The modulo carries the
    // last tail into the start of the loop, which is why no cross-fade is needed here.
    for (size_t i = 0; i < shot.size(); ++i) s[(r * gap + i) % loopLen] += shot[i];
  }
  return s;
}

std::vector<float> FireLoop(int rate, Noise& rng) {
  const size_t loopLen = Samples(1.0f, rate);
  std::vector<float> s(loopLen + Samples(0.1f, rate));
  Biquad lp, bp;
  lp.LowPass(static_cast<float>(rate), 500, 0.7f);
  bp.BandPass(static_cast<float>(rate), 2500, 3.0f);
  float pop = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (rng.Unit() > 0.9985f) pop = 1.0f;
    // The decay is per sample, so its duration depends on the rate: at 32,000 Hz a pop halves in
    // about 138 samples, or 4 ms.
    pop *= 0.995f;
    s[i] = 0.8f * lp.Run(rng.White()) + 0.9f * pop * bp.Run(rng.White());
  }
  return MakeLoop(s, loopLen);
}

std::vector<float> Hit(int rate, Noise& rng, int id) {
  const size_t n = Samples(0.3f, rate);
  std::vector<float> s(n);
  Biquad lp;
  lp.LowPass(static_cast<float>(rate), 1200, 0.7f);
  const float f = 70.0f + 12.0f * (id % 6);
  float phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / rate;
    // The pitch starts at twice f and falls to f, so id 73 drops from 164 Hz towards 82.
    phase += f * (1 + std::exp(-t / 0.03f)) / rate;
    s[i] = Sine(phase) * Ad(t, 0.001f, 0.08f) + 0.6f * lp.Run(rng.White()) * Ad(t, 0.0005f, 0.03f);
  }
  return s;
}

std::vector<float> Splat(int rate, Noise& rng, int id) {
  const size_t n = Samples(0.4f, rate);
  std::vector<float> s(n);
  Biquad lp;
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / rate;
    // The cutoff swings between 300 and 1,200 Hz 18 times a second for a wet wobble. The id only
    // shifts where in the swing it starts, so ids ten apart begin alike.
    if (i % 32 == 0) lp.LowPass(static_cast<float>(rate), 300 + 900 * (0.5f + 0.5f * Sine(18 * t + 0.1f * id)), 3.0f);
    s[i] = lp.Run(rng.White()) * Ad(t, 0.002f, 0.12f) + 0.5f * Sine(60 * t) * Ad(t, 0.001f, 0.05f);
  }
  return s;
}

std::vector<float> Tones(int rate, const std::vector<float>& notes, float step, float decay, float bright) {
  // The extra four decays leave room for the last note to die away. Coin lasts 0.07 * 2 + 0.12 * 4
  // = 0.62 s.
  const size_t n = Samples(step * notes.size() + decay * 4, rate);
  std::vector<float> s(n, 0.0f);
  for (size_t k = 0; k < notes.size(); ++k) {
    const size_t start = Samples(step * k, rate);
    for (size_t i = start; i < n; ++i) {
      // Time restarts at each note's entry, so every note gets a full attack, and it rings on
      // under the later ones to the end of the buffer.
      const float t = static_cast<float>(i - start) / rate;
      s[i] += (Sine(notes[k] * t) + bright * Square(notes[k] * t) * 0.3f) * Ad(t, 0.003f, decay);
    }
  }
  return s;
}

std::vector<float> Ratchet(int rate, Noise& rng, int id, bool loop) {
  // Clicks in a steady train (a reel turning, a cylinder spinning, a reload).
  const float seconds = loop ? 0.5f : 0.6f;
  const int clicks = loop ? 8 : 9;
  const size_t n = Samples(seconds, rate);
  std::vector<float> s(n, 0.0f);
  for (int c = 0; c < clicks; ++c) {
    // Built anew for each click, so the shared noise source gives every one a slightly different
    // grain.
    const std::vector<float> click = Click(rate, rng, 0.8f + 0.05f * (id % 4));
    // Looped clicks are evenly spaced so the wrap keeps the beat. One-shot clicks follow a square
    // root and speed up: the first gap is 180 ms and the last about 33 ms. The factor 0.9 leaves
    // room for the final click to finish before the end.
    const size_t at = loop ? n * c / clicks : static_cast<size_t>(n * 0.9f * std::sqrt(static_cast<float>(c) / clicks));
    for (size_t i = 0; i < click.size(); ++i) s[(at + i) % n] += click[i];
  }
  return s;
}

std::vector<float> RoadLoop(int rate, Noise& rng, int id) {
  // Rumble and grind: low noise with a wobble; ambient loops are softer and wider.
  const size_t loopLen = Samples(1.0f, rate);
  std::vector<float> s(loopLen + Samples(0.12f, rate));
  Biquad lp, bp;
  // Of the ids mapped to this recipe, 233 and 234 get the wider 900 Hz rumble; the others stay
  // under 250 Hz.
  lp.LowPass(static_cast<float>(rate), id >= 233 ? 900.0f : 250.0f, 0.9f);
  bp.BandPass(static_cast<float>(rate), 1800 + 100 * (id % 5), 4.0f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / rate;
    const float grind = id == 141 ? 0.6f : 0.2f;
    s[i] = lp.Run(rng.White()) * (0.8f + 0.2f * Sine(7 * t)) + grind * bp.Run(rng.White());
  }
  return MakeLoop(s, loopLen);
}

std::vector<float> Beam(int rate, Noise& rng, int id, bool loop) {
  const float f = 180.0f + 40.0f * (id % 7);
  const size_t loopLen = Samples(loop ? 0.5f : 0.45f, rate);
  // A one-shot needs no overlap, as it skips MakeLoop and returns the buffer as rendered.
  std::vector<float> s(loopLen + (loop ? Samples(0.05f, rate) : 0));
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / rate;
    const float wob = 1 + 0.05f * Sine(11 * t);
    float v = 0.5f * Square(f * wob * t, 0.25f) + 0.4f * Sine(f * 3.01f * t) + 0.1f * rng.White();
    // Only the one-shot fades and warbles. The warble's phase is 1500t - 2000t², so its momentary
    // rate is 1500 - 4000t Hz: it slows to zero at 0.375 s and then picks up again.
    if (!loop) v *= Ad(t, 0.01f, 0.15f) * (1 + 0.5f * Sine((1500 - 2000 * t) * t));
    s[i] = v;
  }
  return loop ? MakeLoop(s, loopLen) : s;
}

}  // namespace

EffectSpec GetEffectSpec(int id) {
  // Fallback for an id outside the table, such as -1 or 271: a one-shot Gunshot at 44,100 Hz.
  EffectKind kind = K::Gunshot;
  for (const Range& r : kKinds)
    if (id >= r.first && id <= r.last) kind = r.kind;
  bool loop = false;
  switch (kind) {
    case K::LogoDrone: case K::ReverseWhine: case K::EngineLoop: case K::MeleeLoop: case K::GunLoop:
    case K::FireLoop: case K::RoadLoop:
      loop = true;
      break;
    default:
      loop = IsLoopedId(id);
  }
  return {kind, RateFor(kind, id), loop};
}

std::vector<float> SynthesiseEffect(int id) {
  const EffectSpec spec = GetEffectSpec(id);
  const int rate = spec.rate;
  // The noise seed depends on the id alone, so a sound does not change with the order in which
  // effects are built.
  Noise rng(static_cast<uint32_t>(id) + 1);
  std::vector<float> s;
  switch (spec.kind) {
    case K::LogoDrone: s = LogoDrone(rate); break;
    case K::TitleSting: s = TitleSting(rate, rng); break;
    case K::Click:
      s = spec.loop ? Ratchet(rate, rng, id, true) : Click(rate, rng, 1.0f + 0.1f * (id % 3));
      break;
    case K::Hover: s = Hover(rate); break;
    case K::ScreenChange: s = ScreenChange(rate, rng); break;
    case K::ReverseWhine: s = ReverseWhine(rate); break;
    case K::EngineLoop: s = EngineLoop(id, rate, rng); break;
    case K::Crash: s = Crash(rate, rng, id); break;
    case K::Ricochet: s = Ricochet(rate, rng, id); break;
    case K::Explosion: s = Explosion(rate, rng, id); break;
    case K::Grunt: s = Grunt(rate, rng, id); break;
    case K::Scream: s = Scream(rate, rng, id); break;
    case K::Swing: s = Swing(rate, rng, id); break;
    case K::MeleeLoop: s = MeleeLoop(rate, rng, id); break;
    case K::Gunshot: s = GunshotCore(rate, rng, id, 0.35f); break;
    case K::GunLoop: s = GunLoop(rate, rng, id); break;
    case K::FireLoop: s = FireLoop(rate, rng); break;
    case K::Hit: s = Hit(rate, rng, id); break;
    case K::Splat: s = Splat(rate, rng, id); break;
    // Both notes rise together, keeping a 3 to 2 ratio: id 76 plays 680 and 1,020 Hz.
    case K::Pickup: s = Tones(rate, {660.0f + 20 * (id % 5), 990.0f + 30 * (id % 5)}, 0.06f, 0.05f, 0.2f); break;
    case K::Refuse: s = Tones(rate, {110.0f, 104.0f}, 0.12f, 0.06f, 1.0f); break;
    case K::Coin: s = Tones(rate, {1568.0f, 2093.0f}, 0.07f, 0.12f, 0.1f); break;
    case K::Jingle: s = Tones(rate, {523.3f, 659.3f, 784.0f, 1046.5f}, 0.09f, 0.15f, 0.3f); break;
    case K::LoseTone: s = Tones(rate, {392.0f, 349.2f, 311.1f, 233.1f}, 0.16f, 0.12f, 0.6f); break;
    case K::Ratchet: s = Ratchet(rate, rng, id, spec.loop); break;
    case K::RoadLoop: s = RoadLoop(rate, rng, id); break;
    case K::Beam: s = Beam(rate, rng, id, spec.loop); break;
  }
  // Recipes may stop while still audible, so the last 10 ms are faded to avoid a click. Loops are
  // left alone, because a fade would put a dip at the wrap.
  if (!spec.loop) FadeEdges(s, rate, 0.0f, 0.01f);
  // Comes last so that the peak is measured on the samples actually returned; recipes can
  // therefore mix their layers above 1 freely.
  Normalise(s, 0.9f);
  return s;
}

}  // namespace soundgen
