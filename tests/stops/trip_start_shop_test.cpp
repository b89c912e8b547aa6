// The trip-start perk shop driven through the input layer: the perks' prices
// and effects, the deal's replacement rules, purchases by mouse and by keys,
// Escape, the opening check, the ways out into the trip and the credits the
// settings keep.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <unistd.h>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/game_random.h"
#include "engine/core/state_records.h"
#include "trip/options_state.h"
#include "engine/input/input.h"
#include "engine/store/save_file.h"
#include "engine/store/settings.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "trip/picture_sequence.h"
#include "stops/stop_cursors.h"
#include "stops/trip_start_shop.h"
#include "tests/support/stop_fixture.h"
#include "tests/support/screen_states.h"
#include "cars/kill_register.h"
#include "economy/slot_machine_luck.h"
#include "economy/shop_stock.h"
#include "trip/trip_state.h"
#include "tests/support/recording_observer.h"
#include "stops/pictures_internal.h"
#include "engine/store/store_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace trip_start_shop_test {
namespace {

using namespace stoptest;

constexpr int kEnter = 13, kEscape = 27, kUp = 0x26, kDown = 0x28, kLeft = 0x25, kRight = 0x27;
constexpr uint32_t kFirstModes = 0x8Bu;  // modes 0, 1, 3 and 7

class TripStartShop : public StopScreenTest<UpdateTripStartShop> {
 protected:
  void SetUp() override {
    ResetStateRecords();
    zone_ = MakeTexture(0.4f, 0.32f);
    leave_ = MakeTexture(0.15f, 0.08f);
    card_ = MakeTexture(0.15f, 0.17f);
    SetTripShopTextures(nullptr, &zone_, &leave_, &card_);
    savedModes_ = GetSettings()->unlockedModes;
    GetSettings()->unlockedModes = kFirstModes;
    PlayerCar& car = PlayerCarObject;
    car.model = 0;
    car.hull.SetMaximum(100.0f);
    for (uint8_t& t : car.mounts.mountType) t = 0;
    for (float& h : car.mounts.mountHealth) h = 0.0f;
    for (uint8_t& p : car.perks) p = 0;
    for (int32_t& s : car.stats) s = 0;
    car.fireRateFactor = 1.0f;
    const int characters[4] = {0, 5, kEmptySeatCharacter, kEmptySeatCharacter};
    for (int s = 0; s < 4; ++s) {
      SeatMember(s, characters[s]);
      car.crew[s].faceVariant = 0;
    }
    car.crew[0].weapon = 5;
    CurrentOptions.cardsSeenMask = 0;
    SetGameType(0);
    SetMoney(0);
    SetKillCredits(5000);
    ClearInput();
    ResetObservedUiSounds();
    PutScreenState(ScreenState::TripStartShop, ScreenState::TripStartShop, 0.0f);
    GameSrand(7);
  }
  void TearDown() override {
    ClearInput();
    SetTripShopTextures(nullptr, nullptr, nullptr, nullptr);
    GetSettings()->unlockedModes = savedModes_;
    HoldKillCreditsForSettings(-1);
    ScreenStates.Reset();
    ResetStateRecords();
  }

  static TripStartShopState& P() { return GetTripStartShopState(); }
  // Enters with these offers on the table (the deal's own are replaced).
  static void EnterWith(std::initializer_list<int> offers) {
    EnterTripStartShop();
    int i = 0;
    for (int o : offers) P().offers[i++] = o;
  }
  static void Key(int key) {
    SetKeyState(key, true);
    Frame();
    SetKeyState(key, false);
    Frame();
  }
  static void MouseDrag(float fx, float fy, float tx, float ty) { DragAcross(Frame, fx, fy, tx, ty); }
  static void DragOfferToCar(int i) {
    const BoxedSprite& c = P().offerCards[i];
    MouseDrag(c.x, c.y, P().dropZone.x, P().dropZone.y);
  }
  static int SettingsCredits() {
    Settings s{};
    WriteKillStats(s);
    return s.killCredits;
  }
  // The leave button clicked.
  static void ClickLeave() { ClickOn(Frame, P().leaveButton.x, P().leaveButton.y); }

  // The perk card, in place of the shop's seat card.
  TextureRecord zone_, leave_, card_;
  uint32_t savedModes_ = 0;
};

int Sum(const int32_t (&v)[4]) { return v[0] + v[1] + v[2] + v[3]; }
int CountMounts(const PlayerCar& car, int type) {
  int n = 0;
  for (uint8_t t : car.mounts.mountType) n += t == type;
  return n;
}

// Every perk's price, and what it does to the trip when it is applied alone.
TEST_F(TripStartShop, PerkTablePricesAndEffects) {
  using Check = std::function<bool(const PlayerCar&)>;
  const Passenger* d = &PlayerCarObject.crew[0];
  auto perkByte = [](int b) { return [b](const PlayerCar& c) { return c.perks[b] == 1; }; };
  struct Row {
    int perk;
    int price;
    Check effect;
  };
  const Row rows[] = {
      {0, 250, [](const PlayerCar& c) { return CountMounts(c, 1) + CountMounts(c, 3) == 2 && (CountMounts(c, 1) == 2 || CountMounts(c, 3) == 2); }},
      {1, 750, perkByte(5)},
      {2, 1000, [](const PlayerCar&) { return CurrentRun.moneyFactor == 1.1f; }},
      {3, 250, [](const PlayerCar&) { return GetTripStartShopState().pictureCardBought; }},
      {4, 500, [](const PlayerCar&) { return GetMoney() == 1000; }},
      {5, 1000, perkByte(0)},
      {6, 750, perkByte(4)},
      {7, 1000, perkByte(1)},
      {8, 1000, perkByte(3)},
      {9, 750, perkByte(7)},
      {10, 1000, perkByte(2)},
      {11, 750, perkByte(6)},
      {12, 500, [](const PlayerCar& c) { return CountMounts(c, 2) == 2; }},
      {13, 500, [](const PlayerCar& c) { return c.crew[1].weapon == 5 && c.crew[0].weapon == kNoWeapon && c.crew[1].active && c.crew[1].health == 100.0f; }},
      {14, 750, [](const PlayerCar& c) { return c.fireRateFactor == 1.1f; }},
      {15, 500, [](const PlayerCar&) { return GetSettings()->unlockedModes == (kFirstModes | (1u << 5)); }},
      {16, 500, [d](const PlayerCar&) { return d->item57Flag == 1; }},
      {17, 500, [](const PlayerCar&) { return GetHealUpgradeChance() == 1; }},
      {18, 6, [d](const PlayerCar&) { return d->faceVariant == 1; }},
      {19, 750, [d](const PlayerCar&) { return std::abs(d->health - 120.0f) < 1e-3f && std::abs(d->maxHealth - 120.0f) < 1e-3f; }},
      {20, 1000, [d](const PlayerCar&) { return std::set<int>{16, 3, 7, 19, 24, 10, 28, 26}.count(d->weapon) == 1; }},
      {21, 750, [d](const PlayerCar&) { return (d->spareWeapon >= 32 && d->spareWeapon <= 48 && d->spareWeapon != 41); }},
      {22, 500, [d](const PlayerCar&) { return Sum(d->stats) == 2; }},
      {23, 750, [d](const PlayerCar&) { return d->stats[1] == 1 && d->stats[2] == 1 && Sum(d->stats) == 2; }},
      {24, 750, [d](const PlayerCar&) { return d->stats[0] == 1 && d->stats[3] == 1 && Sum(d->stats) == 2; }},
      {25, 500, [](const PlayerCar&) { return HasSlotMachineLuck(); }},
      {26, 100, [](const PlayerCar&) { return GetTripStartShopState().rerollRequested; }},
      {27, 750, [](const PlayerCar& c) { return Sum(c.stats) == 1; }},
      {28, 1000, [](const PlayerCar& c) { return Sum(c.stats) == 2; }},
  };
  ASSERT_EQ(std::size(rows), static_cast<size_t>(kPerkCount));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.perk);
    TearDown();
    SetUp();
    EXPECT_EQ(GetPerkPrice(r.perk), r.price);
    EXPECT_FALSE(r.effect(PlayerCarObject)) << "already true before the perk";
    P().bought[0] = r.perk;
    ApplyTripPerks();
    EXPECT_TRUE(r.effect(PlayerCarObject));
  }
}

// The stats and levels stop at 4; the mounts stop when the eight slots are
// taken; the new passenger needs seat 1.
TEST_F(TripStartShop, PerkLimits) {
  PlayerCar& car = PlayerCarObject;
  for (int32_t& s : car.crew[0].stats) s = 4;
  for (int32_t& s : car.stats) s = 4;
  for (uint8_t& t : car.mounts.mountType) t = 5;
  const int bought[6] = {22, 23, 24, 28, 12, 0};
  for (int k = 0; k < 6; ++k) P().bought[k] = bought[k];
  ApplyTripPerks();
  EXPECT_EQ(Sum(car.crew[0].stats), 16);
  EXPECT_EQ(Sum(car.stats), 16);
  EXPECT_EQ(CountMounts(car, 5), 8);
  // One slot left: the second mount of a pair finds none.
  car.mounts.mountType[6] = 0;
  for (int& b : P().bought) b = kNoPerk;
  P().bought[0] = 12;
  ApplyTripPerks();
  EXPECT_EQ(car.mounts.mountType[6], 2);
  EXPECT_EQ(CountMounts(car, 2), 1);
  EXPECT_FLOAT_EQ(car.mounts.mountHealth[6], 100.0f);
  // A car without seat 1: the driver keeps his weapon.
  car.model = 30;
  P().bought[0] = 13;
  ApplyTripPerks();
  EXPECT_EQ(car.crew[0].weapon, 5);
  EXPECT_EQ(car.crew[1].weapon, kNoWeapon);
}

TEST_F(TripStartShop, ModeUnlockOrder) {
  const struct {
    uint32_t before;
    uint32_t after;
  } cases[] = {
      {kFirstModes, kFirstModes | 1u << 5},
      {kFirstModes | 1u << 5, kFirstModes | 1u << 5 | 1u << 2},
      {0x1FFFu & ~(1u << 11), 0x1FFFu},
      {0x1FFFu, 0x1FFFu},
  };
  for (const auto& c : cases) {
    GetSettings()->unlockedModes = c.before;
    UnlockNextGameMode();
    EXPECT_EQ(GetSettings()->unlockedModes, c.after) << std::hex << c.before;
  }
}

// The deal over many seeds: what each rule keeps off the table.
TEST_F(TripStartShop, DealKeepsRuledOutPerksOffTheTable) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::set<int> never;
  };
  const Case cases[] = {
      {"arcade: no money perks", [] { SetGameType(1); }, {2, 4}},
      {"no seat 1: no passenger", [] { PlayerCarObject.model = 30; }, {13, 0, 12}},
      {"a later car: no mounts", [] { PlayerCarObject.model = 5; }, {0, 12}},
      {"all cards seen: no card", [] { CurrentOptions.cardsSeenMask = 0x3FFF; }, {3}},
      {"all modes: no unlock", [] { GetSettings()->unlockedModes = 0x1FFFu; }, {15}},
      {"the tutorial car: no passenger, no re-roll", [] { PlayerCarObject.model = 75; }, {13, 26}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.setUp();
    std::set<int> seen;
    for (uint32_t seed = 0; seed < 300; ++seed) {
      GameSrand(seed);
      EnterTripStartShop();
      for (int o : P().offers) {
        ASSERT_TRUE(o >= 0 && o < kPerkCount);
        EXPECT_EQ(c.never.count(o), 0u) << "perk " << o << " seed " << seed;
        seen.insert(o);
      }
    }
    EXPECT_GE(seen.size(), 20u);
  }
  // Outside the arcade game the money perks are dealt.
  std::set<int> seen;
  for (uint32_t seed = 0; seed < 300; ++seed) {
    GameSrand(seed);
    SetGameType(0);
    EnterTripStartShop();
    seen.insert(std::begin(P().offers), std::end(P().offers));
  }
  EXPECT_EQ(seen.count(2) + seen.count(4), 2u);
}

TEST_F(TripStartShop, MouseDragBuysOnTheCarAndRefusesElsewhere) {
  EnterWith({5, 18, 26, 7, 8, 10});
  Frame();
  // Dropped beside the car: the card goes back, nothing is paid.
  MouseDrag(P().offerCards[1].x, P().offerCards[1].y, 0.1f, 0.9f);
  EXPECT_EQ(ObservedLastUiSound(), kRefusedSound);
  EXPECT_EQ(P().offers[1], 18);
  EXPECT_EQ(GetKillCredits(), 5000);
  // On the car: paid, taken off the table, on the car.
  DragOfferToCar(0);
  EXPECT_EQ(ObservedLastUiSound(), kPlacedSound);
  EXPECT_EQ(GetKillCredits(), 4000);
  EXPECT_EQ(P().offers[0], kNoPerk);
  EXPECT_EQ(P().bought[0], 5);
  EXPECT_NE(P().boughtCards[0].texture, nullptr);
  EXPECT_LE(P().boughtCards[0].y, 0.75f * 0.32f + 1e-6f);
  DragOfferToCar(2);
  EXPECT_EQ(GetKillCredits(), 3900);
  EXPECT_EQ(P().bought[1], 26);
  // Nothing applies before the leave button.
  EXPECT_EQ(PlayerCarObject.perks[0], 0);
  ClickLeave();
  EXPECT_EQ(PlayerCarObject.perks[0], 1);
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::RerollStop);
  EXPECT_EQ(ObservedLastUiSound(), kUiConfirmSound);
}

TEST_F(TripStartShop, KeyboardPurchaseEndsAtTheNextEnterOnTheCar) {
  EnterWith({5, 18, 26, 7, 8, 10});
  SetCursorPosition(0.05f, 0.95f);
  Frame();
  // Focus: right to offer 1, then Enter picks it up.
  Key(kRight);
  EXPECT_FLOAT_EQ(GetCursorX(), P().offerCards[1].x);
  Key(kEnter);
  EXPECT_EQ(ObservedLastUiSound(), kPickUpSound);
  EXPECT_EQ(GetTripShopDragTexture(), &card_);
  Frame();
  EXPECT_EQ(P().offers[1], 18) << "not dropped in the frame after the pick-up";
  // Up to the car, Enter drops it there.
  Key(kUp);
  EXPECT_EQ(P().navIndex, kPerkFocusCar);
  Key(kEnter);
  EXPECT_EQ(ObservedLastUiSound(), kPlacedSound);
  EXPECT_EQ(P().bought[0], 18);
  EXPECT_EQ(GetKillCredits(), 4994);
  EXPECT_EQ(GetTripShopDragTexture(), nullptr);
  // Down from the car to the middle offer, left, then down to the leave button and Enter.
  Key(kDown);
  EXPECT_EQ(P().navIndex, 1);
  Key(kLeft);
  EXPECT_EQ(P().navIndex, 0);
  Key(kDown);
  Key(kDown);
  EXPECT_EQ(P().navIndex, kPerkFocusLeave);
  Key(kEnter);
  EXPECT_EQ(PlayerCarObject.crew[0].faceVariant, 1);
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::Driving);
}

TEST_F(TripStartShop, EscapeAfterTwoPurchasesRestoresTheCreditsAndAppliesNothing) {
  EnterWith({5, 7, 26, 8, 10, 11});
  Frame();
  DragOfferToCar(0);
  DragOfferToCar(1);
  ASSERT_EQ(GetKillCredits(), 3000);
  EXPECT_EQ(SettingsCredits(), 5000) << "a quit now keeps the credits of the entry";
  Key(kEscape);
  EXPECT_EQ(GetKillCredits(), 5000);
  EXPECT_EQ(SettingsCredits(), 5000);
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::MainMenu);
  for (uint8_t p : PlayerCarObject.perks) EXPECT_EQ(p, 0);
}

TEST_F(TripStartShop, TheSettingsKeepTheSpentCreditsOnceThePerksApply) {
  EnterWith({5, 7, 26, 8, 10, 11});
  Frame();
  DragOfferToCar(0);
  EXPECT_EQ(SettingsCredits(), 5000);
  ClickLeave();
  EXPECT_EQ(SettingsCredits(), 4000);
}

// The opening check: with nothing the credits cover, the shop leaves on its
// first frame; the mode unlock counts at 250 there but costs 500.
TEST_F(TripStartShop, OpeningCheck) {
  const struct {
    int credits;
    int offers[6];
    int state;
  } cases[] = {
      {5, {18, 5, 7, 8, 10, 2}, ScreenState::Driving},           // the cheapest costs 6
      {6, {18, 5, 7, 8, 10, 2}, ScreenState::TripStartShop},     // 6 covers it
      {300, {15, 5, 7, 8, 10, 2}, ScreenState::TripStartShop},   // the unlock at 250
      {240, {15, 5, 7, 8, 10, 2}, ScreenState::Driving},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.credits);
    PutScreenState(ScreenState::TripStartShop, ScreenState::TripStartShop, 0.0f);
    SetKillCredits(c.credits);
    EnterWith({c.offers[0], c.offers[1], c.offers[2], c.offers[3], c.offers[4], c.offers[5]});
    Frame();
    EXPECT_EQ(GetRequestedScreenState(), c.state);
  }
  // 300 credits with the unlock: the shop stays, shows 500 and refuses the drag.
  PutScreenState(ScreenState::TripStartShop, ScreenState::TripStartShop, 0.0f);
  SetKillCredits(300);
  EnterWith({15, 5, 7, 8, 10, 2});
  Frame();
  ResetObservedUiSounds();
  SetCursorPosition(P().offerCards[0].x, P().offerCards[0].y);
  Frame();
  EXPECT_EQ(P().hoveredPrice, 500);
  EXPECT_EQ(P().hoveredAffordableOffer, -1);
  EXPECT_FLOAT_EQ(P().offerCards[0].colour[3], 0.33f);
  SetMouseButtonState(0, true);
  Frame();
  EXPECT_EQ(GetTripShopDragTexture(), nullptr);
  EXPECT_EQ(ObservedUiSoundRequestCount(), 0) << "no pick-up";
  SetMouseButtonState(0, false);
  Frame();
  EXPECT_EQ(GetKillCredits(), 300);
  EXPECT_EQ(P().bought[0], kNoPerk);
}

// A saved trip to erase, in a folder of its own.
class TripStartShopSave : public TripStartShop {
 protected:
  void SetUp() override {
    TripStartShop::SetUp();
    char tmpl[] = "/tmp/gv_perk_shop_XXXXXX";
    root_ = ::mkdtemp(tmpl);
    ::setenv("APPDATA", root_.c_str(), 1);
    ResetSaveDataForTest();
    InitSaveData();
    SaveGameNow();
    PutScreenState(ScreenState::TripStartShop, ScreenState::TripStartShop, 0.0f);
  }
  void TearDown() override {
    ResetSaveDataForTest();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
    TripStartShop::TearDown();
  }
  std::string root_;
};

TEST_F(TripStartShopSave, TheOpeningLeaveErasesTheOldTrip) {
  ASSERT_TRUE(IsSavedGameValid());
  SetKillCredits(0);
  EnterTripStartShop();
  Frame();
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::Driving);
  EXPECT_FALSE(IsSavedGameValid());
}

// A card bought: the reveal follows with an unseen card marked seen, the old
// trip is gone, and the reveal's way out leads on to the re-roll stop bought
// with it (the road without it).
TEST_F(TripStartShopSave, ACardLeadsThroughTheRevealIntoTheTrip) {
  ASSERT_TRUE(IsSavedGameValid());
  CurrentOptions.cardsSeenMask = 0x3FFF & ~(1 << 9);
  EnterWith({3, 26, 7, 8, 10, 11});
  Frame();
  DragOfferToCar(0);
  DragOfferToCar(1);
  ClickLeave();
  EXPECT_EQ(GetScreenState(), ScreenState::PictureCardReveal);
  EXPECT_EQ(CurrentOptions.cardsSeenMask, 0x3FFF);
  EXPECT_FALSE(IsSavedGameValid());
  // The reveal's exit.
  LeaveTripStartShop();
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::RerollStop);
  // The tutorial car goes to its picture page.
  PlayerCarObject.model = 75;
  LeaveTripStartShop();
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::PictureSequence);
  EXPECT_EQ(GetPictureSequencePage(), 2);
  EXPECT_EQ(GetPictureSequenceReturn(), ScreenState::Driving);
}

}  // namespace
}  // namespace trip_start_shop_test
