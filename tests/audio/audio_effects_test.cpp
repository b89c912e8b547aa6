// The effect slots on the null driver: damping, gains, pitch, positions, source
// choice, owned and looping sounds, UI sounds, and the walk of the effect table.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>

#include "engine/game_interface.h"
#include "trip/options_state.h"
#include "trip/trip_state.h"
#include "data/builtin_data.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_device_list.h"
#include "engine/core/frame_timer.h"
#include "engine/input/input.h"
#include "road_objects/global_objects.h"
#include "road_objects/road_objects.h"
#include "platform/platform.h"
#include "tests/audio/audio_test_support.h"
#include "tests/support/audio_reads.h"
#include "engine/audio/audio_test_seams.h"

using namespace audiotest;

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace audio_effects_test {
namespace {

constexpr float kVolume = 0.8f;

// Sound owners are road objects: their sprite's x pans what they own.
AI* Owner(int i) { return &PedestrianPool.items[i]; }

uint64_t g_counter = 0;

class EffectSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    driver_ = std::make_unique<ScopedEnv>("ALSOFT_DRIVERS", "null");
    CurrentOptions.soundVolume = kVolume;
    CurrentOptions.noPanning = 0;
    SetWindowFocus(true);
    ClearPaused();
    // A clock the test drives: each Tick advances the game time by 1/64 s.
    g_counter = 1000000;
    plat::SetCounterOverride([] { return g_counter; });
    InitFrameTimer();
    StartAudio();
    ASSERT_TRUE(IsAudioReady());
    ASSERT_TRUE(WaitFor([] { return IsSoundDecodingDone(); }, 20.0));
  }
  void TearDown() override {
    ShutDownAudio();
    StopMusic();
    plat::SetCounterOverride(nullptr);
    CurrentOptions.soundVolume = 0.87f;
    CurrentOptions.noPanning = 0;
    SetWindowFocus(true);
    ClearPaused();
  }
  static void Tick() {
    g_counter += plat::CounterFrequency() / 64;
    TickFrameTimer();
  }
  static int SlotsHolding(SoundId id) {
    int n = 0;
    for (int i = 0; i < 32; ++i)
      if (ReadSoundSlot(i).sound == id) ++n;
    return n;
  }
  static int PlayingSources() {
    int n = 0;
    for (int i = 0; i < 32; ++i)
      if (ReadSoundSlot(i).sourcePlaying) ++n;
    return n;
  }
  static float SourceFloat(uint32_t source, int param) {
    float v = -1;
    AL().alGetSourcef(source, param, &v);
    return v;
  }
  static std::array<float, 3> SourcePosition(uint32_t source) {
    std::array<float, 3> p{};
    AL().alGetSourcefv(source, AL_POSITION, p.data());
    return p;
  }
  // The slot of the (id, owner) pair.
  static int SlotOf(SoundId id, const AI* owner) {
    for (int i = 0; i < 32; ++i)
      if (ReadSoundSlot(i).sound == id && ReadSoundSlot(i).owner == owner) return i;
    return -1;
  }

  std::unique_ptr<ScopedEnv> driver_;
};

float Damping(SoundId id, int n) {
  if (n < 2) return 1.0f;
  const float f = id == 114 ? 1.5f : id == 121 ? 0.5f : 1.0f;
  const float d = 1.0f - 0.0225f * n * f;
  return d < 0 ? 0 : d;
}

TEST_F(EffectSlots, RepeatsAreDampedByTheirCountAndTheirId) {
  for (SoundId id : {10, 114, 121}) {
    SCOPED_TRACE(id);
    StopAllSounds();
    for (int n = 0; n < 32; ++n) {
      PlaySound(id, nullptr);
      ASSERT_EQ(SlotsHolding(id), n + 1);
      // Every slot of the id carries the damping of the count before this request.
      for (int i = 0; i < 32; ++i) {
        const SoundSlotView s = ReadSoundSlot(i);
        if (s.sound == id) {
          EXPECT_FLOAT_EQ(s.gain, kVolume * Damping(id, n)) << "n = " << n;
        }
      }
    }
    // All 32 sources busy: the request is dropped, but the damping still reaches
    // every slot (the floor for plain ids is 1 - 0.0225 x 32 = 0.28).
    PlaySound(id, nullptr);
    EXPECT_EQ(SlotsHolding(id), 32);
    EXPECT_FLOAT_EQ(ReadSoundSlot(5).gain, kVolume * Damping(id, 32));
  }
  EXPECT_FLOAT_EQ(Damping(10, 2), 0.955f);
  EXPECT_FLOAT_EQ(Damping(10, 32), 0.28f);
}

TEST_F(EffectSlots, WithEverySourceBusyOnlyARefreshStillWorks) {
  PlayOwnedSound(10, Owner(0), true, 1.0f, 1.0f);
  for (int i = 0; i < 31; ++i) PlaySound(11, nullptr);
  ASSERT_EQ(PlayingSources(), 32);
  PlaySound(20, nullptr);
  PlayUiSound(2);
  PlayOwnedSound(30, Owner(1), false, 1.0f, 1.0f);
  EXPECT_EQ(SlotsHolding(20), 0);
  EXPECT_EQ(SlotsHolding(30), 0);
  EXPECT_EQ(SlotsHolding(2), 0);
  // A refresh of the existing pair takes the new pitch and gain.
  PlayOwnedSound(10, Owner(0), true, 2.0f, 0.5f);
  const int slot = SlotOf(10, Owner(0));
  ASSERT_GE(slot, 0);
  EXPECT_FLOAT_EQ(ReadSoundSlot(slot).pitchFactor, 2.0f);
  EXPECT_FLOAT_EQ(ReadSoundSlot(slot).gain, kVolume * 0.5f);
  EXPECT_FLOAT_EQ(SourceFloat(ReadSoundSlot(slot).source, AL_PITCH), 2.0f * GetTimeScale());
}

TEST_F(EffectSlots, ALoopingOwnedSoundLastsWhileRequestedAndEndsAfterATenthOfASecond) {
  for (int frame = 0; frame < 40; ++frame) {
    PlayOwnedSound(10, Owner(0), true, 1.0f, 1.0f);
    Tick();
    UpdateAudio();
    ASSERT_TRUE(IsOwnedSoundPlaying(10, Owner(0))) << frame;
  }
  EXPECT_TRUE(ReadSoundSlot(SlotOf(10, Owner(0))).looping);
  // No more requests: it ends on the first update at least 0.1 s of game time later.
  const float last = GetGameTime() - 1.0f / 64;
  int frames = 0;
  while (IsOwnedSoundPlaying(10, Owner(0)) && frames < 20) {
    Tick();
    UpdateAudio();
    ++frames;
  }
  EXPECT_FALSE(IsOwnedSoundPlaying(10, Owner(0)));
  EXPECT_TRUE(IsOwnedSoundDone(10, Owner(0)));
  EXPECT_GE(GetGameTime() - last, 0.1f);
  EXPECT_LT(GetGameTime() - last, 0.1f + 1.0f / 64 + 1e-4f);
  EXPECT_EQ(PlayingSources(), 0);
}

TEST_F(EffectSlots, AnEndedOwnedSoundIsOnlyRefreshedThenFreedThenStartedAgain) {
  PlayOwnedSound(2, Owner(0), false, 1.0f, 1.0f);  // a 60 ms click
  EXPECT_TRUE(IsOwnedSoundPlaying(2, Owner(0)));
  ASSERT_TRUE(WaitFor([] { return !ReadSoundSlot(0).sourcePlaying; }, 10.0));
  // WaitFor's updates freed the slot; replay and let it end without an update.
  PlayOwnedSound(2, Owner(0), false, 1.0f, 1.0f);
  const int slot = SlotOf(2, Owner(0));
  ASSERT_GE(slot, 0);
  plat::SleepMs(250);
  EXPECT_FALSE(IsOwnedSoundPlaying(2, Owner(0)));
  EXPECT_TRUE(IsOwnedSoundDone(2, Owner(0)));
  PlayOwnedSound(2, Owner(0), false, 1.0f, 1.0f);  // finds the ended slot: refresh only
  EXPECT_FALSE(ReadSoundSlot(slot).sourcePlaying);
  UpdateAudio();  // frees it
  EXPECT_EQ(SlotOf(2, Owner(0)), -1);
  PlayOwnedSound(2, Owner(0), false, 1.0f, 1.0f);
  EXPECT_TRUE(IsOwnedSoundPlaying(2, Owner(0)));
}

TEST_F(EffectSlots, StopOwnedSoundStopsAPlaySoundOfTheSamePairButNotAUiSound) {
  PlaySound(10, Owner(2));
  EXPECT_TRUE(IsOwnedSoundPlaying(10, Owner(2)));
  StopOwnedSound(10, Owner(2));
  EXPECT_EQ(SlotOf(10, Owner(2)), -1);
  EXPECT_EQ(PlayingSources(), 0);

  PlayUiSound(10);
  EXPECT_EQ(SlotsHolding(10), 0) << "a UI sound frees its slot at once";
  EXPECT_EQ(PlayingSources(), 1);
  StopOwnedSound(10, nullptr);
  EXPECT_EQ(PlayingSources(), 1);
  // It is not counted by the damping.
  PlaySound(10, nullptr);
  PlaySound(10, nullptr);
  PlaySound(10, nullptr);
  EXPECT_FLOAT_EQ(ReadSoundSlot(SlotOf(10, nullptr)).gain, kVolume * Damping(10, 2));
  StopAllSounds();
  EXPECT_EQ(PlayingSources(), 0);
  EXPECT_EQ(SlotsHolding(10), 0);
}

TEST_F(EffectSlots, TheMusicRuleHalvesEffectsAndDoublesRefreshesOfSound141) {
  struct Case {
    MusicTrack track;
    float start, refresh;  // factors on volume x gain
  };
  for (const Case& c : {Case{kNoMusicTrack, 1.0f, 1.0f}, Case{32, 1.0f, 1.0f}, Case{33, 0.5f, 2.0f},
                        Case{38, 0.5f, 2.0f}, Case{39, 1.0f, 1.0f}}) {
    SCOPED_TRACE(c.track);
    StopAllSounds();
    if (c.track != kNoMusicTrack) PlayMusic(c.track, true);  // no pack: the request stands
    PlayOwnedSound(141, Owner(0), true, 1.0f, 0.5f);
    int slot = SlotOf(141, Owner(0));
    ASSERT_GE(slot, 0);
    EXPECT_FLOAT_EQ(ReadSoundSlot(slot).gain, kVolume * 0.5f * c.start);
    PlayOwnedSound(141, Owner(0), true, 1.0f, 0.5f);
    EXPECT_FLOAT_EQ(ReadSoundSlot(slot).gain, kVolume * 0.5f * c.refresh);
    // Other ids get the plain half on refresh, and PlaySound the half as well.
    PlayOwnedSound(150, Owner(0), true, 1.0f, 1.0f);
    PlayOwnedSound(150, Owner(0), true, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(ReadSoundSlot(SlotOf(150, Owner(0))).gain, kVolume * c.start);
    PlaySound(12, nullptr);
    EXPECT_FLOAT_EQ(ReadSoundSlot(SlotOf(12, nullptr)).gain, kVolume * c.start);
    StopMusic();
  }
}

TEST_F(EffectSlots, FocusHalvesTheGainAndTheTimeScaleSetsThePitch) {
  PlayOwnedSound(10, Owner(0), true, 1.5f, 1.0f);
  const uint32_t source = ReadSoundSlot(SlotOf(10, Owner(0))).source;
  SetWindowFocus(false);
  UpdateAudio();
  EXPECT_FLOAT_EQ(SourceFloat(source, AL_GAIN), kVolume * 0.5f);
  SetWindowFocus(true);
  ClearPaused();
  UpdateAudio();
  EXPECT_FLOAT_EQ(SourceFloat(source, AL_GAIN), kVolume);
  SetTimeScale(0.5f);
  UpdateAudio();
  EXPECT_FLOAT_EQ(SourceFloat(source, AL_PITCH), 0.75f);
  // A UI sound starts at pitch exactly 1; the time scale reaches it at the next update.
  PlayUiSound(2);
  uint32_t ui = 0;
  for (int i = 0; i < 32; ++i)
    if (ReadSoundSlot(i).sourcePlaying && ReadSoundSlot(i).source != source) ui = ReadSoundSlot(i).source;
  ASSERT_NE(ui, 0u);
  EXPECT_FLOAT_EQ(SourceFloat(ui, AL_PITCH), 1.0f);
  EXPECT_FLOAT_EQ(SourceFloat(ui, AL_GAIN), kVolume);
  UpdateAudio();
  EXPECT_FLOAT_EQ(SourceFloat(ui, AL_PITCH), 0.5f);
  SetTimeScale(1.0f);
}

TEST_F(EffectSlots, SourcesArePlacedByOwnerCursorAndTheNoPanningOption) {
  Owner(3)->widget.x = 0.3f;
  SetCursorPosition(0.25f, 0.75f);
  struct Case {
    uint8_t noPanning;
    std::array<float, 3> owned, unowned, ui, listener;
  };
  const Case cases[] = {{0, {0.6f, 1, 0}, {1, 1, 0}, {0.5f, 1.5f, 0}, {1, 1, 1}},
                        {1, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};
  for (const Case& c : cases) {
    CurrentOptions.noPanning = c.noPanning;
    StopAllSounds();
    UpdateAudio();
    std::array<float, 3> l{};
    AL().alGetListener3f(AL_POSITION, &l[0], &l[1], &l[2]);
    EXPECT_EQ(l, c.listener);
    PlaySound(10, Owner(3));
    EXPECT_EQ(SourcePosition(ReadSoundSlot(SlotOf(10, Owner(3))).source), c.owned);
    PlayOwnedSound(11, nullptr, false, 1, 1);
    EXPECT_EQ(SourcePosition(ReadSoundSlot(SlotOf(11, nullptr)).source), c.unowned);
    const int free = PlayingSources();  // the UI sound takes the next slot in order
    PlayUiSound(12);
    EXPECT_EQ(SourcePosition(ReadSoundSlot(free).source), c.ui);
  }
  float orientation[6] = {};
  AL().alGetListenerfv(AL_ORIENTATION, orientation);
  const float expected[6] = {0, 0, -1, 0, 1, 0};
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(orientation[i], expected[i]);
}

// A truck's engine (owned sound 57, played by its own update) comes from where
// the truck is: the source sits at twice its x, one unit in front of the
// listener at (1, 1, 1), so a truck at the road's left edge is heard on the left.
TEST_F(EffectSlots, ARoadObjectsOwnSoundIsPannedToWhereItIsOnTheRoad) {
  struct Case {
    float spawnX;
    int side;  // -1 left of the listener, 0 straight ahead, +1 right
  };
  const Case cases[] = {{0.0f, -1}, {0.5f, 0}, {1.0f, 1}};
  Truck& truck = TruckPool.items[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "truck spawned at x = " << c.spawnX);
    StopAllSounds();
    UpdateAudio();
    truck.SpawnRandom(c.spawnX, 0.5f);
    truck.active = 1;
    truck.Update(1.0f / 60.0f);
    const int slot = SlotOf(57, &truck);
    ASSERT_GE(slot, 0) << "the truck's engine does not play";
    const std::array<float, 3> p = SourcePosition(ReadSoundSlot(slot).source);
    EXPECT_FLOAT_EQ(p[0], 2.0f * truck.widget.x);
    EXPECT_FLOAT_EQ(p[1], 1.0f);
    std::array<float, 3> listener{};
    AL().alGetListener3f(AL_POSITION, &listener[0], &listener[1], &listener[2]);
    ASSERT_FLOAT_EQ(listener[0], 1.0f);
    if (c.side < 0) {
      EXPECT_LT(p[0], listener[0] - 0.5f);
    }
    if (c.side == 0) {
      EXPECT_FLOAT_EQ(p[0], listener[0]);
    }
    if (c.side > 0) {
      EXPECT_GT(p[0], listener[0] + 0.5f);
    }
  }
  StopAllSounds();
  truck.active = 0;
}

TEST_F(EffectSlots, ClearSoundLoopsLetsLoopsPlayToTheirEnd) {
  PlayOwnedSound(2, Owner(0), true, 1.0f, 1.0f);  // a 60 ms click, looping
  ClearSoundLoops();
  EXPECT_FALSE(ReadSoundSlot(SlotOf(2, Owner(0))).looping);
  plat::SleepMs(300);
  EXPECT_FALSE(IsOwnedSoundPlaying(2, Owner(0)));
}

TEST_F(EffectSlots, OutOfRangeIdsAreIgnored) {
  for (SoundId id : {-1, kSoundCount, 100000}) {
    PlaySound(id, nullptr);
    PlayOwnedSound(id, Owner(0), true, 1, 1);
    PlayUiSound(id);
  }
  EXPECT_EQ(PlayingSources(), 0);
}

// ---- The effect table ----

std::vector<uint8_t> Entry(const std::vector<uint8_t>& stream) {
  std::vector<uint8_t> e(4 + stream.size());
  const uint32_t n = static_cast<uint32_t>(stream.size());
  for (int b = 0; b < 4; ++b) e[b] = static_cast<uint8_t>(n >> (8 * b));
  std::memcpy(e.data() + 4, stream.data(), stream.size());
  return e;
}

// A table of `count` entries: a short built-in sound, with entry `bad` replaced.
std::vector<uint8_t> Table(int count, int bad, const std::vector<uint8_t>& badEntry) {
  std::vector<uint8_t> t;
  const std::vector<uint8_t> good = Entry(BuiltInEffectStream(2));
  for (int n = 0; n < count; ++n) {
    const std::vector<uint8_t>& e = n == bad ? badEntry : good;
    t.insert(t.end(), e.begin(), e.end());
  }
  return t;
}

struct TableCase {
  const char* what;
  std::vector<uint8_t> table;
  int readyUpTo;         // entries below are ready
  std::vector<int> notReady;  // besides those from readyUpTo on
};

}  // namespace

TEST(EffectTable, TheWalkIsBoundedAndOnlyFilledBuffersAreReady) {
  ScopedEnv driver("ALSOFT_DRIVERS", "null");
  std::vector<uint8_t> garbage(3000, 0x5A);
  std::vector<uint8_t> truncated = Table(271, -1, {});
  const size_t entrySize = 4 + BuiltInEffectStream(2).size();
  truncated.resize(entrySize * 10 + entrySize / 2);  // ends inside entry 10
  std::vector<uint8_t> hugeLength = Table(271, 3, {0xFF, 0xFF, 0xFF, 0x7F});
  std::vector<uint8_t> shortTail = Table(200, -1, {});  // entries 200..270 missing
  shortTail.push_back(0x10);                              // and a length word cut short
  std::vector<TableCase> cases;
  cases.push_back({"garbage stream at 7", Table(271, 7, Entry(garbage)), kSoundCount, {7}});
  cases.push_back({"garbage stream at 2", Table(271, 2, Entry(garbage)), kSoundCount, {2}});
  cases.push_back({"cut inside entry 10", truncated, 10, {}});
  cases.push_back({"huge length word at 3", hugeLength, 3, {}});
  cases.push_back({"200 entries", shortTail, 200, {}});
  cases.push_back({"empty table", {}, 0, {}});
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetEmbeddedSoundsForTest(c.table.empty() ? reinterpret_cast<const uint8_t*>("") : c.table.data(),
                             static_cast<uint32_t>(c.table.size()));
    StartAudio();
    ASSERT_TRUE(IsAudioReady());
    ASSERT_TRUE(WaitFor([] { return IsSoundDecodingDone(); }, 20.0));
    for (int id = 0; id < kSoundCount; ++id) {
      bool expected = id < c.readyUpTo;
      for (int n : c.notReady)
        if (n == id) expected = false;
      ASSERT_EQ(IsSoundBufferReady(id), expected) << "sound " << id;
    }
    // A sound whose buffer was never filled plays nothing and takes no slot.
    for (int id : {c.readyUpTo < kSoundCount ? c.readyUpTo : 0, c.notReady.empty() ? 0 : c.notReady[0]}) {
      if (IsSoundBufferReady(id)) continue;
      PlaySound(id, nullptr);
      PlayUiSound(id);
      PlayOwnedSound(id, nullptr, true, 1, 1);
      for (int i = 0; i < 32; ++i) EXPECT_FALSE(ReadSoundSlot(i).sourcePlaying);
    }
    ShutDownAudio();
  }
  SetEmbeddedSoundsForTest(nullptr, 0);
}
}  // namespace audio_effects_test
