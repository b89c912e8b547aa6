/*
 * Prepares a controlled setting for the audio tests, paces them against the device's own clock,
 * and measures what the device wrote. A test creates its scope objects first, starts audio and
 * pumps it, then shuts audio down before ReadWav parses the recording for the run, energy and peak
 * measures. The scope objects undo their changes in their destructors. Both pumps rely on
 * DeviceMixedSeconds and fall back to wall time when it is negative. Expected lengths and rates
 * come from the Ogg headers of the built-in effects.
 */
#include "tests/audio/audio_test_support.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/builtin_data.h"
#include "engine/audio/audio_device_list.h"
#include "tests/support/file_bytes.h"

#include <AL/alext.h>

namespace audiotest {

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
  // The old value is copied because a later setenv can invalidate getenv's pointer. had_ keeps a
  // variable that was set but empty apart from one that was absent.
  if (const char* old = std::getenv(name)) {
    had_ = true;
    old_ = old;
  }
  if (value != nullptr)
    setenv(name, value, 1);
  else
    unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
  if (had_)
    setenv(name_.c_str(), old_.c_str(), 1);
  else
    unsetenv(name_.c_str());
}

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "gv_audio_XXXXXX").string();
  // mkdtemp fills in the X's in place, hence the writable string. On failure path_ stays empty,
  // which callers can test and the destructor skips.
  if (mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

BoxCapture::BoxCapture() {
  // The hook keeps a pointer to this object, so the object must stay at its address until the
  // destructor clears the hook.
  plat::SetMessageBoxHook([this](const char* caption, const char* text) { boxes.emplace_back(caption, text); });
}

BoxCapture::~BoxCapture() { plat::SetMessageBoxHook(nullptr); }

namespace {
// The top byte is widened before its shift because 0x80 or more would not fit a signed int. Bytes
// 44 AC 00 00 give 0xAC44, or 44100.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

bool ReadWav(const std::string& path, Wav& out) {
  const std::vector<uint8_t> d = testfiles::ReadFileBytes(path);
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0) return false;
  size_t pos = 12;
  bool haveFormat = false;
  while (pos + 8 <= d.size()) {
    const uint32_t size = Le32(&d[pos + 4]);
    if (std::memcmp(&d[pos], "fmt ", 4) == 0 && pos + 8 + 16 <= d.size()) {
      const uint16_t format = Le16(&d[pos + 8]);
      out.channels = Le16(&d[pos + 10]);
      out.rate = static_cast<int>(Le32(&d[pos + 12]));
      const uint16_t bits = Le16(&d[pos + 22]);
      // Plain PCM or the extensible header with 16-bit samples.
      if ((format != 1 && format != 0xFFFE) || bits != 16) return false;
      haveFormat = true;
    } else if (std::memcmp(&d[pos], "data", 4) == 0) {
      if (!haveFormat || out.channels <= 0) return false;
      const size_t start = pos + 8;
      const size_t count = (d.size() - start) / 2;
      // Drops a trailing partial frame: 7 stereo samples become 6.
      out.samples.resize(count - count % out.channels);
      for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = static_cast<int16_t>(Le16(&d[start + 2 * i]));
      return true;
    }
    // RIFF pads odd-sized chunks to an even length, so a 5-byte body advances 8 + 5 + 1 = 14
    // bytes.
    pos += 8 + size + (size & 1);
  }
  return false;
}

std::string WriteWaveConfig(const std::string& folder, const std::string& wavPath) {
  const std::string conf = folder + "/alsoft.conf";
  std::ofstream out(conf);
  // Dither stays off because its noise would fill the silence, and a search with threshold 0
  // counts any nonzero sample as sound.
  out << "[general]\n"
      << "drivers = wave\n"
      << "channels = stereo\n"
      << "sample-type = int16\n"
      << "frequency = 44100\n"
      << "hrtf = false\n"
      << "stereo-encoding = panpot\n"
      << "dither = false\n"
      << "[wave]\n"
      << "file = " << wavPath << "\n";
  return conf;
}

// Only loud frames move a run's end, so trailing quiet is excluded. With gapFrames 3 and loud
// frames 2, 3, 5 and 9, the lone quiet frame 4 is bridged while 6 to 8 close the run, giving [2,
// 5] and [9, 9].
std::vector<SoundRun> FindRuns(const Wav& w, int threshold, size_t gapFrames) {
  std::vector<SoundRun> runs;
  bool in = false;
  size_t quiet = 0;
  for (size_t f = 0; f < w.frames(); ++f) {
    bool loud = false;
    for (int c = 0; c < w.channels; ++c)
      if (std::abs(static_cast<int>(w.samples[f * w.channels + c])) > threshold) loud = true;
    if (loud) {
      if (!in) {
        runs.push_back({f, f});
        in = true;
      }
      runs.back().last = f;
      quiet = 0;
    } else if (in && ++quiet >= gapFrames) {
      in = false;
    }
  }
  return runs;
}

double Energy(const Wav& w, int channel, size_t first, size_t last) {
  double e = 0;
  for (size_t f = first; f <= last && f < w.frames(); ++f) {
    // Squaring in double avoids integer overflow: two squares of -32768 already exceed a 32-bit
    // int.
    const double v = w.samples[f * w.channels + channel];
    e += v * v;
  }
  return e;
}

int PeakAbs(const Wav& w, size_t first, size_t last) {
  int p = 0;
  for (size_t f = first; f <= last && f < w.frames(); ++f)
    for (int c = 0; c < w.channels; ++c) p = std::max(p, std::abs(static_cast<int>(w.samples[f * w.channels + c])));
  return p;
}

double DeviceMixedSeconds() {
  const AudioEntryPoints& al = AL();
  if (al.alcGetCurrentContext == nullptr) return -1;
  ALCcontext* context = al.alcGetCurrentContext();
  ALCdevice* device = context ? al.alcGetContextsDevice(context) : nullptr;
  if (device == nullptr || !al.alcIsExtensionPresent(device, "ALC_SOFT_device_clock")) return -1;
  // This extension function is not in the AudioEntryPoints table, so it is looked up on the
  // device.
  const auto clock =
      reinterpret_cast<LPALCGETINTEGER64VSOFT>(al.alcGetProcAddress(device, "alcGetInteger64vSOFT"));
  if (clock == nullptr) return -1;
  ALCint64SOFT ns = 0;
  clock(device, ALC_DEVICE_CLOCK_SOFT, 1, &ns);
  return static_cast<double>(ns) * 1e-9;
}

// The mixer runs on its own thread: on a loaded machine it can fall behind and
// then catch up in a burst, which squeezes what the tests spaced out by the wall
// clock into adjacent output. So the pump lasts both the wall time and until the
// device has mixed as much output (with a generous cap if the mixer stalls).
void PumpAudio(double seconds) {
  const double mixedAtStart = DeviceMixedSeconds();
  const auto start = std::chrono::steady_clock::now();
  const auto wall = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  const int steps = static_cast<int>(seconds * 100);
  for (int i = 0; i < steps; ++i) {
    UpdateAudio();
    plat::SleepMs(10);
  }
  if (mixedAtStart < 0) return;
  while (DeviceMixedSeconds() - mixedAtStart < seconds && wall() < seconds + 30.0) {
    UpdateAudio();
    plat::SleepMs(10);
  }
}

// Unlike PumpAudio, this sets no minimum wall time when a clock exists, and its shorter sleep
// reduces the overshoot.
void PumpUntilMixed(double seconds) {
  const double mixedAtStart = DeviceMixedSeconds();
  const auto start = std::chrono::steady_clock::now();
  const auto wall = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  if (mixedAtStart < 0) {
    while (wall() < seconds) {
      UpdateAudio();
      plat::SleepMs(2);
    }
    return;
  }
  while (DeviceMixedSeconds() - mixedAtStart < seconds && wall() < seconds + 30.0) {
    UpdateAudio();
    plat::SleepMs(2);
  }
}

// Each table entry is a 4-byte length followed by its stream, so reaching an entry means stepping
// over those before it. With lengths 10 and 20, entry 2 starts at 14 + 24 = 38. An id outside 0 to
// 270 yields an empty vector.
std::vector<uint8_t> BuiltInEffectStream(int id) {
  const uint8_t* p = kSoundEffectData.data;
  size_t pos = 0;
  for (int n = 0; n < 271 && pos + 4 <= kSoundEffectData.size; ++n) {
    const uint32_t len = Le32(p + pos);
    if (n == id) return std::vector<uint8_t>(p + pos + 4, p + pos + 4 + len);
    pos += 4 + len;
  }
  return {};
}

bool BuiltInEffectInfo(int id, int64_t& frames, int& rate) {
  const std::vector<uint8_t> s = BuiltInEffectStream(id);
  if (s.size() < 64) return false;
  // The identification header starts the first page's packet: "\x01vorbis",
  // version (4 bytes), channels (1), rate (4).
  const uint8_t* page = s.data();
  // An Ogg page has 27 fixed header bytes, the last holding the segment count, then one byte per
  // segment. With one segment the packet starts at offset 28.
  const size_t segments = page[26];
  const uint8_t* packet = page + 27 + segments;
  if (std::memcmp(packet, "\x01vorbis", 7) != 0) return false;
  rate = static_cast<int>(Le32(packet + 12));
  // The last page's granule position is the stream's length in frames.
  for (size_t pos = s.size() - 4; pos > 0; --pos) {
    // Scanning backwards makes the first match the last page. Its 64-bit position is stored low
    // word first.
    if (std::memcmp(&s[pos], "OggS", 4) == 0) {
      frames = static_cast<int64_t>(Le32(&s[pos + 6])) | (static_cast<int64_t>(Le32(&s[pos + 10])) << 32);
      return true;
    }
  }
  return false;
}

}  // namespace audiotest
