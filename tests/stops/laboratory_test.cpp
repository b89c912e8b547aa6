// The laboratory: the experiment's rolls by tier, the outcome effects, the
// report's wrapping, the drops between the seats and the table, the money
// outcomes charged only for a subject taken back, the driver's seat refilled,
// the return count-down and the creature of a second experiment.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/game_random.h"
#include "trip/game_state.h"
#include "engine/input/input.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "driving/hud_state.h"
#include "stops/laboratory.h"
#include "economy/shop_catalogue.h"
#include "stops/shop_screen.h"
#include "stops/shop_screen_draw.h"
#include "stops/slot_machine.h"
#include "tests/support/stop_fixture.h"
#include "tests/support/lab_state.h"
#include "tests/support/screen_states.h"
#include "tuning/tuning.h"
#include "trip/trip_state.h"
#include "stops/pictures_internal.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace laboratory_test {
namespace {

using namespace stoptest;

// Every stat of the laboratory's members.
constexpr int kMemberStat = 1;

// Every test works on shared global state: the car and its crew, the lab subject, the lab state,
// the screen state, the money and the input. SetUp builds a known starting point and TearDown
// undoes it, so no test inherits another's subject, report or held button.
class Laboratory : public StopScreenTest<UpdateLaboratory> {
 protected:
  void SetUp() override {
    // The reset comes first because the lines below write crew, weapons and money on top of it;
    // run later, it would wipe them.
    ResetGameState();
    UseShopIcons();
    SetShopTexture(181, &button_);
    SetLabTextures(&table_, &table_, &table_, &table_);
    SeatCrew(kStopCrew, kMemberStat);
    // The seats carry different weapons, 3 and 7, so a test can tell whether a weapon stayed with
    // its seat or travelled with the member.
    PlayerCarObject.crew[0].weapon = 3;
    PlayerCarObject.crew[1].weapon = 7;
    PlayerCarObject.crew[1].spareWeapon = 40;
    PlayerCarObject.crew[1].upgradeLevel = 2;
    SetMoney(1000);
    PutScreenState(ScreenState::Laboratory, ScreenState::Laboratory, 0.0f);
    ClearInput();
    GameSrand(7);
  }
  void TearDown() override {
    ClearInput();
    ClearShopIcons();
    // The texture tables hold plain pointers into the fixture object, which gtest destroys after
    // each test. They are cleared here so that nothing keeps a pointer to a dead texture.
    SetShopTexture(181, nullptr);
    SetLabTextures(nullptr, nullptr, nullptr, nullptr);
    ScreenStates.Reset();
    ResetGameState();
  }

  // Presses at one point, moves to another and lets go there.
  static void Drag(float fx, float fy, float tx, float ty) { DragAcross(Frame, fx, fy, tx, ty); }
  static const LabWidgets& W() { return GetLabState().w; }
  static void DragSeatToTable(int s) { Drag(W().seatCard[s].x, W().seatCard[s].y, kLabTableX(), kLabTableY()); }
  static void DragTableToSeat(int s) { Drag(kLabTableX(), kLabTableY(), W().seatCard[s].x, W().seatCard[s].y); }
  static void ClickLeave() { ClickOn(Frame, W().leave.x, W().leave.y); }
  // A first visit that leaves seat s's member on the table with this tier.
  void LeaveOnTable(int s, int tier) {
    // The assertion below returns from this helper only, not from the test that called it; the
    // caller's later checks run all the same.
    EnterLaboratory();
    ASSERT_FALSE(GetLabState().reportShown);
    DragSeatToTable(s);
    // The tier is written straight into the state after the drag, without clicking the tier
    // buttons, and must be set before the leave click that starts the experiment with it.
    GetLabState().tier = tier;
    ClickLeave();
    PutScreenState(ScreenState::Laboratory, ScreenState::Laboratory, 0.0f);
  }

  TextureRecord table_ = MakeTexture(0.3f, 0.2f);
};

// ---- The rolls ----

TEST_F(Laboratory, TierOneRollsLowGoodOutcomesAndTierEightOnlyHighOnesWithFourOrFivePoints) {
  std::set<int> lowGood, lowBad;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    // Reseeding on each pass makes a failure repeatable from its seed alone. The tier 8 roll then
    // goes on with the same random sequence after the tier 1 roll.
    GameSrand(seed);
    const LabRoll one = RollLabOutcomes(1);
    ASSERT_GE(one.good, 0);
    ASSERT_LE(one.good, 15) << "seed " << seed;
    lowGood.insert(one.good);
    lowBad.insert(one.bad);
    EXPECT_TRUE(one.statPoints == 0 || one.statPoints == 1);
    const LabRoll eight = RollLabOutcomes(8);
    EXPECT_GE(eight.good, 16);
    EXPECT_LE(eight.good, 31);
    EXPECT_GE(eight.bad, 16);
    EXPECT_LE(eight.bad, 31);
    EXPECT_TRUE(eight.statPoints == 4 || eight.statPoints == 5) << eight.statPoints;
  }
  // Each good roll was checked to lie in 0 to 15, so 16 distinct values in the set mean that none
  // of them is missing.
  EXPECT_EQ(lowGood.size(), 16u) << "every low good outcome comes up";
  EXPECT_EQ(lowBad.size(), 32u) << "any bad outcome at tier 1";
}

// ---- The outcomes ----

TEST_F(Laboratory, OutcomeEffectsOnTheSubject) {
  // Each row gives the subject's state before the outcome and the state wanted after it. For good
  // 27, health 10 of 100 has lost 90, so health becomes 10 + 90 = 100 and the maximum 100 + 90 =
  // 190.
  struct Case {
    const char* what;
    bool good;
    int outcome;
    float health, maxHealth;
    int stats[4];
    // The floors show in the small numbers: 10% of 0.05 is 0.005, which bad 0 keeps and bad 1
    // raises to 0.01. Halved stats are cut to whole numbers, so bad 13 turns 3 into 1 and 1 into
    // 0.
    float wantHealth, wantMax;
    int wantStats[4];
  } const cases[] = {
      {"good 27: the lost health added to both", true, 27, 10.0f, 100.0f, {1, 1, 1, 1}, 100.0f, 190.0f, {1, 1, 1, 1}},
      {"good 11: health and maximum +10%", true, 11, 50.0f, 100.0f, {1, 1, 1, 1}, 55.0f, 110.0f, {1, 1, 1, 1}},
      {"good 24: healed 50%, up to the maximum", true, 24, 80.0f, 100.0f, {0, 0, 0, 0}, 100.0f, 100.0f, {0, 0, 0, 0}},
      {"good 30: healed to the maximum", true, 30, 5.0f, 100.0f, {0, 0, 0, 0}, 100.0f, 100.0f, {0, 0, 0, 0}},
      {"good 19: every stat +2, at most 4", true, 19, 100.0f, 100.0f, {0, 3, 4, 1}, 100.0f, 100.0f, {2, 4, 4, 3}},
      {"good 25: stats doubled", true, 25, 100.0f, 100.0f, {1, 3, 0, 2}, 100.0f, 100.0f, {2, 4, 0, 4}},
      {"good 31: stats maxed", true, 31, 100.0f, 100.0f, {0, 1, 2, 3}, 100.0f, 100.0f, {4, 4, 4, 4}},
      {"good 3: words only", true, 3, 40.0f, 100.0f, {1, 2, 3, 4}, 40.0f, 100.0f, {1, 2, 3, 4}},
      {"bad 0: 10% health, no floor", false, 0, 0.05f, 100.0f, {1, 1, 1, 1}, 0.005f, 100.0f, {1, 1, 1, 1}},
      {"bad 1: both 10%, at least 0.01", false, 1, 0.05f, 100.0f, {1, 1, 1, 1}, 0.01f, 10.0f, {1, 1, 1, 1}},
      {"bad 5: 25% health, at least 0.01", false, 5, 0.02f, 100.0f, {1, 1, 1, 1}, 0.01f, 100.0f, {1, 1, 1, 1}},
      {"bad 16: both 75%", false, 16, 40.0f, 100.0f, {1, 1, 1, 1}, 30.0f, 75.0f, {1, 1, 1, 1}},
      {"bad 3: all stats 0", false, 3, 100.0f, 100.0f, {4, 3, 2, 1}, 100.0f, 100.0f, {0, 0, 0, 0}},
      {"bad 13: stats halved", false, 13, 100.0f, 100.0f, {4, 3, 2, 1}, 100.0f, 100.0f, {2, 1, 1, 0}},
      {"bad 18: every stat -1, at least 0", false, 18, 100.0f, 100.0f, {4, 0, 2, 1}, 100.0f, 100.0f, {3, 0, 1, 0}},
      {"bad 20: stats 1 and 2 exchange", false, 20, 100.0f, 100.0f, {1, 2, 3, 4}, 100.0f, 100.0f, {1, 3, 2, 4}},
      {"bad 21: 0/1 and 2/3 exchange", false, 21, 100.0f, 100.0f, {1, 2, 3, 4}, 100.0f, 100.0f, {2, 1, 4, 3}},
      {"bad 9: money, nothing to the subject", false, 9, 60.0f, 100.0f, {1, 2, 3, 4}, 60.0f, 100.0f, {1, 2, 3, 4}},
  };
  // The one global subject is reused for all rows, so health, maximum and stats are rewritten
  // before each outcome; otherwise a row would start from the result of the row before.
  Passenger& s = LabSubject;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.character = 4;
    s.health = c.health;
    s.maxHealth = c.maxHealth;
    std::copy(c.stats, c.stats + 4, s.stats);
    SetMoney(1000);
    if (c.good)
      ApplyLabGoodOutcome(s, c.outcome);
    else
      ApplyLabBadOutcome(s, c.outcome);
    // The tolerance has to stay well below 0.005, or the rows with and without the 0.01 floor
    // could no longer be told apart.
    EXPECT_NEAR(s.health, c.wantHealth, 1e-4f);
    EXPECT_NEAR(s.maxHealth, c.wantMax, 1e-3f);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(s.stats[k], c.wantStats[k]) << "stat " << k;
    EXPECT_EQ(GetMoney(), 1000) << "only the money outcomes move money";
  }
}

TEST_F(Laboratory, RandomPointsStayInRangeAndMoneyOutcomesUseTheirShares) {
  Passenger& s = LabSubject;
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    GameSrand(seed);
    const int before[4] = {0, 4, 2, 3};
    std::copy(before, before + 4, s.stats);
    ApplyLabBadOutcome(s, 22);  // shuffled: the same values in another order
    // Multisets compare the values without their order, so any shuffle passes while a lost or
    // doubled value fails.
    std::multiset<int> a(before, before + 4), b(s.stats, s.stats + 4);
    EXPECT_EQ(a, b);
    // The stats sum to 9 and can hold 16, which leaves room for 7. Eight points therefore fill
    // every stat to 4 wherever the random choice puts them.
    ApplyLabGoodOutcome(s, 28);  // eight points
    for (int k = 0; k < 4; ++k) EXPECT_EQ(s.stats[k], 4);
    // 75% of 16 is 12, so 4 points remain. Which stats lose them is random, hence only the sum is
    // checked.
    ApplyLabBadOutcome(s, 8);  // 75 % of 16 points lost
    EXPECT_EQ(s.stats[0] + s.stats[1] + s.stats[2] + s.stats[3], 4);
  }
  // Charges are cut to whole units: half of 1001 gives 500. Multiplying 2000000000 by 3 before
  // dividing by 4 would pass the 32-bit limit, and a quarter of 2147483647 is 536870911.75,
  // charged as 536870911.
  struct Money {
    int outcome, money, charge;
  } const charges[] = {
      {4, 1000, 1000}, {9, 1000, 750}, {14, 1001, 500}, {19, 1000, 250}, {3, 1000, 0},
      {9, 2000000000, 1500000000}, {19, 2147483647, 536870911},  // no overflow on a big fortune
  };
  for (const Money& m : charges) EXPECT_EQ(GetLabBadMoneyCharge(m.outcome, m.money), m.charge) << m.outcome;
  SetMoney(1000);
  ApplyLabGoodOutcome(s, 8);
  EXPECT_EQ(GetMoney(), 1100);
  // The second gain works from the new balance: 75% of 1100 is 825, and 1100 + 825 = 1925. Taken
  // from the first 1000 it would give only 1850.
  ApplyLabGoodOutcome(s, 26);
  EXPECT_EQ(GetMoney(), 1925);
}

// ---- The report ----

TEST_F(Laboratory, TheReportWrapsAtTheLastSpaceAndBreaksAnOverlongWord) {
  // In the second row "Prior to the intervention," takes 26 characters and the next word would
  // make 30, so the line ends at the space, which is dropped. The third row's first word has 30
  // letters and no space to break at, so it is cut after 28 and "cc" opens the next line.
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> lines;
  } const cases[] = {
      {"short", 28, {"short"}},
      {"Prior to the intervention, the subject was numbed", 28, {"Prior to the intervention,", "the subject was numbed"}},
      {"aaaaaaaaaabbbbbbbbbbcccccccccc dd", 28, {"aaaaaaaaaabbbbbbbbbbcccccccc", "cc dd"}},
      {"one two", 3, {"one", "two"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapLabText(c.text, c.width), c.lines) << c.text;
  // Every template with the longest words keeps its lines within the width.
  int longest[kLabWordCount] = {};
  for (int slot = 0; slot < kLabWordCount; ++slot) {
    // A word is chosen per slot, but the words belong to tables, so the slot is first mapped to
    // its table. The search starts from word 0, and a tie keeps the earlier word.
    const int table = GetLabWordSlotTable(slot);
    for (int i = 0; i < GetLabWordTableSize(table); ++i)
      if (std::string(GetLabWord(table, i)).size() > std::string(GetLabWord(table, longest[slot])).size())
        longest[slot] = i;
  }
  for (int t = 0; t < kLabTemplateCount; ++t) {
    const std::string report = FormatLabReport(t, longest);
    // A remaining "%s" would mean that a template has more places than the words filled in.
    EXPECT_EQ(report.find("%s"), std::string::npos);
    for (const std::string& line : WrapLabText(report, kLabReportWidth)) EXPECT_LE(line.size(), 28u) << line;
  }
  // The word counts are fixed here, so adding or removing a word in a table needs the matching
  // number changed as well.
  const int sizes[kLabWordTableCount] = {50, 25, 80, 86, 100};
  for (int table = 0; table < kLabWordTableCount; ++table) {
    EXPECT_EQ(GetLabWordTableSize(table), sizes[table]);
    for (int i = 0; i < sizes[table]; ++i) EXPECT_GT(std::string(GetLabWord(table, i)).size(), 0u) << table << " " << i;
  }
}

// ---- Visits ----

TEST_F(Laboratory, AFirstVisitLeavesAMemberWithoutWeaponsAndTheForkPlanBringsTheLabBack) {
  LeaveOnTable(1, 3);
  // The fixture seats character 4 in seat 1 and 5 in seat 2, which is how the tests recognise who
  // went where. The emptied seat keeps its weapon, spare weapon and upgrade level.
  const PlayerCar& car = PlayerCarObject;
  EXPECT_TRUE(IsLabOccupied());
  EXPECT_EQ(LabSubject.character, 4);
  EXPECT_EQ(LabSubject.weapon, kNoWeapon) << "the seat keeps the weapons";
  EXPECT_EQ(car.seat[1]->character, kEmptySeatCharacter);
  EXPECT_EQ(car.seat[1]->weapon, 7);
  EXPECT_EQ(car.seat[1]->spareWeapon, 40);
  EXPECT_EQ(car.seat[1]->upgradeLevel, 2);
  EXPECT_EQ(GetScreenState() == ScreenState::Laboratory, true);
  EXPECT_EQ(GetLabTier(), 3);
  // The tier is kept apart as the experiment's tier, and the countdown starts from it: tier 3
  // gives 2, 1, 0.
  EXPECT_EQ(GetLabState().experimentTier, 3);
  // Three forks later the laboratory is due.
  EXPECT_EQ(CountDownLabReturn(), 2);
  EXPECT_EQ(CountDownLabReturn(), 1);
  EXPECT_EQ(CountDownLabReturn(), 0);
  // A fixed seed before the entry makes the experiment's rolls, and so the report's text, the same
  // in each run.
  GameSrand(3);
  EnterLaboratory();
  EXPECT_TRUE(GetLabState().reportShown);
  EXPECT_EQ(LabSubject.experimented, 1);
  EXPECT_EQ(GetMusicTrack(), kLabReportMusic);
  const LabReportLines lines = BuildLabReportLines();
  EXPECT_FALSE(lines.report.empty());
  EXPECT_FALSE(lines.results.empty());
  for (const std::string& l : lines.report) EXPECT_LE(l.size(), 28u);
  // The results are wrapped to a wider column than the report, 35 characters against 28.
  for (const std::string& l : lines.results) EXPECT_LE(l.size(), 35u);
}

TEST_F(Laboratory, AMemberLeftPastItsReturnIsLost) {
  LeaveOnTable(2, 1);
  // With tier 1 the first count already reaches the return; the second goes past it, and the next
  // entry finds the table empty.
  CountDownLabReturn();
  CountDownLabReturn();  // one fork too many
  EnterLaboratory();
  EXPECT_FALSE(IsLabOccupied());
  EXPECT_FALSE(GetLabState().reportShown);
  EXPECT_EQ(GetMusicTrack(), kLabMusic);
}

TEST_F(Laboratory, AMoneyOutcomeIsChargedOnlyForASubjectTakenBack) {
  for (const bool takeBack : {false, true}) {
    SCOPED_TRACE(takeBack ? "taken back" : "left on the table");
    // The pass before may have left seat 2 empty, so both members are seated anew and the table is
    // reset; LeaveOnTable needs an entry that shows no report.
    SeatMember(1, 4, kMemberStat);
    SeatMember(2, 5, kMemberStat);
    SetLabTable(false, 1);
    LeaveOnTable(2, 1);
    CountDownLabReturn();
    EnterLaboratory();
    ASSERT_TRUE(GetLabState().reportShown);
    // The outcome is set after the entry, over the rolled one, so the result does not hang on the
    // seed. Setting the money afterwards also drops whatever the entry did to it. Taken back, the
    // subject costs 750 of 1000 and 250 is left.
    GetLabState().badOutcome = 9;  // 75 % of the money, if the subject comes along
    SetMoney(1000);
    if (takeBack) DragTableToSeat(2);
    EXPECT_EQ(PlayerCarObject.seat[2]->character, takeBack ? 5 : kEmptySeatCharacter);
    ClickLeave();
    EXPECT_EQ(GetMoney(), takeBack ? 250 : 1000);
    EXPECT_FALSE(IsLabOccupied()) << "the table is empty after an experiment";
    PutScreenState(ScreenState::Laboratory, ScreenState::Laboratory, 0.0f);
  }
}

TEST_F(Laboratory, TakingTheSubjectBackIntoAnOccupiedSeatLeavesThatMemberBehind) {
  LeaveOnTable(2, 1);
  CountDownLabReturn();
  EnterLaboratory();
  PlayerCar& car = PlayerCarObject;
  car.crew[1].weapon = 7;
  // Subject 5 and seat 1's member 4 change places. Weapons stay out of the exchange: the subject
  // takes over the seat's 7, and the member arrives on the table with none.
  DragTableToSeat(1);
  EXPECT_EQ(car.seat[1]->character, 5) << "the subject rides in seat 1";
  EXPECT_EQ(car.seat[1]->weapon, 7) << "with the seat's weapon";
  EXPECT_EQ(car.seat[1]->experimented, 1);
  EXPECT_EQ(LabSubject.character, 4) << "seat 1's member is on the table";
  EXPECT_EQ(LabSubject.weapon, kNoWeapon);
  ClickLeave();
  EXPECT_FALSE(IsLabOccupied());
  for (int s = 0; s < 4; ++s) EXPECT_NE(car.seat[s]->character, 4) << "lost on leaving";
}

TEST_F(Laboratory, AnEmptyDriverSeatIsRefilledFromTheSeatsBehind) {
  PlayerCar& car = PlayerCarObject;
  // Seat 1 is emptied first, so the search for a new driver has to go past it to seat 2.
  SeatMember(1, kEmptySeatCharacter, kMemberStat);
  EnterLaboratory();
  DragSeatToTable(0);
  EXPECT_EQ(LabSubject.character, 0) << "the driver is on the table";
  EXPECT_EQ(car.seat[0]->character, 5) << "seat 2's member drives";
  EXPECT_EQ(car.seat[2]->character, kEmptySeatCharacter);
  EXPECT_EQ(car.seat[0]->weapon, kNoWeapon);
  // Refilling exchanges the two seats' whole records, unlike a drop on the table, which leaves the
  // weapons in the seat. The empty record with weapon 3 thus lands in seat 2, and character 5
  // brings along its own empty weapon slot.
  EXPECT_EQ(car.seat[2]->weapon, 3) << "the driver's weapon stayed with the driver's seat record, now in seat 2";
}

TEST_F(Laboratory, SeatsExchangeWithTheirModulesAndADropOnNothingIsRefused) {
  PlayerCar& car = PlayerCarObject;
  // Seat modules are stored by seat number, outside the passenger's record, so an exchange of
  // seats has to move them separately.
  car.seats.seatModule[1] = 5;
  EnterLaboratory();
  Drag(W().seatCard[1].x, W().seatCard[1].y, W().seatCard[2].x, W().seatCard[2].y);
  EXPECT_EQ(car.seat[1]->character, 5);
  EXPECT_EQ(car.seat[2]->character, 4);
  EXPECT_EQ(car.seats.seatModule[2], 5) << "the module goes with the member";
  // A drop on nothing changes nothing.
  Drag(W().seatCard[1].x, W().seatCard[1].y, 0.99f, 0.02f);
  // Character 5 is still in seat 1 from the first exchange; a refused drop must not undo it.
  EXPECT_EQ(car.seat[1]->character, 5);
  EXPECT_FALSE(IsLabOccupied());
}

TEST_F(Laboratory, ASecondExperimentMakesTheCreature) {
  LeaveOnTable(1, 2);
  CountDownLabReturn();
  CountDownLabReturn();
  EnterLaboratory();
  ASSERT_EQ(LabSubject.experimented, 1);
  // Back on the table for a second time.
  GetLabState().tier = 0;
  // A tier of 0 stands for a countdown that has run out, so the next entry runs an experiment of
  // tier 4 on the subject already marked as experimented.
  GetLabState().experimentTier = 4;
  // The stats are copied after the first experiment, which may have changed them, so the
  // comparison covers the second one alone.
  const int stats[4] = {LabSubject.stats[0], LabSubject.stats[1], LabSubject.stats[2], LabSubject.stats[3]};
  EnterLaboratory();
  EXPECT_EQ(LabSubject.character, kLabCreatureCharacter);
  EXPECT_STREQ(LabSubject.firstName, "Quillo");
  EXPECT_EQ(LabSubject.secondName, nullptr);
  EXPECT_EQ(LabSubject.experimented, 0);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(LabSubject.stats[k], stats[k]) << "the creature keeps its stats";
  EXPECT_TRUE(IsLabEntrySubjectOnTable());
  const LabReportLines lines = BuildLabReportLines();
  EXPECT_EQ(lines.bad.size(), 0u);
  std::string results;
  // The lines are joined so that the name is found whichever line the wrapping put it on.
  for (const std::string& l : lines.results) results += l + " ";
  EXPECT_NE(results.find("Quillo"), std::string::npos);
}

// The pad's arrows move the focus over the seat cards, the table, the tier
// buttons and the leave button, and take the cursor along; with a report the
// tier buttons are passed over.
TEST_F(Laboratory, ThePadFocusFollowsItsTableAndTakesTheCursor) {
  constexpr int kUp = 38, kDown = 40, kLeft = 37, kRight = 39;
  // The steps form one chain, each starting where the last ended, beginning at seat 0. Focus 5 and
  // 6 do not occur in the report column: right from 4 goes to 7. Left from 0 wraps to 7 there, and
  // the final down on 4 stays put.
  struct Step {
    int key;
    int focus;  // after the key, without and with a report
    int focusWithReport;
  } const steps[] = {
      {kUp, 3, 3},    {kRight, 4, 4}, {kRight, 5, 7}, {kUp, 6, 4},   {kRight, 7, 7},
      {kLeft, 6, 4},  {kLeft, 5, 0},  {kLeft, 4, 7},  {kLeft, 0, 4}, {kDown, 1, 4},
  };
  for (const bool report : {false, true}) {
    SCOPED_TRACE(report ? "with a report" : "without a report");
    if (report) {
      LeaveOnTable(1, 1);
      CountDownLabReturn();
    }
    EnterLaboratory();
    ASSERT_EQ(GetLabState().reportShown, report);
    for (const Step& st : steps) {
      // The key goes down and up before the frame runs, so the frame has to react to the recorded
      // press, not to a key still held.
      SetKeyState(st.key, true);
      SetKeyState(st.key, false);
      Frame();
      const int want = report ? st.focusWithReport : st.focus;
      // A wrong focus ends the test at once, since each later step would start from the wrong
      // place.
      ASSERT_EQ(GetLabState().focus, want) << "key " << st.key;
      const LabWidgets& w = W();
      const BoxedSprite& focused = want < 4 ? w.seatCard[want]
                                   : want == kLabFocusTable  ? w.table
                                   : want == kLabFocusTierUp ? w.tierUp
                                   : want == kLabFocusTierDown ? w.tierDown
                                                               : w.leave;
      EXPECT_FLOAT_EQ(GetCursorX(), focused.x);
      EXPECT_FLOAT_EQ(GetCursorY(), focused.y);
    }
  }
}

TEST_F(Laboratory, AnExperimentedMembersCardShowsTheNamePrefix) {
  Passenger& m = PlayerCarObject.crew[1];
  m.firstName = "Ada";
  m.secondName = "Quill";
  m.namePrefix = NamePrefix[1];
  char name[64];
  FormatSeatCardName(&m, name, sizeof name);
  EXPECT_STREQ(name, "Ada Quill");
  // The prefix was already in the record for the first check and did not show; the experimented
  // flag alone switches it on.
  m.experimented = 1;
  FormatSeatCardName(&m, name, sizeof name);
  EXPECT_STREQ(name, "Super Ada Quill");
}

}  // namespace

namespace {

// The tier buttons count the tier down and up one a click, never below 1 nor
// above 8, however often they are clicked past either end.
TEST_F(Laboratory, TheTierButtonsKeepTheTierFromOneToEight) {
  // These textures are local to the test, so the slot machine's pictures are set back to null at
  // the end, before the textures go out of scope.
  TextureRecord minus = MakeTexture(0.05f, 0.06f), plus = MakeTexture(0.05f, 0.06f);
  SetSlotMachinePicture(kSlotMinusPicture, &minus);
  SetSlotMachinePicture(kSlotPlusPicture, &plus);
  // Clicks past an end are lost, not saved up: from 2, five downs stop at 1 and three ups then
  // give 4. From 7, five ups stop at 8 and five downs give 3.
  struct Case {
    int start;
    const char* clicks;  // d: the tier-down button, u: the tier-up button
    int tier;
  } const cases[] = {
      {1, "d", 1},     {3, "dddddd", 1},     {8, "u", 8},          {5, "uuuuuuu", 8},
      {4, "ud", 4},    {2, "ddddduuu", 4},   {7, "uuuuuddddd", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " " + c.clicks);
    EnterLaboratory();
    Frame();
    // The tier is set after the entry and a first frame, so neither can replace the row's starting
    // value.
    GetLabState().tier = c.start;
    for (const char* k = c.clicks; *k != '\0'; ++k) {
      const BoxedSprite& b = *k == 'u' ? W().tierUp : W().tierDown;
      SetCursorPosition(b.x, b.y);
      // Moving, pressing and releasing each get a frame of their own, so the screen sees one full
      // click on the button per letter.
      Frame();
      SetMouseButtonState(0, true);
      Frame();
      SetMouseButtonState(0, false);
      Frame();
      // The range is checked after every click, because a tier that ran past an end and came back
      // would not show in the final value.
      EXPECT_GE(GetLabState().tier, 1);
      EXPECT_LE(GetLabState().tier, 8);
    }
    EXPECT_EQ(GetLabState().tier, c.tier);
  }
  SetSlotMachinePicture(kSlotMinusPicture, nullptr);
  SetSlotMachinePicture(kSlotPlusPicture, nullptr);
}

}  // namespace
}  // namespace laboratory_test
