// The W.S! stop driven through the input layer: weapons dragged between the
// seat cards and the bench, the upgrade and its refusals, the bonus preview, and
// the weapons given back to the seats on the way out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "driving/hud_state.h"
#include "economy/shop_catalogue.h"
#include "stops/shop_screen.h"
#include "economy/shop_stock.h"
#include "stops/stop_cursors.h"
#include "stops/ws_stop.h"
#include "tests/support/stop_fixture.h"
#include "tests/support/screen_states.h"
#include "tuning/tuning.h"
#include "trip/trip_state.h"
#include "tests/support/recording_observer.h"
#include "stops/pictures_internal.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace ws_stop_test {
namespace {

using namespace stoptest;

constexpr int kRefused = 77, kPickUp = 76, kMoved = 78, kUpgrade = 204, kButton = 2;

// Where the player presses for each part of the bench.
constexpr float kMainX = 0.70f, kMainY = 0.66f;
constexpr float kStorageEmptyX = 0.84f, kStorageEmptyY = 0.95f;  // in the zone, off the icons

class WsStop : public StopScreenTest<UpdateWsStop> {
 protected:
  void SetUp() override {
    UseShopIcons(&weapon_);
    SetWsTexture(1, &frame_);
    SetWsTexture(2, &wsButton_);
    SetWsTexture(3, &wsButton_);
    for (int r = 4; r < kWsTextureCount; ++r) SetWsTexture(r, &bonus_);

    SeatCrew({0, 4, 5, 6});
    PlayerCar& car = PlayerCarObject;
    car.crew[0].weapon = 3;
    car.crew[1].weapon = 29;
    car.crew[2].weapon = 25;
    car.crew[3].weapon = 21;
    SetStageNumber(2);
    PutScreenState(ScreenState::WsStop, ScreenState::WsStop, 0.0f);
    ClearInput();
    ResetShopScreen();
    ResetObservedUiSounds();
    EnterWsStop();
    Frame();
  }
  void TearDown() override {
    ClearInput();
    ClearShopIcons();
    for (int r = 0; r < kWsTextureCount; ++r) SetWsTexture(r, nullptr);
    ScreenStates.Reset();
    ResetShopScreen();
    GetWsStopState() = WsStopState{};
  }

  // Presses at one point, moves to another and lets go there.
  static void DragTo(float x0, float y0, float x1, float y1) { DragAcross(Frame, x0, y0, x1, y1); }
  static const BoxedSprite& Card(int s) { return GetWsStopState().w.seatCard[s]; }
  static WsSlot& Slot(int k) { return GetWsStopState().slots[k]; }
  static Passenger& Member(int s) { return PlayerCarObject.crew[s]; }
  // The seat's weapon onto the main slot, or into the first free storage slot.
  static void SeatToMain(int s) { DragTo(Card(s).x, Card(s).y, kMainX, kMainY); }
  static void SeatToStorage(int s) { DragTo(Card(s).x, Card(s).y, kStorageEmptyX, kStorageEmptyY); }
  static void ClickUpgrade() { Click(GetWsStopState().w.upgradeButton); }

  TextureRecord weapon_ = MakeTexture(0.0375f, 0.06f);
  TextureRecord wsButton_ = MakeTexture(0.15f, 0.08f);
  TextureRecord frame_ = MakeTexture(0.2f, 0.32f);
  TextureRecord bonus_ = MakeTexture(0.2f, 0.16f);
};

TEST(WsBonusTable, StepsByWeaponAndNoneOutsideTheTable) {
  struct Case {
    int weapon, damage, speed;
  } const cases[] = {
      {0, 0, 3},  {5, 0, 8},  {9, 7, 0},  {13, 8, 0}, {21, 5, 9}, {29, 9, 5}, {33, 1, 0},
      {41, 2, 2}, {48, 3, 0}, {49, 0, 0}, {53, 5, 5}, {60, 5, 5}, {61, 0, 0}, {67, 0, 0},
      {68, 0, 0}, {-1, 0, 0}, {1000, 0, 0},
  };
  for (const Case& c : cases) {
    const WsBonusSteps s = GetWsBonusSteps(c.weapon);
    EXPECT_EQ(s.damage, c.damage) << c.weapon;
    EXPECT_EQ(s.speed, c.speed) << c.weapon;
  }
}

// The melt adds each stored weapon's table steps to the main weapon's bonus,
// each kind held at 20 steps; the melted weapons' own bonus words add nothing.
TEST(WsUpgradeRule, StepsAddUpToTwentyOfEachKind) {
  struct Case {
    const char* what;
    int mainDamage, mainSpeed;
    std::vector<WsSlot> stored;
    int damage, speed;
  } const cases[] = {
      {"29 onto 15 damage steps", 15, 0, {{29, 0, 1}}, 20, 5},
      {"three weapons", 0, 0, {{29, 0, 1}, {25, 0, 2}, {21, 0, 3}}, 20, 18},
      {"speed held at 20", 3, 17, {{5, 0, 1}}, 3, 20},
      {"a melted weapon's own bonus is dropped", 0, 0, {{0, PackWsBonus(20, 20), 1}}, 0, 3},
      {"weapons without an entry add nothing", 4, 4, {{61, 0, 1}, {67, 0, 2}}, 4, 4},
  };
  for (const Case& c : cases) {
    GetWsStopState() = WsStopState{};
    WsStopState& ws = GetWsStopState();
    ws.slots[0] = {3, PackWsBonus(c.mainDamage, c.mainSpeed), 0};
    for (size_t i = 0; i < c.stored.size(); ++i) ws.slots[1 + i] = c.stored[i];
    ASSERT_TRUE(IsWsUpgradeAvailable()) << c.what;
    ApplyWsUpgrade();
    EXPECT_EQ(GetWsDamageSteps(ws.slots[0].bonus), c.damage) << c.what;
    EXPECT_EQ(GetWsSpeedSteps(ws.slots[0].bonus), c.speed) << c.what;
    EXPECT_EQ(ws.slots[0].weapon, 3) << c.what;
    for (int k = 1; k < kWsSlotCount; ++k) EXPECT_EQ(ws.slots[k].weapon, kNoWeapon) << c.what;
    EXPECT_FALSE(IsWsUpgradeAvailable()) << c.what;
  }
  GetWsStopState() = WsStopState{};
}

TEST_F(WsStop, EntryPlaysItsMusicAndEmptiesTheBench) {
  Slot(2) = {9, 5, 1};
  GetWsStopState().upgradeApplied = true;
  GetWsStopState().dragIndex = 5;
  EnterWsStop();
  EXPECT_EQ(GetMusicTrack(), kWsMusic);
  for (int k = 0; k < kWsSlotCount; ++k) EXPECT_EQ(Slot(k).weapon, kNoWeapon);
  EXPECT_EQ(GetWsStopState().dragIndex, kWsNoDrag);
  EXPECT_FALSE(GetWsStopState().upgradeApplied);
  // The seat column is the shop's.
  EXPECT_EQ(Card(2).x, GetShopScreenState().w.seatCard[2].x);
  EXPECT_EQ(Card(2).y, GetShopScreenState().w.seatCard[2].y);
  EXPECT_NE(Card(2).texture, nullptr);
}

// Weapon 29 melted into a main weapon with 15 damage steps: 20, not 24, through
// the mouse; the melted weapon is gone and the seats keep what is left.
TEST_F(WsStop, MeltingWeapon29IntoFifteenDamageStepsGivesTwenty) {
  Member(0).upgradeLevel = PackWsBonus(15, 2);
  SeatToMain(0);
  EXPECT_EQ(ObservedLastUiSound(), kMoved);
  EXPECT_EQ(Slot(0).weapon, 3);
  EXPECT_EQ(Slot(0).origin, 0);
  EXPECT_EQ(Member(0).weapon, kNoWeapon);
  SeatToStorage(1);
  EXPECT_EQ(Slot(1).weapon, 29);
  EXPECT_EQ(Member(1).weapon, kNoWeapon);
  EXPECT_EQ(GetWsStopState().w.upgradeButton.colour[3], 1.0f);
  ClickUpgrade();
  EXPECT_EQ(ObservedLastUiSound(), kUpgrade);
  EXPECT_EQ(GetWsDamageSteps(Slot(0).bonus), 20);
  EXPECT_EQ(GetWsSpeedSteps(Slot(0).bonus), 7);
  EXPECT_EQ(Slot(1).weapon, kNoWeapon);
  EXPECT_NEAR(GetWsStopState().w.upgradeButton.colour[3], 0.33f, 1e-6f);
  // The way out gives the upgraded weapon back to the driver; the melted one is
  // not given back.
  Click(GetWsStopState().w.leaveButton);
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::Driving);
  EXPECT_EQ(Member(0).weapon, 3);
  EXPECT_EQ(Member(0).upgradeLevel, PackWsBonus(20, 7));
  EXPECT_EQ(Member(1).weapon, kNoWeapon);
}

// The upgrade button refuses (sound 77, nothing changes) with the main slot
// empty, with the storage empty, and after its one use.
TEST_F(WsStop, TheUpgradeIsRefusedWithoutAMainWeaponWithoutStorageOrAfterOneUse) {
  struct Case {
    const char* what;
    bool main, storage, usedOnce;
  } const cases[] = {
      {"main slot empty", false, true, false},
      {"storage empty", true, false, false},
      {"after one use", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnterWsStop();
    Frame();
    if (c.main) SeatToMain(0);
    if (c.storage) SeatToStorage(1);
    if (c.usedOnce) {
      ClickUpgrade();
      ASSERT_EQ(ObservedLastUiSound(), kUpgrade);
      SeatToStorage(2);
      ASSERT_EQ(Slot(1).weapon, 25);
    }
    const WsStopState before = GetWsStopState();
    EXPECT_NEAR(GetWsStopState().w.upgradeButton.colour[3], 0.33f, 1e-6f);
    ResetObservedUiSounds();
    ClickUpgrade();
    EXPECT_EQ(ObservedLastUiSound(), kRefused);
    for (int k = 0; k < kWsSlotCount; ++k) {
      EXPECT_EQ(Slot(k).weapon, before.slots[k].weapon) << k;
      EXPECT_EQ(Slot(k).bonus, before.slots[k].bonus) << k;
    }
    // Back to the seats for the next case.
    ReturnStoredWeapons();
    Member(0).weapon = 3;
    Member(1).weapon = 29;
    Member(2).weapon = 25;
    Member(0).upgradeLevel = Member(1).upgradeLevel = Member(2).upgradeLevel = 0;
  }
}

// Every drop rule: seat to seat, an unarmed seat onto the main slot, a storage
// weapon onto a seat and onto another slot's icon, the bench full, a drop on
// nothing.
TEST_F(WsStop, EachDropRuleMovesTheWeaponsItNames) {
  // Seat to seat: weapons and bonuses change hands.
  Member(2).upgradeLevel = PackWsBonus(1, 2);
  DragTo(Card(2).x, Card(2).y, Card(3).x, Card(3).y);
  EXPECT_EQ(ObservedLastUiSound(), kMoved);
  EXPECT_EQ(Member(3).weapon, 25);
  EXPECT_EQ(Member(3).upgradeLevel, PackWsBonus(1, 2));
  EXPECT_EQ(Member(2).weapon, 21);
  EXPECT_EQ(Member(2).upgradeLevel, 0);
  // The driver's weapon onto the bench, then an unarmed seat dragged onto the
  // main slot takes it and leaves the main slot empty.
  SeatToMain(0);
  ASSERT_EQ(Slot(0).weapon, 3);
  ASSERT_EQ(Member(0).weapon, kNoWeapon);
  Member(1).weapon = kNoWeapon;
  SeatToMain(1);
  EXPECT_EQ(Member(1).weapon, 3);
  EXPECT_EQ(Slot(0).weapon, kNoWeapon);
  // Storage fills from the first free slot; a full storage refuses.
  SeatToStorage(1);
  SeatToStorage(2);
  SeatToStorage(3);
  EXPECT_EQ(Slot(1).weapon, 3);
  EXPECT_EQ(Slot(2).weapon, 21);
  EXPECT_EQ(Slot(3).weapon, 25);
  EXPECT_EQ(Slot(3).origin, 3);
  Member(0).weapon = 9;
  SeatToStorage(0);
  EXPECT_EQ(ObservedLastUiSound(), kRefused);
  EXPECT_EQ(Member(0).weapon, 9);
  // A stored weapon onto another slot's icon: the two slots change places.
  const BoxedSprite icon1 = GetWsStopState().w.slotIcon[1], icon3 = GetWsStopState().w.slotIcon[3];
  DragTo(icon1.x, icon1.y, icon3.x, icon3.y);
  EXPECT_EQ(Slot(1).weapon, 25);
  EXPECT_EQ(Slot(3).weapon, 3);
  EXPECT_EQ(Slot(3).origin, 1);
  // A stored weapon onto the main slot.
  DragTo(icon3.x, icon3.y, kMainX, kMainY);
  EXPECT_EQ(Slot(0).weapon, 3);
  EXPECT_EQ(Slot(3).weapon, kNoWeapon);
  // A stored weapon onto an armed seat: exchanged, the slot now that seat's.
  DragTo(icon1.x, icon1.y, Card(0).x, Card(0).y);
  EXPECT_EQ(Member(0).weapon, 25);
  EXPECT_EQ(Slot(1).weapon, 9);
  EXPECT_EQ(Slot(1).origin, 0);
  // Dropped on nothing: refused, nothing moved.
  DragTo(Card(2).x, Card(2).y, 0.5f, 0.3f);
  EXPECT_EQ(ObservedLastUiSound(), kRefused);
  EXPECT_EQ(GetWsStopState().dragIndex, kWsNoDrag);
}

TEST_F(WsStop, PickingUpPlaysItsSoundAndTheCursorShowsTheWeapon) {
  EXPECT_EQ(GetWsDragIcon(), nullptr);
  SetCursorPosition(Card(2).x, Card(2).y);
  Frame();
  SetMouseButtonState(0, true);
  Frame();
  EXPECT_EQ(ObservedLastUiSound(), kPickUp);
  EXPECT_EQ(GetWsStopState().dragIndex, 2);
  EXPECT_EQ(GetWsDragIcon(), GetWeaponIconOf(&Member(2)));
  SetMouseButtonState(0, false);
  Frame();
  EXPECT_EQ(GetWsDragIcon(), nullptr);
}

// What is left on the bench goes back on the way out: to its own seat when that
// seat is unarmed, else to the first unarmed seat, else it is lost.
TEST_F(WsStop, LeavingGivesTheBenchBackToTheSeats) {
  Member(0).upgradeLevel = PackWsBonus(4, 0);
  SeatToMain(0);
  SeatToStorage(1);
  SeatToStorage(2);
  ASSERT_EQ(Slot(2).weapon, 25);
  // Seat 2 takes a new weapon from seat 3; seat 3 is now the free one.
  DragTo(Card(3).x, Card(3).y, Card(2).x, Card(2).y);
  ASSERT_EQ(Member(2).weapon, 21);
  ASSERT_EQ(Member(3).weapon, kNoWeapon);
  Click(GetWsStopState().w.leaveButton);
  EXPECT_EQ(ObservedLastUiSound(), kButton);
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::Driving);
  EXPECT_EQ(Member(0).weapon, 3);
  EXPECT_EQ(Member(0).upgradeLevel, PackWsBonus(4, 0));
  EXPECT_EQ(Member(1).weapon, 29);
  EXPECT_EQ(Member(2).weapon, 21);
  EXPECT_EQ(Member(3).weapon, 25);
  for (int k = 0; k < kWsSlotCount; ++k) EXPECT_EQ(Slot(k).weapon, kNoWeapon);
}

TEST_F(WsStop, WithEverySeatArmedAStoredWeaponIsLost) {
  SeatToStorage(1);
  Member(1).weapon = 9;
  ReturnStoredWeapons();
  for (int s = 0; s < 4; ++s) EXPECT_NE(Member(s).weapon, 29) << s;
  EXPECT_EQ(Slot(1).weapon, kNoWeapon);
}

// The preview: a line for each kind a stored weapon adds, at most six lines.
TEST_F(WsStop, TheBonusLinesPreviewTheStoredWeapons) {
  SeatToStorage(1);  // 29: damage 9, speed 5
  ASSERT_EQ(BuildWsBonusLines(), 2);
  EXPECT_STREQ(GetWsStopState().bonusLines[0], "Damage +45%");
  EXPECT_STREQ(GetWsStopState().bonusLines[1], "Speed +25%");
  Member(0).weapon = 9;  // damage only
  SeatToStorage(0);
  ASSERT_EQ(BuildWsBonusLines(), 3);
  EXPECT_STREQ(GetWsStopState().bonusLines[2], "Damage +35%");
  SeatToStorage(2);  // 25: damage 8, speed 4
  ASSERT_EQ(BuildWsBonusLines(), 5);
  EXPECT_STREQ(GetWsStopState().bonusLines[4], "Speed +20%");
  Slot(2).weapon = 21;
  Slot(3) = {29, 0, 3};
  EXPECT_EQ(BuildWsBonusLines(), kWsBonusLineCount);
}

}  // namespace
}  // namespace ws_stop_test
