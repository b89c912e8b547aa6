// The obituary notice: who it names and in what order, that the fallen leave
// their seats at once, what runs behind it, and where it goes at the end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/input/input.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "trip/name_tables.h"
#include "screens/obituary_notice.h"
#include "driving/obituary_state.h"
#include "tests/support/screen_states.h"
#include "tests/support/trip_end_test_support.h"
#include "driving/trip_end.h"
#include "trip/trip_state.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace obituary_notice_test {
namespace {

constexpr int E = kEmptySeatCharacter;
const char kUber[] = "Uber";

// Seats 0-3 with these characters and health.
void Seat(const int (&characters)[4], const float (&health)[4]) {
  PlayerCar& car = PlayerCarObject;
  for (int s = 0; s < 4; ++s) {
    Passenger& m = car.crew[s];
    m.Reset();
    m.character = characters[s];
    m.health = health[s];
    m.active = 1;
    car.seat[s] = &m;
  }
}

int ResumeState() { return HasTextureBrowser() ? 34 : 33; }

class ObituaryNotice : public ::testing::Test {
 protected:
  void SetUp() override {
    tripend::SetStep(1.0f / 16.0f);
    ClearInput();
  }
  void TearDown() override {
    ClearInput();
    ScreenStates.Reset();
  }
  static void Frame() {
    UpdateObituaryScreen();
    ClearFrameInput();
  }
  // Past the three seconds, then the space bar (a stop behind the notice may
  // take a click or Enter; this key is the notice's alone).
  static void WaitAndClick() {
    for (int i = 0; i < 49; ++i) Frame();
    tripend::ReleaseKey(' ');
    UpdateObituaryScreen();
    ClearFrameInput();
  }
};

TEST_F(ObituaryNotice, TwoDeathsGiveTwoNoticesInSeatOrder) {
  Seat({0, 5, 2, 9}, {40.0f, 0.0f, 30.0f, -3.0f});
  PutScreenState(ScreenState::Driving, ScreenState::Driving, 1.0f);
  ASSERT_TRUE(CheckFallenPassengers(ResumeState()));
  EXPECT_EQ(GetScreenState(), ScreenState::Obituary);
  // Both fallen left their seats as the notice started.
  EXPECT_EQ(PlayerCarObject.seat[1]->character, E);
  EXPECT_EQ(PlayerCarObject.seat[3]->character, E);
  EXPECT_EQ(PlayerCarObject.seat[0]->character, 0);
  EXPECT_EQ(PlayerCarObject.seat[2]->character, 2);
  EXPECT_EQ(GetObituaryCharacter(), 5);
  EXPECT_EQ(GetObituaryWaitingCount(), 1);
  // A click in the first three seconds shows nothing new.
  tripend::Click(0.5f, 0.5f);
  Frame();
  EXPECT_EQ(GetObituaryCharacter(), 5);
  WaitAndClick();
  EXPECT_EQ(GetObituaryCharacter(), 9);
  EXPECT_EQ(GetObituaryWaitingCount(), 0);
  EXPECT_EQ(GetScreenState(), ScreenState::Obituary);
  EXPECT_LT(GetObituaryClock(), 0.1f) << "the second notice starts its own clock";
  WaitAndClick();
  EXPECT_EQ(GetScreenState(), ScreenState::Driving);
}

TEST_F(ObituaryNotice, TheNameIsKeptWhenTheSeatIsRefilled) {
  Seat({3, E, E, E}, {0.0f, 0.0f, 0.0f, 0.0f});
  Passenger& m = PlayerCarObject.crew[0];
  m.firstName = "Ann";
  m.secondName = "Lee";
  m.namePrefix = kUber;
  m.experimented = 1;
  SetKmLeft(123);
  PutScreenState(ScreenState::RussianRoulette, ScreenState::RussianRoulette, 1.0f);
  ASSERT_TRUE(CheckFallenPassengers(ScreenState::Driving));
  // The roulette puts someone else in the seat while the notice shows.
  m.Reset();
  m.character = 7;
  m.firstName = "Zed";
  m.secondName = nullptr;
  m.namePrefix = nullptr;
  char name[160], first[160], second[160];
  FormatObituaryLines(name, first, second, sizeof name);
  EXPECT_STREQ(name, "Uber Ann Lee");
  const std::string whole = std::string(first) + " " + second;
  EXPECT_NE(whole.find("123 KM"), std::string::npos) << whole;
  EXPECT_GT(std::strlen(second), 0u);
  // The cut is the first space at or after the middle of the whole line.
  const size_t middle = whole.size() / 2;
  EXPECT_EQ(whole.find(' ', middle), std::strlen(first)) << whole;
}

TEST_F(ObituaryNotice, NameLineRules) {
  const char* own = GetPlayerCharacterName();
  // The prefix shows only on a member who has been through an experiment.
  struct Case {
    const char *prefix, *first, *second;
    bool experimented;
    std::string expected;
  } const cases[] = {
      {nullptr, "Ann", "Lee", false, "Ann Lee"},
      {nullptr, "Ann", nullptr, false, "Ann"},
      {nullptr, nullptr, nullptr, false, own},
      {kUber, "Ann", "Lee", true, "Uber Ann Lee"},
      {kUber, "Ann", nullptr, true, "Uber Ann"},
      {kUber, nullptr, nullptr, true, std::string("Uber ") + own},
      {kUber, "Ann", "Lee", false, "Ann Lee"},
      {kUber, nullptr, nullptr, false, own},
      {nullptr, "Ann", "Lee", true, "Ann Lee"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Seat({4, E, E, E}, {0.0f, 0.0f, 0.0f, 0.0f});
    Passenger& m = PlayerCarObject.crew[0];
    m.namePrefix = c.prefix;
    m.firstName = c.first;
    m.secondName = c.second;
    m.experimented = c.experimented ? 1 : 0;
    SetKmLeft(-20);  // never below 0 on the notice
    PutScreenState(ScreenState::SlotMachine, ScreenState::SlotMachine, 1.0f);
    ASSERT_TRUE(CheckFallenPassengers(ResumeState()));
    char name[160], first[160], second[160];
    FormatObituaryLines(name, first, second, sizeof name);
    EXPECT_EQ(std::string(name), c.expected);
    EXPECT_NE((std::string(first) + " " + second).find(" 0 KM"), std::string::npos);
  }
}

TEST_F(ObituaryNotice, WhereTheLastNoticeGoes) {
  struct Case {
    int interrupted;
    bool resume;
  } const cases[] = {
      {ScreenState::Driving, true},     {ScreenState::DrivingResume, true}, {ScreenState::SlotMachine, true},
      {ScreenState::RussianRoulette, true}, {ScreenState::Driving, false}, {ScreenState::SlotMachine, false},
      {ScreenState::RussianRoulette, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interrupted * 10 + c.resume);
    Seat({0, 6, E, E}, {50.0f, 0.0f, 0.0f, 0.0f});
    PutScreenState(c.interrupted, c.interrupted, 1.0f);
    ASSERT_TRUE(CheckFallenPassengers(c.resume ? ResumeState() : ScreenState::Shop));
    // The road's scroll marks the road's enter, which would start it afresh.
    CurrentTrip.roadScroll = 7.5f;
    WaitAndClick();
    if (c.resume) {
      EXPECT_EQ(GetScreenState(), c.interrupted) << "straight back, without a fade";
      EXPECT_FALSE(IsScreenChangePending());
      EXPECT_GE(CurrentTrip.roadScroll, 7.5f) << "the interrupted screen's enter did not run";
    } else {
      EXPECT_EQ(GetScreenState(), ScreenState::Obituary);
      EXPECT_EQ(GetRequestedScreenState(), ScreenState::Shop) << "with a fade";
    }
  }
}

TEST_F(ObituaryNotice, TheRoadAndTheRouletteRunBehindTheSlotMachineStandsStill) {
  // The road: its scroll grows while the notice shows.
  Seat({0, 6, E, E}, {50.0f, 0.0f, 0.0f, 0.0f});
  PutScreenState(ScreenState::Driving, ScreenState::Driving, 1.0f);
  ASSERT_TRUE(CheckFallenPassengers(ResumeState()));
  const float before = CurrentTrip.roadScroll;
  for (int i = 0; i < 8; ++i) Frame();
  EXPECT_GT(CurrentTrip.roadScroll, before);
  // With the car wrecked and its banner in, the stops take Enter to leave for
  // the victims list: the roulette behind the notice hears it, the slot machine
  // does not.
  for (int stop : {ScreenState::SlotMachine, ScreenState::RussianRoulette}) {
    SCOPED_TRACE(stop);
    Seat({0, 6, E, E}, {50.0f, 0.0f, 0.0f, 0.0f});
    PutScreenState(stop, stop, 1.0f);
    ASSERT_TRUE(CheckFallenPassengers(ResumeState()));
    CurrentRun.playerWrecked = 1;
    CurrentRun.bannerTime = 1.0f;
    tripend::ReleaseKey(13);
    Frame();
    EXPECT_EQ(IsScreenChangePending(), stop == ScreenState::RussianRoulette);
    EXPECT_EQ(GetObituaryCharacter(), 6);
    CurrentRun.playerWrecked = 0;
    CurrentRun.bannerTime = 0.0f;
  }
}

TEST_F(ObituaryNotice, ADeathBehindTheNoticeKeepsWhereItCameFrom) {
  Seat({0, 6, 2, E}, {50.0f, 0.0f, 20.0f, 0.0f});
  PutScreenState(ScreenState::RussianRoulette, ScreenState::RussianRoulette, 1.0f);
  ASSERT_TRUE(CheckFallenPassengers(ScreenState::Driving));
  PlayerCarObject.crew[2].health = 0.0f;
  ASSERT_TRUE(CheckFallenPassengers(ScreenState::Driving));
  EXPECT_EQ(Obituaries.interrupted, ScreenState::RussianRoulette);
  EXPECT_EQ(GetObituaryCharacter(), 6) << "the notice shown goes on";
  EXPECT_EQ(GetObituaryWaitingCount(), 1);
  EXPECT_EQ(PlayerCarObject.seat[2]->character, E);
  WaitAndClick();
  EXPECT_EQ(GetObituaryCharacter(), 2);
}

TEST_F(ObituaryNotice, OnlyCharactersUpTo17HavePortraits) {
  for (int c : {-1, 18, 35, 36}) EXPECT_EQ(GetObituaryPortrait(c), nullptr) << c;
}

}  // namespace
}  // namespace obituary_notice_test
