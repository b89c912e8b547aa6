// The !@#$ stop: the roll itself over many seeds (money, crew size and points
// near the old totals, levels and stats capped at 4, members only in the new
// car's seats, the player's driver kept), the edge cases of an empty crew and a
// bare car, and the screen driven through the input layer: an entry that deals
// no shop visit, one roll per visit, the flag the next opening stage reads, the
// crewless cars leaving when the roll ends, and the seat column's exchanges.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/game_interface.h"
#include "trip/game_state.h"
#include "engine/input/input.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "driving/hud_state.h"
#include "trip/name_tables.h"
#include "stops/reroll_stop.h"
#include "economy/shop_catalogue.h"
#include "stops/shop_stop.h"
#include "stops/stop_cursors.h"
#include "tests/support/stop_fixture.h"
#include "tests/support/screen_states.h"
#include "tuning/tuning.h"
#include "economy/reroll_state.h"
#include "road/encounter_director.h"
#include "trip/trip_state.h"
#include "tests/support/recording_observer.h"
#include "stops/pictures_internal.h"
#include "driving/new_trip.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace reroll_stop_test {
namespace {

using namespace stoptest;

constexpr float kStep = 1.0f / 60.0f;

PlayerCar& Car() { return PlayerCarObject; }

bool IsMember(const Passenger* m) {
  return m != nullptr && m->active && !m->dead && m->health > 0.0f && m->character != kEmptySeatCharacter;
}
int StatSum(const int32_t (&stats)[4]) { return stats[0] + stats[1] + stats[2] + stats[3]; }

// A four-seat car: the player driving, two gunners with stats, the last seat
// empty; car levels as given.
// The game's state is reset first unless told not to (the pictures a test set
// would go with it).
void SetUpCrew(const int (&carLevels)[4], const int (&gunnerStats)[4], bool resetGame = true) {
  if (resetGame) ResetGameState();
  SeatCrew(kStopCrew);
  PlayerCar& car = Car();
  for (int s = 1; s <= 2; ++s)
    for (int k = 0; k < 4; ++k) car.crew[s].stats[k] = gunnerStats[k];
  car.crew[3].dead = 1;
  car.crew[0].weapon = 3;
  car.crew[2].weapon = 5;
  car.seats.seatModule[1] = 7;
  for (int k = 0; k < 4; ++k) car.stats[k] = carLevels[k];
}

// The game's state reset leaves the player's car alone: the next test program's
// fixtures find it with no seat modules, as a new car has.
void ClearSeatModules() {
  for (int32_t& m : Car().seats.seatModule) m = 0;
}

// ---- The roll ----

class RerollRoll : public ::testing::Test {
 protected:
  void TearDown() override {
    ClearSeatModules();
    ResetGameState();
  }
};

TEST_F(RerollRoll, OverManySeedsEverythingLandsNearTheOldTotalsWithinItsLimits) {
  const int carLevels[4] = {2, 1, 0, 3};
  const int gunnerStats[4] = {1, 2, 0, 1};
  const int carPoints = 6, crewPoints = 8, living = 3;
  int crewless = 0, twoSeats = 0, sizes[5] = {};
  for (uint32_t seed = 1; seed <= 120; ++seed) {
    SCOPED_TRACE(seed);
    SetUpCrew(carLevels, gunnerStats);
    SetMoney(10000);
    GameSrand(seed);
    RerollCrew();
    PlayerCar& car = Car();
    EXPECT_TRUE(WasCarRerolled());
    EXPECT_GE(GetMoney(), 2000);
    EXPECT_LE(GetMoney(), 12000);
    // The player's own driver, whatever the car.
    ASSERT_NE(car.seat[0], nullptr);
    EXPECT_EQ(car.seat[0]->character, 0);
    EXPECT_STREQ(car.seat[0]->firstName, GetPlayerCharacterName());
    for (int k = 0; k < 4; ++k) {
      EXPECT_GE(car.stats[k], 0);
      EXPECT_LE(car.stats[k], 4);
    }
    int seats = 0, members = 0, points = 0;
    for (int s = 0; s < 4; ++s) {
      const Passenger* m = car.seat[s];
      if (car.HasSeat(s)) ++seats;
      if (!IsMember(m)) continue;
      EXPECT_TRUE(car.HasSeat(s)) << "a member in seat " << s << " the car does not have";
      ++members;
      points += StatSum(m->stats);
      for (int k = 0; k < 4; ++k) EXPECT_LE(m->stats[k], 4);
      EXPECT_GE(m->health, 0.666f * m->maxHealth - 0.01f);
      EXPECT_LE(m->health, m->maxHealth);
    }
    if (seats == 2) ++twoSeats;
    if (IsCrewlessModel(car.model)) {
      ++crewless;
      EXPECT_EQ(StatSum(car.stats), 0) << "a crewless car gets no levels";
      continue;
    }
    ++sizes[members];
    // The crew: 0.75..1.75 times the living, within 1..4 and the seats.
    EXPECT_GE(members, std::min(std::max(living * 3 / 4, 1), seats));
    EXPECT_LE(members, std::min(living * 7 / 4, seats));
    // The points: at most 1.5 times the old, some lost to the caps.
    EXPECT_GE(points, 1);
    EXPECT_LE(points, crewPoints * 3 / 2);
    EXPECT_GE(StatSum(car.stats), 1);
    EXPECT_LE(StatSum(car.stats), carPoints * 3 / 2);
  }
  EXPECT_GT(twoSeats, 0) << "some seeds give a two-seat car";
  EXPECT_GT(sizes[2] + sizes[3] + sizes[4], 0);
  (void)crewless;
}

TEST_F(RerollRoll, NoLivingMemberAndABareCarStillGetOneMemberAndOnePointEach) {
  const int bare[4] = {0, 0, 0, 0};
  int checked = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    SetUpCrew(bare, bare);
    for (int s = 0; s < 4; ++s) {
      Car().crew[s].dead = 1;
      Car().crew[s].health = 0.0f;
    }
    GameSrand(seed);
    RerollCrew();
    PlayerCar& car = Car();
    if (IsCrewlessModel(car.model)) continue;
    ++checked;
    int members = 0, points = 0;
    for (int s = 0; s < 4; ++s)
      if (IsMember(car.seat[s])) {
        ++members;
        points += StatSum(car.seat[s]->stats);
      }
    EXPECT_EQ(members, 1) << "the driver alone";
    EXPECT_EQ(points, 1);
    EXPECT_EQ(StatSum(car.seat[0]->stats), 1) << "the point goes to the driver";
    EXPECT_EQ(StatSum(car.stats), 1);
  }
  EXPECT_GT(checked, 30);
}

TEST_F(RerollRoll, FullLevelsStayCappedAtFour) {
  const int full[4] = {4, 4, 4, 4};
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    SetUpCrew(full, full);
    GameSrand(seed);
    RerollCrew();
    PlayerCar& car = Car();
    for (int k = 0; k < 4; ++k) EXPECT_LE(car.stats[k], 4);
    for (int s = 0; s < 4; ++s)
      for (int k = 0; k < 4; ++k) EXPECT_LE(car.seat[s]->stats[k], 4);
  }
}

TEST_F(RerollRoll, TheMoneyIsScaledWithoutLosingItsSizeOrOverflowing) {
  struct Case {
    int before;
  };
  const Case cases[] = {{0}, {1}, {99999}, {50000001}, {INT_MAX}, {INT_MAX - 64}};
  const int none[4] = {0, 0, 0, 0};
  for (const Case& c : cases) {
    for (uint32_t seed = 1; seed <= 30; ++seed) {
      SCOPED_TRACE(std::to_string(c.before) + " seed " + std::to_string(seed));
      SetUpCrew(none, none);
      SetMoney(c.before);
      GameSrand(seed);
      RerollCrew();
      const double before = c.before;
      EXPECT_GE(GetMoney(), static_cast<int>(before * 0.2) - 1);
      EXPECT_LE(static_cast<double>(GetMoney()), std::min(before * 1.2 + 1.0, double{INT_MAX}));
    }
  }
  // A sum above what a float holds exactly keeps its last digits: the factor
  // the game's stream gives first is applied in double.
  SetUpCrew(none, none);
  SetMoney(50000001);
  GameSrand(7);
  const double factor = static_cast<double>(Random01()) + 0.2;
  GameSrand(7);
  RerollCrew();
  EXPECT_EQ(GetMoney(), static_cast<int>(50000001.0 * factor));
}

TEST_F(RerollRoll, TheFlagIsReadAndClearedByTheOpeningStageAndClearedByANewTrip) {
  const int none[4] = {0, 0, 0, 0};
  SetUpCrew(none, none);
  GameSrand(3);
  RerollCrew();
  ASSERT_TRUE(WasCarRerolled());
  // A re-rolled car keeps its driver's seat module at the first stage.
  Car().seats.seatModule[0] = 9;
  SetUpOpeningStage();
  EXPECT_EQ(Car().seats.seatModule[0], 9);
  EXPECT_FALSE(WasCarRerolled());
  // Without the flag, the opening stage gives the driver module 5.
  SetUpOpeningStage();
  EXPECT_EQ(Car().seats.seatModule[0], 5);
  // A new trip clears a flag that no stage read.
  RerollCrew();
  ASSERT_TRUE(WasCarRerolled());
  StartNewRun();
  EXPECT_FALSE(WasCarRerolled());
}

// ---- The screen ----

class RerollStop : public StopTest {
 protected:
  void SetUp() override {
    const int levels[4] = {1, 2, 0, 1};
    const int stats[4] = {2, 1, 1, 0};
    SetUpCrew(levels, stats);
    UseShopIcons(&badge_);
    SetShopTexture(181, &leave_);
    SetRerollPictures(&background_, &rollButton_);
    SetMoney(5000);
    SetStageNumber(2);
    PutScreenState(ScreenState::RerollStop, ScreenState::RerollStop, 0.0f);
    ClearInput();
    UseFixedFrameSteps(kStep);
    InitFrameTimer();
    ResetObservedUiSounds();
  }
  void TearDown() override {
    ClearInput();
    UseFixedFrameSteps(0.0f);
    ClearShopIcons();
    SetShopTexture(181, nullptr);
    ScreenStates.Reset();
    SetRerollPictures(nullptr, nullptr);
    ClearSeatModules();
    ResetGameState();
  }

  static void Frame() {
    TickFrameTimer();
    UpdateRerollStop();
    ClearFrameInput();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  static void Click(const BoxedSprite& w) { ClickOn(Frame, w.x, w.y); }
  static void DragTo(const BoxedSprite& from, const BoxedSprite& to) { DragAcross(Frame, from.x, from.y, to.x, to.y); }
  static RerollStopState& Rr() { return GetRerollStopState(); }

  TextureRecord rollButton_ = MakeTexture(0.2f, 0.08f);
  TextureRecord background_ = MakeTexture(1.0f, 1.0f);
  TextureRecord leave_ = MakeTexture(0.06f, 0.05f);
};

TEST_F(RerollStop, TheEntryDealsNoShopVisitPlaysItsMusicAndClearsADeadMembersModule) {
  Car().crew[2].dead = 1;
  Car().crew[2].health = 0.0f;
  Car().seats.seatModule[2] = 11;
  SetUpgradedItemMask(0x15);
  GameSrand(5);
  const int deckPosition = CrewCharacterDeck::GetDrawPosition();
  const int playlistPosition = GetShopPlaylistPosition();
  EnterRerollStop();
  Frame();
  EXPECT_EQ(CrewCharacterDeck::GetDrawPosition(), deckPosition) << "no crew-deck card is taken";
  EXPECT_EQ(GetUpgradedItemMask(), 0x15) << "no item is promoted";
  EXPECT_EQ(GetMoney(), 5000);
  EXPECT_EQ(GetShopPlaylistPosition(), playlistPosition) << "the shop's playlist does not move on";
  EXPECT_EQ(GetMusicTrack(), kRerollStopMusic);
  EXPECT_EQ(Car().seats.seatModule[2], 0);
  EXPECT_EQ(Car().seats.seatModule[1], 7);
  EXPECT_FALSE(IsRerollAnimating());
  EXPECT_FALSE(WasCarRerolled());
}

TEST_F(RerollStop, TheTutorialCarsEntryGetsNoTutorialMoney) {
  Car().model = 75;
  SetStageNumber(1);
  SetMoney(10);
  EnterRerollStop();
  Frame();
  EXPECT_EQ(GetMoney(), 10);
}

TEST_F(RerollStop, OneRollAVisitItsAnimationRunsThreeSecondsAndTheButtonGreys) {
  GameSrand(21);
  EnterRerollStop();
  Frame();
  const int money = GetMoney();
  Click(Rr().rerollButton);
  // The press is the click's last frame; the roll comes with the next one.
  EXPECT_TRUE(Rr().rolling);
  Frame();
  EXPECT_TRUE(WasCarRerolled());
  EXPECT_TRUE(IsRerollAnimating());
  const int rolledMoney = GetMoney();
  EXPECT_NE(rolledMoney, money);
  const int model = Car().model;
  // About eight random sounds a second.
  Frames(60);
  EXPECT_EQ(Rr().soundCount, 9);
  EXPECT_TRUE(IsRerollAnimating());
  // A second press changes nothing and says nothing.
  const int sounds = ObservedUiSoundRequestCount();
  const float timer = Rr().timer;
  Click(Rr().rerollButton);
  EXPECT_EQ(GetMoney(), rolledMoney);
  EXPECT_EQ(Car().model, model);
  EXPECT_GT(Rr().timer, timer) << "the animation goes on";
  EXPECT_EQ(ObservedUiSoundRequestCount(), sounds);
  Frames(200);
  EXPECT_FALSE(IsRerollAnimating());
  EXPECT_EQ(Rr().soundCount, 25) << "one at the start of each eighth of a second, and one as the clock reaches 3";
  Click(Rr().rerollButton);
  Frames(5);
  EXPECT_EQ(GetMoney(), rolledMoney);
  EXPECT_EQ(Car().model, model);
  EXPECT_FALSE(IsRerollAnimating());
}

// Frames that take no time (the first after the timer starts, or a counter
// that did not move) leave the roll's clock at 0: the press still rolls once.
TEST_F(RerollStop, FramesOfNoTimeAfterThePressDoNotRollAgain) {
  struct Case {
    const char* what;
    int stillFrames;  // frames of no time after the rolling one
  };
  const Case cases[] = {{"one frame of no time", 1}, {"several frames of no time", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int levels[4] = {1, 2, 0, 1};
    const int stats[4] = {2, 1, 1, 0};
    SetUpCrew(levels, stats, false);
    SetMoney(11306);
    // A roll onto a crewless car left the screen in the case before.
    PutScreenState(ScreenState::RerollStop, ScreenState::RerollStop, 0.0f);
    Rr() = RerollStopState{};
    GameSrand(77);
    EnterRerollStop();
    Frame();
    Click(Rr().rerollButton);
    ASSERT_TRUE(Rr().rolling);
    // The timer starts again: the next frames measure no time.
    InitFrameTimer();
    ASSERT_EQ(GetRawFrameTime(), 0.0f);
    UpdateRerollStop();
    ASSERT_TRUE(WasCarRerolled());
    const int money = GetMoney();
    const int model = Car().model;
    const int deck = CrewCharacterDeck::GetDrawPosition();
    int deckOrder[16];
    for (int i = 0; i < 16; ++i) deckOrder[i] = CrewCharacterDeck::GetEntry(i);
    int levelsAfter[4], firstGunner[4];
    for (int k = 0; k < 4; ++k) {
      levelsAfter[k] = Car().stats[k];
      firstGunner[k] = Car().seat[1]->stats[k];
    }
    for (int f = 0; f < c.stillFrames; ++f) UpdateRerollStop();
    EXPECT_EQ(Rr().timer, 0.0f);
    EXPECT_EQ(GetMoney(), money) << "the money is rolled once";
    EXPECT_EQ(Car().model, model) << "the car is rolled once";
    EXPECT_EQ(CrewCharacterDeck::GetDrawPosition(), deck) << "the crew deck is not drawn again";
    for (int i = 0; i < 16; ++i) EXPECT_EQ(CrewCharacterDeck::GetEntry(i), deckOrder[i]) << "shuffled again at " << i;
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(Car().stats[k], levelsAfter[k]) << k;
      EXPECT_EQ(Car().seat[1]->stats[k], firstGunner[k]) << k;
    }
    // Time moves again: the animation runs its course with no second roll.
    Frames(200);
    EXPECT_FALSE(IsRerollAnimating());
    EXPECT_EQ(GetMoney(), money);
    EXPECT_EQ(Car().model, model);
  }
}

TEST_F(RerollStop, TheLeaveButtonWaitsForTheRollAndThenGoesBackToTheRoad) {
  GameSrand(21);
  EnterRerollStop();
  Frame();
  Click(Rr().rerollButton);
  Frame();
  ASSERT_FALSE(IsCrewlessModel(Car().model));
  Click(Rr().leaveButton);
  EXPECT_FALSE(IsScreenChangePending()) << "no leaving in the middle of the roll";
  Frames(200);
  Click(Rr().leaveButton);
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::Driving);
  EXPECT_EQ(ObservedLastUiSound(), 2);
}

TEST_F(RerollStop, ACrewlessCarLeavesForTheRoadWhenTheRollEnds) {
  // A seed whose roll gives a crewless car.
  uint32_t seed = 0;
  for (uint32_t s = 1; s < 5000 && seed == 0; ++s) {
    const int none[4] = {0, 0, 0, 0};
    SetUpCrew(none, none);
    GameSrand(s);
    RerollCrew();
    if (IsCrewlessModel(Car().model)) seed = s;
  }
  ASSERT_NE(seed, 0u);
  const int levels[4] = {1, 2, 0, 1};
  const int stats[4] = {2, 1, 1, 0};
  SetUpCrew(levels, stats, false);
  SetMoney(5000);
  PutScreenState(ScreenState::RerollStop, ScreenState::RerollStop, 0.0f);
  EnterRerollStop();
  Frame();
  SetCursorPosition(Rr().rerollButton.x, Rr().rerollButton.y);
  Frame();
  SetMouseButtonState(0, true);
  Frame();
  GameSrand(seed);
  SetMouseButtonState(0, false);
  Frame();
  Frame();
  ASSERT_TRUE(IsCrewlessModel(Car().model)) << Car().model;
  // The car comes as its type builds it: no modules, no stat points and no
  // levels drawn for it.
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(StatSum(Car().seat[s]->stats), 0) << s;
    EXPECT_EQ(Car().seats.seatModule[s], 0) << s;
  }
  EXPECT_EQ(StatSum(Car().stats), 0);
  Frames(170);
  EXPECT_FALSE(IsScreenChangePending()) << "still rolling";
  Frames(20);
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::Driving);
}

TEST_F(RerollStop, TheSeatColumnExchangesAndRefusesByTable) {
  struct Case {
    const char* what;
    RerollDrag kind;
    int from, to;
    int sound;
  };
  const Case cases[] = {
      {"members swap with their modules", RerollDrag::SeatCard, 1, 2, 78},
      {"a weapon changes seats", RerollDrag::Primary, 0, 2, 79},
      {"a module changes seats", RerollDrag::Module, 1, 2, 129},
      {"a member dropped on his own seat", RerollDrag::SeatCard, 1, 1, 77},
      {"a weapon dropped where it was", RerollDrag::Primary, 2, 2, 77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int levels[4] = {1, 2, 0, 1};
    const int stats[4] = {2, 1, 1, 0};
    SetUpCrew(levels, stats, false);
    SetMoney(5000);
    ResetObservedUiSounds();
    Car().crew[2].stats[3] = 4;
    Rr() = RerollStopState{};
    EnterRerollStop();
    Frame();
    const SeatColumnWidgets& w = GetRerollSeatColumn();
    const int weaponFrom = Car().seat[c.from]->weapon, weaponTo = Car().seat[c.to]->weapon;
    const int moduleFrom = Car().seats.seatModule[c.from], moduleTo = Car().seats.seatModule[c.to];
    const int characterFrom = Car().seat[c.from]->character, characterTo = Car().seat[c.to]->character;
    const BoxedSprite* from = c.kind == RerollDrag::SeatCard ? &w.seatCard[c.from]
                              : c.kind == RerollDrag::Primary ? &w.primaryBadge[c.from]
                                                              : &w.moduleBadge[c.from];
    DragTo(*from, w.seatCard[c.to]);
    EXPECT_EQ(ObservedLastUiSound(), c.sound);
    EXPECT_EQ(GetRerollDragTexture(), nullptr);
    if (c.sound == 77) continue;
    if (c.kind == RerollDrag::SeatCard) {
      EXPECT_EQ(Car().seat[c.to]->character, characterFrom);
      EXPECT_EQ(Car().seat[c.from]->character, characterTo);
      EXPECT_EQ(Car().seat[c.to]->stats[3], c.from == 2 ? 4 : 0);
    }
    if (c.kind == RerollDrag::Primary) {
      EXPECT_EQ(Car().seat[c.to]->weapon, weaponFrom);
      EXPECT_EQ(Car().seat[c.from]->weapon, weaponTo);
    }
    if (c.kind != RerollDrag::Primary) {
      EXPECT_EQ(Car().seats.seatModule[c.to], moduleFrom);
      EXPECT_EQ(Car().seats.seatModule[c.from], moduleTo);
    }
    EXPECT_EQ(GetMoney(), 5000) << "nothing is sold";
  }
}

}  // namespace
}  // namespace reroll_stop_test
