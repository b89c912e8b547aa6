// The slot machine driven through the input layer: the bet and its caps, the
// keyboard's focus, the spin (refused without money, skipped by a click, run to
// its end), the payout table, the skulls with one and with more crew members,
// the way out, and seeded statistics of the forced results with and without
// the trip-start luck.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "trip/game_state.h"
#include "engine/input/input.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "screens/obituary_notice.h"
#include "driving/obituary_state.h"
#include "cars/victims_list.h"
#include "stops/slot_machine.h"
#include "tests/support/stop_fixture.h"
#include "tests/support/screen_states.h"
#include "tests/support/trip_end_test_support.h"
#include "tuning/tuning.h"
#include "cars/kill_register.h"
#include "economy/slot_machine_luck.h"
#include "trip/trip_state.h"
#include "tests/support/recording_observer.h"
#include "stops/pictures_internal.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace slot_machine_test {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFourSeatCar = 1;

// Audio on the null driver, to see which effect slots hold a sound. The test
// environment asks for that driver; a test that ran before may have dropped the
// variable, so it is asked for again when it is missing.
bool StartNullAudio() {
  setenv("ALSOFT_DRIVERS", "null", 0);
  return tripend::StartNullAudio();
}

TextureRecord MakeTexture(int w, int h) {
  TextureRecord t;
  t.width = w;
  t.height = h;
  t.scaledWidth = static_cast<float>(w) / 1280.0f;
  t.scaledHeight = static_cast<float>(h) / 800.0f;
  return t;
}

class SlotMachine : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    face_ = MakeTexture(1280, 800);
    button_ = MakeTexture(128, 64);
    strip_ = MakeTexture(128, 896);
    flash_ = MakeTexture(256, 256);
    TextureRecord* pictures[kSlotPictureCount] = {&face_, &button_, &button_, &button_, &button_,
                                                  &button_, &strip_, &face_, &flash_};
    for (int i = 0; i < kSlotPictureCount; ++i) SetSlotMachinePicture(i, pictures[i]);
    SetFrameDelta(kDt);
    GameSrand(1234);
    ClearInput();
    SeatCrew(3);
    SetMoney(1000);
    PutScreenState(ScreenState::SlotMachine, ScreenState::SlotMachine, 0.0f);
    EnterSlotMachineScreen();
    Frame();
  }
  void TearDown() override {
    ShutDownAudio();
    for (int i = 0; i < kSlotPictureCount; ++i) SetSlotMachinePicture(i, nullptr);
    ClearInput();
    ScreenStates.Reset();
    ResetGameState();
  }

  // `living` named members in seats 0.., the other seats empty.
  static void SeatCrew(int living) {
    static const char* const kFirst[4] = {"Ada", "Bram", "Cleo", "Dirk"};
    static const char* const kLast[4] = {"Lovel", "Stoker", "Vance", "Pitt"};
    PlayerCar& car = PlayerCarObject;
    car.model = kFourSeatCar;
    car.hull.SetMaximum(100.0f);
    car.hull.SetAllZones(80.0f);
    for (int s = 0; s < 4; ++s) {
      Passenger& m = car.crew[s];
      const bool here = s < living;
      m.active = here ? 1 : 0;
      m.dead = here ? 0 : 1;
      m.health = m.maxHealth = here ? 100.0f : 0.0f;
      m.character = here ? (s == 0 ? 0 : s + 3) : kEmptySeatCharacter;
      m.firstName = kFirst[s];
      m.secondName = kLast[s];
      car.seat[s] = &m;
    }
  }

  static void Frame() {
    UpdateSlotMachineScreen();
    ClearFrameInput();
  }
  static SlotMachineState& S() { return GetSlotMachineState(); }
  static void Click(const BoxedSprite& b) { stoptest::ClickOn(Frame, b.x, b.y); }
  static void ClickSpin() { Click(S().buttons.spin); }
  // A spin started, then its reels set to stop on these symbols.
  static void SpinTo(int a, int b, int c) {
    ClickSpin();
    ASSERT_TRUE(S().spinning);
    const int symbols[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
      S().reelSymbol[i] = symbols[i];
      S().reelTarget[i] = 200.0f + static_cast<float>(symbols[i]) / 7.0f;
    }
  }
  static void PressKey(int key) {
    SetKeyState(key, true);
    SetKeyState(key, false);
    Frame();
  }

  TextureRecord face_, button_, strip_, flash_;
};

TEST_F(SlotMachine, EntryStartsAtBetOneWithItsMusic) {
  S().bet = 40;
  S().winFlash = S().loseFlash = true;
  EnterSlotMachineScreen();
  EXPECT_EQ(S().bet, 1);
  EXPECT_FALSE(S().winFlash);
  EXPECT_FALSE(S().loseFlash);
  EXPECT_FALSE(S().spinning);
  EXPECT_EQ(GetMusicTrack(), kSlotMusic);
  for (float p : S().reelPosition) {
    EXPECT_GE(p, 0.0f);
    EXPECT_LT(p, 1.0f);
  }
}

TEST_F(SlotMachine, TheBetStepsByClickWithinItsCaps) {
  struct Case {
    const char* what;
    int money, bet;
    bool plus;
    int expected;
  } const cases[] = {
      {"plus adds one", 1000, 1, true, 2},
      {"minus takes one", 1000, 5, false, 4},
      {"never below 1", 1000, 1, false, 1},
      {"plus stops at the money", 10, 10, true, 10},
      {"plus stops at 666", 5000, 666, true, 666},
      {"a bet of 700 is cut to 666 by the minus button, then one less", 5000, 700, false, 665},
      {"a bet of 700 is cut to 666 by the plus button", 5000, 700, true, 666},
      {"without money only 666 caps the bet", 0, 20, true, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetMoney(c.money);
    S().bet = c.bet;
    Click(c.plus ? S().buttons.plus : S().buttons.minus);
    EXPECT_EQ(S().bet, c.expected);
  }
}

TEST_F(SlotMachine, AHeldBetButtonRepeatsFasterAndFaster) {
  SetMoney(5000);
  SetCursorPosition(S().buttons.plus.x, S().buttons.plus.y);
  SetMouseButtonState(0, true);
  int afterOneSecond = 0;
  for (int f = 1; f <= 180; ++f) {
    Frame();
    if (f == 60) afterOneSecond = S().bet;
  }
  EXPECT_GT(afterOneSecond, 3);
  // The second and third seconds add far more than the first.
  EXPECT_GT(S().bet - afterOneSecond, 4 * afterOneSecond);
  EXPECT_LE(S().bet, 666);
  // Held long enough, the bet stops at 666, and the minus button takes it to 1.
  for (int f = 0; f < 600; ++f) Frame();
  EXPECT_EQ(S().bet, 666);
  SetMouseButtonState(0, false);
  Frame();
  SetCursorPosition(S().buttons.minus.x, S().buttons.minus.y);
  SetMouseButtonState(0, true);
  for (int f = 0; f < 900; ++f) Frame();
  EXPECT_EQ(S().bet, 1);
}

TEST_F(SlotMachine, TheDirectionKeysMoveTheFocusAndTheCursor) {
  struct Case {
    int from, key, to;
  } const cases[] = {
      {kSlotNavPlus, 39, kSlotNavMinus}, {kSlotNavMinus, 39, kSlotNavSpin},  {kSlotNavSpin, 39, kSlotNavLeave},
      {kSlotNavLeave, 39, kSlotNavPlus}, {kSlotNavPlus, 37, kSlotNavLeave},  {kSlotNavSpin, 37, kSlotNavMinus},
      {kSlotNavPlus, 38, kSlotNavMinus}, {kSlotNavSpin, 38, kSlotNavLeave},  {kSlotNavLeave, 38, kSlotNavSpin},
      {kSlotNavSpin, 40, kSlotNavLeave}, {kSlotNavLeave, 40, kSlotNavLeave}, {kSlotNavPlus, 40, kSlotNavPlus},
  };
  const BoxedSprite* buttons[4] = {&S().buttons.plus, &S().buttons.minus, &S().buttons.spin, &S().buttons.leave};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " key " + std::to_string(c.key));
    S().navIndex = c.from;
    PressKey(c.key);
    EXPECT_EQ(S().navIndex, c.to);
    EXPECT_FLOAT_EQ(GetCursorX(), buttons[c.to]->x);
    EXPECT_FLOAT_EQ(GetCursorY(), buttons[c.to]->y);
  }
}

TEST_F(SlotMachine, WithoutMoneyTheSpinIsRefused) {
  ASSERT_TRUE(StartNullAudio());
  SetMoney(0);
  S().bet = 5;
  ClickSpin();
  EXPECT_FALSE(S().spinning);
  EXPECT_EQ(GetMoney(), 0);
  EXPECT_EQ(S().bet, 5) << "no money: the bet is not cut to it";
  EXPECT_EQ(tripend::SlotsHolding(kRefusedSound), 1);
  EXPECT_EQ(tripend::SlotsHolding(kSlotSpinSound), 0);
}

TEST_F(SlotMachine, WithLessMoneyThanTheBetThePressCutsTheBetToTheMoney) {
  ASSERT_TRUE(StartNullAudio());
  SetMoney(4);
  S().bet = 5;
  ClickSpin();
  EXPECT_TRUE(S().spinning);
  EXPECT_EQ(S().stake, 4);
  EXPECT_EQ(GetMoney(), 0);
  EXPECT_EQ(tripend::SlotsHolding(kSlotSpinSound), 1);
  EXPECT_EQ(tripend::SlotsHolding(kRefusedSound), 0);
}

TEST_F(SlotMachine, ASpinTakesTheBetAndPaysByTheTable) {
  struct Case {
    int a, b, c, stakes;
  } const cases[] = {
      {4, 0, 1, 1}, {0, 4, 1, 1}, {1, 0, 4, 1}, {4, 4, 6, 2}, {4, 4, 4, 3}, {0, 0, 0, 4}, {1, 1, 1, 5},
      {2, 2, 2, 10}, {5, 5, 5, 2}, {6, 6, 6, 3}, {0, 1, 2, 0}, {5, 5, 6, 0}, {2, 2, 0, 0},
  };
  constexpr int kStake = 25;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + "-" + std::to_string(c.b) + "-" + std::to_string(c.c));
    SetMoney(1000);
    S().bet = kStake;
    ASSERT_NO_FATAL_FAILURE(SpinTo(c.a, c.b, c.c));
    EXPECT_EQ(GetMoney(), 1000 - kStake);
    // The bet moved after the spin began does not change what it pays.
    Click(S().buttons.minus);
    ClickSpin();
    EXPECT_FALSE(S().spinning);
    EXPECT_EQ(GetMoney(), 1000 - kStake + c.stakes * kStake);
    EXPECT_EQ(S().winFlash, c.stakes > 0);
    S().winFlash = false;
  }
}

TEST_F(SlotMachine, AClickDuringTheSpinStopsTheReelsAndPaysAtOnce) {
  ASSERT_TRUE(StartNullAudio());
  S().bet = 10;
  ASSERT_NO_FATAL_FAILURE(SpinTo(1, 1, 1));
  for (int f = 0; f < 5; ++f) Frame();
  ASSERT_TRUE(S().spinning);
  EXPECT_EQ(tripend::SlotsHolding(kSlotReelLoop), 1);
  EXPECT_FALSE(S().leaveShown) << "no way out while the reels turn";
  ClickSpin();
  EXPECT_FALSE(S().spinning);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(S().reelSpinning[i]);
    EXPECT_EQ(S().reelPosition[i], S().reelTarget[i]);
  }
  EXPECT_EQ(GetMoney(), 1000 - 10 + 50);
  EXPECT_EQ(tripend::SlotsHolding(kSlotReelStopSound), 1);
  EXPECT_EQ(tripend::SlotsHolding(kSlotWinSound), 1);
  EXPECT_EQ(tripend::SlotsHolding(kSlotReelLoop), 0);
  EXPECT_TRUE(S().leaveShown);
}

TEST_F(SlotMachine, LeftAloneTheReelsStopOneAfterAnotherOnTheirSymbols) {
  S().bet = 3;
  ClickSpin();
  ASSERT_TRUE(S().spinning);
  const int paidBefore = GetMoney();
  int stoppedAt[3] = {-1, -1, -1};
  for (int f = 0; f < 600 && S().spinning; ++f) {
    Frame();
    for (int i = 0; i < 3; ++i)
      if (stoppedAt[i] < 0 && !S().reelSpinning[i]) stoppedAt[i] = f;
  }
  ASSERT_FALSE(S().spinning);
  EXPECT_LT(stoppedAt[0], stoppedAt[1]);
  EXPECT_LT(stoppedAt[1], stoppedAt[2]);
  EXPECT_GT(stoppedAt[0], 60) << "the first reel turns for more than a second";
  for (int i = 0; i < 3; ++i) {
    const float p = S().reelPosition[i];
    EXPECT_EQ(p, S().reelTarget[i]);
    EXPECT_GE(p, 127.0f);
    EXPECT_LT(p, 383.0f);
    EXPECT_NEAR((p - std::floor(p)) * 7.0f, static_cast<float>(S().reelSymbol[i]), 1e-3f);
  }
  EXPECT_GE(GetMoney(), paidBefore);
}

TEST_F(SlotMachine, ThreeSkullsKillTheLastMemberAndWreckTheCarWithoutANotice) {
  SeatCrew(1);
  const int victims = GetRecordedVictimCount();
  ASSERT_NO_FATAL_FAILURE(SpinTo(3, 3, 3));
  ClickSpin();
  EXPECT_EQ(GetScreenState(), ScreenState::SlotMachine) << "no obituary notice";
  const Passenger& ada = PlayerCarObject.crew[0];
  EXPECT_LE(ada.health, 0.0f);
  EXPECT_TRUE(ada.dead);
  EXPECT_EQ(GetRecordedVictimCount(), victims + 1);
  EXPECT_STREQ(GetLastVictimFirstName(), "Ada");
  EXPECT_STREQ(GetLastVictimSurname(), "Lovel");
  EXPECT_EQ(GetLastVictimKind(), 6);
  EXPECT_EQ(GetKillsByKind(6), 1);
  EXPECT_TRUE(S().loseFlash);
  EXPECT_EQ(GetMoney(), 1000 - 1) << "skulls pay nothing";
  // The flash locks the buttons for a second; then the car is wrecked.
  S().bet = 1;
  Click(S().buttons.plus);
  EXPECT_EQ(S().bet, 1);
  EXPECT_FALSE(CurrentRun.playerWrecked);
  for (int f = 0; f < 60; ++f) Frame();
  EXPECT_FALSE(S().loseFlash);
  EXPECT_TRUE(CurrentRun.playerWrecked);
  EXPECT_FALSE(S().leaveShown);
  // Once the banner is up, a click goes on to the victims list and then the menu.
  Click(S().buttons.spin);
  EXPECT_FALSE(IsScreenChangePending()) << "the banner is still growing";
  CurrentRun.bannerTime = 1.0f;
  Click(S().buttons.spin);
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::VictimsList);
  EXPECT_EQ(GetEndingState(), ScreenState::MainMenu);
}

TEST_F(SlotMachine, ThreeSkullsWithMoreAboardShowTheObituaryAndComeBack) {
  GameSrand(99);
  SeatCrew(3);
  ASSERT_NO_FATAL_FAILURE(SpinTo(3, 3, 3));
  ClickSpin();
  EXPECT_EQ(GetScreenState(), ScreenState::Obituary);
  EXPECT_EQ(Obituaries.interrupted, ScreenState::SlotMachine);
  EXPECT_EQ(Obituaries.next, HasTextureBrowser() ? 34 : 33);
  int dead = 0;
  for (const Passenger& m : PlayerCarObject.crew) dead += m.dead ? 1 : 0;
  EXPECT_EQ(dead, 2) << "one of the three died (the fourth seat was empty)";
  EXPECT_EQ(GetKillsByKind(6), 1);
  EXPECT_EQ(GetLastVictimKind(), 6);
  EXPECT_EQ(PlayerCarObject.CountLivingCrew(), 2);
  // The notice's way back: straight to the machine, which goes on with its flash.
  for (int f = 0; f < 200; ++f) {
    UpdateObituaryScreen();
    ClearFrameInput();
  }
  SetMouseButtonState(0, true);
  SetMouseButtonState(0, false);
  UpdateObituaryScreen();
  ClearFrameInput();
  EXPECT_EQ(GetScreenState(), ScreenState::SlotMachine);
  for (int f = 0; f < 60; ++f) Frame();
  EXPECT_FALSE(S().loseFlash);
  EXPECT_FALSE(CurrentRun.playerWrecked);
}

TEST_F(SlotMachine, ThreeSkullsWithNobodyAliveKillNobodyAgain) {
  SeatCrew(0);
  const int victims = GetRecordedVictimCount();
  ASSERT_NO_FATAL_FAILURE(SpinTo(3, 3, 3));
  ClickSpin();
  EXPECT_TRUE(S().loseFlash);
  EXPECT_EQ(GetRecordedVictimCount(), victims);
  EXPECT_EQ(GetKillsByKind(6), 0);
  EXPECT_EQ(GetScreenState(), ScreenState::SlotMachine);
}

TEST_F(SlotMachine, LeaveGoesBackToTheRoad) {
  Click(S().buttons.leave);
  EXPECT_EQ(ObservedLastUiSound(), kUiConfirmSound);
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::Driving);
  EXPECT_EQ(PlayerCarObject.seat[0], &PlayerCarObject.crew[0]);
}

TEST_F(SlotMachine, TheLeaveButtonDoesNothingDuringASpin) {
  ClickSpin();
  ASSERT_TRUE(S().spinning);
  Click(S().buttons.leave);
  EXPECT_FALSE(IsScreenChangePending());
  EXPECT_TRUE(S().spinning);
}

// Seeded statistics: the forced triples come as often as their chances say,
// the five that pay 1.25 times as often with the trip-start luck; the skulls do
// not gain from it.
class SlotMachineOdds : public SlotMachine {
 protected:
  // P(Random01() x f < c) over Random01's 4096 steps.
  static double Pass(float c, float f) {
    int n = 0;
    for (int k = 0; k < 4096; ++k) n += (static_cast<float>(k) / 4096.0f) * f < c ? 1 : 0;
    return n / 4096.0;
  }
  // The expected share of spins that stop on each triple.
  static void Expected(bool luck, double out[7]) {
    const float f = luck ? 0.8f : 1.0f;
    double rest = 1.0;
    for (int s = 0; s < 7; ++s) out[s] = 0.0;
    for (int s : {2, 1, 0, 6, 5}) {
      const double p = Pass(kSlotTripleChance(s), f);
      out[s] += rest * p;
      rest *= 1.0 - p;
    }
    const double skull = Pass(kSlotTripleChance(3), 1.0f);
    out[3] += rest * skull;
    rest *= 1.0 - skull;
    const double single = Pass(kSlotTripleChance(4), 1.0f);
    // Reels left to their own symbols make a triple one time in 343; a reel
    // forced to show 4 leaves only the triple of 4s, one time in 49.
    for (int s = 0; s < 7; ++s) out[s] += rest * (1.0 - single) / 343.0;
    out[4] += rest * single / 49.0;
  }
  static void Count(int spins, int counts[7]) {
    for (int s = 0; s < 7; ++s) counts[s] = 0;
    for (int n = 0; n < spins; ++n) {
      SetMoney(1000);
      S().loseFlash = false;
      ClickSpin();
      ClickSpin();
      const int* r = S().reelSymbol;
      if (r[0] == r[1] && r[1] == r[2]) ++counts[r[0]];
    }
  }
};

TEST_F(SlotMachineOdds, ForcedTriplesWithAndWithoutLuck) {
  SeatCrew(0);  // the skulls kill nobody: the spins go on
  constexpr int kSpins = 60000;
  int counts[2][7];
  double expected[2][7];
  for (int luck = 0; luck < 2; ++luck) {
    SCOPED_TRACE(luck ? "with luck" : "without luck");
    SetSlotMachineLuck(luck != 0);
    GameSrand(2024 + luck);
    Count(kSpins, counts[luck]);
    Expected(luck != 0, expected[luck]);
    for (int s = 0; s < 7; ++s) {
      const double p = expected[luck][s];
      const double sigma = std::sqrt(p * (1.0 - p) / kSpins);
      EXPECT_NEAR(counts[luck][s] / static_cast<double>(kSpins), p, 5.0 * sigma) << "triple " << s;
    }
  }
  SetSlotMachineLuck(false);
  // The luck shows: the five paying triples together come clearly more often.
  int paying[2] = {};
  for (int luck = 0; luck < 2; ++luck)
    for (int s : {2, 1, 0, 6, 5}) paying[luck] += counts[luck][s];
  EXPECT_GT(paying[1], paying[0] * 1.15);
  EXPECT_LT(paying[1], paying[0] * 1.35);
}

}  // namespace
}  // namespace slot_machine_test
