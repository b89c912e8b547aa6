// The tutorial's script run through its per-frame dispatcher at a fixed frame
// step: every step ends into the next with its clip once its wait is over and
// its condition holds, and not before; pause, other cars, later stages and the
// shop's re-entry behave as the lesson needs; the hand-outs keep it completable.
#include <gtest/gtest.h>

#include "engine/app/screen_state.h"
#include "stops/shop_screen.h"
#include "stops/shop_screen_draw.h"
#include "trip/trip_state.h"
#include "tests/support/screen_states.h"
#include "tests/screens/tutorial_fixture.h"
#include "tests/support/recording_observer.h"
#include "cars/car_slots.h"
#include "engine/audio/audio_test_seams.h"
#include "cars/player_car.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace tutorial_script_test {
namespace {

using tuttest::TutorialScene;

class TutorialScript : public TutorialScene {};

enum class Where { Road, Shop };

// The clip each step plays when it ends (steps -1..59), and where it ends.
struct StepEnd {
  int step;
  Where where;
  int clip;
};
constexpr Where R = Where::Road, S = Where::Shop;
const StepEnd kEnds[] = {
    {-1, R, 5},  {0, R, 6},   {1, R, 7},   {2, R, 8},   {3, R, 38},  {4, R, 9},   {5, R, 10},  {6, R, 39},
    {7, R, 11},  {8, S, 12},  {9, S, 13},  {10, R, 14}, {11, R, 40}, {12, R, 15}, {13, R, 16}, {14, S, 17},
    {15, S, 41}, {16, S, 18}, {17, S, 42}, {18, S, 19}, {19, S, 20}, {20, S, 43}, {21, S, 21}, {22, S, 44},
    {23, S, 22}, {24, S, 45}, {25, S, 23}, {26, R, 24}, {27, R, 46}, {28, R, 25}, {29, R, 26}, {30, R, 47},
    {31, S, 27}, {32, S, 48}, {33, S, 64}, {34, S, 49}, {35, S, 28}, {36, S, 50}, {37, S, 29}, {38, S, 51},
    {39, S, 52}, {40, S, 53}, {41, R, 30}, {42, R, 54}, {43, R, 31}, {44, R, 55}, {45, R, 32}, {46, R, 56},
    {47, R, 57}, {48, R, 33}, {49, R, 58}, {50, R, 34}, {51, R, 59}, {52, R, 35}, {53, R, 60}, {54, R, 61},
    {55, R, 36}, {56, R, 62}, {57, R, 37}, {58, R, 63}, {59, R, 65},
};

TEST_F(TutorialScript, EveryStepEndsIntoTheNextWithItsClip) {
  for (const StepEnd& e : kEnds) {
    SCOPED_TRACE(::testing::Message() << "step " << e.step);
    SetUp();
    Ready();
    // Step 50 waits for the special to be switched off again, step 25 for the
    // player on a side seat (seat 1 here) holding the gun.
    if (e.step == 50) Member(1).holdSpare = 0;
    if (e.where == Where::Shop) InShop();
    At(e.step);
    // Step 47 runs its timer at a quarter of the frame time.
    RunUntilStepChanges(e.step == 47 ? 400 : 100);
    EXPECT_EQ(GetTutorialStep(), e.step + 1);
    EXPECT_EQ(ObservedLastClip(), e.clip);
    EXPECT_TRUE(IsTutorialActive());
    TearDown();
  }
}

TEST_F(TutorialScript, AWaitLastsPastTheClipAndAQuarterSecondMore) {
  Ready();
  At(3);
  PlayClip(6);
  for (int i = 0; i < 200; ++i) Frame();
  EXPECT_EQ(GetTutorialStep(), 3) << "the step waits while its clip plays";
  EndClipForTest();
  // 1.25 s at 1/60 s a frame: 75 frames reach it, the next one passes it.
  for (int i = 0; i < 74; ++i) Frame();
  EXPECT_EQ(GetTutorialStep(), 3);
  RunUntilStepChanges(3);
  EXPECT_EQ(GetTutorialStep(), 4);
  EXPECT_EQ(ObservedLastClip(), 38);
  EXPECT_FLOAT_EQ(Tutorial.stepTimer, 0.0f);
  EXPECT_FLOAT_EQ(Tutorial.fade, 0.0f);
}

TEST_F(TutorialScript, StepsWhoseConditionFailsDoNotEnd) {
  struct Case {
    const char* what;
    int step;
    Where where;
    std::function<void()> spoil;
  } const cases[] = {
      {"the road has not scrolled far enough", -1, R, [] { CurrentTrip.roadScroll = 2.9f; }},
      {"the car has moved too little", 1, R,
       [] {
         Tutorial.rememberedX = PlayerCarObject.widget.x + 0.02f;
         Tutorial.rememberedY = PlayerCarObject.widget.y - 0.02f;
       }},
      {"the banner still shows", 2, R, [] { VersusBanner.showing = 1; }},
      {"too short a contact", 5, R, [] { CurrentRun.playerContactTime = 0.9f; }},
      {"the enemy car is intact", 7, R, [] { EnemyIntact(true); }},
      // Before the first fork: the shop is still ahead.
      {"the road part of a shop step", 8, R, [] { SetStageNumber(0); }},
      {"the car upgrade is still on the shelf", 9, S, [] { SetShelfItem(0, 3); }},
      {"the shop part of a road step", 10, S, [] {}},
      {"the passenger is still on offer", 15, S,
       [] {
         ShopOfferedPassenger.active = 1;
         ShopOfferedPassenger.character = 12;
       }},
      {"the player does not hold the gun", 20, S, [] { Member(1).character = 4; }},
      {"the player's seat has no module", 22, S, [] { PlayerCarObject.seats.seatModule[1] = 0; }},
      {"nobody changed seats", 24, S,
       [] {
         for (int s = 0; s < 4; ++s) Tutorial.rememberedCharacter[s] = Member(s).character;
       }},
      {"the gun is on seat 2", 25, S,
       [] {
         Member(1).weapon = kNoWeapon;
         Member(2).weapon = 8;
       }},
      {"no enemy has arrived", 26, R, [] { CurrentRun.enemyArrived[0] = 0; }},
      {"the road waits for the next shop", 31, R, [] {}},
      {"the weapon is still on the shelf", 36, S, [] { SetShelfItem(0, 24); }},
      {"a second weapon is still on the shelf", 39, S, [] { SetShelfItem(1, 53); }},
      {"a gunner has no module", 40, S, [] { PlayerCarObject.seats.seatModule[2] = 0; }},
      {"the road has not reached 4", 41, R, [] { CurrentTrip.roadScroll = 3.5f; }},
      {"no special used and the road short", 43, R,
       [] {
         CurrentTrip.roadScroll = 10.0f;
         for (int k = 0; k < 4; ++k) Tutorial.rememberedSpecial[k] = PlayerCarObject.specialState[k];
       }},
      {"the special is off", 47, R, [] { Member(1).holdSpare = 0; }},
      {"the special is still on", 50, R, [] {}},
      {"the enemy has not arrived", 54, R, [] { CurrentRun.enemyArrived[0] = 0; }},
      {"the enemy car is intact", 57, R, [] { EnemyIntact(true); }},
      {"the last step", 60, R, [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Ready();
    if (c.where == Where::Shop) InShop();
    c.spoil();
    At(c.step);
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_EQ(GetTutorialStep(), c.step);
    TearDown();
  }
}

TEST_F(TutorialScript, PauseFreezesTheFirstLessonsButNotTheLastOnes) {
  struct Case {
    int step;
    bool moves;
  } const cases[] = {{-1, false}, {3, false}, {12, false}, {28, false}, {42, true}, {58, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "step " << c.step);
    SetUp();
    Ready();
    CurrentTrip.paused = true;
    At(c.step);
    for (int i = 0; i < 100; ++i) Frame();
    EXPECT_EQ(GetTutorialStep(), c.moves ? c.step + 1 : c.step);
    if (!c.moves) {
      CurrentTrip.paused = false;
      RunUntilStepChanges(100);
      EXPECT_EQ(GetTutorialStep(), c.step + 1) << "and goes on once the game resumes";
    }
    TearDown();
  }
}

TEST_F(TutorialScript, ATripInAnyOtherCarNeverMovesTheStep) {
  Ready();
  for (int model : {0, 74, 76}) {
    PlayerCarObject.model = model;
    for (int stage = 0; stage <= 4; ++stage) {
      SetStageNumber(stage);
      for (bool shop : {false, true}) {
        shop ? InShop() : OnRoad();
        for (int i = 0; i < 120; ++i) Frame();
      }
    }
  }
  EXPECT_EQ(GetTutorialStep(), -1);
  EXPECT_EQ(ObservedLastClip(), kNoClip);
  EXPECT_FALSE(IsTutorialActive());
}

TEST_F(TutorialScript, NothingRunsWhileAChangeIsPendingOrThePlayerIsWrecked) {
  Ready();
  PutScreenState(ScreenState::Driving, ScreenState::Shop, 0.5f);
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_EQ(GetTutorialStep(), -1);
  OnRoad();
  CurrentRun.playerWrecked = 1;
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_EQ(GetTutorialStep(), -1);
  EXPECT_FALSE(IsTutorialActive());
  CurrentRun.playerWrecked = 0;
  Frame();
  EXPECT_EQ(GetTutorialStep(), 0);
  EXPECT_TRUE(IsTutorialActive());
}

// A car wrecked after its fork was chosen still reaches the shop; there the
// lessons run on (the shop keeps its buttons off screen until their steps are
// done), while on the road a wreck holds them.
TEST_F(TutorialScript, AWreckHoldsTheRoadsLessonsButNotTheShops) {
  struct Case {
    const char* what;
    bool shop;
    int step;
    int after;  // the step reached
  } const cases[] = {
      {"the road", false, 3, 3},
      {"the first shop, held from the road", true, 8, 9},
      {"the second shop, held from the road", true, 14, 15},
      {"the third shop's first lesson", true, 32, 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Ready();
    ShopOfferedPassenger.active = 1;
    ShopOfferedPassenger.character = 6;  // step 15 waits for the hire
    if (c.shop) InShop();
    CurrentRun.playerWrecked = 1;
    At(c.step);
    for (int i = 0; i < 200; ++i) Frame();
    EXPECT_EQ(GetTutorialStep(), c.after);
    EXPECT_EQ(IsTutorialActive(), c.shop);
    CurrentRun.playerWrecked = 0;
    TearDown();
  }
}

TEST_F(TutorialScript, AfterTheThirdStageTheScriptStopsAndTheShopIsNoLongerTaught) {
  Ready();
  At(3);
  SetStageNumber(4);
  for (int i = 0; i < 200; ++i) Frame();
  EXPECT_EQ(GetTutorialStep(), 3);
  InShop();
  At(32);
  for (int i = 0; i < 200; ++i) Frame();
  EXPECT_EQ(GetTutorialStep(), 32);
  EXPECT_FALSE(IsTutorialActive());
}

TEST_F(TutorialScript, WithTheGunSoldTheDriverGetsItBackAndTheMoneyGoes) {
  InShop();
  SetMoney(500);
  Member(1).weapon = 3;
  At(20);
  Frame();
  EXPECT_EQ(Member(0).character, 17);
  EXPECT_EQ(Member(0).weapon, 8);
  EXPECT_EQ(GetMoney(), 0);
  EXPECT_EQ(GetTutorialStep(), 20);
  // Moved to the player, the gun ends the step; the money stays as it is.
  Member(0).weapon = kNoWeapon;
  Member(1).weapon = 8;
  SetMoney(40);
  RunUntilStepChanges(100);
  EXPECT_EQ(GetTutorialStep(), 21);
  EXPECT_EQ(GetMoney(), 40);
}

TEST_F(TutorialScript, LeavingTheRepairLessonHandsTheDriverHisGun) {
  InShop();
  Member(1).weapon = 8;
  SeatCrew({0, 17, 5, 17});
  At(19);
  SetServiceSlot(0, 6);  // the repair is bought
  RunUntilStepChanges(100);
  EXPECT_EQ(GetTutorialStep(), 20);
  EXPECT_EQ(Member(1).weapon, 8);
  EXPECT_EQ(Member(3).weapon, 8);
  EXPECT_EQ(Member(0).weapon, kNoWeapon);
  EXPECT_EQ(Member(2).weapon, kNoWeapon);
}

// The steps that wait on the road for a shop hold there only until the fork
// that leads to it. On a stage past that fork the shop was passed by (a trip
// saved as its page or the shop was entered, then continued): the road goes on
// from where leaving the shop leads, with that step's clip, and its next lesson
// follows by itself.
TEST_F(TutorialScript, AShopStepOnTheRoadPastItsForkGoesOnAsLeavingThatShopWould) {
  struct Case {
    int step;
    int stage;
    int next;  // the step the road goes on with (the step itself: held)
    int clip;  // the clip played as it goes on
  } const cases[] = {
      {8, 0, 8, kNoClip},   // at the first fork: held for the first shop
      {8, 1, 10, 13},       // past it: the road part of the first shop's end
      {8, 2, 10, 13},
      {14, 1, 14, kNoClip},  // at the second fork: held for the second shop
      {14, 2, 26, 23},       // past it: the road part of the second shop's end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "step " << c.step << " on stage " << c.stage);
    SetUp();
    SetStageNumber(c.stage);
    EnemyIntact(true);
    At(c.step);
    for (int i = 0; i < 2; ++i) Frame();
    EXPECT_EQ(GetTutorialStep(), c.next);
    EXPECT_EQ(ObservedLastClip(), c.clip);
    if (c.next != c.step) {
      // The road lesson after the shop runs on: the wait ends into the next step.
      CurrentRun.enemyArrived[0] = 1;
      EndClipForTest();
      RunUntilStepChanges(200);
      EXPECT_EQ(GetTutorialStep(), c.next + 1);
    } else {
      for (int i = 0; i < 600; ++i) Frame();
      EXPECT_EQ(GetTutorialStep(), c.step);
    }
    TearDown();
  }
}

TEST_F(TutorialScript, ReenteringTheShopAfterTheSecondStagePlaysItsClipOnce) {
  Ready();
  At(31);
  for (int i = 0; i < 200; ++i) Frame();
  EXPECT_EQ(GetTutorialStep(), 31);
  EXPECT_EQ(ObservedLastClip(), kNoClip);
  InShop();
  Frame();
  EXPECT_EQ(GetTutorialStep(), 32);
  EXPECT_EQ(ObservedLastClip(), 27);
  ResetObservedClips();
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(ObservedLastClip(), kNoClip) << "the clip plays once";
  EXPECT_EQ(GetTutorialStep(), 32);
}

TEST_F(TutorialScript, TheWeaponLessonsGiveWhatIsMissingToLivingGunnersOnly) {
  // Seat 1 is empty (character 36), seat 2 dead, seat 3 alive: only seat 3 is
  // given anything.
  InShop();
  SeatCrew({17, 36, 0, 5});
  Member(2).dead = 1;
  Member(2).health = 0.0f;
  At(36);
  SetShelfItem(0, kNoShopItem);
  RunUntilStepChanges(100);
  EXPECT_EQ(GetTutorialStep(), 37);
  EXPECT_EQ(Member(3).weapon, 8) << "the first living gunner without a weapon";
  EXPECT_EQ(Member(1).weapon, kNoWeapon);
  EXPECT_EQ(Member(2).weapon, kNoWeapon);
  // Weapon 0 is missing too, but no living gunner has a free hand left.
  EXPECT_EQ(Member(0).weapon, kNoWeapon);
  // Step 39 gives both spare weapons to the one free spare slot it finds: the
  // second one finds none.
  At(39);
  EndClipForTest();
  SetShelfItem(0, kNoShopItem);
  SetShelfItem(1, kNoShopItem);
  RunUntilStepChanges(100);
  EXPECT_EQ(GetTutorialStep(), 40);
  EXPECT_EQ(Member(3).spareWeapon, 37);
  EXPECT_EQ(Member(1).spareWeapon, kNoWeapon);
  // Step 40 asks a module of the living seats only: 0 and 3 (seat 2 is dead).
  ResetObservedClips();
  PlayerCarObject.seats.seatModule[0] = 4;
  PlayerCarObject.seats.seatModule[3] = 6;
  EndClipForTest();
  RunUntilStepChanges(100);
  EXPECT_EQ(GetTutorialStep(), 41);
  EXPECT_EQ(ObservedLastClip(), 53);
}

// The second shop's lessons on the driver's gun (20) and on seats (24, 25) are
// about the tutorial's driver (character 17). With him fallen on the road (his
// seat emptied by the notice) or dead in his seat, there is no gun to hand over
// and the player may sit alone on the driver's seat, which he cannot leave:
// those steps end at once, and step 20 leaves the money alone. With the driver
// alive and the condition unmet they wait as before.
TEST_F(TutorialScript, TheDriversLessonsEndAtOnceWithoutHimAlive) {
  enum class Driver { Alive, Fallen, DeadInSeat };
  struct Case {
    int step;
    Driver driver;
    bool ends;
  } const cases[] = {
      {20, Driver::Alive, false}, {20, Driver::Fallen, true}, {20, Driver::DeadInSeat, true},
      {24, Driver::Alive, false}, {24, Driver::Fallen, true}, {24, Driver::DeadInSeat, true},
      {25, Driver::Alive, false}, {25, Driver::Fallen, true}, {25, Driver::DeadInSeat, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "step " << c.step << " driver " << static_cast<int>(c.driver));
    SetUp();
    InShop();
    // The player alone on the driver's seat (as after a refill) or beside the
    // driver; nobody holds the gun, nobody has moved since step 23.
    if (c.driver == Driver::Alive) {
      SeatCrew({17, 0, 36, 36});
    } else {
      SeatCrew({0, c.driver == Driver::DeadInSeat ? 17 : 36, 36, 36});
      if (c.driver == Driver::DeadInSeat) {
        Member(1).health = 0.0f;
        Member(1).dead = 1;
      }
    }
    for (int s = 0; s < 4; ++s) Tutorial.rememberedCharacter[s] = Member(s).character;
    if (c.step == 20) {
      // The gun is gone (sold) where it can come back: to the driver, money 0.
      for (int s = 0; s < 4; ++s) Member(s).weapon = kNoWeapon;
    }
    SetMoney(300);
    At(c.step);
    RunUntilStepChanges(200);
    EXPECT_EQ(GetTutorialStep(), c.ends ? c.step + 1 : c.step);
    if (c.step == 20) {
      EXPECT_EQ(GetMoney(), c.ends ? 300 : 0);
      if (!c.ends) EXPECT_EQ(Member(0).weapon, 8) << "the gun back with the driver";
    }
    TearDown();
  }
}

// The last shop lesson asks a seat module of every living crew member. The car
// brings one and each module lesson offers one more; a module left on an offer
// slot at the second shop went with that visit. While a living member lacks one
// and no offer slot holds one, the lesson offers another, so the lesson (and the
// shop, whose buttons it keeps off screen) can always be finished.
TEST_F(TutorialScript, TheLastModuleLessonAlwaysHasAModuleToGive) {
  struct Case {
    const char* what;
    int lacking;     // the seat without a module, -1 for none
    bool lackerDead; // that seat's member is dead
    int onOffer;     // the module already on offer slot 1 (0: none)
    bool offered;    // a module is offered on slot 0 by the lesson
  } const cases[] = {
      {"a gunner lacks one and no slot holds one", 2, false, 0, true},
      {"the driver lacks one and no slot holds one", 0, false, 0, true},
      {"a gunner lacks one and a slot still holds one", 2, false, 7, false},
      {"the one without a module is dead", 2, true, 0, false},
      {"every living member has one", -1, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Ready();
    InShop();
    SetShopCategoryMask(kCategoryCarUpgrades);
    for (int k = 0; k < kSeatModuleOfferCount; ++k) SetSeatModuleOffer(k, 0);
    SetSeatModuleOffer(1, c.onOffer);
    if (c.lacking >= 0) PlayerCarObject.seats.seatModule[c.lacking] = 0;
    if (c.lackerDead) {
      Member(c.lacking).health = 0.0f;
      Member(c.lacking).dead = 1;
    }
    At(40);
    Frame();
    const int given = GetSeatModuleOffer(0);
    EXPECT_EQ(given != 0, c.offered) << "offer slot 0 holds " << given;
    EXPECT_EQ(GetSeatModuleOffer(1), c.onOffer) << "a module on offer stays where it is";
    if (c.offered) {
      EXPECT_TRUE(given == 5 || given == 6) << "the lesson's own module, as the second shop's";
      EXPECT_EQ(GetShopCategoryMask(), kCategorySeatModules) << "the modules are shown";
      // The player drags it onto the seat that lacks one (the offer takes that
      // seat's empty module): the lesson ends, and no further one is offered.
      PlayerCarObject.seats.seatModule[c.lacking] = given;
      SetSeatModuleOffer(0, 0);
    } else if (c.onOffer != 0 && c.lacking >= 0 && !c.lackerDead) {
      PlayerCarObject.seats.seatModule[c.lacking] = c.onOffer;
      SetSeatModuleOffer(1, 0);
    }
    RunUntilStepChanges(200);
    EXPECT_EQ(GetTutorialStep(), 41);
    for (int k = 0; k < kSeatModuleOfferCount; ++k) EXPECT_EQ(GetSeatModuleOffer(k), 0) << "slot " << k;
    TearDown();
  }
}

TEST_F(TutorialScript, BackOnTheRoadTheGunMovesFromTheDriverToAGunner) {
  SeatCrew({17, 0, 5, 36});
  Member(0).weapon = 8;
  CurrentRun.enemyArrived[0] = 1;
  At(26);
  Frame();
  EXPECT_EQ(Member(0).weapon, kNoWeapon);
  EXPECT_EQ(Member(1).weapon, 8);
  // The wait starts at 1 s: a quarter second later the step ends.
  RunUntilStepChanges(20);
  EXPECT_EQ(GetTutorialStep(), 27);
}

TEST_F(TutorialScript, TheRoadLessonAfterTheShopCompletesTheWeaponsAndPaysForTheSpecial) {
  // Left unfinished, the shop lesson goes on from the road.
  SeatCrew({17, 0, 5, 36});
  SetMoney(50);
  CurrentTrip.roadScroll = 4.0f;
  PlayerCarObject.specialState[2] = 0.5f;
  At(35);
  Frame();
  EXPECT_EQ(GetTutorialStep(), 42);
  EXPECT_EQ(ObservedLastClip(), 30);
  EXPECT_EQ(Member(1).weapon, 8);
  EXPECT_EQ(Member(2).weapon, 0);
  EXPECT_EQ(Member(1).spareWeapon, 34);
  EXPECT_EQ(Member(2).spareWeapon, 37);
  EXPECT_EQ(GetMoney(), 200);
  EXPECT_FLOAT_EQ(Tutorial.rememberedSpecial[2], 0.5f);
}

TEST_F(TutorialScript, EnemyCarsArePlacedAtTheTopOfTheRoadOnce) {
  Ready();
  EnemyIntact(true);
  CurrentTrip.roadScroll = 7.0f;
  At(2);
  Frame();
  EXPECT_FLOAT_EQ(GetCurrentEnemyCar()->widget.y, -7.0f);
  GetCurrentEnemyCar()->widget.y = -6.5f;
  Frame();
  EXPECT_FLOAT_EQ(GetCurrentEnemyCar()->widget.y, -6.5f) << "once only";
}

TEST_F(TutorialScript, BanterPlaysBetweenEncountersAfterTheThirdStage) {
  SetStageNumber(4);
  CurrentTrip.stageOver = true;
  Frame();
  const int banter = ObservedLastClip();
  EXPECT_GE(banter, 66);
  EXPECT_LE(banter, 95);
  EXPECT_EQ(GetTutorialStep(), -1) << "no lesson after the third stage";
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_EQ(ObservedLastClip(), banter) << "the reply waits for the clip";
  EndClipForTest();
  for (int i = 0; i < 74; ++i) Frame();
  EXPECT_EQ(ObservedLastClip(), banter);
  for (int i = 0; i < 3; ++i) Frame();
  const int reply = ObservedLastClip();
  EXPECT_GE(reply, 96);
  EXPECT_LE(reply, 115);
  EXPECT_EQ(Tutorial.banterPhase, 1);
}

TEST_F(TutorialScript, NoBanterDuringAnEncounterWhilePausedOrWithoutBothSpeakers) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
  } const cases[] = {
      {"an encounter on", [] { CurrentTrip.stageOver = false; }},
      {"paused", [] { CurrentTrip.paused = true; }},
      {"the driver dead", [] { Member(0).dead = 1; }},
      {"no player aboard", [] { Member(1).character = 9; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    SetStageNumber(4);
    CurrentTrip.stageOver = true;
    c.spoil();
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(ObservedLastClip(), kNoClip);
    TearDown();
  }
}

}  // namespace

namespace {

using tuttest::TutorialScene;

class TutorialJoints : public TutorialScene {};

// The SHOP! screen's draw runs the tutorial's shop lessons: drawing the shop
// moves a shop step on.
TEST_F(TutorialJoints, TheShopsDrawRunsTheShopLessons) {
  Ready();
  InShop();
  At(8);
  for (int i = 0; i < 100 && GetTutorialStep() == 8; ++i) {
    TickFrameTimer();
    DrawShopScreen();
  }
  EXPECT_EQ(GetTutorialStep(), 9);
  EXPECT_EQ(ObservedLastClip(), 12);
}

}  // namespace
}  // namespace tutorial_script_test
