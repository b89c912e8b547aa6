// What a refused load puts back: the sections up to the one it stopped in, and
// in a pool of records the records up to the one it stopped in, each from the
// snapshot it took before the load; the state it leaves saves the snapshot's
// bytes again.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/shell.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/store/refused_load_state.h"
#include "engine/store/save_file.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "fuzz/fuzz_common.h"
#include "fuzz/save_seeds.h"
#include "tests/store/seeded_game.h"
#include "engine/store/store_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace refused_load_restore_test {
namespace {

// A value every streamer below refuses on load.
constexpr int32_t kBad = 777;

// A section of a head word, ten records of two words, a second pool of four
// one-word records and a tail word. Counts the records of the first pool
// streamed while loading and while the state before a refused load is put
// back.
struct TestRecord {
  int32_t id;
  int32_t value;
};
int32_t g_head = 0;
int32_t g_tail = 0;
TestRecord g_records[10] = {};
int32_t g_second[4] = {};
int g_recordsLoaded = 0;
int g_recordsRestored = 0;

void StreamTestRecords() {
  SerializeValue(g_head);
  SerializeRecords(10, [](int32_t i) {
    if (IsLoadingSave()) ++(IsRestoringStateBeforeLoad() ? g_recordsRestored : g_recordsLoaded);
    SerializeValue(g_records[i].id);
    SerializeValue(g_records[i].value);
    if (IsLoadingSave() && !HasSaveStreamFailed() && g_records[i].value == kBad) FailSaveStream();
  });
  SerializeRecords(4, [](int32_t i) { SerializeValue(g_second[i]); });
  SerializeValue(g_tail);
  if (IsLoadingSave() && !HasSaveStreamFailed() && g_tail == kBad) FailSaveStream();
}

// Seventeen sections of one word each, counting how often each is put back.
int32_t g_words[kSaveSectionCount] = {};
int g_wordsRestored[kSaveSectionCount] = {};

template <int K>
void StreamWord() {
  if (IsRestoringStateBeforeLoad()) ++g_wordsRestored[K];
  SerializeValue(g_words[K]);
  if (IsLoadingSave() && !HasSaveStreamFailed() && g_words[K] == kBad) FailSaveStream();
}

template <int... K>
constexpr std::array<void (*)(), sizeof...(K)> WordStreamers(std::integer_sequence<int, K...>) {
  return {&StreamWord<K>...};
}
constexpr auto kWordStreamers = WordStreamers(std::make_integer_sequence<int, kSaveSectionCount>());

// A section that puts back nothing of what a refused load changed.
int32_t g_forgotten = 0;
void StreamForgettingOnRestore() {
  int32_t v = g_forgotten;
  SerializeValue(v);
  if (!IsRestoringStateBeforeLoad()) g_forgotten = v;
}

uint32_t ReadWordAt(const std::vector<uint8_t>& bytes, size_t at) {
  uint32_t v;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}
void WriteWordAt(std::vector<uint8_t>& bytes, size_t at, uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); }

class RefusedLoadRestore : public ::testing::Test, protected SeededGame {
 protected:
  void SetUp() override {
    StartSeeded();
    ASSERT_EQ(seeds.size(), 11u);
    CheckRestoredLoadState(1);
  }
  void TearDown() override {
    KeepLoadSnapshot(false, 1);
    CheckRestoredLoadState(0);
    End();
  }

  const SaveSeed& Seed(const std::string& name) const {
    for (const SaveSeed& seed : seeds)
      if (seed.name == name) return seed;
    return seeds[0];
  }

  // The whole stream of a seed with one byte more after section `longer`'s
  // fields (-1: none), which the load then finds where the next tag, or the
  // stream's end, should be.
  static std::vector<uint8_t> WholeStream(const SaveSeed& seed, int longer) {
    std::vector<uint8_t> stream(4, 0);
    for (int k = 0; k < kSaveSectionCount; ++k) {
      const uint32_t tag = GetSaveSections()[k].tag;
      const uint8_t* t = reinterpret_cast<const uint8_t*>(&tag);
      stream.insert(stream.end(), t, t + 4);
      stream.insert(stream.end(), seed.sections[k].begin(), seed.sections[k].end());
      if (k == longer) stream.push_back(0);
    }
    WriteWordAt(stream, 0, static_cast<uint32_t>(12 + stream.size()));
    return stream;
  }

  // Every section streamed by the one-word streamers, and the stream of their
  // words as they are now.
  static std::vector<uint8_t> UseWordStreamers() {
    for (int k = 0; k < kSaveSectionCount; ++k) SetSaveSectionOverrideForTest(k, kWordStreamers[k]);
    SaveGameNow();
    return CurrentSaveAsFuzzInput();
  }
};

// A load refused in record r changed the records up to it only: the records
// put back are those up to it (and the one after, whose start is where the load
// stopped), the rest are stepped over, and the second pool, which the load did
// not reach (its first record is streamed, the others stepped over), and the
// tail after them still come back from their own places in the snapshot. A
// refused tail puts back every record.
TEST_F(RefusedLoadRestore, PutsBackTheRecordsUpToTheOneTheLoadStoppedIn) {
  struct Case {
    int badRecord;  // -1: the tail is refused
    int loaded;
    int restored;
  };
  const Case cases[] = {{0, 1, 2}, {3, 4, 5}, {8, 9, 10}, {9, 10, 10}, {-1, 10, 10}};
  StreamOnlySection(0);
  SetSaveSectionOverrideForTest(0, StreamTestRecords);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "bad record " << c.badRecord);
    g_head = 1;
    g_tail = 5;
    for (int i = 0; i < 10; ++i) g_records[i] = {i, 100 + i};
    for (int i = 0; i < 4; ++i) g_second[i] = 300 + i;
    SaveGameNow();
    std::vector<uint8_t> stream = CurrentSaveAsFuzzInput();
    ASSERT_FALSE(stream.empty());
    // The length word, the tag, the head, then the records.
    constexpr size_t kRecordsAt = 12;
    ASSERT_EQ(ReadWordAt(stream, kRecordsAt + 8 * 3 + 4), 103u);
    for (int i = 0; i < 10; ++i) WriteWordAt(stream, kRecordsAt + 8 * i + 4, static_cast<uint32_t>(200 + i));
    if (c.badRecord >= 0) WriteWordAt(stream, kRecordsAt + 8 * c.badRecord + 4, kBad);
    else WriteWordAt(stream, kRecordsAt + 80 + 16, kBad);
    for (int i = 0; i < 4; ++i) WriteWordAt(stream, kRecordsAt + 80 + 4 * i, static_cast<uint32_t>(400 + i));
    WriteWordAt(stream, 8, 2);  // the head changes too

    g_recordsLoaded = g_recordsRestored = 0;
    GameSrand(1);
    EXPECT_FALSE(Load(stream));
    EXPECT_EQ(RefusedLoad.section, 0);
    EXPECT_TRUE(RefusedLoad.restoredFromSnapshot);
    EXPECT_FALSE(DidRestoredLoadStateDiffer());
    EXPECT_EQ(g_recordsLoaded, c.loaded);
    EXPECT_EQ(g_recordsRestored, c.restored);
    EXPECT_EQ(g_head, 1);
    EXPECT_EQ(g_tail, 5);
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(g_records[i].id, i);
      EXPECT_EQ(g_records[i].value, 100 + i) << "record " << i;
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g_second[i], 300 + i) << "second pool's record " << i;
  }
  StreamOnlySection(-1);
}

// A load refused in section k changed the sections up to k only: those are put
// back, the ones after it are not streamed again, and every word is back. A
// load refused on the stream's length loaded every section and puts them all
// back.
TEST_F(RefusedLoadRestore, PutsBackTheSectionsUpToTheOneTheLoadStoppedIn) {
  for (int k = 0; k <= kSaveSectionCount; ++k) {
    SCOPED_TRACE(::testing::Message() << "refused in " << k);
    for (int i = 0; i < kSaveSectionCount; ++i) g_words[i] = 10 + i;
    std::vector<uint8_t> stream = UseWordStreamers();
    ASSERT_EQ(stream.size(), 4u + 8u * kSaveSectionCount + 64u);
    // Each section is its tag and its word; every word changes.
    for (int i = 0; i < kSaveSectionCount; ++i) WriteWordAt(stream, 4 + 8 * i + 4, static_cast<uint32_t>(50 + i));
    if (k < kSaveSectionCount) WriteWordAt(stream, 4 + 8 * k + 4, kBad);
    else WriteWordAt(stream, 0, ReadWordAt(stream, 0) + 4);
    for (int& n : g_wordsRestored) n = 0;
    GameSrand(1);
    EXPECT_FALSE(Load(stream));
    EXPECT_EQ(RefusedLoad.section, k);
    EXPECT_TRUE(RefusedLoad.restoredFromSnapshot);
    EXPECT_FALSE(DidRestoredLoadStateDiffer());
    for (int i = 0; i < kSaveSectionCount; ++i) {
      EXPECT_EQ(g_wordsRestored[i], i <= k ? 1 : 0) << "section " << i;
      EXPECT_EQ(g_words[i], 10 + i) << "section " << i;
    }
  }
  StreamOnlySection(-1);
}

// A refused load whose state put back saves other bytes than the snapshot is
// found: here a section that does not put back what the load changed.
TEST_F(RefusedLoadRestore, AStatePutBackThatIsNotTheSnapshotIsFound) {
  std::vector<uint8_t> stream = UseWordStreamers();
  SetSaveSectionOverrideForTest(0, StreamForgettingOnRestore);
  g_forgotten = 3;
  SaveGameNow();
  stream = CurrentSaveAsFuzzInput();
  ASSERT_FALSE(stream.empty());
  WriteWordAt(stream, 8, 4);                  // the forgetting section's word
  WriteWordAt(stream, 4 + 8 * 5 + 4, kBad);  // section 5 refuses the load
  GameSrand(1);
  EXPECT_FALSE(Load(stream));
  EXPECT_TRUE(RefusedLoad.restoredFromSnapshot);
  EXPECT_EQ(g_forgotten, 4);
  EXPECT_TRUE(DidRestoredLoadStateDiffer());
  // Checking afresh starts without the finding.
  CheckRestoredLoadState(1);
  EXPECT_FALSE(DidRestoredLoadStateDiffer());
  StreamOnlySection(-1);
}

// A snapshot kept for its first sections only: the sections after them are
// taken afresh on every load, so a change there is no difference and a refused
// load puts back the value from just before it; a change in a kept section is
// caught by the check, and that load puts back the value from before it.
TEST_F(RefusedLoadRestore, ASnapshotKeptForItsFirstSectionsTakesTheOthersAfresh) {
  for (int i = 0; i < kSaveSectionCount; ++i) g_words[i] = 10 + i;
  std::vector<uint8_t> stream = UseWordStreamers();
  ASSERT_FALSE(stream.empty());
  WriteWordAt(stream, 4 + 8 * 3 + 4, kBad);  // section 3 refuses every load
  KeepLoadSnapshot(true, 3, 2);
  GameSrand(1);
  EXPECT_FALSE(Load(stream));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    g_words[2] = 40 + round;  // not kept
    GameSrand(1);
    EXPECT_FALSE(Load(stream));
    EXPECT_TRUE(RefusedLoad.restoredFromSnapshot);
    EXPECT_EQ(g_words[2], 40 + round);
    EXPECT_FALSE(DidKeptLoadSnapshotDiffer());
    EXPECT_FALSE(DidRestoredLoadStateDiffer());
  }
  // The third load after the first checks the kept sections.
  g_words[1] = 60;
  GameSrand(1);
  EXPECT_FALSE(Load(stream));
  EXPECT_TRUE(DidKeptLoadSnapshotDiffer());
  EXPECT_TRUE(RefusedLoad.restoredFromSnapshot);
  EXPECT_EQ(g_words[1], 60);
  EXPECT_FALSE(DidRestoredLoadStateDiffer());
  KeepLoadSnapshot(false, 1);
  StreamOnlySection(-1);
}

// The whole stream as its fuzzer runs it, keeping the record pools' sections
// at its start (BLOD to DUST) with the kept sections compared on every other
// load: refused loads (in a pool, and on the stream's length) and loads that
// work, each followed by a few frames and a start-over, find no difference.
TEST_F(RefusedLoadRestore, TheWholeStreamKeepsItsRecordPoolSections) {
  StreamOnlySection(-1);
  const int kept = FindSaveSection("DECO");
  const int bult = FindSaveSection("BULT");
  ASSERT_EQ(kept, 5);
  KeepLoadSnapshot(true, 2, kept);
  for (const SaveSeed& seed : seeds) {
    SCOPED_TRACE(seed.name);
    std::vector<uint8_t> inPool = WholeStream(seed, -1);
    // The 4 bytes after BULT's tag and beam byte: the first shot's table index.
    const size_t bultFields = 4 + 4 * (bult + 1) + seed.sections[0].size();
    WriteWordAt(inPool, bultFields + 1, 0xFFFFFF00u);
    std::vector<uint8_t> onLength = WholeStream(seed, -1);
    WriteWordAt(onLength, 0, ReadWordAt(onLength, 0) + 4);
    for (const std::vector<uint8_t>* refused : {&inPool, &onLength, &inPool}) {
      GameSrand(1);
      EXPECT_FALSE(Load(*refused));
      EXPECT_TRUE(RefusedLoad.restoredFromSnapshot);
    }
    GameSrand(1);
    ASSERT_TRUE(Load(WholeStream(seed, -1)));
    PlayLoadedTripAndStartOver(3);
    ASSERT_FALSE(DidKeptLoadSnapshotDiffer());
    ASSERT_FALSE(DidRestoredLoadStateDiffer());
  }
  KeepLoadSnapshot(false, 1);
}

// The game's own sections: a whole trip refused right after section k (its
// fields one byte longer, so the next tag or the stream's length no longer
// matches) puts back a state that saves the bytes of the snapshot it took.
TEST_F(RefusedLoadRestore, EveryRefusedSectionOfAWholeTripPutsTheStateBack) {
  StreamOnlySection(-1);
  for (const char* name : {"full_trip", "shots_in_flight", "stop_shop"}) {
    const SaveSeed& seed = Seed(name);
    ASSERT_EQ(seed.name, name);
    GameSrand(1);
    ASSERT_TRUE(Load(WholeStream(seed, -1)));
    PlayLoadedTripAndStartOver(3);
    for (int k = 0; k < kSaveSectionCount; ++k) {
      SCOPED_TRACE(::testing::Message() << name << " after " << GetSaveSections()[k].name);
      GameSrand(1);
      EXPECT_FALSE(Load(WholeStream(seed, k)));
      EXPECT_EQ(RefusedLoad.section, k + 1);
      EXPECT_TRUE(RefusedLoad.restoredFromSnapshot);
      EXPECT_FALSE(DidRestoredLoadStateDiffer());
    }
  }
}

// A crew record whose name was never rolled has no name prefix; the save
// stores that as none, which a file loads as the last prefix. The state a
// refused load puts back keeps such a record without one, as it was.
TEST_F(RefusedLoadRestore, ACrewNameNeverRolledStaysUnrolledAfterARefusedLoad) {
  const SaveSeed& seed = Seed("full_trip");
  const int road = FindSaveSection("ROAD");
  ASSERT_GE(road, 0);
  GameSrand(1);
  EXPECT_FALSE(Load(WholeStream(seed, road)));
  EXPECT_TRUE(RefusedLoad.restoredFromSnapshot);
  EXPECT_FALSE(DidRestoredLoadStateDiffer());
  int unnamed = 0;
  for (int slot = 0; slot < 9; ++slot)
    for (const Passenger& member : GetCarSlot(slot)->crew) unnamed += member.namePrefix == nullptr ? 1 : 0;
  EXPECT_GT(unnamed, 0);
  // The same record in a trip loaded from a file gets the last prefix.
  GameSrand(1);
  ASSERT_TRUE(Load(WholeStream(seed, -1)));
  for (int slot = 0; slot < 9; ++slot)
    for (const Passenger& member : GetCarSlot(slot)->crew) EXPECT_NE(member.namePrefix, nullptr);
  PlayLoadedTripAndStartOver(3);
}

// The record pools: a section input of a trip with live records, refused in a
// record near its start, middle or end (64 bytes of 0xFF: an index no table
// holds, NaNs), puts back the state from before the load: it saves the
// snapshot's bytes, and the same bytes as a load of an empty section, which is
// refused too.
TEST_F(RefusedLoadRestore, ALoadRefusedInsideARecordPoolPutsTheStateBack) {
  struct Case {
    const char* section;
    const char* seed;  // a trip whose pool holds live records
  };
  const Case cases[] = {{"BLOD", "road_action"}, {"BULT", "shots_in_flight"}, {"FX", "road_action"},
                        {"VREL", "road_action"}, {"DUST", "road_action"}};
  for (const Case& c : cases) {
    const char* section = c.section;
    const char* name = c.seed;
    const int k = FindSaveSection(section);
    ASSERT_GE(k, 0);
    ASSERT_EQ(Seed(name).name, name);
    StreamOnlySection(k);
    {
      const std::vector<uint8_t>& fields = Seed(name).sections[k];
      ASSERT_GT(fields.size(), 256u);
      std::vector<uint8_t> stream;
      // Refused at once: an empty section.
      BuildSectionStream(k, nullptr, 0, stream);
      GameSrand(1);
      ASSERT_FALSE(Load(stream));
      SaveGameNow();
      const std::vector<uint8_t> fresh = CurrentSaveAsFuzzInput();
      ASSERT_FALSE(fresh.empty());
      for (size_t at : {size_t{0}, fields.size() / 3, fields.size() / 2, fields.size() - 64}) {
        SCOPED_TRACE(::testing::Message() << section << " " << name << " at " << at);
        std::vector<uint8_t> bad = fields;
        std::memset(bad.data() + at, 0xFF, 64);
        BuildSectionStream(k, bad.data(), bad.size(), stream);
        GameSrand(1);
        EXPECT_FALSE(Load(stream));
        EXPECT_EQ(RefusedLoad.section, k);
        EXPECT_TRUE(RefusedLoad.restoredFromSnapshot);
        EXPECT_FALSE(DidRestoredLoadStateDiffer());
        SaveGameNow();
        EXPECT_EQ(CurrentSaveAsFuzzInput(), fresh);
      }
      // The seed itself loads, and differs from the fresh trip.
      BuildSectionStream(k, fields.data(), fields.size(), stream);
      GameSrand(1);
      ASSERT_TRUE(Load(stream));
      SaveGameNow();
      EXPECT_NE(CurrentSaveAsFuzzInput(), fresh);
      PlayLoadedTripAndStartOver(3);
    }
    StreamOnlySection(-1);
  }
}

}  // namespace
}  // namespace refused_load_restore_test
