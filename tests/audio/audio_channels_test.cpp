// Streams by channel count: the formats and block sizes, the 5.1 reorder, and the
// counts that never play.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "trip/options_state.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_internal.h"
#include "engine/audio/audio_library.h"
#include "tests/audio/audio_test_support.h"
#include "tools/common/ogg_encode.h"
#include "engine/audio/audio_test_seams.h"

using namespace audiotest;

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define GV_LSAN 1
#endif

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace audio_channels_test {
namespace {

constexpr int kRate = 44100;

// libvorbisenc keeps one setup block of a six-channel encoder; that is the
// encoder library's, not ours, so the leak checker is told to ignore it.
struct EncoderLeakIgnored {
#ifdef GV_LSAN
  EncoderLeakIgnored() { __lsan_disable(); }
  ~EncoderLeakIgnored() { __lsan_enable(); }
#endif
};

// One second with a sine of its own frequency on each channel.
std::vector<uint8_t> Tones(const std::vector<float>& freqs, float seconds = 1.0f) {
  const int channels = static_cast<int>(freqs.size());
  const size_t frames = static_cast<size_t>(seconds * kRate);
  std::vector<int16_t> pcm(frames * channels);
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      pcm[i * channels + c] = static_cast<int16_t>(12000 * std::sin(6.2831853 * freqs[c] * i / kRate));
  [[maybe_unused]] EncoderLeakIgnored ignore;
  return tools::EncodeOggVorbis(pcm, channels, kRate, 0.4f);
}

// Frequency of one channel of interleaved samples, from its rising zero crossings.
double Frequency(const std::vector<int16_t>& s, int channels, int c) {
  int crossings = 0;
  const size_t frames = s.size() / channels;
  for (size_t i = 1; i < frames; ++i)
    if (s[(i - 1) * channels + c] < 0 && s[i * channels + c] >= 0) ++crossings;
  return crossings * static_cast<double>(kRate) / frames;
}

}  // namespace

TEST(StreamChannels, SixChannelBlocksAreReorderedToOpenAlFiveOneOrder) {
  void* library = nullptr;
  ASSERT_TRUE(LoadDecoderEntryPoints(&audio_internal::Decoder, &library));
  // Vorbis order: front left, centre, front right, rear left, rear right, LFE.
  const std::vector<float> freqs = {110, 170, 230, 290, 350, 50};
  const std::vector<uint8_t> stream = Tones(freqs);
  audio_internal::MemoryReader reader;
  reader.position = reader.start = stream.data();
  reader.length = stream.size();
  OggVorbis_File vf;
  ASSERT_EQ(audio_internal::Decoder.ov_open_callbacks(&reader, &vf, nullptr, 0, audio_internal::MemoryReaderCallbacks()), 0);
  const int blockSize = 3 * kRate / 12 * 12;  // a quarter of a second
  std::vector<char> block(blockSize);
  std::vector<int16_t> all;
  int blocks = 0;
  for (int n; (n = audio_internal::ReadStreamBlock(&vf, block.data(), blockSize, 6)) > 0; ++blocks) {
    EXPECT_EQ(n % 12, 0);
    const int16_t* s = reinterpret_cast<const int16_t*>(block.data());
    all.insert(all.end(), s, s + n / 2);
  }
  audio_internal::Decoder.ov_clear(&vf);
  EXPECT_EQ(blocks, 4);
  EXPECT_EQ(all.size(), static_cast<size_t>(kRate) * 6);
  // OpenAL order: front left, front right, centre, LFE, rear left, rear right.
  const float expected[6] = {110, 230, 170, 50, 290, 350};
  for (int c = 0; c < 6; ++c) EXPECT_NEAR(Frequency(all, 6, c), expected[c], 3.0) << "channel " << c;
  audio_internal::Decoder = DecoderEntryPoints{};
  UnloadAudioEntryPoints(&library);
}

TEST(StreamChannels, OneTwoFourAndSixChannelsPlayWhileThreeFiveAndEightNever) {
  TempDir dir;
  const std::string wav = dir.path() + "/out.wav";
  ScopedEnv driver("ALSOFT_DRIVERS", "wave");
  ScopedEnv conf("ALSOFT_CONF", WriteWaveConfig(dir.path(), wav).c_str());
  CurrentOptions.soundVolume = 1.0f;
  struct Case {
    int channels;
    bool plays;
  };
  const Case cases[] = {{1, true}, {3, false}, {2, true}, {5, false}, {4, true}, {8, false}, {6, true}};
  std::vector<std::vector<uint8_t>> streams;
  for (const Case& c : cases) streams.push_back(Tones(std::vector<float>(c.channels, 300.0f), 0.4f));
  StartAudio();
  ASSERT_TRUE(IsAudioReady());
  SetMusicVolume(1.0f);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].channels);
    SetBuiltInMusicForTest(streams[i].data(), static_cast<uint32_t>(streams[i].size()));
    PlayMusic(0, false);
    if (cases[i].plays) {
      EXPECT_TRUE(WaitFor([] { return !IsMusicPlaying(); }, 10.0)) << "plays and ends";
    } else {
      PumpAudio(0.6);
      EXPECT_TRUE(IsMusicPlaying()) << "the request stands";
      StopMusic();
    }
    PumpAudio(0.3);
  }
  ShutDownAudio();
  SetBuiltInMusicForTest(nullptr, 0);
  Wav w;
  ASSERT_TRUE(ReadWav(wav, w));
  const std::vector<SoundRun> runs = FindRuns(w, 0, 44100 / 8);
  ASSERT_EQ(runs.size(), 4u);
  for (const SoundRun& r : runs) EXPECT_NEAR(static_cast<double>(r.length()), 0.4 * 44100, 0.02 * 44100);
}
}  // namespace audio_channels_test
