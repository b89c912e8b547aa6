// A load refused after another trip was loaded, played and left gives back the
// state from before it: what the played trip leaves in the cars' crews is a
// state the loader takes back.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/shell.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/texture_table.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/store/refused_load_state.h"
#include "engine/store/save_file.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "fuzz/fuzz_common.h"
#include "fuzz/save_seeds.h"
#include "tests/store/seeded_game.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace refused_load_after_play_test {
namespace {

class RefusedLoadAfterPlay : public ::testing::Test, protected SeededGame {
 protected:
  void SetUp() override {
    StartSeeded();
  }
  void TearDown() override { End(); }
};

// Each crew clock of a car taken to a value past the end its set-up gives it
// (but inside the end the save carries, which the loader accepts), on the lead
// enemy car and on the player's car.
TEST_F(RefusedLoadAfterPlay, ACrewClockLoadedPastItsSetUpEndStillLetsARefusedLoadRestore) {
  ASSERT_FALSE(seeds.empty());
  const int road = FindSaveSection("ROAD");
  struct Case {
    int slot;
    int clock;
  };
  // Slot 8 is the player's car; clocks 0 and 6 run to 2, the others to 4.
  const Case cases[] = {{0, 0}, {0, 6}, {3, 0}, {8, 6}};
  std::vector<uint8_t> stream;
  const std::vector<uint8_t> corrupt = {1, 2, 3};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "slot " << c.slot << " clock " << c.clock);
    StreamOnlySection(-1);
    ASSERT_TRUE(Load(seeds[0].input));
    for (Passenger& member : GetCarSlot(c.slot)->crew) {
      Clock& clock = member.clocks[c.clock];
      clock.value = 3.9f;
      clock.end = 4.0f;
      clock.loop = 0;
      clock.done = 0;
    }
    // The trip saved with that clock (ROAD alone) loads: the value is inside
    // the end it was saved with.
    StreamOnlySection(road);
    SaveGameNow();
    const std::vector<uint8_t> played = CurrentSaveAsFuzzInput();
    ASSERT_FALSE(played.empty());
    GameSrand(1);
    ASSERT_TRUE(Load(played));
    PlayLoadedTripAndStartOver(3);

    // A corrupt trip is refused and the state before it comes back whole.
    GameSrand(1);
    BuildSectionStream(road, corrupt.data(), corrupt.size(), stream);
    EXPECT_FALSE(Load(stream));
    EXPECT_TRUE(RefusedLoad.restoredFromSnapshot);
    for (const Passenger& member : GetCarSlot(c.slot)->crew) {
      const Clock& clock = member.clocks[c.clock];
      EXPECT_GE(clock.value, 0.0f);
      EXPECT_LE(clock.value, clock.end);
    }
    // And that state saves and loads back.
    SaveGameNow();
    const std::vector<uint8_t> again = CurrentSaveAsFuzzInput();
    ASSERT_FALSE(again.empty());
    EXPECT_TRUE(Load(again));
  }
}

}  // namespace
}  // namespace refused_load_after_play_test
