// Memory-only loads that keep the snapshot of the fresh trip between loads (the
// section fuzzers): the kept snapshot is the one a load would take, a refused
// load still gives back the state from before it exactly, and a state a new trip
// does not bring back is caught by the comparison.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/shell.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/store/refused_load_state.h"
#include "engine/store/save_file.h"
#include "fuzz/fuzz_common.h"
#include "fuzz/save_seeds.h"
#include "tests/store/seeded_game.h"

namespace kept_load_snapshot_test {
namespace {

class KeptLoadSnapshot : public ::testing::Test, protected SeededGame {
 protected:
  void SetUp() override {
    StartSeeded();
    ASSERT_EQ(seeds.size(), 11u);
  }
  void TearDown() override {
    KeepLoadSnapshot(false, 1);
    End();
  }

  // Section k of a seed as that section target's input, and the same with one
  // byte more than the section holds, which every section refuses (the tags
  // after it, or for the last section the stream's length, no longer match).
  static std::vector<uint8_t> SectionInput(int k, const SaveSeed& seed, bool refused) {
    std::vector<uint8_t> fields = seed.sections[k];
    if (refused) fields.push_back(0);
    std::vector<uint8_t> stream;
    BuildSectionStream(k, fields.data(), fields.size(), stream);
    return stream;
  }
  // The section as the game saves it now.
  static std::vector<uint8_t> SavedNow() {
    SaveGameNow();
    return CurrentSaveAsFuzzInput();
  }
};

// Every section whose fresh trip a new trip brings back (all but ROAD, which
// holds the trip's start date, and GLB2, whose deck a new trip shuffles from the
// order it is in), run as its fuzzer runs it, with the kept snapshot compared
// with a fresh one on every load: loads that work, each followed by a few frames
// and a start-over, between refused ones.
TEST_F(KeptLoadSnapshot, IsTheSnapshotEveryLoadWouldTakeForTheSectionTargets) {
  for (int k = 0; k < kSaveSectionCount; ++k) {
    const std::string name = GetSaveSections()[k].name;
    if (name == "ROAD" || name == "GLB2") continue;
    SCOPED_TRACE(name);
    StreamOnlySection(k);
    KeepLoadSnapshot(true, 1);
    for (const SaveSeed& seed : seeds) {
      SCOPED_TRACE(seed.name);
      for (int round = 0; round < 2; ++round) {
        GameSrand(1);
        EXPECT_FALSE(Load(SectionInput(k, seed, true)));
        EXPECT_TRUE(RefusedLoad.restoredFromSnapshot);
      }
      GameSrand(1);
      ASSERT_TRUE(Load(SectionInput(k, seed, false)));
      PlayLoadedTripAndStartOver(3);
      ASSERT_FALSE(DidKeptLoadSnapshotDiffer());
    }
    StreamOnlySection(-1);
  }
}

// A refused load that puts back the kept snapshot leaves the same state as the
// refused load that took it: the section saves the same bytes after each, for
// the sections with the largest fresh-trip state, after a load that worked.
TEST_F(KeptLoadSnapshot, ARefusedLoadPutsBackTheStateFromBeforeIt) {
  const SaveSeed* full = nullptr;
  for (const SaveSeed& seed : seeds)
    if (seed.name == "full_trip") full = &seed;
  ASSERT_NE(full, nullptr);
  for (const char* name : {"RGEN", "BULT", "FX", "BLOD"}) {
    SCOPED_TRACE(name);
    const int k = FindSaveSection(name);
    ASSERT_GE(k, 0);
    StreamOnlySection(k);
    KeepLoadSnapshot(true, 1000);
    GameSrand(1);
    ASSERT_TRUE(Load(SectionInput(k, *full, false)));
    PlayLoadedTripAndStartOver(3);
    GameSrand(1);
    EXPECT_FALSE(Load(SectionInput(k, *full, true)));
    const std::vector<uint8_t> first = SavedNow();
    ASSERT_FALSE(first.empty());
    for (int round = 0; round < 3; ++round) {
      GameSrand(1);
      EXPECT_FALSE(Load(SectionInput(k, *full, true)));
      EXPECT_TRUE(RefusedLoad.restoredFromSnapshot);
      EXPECT_EQ(SavedNow(), first) << "round " << round;
    }
    // The fresh trip is not the loaded one: the refused loads did not put the
    // trip the good load brought back.
    GameSrand(1);
    ASSERT_TRUE(Load(SectionInput(k, *full, false)));
    EXPECT_NE(SavedNow(), first);
    PlayLoadedTripAndStartOver(3);
    StreamOnlySection(-1);
  }
}

// GLB2's fresh trip is not the same from one load to the next (a new trip
// shuffles the crew deck from the order the last one left): the comparison
// finds it, that load still gives back the state from before it, and the kept
// snapshot is dropped.
TEST_F(KeptLoadSnapshot, AFreshTripThatChangesBetweenLoadsIsCaught) {
  const int k = FindSaveSection("GLB2");
  ASSERT_GE(k, 0);
  StreamOnlySection(k);
  KeepLoadSnapshot(true, 1);
  const SaveSeed& seed = seeds[1];
  GameSrand(1);
  EXPECT_FALSE(Load(SectionInput(k, seed, true)));
  EXPECT_FALSE(DidKeptLoadSnapshotDiffer());
  const std::vector<uint8_t> firstLeft = SavedNow();
  ASSERT_FALSE(firstLeft.empty());
  GameSrand(1);
  EXPECT_FALSE(Load(SectionInput(k, seed, true)));
  EXPECT_TRUE(DidKeptLoadSnapshotDiffer());
  EXPECT_TRUE(RefusedLoad.restoredFromSnapshot);
  // That load put back the state a new trip made just before it, not the kept
  // one: saved, it is not what the first load left.
  const std::vector<uint8_t> second = SavedNow();
  ASSERT_FALSE(second.empty());
  EXPECT_NE(second, firstLeft);
  StreamOnlySection(-1);
}

}  // namespace
}  // namespace kept_load_snapshot_test
