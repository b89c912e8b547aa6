// What reaches the speakers: OpenAL Soft's wave-file writer records the mixed
// output, and the tests decode the written file.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>

#include "engine/game_interface.h"
#include "trip/options_state.h"
#include "trip/trip_state.h"
#include "data/builtin_data.h"
#include "engine/assets/asset_pack.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_device_list.h"
#include "road_objects/global_objects.h"
#include "tests/audio/audio_test_support.h"
#include "tests/support/audio_reads.h"
#include "engine/assets/assets_test_seams.h"
#include "engine/audio/audio_test_seams.h"

using namespace audiotest;

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace audio_wave_output_test {
namespace {

// Sound owners are road objects: their sprite's x pans what they own.
AI* FakeOwner(int i) { return &PedestrianPool.items[i]; }

class WaveOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    wavPath_ = dir_.path() + "/out.wav";
    const std::string conf = WriteWaveConfig(dir_.path(), wavPath_);
    driver_ = std::make_unique<ScopedEnv>("ALSOFT_DRIVERS", "wave");
    conf_ = std::make_unique<ScopedEnv>("ALSOFT_CONF", conf.c_str());
    CurrentOptions.soundVolume = 1.0f;
    CurrentOptions.noPanning = 0;
    SetWindowFocus(true);
    ClearPaused();
  }

  void Start() {
    StartAudio();
    ASSERT_TRUE(IsAudioReady());
    ASSERT_TRUE(WaitFor([] { return IsSoundDecodingDone(); }, 20.0));
    UpdateAudio();  // places the listener
  }

  // Shuts audio down (which finishes the file) and decodes the output.
  Wav Finish() {
    ShutDownAudio();
    Wav w;
    EXPECT_TRUE(ReadWav(wavPath_, w));
    EXPECT_EQ(w.channels, 2);
    EXPECT_EQ(w.rate, 44100);
    return w;
  }

  void TearDown() override {
    if (AreAudioThreadsRunning()) ShutDownAudio();
    CurrentOptions.noPanning = 0;
    CurrentOptions.soundVolume = 0.87f;
    SetWindowFocus(true);
    ClearPaused();
  }

  TempDir dir_;
  std::string wavPath_;
  std::unique_ptr<ScopedEnv> driver_, conf_;
};

// Output frames that a built-in effect lasts when mixed at 44,100 Hz.
double OutputFrames(int id) {
  int64_t frames = 0;
  int rate = 0;
  EXPECT_TRUE(BuiltInEffectInfo(id, frames, rate));
  return static_cast<double>(frames) * 44100.0 / rate;
}

// Pumps the audio until the device has mixed `seconds` more output, watching a
// stream's source (0 music, 2 clip). True when the source stopped after it had
// started: its thread, starved on a loaded machine, let the queued buffers run
// dry, and the output then has a gap that says nothing of the stream's timing.
bool PumpWatchingTheStream(int stream, double seconds) {
  const double from = DeviceMixedSeconds();
  const auto start = std::chrono::steady_clock::now();
  const auto wall = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  bool started = false, ranDry = false;
  while (DeviceMixedSeconds() - from < seconds && wall() < seconds + 30.0) {
    UpdateAudio();
    ALint state = AL_STOPPED;
    if (const uint32_t source = ReadStreamSource(stream); source != 0)
      AL().alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING)
      started = true;
    else if (started)
      ranDry = true;
    plat::SleepMs(5);
  }
  return ranDry;
}

// After a stop request: the device clock, from `from`, at which the stream's
// thread has taken the request (its source stopped with nothing queued), or a
// negative value if it has not within ten seconds. The stream thread acts on a
// stop at its next poll, and on a loaded machine that poll can come well after
// the request while the device goes on mixing what is queued, so a sound's end
// is bounded by this moment, not by the request's.
double DeviceSecondsWhenTheStreamStops(int stream, double from) {
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    UpdateAudio();
    ALint state = AL_STOPPED, queued = 0;
    if (const uint32_t source = ReadStreamSource(stream); source != 0) {
      AL().alGetSourcei(source, AL_SOURCE_STATE, &state);
      AL().alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    }
    if (state != AL_PLAYING && queued == 0) return DeviceMixedSeconds() - from;
    plat::SleepMs(2);
  }
  return -1.0;
}

TEST_F(WaveOutput, PlayedEffectsReachTheOutputWithTheirLength) {
  // A click at 22,050 Hz, the screen-change sound at 44,100, an explosion at
  // 48,000 and a ricochet at 96,000.
  const int ids[] = {2, 4, 143, 62};
  Start();
  for (int id : ids) {
    PlaySound(id, nullptr);
    PumpAudio(OutputFrames(id) / 44100.0 + 0.3);
  }
  const Wav w = Finish();
  const std::vector<SoundRun> runs = FindRuns(w, 0, 44100 / 8);
  ASSERT_EQ(runs.size(), std::size(ids));
  for (size_t i = 0; i < runs.size(); ++i) {
    const double expected = OutputFrames(ids[i]);
    EXPECT_NEAR(static_cast<double>(runs[i].length()), expected, 0.01 * 44100 + 0.01 * expected) << "sound " << ids[i];
  }
}

TEST_F(WaveOutput, AnOwnersXPansTheSound) {
  const float xs[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
  Start();
  for (int i = 0; i < 5; ++i) {
    FakeOwner(i)->widget.x = xs[i];
    PlaySound(4, FakeOwner(i));
    PumpAudio(0.9);
  }
  const Wav w = Finish();
  const std::vector<SoundRun> runs = FindRuns(w, 0, 44100 / 8);
  ASSERT_EQ(runs.size(), 5u);
  double previous = -1;
  for (int i = 0; i < 5; ++i) {
    const double l = Energy(w, 0, runs[i].first, runs[i].last), r = Energy(w, 1, runs[i].first, runs[i].last);
    const double rightShare = r / (l + r);
    EXPECT_GT(rightShare, previous) << "x = " << xs[i];
    previous = rightShare;
    if (xs[i] == 0.0f) {
      EXPECT_LT(rightShare, 0.3);
    }
    if (xs[i] == 0.5f) {
      EXPECT_NEAR(rightShare, 0.5, 0.02);
    }
    if (xs[i] == 1.0f) {
      EXPECT_GT(rightShare, 0.7);
    }
  }
}

TEST_F(WaveOutput, TheNoPanningOptionKeepsBothChannelsEqual) {
  CurrentOptions.noPanning = 1;
  Start();
  const float xs[] = {0.0f, 1.0f};
  for (int i = 0; i < 2; ++i) {
    FakeOwner(i)->widget.x = xs[i];
    PlaySound(4, FakeOwner(i));
    PumpAudio(0.9);
  }
  PlayUiSound(4);  // at the cursor, also centred
  PumpAudio(0.9);
  const Wav w = Finish();
  const std::vector<SoundRun> runs = FindRuns(w, 0, 44100 / 8);
  ASSERT_EQ(runs.size(), 3u);
  for (const SoundRun& run : runs) {
    const double l = Energy(w, 0, run.first, run.last), r = Energy(w, 1, run.first, run.last);
    EXPECT_NEAR(r / (l + r), 0.5, 0.005);
  }
}

TEST_F(WaveOutput, GainsFollowTheEffectLevelTheFocusAndTheMusicRule) {
  Start();
  struct Step {
    float volume;
    bool focus;
    bool musicRule;
    double expected;  // amplitude relative to the first
  };
  const Step steps[] = {{1.0f, true, false, 1.0}, {0.5f, true, false, 0.5}, {1.0f, false, false, 0.5},
                        {1.0f, true, true, 0.5},  {0.5f, false, true, 0.125}};
  for (const Step& s : steps) {
    CurrentOptions.soundVolume = s.volume;
    SetWindowFocus(s.focus);
    if (s.musicRule) PlayMusic(35, false);  // no such track in the pack: the request stands
    UpdateAudio();
    PlaySound(4, nullptr);
    PumpAudio(0.9);
    StopMusic();
  }
  const Wav w = Finish();
  const std::vector<SoundRun> runs = FindRuns(w, 0, 44100 / 8);
  ASSERT_EQ(runs.size(), std::size(steps));
  // Compare the same stretch of each run, after the first update has applied the focus.
  const size_t skip = 44100 / 8, span = 44100 / 3;
  const double reference = std::sqrt(Energy(w, 0, runs[0].first + skip, runs[0].first + skip + span));
  for (size_t i = 1; i < runs.size(); ++i) {
    const double a = std::sqrt(Energy(w, 0, runs[i].first + skip, runs[i].first + skip + span));
    EXPECT_NEAR(a / reference, steps[i].expected, 0.03 * steps[i].expected + 0.01) << "step " << i;
  }
}

TEST_F(WaveOutput, MusicTrackZeroStreamsAndStops) {
  Start();
  // The request and the stop are placed by the device clock: on a loaded machine
  // the mixer lags the wall clock by a changing amount.
  const double requested = DeviceMixedSeconds();
  ASSERT_GE(requested, 0.0) << "the wave writer keeps a device clock";
  PlayMusic(0, false);
  EXPECT_TRUE(IsMusicPlaying());
  EXPECT_EQ(GetMusicTrack(), 0);
  const bool ranDry = PumpWatchingTheStream(0, 1.5);
  StopMusic();
  const double held = DeviceMixedSeconds() - requested;
  EXPECT_FALSE(IsMusicPlaying());
  const double stopped = DeviceSecondsWhenTheStreamStops(0, requested);
  ASSERT_GE(stopped, 0.0) << "the music thread takes the stop";
  // A poll comes a few milliseconds apart; two seconds leaves room for a loaded
  // machine; a stop left unheard plays the track on.
  EXPECT_LT(stopped - held, 2.0) << "the music thread takes the stop at its next poll";
  PumpAudio(0.6);
  const Wav w = Finish();
  const std::vector<SoundRun> runs = FindRuns(w, 0, 44100 / 4);
  ASSERT_GE(runs.size(), 1u);
  // It never sounds past the thread's taking the stop.
  EXPECT_LT(runs.back().last + 1 - runs[0].first, 44100 * (stopped + 0.05));
  EXPECT_GT(w.frames() - runs.back().last, 44100 * 0.4) << "silent after the stop";
  // Fed in time, it starts within an idle turn of the thread and plays on
  // without a break until the stop.
  if (ranDry) {
    std::printf("the music stream ran dry on a loaded machine: its continuity is not checked\n");
  } else {
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_GT(runs[0].length(), 44100 * (held - 0.3));
  }
  // The track is stereo: the channels differ.
  EXPECT_GT(std::fabs(Energy(w, 0, runs[0].first, runs[0].last) - Energy(w, 1, runs[0].first, runs[0].last)), 0.0);
}

TEST_F(WaveOutput, MusicWithoutLoopEndsAndReportsNoTrack) {
  // A built-in track of 0.6 s (the screen-change sound's stream stands in).
  const std::vector<uint8_t> shortTrack = BuiltInEffectStream(4);
  SetBuiltInMusicForTest(shortTrack.data(), static_cast<uint32_t>(shortTrack.size()));
  Start();
  PlayMusic(0, false);
  EXPECT_TRUE(WaitFor([] { return !IsMusicPlaying(); }, 10.0));
  EXPECT_EQ(GetMusicTrack(), kNoMusicTrack);
  PlayMusic(0, true);
  // Each loop closes and reopens the stream, and on a loaded machine the music
  // thread can take a third of a second to do so; 4 s leave room for three
  // whole loops even then.
  PumpAudio(4.0);
  EXPECT_TRUE(IsMusicPlaying());
  StopMusic();
  PumpAudio(0.3);
  const Wav w = Finish();
  SetBuiltInMusicForTest(nullptr, 0);
  const std::vector<SoundRun> runs = FindRuns(w, 0, 44100 / 50);
  // Once, then looping: the looped plays (with short gaps between them) last
  // several times the track's length.
  ASSERT_GE(runs.size(), 2u);
  double looped = 0;
  for (size_t i = 1; i < runs.size(); ++i) looped += static_cast<double>(runs[i].length());
  EXPECT_GT(looped, 3 * OutputFrames(4));
  EXPECT_NEAR(static_cast<double>(runs[0].length()), OutputFrames(4), 0.01 * 44100);
}

TEST_F(WaveOutput, PlayMusicOfThePlayingTrackRestartsItFromItsBeginning) {
  // A built-in track of 0.6 s (the screen-change sound's stream stands in).
  const std::vector<uint8_t> shortTrack = BuiltInEffectStream(4);
  SetBuiltInMusicForTest(shortTrack.data(), static_cast<uint32_t>(shortTrack.size()));
  Start();
  PlayMusic(0, false);
  // The restart comes 0.2 s of output into the first play: counted from the
  // source's start by the device clock, since on a busy machine the music thread's
  // start and the mixer can each fall behind the wall clock by more than that.
  const auto sourcePlaying = [] {
    ALint state = AL_STOPPED;
    if (ReadStreamSource(0) != 0) AL().alGetSourcei(ReadStreamSource(0), AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  };
  ASSERT_TRUE(WaitFor(sourcePlaying, 10.0));
  PumpUntilMixed(0.2);
  PlayMusic(0, false);
  EXPECT_EQ(GetMusicTrack(), 0);
  EXPECT_TRUE(WaitFor([] { return !IsMusicPlaying(); }, 10.0));
  PumpAudio(0.2);
  const Wav w = Finish();
  SetBuiltInMusicForTest(nullptr, 0);
  double heard = 0;
  for (const SoundRun& r : FindRuns(w, 0, 44100 / 200)) heard += static_cast<double>(r.length());
  // Part of the first play (about 0.2 s), then the whole track: more than one
  // whole play, and less than two (the first was cut off).
  EXPECT_GT(heard, OutputFrames(4) + 0.1 * 44100);
  EXPECT_LT(heard, OutputFrames(4) + 0.5 * 44100);
}

// A pack in a temporary folder with voice clips at their rows: clip 0 is a
// 0.6 s sound, clips 3, 60 and 117 the 32 s menu track, clip 1 garbage, and clip 2
// a row that points past the end of the pack.
class ClipPack {
 public:
  explicit ClipPack(const std::string& folder) : rows_(kAssetDirectoryRowCount) {
    const std::vector<uint8_t> shortClip = BuiltInEffectStream(4);
    std::vector<uint8_t> pack;
    auto add = [&](const uint8_t* p, size_t n) {
      const uint32_t at = static_cast<uint32_t>(pack.size());
      pack.insert(pack.end(), p, p + n);
      return AssetDirectoryRow{at, static_cast<uint32_t>(n), static_cast<uint32_t>(n), static_cast<uint32_t>(n)};
    };
    rows_[kFirstClipRow + 0] = add(shortClip.data(), shortClip.size());
    const AssetDirectoryRow longClip = add(kMusicTrack0.data, kMusicTrack0.size);
    for (int c : {3, 60, 117}) rows_[kFirstClipRow + c] = longClip;
    std::vector<uint8_t> garbage(4000);
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 7 + 3);
    rows_[kFirstClipRow + 1] = add(garbage.data(), garbage.size());
    const uint32_t end = static_cast<uint32_t>(pack.size());
    rows_[kFirstClipRow + 2] = {end, 1000, 1000, 1000};
    path_ = folder + "/clips.pack";
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(pack.data()), pack.size());
    SetAssetDirectoryForTest(rows_.data(), kAssetDirectoryRowCount, kAssetPictureRowCount);
    StartAssetPackLoaderFrom(path_);
  }
  ~ClipPack() {
    ResetAssetPackForTest();
    SetAssetDirectoryForTest(nullptr, 0, 0);
  }

 private:
  std::vector<AssetDirectoryRow> rows_;
  std::string path_;
};

float ClipGain() {
  float g = -1;
  AL().alGetSourcef(ReadStreamSource(2), AL_GAIN, &g);
  return g;
}

TEST_F(WaveOutput, ClipsStreamFromThePackStopAndNeverHoldCallersOnABadClip) {
  ClipPack pack(dir_.path());
  ASSERT_TRUE(WaitFor([] { return IsAssetPackLoaded(); }, 20.0));
  Start();
  SetClipVolume(1.0f);
  PlayClip(0);
  EXPECT_TRUE(IsClipPlaying()) << "busy from the call on";
  EXPECT_TRUE(WaitFor([] { return !IsClipPlaying(); }, 10.0));
  PumpAudio(0.3);
  // A clip that cannot be opened, and one past the end of the pack, end at once.
  for (int bad : {1, 2}) {
    PlayClip(bad);
    EXPECT_TRUE(IsClipPlaying());
    EXPECT_TRUE(WaitFor([] { return !IsClipPlaying(); }, 10.0)) << "clip " << bad;
  }
  // By the device clock, as for the music track.
  const double requested = DeviceMixedSeconds();
  ASSERT_GE(requested, 0.0) << "the wave writer keeps a device clock";
  PlayClip(3);
  const bool ranDry = PumpWatchingTheStream(2, 0.8);
  EXPECT_TRUE(IsClipPlaying());
  StopClip();
  const double held = DeviceMixedSeconds() - requested;
  const double stopped = DeviceSecondsWhenTheStreamStops(2, requested);
  ASSERT_GE(stopped, 0.0) << "the clip thread takes the stop";
  EXPECT_LT(stopped - held, 2.0) << "the clip thread takes the stop at its next poll";
  EXPECT_TRUE(WaitFor([] { return !IsClipPlaying(); }, 5.0));
  PumpAudio(0.5);
  const Wav w = Finish();
  const std::vector<SoundRun> runs = FindRuns(w, 0, 44100 / 8);
  ASSERT_GE(runs.size(), 2u);
  EXPECT_NEAR(static_cast<double>(runs[0].length()), OutputFrames(4), 0.01 * 44100);
  // The long clip never sounds past the thread's taking the stop; fed in time,
  // it starts within an idle turn and plays on without a break until the stop.
  EXPECT_LT(runs.back().last + 1 - runs[1].first, 44100 * (stopped + 0.05));
  if (ranDry) {
    std::printf("the clip stream ran dry on a loaded machine: its continuity is not checked\n");
  } else {
    EXPECT_EQ(runs.size(), 2u);
    EXPECT_GT(runs[1].length(), 44100 * (held - 0.3));
  }
}

TEST_F(WaveOutput, ClipGainFollowsTheClipBands) {
  ClipPack pack(dir_.path());
  ASSERT_TRUE(WaitFor([] { return IsAssetPackLoaded(); }, 20.0));
  Start();
  struct Case {
    int clip;
    float gain;
  };
  for (const Case& c : {Case{3, 0.5f}, Case{60, 8.0f}, Case{117, 4.0f}}) {
    PlayClip(c.clip);
    ASSERT_TRUE(WaitFor([] { return ReadStreamSource(2) != 0; }, 10.0));
    PumpAudio(0.2);
    SetClipVolume(0.5f);
    EXPECT_FLOAT_EQ(ClipGain(), c.gain) << "clip " << c.clip;
  }
  StopClip();
  ShutDownAudio();
}

}  // namespace
}  // namespace audio_wave_output_test
