// The shop screen driven through the input layer: what can be picked up and
// where it may be dropped, the sale panels, the undo point, the labels, the
// lesson's steps and the way out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "driving/hud_state.h"
#include "economy/shop_catalogue.h"
#include "stops/shop_screen.h"
#include "stops/shop_screen_draw.h"
#include "economy/shop_stock.h"
#include "tests/support/stop_fixture.h"
#include "tests/support/screen_states.h"
#include "trip/trip_state.h"
#include "tests/support/recording_observer.h"
#include "stops/pictures_internal.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace shop_screen_test {
namespace {

using namespace stoptest;

class ShopScreen : public StopScreenTest<UpdateShopScreen> {
 protected:
  void SetUp() override {
    PlayerCar& car = PlayerCarObject;
    for (int32_t& s : car.stats) s = 0;
    car.hull.SetUp(100.0f, 40.0f);
    car.hull.SetAllZones(60.0f);
    SeatCrew(kStopCrew);
    car.crew[0].weapon = 3;
    car.crew[2].weapon = 5;
    ClearShopOffers();
    OpenShopScreen();
  }
  void TearDown() override { CloseShopScreen(); }

  static ShopWidgets& W() { return GetShopScreenState().w; }
  static PlayerCar& Car() { return PlayerCarObject; }
  static void OfferPassenger(int character) {
    Passenger& o = ShopOfferedPassenger;
    o.active = 1;
    o.dead = 0;
    o.character = character;
    o.health = o.maxHealth = 80.0f;
    o.weapon = o.spareWeapon = kNoWeapon;
    SetOfferedCharacter(character);
    NoteShopOfferAtEntry();
  }

};

// ---- Pick-up and drop ----

TEST_F(ShopScreen, InTheMenuTheOfferCannotBePickedButABadgeMovesToAnotherSeat) {
  OfferPassenger(12);
  SetShopCategoryMask(kShopMaskMenu);
  Frame();
  SetCursorPosition(W().offerCard.x, W().offerCard.y);
  Frame();
  SetMouseButtonState(0, true);
  Frame();
  EXPECT_EQ(GetShopDrag(), ShopDrag::None);
  SetMouseButtonState(0, false);
  Frame();
  // The driver's weapon badge dropped on seat 1's card: the weapons exchange.
  Drag(W().primaryBadge[0], W().seatCard[1]);
  EXPECT_EQ(Car().crew[0].weapon, kNoWeapon);
  EXPECT_EQ(Car().crew[1].weapon, 3);
  EXPECT_EQ(ObservedLastUiSound(), kWeaponMovedSound);
}

TEST_F(ShopScreen, DropRulesByTable) {
  struct Case {
    const char* what;
    int mask;
    ShopDrag from;
    int fromSeat;
    int toSeat;
    bool changed;
    int sound;
  } const cases[] = {
      {"the driver's card on an empty seat is refused", kShopMaskMenu, ShopDrag::SeatCard, 0, 3, false,
       kRefusedSound},
      {"seat 2's card moves onto the empty seat", kShopMaskMenu, ShopDrag::SeatCard, 2, 3, true, kPlacedSound},
      {"the driver's card exchanges with a living member", kShopMaskMenu, ShopDrag::SeatCard, 0, 1, true,
       kPlacedSound},
      {"a card dropped on its own seat changes nothing", kShopMaskMenu, ShopDrag::SeatCard, 1, 1, false,
       kRefusedSound},
      {"a weapon badge moves to another seat", kShopMaskAll, ShopDrag::Primary, 2, 1, true, kWeaponMovedSound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    SetShopCategoryMask(c.mask);
    Frame();
    const int before[4] = {Car().crew[0].character, Car().crew[1].character, Car().crew[2].character,
                           Car().crew[3].character};
    const int weapons[4] = {Car().crew[0].weapon, Car().crew[1].weapon, Car().crew[2].weapon, Car().crew[3].weapon};
    const BoxedSprite& from = c.from == ShopDrag::SeatCard ? W().seatCard[c.fromSeat] : W().primaryBadge[c.fromSeat];
    Drag(from, W().seatCard[c.toSeat]);
    bool changed = false;
    for (int s = 0; s < 4; ++s)
      changed = changed || Car().crew[s].character != before[s] || Car().crew[s].weapon != weapons[s];
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(ObservedLastUiSound(), c.sound);
    if (c.changed && c.from == ShopDrag::SeatCard) {
      EXPECT_EQ(Car().crew[c.toSeat].character, before[c.fromSeat]);
      EXPECT_EQ(Car().crew[c.fromSeat].character, before[c.toSeat]);
    }
  }
}

TEST_F(ShopScreen, AHireKeepsTheSeatsWeaponsAndCanBeExchangedBack) {
  OfferPassenger(12);
  const int32_t hiredSerial = ShopOfferedPassenger.serial;
  const int32_t seatIndex = Car().crew[2].tableIndex, offerIndex = ShopOfferedPassenger.tableIndex;
  SetShopCategoryMask(kCategoryHeals);
  Frame();
  Drag(W().offerCard, W().seatCard[2]);
  EXPECT_EQ(Car().crew[2].character, 12);
  EXPECT_EQ(Car().crew[2].weapon, 5) << "the seat keeps its weapon";
  EXPECT_EQ(ShopOfferedPassenger.character, 5) << "the member sent away is on offer";
  EXPECT_EQ(ShopOfferedPassenger.weapon, kNoWeapon);
  EXPECT_EQ(Car().crew[2].serial, hiredSerial);
  EXPECT_EQ(Car().crew[2].tableIndex, seatIndex) << "each record keeps its place in the AI table";
  EXPECT_EQ(ShopOfferedPassenger.tableIndex, offerIndex);
  EXPECT_TRUE(WasPassengerHired());
  EXPECT_EQ(GetMoney(), 5000) << "no money changes hands";
  Frame();
  Drag(W().offerCard, W().seatCard[2]);
  EXPECT_EQ(Car().crew[2].character, 5);
  EXPECT_EQ(Car().crew[2].weapon, 5);
  EXPECT_FALSE(WasPassengerHired());
}

TEST_F(ShopScreen, AWeaponSoldOnThePanelPaysItsValueButNotDuringTheLesson) {
  SetShopCategoryMask(kShopMaskAll);
  Frame();
  const int value = GetWeaponSaleValue(5);
  ASSERT_GT(value, 0);
  GetShopScreenState().lessonStep = 2;
  Frame();
  Drag(W().primaryBadge[2], W().counterPanel);
  EXPECT_EQ(Car().crew[2].weapon, 5) << "no sale during the lesson";
  EXPECT_EQ(GetMoney(), 5000);
  GetShopScreenState().lessonStep = kShopLessonOver;
  Frame();
  Drag(W().primaryBadge[2], W().counterPanel);
  EXPECT_EQ(Car().crew[2].weapon, kNoWeapon);
  EXPECT_EQ(GetMoney(), 5000 + value);
  EXPECT_EQ(ObservedLastUiSound(), kShopPurchaseSound);
}

TEST_F(ShopScreen, AnUnaffordableShelfItemCannotBePickedUp) {
  SetShelfItem(0, 36);
  SetMoney(GetItemPrice(36) - 1);
  SetShopCategoryMask(kCategoryPrimaryWeapons);
  Frame();
  SetCursorPosition(W().shelf[0].x, W().shelf[0].y);
  Frame();
  SetMouseButtonState(0, true);
  Frame();
  EXPECT_EQ(GetShopDrag(), ShopDrag::None);
  SetMouseButtonState(0, false);
  Frame();
  SetMoney(GetItemPrice(36));
  Drag(W().shelf[0], W().seatCard[1]);
  EXPECT_EQ(Car().crew[1].weapon, GetShopItemWeapon(36));
  EXPECT_EQ(GetShelfItem(0), kNoShopItem);
  EXPECT_EQ(GetMoney(), 0);
}

TEST_F(ShopScreen, UndoRestoresMoneySlotsAndStatsOfTheOpenCategoryOnly) {
  SetShelfItem(0, 6);
  SetShelfItem(1, 8);
  SetShelfItem(2, 20);
  SetShopCategoryMask(kShopMaskMenu);
  Frame();
  // Opening the crew upgrades takes the undo point.
  SetKeyState(112 + 5, true);
  Frame();
  SetKeyState(112 + 5, false);
  Frame();
  ASSERT_EQ(GetShopCategoryMask(), kCategoryCrewUpgrades);
  Drag(W().shelf[0], W().seatTile[1]);
  Drag(W().shelf[1], W().seatTile[2]);
  ASSERT_EQ(GetShelfItem(0), kNoShopItem);
  ASSERT_EQ(GetShelfItem(1), kNoShopItem);
  ASSERT_LT(GetMoney(), 5000);
  Click(W().undoButton);
  EXPECT_EQ(GetMoney(), 5000);
  EXPECT_EQ(GetShelfItem(0), 6);
  EXPECT_EQ(GetShelfItem(1), 8);
  EXPECT_EQ(Car().crew[1].stats[1], 0);
  EXPECT_EQ(Car().crew[2].stats[0], 0);
  // A purchase before a category change stays after the undo.
  Drag(W().shelf[0], W().seatTile[1]);
  const int paid = GetMoney();
  SetKeyState(112 + 3, true);
  Frame();
  SetKeyState(112 + 3, false);
  Frame();
  ASSERT_EQ(GetShopCategoryMask(), kCategoryPrimaryWeapons);
  Click(W().undoButton);
  EXPECT_EQ(GetMoney(), paid);
  EXPECT_EQ(GetShelfItem(0), kNoShopItem);
  EXPECT_EQ(Car().crew[1].stats[1], 1);
}

TEST_F(ShopScreen, MembersExchangedAfterALoadKeepTheirOwnNamesAtTheNextSave) {
  PlayerCar& car = Car();
  // After a load every name points into the car's per-seat buffers.
  const char* firsts[4] = {"Ann", "Bob", "Cid", "Dee"};
  for (int s = 0; s < 4; ++s) {
    std::strcpy(car.seats.crewFirstName[s], firsts[s]);
    car.crew[s].firstName = car.seats.crewFirstName[s];
    car.crew[s].secondName = nullptr;
  }
  SaveShopState();
  SetShopCategoryMask(kShopMaskMenu);
  Frame();
  Drag(W().seatCard[1], W().seatCard[2]);
  ASSERT_EQ(car.crew[1].character, 5);
  // The car's save refills its buffers seat by seat from the records' names.
  for (int s = 0; s < 4; ++s) {
    const std::string name = car.crew[s].firstName;
    std::strncpy(car.seats.crewFirstName[s], name.c_str(), 63);
  }
  EXPECT_STREQ(car.seats.crewFirstName[1], "Cid");
  EXPECT_STREQ(car.seats.crewFirstName[2], "Bob");
  // The undo brings back the names with the members.
  Click(W().undoButton);
  EXPECT_EQ(car.crew[1].character, 5) << "the menu has no undo";
  SetShopCategoryMask(kCategoryHeals);
  Frame();
  Click(W().undoButton);
  EXPECT_EQ(car.crew[1].character, 4);
  EXPECT_STREQ(car.crew[1].firstName, "Bob");
  EXPECT_STREQ(car.crew[2].firstName, "Cid");
}

// ---- Labels and texts ----

TEST_F(ShopScreen, LabelsShowSaleValuesPricesAndTheMoneyClamped) {
  SetShelfItem(4, 22);
  SetShopCategoryMask(kShopMaskAll);
  Frame();
  char label[32];
  SetCursorPosition(W().shelf[4].x, W().shelf[4].y);
  Frame();
  FormatShopDragLabel(label, sizeof label);
  EXPECT_EQ(std::string(label), "$" + std::to_string(GetItemPrice(22)));
  SetMouseButtonState(0, true);
  Frame();
  ASSERT_EQ(GetShopDrag(), ShopDrag::Shelf);
  FormatShopDragLabel(label, sizeof label);
  EXPECT_EQ(std::string(label), "-" + std::to_string(GetItemPrice(22)));
  SetCursorPosition(0.5f, 0.02f);
  SetMouseButtonState(0, false);
  Frame();
  SetCursorPosition(W().primaryBadge[2].x, W().primaryBadge[2].y);
  Frame();
  SetMouseButtonState(0, true);
  Frame();
  FormatShopDragLabel(label, sizeof label);
  EXPECT_EQ(std::string(label), "+" + std::to_string(GetWeaponSaleValue(5)));
  SetMouseButtonState(0, false);
  SetMoney(123456);
  EXPECT_EQ(GetShownShopMoney(), 99999);
  SetMoney(-5);
  EXPECT_EQ(GetShownShopMoney(), 0);
}

TEST_F(ShopScreen, CardNamesAndArmourLevels) {
  Passenger& m = Car().crew[1];
  char name[64];
  m.firstName = "Ada";
  m.secondName = "Quill";
  m.namePrefix = nullptr;
  FormatSeatCardName(&m, name, sizeof name);
  EXPECT_STREQ(name, "Ada Quill");
  m.secondName = nullptr;
  FormatSeatCardName(&m, name, sizeof name);
  EXPECT_STREQ(name, "Ada");
  m.firstName = nullptr;
  FormatSeatCardName(&m, name, sizeof name);
  EXPECT_STREQ(name, "") << "a missing name prints as empty";
  EXPECT_EQ(GetArmourDamageLevel(10.0f, 0.0f), 0) << "no armour maximum";
  EXPECT_EQ(GetArmourDamageLevel(0.0f, 40.0f), 4);
  EXPECT_EQ(GetArmourDamageLevel(40.0f, 40.0f), 0);
  EXPECT_EQ(GetArmourDamageLevel(25.0f, 40.0f), 1);
}

// ---- Leaving ----

TEST_F(ShopScreen, LeavingWithoutAHireGoesToTheRoadAndAfterAHireToThePicture) {
  GetShopScreenState().lessonStep = kShopLessonOver;
  SetShopCategoryMask(kShopMaskMenu);
  Frame();
  Click(W().leaveButton);
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::Driving);
  PutScreenState(ScreenState::Shop, ScreenState::Shop, 0.0f);
  OfferPassenger(12);
  SetShopCategoryMask(kCategoryHeals);
  Frame();
  Drag(W().offerCard, W().seatCard[1]);
  ASSERT_EQ(Car().crew[1].character, 12);
  LeaveShop();
  EXPECT_EQ(GetScreenState(), ScreenState::PictureScreenToRoad);
}

// ---- The lesson ----

TEST_F(ShopScreen, TheLessonEndsEvenWhenTheRepairChangesNothing) {
  Car().crew[1].character = kEmptySeatCharacter;
  Car().crew[1].active = 0;
  Car().hull.SetAllZones(100.0f);
  SaveShopState();
  SetServiceSlot(0, 4);
  SetSeatModuleOffer(0, 5);
  OfferPassenger(12);
  ShopScreenState& sh = GetShopScreenState();
  sh.lessonStep = 0;
  sh.lessonAtEntry = 0;
  SetShopCategoryMask(kShopMaskMenu);
  Frame();
  SetKeyState(112 + 1, true);  // the category keys are off during the lesson
  Frame();
  SetKeyState(112 + 1, false);
  Frame();
  EXPECT_EQ(GetShopCategoryMask(), kShopMaskMenu);
  SetShopCategoryMask(kCategoryHeals);
  Frame();
  EXPECT_EQ(GetShopLessonStep(), 1);
  Drag(W().offerCard, W().seatCard[1]);
  EXPECT_EQ(GetShopLessonStep(), 2);
  Drag(W().primaryBadge[0], W().seatCard[1]);
  EXPECT_EQ(GetShopLessonStep(), 3);
  SetShopCategoryMask(kCategoryCarUpgrades);
  Frame();
  Drag(W().service[0], W().carPicture.texture != nullptr ? W().carPicture : W().carBadge);
  EXPECT_EQ(GetServiceSlot(0), kNoService);
  EXPECT_EQ(GetShopLessonStep(), 4);
  SetShopCategoryMask(kCategorySeatModules);
  Frame();
  Drag(W().moduleOffer[0], W().seatTile[1]);
  EXPECT_EQ(Car().seats.seatModule[1], 5);
  EXPECT_EQ(GetShopLessonStep(), 5);
  SetShopCategoryMask(kShopMaskMenu);
  // A click before a quarter of a second has passed does not end it.
  Click(W().tab[0]);
  EXPECT_EQ(GetShopLessonStep(), 5);
  EXPECT_EQ(GetShopCategoryMask(), kShopMaskMenu) << "the tabs do not respond at step 5";
  GetShopScreenState().lessonClickTimer = 0.25f;
  Click(W().tab[0]);
  EXPECT_EQ(GetShopLessonStep(), kShopLessonOver);
}

// The module step waits for a seat's module to change. An offer of the kind the
// seat already holds exchanged nothing yet sounded as a move, so a player
// dropping such offers on the driver (whose opening module the offers can
// repeat) got no change and no way on. Such a drop is now refused, the seat
// is not lit as a target, and a module fitted to any seat ends the step.
TEST_F(ShopScreen, AnOfferOfTheSeatsOwnKindIsRefusedAndAnySeatFittedEndsTheModuleStep) {
  auto startModuleStep = [](int driverModule, int o0, int o1, int o2) {
    Car().seats.seatModule[0] = driverModule;
    SetSeatModuleOffer(0, o0);
    SetSeatModuleOffer(1, o1);
    SetSeatModuleOffer(2, o2);
    ShopScreenState& sh = GetShopScreenState();
    sh.lessonStep = sh.lessonAtEntry = 4;
    for (int s = 0; s < 4; ++s) sh.lessonNotedModule[s] = Car().seats.seatModule[s];
    SetShopCategoryMask(kCategorySeatModules);
    Frame();
  };
  startModuleStep(5, 5, 41, 0);
  // The driver's own kind: refused, nothing moves, the step waits.
  SetCursorPosition(W().moduleOffer[0].x, W().moduleOffer[0].y);
  Frame();
  SetMouseButtonState(0, true);
  Frame();
  SetCursorPosition(W().seatTile[0].x, W().seatTile[0].y);
  Frame();
  EXPECT_EQ(FindShopDropSeat(true), -1) << "the driver's seat is no target for its own kind";
  EXPECT_EQ(FindShopDropSeat(false), 0);
  SetMouseButtonState(0, false);
  Frame();
  EXPECT_EQ(ObservedLastUiSound(), kRefusedSound);
  EXPECT_EQ(Car().seats.seatModule[0], 5);
  EXPECT_EQ(GetSeatModuleOffer(0), 5);
  EXPECT_EQ(GetShopLessonStep(), 4);
  // A different kind on the driver is fitted and ends the step.
  Drag(W().moduleOffer[1], W().seatTile[0]);
  EXPECT_EQ(ObservedLastUiSound(), kModuleMovedSound);
  EXPECT_EQ(Car().seats.seatModule[0], 41);
  EXPECT_EQ(GetSeatModuleOffer(1), 5);
  EXPECT_EQ(GetShopLessonStep(), 5);

  // A module fitted to seat 2, the hint's "a seat", ends the step too.
  SetUp();
  startModuleStep(5, 5, 41, 0);
  Drag(W().moduleOffer[1], W().seatTile[2]);
  EXPECT_EQ(Car().seats.seatModule[2], 41);
  EXPECT_EQ(GetShopLessonStep(), 5);

  // A seat's module badge dropped on a seat of the same kind exchanges nothing
  // and is refused after the lesson as well.
  SetUp();
  Car().seats.seatModule[1] = Car().seats.seatModule[2] = 13;
  SetShopCategoryMask(kShopMaskMenu);
  Frame();
  Drag(W().moduleBadge[1], W().seatTile[2]);
  EXPECT_EQ(ObservedLastUiSound(), kRefusedSound);
}

// Every condition that can keep a lesson step from being done, one row each:
// the shop set up so, the step passes on by itself to the next one the player
// can do (or stays where the player still can act), and in the menu the
// leave-shop button ends the lesson and leaves the shop.
TEST_F(ShopScreen, NoLessonStepHoldsThePlayerInTheShop) {
  struct Row {
    const char* what;
    int step;               // the step the lesson stands at
    void (*blocks)();       // the shop state that keeps the step from being done
    int expectStep;         // where the lesson stands after a frame
  };
  // The lesson's start for each row: seat 1 seated and armed, a 25 % repair the
  // money pays for, a module on offer that would change the driver's seat, a
  // passenger on offer; each row takes away what its step needs.
  static const Row rows[] = {
      {"step 0: no passenger and no heal, the passengers' tab is dimmed", 0,
       [] {
         ShopOfferedPassenger.active = 0;
         Car().crew[1].weapon = kNoWeapon;
       },
       2},
      {"step 1: nobody on offer and nobody behind to move into seat 1", 1,
       [] {
         ShopOfferedPassenger.active = 0;
         for (int s = 1; s < 4; ++s) SeatMember(s, kEmptySeatCharacter);
       },
       3},
      {"step 1: a passenger on offer can still be hired", 1, [] { SeatMember(1, kEmptySeatCharacter); }, 1},
      {"step 2: no primary weapon in any seat to hand over", 2,
       [] {
         for (int s = 0; s < 4; ++s) Car().crew[s].weapon = kNoWeapon;
       },
       3},
      {"step 3: no repair on offer", 3, [] { SetServiceSlot(0, kNoService); }, 4},
      {"step 3: the repair costs more than the money", 3, [] { SetMoney(GetServicePrice(4) - 1); }, 4},
      {"step 3: seat 1 emptied with nobody to fill it, the repair still open", 3,
       [] {
         ShopOfferedPassenger.active = 0;
         for (int s = 1; s < 4; ++s) SeatMember(s, kEmptySeatCharacter);
       },
       3},
      {"step 4: no seat module on offer", 4,
       [] {
         for (int k = 0; k < kSeatModuleOfferCount; ++k) SetSeatModuleOffer(k, 0);
       },
       5},
      {"step 4: every offer is the kind each seated member already holds", 4,
       [] {
         Car().seats.seatModule[0] = Car().seats.seatModule[1] = Car().seats.seatModule[2] = 41;
         SetSeatModuleOffer(0, 41);
         SetSeatModuleOffer(1, 41);
         SetSeatModuleOffer(2, 0);
       },
       5},
      {"step 4: seat 1 holds nobody and every offer is the driver's kind", 4,
       [] {
         ShopOfferedPassenger.active = 0;
         for (int s = 1; s < 4; ++s) SeatMember(s, kEmptySeatCharacter);
         Car().seats.seatModule[0] = 5;
         for (int k = 0; k < kSeatModuleOfferCount; ++k) SetSeatModuleOffer(k, 5);
       },
       5},
      {"step 5: the player never clicks the menu", 5, [] {}, 5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    SetStageNumber(0);
    Car().crew[1].weapon = 3;
    Car().hull.SetAllZones(60.0f);
    for (int k = 0; k < kServiceSlotCount; ++k) SetServiceSlot(k, kNoService);
    SetServiceSlot(0, 4);
    SetMoney(GetServicePrice(4));
    SetSeatModuleOffer(0, 9);
    Car().seats.seatModule[0] = 5;
    OfferPassenger(12);
    r.blocks();
    NoteShopOfferAtEntry();
    SaveShopState();
    ShopScreenState& sh = GetShopScreenState();
    sh.lessonStep = sh.lessonAtEntry = r.step;
    for (int s = 0; s < 4; ++s) sh.lessonNotedModule[s] = Car().seats.seatModule[s];
    SetShopCategoryMask(kShopMaskMenu);
    // A step moves on at most once a frame.
    for (int f = 0; f < 3; ++f) Frame();
    EXPECT_EQ(GetShopLessonStep(), r.expectStep);
    if (r.expectStep < 5) EXPECT_TRUE(CanShopLessonStepBeDone(r.expectStep));
    // Escape in the lesson's menu keeps the player in the menu and the lesson.
    SetKeyState(27, true);
    Frame();
    SetKeyState(27, false);
    Frame();
    EXPECT_EQ(GetShopCategoryMask(), kShopMaskMenu);
    EXPECT_EQ(GetShopLessonStep(), r.expectStep);
    // The leave-shop button works in the lesson's menu and ends the lesson.
    EXPECT_EQ(GetRequestedScreenState(), ScreenState::Shop);
    Click(W().leaveButton);
    EXPECT_EQ(GetShopLessonStep(), kShopLessonOver);
    EXPECT_EQ(GetRequestedScreenState(), ScreenState::Driving);
    EXPECT_EQ(ObservedLastUiSound(), kUiConfirmSound);
  }
}

// The lessons the tutorial opens and the pieces the other stops borrow.
TEST_F(ShopScreen, TheTutorialsLessonsOpenTheirCategoryWithTheirOffer) {
  struct Case {
    float buy, sale;
    int money;
    int expectMoney;  // the repair's price when the money is short
  } const cases[] = {
      {1.0f, 1.0f, 5000, 5000},  // enough money: untouched
      {1.0f, 1.0f, 20, 100},     // short: raised to the 50 % repair's price
      {0.2f, 0.3f, 10, 50},      // factors below 0.5 are raised first
      {1.5f, 1.0f, 149, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    SetPriceFactors(c.buy, c.sale);
    SetMoney(c.money);
    SetServiceSlot(0, 1);
    StartCarRepairLesson();
    EXPECT_EQ(GetShopCategoryMask(), kCategoryCarUpgrades);
    EXPECT_EQ(GetServiceSlot(0), 5);
    EXPECT_GE(GetBuyPriceFactor(), 0.5f);
    EXPECT_GE(GetSalePriceFactor(), 0.5f);
    EXPECT_EQ(GetMoney(), c.expectMoney);
    EXPECT_FALSE(IsLessonServiceTaken());
  }
  // Bought: the slot is emptied.
  Frame();
  SetServiceSlot(0, kNoService);
  EXPECT_TRUE(IsLessonServiceTaken());

  bool seen[7] = {};
  for (int i = 0; i < 64; ++i) {
    SetSeatModuleOffer(0, 1);
    StartSeatModuleLesson();
    EXPECT_EQ(GetShopCategoryMask(), kCategorySeatModules);
    const int offered = GetSeatModuleOffer(0);
    ASSERT_TRUE(offered == 5 || offered == 6) << offered;
    seen[offered] = true;
  }
  EXPECT_TRUE(seen[5] && seen[6]) << "both modules come up";
}

TEST_F(ShopScreen, OtherStopsBorrowTheSeatWidgetsAndButtonPictures) {
  BoxedSprite tiles[4], cards[4];
  CopyShopSeatTiles(tiles);
  CopyShopSeatCards(cards);
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(tiles[s].texture, W().seatTile[s].texture);
    EXPECT_FLOAT_EQ(tiles[s].x, W().seatTile[s].x);
    EXPECT_FLOAT_EQ(tiles[s].y, W().seatTile[s].y);
    EXPECT_EQ(cards[s].texture, W().seatCard[s].texture);
    EXPECT_FLOAT_EQ(cards[s].y, W().seatCard[s].y);
  }
  EXPECT_GT(cards[1].y, cards[0].y) << "the cards stand one under another";
  EXPECT_EQ(GetShopUndoTexture(), &button_);
  EXPECT_EQ(GetStopLeaveTexture(), &button_);
  SetShopTexture(19, nullptr);
  EXPECT_EQ(GetShopUndoTexture(), nullptr);
}

}  // namespace
}  // namespace shop_screen_test
