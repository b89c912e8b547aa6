// The save fuzzers' seeds: every one loads whole into the game as start-up
// leaves it, in each edition, and a load refused after every section has been
// read gives back a trip that saves and loads again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/texture_table.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/render/renderer.h"
#include "engine/store/refused_load_state.h"
#include "engine/store/save_file.h"
#include "fuzz/fuzz_common.h"
#include "fuzz/save_seeds.h"
#include "tests/store/seeded_game.h"
#include "tests/support/word_runs.h"
#include "road_objects/global_objects.h"
#include "road_objects/world_lists.h"
#include "tests/support/file_bytes.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace save_seeds_test {
namespace {

// The seeds made without a renderer, as the seed maker and the fuzz target run
// the game, and with one on a hidden window, where the textures take their
// table entries and the bodies and crews their paint pixels.
class SaveSeeds : public ::testing::TestWithParam<bool>, protected SeededGame {
 protected:
  void SetUp() override {
    GameSrand(7);
    InitFrameTimer();
    if (GetParam()) {
      ASSERT_TRUE(StartHeadlessRenderer());
    } else if (IsRendererUsable()) {
      GTEST_SKIP() << "a renderer was started by an earlier test of this process";
    }
    Start();
  }
  void TearDown() override { End(); }
};

TEST_P(SaveSeeds, EverySeedLoadsWholeAndSavesBackTheSameStream) {
  ASSERT_EQ(seeds.size(), 11u);
  for (const SaveSeed& seed : seeds) {
    SCOPED_TRACE(seed.name);
    // With the renderer the bodies' paint is streamed (section CARS).
    EXPECT_EQ(seed.sections[kSaveSectionCount - 1].size() > 0, GetParam());
    ASSERT_TRUE(Load(seed.input));
    // Saved on the road, resumed on the road; a stop's save resumes the road
    // it handed over to.
    EXPECT_EQ(GetScreenState(), ScreenState::Driving);
    if (seed.name.rfind("stop_", 0) == 0) {
      EXPECT_EQ(GetRequestedScreenState(), ScreenState::DrivingResume);
      EXPECT_NE(GetPreviousScreenState(), ScreenState::Driving);
    }
    SaveGameNow();
    const std::vector<uint8_t> again = CurrentSaveAsFuzzInput();
    ASSERT_EQ(again.size(), seed.input.size());
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < again.size(); ++i)
      if (again[i] != seed.input[i] && differing++ == 0) first = i;
    // Which section holds the first difference (the sections follow the
    // header, each after its tag).
    std::string where = "header";
    size_t at = 16;
    for (int k = 0; k < kSaveSectionCount; ++k) {
      at += 4;
      if (first + 12 >= at && first + 12 < at + seed.sections[k].size())
        where = std::string(GetSaveSections()[k].name) + "+" + std::to_string(first + 12 - at);
      at += seed.sections[k].size();
    }
    EXPECT_EQ(differing, 0u) << "first differing byte at " << where;
  }
}

TEST_P(SaveSeeds, ALoadRefusedAtTheEndGivesBackATripThatSavesAndLoads) {
  ASSERT_EQ(seeds.size(), 11u);
  for (const SaveSeed& seed : seeds) {
    SCOPED_TRACE(seed.name);
    // The stream-length word is checked after the last section: every owner has
    // read its fields from the image when the load is refused.
    std::vector<uint8_t> bad = seed.input;
    uint32_t length;
    std::memcpy(&length, bad.data(), 4);
    length += 4;
    std::memcpy(bad.data(), &length, 4);
    EXPECT_FALSE(Load(bad));
    EXPECT_TRUE(RefusedLoad.restoredFromSnapshot);
    // What the refusal left is a trip the game can save and load.
    SaveGameNow();
    const std::vector<uint8_t> restored = CurrentSaveAsFuzzInput();
    ASSERT_FALSE(restored.empty());
    EXPECT_TRUE(Load(restored));
  }
}

// The section targets' seeds: each section of each seed, with every other
// owner streaming nothing, loads; and the game it loads into is the one the
// whole seed left, so the section's own checks are what decide.
TEST_P(SaveSeeds, EachSectionOfEverySeedLoadsAlone) {
  ASSERT_EQ(seeds.size(), 11u);
  std::vector<uint8_t> stream;
  for (const SaveSeed& seed : seeds) {
    ASSERT_TRUE(Load(seed.input)) << seed.name;
    for (int k = 0; k < kSaveSectionCount; ++k) {
      SCOPED_TRACE(seed.name + " " + GetSaveSections()[k].name);
      StreamOnlySection(k);
      BuildSectionStream(k, seed.sections[k].data(), seed.sections[k].size(), stream);
      EXPECT_TRUE(Load(stream));
      // One byte more than the section holds is refused (the tags after it no
      // longer line up), and the state before the load comes back.
      stream.insert(stream.begin() + static_cast<std::ptrdiff_t>(4 + 4 * (k + 1) + seed.sections[k].size()), 0);
      uint32_t length;
      std::memcpy(&length, stream.data(), 4);
      ++length;
      std::memcpy(stream.data(), &length, 4);
      EXPECT_FALSE(Load(stream));
      EXPECT_TRUE(RefusedLoad.restoredFromSnapshot);
      StreamOnlySection(-1);
    }
  }
}

// A load the game accepts is played for a few frames and the game starts over
// from the start-up state: a seed loads again after it, and a later save is the
// start-up trip, not the loaded one.
TEST_P(SaveSeeds, PlayingALoadedTripThenStartingOverLeavesTheStartUpGame) {
  ASSERT_EQ(seeds.size(), 11u);
  for (const SaveSeed& seed : seeds) {
    SCOPED_TRACE(seed.name);
    ASSERT_TRUE(Load(seed.input));
    PlayLoadedTripAndStartOver(3);
    EXPECT_EQ(GetScreenState(), ScreenState::Logo);
    EXPECT_EQ(JunkPool.used, 0);
    EXPECT_EQ(GetWorldListACount(), 0);
  }
  for (const SaveSeed& seed : seeds) {
    if (seed.name == "full_trip") {
      ASSERT_TRUE(Load(seed.input));
    }
  }
  EXPECT_EQ(JunkPool.used, 1024);
}

// The replay tests' golden saves, trips played by input alone through the real
// shell, become seeds as the seed maker makes them (no renderer): each loads
// with the paint pixels cut off, saves back to the same stream, and each of its
// sections loads alone, as the section targets load them.
TEST_P(SaveSeeds, GoldenSavedTripsBecomeSeedsThatLoadWhole) {
  if (GetParam()) GTEST_SKIP() << "the seed maker runs the game without a renderer";
  ASSERT_FALSE(seeds.empty());
  const char* source = std::getenv("GV_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  std::vector<std::filesystem::path> goldens;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(source) / "tests/replay/golden"))
    if (entry.path().extension() == ".gvwr") goldens.push_back(entry.path());
  std::sort(goldens.begin(), goldens.end());
  ASSERT_GE(goldens.size(), 2u) << "a golden save of each edition";
  constexpr int kRgen = 13, kGlb2 = kSaveSectionCount - 2, kCars = kSaveSectionCount - 1;
  std::vector<uint8_t> stream;
  for (const std::filesystem::path& path : goldens) {
    SCOPED_TRACE(path.filename().string());
    const std::vector<uint8_t> encoded = testfiles::ReadFileBytes(path.string());
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(word_runs::Decode(encoded, file, error)) << error;
    std::vector<SaveSeed> kept;
    ASSERT_TRUE(KeepSaveFile(kept, path.stem().string(), file));
    ASSERT_EQ(kept.size(), 1u);
    const SaveSeed& seed = kept[0];
    EXPECT_EQ(seed.sections[kGlb2].size(), seeds[0].sections[kGlb2].size()) << "the crew portraits' pixels cut off";
    EXPECT_TRUE(seed.sections[kCars].empty()) << "the bodies' pixels cut off";
    // The training car's stage past its first fork is saved as set up: its one
    // enemy car waits for the lesson that sends it, so the generator holds no
    // more than a new trip's.
    if (path.stem() == "tutorial_stops_page")
      EXPECT_GE(seed.sections[kRgen].size(), seeds[0].sections[kRgen].size()) << "a stage set up";
    else
      EXPECT_GT(seed.sections[kRgen].size(), seeds[0].sections[kRgen].size()) << "a stage under way";
    ASSERT_TRUE(Load(seed.input));
    // A trip is saved on either road screen (they alternate stage by stage).
    EXPECT_TRUE(GetScreenState() == ScreenState::Driving || GetScreenState() == ScreenState::DrivingResume)
        << GetScreenState();
    SaveGameNow();
    EXPECT_TRUE(CurrentSaveAsFuzzInput() == seed.input) << "saves back to the same stream";
    for (int k = 0; k < kSaveSectionCount; ++k) {
      StreamOnlySection(k);
      BuildSectionStream(k, seed.sections[k].data(), seed.sections[k].size(), stream);
      EXPECT_TRUE(Load(stream)) << GetSaveSections()[k].name;
      StreamOnlySection(-1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutRenderer, SaveSeeds, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Renderer") : std::string("NoRenderer");
                         });

}  // namespace
}  // namespace save_seeds_test
