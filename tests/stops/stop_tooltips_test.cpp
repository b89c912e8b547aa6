// The stops' tooltip rule: which widget under the cursor gives which tooltip
// in each category of the shop, the S.W.! and !@#$ copies over their own
// widgets, where the tooltip goes beside its widget, the weapon-bonus line,
// character 17's voice (heard on the null audio driver, with the tooltips
// hidden too), the shop's hover tints and the car-repair lesson's prices.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/game_interface.h"
#include "trip/game_state.h"
#include "trip/options_state.h"
#include "engine/input/input.h"
#include "engine/render/paint_surface.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "driving/hud_state.h"
#include "economy/shop_catalogue.h"
#include "stops/shop_screen.h"
#include "economy/shop_stock.h"
#include "stops/stop_tooltips.h"
#include "stops/sw_stop.h"
#include "tests/support/stop_fixture.h"
#include "tests/support/audio_reads.h"
#include "tests/support/screen_states.h"
#include "tuning/tuning.h"
#include "trip/trip_state.h"
#include "trip/tutorial_state.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace stop_tooltips_test {
namespace {

using namespace stoptest;

void Box(BoxedSprite& w, TextureRecord* t, float x, float y) {
  w.texture = t;
  w.x = x;
  w.y = y;
  w.FitBoxToTexture();
}

class StopTooltips : public StopScreenTest<UpdateShopScreen> {
 protected:
  void SetUp() override {
    ResetGameState();
    PlayerCar& car = PlayerCarObject;
    car.looks.lookSurface = nullptr;
    SeatCrew({0, 4, 17, 9});
    const int weapons[4] = {3, kNoWeapon, 5, 9};
    for (int s = 0; s < 4; ++s) car.crew[s].weapon = weapons[s];
    car.crew[1].item57Flag = 1;
    car.crew[2].spareWeapon = 37;
    car.crew[3].upgradeLevel = 3;  // three damage steps
    car.seats.seatModule[2] = 7;
    ClearShopOffers();
    Passenger& offer = ShopOfferedPassenger;
    offer.active = 1;
    offer.dead = 0;
    offer.health = offer.maxHealth = 80.0f;
    offer.character = 12;
    const int shelf[9] = {0, 6, 22, 37, 17, 57, 12, 22, 4};
    for (int k = 0; k < 9; ++k) SetShelfItem(k, shelf[k]);
    SetServiceSlot(0, 1);
    SetServiceSlot(1, 5);
    SetServiceSlot(2, kNoService);
    SetSeatModuleOffer(0, 0);
    SetSeatModuleOffer(1, 11);
    SetSeatModuleOffer(2, 12);
    OpenShopScreen();
  }
  void TearDown() override {
    CloseShopScreen();
    PlayerCarObject.looks.lookSurface = nullptr;
    ShopOfferedPassenger.active = 0;
    ResetGameState();
  }

  // The cursor on (x, y) for a frame, then the mask: the widgets laid out for it.
  static void At(int mask, float x, float y) {
    SetShopCategoryMask(mask);
    SetCursorPosition(x, y);
    Frame();
    Frame();
  }
  static ShopWidgets& W() { return GetShopScreenState().w; }

  // 32 by 40 pixels: a small car.
  TextureRecord body_ = MakeTexture(0.025f, 0.05f);
  PaintSurface look_;
};

// Each widget under the cursor gives its own tooltip in the categories that
// show it, and none in the others; a member's badges place theirs beside the
// member's card.
TEST_F(StopTooltips, TheShopsCandidatesByMask) {
  look_.texture = &body_;
  PlayerCarObject.looks.lookSurface = &look_;
  using Widget = std::function<const BoxedSprite&()>;
  struct Case {
    const char* what;
    int mask;
    Widget widget;
    float dx;  // off the widget's centre
    int number;
    Widget element;  // the widget the tooltip is placed beside
  };
  auto shelf = [](int k) { return Widget([k]() -> const BoxedSprite& { return W().shelf[k]; }); };
  auto card = [](int s) { return Widget([s]() -> const BoxedSprite& { return W().seatCard[s]; }); };
  const Widget none;
  const Case cases[] = {
      {"the heals tab in the menu", 64, [] () -> const BoxedSprite& { return W().tab[0]; }, 0, 235, {}},
      {"the seat-module tab", 64, [] () -> const BoxedSprite& { return W().tab[1]; }, 0, 234, {}},
      {"the second-weapon tab", 64, [] () -> const BoxedSprite& { return W().tab[5]; }, 0, 236, {}},
      {"the car tab", 64, [] () -> const BoxedSprite& { return W().tab[3]; }, 0, 239, {}},
      {"the show-all button", 64, [] () -> const BoxedSprite& { return W().showAll; }, 0, 240, {}},
      {"the offered passenger", 0x01, [] () -> const BoxedSprite& { return W().offerCard; }, 0, 12, {}},
      {"the offered passenger off its page", 0x10, [] () -> const BoxedSprite& { return W().offerCard; }, 0, -1, {}},
      {"a primary weapon on the shelf", 0x10, shelf(2), 0, 18 + 22, {}},
      {"a crew upgrade is not a weapon", 0x10, shelf(1), 0, -1, {}},
      {"a crew upgrade on its page", 0x04, shelf(1), 0, 18 + 6, {}},
      {"a car upgrade on the car's page", 0x08, shelf(0), 0, 18 + 0, {}},
      {"every item shows with show-all", 63, shelf(5), 0, 18 + 57, {}},
      {"a heal on the passengers' page", 0x01, [] () -> const BoxedSprite& { return W().service[0]; }, 0, 95 + 1, {}},
      {"a heal is no car service", 0x08, [] () -> const BoxedSprite& { return W().service[0]; }, 0, -1, {}},
      {"the repair on the car's page", 0x08, [] () -> const BoxedSprite& { return W().service[1]; }, 0, 95 + 5, {}},
      {"a seat-module offer", 0x02, [] () -> const BoxedSprite& { return W().moduleOffer[2]; }, 0, 101 + 12, {}},
      {"the car badge", 0x08, [] () -> const BoxedSprite& { return W().carBadge; }, 0, 146, {}},
      {"the car picture", 0x08, [] () -> const BoxedSprite& { return W().carPicture; }, 0, 147, {}},
      {"the car picture in the menu", 64, [] () -> const BoxedSprite& { return W().carPicture; }, 0, 147, {}},
      {"a seat tile beside the card", 0x10, [] () -> const BoxedSprite& { return W().seatTile[1]; }, 0.052f, 148, {}},
      {"a seat card", 0x10, card(1), 0, 216 + 4, {}},
      {"character 17's seat card", 0x20, card(2), 0, 233, {}},
      {"no seat column on the car's page", 0x08, card(1), 0, -1, {}},
      {"a primary weapon badge", 0x10, [] () -> const BoxedSprite& { return W().primaryBadge[0]; }, 0, 150 + 3, card(0)},
      {"a second weapon badge", 0x20, [] () -> const BoxedSprite& { return W().secondBadge[2]; }, 0, 150 + 37, card(2)},
      {"an extra-item badge", 0x01, [] () -> const BoxedSprite& { return W().extraBadge[1]; }, 0, 149, card(1)},
      {"a seat-module badge", 0x02, [] () -> const BoxedSprite& { return W().moduleBadge[2]; }, 0, 101 + 7, {}},
      {"an empty seat-module badge", 0x10, [] () -> const BoxedSprite& { return W().moduleBadge[1]; }, 0, 101, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    At(c.mask, 0.5f, 0.5f);
    const BoxedSprite& w = c.widget();
    ASSERT_NE(w.texture, nullptr);
    At(c.mask, w.x + c.dx, w.y);
    const TooltipHit hit = FindShopTooltip();
    EXPECT_EQ(hit.number, c.number);
    if (c.number >= 0) {
      EXPECT_EQ(hit.element, c.element ? &c.element() : &w);
    }
  }
  // Nothing under the cursor, nothing shown.
  At(0x10, 0.3f, 0.95f);
  EXPECT_EQ(FindShopTooltip().number, -1);
}

// The shelf's bottom middle slot has its tooltip above it; the weapon-bonus
// word comes with a primary weapon badge only.
TEST_F(StopTooltips, TheBottomMiddleShelfSlotAndTheWeaponBonus) {
  At(0x10, W().shelf[7].x, W().shelf[7].y);
  TooltipHit hit = FindShopTooltip();
  EXPECT_EQ(hit.number, 18 + 22);
  EXPECT_TRUE(hit.above);
  At(0x10, W().shelf[2].x, W().shelf[2].y);
  EXPECT_FALSE(FindShopTooltip().above);
  At(0x10, W().primaryBadge[3].x, W().primaryBadge[3].y);
  hit = FindShopTooltip();
  EXPECT_EQ(hit.number, 150 + 9);
  EXPECT_TRUE(hit.weaponBonus);
  EXPECT_EQ(hit.upgradeLevel, 3);
  At(0x10, W().seatCard[3].x, W().seatCard[3].y + 0.05f);
  hit = FindShopTooltip();
  EXPECT_EQ(hit.number, 216 + 9);
  EXPECT_FALSE(hit.weaponBonus);
}

// A seat column laid out by a stop of its own (the !@#$ copy): the badges win
// over the card, the card over the tile; a dead member shows no extra item and
// no module; an empty seat's card and an absent member's tile show nothing.
TEST_F(StopTooltips, AStopsOwnSeatColumn) {
  SeatColumnWidgets col;
  for (int s = 0; s < 4; ++s) {
    const float y = 0.15f + 0.22f * static_cast<float>(s);
    Box(col.seatTile[s], &tile_, 0.6f, y);
    Box(col.seatCard[s], &card_, 0.6f, y);
    Box(col.primaryBadge[s], PlayerCarObject.crew[s].weapon != kNoWeapon ? &badge_ : nullptr, 0.57f, y - 0.05f);
    Box(col.secondBadge[s], &badge_, 0.57f, y + 0.05f);
    Box(col.extraBadge[s], &badge_, 0.63f, y + 0.05f);
    col.moduleBadge[s].texture = &icon_;
    col.moduleBadge[s].x = 0.68f;
    col.moduleBadge[s].y = y;
    col.moduleBadge[s].FitBoxToTextureScaled(0.5f, 0.5f);
  }
  Box(col.secondBadge[0], nullptr, 0.57f, 0.2f);
  PlayerCar& car = PlayerCarObject;
  struct Case {
    const char* what;
    std::function<void()> change;
    const BoxedSprite* widget;
    float dx;
    int number;
    const BoxedSprite* element;
  } const cases[] = {
      {"the tile", [] {}, &col.seatTile[1], 0.053f, 148, &col.seatTile[1]},
      {"an absent member's tile", [&] { car.crew[1].active = 0; }, &col.seatTile[1], 0.053f, -1, nullptr},
      {"the card", [] {}, &col.seatCard[1], 0, 216 + 4, &col.seatCard[1]},
      {"an empty seat's card", [&] { car.crew[1].character = kEmptySeatCharacter; }, &col.seatCard[1], 0.03f, 148,
       &col.seatTile[1]},
      {"the primary badge", [] {}, &col.primaryBadge[3], 0, 150 + 9, &col.seatCard[3]},
      {"no weapon, no badge: the card", [] {}, &col.primaryBadge[1], 0, 216 + 4, &col.seatCard[1]},
      {"the second badge", [] {}, &col.secondBadge[2], 0, 150 + 37, &col.seatCard[2]},
      {"the extra item", [] {}, &col.extraBadge[1], 0, 149, &col.seatCard[1]},
      {"a dead member's extra item", [&] { car.crew[1].dead = 1; }, &col.extraBadge[1], 0, 216 + 4, &col.seatCard[1]},
      {"the module badge", [] {}, &col.moduleBadge[2], 0, 101 + 7, &col.moduleBadge[2]},
      {"a dead member's module badge", [&] { car.crew[2].dead = 1; }, &col.moduleBadge[2], 0, -1, nullptr},
      {"a seat the car lacks", [&] { car.model = 9; }, &col.seatCard[3], 0, -1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Passenger saved[2] = {car.crew[1], car.crew[2]};
    const int model = car.model;
    c.change();
    const TooltipHit hit = FindSeatColumnTooltip(col, c.widget->x + c.dx, c.widget->y);
    EXPECT_EQ(hit.number, c.number);
    EXPECT_EQ(hit.element, c.element);
    car.crew[1] = saved[0];
    car.crew[2] = saved[1];
    car.model = model;
  }
}

// The S.W.! copy: its offers first (a bought one shows nothing), then its seat
// column.
TEST_F(StopTooltips, TheSwStopsOffersThenItsSeatColumn) {
  SwStopState& sw = GetSwStopState();
  sw = SwStopState{};
  sw.offers[0] = 70;
  sw.offers[1] = kSwEmptyOffer;
  Box(sw.w.offer[0], &icon_, 0.5f, 0.3f);
  Box(sw.w.offer[1], &icon_, 0.5f, 0.5f);
  Box(sw.w.seatCard[2], &card_, 0.06f, 0.5f);
  struct Case {
    float x, y;
    int number;
  } const cases[] = {{0.5f, 0.3f, 18 + 70}, {0.5f, 0.5f, -1}, {0.06f, 0.5f, 233}, {0.3f, 0.3f, -1}};
  for (const Case& c : cases) {
    sw.cursorX = c.x;
    sw.cursorY = c.y;
    EXPECT_EQ(FindSwTooltip().number, c.number) << c.x << ", " << c.y;
  }
  sw = SwStopState{};
}

// Right of the element, else left of it, else below it; then kept on the
// screen; the shelf's bottom middle slot above it.
TEST(TooltipPlacement, BesideTheElementAndOnTheScreen) {
  TextureRecord element = MakeTexture(0.1f, 0.1f);
  struct Case {
    const char* what;
    float ex, ey, tw, th;
    float x, y;
  } const cases[] = {
      {"right of it", 0.5f, 0.5f, 0.3f, 0.16f, 0.5f + 0.05f + 0.165f, 0.5f},
      {"at the right edge: left of it", 0.9f, 0.5f, 0.3f, 0.16f, 0.9f - 0.05f - 0.165f, 0.5f},
      {"no room either side: below it", 0.3f, 0.4f, 0.9f, 0.16f, 0.3f, 0.4f + 0.05f + 0.088f},
      {"near the bottom: pushed up", 0.5f, 0.95f, 0.3f, 0.16f, 0.715f, 1.0f - 0.088f},
      {"near the top: pushed down", 0.5f, 0.03f, 0.3f, 0.16f, 0.715f, 0.088f},
      {"below, and pushed up from the bottom", 0.3f, 0.9f, 0.9f, 0.16f, 0.3f, 1.0f - 0.088f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxedSprite e;
    Box(e, &element, c.ex, c.ey);
    float x = 0.0f, y = 0.0f;
    PlaceTooltip(e, c.tw, c.th, &x, &y);
    EXPECT_NEAR(x, c.x, 1e-5f);
    EXPECT_NEAR(y, c.y, 1e-5f);
  }
  BoxedSprite slot;
  Box(slot, &element, 0.488f, 0.63f);
  float x = 0.0f, y = 0.0f;
  PlaceTooltipAbove(slot, 0.16f, &x, &y);
  EXPECT_NEAR(x, 0.488f, 1e-6f);
  EXPECT_NEAR(y, 0.63f - 0.05f - 0.088f, 1e-6f);
}

TEST(TooltipBonusLine, DamageAndSpeedStepsOfFivePercent) {
  struct Case {
    int32_t word;
    const char* line;
  } const cases[] = {
      {3, "Damage +15%"},
      {3 | (2 << 8), "Damage +15%, Speed +10%"},
      {4 << 8, "Speed +20%"},
      {0, ""},
      {20 | (20 << 8), "Damage +100%, Speed +100%"},
      {1 | (7 << 16), "Damage +5%"},  // only the two low bytes count
  };
  for (const Case& c : cases) {
    char line[64] = "x";
    FormatWeaponBonusLine(c.word, line, sizeof line);
    EXPECT_STREQ(line, c.line) << c.word;
  }
}

// The hover tints: add-colour (the pulse tint at a quarter) on offers and
// cards, colour (the pulse tint) on badges and modules; nothing while the
// button is held; the tutorial's pulses on what its lesson may use.
TEST_F(StopTooltips, TheShopsHoverTints) {
  // A game clock where the pulse is not 0.
  InitFrameTimer();
  UseFixedFrameSteps(1.0f / 32.0f);
  for (int i = 0; i < 3; ++i) TickFrameTimer();
  UseFixedFrameSteps(0.0f);
  const float p = std::fabs(std::sin(GetGameTime() * kUiPulseRate() * 4.0f));
  ASSERT_GT(p, 0.1f);
  const float colour[3] = {kPulseTintRed() * p, kPulseTintGreen() * p, kPulseTintBlue() * p};
  const float add[3] = {colour[0] * 0.25f, colour[1] * 0.25f, colour[2] * 0.25f};
  auto tinted = [](const BoxedSprite& w, const float* c, bool asAdd) {
    for (int i = 0; i < 3; ++i)
      if (std::fabs((asAdd ? w.addColour[i] : w.colour[i]) - c[i]) > 1e-4f) return false;
    return true;
  };
  auto plain = [](const BoxedSprite& w) {
    for (int i = 0; i < 3; ++i)
      if (w.addColour[i] != 0.0f || w.colour[i] != 1.0f) return false;
    return true;
  };
  struct Case {
    const char* what;
    int mask;
    BoxedSprite* widget;
    bool asAdd;
    bool lit;
  } const cases[] = {
      {"an open shelf item", 0x10, &W().shelf[2], true, true},
      {"a closed shelf item", 0x10, &W().shelf[1], true, false},
      {"a usable heal", 0x01, &W().service[0], true, true},
      {"a heal on the car's page", 0x08, &W().service[0], true, false},
      {"a module offer", 0x02, &W().moduleOffer[1], false, true},
      {"the offer card", 0x01, &W().offerCard, true, true},
      {"a primary badge", 0x10, &W().primaryBadge[0], false, true},
      {"an extra-item badge", 0x10, &W().extraBadge[1], false, true},
      {"a seat card", 0x10, &W().seatCard[1], true, true},
      {"a seat-module badge", 0x02, &W().moduleBadge[2], false, true},
      {"an empty seat-module badge", 0x02, &W().moduleBadge[1], false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    At(c.mask, 0.5f, 0.97f);
    At(c.mask, c.widget->x, c.widget->y);
    if (c.lit)
      EXPECT_TRUE(tinted(*c.widget, c.asAdd ? add : colour, c.asAdd));
    else
      EXPECT_TRUE(plain(*c.widget));
  }
  // A badge under the cursor keeps its card plain.
  At(0x10, W().primaryBadge[0].x, W().primaryBadge[0].y);
  EXPECT_TRUE(plain(W().seatCard[0]));
  // Held button: nothing.
  At(0x10, W().shelf[2].x, W().shelf[2].y);
  SetMouseButtonState(0, true);
  Frame();
  EXPECT_TRUE(plain(W().shelf[2]));
  SetMouseButtonState(0, false);
  Frame();
  // The tutorial's lesson: every open shelf item, usable service and module
  // offer, and at its step 20 the driver's weapon, wherever the cursor is.
  PlayerCarObject.model = 75;
  Tutorial.active = 1;
  Tutorial.step = 20;
  At(0x10, 0.3f, 0.97f);
  EXPECT_TRUE(tinted(W().shelf[2], add, true));
  EXPECT_TRUE(tinted(W().shelf[3], add, true));
  EXPECT_TRUE(plain(W().shelf[1]));
  EXPECT_TRUE(tinted(W().moduleOffer[1], colour, false));
  EXPECT_TRUE(tinted(W().primaryBadge[0], colour, false));
  Tutorial.step = 19;
  Frame();
  EXPECT_FALSE(tinted(W().primaryBadge[0], colour, false));
  // Off the shop screen the highlights do nothing.
  Tutorial.active = 0;
  PutScreenState(ScreenState::WsStop, ScreenState::WsStop, 0.0f);
  At(0x10, W().shelf[2].x, W().shelf[2].y);
  EXPECT_TRUE(plain(W().shelf[2]));
}

// The car-repair lesson raises a price factor of 0.4 to 0.5 and the money to
// the 50 % repair's price at that factor.
TEST_F(StopTooltips, TheCarRepairLessonWithThirtyMoneyAndFactorZeroPointFour) {
  SetPriceFactors(0.4f, 0.4f);
  SetMoney(30);
  StartCarRepairLesson();
  EXPECT_FLOAT_EQ(GetBuyPriceFactor(), 0.5f);
  EXPECT_FLOAT_EQ(GetSalePriceFactor(), 0.5f);
  EXPECT_EQ(GetMoney(), 50);
  EXPECT_EQ(GetServiceSlot(0), 5);
  EXPECT_EQ(GetShopCategoryMask(), kCategoryCarUpgrades);
}

// Character 17's voice on the null audio driver: heard when the cursor comes
// onto his card or onto his offer card, also with the tooltips hidden; not for
// another member; in the W.S! copy only while the shop's mask shows the crew.
class TooltipVoice : public StopTooltips {
 protected:
  void SetUp() override {
    StopTooltips::SetUp();
    setenv("ALSOFT_DRIVERS", "null", 0);
    SetWindowFocus(true);
    ClearPaused();
    StartAudio();
    ASSERT_TRUE(IsAudioReady());
    for (int i = 0; i < 2000000 && !IsSoundDecodingDone(); ++i) std::this_thread::yield();
    ASSERT_TRUE(IsSoundDecodingDone());
    GameSrand(5);
  }
  void TearDown() override {
    ShutDownAudio();
    StopTooltips::TearDown();
  }
  static int Voices() {
    int n = 0;
    for (int i = 0; i < 32; ++i) {
      const SoundSlotView s = ReadSoundSlot(i);
      if (s.sound == kTrainerVoiceSound && s.owner == &PlayerCarObject) ++n;
    }
    return n;
  }
  static void Silence() {
    StopOwnedSound(kTrainerVoiceSound, &PlayerCarObject);
    ASSERT_EQ(Voices(), 0);
  }
  static void Hover(int mask, const BoxedSprite& w) {
    At(mask, w.x, w.y);
    DrawShopTooltip();
  }
};

TEST_F(TooltipVoice, CharacterSeventeensTooltipsSpeak) {
  struct Case {
    const char* what;
    bool hidden;
    int mask;
    int seat;  // -1: the offer card
    int offerCharacter;
    int voices;
  } const cases[] = {
      {"his seat card", false, 0x10, 2, 12, 1},
      {"his seat card, tooltips hidden", true, 0x10, 2, 12, 1},
      {"another member's card", false, 0x10, 1, 12, 0},
      {"his offer card", false, 0x01, -1, 17, 1},
      {"another offer card", false, 0x01, -1, 12, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CurrentOptions.hideStatBoxes = c.hidden ? 1 : 0;
    ShopOfferedPassenger.character = c.offerCharacter;
    At(c.mask, 0.5f, 0.97f);
    DrawShopTooltip();
    ASSERT_NO_FATAL_FAILURE(Silence());
    Hover(c.mask, c.seat < 0 ? W().offerCard : W().seatCard[c.seat]);
    EXPECT_EQ(Voices(), c.voices);
    // Staying on it does not speak again.
    ASSERT_NO_FATAL_FAILURE(Silence());
    Hover(c.mask, c.seat < 0 ? W().offerCard : W().seatCard[c.seat]);
    EXPECT_EQ(Voices(), 0);
  }
  CurrentOptions.hideStatBoxes = 0;
  // The W.S! copy reads the shop's mask: the car's page keeps him quiet.
  PutScreenState(ScreenState::WsStop, ScreenState::WsStop, 0.0f);
  const BoxedSprite card = W().seatCard[2];
  for (int mask : {0x08, 0x40}) {
    SetShopCategoryMask(mask);
    DrawWsTooltip(0.5f, 0.97f);
    ASSERT_NO_FATAL_FAILURE(Silence());
    DrawWsTooltip(card.x, card.y);
    EXPECT_EQ(Voices(), mask == 0x40 ? 1 : 0) << mask;
    EXPECT_EQ(GetShopScreenState().cursorX, card.x) << "the W.S! cursor becomes the shop's";
  }
}

}  // namespace
}  // namespace stop_tooltips_test
