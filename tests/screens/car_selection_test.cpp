// The car selection: the offered list by achievements, game type and turbo,
// the locked placeholder, the kept position brought inside a shorter list, the
// per-car set-ups and where each car's trip goes next, and the random rebuild.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/core/game_random.h"
#include "trip/game_state.h"
#include "trip/options_state.h"
#include "engine/input/input.h"
#include "engine/render/paint_surface.h"
#include "engine/store/settings.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "cars/vehicle_texture_bank.h"
#include "screens/car_selection.h"
#include "trip/picture_sequence.h"
#include "tests/support/save_harness.h"
#include "tests/support/screen_states.h"
#include "driving/driving_screen.h"
#include "driving/trip_end.h"
#include "trip/trip_state.h"
#include "driving/new_trip.h"
#include "actors/passenger.h"
#include "engine/store/store_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace car_selection_test {
namespace {

std::vector<int> List() {
  std::vector<int> v;
  for (int i = 0; i < GetCarSelectionCount(); ++i) v.push_back(GetCarSelectionEntry(i));
  return v;
}

class CarSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    ResetSettingsForTest();
    ScreenStates.Reset();
    PutScreenState(ScreenState::CarSelection, ScreenState::CarSelection, 0.0f);
    ClearInput();
  }
  void TearDown() override {
    ClearInput();
    ScreenStates.Reset();
    ResetSettingsForTest();
    ResetGameState();
  }
  static bool Requested(int state) { return IsScreenChangePending() && GetRequestedScreenState() == state; }
  static void Release(int key) {
    ClearFrameInput();
    SetKeyState(key, true);
    SetKeyState(key, false);
    UpdateCarSelection();
  }
};

TEST_F(CarSelection, OffersByAchievementsGameTypeAndTurbo) {
  struct Case {
    const char* what;
    uint32_t mask;
    int gameType;
    bool turbo;
    std::vector<int> head;  // the list's first entries
    int count;
    bool placeholder;
  } cases[] = {
      {"fresh profile, medium", 0, 0, false, {31, 0, 32, 33, -1}, 5, true},
      {"fresh profile, arcade", 0, 1, false, {0, 32, 33, -1}, 4, true},
      {"fresh profile, turbo", 0, 0, true, {0, 32, 33, -1}, 4, true},
      {"the muscle car and the tank runs", (1u << 10) | (1u << 1), 0, false, {31, 0, 32, 33, 1, 22, 23, 24, -1}, 9,
       true},
      {"everything, normal trip", 0xFFFFFFFFu, 0, false, {31, 0, 32, 33, 1, 2, 3, 4}, 34, false},
      {"everything, arcade: 32 entries, no placeholder", 0xFFFFFFFFu, 1, false, {0, 32, 33, 1}, 32, false},
      {"everything, boss mode", 0xFFFFFFFFu, 2, true, {0, 32, 33}, 32, false},
      {"all but the shield car, arcade", ~(1u << 11), 1, false, {0, 32, 33, 1}, 32, false},
      {"all but the muscle car, arcade", ~(1u << 10), 1, false, {0, 32, 33, 2}, 32, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearAchievements();
    AddAchievementBits(static_cast<int>(c.mask));
    SetGameType(c.gameType);
    SetTurbo(c.turbo);
    BuildCarSelectionList();
    const std::vector<int> got = List();
    ASSERT_EQ(static_cast<int>(got.size()), c.count);
    for (size_t i = 0; i < c.head.size(); ++i) EXPECT_EQ(got[i], c.head[i]) << i;
    EXPECT_EQ(got.back() == kLockedCarEntry, c.placeholder);
    if (c.gameType != 0) {
      for (int e : got) EXPECT_NE(e, 30);
    }
  }
}

TEST_F(CarSelection, ThePlaceholderHasNoStartAndEnterDoesNothing) {
  EnterCarSelection();
  SetCarSelectionIndex(GetCarSelectionCount() - 1);
  ASSERT_EQ(GetShownCarEntry(), kLockedCarEntry);
  Release(13);
  EXPECT_FALSE(IsScreenChangePending());
}

TEST_F(CarSelection, AShorterListBringsTheKeptPositionInside) {
  ClearAchievements();
  AddAchievementBits(-1);
  EnterCarSelection();
  SetCarSelectionIndex(33);  // car type 30 on a normal trip with everything
  ASSERT_EQ(GetShownCarEntry(), 30);
  SetGameType(1);
  EnterCarSelection();
  EXPECT_LT(GetCarSelectionIndex(), GetCarSelectionCount());
  EXPECT_NE(GetShownCarEntry(), 30);
}

TEST_F(CarSelection, SteppingWrapsAndKeepsTheLastCar) {
  EnterCarSelection();  // fresh profile: 31 0 32 33 -1, the last car 31 shown
  EXPECT_EQ(GetShownCarEntry(), 31);
  Release(0x26);  // up from the first wraps to the placeholder
  EXPECT_EQ(GetShownCarEntry(), kLockedCarEntry);
  Release(0x28);
  Release(0x28);
  EXPECT_EQ(GetShownCarEntry(), 0);
  EXPECT_EQ(GetSettings()->lastCar, 0);
  ClearFrameInput();
  SetMouseWheel(-120);
  UpdateCarSelection();
  EXPECT_EQ(GetShownCarEntry(), 32);
  EXPECT_EQ(GetMouseWheel(), 0);
}

TEST_F(CarSelection, TripStartRoutesAndSetsUpTheChosenCar) {
  ClearAchievements();
  AddAchievementBits(-1);
  struct Case {
    int type;
    bool skipHints;
    int state;
  } cases[] = {
      {31, true, ScreenState::PictureSequence},   // the tutorial car always sees the pages
      {0, false, ScreenState::PictureSequence},   // hints on: the pages, then the perk shop
      {0, true, ScreenState::TripStartShop},      // hints off: straight to the perk shop
      {22, false, ScreenState::Driving},          // the tank runs skip both
      {25, false, ScreenState::Driving},          // and the mecha car
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ScreenStates.Reset();
    PutScreenState(ScreenState::CarSelection, ScreenState::CarSelection, 0.0f);
    SetGameType(0);
    SetTurbo(false);
    CurrentOptions.skipHints = c.skipHints ? 1 : 0;
    EnterCarSelection();
    int position = -1;
    for (int i = 0; i < GetCarSelectionCount(); ++i)
      if (GetCarSelectionEntry(i) == c.type) position = i;
    ASSERT_GE(position, 0);
    SetCarSelectionIndex(position);
    Release(13);
    EXPECT_TRUE(Requested(c.state));
    if (c.state == ScreenState::PictureSequence) {
      EXPECT_EQ(GetPictureSequencePage(), 0);
      EXPECT_EQ(GetPictureSequenceReturn(), ScreenState::TripStartShop);
    }
    const PlayerCar& car = PlayerCarObject;
    EXPECT_EQ(car.playerCarType, c.type);
    EXPECT_EQ(car.model, PlayerCarTypeToCarModel(c.type));
    EXPECT_EQ(GetMoney(), 120);
    EXPECT_EQ(GetKmLeft(), 666);
  }
}

TEST_F(CarSelection, PerCarSetUps) {
  ClearAchievements();
  AddAchievementBits(-1);
  auto start = [](int type) {
    EnterCarSelection();
    for (int i = 0; i < GetCarSelectionCount(); ++i)
      if (GetCarSelectionEntry(i) == type) SetCarSelectionIndex(i);
    ASSERT_EQ(GetShownCarEntry(), type);
    StartTripWithShownCar();
  };
  const PlayerCar& car = PlayerCarObject;
  start(31);
  EXPECT_EQ(car.seat[0]->character, 17);
  EXPECT_STREQ(car.seat[0]->firstName, "Quillo");
  EXPECT_EQ(car.seat[0]->secondName, nullptr);
  EXPECT_EQ(car.seat[0]->weapon, 68);
  const struct {
    int type, builtIn;
  } guns[] = {{5, 64}, {6, 63}, {7, 62}, {8, 65}, {9, 66}};
  for (const auto& g : guns) {
    start(g.type);
    EXPECT_EQ(car.builtInWeapon, g.builtIn) << g.type;
  }
  const struct {
    int type, variant, weapon;
  } tanks[] = {{22, 2, 36}, {23, 1, 1}, {24, 0, 4}, {25, 2, 36}};
  for (const auto& t : tanks) {
    start(t.type);
    EXPECT_EQ(car.lookVariant, t.variant) << t.type;
    ASSERT_NE(car.seat[1], nullptr);
    EXPECT_EQ(car.seat[1]->weapon, t.weapon) << t.type;
    EXPECT_EQ(car.seat[1]->active, 1);
    EXPECT_EQ(car.seat[1]->counted, 1);  // his death adds no victim and no kill
  }
  EXPECT_EQ(car.seat[0]->weapon, 68);  // the mecha car's driver is unarmed
}

TEST_F(CarSelection, TheRandomRebuildNeverGivesTheTutorialCar) {
  for (uint32_t seed = 0; seed < 400; ++seed) {
    GameSrand(seed);
    RebuildRandomPlayerCar();
    EXPECT_NE(PlayerCarObject.playerCarType, 31) << seed;
    EXPECT_EQ(PlayerCarObject.seat[0]->weapon, 68);
    EXPECT_EQ(PlayerCarObject.seat[0]->secondName, nullptr);
  }
}

// A new trip and the random rebuild whiten the current enemy slot's body
// surface, also when no car was ever set up in that slot (its car then points at
// no surface).
TEST_F(CarSelection, ANewTripAndTheRebuildWhitenTheCurrentEnemySlotsBody) {
  const struct {
    const char* what;
    void (*run)();
  } cases[] = {{"StartNewRun", StartNewRun}, {"RebuildRandomPlayerCar", RebuildRandomPlayerCar}};
  static TextureRecord picture;
  picture.width = 4;
  picture.height = 4;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetCurrentEnemyIndex(3);
    EnnemyCars[3].looks.hitSurface = nullptr;
    PaintSurface* body = GetCurrentEnemyBodySurface();
    ASSERT_EQ(body, &VehicleSurfaces.enemyHit[3]);
    TextureRecord* front = body->texture;
    TextureRecord* back = body->backTexture;
    body->Attach(&picture, &picture);
    PaintSurface::Clear(body);
    GameSrand(11);
    c.run();
    int white = 0;
    for (int i = 0; i < 16; ++i) white += body->pixels[i] == 0xFFFFFFFFu ? 1 : 0;
    EXPECT_EQ(white, 16);
    body->Attach(front, back);
  }
}

// Nothing of a trip that ended in a wreck reaches the car of the next one: with
// the same draws, the car a trip starts with after a wrecked, burning, shoved
// and settled trip is byte for byte the car a fresh game starts with on the
// road (its place at (0.5, 0.75), its hull, crew, timers and flags as the save
// writes them).
void PlayerCarRecord() { PlayerCarObject.Save(); }

// The first offset in the car record where two images differ, -1 when none does.
long FirstRecordDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  for (size_t i = kHarnessDataStart; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) return static_cast<long>(i - kHarnessDataStart);
  return a.size() == b.size() ? -1 : -2;
}

TEST_F(CarSelection, ATripAfterAWreckedOneStartsWithTheCarOfAFreshGame) {
  SaveHarness harness;
  auto startTrip = [](int type) {
    GameSrand(23);
    EnterCarSelection();
    for (int i = 0; i < GetCarSelectionCount(); ++i)
      if (GetCarSelectionEntry(i) == type) SetCarSelectionIndex(i);
    ASSERT_EQ(GetShownCarEntry(), type);
    StartTripWithShownCar();
    // The road's entry sets the chosen model's look up.
    ResetPlayEntry();
  };
  for (int type : {0, 33, 22}) {
    SCOPED_TRACE(type);
    ResetGameState();
    ClearAchievements();
    AddAchievementBits(-1);
    // The crew character deck is shuffled in place, so its order carries over
    // from trip to trip by design: both trips start from the same order.
    const std::vector<uint8_t> deck = harness.Save(SaveCrewGlobals);
    ASSERT_TRUE(harness.LastSaveOk());
    startTrip(type);
    const PlayerCar& car = PlayerCarObject;
    EXPECT_FLOAT_EQ(car.widget.x, 0.5f);
    EXPECT_FLOAT_EQ(car.widget.y, 0.75f);
    EXPECT_FALSE(PlayerCarObject.CheckWrecked());
    const float freshHealth = car.GetHealthFraction();
    const std::vector<uint8_t> fresh = harness.Save(PlayerCarRecord);
    ASSERT_TRUE(harness.LastSaveOk());

    ASSERT_TRUE(harness.Load(SaveCrewGlobals, deck));
    // The last trip: driven to the left edge, burning, jammed, shoved, its
    // driver killed and its hull gone, then settled behind the victims list
    // after a long stage.
    PlayerCar& last = PlayerCarObject;
    last.widget.x = 0.12f;
    last.widget.y = 0.9f;
    last.prevPosition[0] = 0.13f;
    last.fireTimer = 3.0f;
    last.onFire = 1;
    last.weaponJamTimer = 2.0f;
    last.seats.driverSwapTimer = 1.0f;
    last.oilDripTimer = 1.0f;
    last.boost = last.oilDripping = last.wreckExploded = last.specialActive = 1;
    last.shotCount = 17;
    last.pushA[0] = last.pushB[0] = last.pushC[0] = last.meleePush[0] = last.meleeShove[0] = 0.5f;
    last.perks[3] = 1;
    last.seatWords[0] = 4;
    last.seats.seatModule[0] = 5;
    last.crew[0].health = 0.0f;
    last.crew[0].dead = 1;
    last.crew[0].gibbed = 1;
    last.crew[1].active = 1;
    last.crew[1].character = 7;
    last.crew[1].weapon = 3;
    last.hull.SetAllZones(0.0f);
    ASSERT_TRUE(last.CheckWrecked());
    last.dead = 1;
    last.widget.rotation = 1.0f;
    CurrentTrip.roadScroll = 104.0f;
    CurrentRun.playerWrecked = 1;
    SettleWorldForVictimsList();

    startTrip(type);
    const std::vector<uint8_t> again = harness.Save(PlayerCarRecord);
    ASSERT_TRUE(harness.LastSaveOk());
    EXPECT_EQ(FirstRecordDifference(fresh, again), -1) << "the first byte of the car record that differs";
    EXPECT_FLOAT_EQ(car.widget.x, 0.5f);
    EXPECT_FLOAT_EQ(car.widget.y, 0.75f);
    EXPECT_FLOAT_EQ(car.GetHealthFraction(), freshHealth);
    EXPECT_FALSE(PlayerCarObject.CheckWrecked());
    EXPECT_EQ(car.fireTimer, 0.0f);
    EXPECT_EQ(car.wreckExploded, 0);
  }
}

}  // namespace
}  // namespace car_selection_test
