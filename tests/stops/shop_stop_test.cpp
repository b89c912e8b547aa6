// The SHOP! stop's entry, in its order: the menu, the visit, the module offers,
// the tutorial car's stocking, the music, the first undo point and the lesson;
// and the shop's playlist.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/core/game_random.h"
#include "trip/options_state.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "economy/shop_catalogue.h"
#include "economy/shop_effects.h"
#include "stops/shop_screen.h"
#include "economy/shop_stock.h"
#include "stops/shop_stop.h"
#include "tests/support/stop_fixture.h"
#include "tests/support/screen_states.h"
#include "trip/trip_state.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace shop_stop_test {
namespace {

// Runs the shop's entry call against a prepared trip and reads the results back through the shop's
// getters. The trip, car, options, price, music and shop state all outlive a test, so the fixture
// sets them before each one and a test changes just the inputs it is about before calling
// EnterShopScreen. Repeated entries inside one test build on what the last one left, which the
// stocking and playlist tests rely on.
class ShopStop : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSrand(1234);
    PlayerCar& car = PlayerCarObject;
    car.model = stoptest::kFourSeatCar;
    for (int s = 0; s < 4; ++s) stoptest::SeatMember(s, s + 1);
    // Stage 2 is the first stage past the lesson, so a test that leaves it alone gets an ordinary
    // visit.
    SetStageNumber(2);
    SetGameType(0);
    CurrentOptions.skipHints = 0;
    SetMoney(0);
    SetPriceFactors(1.0f, 1.0f);
    ResetShopScreen();
    ResetShopMusic();
    PutScreenState(ScreenState::Shop, ScreenState::Shop, 0.0f);
  }
  void TearDown() override {
    PlayerCarObject.model = 0;
    ScreenStates.Reset();
    ResetShopScreen();
    ResetShopMusic();
  }
  static int EmptyShelfSlots() {
    int n = 0;
    // Each comparison adds 0 or 1, so a result equal to kShelfSlotCount means a wholly empty
    // shelf.
    for (int k = 0; k < kShelfSlotCount; ++k) n += GetShelfItem(k) == kNoShopItem;
    return n;
  }
};

TEST_F(ShopStop, AnOrdinaryVisitOpensTheMenuDealsTheShelfAndTakesTheUndoPoint) {
  SetMoney(777);
  // Starting on another page makes the menu check below prove that entry changed the mask.
  SetShopCategoryMask(0x10);
  EnterShopScreen();
  EXPECT_EQ(GetShopCategoryMask(), kShopMaskMenu);
  EXPECT_LT(EmptyShelfSlots(), kShelfSlotCount) << "the visit deals a shelf";
  for (int k = 0; k < kSeatModuleOfferCount; ++k) {
    EXPECT_GE(GetSeatModuleOffer(k), 0);
    EXPECT_LE(GetSeatModuleOffer(k), 44);
  }
  EXPECT_EQ(GetShopLessonStep(), kShopLessonOver) << "no lesson at stage 2";
  const ShopUndoState& undo = GetShopScreenState().undo;
  EXPECT_TRUE(undo.taken);
  EXPECT_EQ(undo.money, 777);
  // The undo point must be taken after the shelf is dealt, or its copy would differ from the shelf
  // on show.
  for (int k = 0; k < kShelfSlotCount; ++k) EXPECT_EQ(undo.shelf[k], GetShelfItem(k));
  EXPECT_TRUE(IsShopDamageLookRefreshRequested());
  EXPECT_EQ(GetShopPlaylistPosition(), 1) << "one shop track started";
  EXPECT_FALSE(WasPassengerHired());
}

TEST_F(ShopStop, TheLessonRunsOnTheFirstVisitsWithAnEmptyShelf) {
  struct Case {
    const char* what;
    int model, stage, gameType, skipHints;
    int step;
  } const cases[] = {
      {"model 0 at stage 0", 0, 0, 0, 0, 0},
      {"model 0 at stage 1", 0, 1, 0, 0, 0},
      {"model 0 at stage 2", 0, 2, 0, 0, kShopLessonOver},
      {"another model", 3, 0, 0, 0, kShopLessonOver},
      {"hints skipped", 0, 0, 0, 1, kShopLessonOver},
      {"game type 2", 0, 0, 2, 0, kShopLessonOver},
  };
  // Every row sets all four inputs, because the fixture is not rebuilt between rows. The last
  // three rows each change one input of the first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerCarObject.model = c.model;
    SetStageNumber(c.stage);
    SetGameType(c.gameType);
    CurrentOptions.skipHints = static_cast<uint8_t>(c.skipHints);
    EnterShopScreen();
    EXPECT_EQ(GetShopLessonStep(), c.step);
    EXPECT_EQ(GetShopScreenState().lessonAtEntry, c.step);
    if (c.step == 0) {
      EXPECT_EQ(EmptyShelfSlots(), kShelfSlotCount);
    }
  }
}

TEST_F(ShopStop, TheTutorialCarsVisitsAreStockedForItsScript) {
  PlayerCarObject.model = 75;
  // 0.2 lies below the 0.5 checked further down, so entry has to raise the buying factor itself.
  SetPriceFactors(0.2f, 0.2f);
  SetStageNumber(1);
  EnterShopScreen();
  EXPECT_EQ(GetShopCategoryMask(), kCategoryCarUpgrades);
  EXPECT_EQ(GetShelfItem(0), 3);
  EXPECT_EQ(EmptyShelfSlots(), kShelfSlotCount - 1);
  for (int k = 0; k < kServiceSlotCount; ++k) EXPECT_EQ(GetServiceSlot(k), kNoService);
  for (int k = 0; k < kSeatModuleOfferCount; ++k) EXPECT_EQ(GetSeatModuleOffer(k), 0);
  EXPECT_GE(GetBuyPriceFactor(), 0.5f);
  EXPECT_EQ(GetMoney(), GetItemPrice(3)) << "money raised to the price of item 3";

  // Emptied again, so the sum below can come only from this entry and not from the stage 1 visit.
  SetMoney(0);
  SetStageNumber(3);
  EnterShopScreen();
  EXPECT_EQ(GetShopCategoryMask(), kCategoryHeals);
  EXPECT_EQ(EmptyShelfSlots(), kShelfSlotCount);
  const float f = GetBuyPriceFactor();
  // Each price is cut to a whole number before adding. At a factor of 0.503 that gives 75 + 25 +
  // 301 = 401, while cutting the total of 402.4 would give 402.
  EXPECT_EQ(GetMoney(), static_cast<int>(150.0f * f) + static_cast<int>(50.0f * f) + static_cast<int>(600.0f * f));
  // Money above that stays.
  SetMoney(100000);
  EnterShopScreen();
  EXPECT_EQ(GetMoney(), 100000);
}

TEST_F(ShopStop, MusicStartedEarlyIsNotStartedAgainAndThePlaylistShufflesWhenPlayedThrough) {
  StartShopMusicEarly(true);
  EXPECT_TRUE(IsShopMusicEarly());
  // Read after the early start, so it already counts that track.
  const int position = GetShopPlaylistPosition();
  EnterShopScreen();
  EXPECT_EQ(GetShopPlaylistPosition(), position) << "the early track goes on";
  EXPECT_FALSE(IsShopMusicEarly());
  // Eight more entries outrun the six tracks, so the position has to wrap and still end at 1 or
  // more.
  for (int i = 0; i < 8; ++i) EnterShopScreen();
  EXPECT_GE(GetShopPlaylistPosition(), 1);
  EXPECT_LE(GetShopPlaylistPosition(), kShopPlaylistLength);
  ShuffleShopPlaylist();
  EXPECT_EQ(GetShopPlaylistPosition(), 0);
  std::array<int, kShopPlaylistLength> tracks{};
  for (int i = 0; i < kShopPlaylistLength; ++i) tracks[i] = GetShopPlaylistTrack(i);
  // Sorting removes the random order, leaving only which tracks are present and how often: 28, 29
  // and 30, twice each.
  std::sort(tracks.begin(), tracks.end());
  EXPECT_EQ(tracks, (std::array<int, kShopPlaylistLength>{28, 28, 29, 29, 30, 30})) << "a shuffle keeps the tracks";
}

}  // namespace
}  // namespace shop_stop_test
