// Music requests, the playlist and the stream volumes, on the null driver with a
// small pack whose tracks are short sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <fstream>
#include <map>
#include <memory>

#include "engine/app/screen_state_record.h"
#include "cars/cars.h"
#include "trip/trip_state.h"
#include "data/builtin_data.h"
#include "engine/app/screen_state.h"
#include "engine/assets/asset_pack.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_internal.h"
#include "engine/audio/audio_device_list.h"
#include "engine/core/frame_timer.h"
#include "enemies/enemy_car.h"
#include "cars/car_objects.h"
#include "platform/platform.h"
#include "trip/tutorial_state.h"
#include "tests/audio/audio_test_support.h"
#include "tests/support/audio_reads.h"
#include "tests/support/screen_states.h"
#include "engine/assets/assets_test_seams.h"
#include "engine/audio/audio_test_seams.h"

using namespace audiotest;

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace audio_playlist_test {
namespace {

const int kOriginalOrder[46] = {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 0,
                                6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 0};

std::vector<int> CurrentOrder() {
  const int32_t* p = audio_internal::Playlist;
  return std::vector<int>(p, p + 46);
}

}  // namespace

TEST(Playlist, ShuffleKeepsTheEntriesUsesItsOwnGeneratorAndRestartsAtZero) {
  std::vector<int> sorted(std::begin(kOriginalOrder), std::end(kOriginalOrder));
  std::sort(sorted.begin(), sorted.end());
  std::map<uint32_t, std::vector<int>> orders;
  for (uint32_t seed : {1u, 2u, 12345u}) {
    SeedPlaylistShuffle(seed);
    ShufflePlaylist();
    EXPECT_EQ(ReadPlaylistPosition(), 0);
    std::vector<int> order = CurrentOrder();
    orders[seed] = order;
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, sorted) << "seed " << seed;
  }
  EXPECT_NE(orders[1], orders[2]);
  // The same seed from the same order gives the same shuffle.
  SeedPlaylistShuffle(7);
  const std::vector<int> before = CurrentOrder();
  ShufflePlaylist();
  const std::vector<int> once = CurrentOrder();
  // Undo is not possible, so replay from a copy of the order: shuffle twice from
  // the same state with the same seed.
  SeedPlaylistShuffle(7);
  std::vector<int> replay = before;
  uint32_t state = 7;
  for (int i = 0; i < 46; ++i) {
    state = state * 214013u + 2531011u;
    const int j = static_cast<int>((state >> 16) & 0x7FFF) % 46;
    std::swap(replay[i], replay[j]);
  }
  EXPECT_EQ(once, replay) << "rand() % 46 swaps, i from 0 to 45";
}

namespace {

// A pack in which every playlist track (6..27), the tutorial track (48) and
// track 33 are the 60 ms click; the built-in track is the same click.
class ShortTrackPack {
 public:
  explicit ShortTrackPack(const std::string& folder) : rows_(kAssetDirectoryRowCount) {
    click_ = BuiltInEffectStream(2);
    const uint32_t n = static_cast<uint32_t>(click_.size());
    for (int t = 1; t <= 53; ++t) rows_[kFirstMusicRow - 1 + t] = {0, n, n, n};
    path_ = folder + "/tracks.pack";
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(click_.data()), click_.size());
    SetAssetDirectoryForTest(rows_.data(), kAssetDirectoryRowCount, kAssetPictureRowCount);
    StartAssetPackLoaderFrom(path_);
    SetBuiltInMusicForTest(click_.data(), n);
  }
  ~ShortTrackPack() {
    SetBuiltInMusicForTest(nullptr, 0);
    ResetAssetPackForTest();
    SetAssetDirectoryForTest(nullptr, 0, 0);
  }

 private:
  std::vector<AssetDirectoryRow> rows_;
  std::vector<uint8_t> click_;
  std::string path_;
};

class Streams : public ::testing::Test {
 protected:
  void SetUp() override {
    driver_ = std::make_unique<ScopedEnv>("ALSOFT_DRIVERS", "null");
    pack_ = std::make_unique<ShortTrackPack>(dir_.path());
    ASSERT_TRUE(WaitFor([] { return IsAssetPackLoaded(); }, 20.0));
    SetPlayerCarModel(0);
    CurrentTrip.stageNumber = 0;
    Tutorial.active = 0;
    StartAudio();
    ASSERT_TRUE(IsAudioReady());
    UpdateAudio();
  }
  void TearDown() override {
    ShutDownAudio();
    StopMusic();
    StopClip();
    pack_.reset();
    SetPlayerCarModel(0);
    CurrentTrip.stageNumber = 0;
    Tutorial.active = 0;
    ResetEnemyCars();
    ScreenStates.Reset();
  }
  static float SourceGain(int stream) {
    float g = -1;
    AL().alGetSourcef(ReadStreamSource(stream), AL_GAIN, &g);
    return g;
  }

  TempDir dir_;
  std::unique_ptr<ScopedEnv> driver_;
  std::unique_ptr<ShortTrackPack> pack_;
};

TEST_F(Streams, NothingComesFromThePlaylistUntilTheFirstResume) {
  PumpAudio(0.4);
  EXPECT_EQ(GetPlaylistTrack(), kNoMusicTrack);
  EXPECT_EQ(ReadPlaylistPosition(), 0);
  SeedPlaylistShuffle(99);
  ShufflePlaylist();
  ResumePlaylist();
  EXPECT_TRUE(WaitFor([] { return ReadPlaylistPosition() >= 3; }, 10.0));
}

TEST_F(Streams, AfterFortySixTracksThePlaylistIsShuffledAgainAndStartsOver) {
  SeedPlaylistShuffle(5);
  ShufflePlaylist();
  std::vector<int> played;
  ResumePlaylist();
  int lastPosition = 0;
  // Follow the position until it wraps: 46 entries, then a reshuffle and entry 0.
  const bool wrapped = WaitFor(
      [&] {
        const int p = ReadPlaylistPosition();
        if (p < lastPosition) return true;
        lastPosition = p;
        return false;
      },
      20.0);
  ASSERT_TRUE(wrapped);
  EXPECT_EQ(lastPosition, 46);
  EXPECT_LE(ReadPlaylistPosition(), 2);
}

TEST_F(Streams, TheTutorialTripForcesTrackFortyEightButUsesUpEntries) {
  struct Case {
    int model, stage, screen;
    bool wrecked;
    bool forced;
  };
  const Case cases[] = {{75, 0, 3, false, true},  {75, 1, 3, false, true},  {75, 1, 9, false, true},
                        {75, 1, 9, true, false},  {75, 1, 10, true, false}, {75, 0, 9, true, true},
                        {75, 2, 3, false, false}, {31, 0, 3, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model << " stage " << c.stage << " screen " << c.screen
                                    << " wrecked " << c.wrecked);
    // Drop the track of the previous case before changing the game state.
    PausePlaylistAndSkip();
    ASSERT_TRUE(WaitFor([] { return GetPlaylistTrack() == kNoMusicTrack; }, 10.0));
    SetPlayerCarModel(c.model);
    CurrentTrip.stageNumber = c.stage;
    PutScreenState(c.screen, c.screen, 0.0f);
    EnnemyCars[0].hull.SetZone(0, c.wrecked ? 0.0f : 1.0f);
    UpdateAudio();
    SeedPlaylistShuffle(3);
    ShufflePlaylist();
    ResumePlaylist();
    std::map<int, int> seen;
    WaitFor(
        [&] {
          const int t = GetPlaylistTrack();
          if (t != kNoMusicTrack) ++seen[t];
          return ReadPlaylistPosition() >= 8;
        },
        20.0);
    ASSERT_GE(ReadPlaylistPosition(), 8) << "entries are used up";
    if (c.forced) {
      ASSERT_FALSE(seen.empty()) << "a track was heard";
      EXPECT_EQ(seen.size(), 1u);
      EXPECT_EQ(seen.begin()->first, 48);
    } else {
      EXPECT_EQ(seen.count(48), 0u);
      EXPECT_GE(seen.size(), 2u);
    }
  }
}

TEST_F(Streams, PlayMusicPausesThePlaylistAndOnlyAResumeBringsItBack) {
  SeedPlaylistShuffle(11);
  ShufflePlaylist();
  ResumePlaylist();
  ASSERT_TRUE(WaitFor([] { return ReadPlaylistPosition() >= 2; }, 10.0));
  PlayMusic(33, true);
  PumpAudio(0.3);
  const int held = ReadPlaylistPosition();
  StopMusic();
  PumpAudio(0.4);
  EXPECT_EQ(ReadPlaylistPosition(), held) << "stopping the music does not resume the playlist";
  StopMusicResumePlaylist();
  EXPECT_TRUE(WaitFor([&] { return ReadPlaylistPosition() > held; }, 10.0));
  // A skip drops the current track and holds the playlist until the next resume.
  PausePlaylistAndSkip();
  PumpAudio(0.3);
  EXPECT_EQ(GetPlaylistTrack(), kNoMusicTrack);
  const int afterSkip = ReadPlaylistPosition();
  PumpAudio(0.3);
  EXPECT_EQ(ReadPlaylistPosition(), afterSkip);
}

TEST_F(Streams, MusicRequestsRestartAndTheLastOneWins) {
  PlayMusic(0, true);
  PlayMusic(33, true);
  EXPECT_EQ(GetMusicTrack(), 33);
  PumpAudio(0.4);
  EXPECT_EQ(GetMusicTrack(), 33);
  EXPECT_TRUE(IsMusicPlaying());
  // Without the loop flag the short track ends and the request is cleared.
  PlayMusic(48, false);
  EXPECT_TRUE(WaitFor([] { return !IsMusicPlaying(); }, 10.0));
  EXPECT_EQ(GetMusicTrack(), kNoMusicTrack);
}

TEST_F(Streams, TheTutorialEasesTheMusicAndDucksItUnderANarration) {
  uint64_t counter = 1000000;
  plat::SetCounterOverride([&] { return counter; });
  InitFrameTimer();
  counter += plat::CounterFrequency() / 60;
  TickFrameTimer();
  const float dt = GetFrameTime();
  ASSERT_GT(dt, 0.0f);
  ASSERT_TRUE(WaitFor([] { return ReadStreamSource(0) != 0 && ReadStreamSource(1) != 0; }, 10.0));
  // Outside the tutorial the level is set as it is.
  SetMusicVolume(0.55f);
  EXPECT_FLOAT_EQ(SourceGain(0), 0.55f);
  SetPlaylistVolume(0.3f);
  EXPECT_FLOAT_EQ(SourceGain(1), 0.3f);
  // In the tutorial it moves toward the level at 4 x frame time per call...
  SetPlayerCarModel(75);
  Tutorial.active = 1;
  SetMusicVolume(1.0f);
  EXPECT_NEAR(SourceGain(0), 0.55f + (1.0f - 0.55f) * 4 * dt, 1e-5f);
  // ... and toward 0.1 at 16 x frame time while a clip plays.
  PlayClip(5);
  const float before = SourceGain(0);
  SetMusicVolume(1.0f);
  EXPECT_NEAR(SourceGain(0), before + (0.1f - before) * 16 * dt, 1e-5f);
  SetPlaylistVolume(1.0f);
  EXPECT_NEAR(SourceGain(1), 0.3f + (0.1f - 0.3f) * 16 * dt, 1e-5f);
  StopClip();
  plat::SetCounterOverride(nullptr);
}

TEST(PackStreams, ATrackIsOpenedOnlyOnceTheLoaderHasReadAllOfIt) {
  ScopedEnv driver("ALSOFT_DRIVERS", "null");
  TempDir dir;
  // Track 1 is the 350 KB menu track; the loader is held after its first 64 KB step.
  std::vector<AssetDirectoryRow> rows(kAssetDirectoryRowCount);
  const uint32_t n = kMusicTrack0.size;
  rows[kFirstMusicRow] = {0, n, n, n};
  rows[kFirstMusicRow + 1] = {n - 1000, 5000, 5000, 5000};  // track 2 runs past the end of the pack
  const std::string path = dir.path() + "/held.pack";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(kMusicTrack0.data), n);
  std::mutex m;
  std::condition_variable cv;
  bool release = false;
  SetAssetPackStepHook([&](int64_t) {
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [&] { return release; });
  });
  SetAssetDirectoryForTest(rows.data(), kAssetDirectoryRowCount, kAssetPictureRowCount);
  StartAssetPackLoaderFrom(path);
  StartAudio();
  ASSERT_TRUE(IsAudioReady());
  auto musicSourcePlaying = [] {
    int state = 0;
    const uint32_t source = ReadStreamSource(0);
    if (source != 0) AL().alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  };
  PlayMusic(1, true);
  PumpAudio(0.5);
  EXPECT_LT(GetAssetPackBytesRead(), static_cast<int64_t>(n));
  EXPECT_FALSE(musicSourcePlaying()) << "not opened while the loader holds part of it";
  EXPECT_EQ(GetMusicTrack(), 1) << "the request stands";
  {
    std::lock_guard<std::mutex> lock(m);
    release = true;
  }
  cv.notify_all();
  ASSERT_TRUE(WaitFor([] { return IsAssetPackLoaded(); }, 20.0));
  EXPECT_TRUE(WaitFor(musicSourcePlaying, 10.0)) << "opened once read";
  // A row that runs past the end of the pack is never opened.
  PlayMusic(2, true);
  PumpAudio(0.5);
  EXPECT_FALSE(musicSourcePlaying());
  EXPECT_EQ(GetMusicTrack(), 2);
  StopMusic();
  ShutDownAudio();
  SetAssetPackStepHook(nullptr);
  ResetAssetPackForTest();
  SetAssetDirectoryForTest(nullptr, 0, 0);
}

TEST_F(Streams, MusicAndPlaylistPitchFollowTheTimeScaleWhileClipsKeepPitchOne) {
  auto pitch = [](int stream) {
    float p = -1;
    AL().alGetSourcef(ReadStreamSource(stream), AL_PITCH, &p);
    return p;
  };
  PlayMusic(0, true);
  SeedPlaylistShuffle(1);
  ShufflePlaylist();
  PlayClip(7);  // the pack has no clips: the request ends at once
  SetTimeScale(0.5f);
  // The stream threads apply the pitch on their next turn; a loaded machine can
  // keep them waiting, so the waits are long (they end as soon as it holds).
  EXPECT_TRUE(WaitFor([&] { return pitch(0) == 0.5f; }, 10.0));
  StopMusicResumePlaylist();
  EXPECT_TRUE(WaitFor([&] { return pitch(1) == 0.5f; }, 10.0));
  // The clip stream's thread makes its source on its first turn, which a loaded
  // machine can delay; once made, the clip's pitch stays 1 through the thread's
  // later turns.
  ASSERT_TRUE(WaitFor([] { return ReadStreamSource(2) != 0; }, 10.0));
  EXPECT_FALSE(WaitFor([&] { return pitch(2) != 1.0f; }, 0.5)) << pitch(2);
  SetTimeScale(1.0f);
  EXPECT_TRUE(WaitFor([&] { return pitch(1) == 1.0f; }, 10.0));
}

TEST(PackStreams, APauseWhileAPlaylistTrackOpensIsNotUndoneByTheThread) {
  ScopedEnv driver("ALSOFT_DRIVERS", "null");
  TempDir dir;
  // Every track is the long menu track, so a started track keeps its source busy.
  std::vector<AssetDirectoryRow> rows(kAssetDirectoryRowCount);
  const uint32_t n = kMusicTrack0.size;
  for (int t = 1; t <= 53; ++t) rows[kFirstMusicRow - 1 + t] = {0, n, n, n};
  const std::string path = dir.path() + "/long.pack";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(kMusicTrack0.data), n);
  SetAssetDirectoryForTest(rows.data(), kAssetDirectoryRowCount, kAssetPictureRowCount);
  StartAssetPackLoaderFrom(path);
  ASSERT_TRUE(WaitFor([] { return IsAssetPackLoaded(); }, 20.0));
  StartAudio();
  ASSERT_TRUE(IsAudioReady());
  UpdateAudio();
  auto playlistState = [] {
    int state = 0;
    const uint32_t source = ReadStreamSource(1);
    if (source != 0) AL().alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
  };
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    PausePlaylistAndSkip();
    ASSERT_TRUE(WaitFor([] { return GetPlaylistTrack() == kNoMusicTrack; }, 10.0));
    ResumePlaylist();
    // The thread names its next track, then opens it and decodes its first
    // second: the pause lands while it does.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (GetPlaylistTrack() == kNoMusicTrack && std::chrono::steady_clock::now() < deadline) {
    }
    ASSERT_NE(GetPlaylistTrack(), kNoMusicTrack);
    PausePlaylist();
    PumpAudio(0.2);
    EXPECT_NE(playlistState(), AL_PLAYING) << "a paused playlist stays silent";
    // The resume plays the track that was held.
    ResumePlaylist();
    EXPECT_TRUE(WaitFor([&] { return playlistState() == AL_PLAYING; }, 10.0));
  }
  ShutDownAudio();
  ResetAssetPackForTest();
  SetAssetDirectoryForTest(nullptr, 0, 0);
}

// A pack in `folder` whose clip 0 is the long menu track, read in whole, with
// audio started on it.
static void StartAudioOnAClipPack(const std::string& folder) {
  static std::vector<AssetDirectoryRow> rows;
  rows.assign(kAssetDirectoryRowCount, AssetDirectoryRow{});
  const uint32_t n = kMusicTrack0.size;
  rows[kFirstClipRow] = {0, n, n, n};
  const std::string path = folder + "/clip.pack";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(kMusicTrack0.data), n);
  SetAssetDirectoryForTest(rows.data(), kAssetDirectoryRowCount, kAssetPictureRowCount);
  StartAssetPackLoaderFrom(path);
  ASSERT_TRUE(WaitFor([] { return IsAssetPackLoaded(); }, 20.0));
  StartAudio();
  ASSERT_TRUE(IsAudioReady());
}

TEST(PackStreams, AClipIsBusyWithoutABreakFromTheRequestOn) {
  ScopedEnv driver("ALSOFT_DRIVERS", "null");
  TempDir dir;
  ASSERT_NO_FATAL_FAILURE(StartAudioOnAClipPack(dir.path()));
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    StopClip();
    ASSERT_TRUE(WaitFor([] { return !IsClipPlaying(); }, 10.0));
    // The clip thread is in its idle turn; the request lands during its sleep.
    plat::SleepMs(30 + 17 * round);
    PlayClip(0);
    // Watch the busy word without pause for longer than one idle turn, then
    // across a second request that replaces the playing clip.
    for (const char* when : {"from idle", "during a clip"}) {
      if (std::strcmp(when, "during a clip") == 0) PlayClip(0);
      bool alwaysBusy = true;
      const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
      while (std::chrono::steady_clock::now() < end)
        if (!IsClipPlaying()) alwaysBusy = false;
      EXPECT_TRUE(alwaysBusy) << when << ": a waiting caller would see the clip as already over";
    }
  }
  StopClip();
  ShutDownAudio();
  ResetAssetPackForTest();
  SetAssetDirectoryForTest(nullptr, 0, 0);
}

// On the fixed-step clock a clip plays for its decoded length in clock time, so a
// caller that waits on it (the tutorial) takes the same number of frames however
// fast the machine draws them; a stop ends it at once.
TEST(PackStreams, OnFixedStepsAClipLastsItsLengthInSteps) {
  ScopedEnv driver("ALSOFT_DRIVERS", "null");
  TempDir dir;
  ASSERT_NO_FATAL_FAILURE(StartAudioOnAClipPack(dir.path()));
  const uint32_t n = kMusicTrack0.size;

  // The clip's length as the decoder reads it.
  audio_internal::MemoryReader reader;
  reader.position = reader.start = kMusicTrack0.data;
  reader.length = n;
  OggVorbis_File vf;
  ASSERT_EQ(audio_internal::Decoder.ov_open_callbacks(&reader, &vf, nullptr, 0, audio_internal::MemoryReaderCallbacks()), 0);
  const double seconds = static_cast<double>(audio_internal::Decoder.ov_pcm_total(&vf, -1)) /
                         static_cast<double>(audio_internal::Decoder.ov_info(&vf, -1)->rate);
  audio_internal::Decoder.ov_clear(&vf);
  ASSERT_GT(seconds, 1.0);

  constexpr float kStep = 1.0f / 60.0f;
  UseFixedFrameSteps(kStep);
  const int steps = static_cast<int>(seconds / kStep);
  PlayClip(0);
  for (int i = 0; i < steps - 1; ++i) TickFrameTimer();
  EXPECT_TRUE(IsClipPlaying()) << "one step before its end";
  TickFrameTimer();
  TickFrameTimer();
  EXPECT_FALSE(IsClipPlaying()) << "one step past its end";

  PlayClip(0);
  TickFrameTimer();
  EXPECT_TRUE(IsClipPlaying());
  StopClip();
  EXPECT_FALSE(IsClipPlaying()) << "a stopped clip is over at once";

  UseFixedFrameSteps(0.0f);
  ShutDownAudio();
  ResetAssetPackForTest();
  SetAssetDirectoryForTest(nullptr, 0, 0);
}

}  // namespace
}  // namespace audio_playlist_test
