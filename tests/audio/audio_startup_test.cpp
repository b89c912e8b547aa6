// Start-up and shut-down of the audio module: the null driver, missing libraries,
// libraries that lack an entry point, and a machine with no device.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "engine/audio/audio.h"
#include "engine/audio/audio_device_list.h"
#include "engine/audio/audio_library.h"
#include "tests/audio/audio_test_support.h"
#include "tests/support/audio_reads.h"
#include "engine/audio/audio_test_seams.h"

using namespace audiotest;

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace audio_startup_test {
namespace {

std::string Box(const char* code) {
  return std::string("Error Code: ") + code + "\n\nContact support: " + GetSupportContactAddress();
}

// Restores the default library names after a test that changed them.
struct LibraryNames {
  LibraryNames(const char* openal, const char* decoder) { SetAudioLibraryNamesForTest(openal, decoder); }
  ~LibraryNames() { SetAudioLibraryNamesForTest(nullptr, nullptr); }
};

// Everything a silent game still does without crashing or waiting.
void ExpectSilentGameKeepsRunning() {
  EXPECT_FALSE(IsAudioReady());
  EXPECT_TRUE(AreAudioThreadsRunning());
  int owner = 0;
  AI* o = reinterpret_cast<AI*>(&owner);
  PlaySound(4, nullptr);
  PlaySound(10, o);
  PlayOwnedSound(0, nullptr, true, 1.0f, 1.0f);
  PlayUiSound(2);
  UpdateAudio();
  EXPECT_TRUE(IsOwnedSoundDone(0, nullptr));
  EXPECT_FALSE(IsOwnedSoundPlaying(0, nullptr));
  EXPECT_EQ(ReadSoundSlot(0).sound, kNoSound);
  StopOwnedSound(0, nullptr);
  StopAllSounds();
  ClearSoundLoops();
  // Requests are still stored: the music reports its track until stopped, and a
  // clip's busy flag is cleared by the clip thread's next idle turn.
  PlayMusic(0, true);
  EXPECT_TRUE(IsMusicPlaying());
  EXPECT_EQ(GetMusicTrack(), 0);
  StopMusic();
  EXPECT_FALSE(IsMusicPlaying());
  PlayClip(3);
  EXPECT_TRUE(IsClipPlaying());
  EXPECT_TRUE(WaitFor([] { return !IsClipPlaying(); }, 10.0));
  StopClip();
  SetMusicVolume(0.5f);
  SetPlaylistVolume(0.5f);
  SetClipVolume(0.5f);
  ResumePlaylist();
  PausePlaylist();
  EXPECT_EQ(ReadStreamSource(0), 0u);
}

}  // namespace

TEST(AudioStartup, NullDriverStartsDecodesAndShutsDownWithThreadsJoined) {
  ScopedEnv driver("ALSOFT_DRIVERS", "null");
  BoxCapture boxes;
  for (int run = 0; run < 2; ++run) {
    StartAudio();
    ASSERT_TRUE(IsAudioReady());
    EXPECT_TRUE(AreAudioThreadsRunning());
    // Sounds 0..4 are ready when StartAudio returns: the first frame can play them.
    for (int id = 0; id < 5; ++id) EXPECT_TRUE(IsSoundBufferReady(id)) << id;
    ASSERT_TRUE(WaitFor([] { return IsSoundDecodingDone(); }, 20.0));
    for (int id = 0; id < kSoundCount; ++id) EXPECT_TRUE(IsSoundBufferReady(id)) << id;
    // Every stream thread makes its source (each thread in its own time).
    EXPECT_TRUE(WaitFor([] { return ReadStreamSource(0) != 0 && ReadStreamSource(1) != 0 && ReadStreamSource(2) != 0; }, 10.0));
    ShutDownAudio();
    EXPECT_FALSE(IsAudioReady());
    EXPECT_FALSE(AreAudioThreadsRunning());
    EXPECT_FALSE(IsSoundBufferReady(0));
    EXPECT_FALSE(IsAudioBindingLoaded());
  }
  EXPECT_TRUE(boxes.boxes.empty());
}

// Records how long the start-up decoding takes: StartAudio decodes sounds 0..4
// before it returns (the first frame waits for those only); the other 266 are
// decoded by the sound decoder thread while the game runs.
TEST(AudioStartup, StartUpDecodingIsMeasuredAndTheFirstFrameWaitsOnlyForFiveSounds) {
  ScopedEnv driver("ALSOFT_DRIVERS", "null");
  const auto t0 = std::chrono::steady_clock::now();
  StartAudio();
  const double startSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  ASSERT_TRUE(IsAudioReady());
  for (int id = 0; id < 5; ++id) EXPECT_TRUE(IsSoundBufferReady(id));
  ASSERT_TRUE(WaitFor([] { return IsSoundDecodingDone(); }, 20.0));
  const double first = GetFirstSoundsDecodeSeconds();
  const double rest = GetRemainingSoundsDecodeSeconds();
  EXPECT_GT(first, 0.0);
  EXPECT_GT(rest, 0.0);
  EXPECT_LE(first, startSeconds);
  std::printf("audio start-up: StartAudio %.1f ms (sounds 0-4 decoded in %.1f ms); sounds 5-270 on the decoder thread %.1f ms\n",
              startSeconds * 1000, first * 1000, rest * 1000);
  RecordProperty("start_audio_ms", static_cast<int>(startSeconds * 1000));
  RecordProperty("first_sounds_ms", static_cast<int>(first * 1000));
  RecordProperty("remaining_sounds_ms", static_cast<int>(rest * 1000));
  ShutDownAudio();
}

struct MissingCase {
  const char* openal;
  const char* decoder;
  std::vector<std::string> boxes;
};

TEST(AudioStartup, MissingLibrariesAndEntryPointsShowTheirBoxesAndLeaveTheGameSilent) {
  ScopedEnv driver("ALSOFT_DRIVERS", "null");
  const MissingCase cases[] = {
      // No decoder library: SD12 only (the device is not even tried).
      {nullptr, "libgv_no_such_decoder.so.3", {Box("SD12")}},
      // A decoder library that lacks ov_clear (the first entry point).
      {nullptr, "libogg.so.0", {Box("SD12")}},
      // No OpenAL library: step 65, then SD34.
      {"libgv_no_such_openal.so.1", nullptr, {Box("S65"), Box("SD34")}},
      // A library that has none of the entry points: the first one, alEnable, is step 75.
      {"libogg.so.0", nullptr, {Box("S75"), Box("SD34")}},
  };
  for (const MissingCase& c : cases) {
    SCOPED_TRACE(std::string(c.openal ? c.openal : "openal") + " / " + (c.decoder ? c.decoder : "decoder"));
    LibraryNames names(c.openal, c.decoder);
    BoxCapture boxes;
    StartAudio();
    ASSERT_EQ(boxes.boxes.size(), c.boxes.size());
    for (size_t i = 0; i < c.boxes.size(); ++i) {
      EXPECT_EQ(boxes.boxes[i].first, "Gorevane - Error");
      EXPECT_EQ(boxes.boxes[i].second, c.boxes[i]);
    }
    ExpectSilentGameKeepsRunning();
    ShutDownAudio();
    EXPECT_FALSE(AreAudioThreadsRunning());
    EXPECT_EQ(boxes.boxes.size(), c.boxes.size()) << "no box at shut-down";
  }
}

TEST(AudioStartup, NoDeviceShowsSd34AndTheGameRunsSilent) {
  // A machine with no sound card: none of OpenAL's drivers finds a device.
  ScopedEnv driver("ALSOFT_DRIVERS", "gv-no-such-driver");
  BoxCapture boxes;
  StartAudio();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].first, "Gorevane - Error");
  EXPECT_EQ(boxes.boxes[0].second, Box("SD34"));
  ExpectSilentGameKeepsRunning();
  ShutDownAudio();
  EXPECT_FALSE(AreAudioThreadsRunning());
}

TEST(AudioStartup, TheEntryPointTableKeepsItsOrderAndStepNumbers) {
  struct Step {
    const char* name;
    int step;
  };
  const Step steps[] = {{"alEnable", 75},        {"alGetError", 147},           {"alGenSources", 219},
                        {"alDopplerVelocity", 369}, {"alcGetString", 375},     {"alcOpenDevice", 387},
                        {"alcIsExtensionPresent", 447}, {"alcGetEnumValue", 459}};
  for (const Step& s : steps) {
    int k = -1;
    for (int i = 0; i < kAudioEntryPointCount; ++i)
      if (std::string(GetAudioEntryPointName(i)) == s.name) k = i;
    ASSERT_GE(k, 0) << s.name;
    EXPECT_EQ(AudioEntryPointStep(k), s.step) << s.name;
  }
  // The whole table, in the order it is resolved (entry k reports step 75 + 6k).
  const char* const order[kAudioEntryPointCount] = {
      "alEnable", "alDisable", "alIsEnabled", "alGetBoolean", "alGetInteger", "alGetFloat", "alGetDouble",
      "alGetBooleanv", "alGetIntegerv", "alGetFloatv", "alGetDoublev", "alGetString", "alGetError",
      "alIsExtensionPresent", "alGetProcAddress", "alGetEnumValue", "alListeneri", "alListenerf",
      "alListener3f", "alListenerfv", "alGetListeneri", "alGetListenerf", "alGetListener3f",
      "alGetListenerfv", "alGenSources", "alDeleteSources", "alIsSource", "alSourcei", "alSourcef",
      "alSource3f", "alSourcefv", "alGetSourcei", "alGetSourcef", "alGetSourcefv", "alSourcePlayv",
      "alSourceStopv", "alSourcePlay", "alSourcePause", "alSourceStop", "alGenBuffers", "alDeleteBuffers",
      "alIsBuffer", "alBufferData", "alGetBufferi", "alGetBufferf", "alSourceQueueBuffers",
      "alSourceUnqueueBuffers", "alDistanceModel", "alDopplerFactor", "alDopplerVelocity", "alcGetString",
      "alcGetIntegerv", "alcOpenDevice", "alcCloseDevice", "alcCreateContext", "alcMakeContextCurrent",
      "alcProcessContext", "alcGetCurrentContext", "alcGetContextsDevice", "alcSuspendContext",
      "alcDestroyContext", "alcGetError", "alcIsExtensionPresent", "alcGetProcAddress", "alcGetEnumValue"};
  for (int k = 0; k < kAudioEntryPointCount; ++k) EXPECT_STREQ(GetAudioEntryPointName(k), order[k]) << "entry " << k;
  EXPECT_EQ(GetAudioEntryPointName(kAudioEntryPointCount), nullptr);
  EXPECT_EQ(sizeof(AudioEntryPoints), kAudioEntryPointCount * sizeof(void*));
}

TEST(AudioStartup, DeviceListDescribesTheNullDevice) {
  ScopedEnv driver("ALSOFT_DRIVERS", "null");
  BoxCapture boxes;
  AudioDeviceList list;
  ASSERT_GE(list.GetDeviceCount(), 1);
  const AudioDeviceRecord* r = list.GetRecord(0);
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(r->name.empty());
  EXPECT_STREQ(list.GetDeviceName(0), r->name.c_str());
  EXPECT_EQ(list.GetDeviceName(list.GetDeviceCount()), nullptr);
  EXPECT_EQ(list.GetDeviceName(-1), nullptr);
  EXPECT_GE(r->majorVersion, 1);
  EXPECT_GT(r->sourceCount, 32u);
  EXPECT_LE(r->sourceCount, 256u);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST(AudioStartup, AProgramThatEndsWithoutShutDownStillJoinsTheThreads) {
  // The death-test child starts audio and leaves without ShutDownAudio: it must
  // exit normally instead of aborting on a running thread object.
  ScopedEnv driver("ALSOFT_DRIVERS", "null");
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        StartAudio();
        std::exit(IsAudioReady() ? 3 : 4);
      },
      ::testing::ExitedWithCode(3), "");
}
}  // namespace audio_startup_test
