// Helpers of the audio tests: environment scopes, OpenAL driver choice (null, the
// wave-file writer, none), captured error boxes, WAV decoding and signal measures.
//
// OpenAL Soft reads its driver list and configuration when the library is loaded;
// the audio module unloads it at shut-down, so each test can pick its own driver
// by setting the environment before StartAudio.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace audiotest {

// Sets (or, with null, removes) an environment variable for the scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  bool had_ = false;
  std::string old_;
};

// A fresh folder under the system temp folder, removed with its content.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Captures the error boxes while it lives.
class BoxCapture {
 public:
  BoxCapture();
  ~BoxCapture();
  std::vector<std::pair<std::string, std::string>> boxes;  // caption, text
};

struct Wav {
  int rate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved
  size_t frames() const { return channels ? samples.size() / channels : 0; }
};
// Reads a 16-bit PCM WAV file (the sizes in the header are not trusted: the data
// chunk runs to the end of the file). False when the file is not such a WAV.
bool ReadWav(const std::string& path, Wav& out);

// Writes an OpenAL Soft configuration naming the wave writer's output file:
// stereo, 16-bit, 44,100 Hz, no HRTF, plain pan-pot stereo.
std::string WriteWaveConfig(const std::string& folder, const std::string& wavPath);

// Non-silent stretches of the output: [first, last] frame indexes of runs of
// frames with any sample beyond `threshold`, split by at least `gapFrames` quiet
// frames.
struct SoundRun {
  size_t first, last;
  size_t length() const { return last - first + 1; }
};
std::vector<SoundRun> FindRuns(const Wav& w, int threshold, size_t gapFrames);
// Sum of squares of one channel over [first, last].
double Energy(const Wav& w, int channel, size_t first, size_t last);
int PeakAbs(const Wav& w, size_t first, size_t last);

// Calls UpdateAudio every 10 ms for the given real time, and on until the device
// has mixed as much output.
void PumpAudio(double seconds);
// Seconds of output the open device has mixed, by OpenAL Soft's device clock;
// negative when no device is open or it keeps no clock.
double DeviceMixedSeconds();
// Calls UpdateAudio until the device has mixed `seconds` more output: a stretch of
// the output, where a loaded machine stretches real time and the mixer's lag
// changes. Without a device clock it waits that real time.
void PumpUntilMixed(double seconds);
// Waits (calling UpdateAudio) until pred() holds or the time runs out.
template <typename Pred>
bool WaitFor(Pred pred, double seconds);

// Decoded length in frames and rate of built-in effect `id` (walks the table).
bool BuiltInEffectInfo(int id, int64_t& frames, int& rate);
// The bytes of built-in effect `id`'s Ogg stream.
std::vector<uint8_t> BuiltInEffectStream(int id);

}  // namespace audiotest

#include "engine/audio/audio.h"
#include "platform/platform.h"

template <typename Pred>
bool audiotest::WaitFor(Pred pred, double seconds) {
  const int steps = static_cast<int>(seconds * 100);
  for (int i = 0; i < steps; ++i) {
    if (pred()) return true;
    UpdateAudio();
    plat::SleepMs(10);
  }
  return pred();
}
