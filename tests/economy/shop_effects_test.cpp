// What a purchase does at the shop: every item row with its refusals, the
// services, and the arcade seat rewards dealt from a shop visit (deal, rotate,
// admit the offered passenger).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/core/game_random.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "economy/pending_seat_items.h"
#include "economy/shop_catalogue.h"
#include "economy/shop_effects.h"
#include "stops/shop_screen.h"
#include "economy/shop_stock.h"
#include "tests/support/stop_fixture.h"
#include "tests/support/screen_states.h"
#include "trip/trip_state.h"
#include "tests/support/hull_values.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace shop_effects_test {
namespace {

using namespace stoptest;

// Exercises shop purchases, services and dealt seat rewards by setting up the global shop slots,
// car, crew and money, calling one operation and reading the same globals back. A purchase test
// puts an item or service in a slot, buys it by slot and seat, then checks the effect, the money
// and whether the slot was emptied. The reward tests seed the game's random generator before each
// deal, and replaying a seed shows which visit the deal drew from. Region 0 is the absence of
// region flags, while region n sets bit n - 1, so region 3 gives 4.
void SetRegion(int region) { SetRegionFlags(region == 0 ? 0 : 1 << (region - 1)); }

// Everything the tests touch is global, so table-driven tests call SetUp() again for each row.
// Without that, money, stats and a raised hull maximum would carry over from the row before.
class ShopEffects : public ::testing::Test {
 protected:
  // Gives the baseline the expected values rest on: car stats at 0, a hull maximum of 100 with
  // armour up to 40, character s in seat s, price factors of 1 and 10000 in money.
  void SetUp() override {
    PlayerCar& car = PlayerCarObject;
    car.model = kFourSeatCar;
    for (int32_t& s : car.stats) s = 0;
    car.hull.SetUp(100.0f, 40.0f);
    for (int s = 0; s < 4; ++s) SeatMember(s, s);
    SetPriceFactors(1.0f, 1.0f);
    SetMoney(10000);
    // Purchases are made on the shop screen.
    PutScreenState(ScreenState::Shop, ScreenState::Shop, 0.0f);
  }
  void TearDown() override { ScreenStates.Reset(); }
  static PlayerCar& Car() { return PlayerCarObject; }
};

// ---- Items ----

TEST_F(ShopEffects, CarUpgradesRaiseTheirStatsOrAreRefused) {
  // The arrays hold car stats 0 to 3 in index order. A stat stops at 4, and an item that raises
  // two stats is refused only when both are there already.
  struct Case {
    const char* what;
    int item;
    std::array<int, 4> before, after;
    bool bought;
    float maxHull;  // the hull maximum afterwards
  } const cases[] = {
      {"item 0 raises stat 3", 0, {0, 0, 0, 2}, {0, 0, 0, 3}, true, 100},
      {"item 0 at 4 is refused", 0, {0, 0, 0, 4}, {0, 0, 0, 4}, false, 100},
      {"item 1 at 3 raises the hull", 1, {3, 0, 0, 0}, {4, 0, 0, 0}, true, 125},
      {"item 1 at 4 is refused", 1, {4, 0, 0, 0}, {4, 0, 0, 0}, false, 100},
      {"item 2 raises stat 2", 2, {0, 0, 1, 0}, {0, 0, 2, 0}, true, 100},
      {"item 3 raises stat 1", 3, {0, 3, 0, 0}, {0, 4, 0, 0}, true, 100},
      {"item 4 with stat 3 at 4 raises stat 1 only", 4, {0, 2, 0, 4}, {0, 3, 0, 4}, true, 100},
      {"item 4 with both at 4 is refused", 4, {0, 4, 0, 4}, {0, 4, 0, 4}, false, 100},
      {"item 5 raises stat 2 and the hull", 5, {1, 0, 1, 0}, {2, 0, 2, 0}, true, 125},
      {"item 5 with stat 0 at 4 raises stat 2 only", 5, {4, 0, 1, 0}, {4, 0, 2, 0}, true, 100},
      {"item 5 with both at 4 is refused", 5, {4, 0, 4, 0}, {4, 0, 4, 0}, false, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    for (int i = 0; i < 4; ++i) Car().stats[i] = c.before[i];
    // Zones start below the maximum so that a change shows. When the maximum grows from 100 to
    // 125, each zone must gain the same 25 and end at 85, not be filled up.
    Car().hull.SetAllZones(60.0f);
    SetShelfItem(4, c.item);
    const int price = GetItemPrice(c.item);
    EXPECT_EQ(ApplyShopItem(4, 0), c.bought);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Car().stats[i], c.after[i]) << i;
    EXPECT_FLOAT_EQ(Car().hull.Maximum(), c.maxHull);
    for (float z : Car().hull.Zones()) EXPECT_FLOAT_EQ(z, 60.0f + (c.maxHull - 100.0f));
    // Full price, once, whatever the item raised; nothing for a refusal.
    EXPECT_EQ(GetMoney(), c.bought ? 10000 - price : 10000);
    // A completed purchase empties the slot, while a refused one leaves the item there to be
    // bought later.
    EXPECT_EQ(GetShelfItem(4), c.bought ? kNoShopItem : c.item);
  }
}

TEST_F(ShopEffects, CrewUpgradesRaiseTheMembersStats) {
  struct Case {
    const char* what;
    int item;
    std::array<int, 4> before, after;
    // This is a code, not an amount: 0 stands for the full price and 1 for half of it. The value
    // taken, worked out below, turns it into money.
    int paid;  // -1: refused; otherwise the money taken
  } const cases[] = {
      {"item 6 raises stat 1", 6, {0, 1, 0, 0}, {0, 2, 0, 0}, 0},
      {"item 7 raises stat 3", 7, {0, 0, 0, 0}, {0, 0, 0, 1}, 0},
      {"item 8 raises stat 0", 8, {3, 0, 0, 0}, {4, 0, 0, 0}, 0},
      {"item 9 at 4 is refused", 9, {0, 0, 4, 0}, {0, 0, 4, 0}, -1},
      {"item 12 at 3 stops at 4", 12, {0, 3, 0, 0}, {0, 4, 0, 0}, 0},
      {"item 13 raises stat 3 by 2", 13, {0, 0, 0, 1}, {0, 0, 0, 3}, 0},
      {"item 14 at 4 is refused", 14, {4, 0, 0, 0}, {4, 0, 0, 0}, -1},
      {"item 15 raises stat 2 by 2", 15, {0, 0, 0, 0}, {0, 0, 2, 0}, 0},
      {"item 10 raises stats 3 and 0", 10, {0, 0, 0, 0}, {1, 0, 0, 1}, 0},
      {"item 10 with stat 3 at 4 is half price", 10, {1, 0, 0, 4}, {2, 0, 0, 4}, 1},
      {"item 10 with both at 4 is refused", 10, {4, 0, 0, 4}, {4, 0, 0, 4}, -1},
      {"item 11 raises stats 1 and 2", 11, {0, 2, 3, 0}, {0, 3, 4, 0}, 0},
      {"item 11 with stat 2 at 4 is half price", 11, {0, 2, 4, 0}, {0, 3, 4, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Passenger& m = Car().crew[2];
    for (int i = 0; i < 4; ++i) m.stats[i] = c.before[i];
    SetShelfItem(0, c.item);
    const int price = GetItemPrice(c.item);
    EXPECT_EQ(ApplyShopItem(0, 2), c.paid >= 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m.stats[i], c.after[i]) << i;
    // Items 10 and 11 are charged as two integer halves, so an odd price costs one less than its
    // label: 601 gives 2 * 300 = 600. Single-stat items cost the exact price.
    const int taken = c.paid < 0 ? 0 : c.paid == 1 ? price / 2 : (c.item == 10 || c.item == 11) ? 2 * (price / 2) : price;
    EXPECT_EQ(GetMoney(), 10000 - taken);
    // The upgrade must reach only the member in the seat passed in, so the stats of the other
    // three still add up to 0.
    for (int s = 0; s < 4; ++s)
      if (s != 2) {
        EXPECT_EQ(Car().crew[s].stats[0] + Car().crew[s].stats[1] + Car().crew[s].stats[2] + Car().crew[s].stats[3], 0);
      }
  }
}

TEST_F(ShopEffects, ACombinedCrewUpgradeIsPaidInTwoHalves) {
  // A price of 601 costs 300 + 300.
  const float factor = 601.0f / static_cast<float>(GetItemPrice(10));
  // The factor was worked out from the price at factor 1, so applying it brings item 10 to 601, an
  // odd price on which the rounding of the halves can be seen.
  SetPriceFactors(factor, 1.0f);
  // Stops the test if the scaled price does not come out at exactly 601, because the amounts below
  // would then mean nothing.
  ASSERT_EQ(GetItemPrice(10), 601);
  SetShelfItem(1, 10);
  SetMoney(1000);
  EXPECT_TRUE(ApplyShopItem(1, 1));
  EXPECT_EQ(GetMoney(), 400);
  // With stat 3 at 4: 300, only stat 0 raised.
  SetShelfItem(1, 10);
  // Only the half for the stat that can still rise is charged: 700 - 300 leaves 400.
  SetMoney(700);
  Car().crew[3].stats[3] = 4;
  EXPECT_TRUE(ApplyShopItem(1, 3));
  EXPECT_EQ(GetMoney(), 400);
  EXPECT_EQ(Car().crew[3].stats[0], 1);
}

TEST_F(ShopEffects, CrewItemsNeedALivingMember) {
  // Covers a single-stat item, a combined one, one of the two-step upgrades and the flag item 57,
  // since each must refuse an unusable member.
  for (int item : {6, 10, 12, 57}) {
    SCOPED_TRACE(item);
    SetUp();
    Car().crew[1].dead = 1;
    // A seat can be unusable in two separate ways, flagged dead or not active, and either one
    // alone must block the purchase.
    Car().crew[2].active = 0;
    SetShelfItem(0, item);
    EXPECT_FALSE(ApplyShopItem(0, 1));
    EXPECT_FALSE(ApplyShopItem(0, 2));
    // Seat 7 lies beyond the car's four seats and must be refused like an unusable member.
    EXPECT_FALSE(ApplyShopItem(0, 7));
    EXPECT_EQ(GetMoney(), 10000);
    EXPECT_EQ(GetShelfItem(0), item);
  }
}

// Item 57 sets a flag on the member, so a second one for the same member is refused and only the
// first is paid for. Items 69 to 76 are refused even when a shelf slot holds them.
TEST_F(ShopEffects, TheExtraItemOnceAndTheStopsWeaponsNever) {
  SetShelfItem(0, 57);
  EXPECT_TRUE(ApplyShopItem(0, 1));
  EXPECT_EQ(Car().crew[1].item57Flag, 1);
  SetShelfItem(0, 57);
  EXPECT_FALSE(ApplyShopItem(0, 1));
  const int afterOne = 10000 - GetItemPrice(57);
  EXPECT_EQ(GetMoney(), afterOne);
  for (int item = 69; item <= 76; ++item) {
    SetShelfItem(0, item);
    EXPECT_FALSE(ApplyShopItem(0, 1)) << item;
  }
  SetShelfItem(0, kNoShopItem);
  EXPECT_FALSE(ApplyShopItem(0, 1));
  // Slots run from 0 to 8, so -1 and 9 test both sides of the range. Neither may cost anything.
  EXPECT_FALSE(ApplyShopItem(-1, 1));
  EXPECT_FALSE(ApplyShopItem(9, 1));
  EXPECT_EQ(GetMoney(), afterOne);
}

TEST_F(ShopEffects, WeaponsTradeInTheOldOne) {
  struct Case {
    int item;
    // The old weapon's sale value is credited against the price, and an empty slot credits
    // nothing.
    int oldWeapon;  // in the slot the item fills
    bool primary;
  } const cases[] = {{20, 5, true}, {20, kNoWeapon, true}, {45, 3, true}, {16, 33, false},
                     {52, kNoWeapon, false}, {60, 36, false}, {68, 47, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    SetUp();
    Passenger& m = Car().crew[1];
    // A non-zero upgrade level shows which purchases reset it: replacing the primary weapon sets
    // it to 0, replacing the spare leaves it as it was.
    m.upgradeLevel = 0x0102;
    if (c.primary) {
      m.weapon = c.oldWeapon;
      // The slot that is not being filled gets a known weapon, so that an overwrite of the wrong
      // slot would show.
      m.spareWeapon = 40;
    } else {
      m.spareWeapon = c.oldWeapon;
      m.weapon = 7;
    }
    SetShelfItem(2, c.item);
    const int refund = c.oldWeapon == kNoWeapon ? 0 : GetWeaponSaleValue(c.oldWeapon);
    EXPECT_TRUE(ApplyShopItem(2, 1));
    // Refund and price settle in one purchase, so the balance moves by their difference.
    EXPECT_EQ(GetMoney(), 10000 + refund - GetItemPrice(c.item));
    if (c.primary) {
      EXPECT_EQ(m.weapon, GetShopItemWeapon(c.item));
      EXPECT_EQ(m.spareWeapon, 40);
      EXPECT_EQ(m.upgradeLevel, 0);
    } else {
      EXPECT_EQ(m.spareWeapon, GetShopItemWeapon(c.item));
      EXPECT_EQ(m.weapon, 7);
      EXPECT_EQ(m.upgradeLevel, 0x0102);
    }
    EXPECT_EQ(GetShelfItem(2), kNoShopItem);
  }
}

TEST_F(ShopEffects, APurchaseAboveTheMoneyIsRefused) {
  SetShelfItem(0, 20);
  // Tests both sides of the limit: one short of the price is refused, the exact price is accepted
  // and leaves 0. The member has no weapon to trade in, so no refund blurs the sum.
  SetMoney(GetItemPrice(20) - 1);
  EXPECT_FALSE(ApplyShopItem(0, 1));
  EXPECT_EQ(Car().crew[1].weapon, kNoWeapon);
  SetMoney(GetItemPrice(20));
  EXPECT_TRUE(ApplyShopItem(0, 1));
  EXPECT_EQ(GetMoney(), 0);
}

TEST_F(ShopEffects, APriceAfterAnEscapedStageIsStillPaid) {
  // An escaped stage must not make the purchase free.
  CurrentRun.stageEscaped = 1;
  SetShelfItem(0, 2);
  EXPECT_TRUE(ApplyShopItem(0, 0));
  EXPECT_EQ(GetMoney(), 10000 - GetItemPrice(2));
}

// ---- Services ----

TEST_F(ShopEffects, HealsRaiseTheMembersHealth) {
  // Kind 0 adds 10, kind 2 adds 25, kind 3 adds 50 and kind 1 fills to 100. The sum is capped at
  // 100, so 95 with kind 0 gives 100, not 105.
  struct Case {
    int kind;
    float before, after;
  } const cases[] = {{0, 50, 60}, {0, 95, 100}, {1, 10, 100}, {2, 50, 75}, {3, 60, 100}, {3, 20, 70}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SetUp();
    Car().crew[2].health = c.before;
    SetServiceSlot(1, c.kind);
    EXPECT_TRUE(ApplyShopService(1, 2));
    EXPECT_FLOAT_EQ(Car().crew[2].health, c.after);
    EXPECT_EQ(GetServiceSlot(1), kNoService);
    EXPECT_EQ(GetMoney(), 10000 - GetServicePrice(c.kind));
  }
  // No heal for the dead, the absent or a member at 0.
  SetUp();
  Car().crew[1].dead = 1;
  Car().crew[2].active = 0;
  // Health of 0 blocks the heal even though this member is not flagged dead.
  Car().crew[3].health = 0.0f;
  SetServiceSlot(0, 1);
  for (int seat : {1, 2, 3, -1, 4}) EXPECT_FALSE(ApplyShopService(0, seat)) << seat;
  // The refusals must leave the service in its slot and the money untouched.
  EXPECT_EQ(GetServiceSlot(0), 1);
  EXPECT_EQ(GetMoney(), 10000);
  SetServiceSlot(0, kNoService);
  EXPECT_FALSE(ApplyShopService(0, 0));
}

TEST_F(ShopEffects, RepairsRaiseEveryZoneAndTheArmourOnce) {
  // Kind 4 adds 25 to each zone and 10 to the armour, kind 5 adds 50 and 20, capped at 100 and 40.
  // Armour rises once per repair, not once per zone: from 0, kind 4 gives 10, not 40. A negative
  // zone counts from its real value, so -10 becomes 40.
  struct Case {
    int kind;
    float zone, armour;
    float zoneAfter, armourAfter;
  } const cases[] = {{5, 50, 20, 100, 40}, {4, 50, 0, 75, 10}, {4, 90, 35, 100, 40}, {5, -10, 0, 40, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    for (int model : {kFourSeatCar, 7}) {  // model 7 has a passive rear seat
      SetUp();
      // Set after SetUp(), which puts the model back to the four-seat car.
      Car().model = model;
      Car().hull.SetAllZones(c.zone);
      // A repair brings a zone that stands above the maximum down to it, so 140 ends at 100.
      Car().hull.SetZone(2, model == 7 ? 140.0f : c.zone);  // a shielded zone above the maximum
      SetHullArmour(Car().hull, c.armour, Car().hull.MaxArmour());
      // Cleared first, so that the request found afterwards can only come from this repair.
      ClearShopDamageLookRefresh();
      SetServiceSlot(2, c.kind);
      // A repair acts on the car and accepts seat -1, which a heal refuses.
      EXPECT_TRUE(ApplyShopService(2, -1));
      for (int z = 0; z < 4; ++z)
        EXPECT_FLOAT_EQ(Car().hull.Zone(z), model == 7 && z == 2 ? 100.0f : c.zoneAfter) << z;
      EXPECT_FLOAT_EQ(Car().hull.Armour(), c.armourAfter);
      EXPECT_TRUE(IsShopDamageLookRefreshRequested());
      EXPECT_EQ(GetMoney(), 10000 - GetServicePrice(c.kind));
    }
  }
}

// ---- The arcade seat rewards ----

TEST(PendingSeatEncoding, EveryDeliverableEntryIsNonZeroAndDecodes) {
  // Item 0 is the case that matters here: 0 is not a valid entry, so even the lowest id must
  // encode to something else.
  for (int item = 0; item < kShopItemCount; ++item) {
    const int32_t e = EncodePendingItem(item);
    EXPECT_NE(e, 0);
    const PendingSeatEntry d = DecodePendingSeatItem(e);
    EXPECT_EQ(d.kind, PendingKind::Item);
    EXPECT_EQ(d.id, item);
  }
  for (int kind = 0; kind < kServiceKindCount; ++kind) {
    const PendingSeatEntry d = DecodePendingSeatItem(EncodePendingService(kind));
    EXPECT_EQ(d.kind, PendingKind::Service);
    EXPECT_EQ(d.id, kind);
  }
  for (int ch = 0; ch < kCharacterCount; ++ch) {
    const PendingSeatEntry d = DecodePendingSeatItem(EncodePendingPassenger(ch));
    EXPECT_EQ(d.kind, PendingKind::Passenger);
    EXPECT_EQ(d.id, ch);
  }
  // Besides 0 and negatives, this tries the id just past the end of each kind, an entry with two
  // kinds combined and a bit outside the fields. Each must decode to no kind.
  for (int32_t bad : {0, -1, -2, EncodePendingItem(77), EncodePendingService(6), EncodePendingPassenger(36),
                      EncodePendingItem(3) | EncodePendingService(1), 0x1000000})
    EXPECT_EQ(DecodePendingSeatItem(bad).kind, PendingKind::None) << bad;
  // -1 marks an empty entry: it decodes to nothing yet is valid, whereas 0 is not.
  EXPECT_TRUE(IsValidPendingSeatItem(-1));
  EXPECT_FALSE(IsValidPendingSeatItem(0));
}

class PendingSeatItemsTest : public ShopEffects {
 protected:
  void SetUp() override {
    ShopEffects::SetUp();
    // Visits at the earliest stages always offer a passenger, who would take entry 0. At stage 5
    // an offer is left to chance.
    SetStageNumber(5);
    SetGameType(1);
  }
  // Returns a copy, so a test can keep a deal's result while it rolls the shop again.
  static std::array<int32_t, 12> Entries() {
    std::array<int32_t, 12> e{};
    for (int i = 0; i < 12; ++i) e[i] = GetPendingSeatItem(i);
    return e;
  }
};

TEST_F(PendingSeatItemsTest, ADealHoldsEveryOfferOfTheVisit) {
  // Region 0 rewards all four seats, so no entry is blanked and all twelve offers can be compared.
  SetRegion(0);
  GameSrand(3);
  DealPendingSeatItems(0);
  std::array<int32_t, 12> dealt = Entries();
  // The same visit again, to see what the deal drew from.
  GameSrand(3);
  // The same seed gives the same nine shelf items and three services the deal started from. The
  // expected list then applies the deal's replacements by hand, such as item 61 becoming service 4
  // and an empty slot becoming item 57.
  RollShopVisit();
  std::vector<int32_t> expected;
  for (int i = 0; i < kShelfSlotCount; ++i) {
    int item = GetShelfItem(i);
    if (item == 17 || item == 19) item = 25;
    if (item == kNoShopItem) item = 57;
    if (item == 61) expected.push_back(EncodePendingService(4));
    else if (item == 62) expected.push_back(EncodePendingService(5));
    else if (item == 63) expected.push_back(EncodePendingService(2));
    else expected.push_back(EncodePendingItem(item));
  }
  for (int i = 0; i < kServiceSlotCount; ++i)
    expected.push_back(GetServiceSlot(i) == kNoService ? EncodePendingItem(57) : EncodePendingService(GetServiceSlot(i)));
  // An offered passenger replaces entry 0, so the full comparison holds only without one. Both
  // lists are sorted because the position of an offer is not what is tested.
  if (GetPassengerOffer() == nullptr) {
    std::vector<int32_t> got(dealt.begin(), dealt.end());
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
  }
  for (int32_t e : dealt) EXPECT_TRUE(e == -1 || DecodePendingSeatItem(e).kind != PendingKind::None);
}

TEST_F(PendingSeatItemsTest, LaterRegionsRewardFewerSeats) {
  struct Case {
    int region;
    int rewarded;
  } const cases[] = {{0, 4}, {1, 4}, {2, 3}, {3, 2}, {4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.region);
    SetRegion(c.region);
    for (uint32_t seed = 1; seed < 6; ++seed) {
      GameSrand(seed);
      DealPendingSeatItems(0);
      // Rewards fill the seats from 0 upward and the rest hold -1: in region 2, seats 0 to 2 get
      // one and seat 3 does not.
      for (int s = 0; s < 4; ++s) EXPECT_EQ(GetPendingSeatItem(s) != -1, s < c.rewarded) << s;
    }
  }
}

TEST_F(PendingSeatItemsTest, ArcadeTurnsUnusableShelfItems) {
  // Item 17 on the shelf is dealt as item 25: find a seed whose shelf holds it.
  SetRegion(1);
  bool seen = false;
  for (uint32_t seed = 1; seed < 400 && !seen; ++seed) {
    GameSrand(seed);
    RollShopVisit();
    bool has17 = false;
    for (int i = 0; i < kShelfSlotCount; ++i) has17 = has17 || GetShelfItem(i) == 17;
    if (!has17) continue;
    seen = true;
    // Seeded again because the look at the shelf used up random draws. The deal must start from
    // the same point to meet the same shelf.
    GameSrand(seed);
    DealPendingSeatItems(0);
    std::array<int32_t, 12> e = Entries();
    EXPECT_EQ(std::count(e.begin(), e.end(), EncodePendingItem(17)), 0);
    // Entry 0 may hold the passenger instead.
    EXPECT_GE(std::count(e.begin(), e.end(), EncodePendingItem(25)) + (e[0] >> 8 != 0 ? 1 : 0), 1);
  }
  // Fails the test if no seed tried puts item 17 on the shelf, since the checks above would then
  // never have run.
  EXPECT_TRUE(seen);
}

TEST_F(PendingSeatItemsTest, MaxedCarUpgradesBecomeServicesAndSomeCarsGetNothing) {
  SetRegion(0);
  for (int32_t& s : Car().stats) s = 4;
  for (uint32_t seed = 1; seed < 30; ++seed) {
    GameSrand(seed);
    DealPendingSeatItems(0);
    for (int s = 0; s < 4; ++s) {
      const PendingSeatEntry d = DecodePendingSeatItem(GetPendingSeatItem(s));
      // Entries may also hold services or a passenger, whose ids have their own numbering, so only
      // items are compared with 3.
      if (d.kind == PendingKind::Item) {
        EXPECT_GT(d.id, 3) << seed;
      }
    }
  }
  // With this model the deal leaves all four seat entries empty.
  Car().model = 68;
  GameSrand(4);
  DealPendingSeatItems(0);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(GetPendingSeatItem(s), -1);
}

TEST_F(PendingSeatItemsTest, AnOfferedPassengerGoesToEntryZeroWhenASeatIsFree) {
  SetRegion(0);
  SetStageNumber(0);  // early visits always offer a passenger
  Car().model = kFourSeatCar;
  // Frees a seat, which the offer needs in order to reach entry 0. It also leaves three living
  // members, so the last seat entry is blanked.
  Car().crew[3].dead = 1;
  GameSrand(11);
  DealPendingSeatItems(0);
  ASSERT_NE(GetPassengerOffer(), nullptr);
  EXPECT_EQ(GetPendingSeatItem(0), EncodePendingPassenger(GetOfferedCharacter()));
  EXPECT_EQ(GetPendingSeatItem(3), -1);  // three living members: entry 3 emptied
  // Admitted: the dead seat takes the offer, and the offer ends.
  const int character = GetOfferedCharacter();
  AdmitOfferedPassenger();
  EXPECT_EQ(Car().seat[3]->character, character);
  EXPECT_EQ(Car().seat[3]->dead, 0);
  EXPECT_EQ(GetPassengerOffer(), nullptr);
  // No free seat: the offer is lost, no member replaced.
  GameSrand(11);
  // The admitted passenger has filled the car again, so this second offer finds no free seat.
  // Admitting must still end the offer.
  RollShopVisit();
  ASSERT_NE(GetPassengerOffer(), nullptr);
  AdmitOfferedPassenger();
  EXPECT_EQ(GetPassengerOffer(), nullptr);
  for (int s = 0; s < 3; ++s) EXPECT_EQ(Car().seat[s]->character, s);
}

// The living seats 0, 2 and 3 form a ring and the dead seat 1 keeps its entry. With true each
// entry moves to the next living seat (0 to 2, 2 to 3, 3 to 0), and with false it moves the other
// way.
TEST_F(PendingSeatItemsTest, RotationSkipsTheDeadAndGoesBothWays) {
  Car().crew[1].dead = 1;
  // Seat s gets item 20 + s, so a value found later tells which seat it came from. Refilling
  // before the second call keeps the two directions independent.
  auto set = [] {
    for (int s = 0; s < 4; ++s) SetPendingSeatItem(s, EncodePendingItem(20 + s));
  };
  set();
  RotatePendingSeatItems(true);
  EXPECT_EQ(GetPendingSeatItem(0), EncodePendingItem(23));
  EXPECT_EQ(GetPendingSeatItem(1), EncodePendingItem(21));
  EXPECT_EQ(GetPendingSeatItem(2), EncodePendingItem(20));
  EXPECT_EQ(GetPendingSeatItem(3), EncodePendingItem(22));
  set();
  RotatePendingSeatItems(false);
  EXPECT_EQ(GetPendingSeatItem(0), EncodePendingItem(22));
  EXPECT_EQ(GetPendingSeatItem(2), EncodePendingItem(23));
  EXPECT_EQ(GetPendingSeatItem(3), EncodePendingItem(20));
}

TEST_F(PendingSeatItemsTest, ClearingEmptiesEveryEntry) {
  for (int i = 0; i < 12; ++i) SetPendingSeatItem(i, EncodePendingItem(i));
  SetShelfItem(0, 20);
  // An argument of 1 clears instead of dealing: all twelve entries become -1 and the shelf is
  // emptied too.
  DealPendingSeatItems(1);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(GetPendingSeatItem(i), -1);
  EXPECT_EQ(GetShelfItem(0), kNoShopItem);
  // Index 12 is one past the last entry and reads as empty.
  EXPECT_EQ(GetPendingSeatItem(12), -1);
}

}  // namespace
}  // namespace shop_effects_test
