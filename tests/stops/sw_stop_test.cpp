// The S.W.! stop driven through the input layer: the three offers it deals,
// its entry, buying a special weapon by dragging it onto a crew member, the
// seat column's exchanges and sales, the undo point, the label and the money
// counter, and the way back to the road.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/input/input.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "driving/hud_state.h"
#include "economy/shop_catalogue.h"
#include "stops/stop_cursors.h"
#include "stops/sw_stop.h"
#include "tests/support/stop_fixture.h"
#include "tests/support/screen_states.h"
#include "tuning/tuning.h"
#include "trip/trip_state.h"
#include "tests/support/recording_observer.h"
#include "stops/pictures_internal.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace sw_stop_test {
namespace {

using namespace stoptest;

// Plays the stop by moving a cursor and a mouse button over widget positions taken from the live
// stop state, running frames, and then reading the car, the money, the offers and the recorded UI
// sounds. These are globals shared by the tests, so the fixture puts them in a known state before
// a test and resets the stop afterwards. Input counts once a frame has run, so a test that changes
// crew or money by hand runs a frame before it uses the widgets. Table-driven tests call SetUp
// again for each case, so it must be repeatable.
class SwStop : public StopScreenTest<UpdateSwStop> {
 protected:
  void SetUp() override {
    // The texture slots take addresses of records the fixture holds, so TearDown has to empty the
    // same slots before the fixture is destroyed.
    UseShopIcons(&badge_);
    SetShopTexture(17, &panel_);
    SetShopTexture(18, &panel_);
    SetShopTexture(19, &button_);
    SetShopTexture(181, &button_);

    // The tests build on this crew: seat 0 holds weapon 3, seat 2 holds weapon 5, seat 1 is alive
    // with module 7 but no weapon, and seat 3 is empty.
    SeatCrew(kStopCrew);
    PlayerCar& car = PlayerCarObject;
    car.crew[0].weapon = 3;
    car.crew[2].weapon = 5;
    car.seats.seatModule[1] = 7;
    // Factors of exactly 1 make a special weapon cost 1000, so the money sums in the tests stay
    // plain.
    SetPriceFactors(1.0f, 1.0f);
    SetMoney(5000);
    SetStageNumber(4);
    PutScreenState(ScreenState::SwStop, ScreenState::SwStop, 0.0f);
    ClearInput();
    GetSwStopState() = SwStopState{};
    const int offers[kSwOfferCount] = {69, 72, 76};
    for (int k = 0; k < kSwOfferCount; ++k) SetSwOffer(k, offers[k]);
    // Taken only once crew, money and offers are final, because this is the state the undo button
    // returns to.
    TakeSwSnapshot();
    // Comes after the setup calls so that a sound seen later was caused by the test, or by the
    // first frame below.
    ResetObservedUiSounds();
    Frame();
  }
  void TearDown() override {
    ClearInput();
    ClearShopIcons();
    for (int r : {17, 18, 19, 181}) SetShopTexture(r, nullptr);
    ScreenStates.Reset();
    GetSwStopState() = SwStopState{};
  }

  // Returns a reference into the live state, so a value read through it after a frame is the one
  // that frame left behind.
  static SwWidgets& W() { return GetSwStopState().w; }
  static PlayerCar& Car() { return PlayerCarObject; }
};

// ---- Offers and entry ----

TEST_F(SwStop, EveryDealOffersThreeDifferentSpecialWeapons) {
  // Each deal is stored as text in slot order, so the same three weapons in another order count as
  // a different deal.
  std::set<std::string> deals;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    GameSrand(seed);
    DealSwOffers();
    // A repeated id collapses in the set, so a deal such as 70, 70, 73 would leave a size of 2 and
    // fail the check below.
    std::set<int> ids;
    std::string deal;
    for (int k = 0; k < kSwOfferCount; ++k) {
      const int id = GetSwOffer(k);
      EXPECT_GE(id, kFirstSpecialItem) << seed;
      EXPECT_LE(id, kLastSpecialItem) << seed;
      ids.insert(id);
      deal += std::to_string(id) + " ";
    }
    EXPECT_EQ(ids.size(), 3u) << "seed " << seed << ": " << deal;
    deals.insert(deal);
  }
  EXPECT_GT(deals.size(), 100u) << "the deals vary with the random stream";
  // The same seed deals the same offers.
  GameSrand(7);
  // Seeding again with the same number restarts the random stream, so the second deal must match
  // the first slot by slot.
  DealSwOffers();
  const int first[3] = {GetSwOffer(0), GetSwOffer(1), GetSwOffer(2)};
  GameSrand(7);
  DealSwOffers();
  for (int k = 0; k < kSwOfferCount; ++k) EXPECT_EQ(GetSwOffer(k), first[k]);
}

TEST_F(SwStop, EntryDealsRollsPricesPlaysItsMusicAndClearsADeadMembersModule) {
  Car().crew[2].dead = 1;
  Car().crew[2].health = 0.0f;
  // Seat 2 is dead and has a module, while seat 1 is alive with module 7 from SetUp, so one entry
  // shows both the clearing and the keeping.
  Car().seats.seatModule[2] = 9;
  // Starting from exactly 1 is what lets the later comparison with 1 show that entering rolled a
  // new factor.
  SetPriceFactors(1.0f, 1.0f);
  GameSrand(11);
  EnterSwStop();
  EXPECT_EQ(GetMusicTrack(), kSwStopMusic);
  EXPECT_EQ(Car().seats.seatModule[2], 0) << "a dead member's module is gone";
  EXPECT_EQ(Car().seats.seatModule[1], 7) << "a living member keeps his";
  EXPECT_NE(GetBuyPriceFactor(), 1.0f) << "the visit rolls its own prices";
  for (int k = 0; k < kSwOfferCount; ++k) {
    EXPECT_TRUE(IsShopItemId(GetSwOffer(k)));
    // The price is cut to a whole number, not rounded: a factor of 1.2345 would give 1234.
    EXPECT_EQ(GetItemPrice(GetSwOffer(k)), static_cast<int>(1000.0f * GetBuyPriceFactor()));
  }
  // Zero counts as a valid item id, so a sold slot needs a marker of its own and cannot simply be
  // set to 0.
  EXPECT_FALSE(IsShopItemId(kSwEmptyOffer));
  EXPECT_TRUE(IsShopItemId(0));
}

// ---- Buying ----

TEST_F(SwStop, BuyingOntoAnArmedSeatSellsTheOldWeaponFirst) {
  // Item, price and old weapon's value are read before the drag, since the purchase empties the
  // slot and replaces the weapon.
  const int item = GetSwOffer(1);
  const int price = GetItemPrice(item);
  const int value = GetWeaponSaleValue(5);
  ASSERT_GT(value, 0);
  // Both low bytes are non-zero (0x0102 is 258), so a purchase that cleared just one of them would
  // still fail the check for 0.
  Car().crew[2].upgradeLevel = 0x0102;
  Drag(W().offer[1], W().seatCard[2]);
  // Items and weapons are numbered separately but in the same order: the item's distance from the
  // first special item is the weapon's distance from the first special weapon.
  EXPECT_EQ(Car().crew[2].weapon, kFirstSpecialWeapon + (item - kFirstSpecialItem));
  EXPECT_EQ(Car().crew[2].upgradeLevel, 0) << "the new weapon carries no bonus";
  // The sale and the purchase both reach the money: with a price of 1000 the result is 4000 plus
  // the old weapon's value.
  EXPECT_EQ(GetMoney(), 5000 + value - price);
  EXPECT_EQ(GetSwOffer(1), kSwEmptyOffer);
  EXPECT_EQ(ObservedLastUiSound(), 75);
  EXPECT_EQ(GetSwDragTexture(), nullptr) << "nothing is dragged after the drop";
}

TEST_F(SwStop, AnOfferGoesOnlyToALivingMemberAndOnlyWhenAffordable) {
  struct Case {
    const char* what;
    int seat;
    int money;
    bool bought;
  } const cases[] = {
      {"an unarmed living member", 1, 5000, true},
      {"the empty seat takes nothing", 3, 5000, false},
      {"too little money: not even picked up", 1, 999, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Runs the fixture's setup again so that a purchase in one case cannot leak into the next.
    SetUp();
    SetMoney(c.money);
    Frame();
    const int item = GetSwOffer(0);
    // The gesture is spelled out instead of using Drag, because the test has to look at the held
    // picture between the press and the release.
    SetCursorPosition(W().offer[0].x, W().offer[0].y);
    Frame();
    SetMouseButtonState(0, true);
    Frame();
    // With a price of 1000, 5000 picks the offer up, while 999 is one short and leaves the cursor
    // empty.
    EXPECT_EQ(GetSwDragTexture() != nullptr, c.money >= GetItemPrice(item));
    if (GetSwDragTexture() != nullptr) {
      EXPECT_TRUE(IsSwOfferTexture(GetSwDragTexture()));
    }
    SetCursorPosition(W().seatCard[c.seat].x, W().seatCard[c.seat].y);
    Frame();
    SetMouseButtonState(0, false);
    Frame();
    const bool bought = Car().crew[c.seat].weapon == kFirstSpecialWeapon + (item - kFirstSpecialItem);
    EXPECT_EQ(bought, c.bought);
    EXPECT_EQ(GetSwOffer(0), c.bought ? kSwEmptyOffer : item);
    EXPECT_EQ(GetMoney(), c.bought ? c.money - GetItemPrice(item) : c.money);
    // The refusal sound is expected only if something was held; with 999 there was no pick-up and
    // so no drop to refuse.
    if (c.money >= GetItemPrice(item) && !c.bought) {
      EXPECT_EQ(ObservedLastUiSound(), 77);
    }
  }
}

// ---- The seat column ----

TEST_F(SwStop, DropRulesByTable) {
  // Each row names the kind of widget dragged, the two seats, whether anything may change, and the
  // last sound: 77 marks a refused drop, while 78, 79 and 129 mark a moved card, weapon and
  // module.
  struct Case {
    const char* what;
    SwDrag from;
    int fromSeat;
    int toSeat;
    bool changed;
    int sound;
  } const cases[] = {
      {"the driver's card on the empty seat is refused", SwDrag::SeatCard, 0, 3, false, 77},
      {"the driver's card exchanges with a living member", SwDrag::SeatCard, 0, 1, true, 78},
      {"seat 2's card moves onto the empty seat", SwDrag::SeatCard, 2, 3, true, 78},
      {"a card dropped on its own seat changes nothing", SwDrag::SeatCard, 1, 1, false, 77},
      {"a weapon badge moves to another seat", SwDrag::Primary, 2, 1, true, 79},
      {"a weapon badge moves to the empty seat", SwDrag::Primary, 2, 3, true, 79},
      {"a module moves to a living member", SwDrag::Module, 1, 2, true, 129},
      {"a module does not move to the empty seat", SwDrag::Module, 1, 3, false, 77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // The state of all four seats is kept from before the drag, so the checks can tell an exchange
    // from a copy and also notice a change in a seat that took no part.
    int character[4], weapon[4], module[4];
    for (int s = 0; s < 4; ++s) {
      character[s] = Car().crew[s].character;
      weapon[s] = Car().crew[s].weapon;
      module[s] = Car().seats.seatModule[s];
    }
    const BoxedSprite& from = c.from == SwDrag::SeatCard ? W().seatCard[c.fromSeat]
                              : c.from == SwDrag::Primary ? W().primaryBadge[c.fromSeat]
                                                          : W().moduleBadge[c.fromSeat];
    // Modules are aimed at the seat tile, while cards and weapons are aimed at the seat card.
    const BoxedSprite& to = c.from == SwDrag::Module ? W().seatTile[c.toSeat] : W().seatCard[c.toSeat];
    Drag(from, to);
    bool changed = false;
    for (int s = 0; s < 4; ++s)
      changed = changed || Car().crew[s].character != character[s] || Car().crew[s].weapon != weapon[s] ||
                Car().seats.seatModule[s] != module[s];
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(ObservedLastUiSound(), c.sound);
    EXPECT_EQ(GetMoney(), 5000) << "no money changes hands";
    if (!c.changed) continue;
    const int a = c.fromSeat, b = c.toSeat;
    if (c.from == SwDrag::SeatCard) {
      EXPECT_EQ(Car().crew[b].character, character[a]);
      EXPECT_EQ(Car().crew[a].character, character[b]);
      // Modules are stored by seat, not in the crew record, so a card move has to exchange them
      // too. Dragging the driver's card to seat 1 must leave module 7 in seat 0.
      EXPECT_EQ(Car().seats.seatModule[b], module[a]) << "the module travels with the member";
      EXPECT_EQ(Car().seats.seatModule[a], module[b]);
    } else if (c.from == SwDrag::Primary) {
      // Both directions are checked because a weapon move is an exchange: seat 1 gets weapon 5 and
      // seat 2 gets whatever seat 1 held.
      EXPECT_EQ(Car().crew[b].weapon, weapon[a]);
      EXPECT_EQ(Car().crew[a].weapon, weapon[b]);
    } else {
      EXPECT_EQ(Car().seats.seatModule[b], module[a]);
      EXPECT_EQ(Car().seats.seatModule[a], module[b]);
    }
  }
}

TEST_F(SwStop, AWeaponOnEitherPanelIsSoldOnce) {
  Car().crew[2].spareWeapon = 40;
  Car().crew[0].upgradeLevel = 3;
  // The value depends on the weapon id alone, so the bonus of 3 set on seat 0 adds nothing to the
  // expected money.
  const int primary = GetWeaponSaleValue(3), second = GetWeaponSaleValue(40);
  ASSERT_GT(primary, 0);
  ASSERT_GT(second, 0);
  // The spare weapon was added after SetUp's frame, so another frame must run before its badge is
  // dragged.
  Frame();
  Drag(W().primaryBadge[0], W().counterPanel);
  EXPECT_EQ(Car().crew[0].weapon, kNoWeapon);
  EXPECT_EQ(Car().crew[0].upgradeLevel, 0) << "the bonus goes with the weapon";
  EXPECT_EQ(GetMoney(), 5000 + primary);
  EXPECT_EQ(ObservedLastUiSound(), 75);
  // Counted from here so that the first sale's sounds stay out of the total for the second.
  const int soundsBefore = ObservedUiSoundRequestCount();
  Drag(W().secondBadge[2], W().shelfPanel);
  EXPECT_EQ(Car().crew[2].spareWeapon, kNoWeapon);
  EXPECT_EQ(Car().crew[2].weapon, 5) << "the primary weapon stays";
  EXPECT_EQ(GetMoney(), 5000 + primary + second);
  // The pick-up and the one sale.
  EXPECT_EQ(ObservedUiSoundRequestCount() - soundsBefore, 2);
}

// A badge so large that, dropped half-way between them, it lies over both
// panels at once: one sale, one sound.
TEST_F(SwStop, AWeaponOverBothPanelsAtOnceIsSoldOnce) {
  TextureRecord huge = MakeTexture(0.5f, 0.5f);
  for (TextureRecord*& t : HudPictures.icons) t = &huge;
  Frame();
  // Aims at the height midway between the two panels, so that the oversized badge reaches both.
  const float x = 0.5f, y = 0.5f * (W().counterPanel.y + W().shelfPanel.y);
  // A copy of the badge is placed at the drop point and its box refitted to the huge texture.
  // Without proof that it overlaps both panels, the test could pass while touching only one.
  BoxedSprite probe = W().primaryBadge[2];
  probe.x = x;
  probe.y = y;
  probe.FitBoxToTexture();
  ASSERT_TRUE(probe.Overlaps(W().counterPanel) && probe.Overlaps(W().shelfPanel));
  const int soundsBefore = ObservedUiSoundRequestCount();
  DragTo(W().primaryBadge[2], x, y);
  EXPECT_EQ(Car().crew[2].weapon, kNoWeapon);
  EXPECT_EQ(GetMoney(), 5000 + GetWeaponSaleValue(5));
  EXPECT_EQ(ObservedLastUiSound(), 75);
  // A second sale for the second panel would bring the count to 3.
  EXPECT_EQ(ObservedUiSoundRequestCount() - soundsBefore, 2) << "the pick-up and one sale";
}

// What a player sees light up: the offer under the cursor pulses; while an
// offer is held the living members' cards pulse, the one under it is lit grey,
// and the empty seat stays dark; a held weapon lights the panel under it.
TEST_F(SwStop, TheWidgetsUnderTheCursorAndTheDropTargetsLightUp) {
  // A twentieth of a second of game time in fixed steps: the pulse is up.
  UseFixedFrameSteps(1.0f / 60.0f);
  for (int i = 0; i < 3; ++i) TickFrameTimer();
  UseFixedFrameSteps(0.0f);
  // At game time zero the sine is 0 and a pulsing widget could look the same as a dark one, so the
  // test insists on a time when the pulse is clearly visible.
  ASSERT_GT(std::fabs(std::sin(GetGameTime() * kUiPulseRate() * 4.0f)), 0.1f);
  SetCursorPosition(W().offer[1].x, W().offer[1].y);
  Frame();
  Frame();
  EXPECT_NE(W().offer[1].addColour[0], 0.0f) << "the offer under the cursor pulses red";
  EXPECT_EQ(W().offer[0].addColour[0], 0.0f);
  SetMouseButtonState(0, true);
  Frame();
  SetCursorPosition(W().seatCard[1].x, W().seatCard[1].y);
  Frame();
  EXPECT_EQ(W().offer[1].colour[3], 0.5f) << "the held offer is half seen";
  // Exact comparison is sound here because 0.25, like the 0.5 above, has an exact binary form.
  for (int c = 0; c < 3; ++c) EXPECT_EQ(W().seatCard[1].addColour[c], 0.25f) << "the target";
  EXPECT_EQ(W().seatCard[3].addColour[0], 0.0f) << "the empty seat takes no weapon";
  // Letting go over seat 1 drops the offer on that member, so the second half of the test uses
  // seat 2, whose weapon is untouched.
  SetMouseButtonState(0, false);
  Frame();
  SetCursorPosition(W().primaryBadge[2].x, W().primaryBadge[2].y);
  Frame();
  SetMouseButtonState(0, true);
  Frame();
  SetCursorPosition(W().counterPanel.x, W().counterPanel.y);
  Frame();
  for (int c = 0; c < 3; ++c) EXPECT_EQ(W().counterPanel.addColour[c], 0.25f) << "the panel under the weapon";
  EXPECT_NE(W().shelfPanel.addColour[0], 0.25f);
}

TEST_F(SwStop, TheExtraItemMovesButIsNotSold) {
  Car().crew[1].item57Flag = 1;
  Frame();
  Drag(W().extraBadge[1], W().counterPanel);
  // The refused sale must leave the flag set, as the next drag starts from the same badge.
  EXPECT_EQ(Car().crew[1].item57Flag, 1);
  EXPECT_EQ(ObservedLastUiSound(), 77);
  EXPECT_EQ(GetMoney(), 5000);
  Drag(W().extraBadge[1], W().seatCard[2]);
  EXPECT_EQ(Car().crew[1].item57Flag, 0);
  EXPECT_EQ(Car().crew[2].item57Flag, 1);
  EXPECT_EQ(ObservedLastUiSound(), 79);
}

// ---- Undo ----

TEST_F(SwStop, UndoRestoresMoneyOffersCrewAndModulesAsOftenAsAsked) {
  const int offers[3] = {GetSwOffer(0), GetSwOffer(1), GetSwOffer(2)};
  Car().crew[1].firstName = "Ivo";
  Car().crew[2].firstName = "Lena";
  // The snapshot is taken again so that it includes the names just given; the one from SetUp was
  // made before them.
  TakeSwSnapshot();
  int tableIndex[4];
  for (int s = 0; s < 4; ++s) tableIndex[s] = Car().crew[s].tableIndex;
  // The second round repeats the same changes after an undo, which fails if undoing uses up or
  // alters the snapshot.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Drag(W().offer[0], W().seatCard[2]);  // buy (the old weapon sold)
    Drag(W().primaryBadge[0], W().counterPanel);  // sell
    Drag(W().seatCard[1], W().seatCard[2]);       // swap members and modules
    // These checks make sure there is something to undo: money has moved, slot 0 is empty, and
    // character 5 and module 7 have changed seats. Otherwise the comparisons after the click would
    // prove nothing.
    ASSERT_NE(GetMoney(), 5000);
    ASSERT_EQ(GetSwOffer(0), kSwEmptyOffer);
    ASSERT_EQ(Car().crew[1].character, 5);
    ASSERT_EQ(Car().seats.seatModule[2], 7);
    Click(W().undoButton);
    EXPECT_EQ(ObservedLastUiSound(), 2);
    EXPECT_EQ(GetMoney(), 5000);
    for (int k = 0; k < kSwOfferCount; ++k) EXPECT_EQ(GetSwOffer(k), offers[k]);
    EXPECT_EQ(Car().crew[0].weapon, 3);
    EXPECT_EQ(Car().crew[2].weapon, 5);
    EXPECT_EQ(Car().crew[1].character, 4);
    EXPECT_EQ(Car().crew[2].character, 5);
    EXPECT_STREQ(Car().crew[1].firstName, "Ivo");
    EXPECT_STREQ(Car().crew[2].firstName, "Lena");
    EXPECT_EQ(Car().seats.seatModule[1], 7);
    EXPECT_EQ(Car().seats.seatModule[2], 0);
    // The swap and its undo may move the members' data between seats, but each seat's record must
    // end with the table index it began with.
    for (int s = 0; s < 4; ++s) EXPECT_EQ(Car().crew[s].tableIndex, tableIndex[s]) << "each record keeps its place";
  }
}

// ---- Label, money, leave ----

TEST_F(SwStop, TheLabelShowsThePriceTheValueOrTheCost) {
  char label[32];
  // This spot near the top edge has no priced widget under it, so the label must be empty.
  SetCursorPosition(0.5f, 0.02f);
  Frame();
  FormatSwLabel(label, sizeof label);
  EXPECT_STREQ(label, "");
  SetCursorPosition(W().offer[2].x, W().offer[2].y);
  Frame();
  FormatSwLabel(label, sizeof label);
  EXPECT_EQ(std::string(label), "$" + std::to_string(GetItemPrice(GetSwOffer(2))));
  SetMouseButtonState(0, true);
  Frame();
  FormatSwLabel(label, sizeof label);
  // The sign tells the cases apart: a price of 1000 reads $1000 when pointed at and -1000 while
  // held, and a held weapon shows its sale value with a plus.
  EXPECT_EQ(std::string(label), "-" + std::to_string(GetItemPrice(GetSwOffer(2))));
  SetMouseButtonState(0, false);
  Frame();
  SetCursorPosition(W().primaryBadge[2].x, W().primaryBadge[2].y);
  Frame();
  SetMouseButtonState(0, true);
  Frame();
  FormatSwLabel(label, sizeof label);
  EXPECT_EQ(std::string(label), "+" + std::to_string(GetWeaponSaleValue(5)));
}

TEST_F(SwStop, TheMoneyCounterShowsZeroTo99999) {
  const struct {
    int money, shown;
  } cases[] = {{0, 0}, {-50, 0}, {9999, 9999}, {99999, 99999}, {100000, 99999}, {2500000, 99999}};
  for (const auto& c : cases) {
    SetMoney(c.money);
    EXPECT_EQ(GetShownSwMoney(), c.shown) << c.money;
  }
}

TEST_F(SwStop, TheLeaveButtonLetsGoOfTheSpareWeaponsAndGoesBackToTheRoad) {
  Car().crew[1].holdSpare = 1;
  SetCursorPosition(W().leaveButton.x, W().leaveButton.y);
  Frame();
  // Pointing releases the spare weapon but must not leave the stop; only the click below asks for
  // the change of screen.
  EXPECT_EQ(Car().crew[1].holdSpare, 0) << "pointing at the button is enough";
  EXPECT_FALSE(IsScreenChangePending());
  Click(W().leaveButton);
  EXPECT_EQ(ObservedLastUiSound(), 2);
  // The click only files a request, so the test checks the pending change and its target, not the
  // current screen.
  EXPECT_TRUE(IsScreenChangePending());
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::Driving);
}

}  // namespace
}  // namespace sw_stop_test
