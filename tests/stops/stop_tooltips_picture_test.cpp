// The stops' tooltips and the tutorial's ghost hints drawn headless from the
// generated pack's pictures, written under the build folder's test-output/
// (names ending _base in the base edition): the shop's primary weapons with the
// cursor on seat 3's weapon and its bonus line, a seat-module offer at the
// right edge with its tooltip on its left, the S.W.! and W.S! stops with their
// tooltips, the car's tooltips beside the counter, and a ghost hint half way. Each frame is checked where a fault would
// show: the tooltip hidden by the option while its fade runs on, the fade
// starting again on another widget, the ghost's place, strength and tint, and
// which hint draws under which condition.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/assets/asset_directory_data.h"
#include "engine/assets/asset_pack.h"
#include "engine/core/frame_timer.h"
#include "engine/edition.h"
#include "driving/hud_state.h"
#include "stops/shop_screen_draw.h"
#include "trip/options_state.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/paint_surface.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "cars/vehicle_texture_bank.h"
#include "trip/name_tables.h"
#include "economy/shop_catalogue.h"
#include "stops/shop_screen.h"
#include "economy/shop_stock.h"
#include "stops/stop_tooltips.h"
#include "stops/sw_stop.h"
#include "stops/ws_stop.h"
#include "tests/support/hud_fixture.h"
#include "tests/support/screen_states.h"
#include "tests/support/stop_picture.h"
#include "tests/render/render_test_support.h"
#include "tuning/tuning.h"
#include "stops/texture_loaders.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace stop_tooltips_picture_test {
namespace {

// The first rows of the loaders drawn from, in the asset directory.
constexpr int kTooltipFirstRow = 1;
constexpr int kVehicleFirstRow = 1913;
constexpr int kHudFirstRow = 2803;
constexpr int kShopFirstRow = 3846;
constexpr int kWsFirstRow = 4390;
constexpr int kSwStopRow = 4434;

constexpr float kDt = 1.0f / 60.0f;
// Frames that take the fade from 0 to 1 (1.5 a second).
constexpr int kFullFade = 45;

// The game clock at `seconds` (a multiple of 1/32 s).
void SetGameClock(float seconds) {
  InitFrameTimer();
  UseFixedFrameSteps(1.0f / 32.0f);
  for (int i = 0; i < static_cast<int>(seconds * 32.0f + 0.5f); ++i) TickFrameTimer();
  UseFixedFrameSteps(0.0f);
  SetFrameDelta(kDt);
}

// The sum of every channel of every pixel: the ink on a black frame.
double Ink(const rt::Frame& f) {
  double sum = 0.0;
  for (uint32_t c : f.pixels) sum += rt::R(c) + rt::G(c) + rt::B(c);
  return sum;
}

class StopTooltipPicture : public stoppicture::StopPicture<StopTooltipPicture> {
 public:
  static void LoadRows() {
    FillRowsUpTo(kTooltipFirstRow);
    LoadTooltipTextures();
    FillRowsUpTo(kVehicleFirstRow);
    LoadVehicleTextures();
    FillRowsUpTo(kHudFirstRow);
    LoadHudTextures();
    FillRowsUpTo(kShopFirstRow);
    LoadShopTextures();
    FillRowsUpTo(kWsFirstRow);
    LoadWsStopTextures();
    FillRowsUpTo(kSwStopRow);
    LoadSwStopTextures();
  }
  // The first tooltip picture made, and none past the table's end.
  static bool PicturesMade() { return GetTooltipTexture(0) != nullptr && GetTooltipTexture(240) == nullptr; }

 protected:
  void SetUpStop() override {
    ResetShopScreen();
    PutScreenState(ScreenState::Shop, ScreenState::Shop, 1.0f);
    SetPriceFactors(1.0f, 1.0f);
    SetStageNumber(2);
    SetMoney(4270);
    SetGameClock(0.25f);
    SetUpCrew();
  }
  void TearDown() override {
    CurrentOptions.hideStatBoxes = 0;
    PlayerCarObject.looks.lookSurface = nullptr;
    ResetShopScreen();
    GetSwStopState() = SwStopState{};
    GetWsStopState() = WsStopState{};
    ApplyBakedTuningValues();
    HudScene::TearDown();
  }

  // Four named members; seat 3's weapon carries three damage steps.
  static void SetUpCrew() {
    PlayerCar& car = PlayerCarObject;
    car.model = 1;
    const int characters[4] = {0, 5, 17, 9};
    const int weapons[4] = {3, 12, 21, 6};
    const char* names[4] = {"Ada", "Bram", "Cleo", "Dex"};
    for (int s = 0; s < 4; ++s) {
      Seat(car, s, characters[s], 100.0f);
      car.seat[s] = &car.crew[s];
      Passenger& m = car.crew[s];
      m.weapon = weapons[s];
      m.spareWeapon = kNoWeapon;
      m.upgradeLevel = 0;
      m.item57Flag = 0;
      for (int32_t& st : m.stats) st = 1;
      m.namePrefix = nullptr;
      m.firstName = names[s];
      m.secondName = nullptr;
      car.seats.seatModule[s] = 0;
    }
    car.crew[3].upgradeLevel = 3;
    car.crew[1].spareWeapon = 37;
    const int shelf[9] = {0, 6, 22, 37, 17, 22, 12, 24, 4};
    for (int k = 0; k < 9; ++k) SetShelfItem(k, shelf[k]);
    SetServiceSlot(0, 1);
    SetServiceSlot(1, 5);
    SetServiceSlot(2, 6);
    for (int k = 0; k < 3; ++k) SetSeatModuleOffer(k, 10 + k);
    NoteShopOfferAtEntry();
    SaveShopState();
  }

  static void ShopFrame() {
    UpdateShopScreen();
    ClearFrameInput();
  }
  // The whole shop screen, `frames` times (the tooltip's fade grows with each).
  void DrawShop(int frames) {
    for (int i = 0; i < frames; ++i) {
      ShopFrame();
      BeginFrame();
      DrawShopScreen();
    }
    frame_ = rt::ReadScene();
    ASSERT_GT(frame_.width, 0);
  }
  // The shop's tooltip alone on a black frame.
  void DrawShopTooltipAlone(int frames) {
    for (int i = 0; i < frames; ++i) {
      ShopFrame();
      BeginFrame();
      ClearTargetBlack();
      DrawShopTooltip();
    }
    frame_ = rt::ReadScene();
    ASSERT_GT(frame_.width, 0);
  }

  // Pixels of a box near a colour (0..1 channels).
  int Near(float x0, float y0, float x1, float y1, float r, float g, float b) const {
    const uint32_t c = 0xFF000000u | static_cast<uint32_t>(r * 255.0f) << 16 | static_cast<uint32_t>(g * 255.0f) << 8 |
                       static_cast<uint32_t>(b * 255.0f);
    int n = 0;
    const int w = frame_.width, h = frame_.height;
    for (int y = std::max(0, static_cast<int>(y0 * h)); y < std::min(h, static_cast<int>(y1 * h)); ++y)
      for (int x = std::max(0, static_cast<int>(x0 * w)); x < std::min(w, static_cast<int>(x1 * w)); ++x)
        n += rt::Near(frame_.At(x, y), c, 40);
    return n;
  }
  // The centre of the drawn pixels of a black frame (screen units).
  bool InkCentre(float* x, float* y) const {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!frame_.Bounds(0xFF000000u, x0, y0, x1, y1)) return false;
    *x = (static_cast<float>(x0 + x1) + 1.0f) * 0.5f / static_cast<float>(frame_.width);
    *y = (static_cast<float>(y0 + y1) + 1.0f) * 0.5f / static_cast<float>(frame_.height);
    return true;
  }
};

// The primary weapons' page, the cursor on seat 3's weapon: its tooltip right
// of seat 3's card and under it the bonus line "Damage +15%".
TEST_F(StopTooltipPicture, SeatThreesWeaponWithItsBonusLine) {
  SetShopCategoryMask(0x10);
  SetCursorPosition(0.3f, 0.97f);
  ASSERT_NO_FATAL_FAILURE(DrawShop(2));
  const rt::Frame away = frame_;
  const ShopWidgets& w = GetShopScreenState().w;
  SetCursorPosition(w.primaryBadge[3].x, w.primaryBadge[3].y);
  ASSERT_NO_FATAL_FAILURE(DrawShop(kFullFade));
  SaveFrame("tooltip_shop_bonus_line");
  const TextureRecord* tip = GetTooltipTexture(150 + 6);
  ASSERT_NE(tip, nullptr);
  float x = 0.0f, y = 0.0f;
  PlaceTooltip(w.seatCard[3], tip->scaledWidth, tip->scaledHeight, &x, &y);
  EXPECT_GT(x, w.seatCard[3].box.right) << "right of the card";
  EXPECT_GT(Changed(away, x - 0.1f, y - 0.05f, x + 0.1f, y + 0.05f), 0.5) << "the tooltip";
  const float lx = x + kBonusTextOffsetX(), ly = y + kBonusTextOffsetY();
  const float blue[3] = {kUpgradedCardColourRed(), kUpgradedCardColourGreen(), kUpgradedCardColourBlue()};
  EXPECT_GT(Near(lx, ly - 0.01f, lx + 0.2f, ly + 0.05f, blue[0], blue[1], blue[2]), 40) << "the bonus line";
  // Without steps, no line.
  PlayerCarObject.crew[3].upgradeLevel = 0;
  ASSERT_NO_FATAL_FAILURE(DrawShop(1));
  EXPECT_EQ(Near(lx, ly - 0.01f, lx + 0.2f, ly + 0.05f, blue[0], blue[1], blue[2]), 0);
}

// Seat 2's melee weapon and its spare, the cursor on each badge in turn: each
// tooltip names the weapon (the tyre iron, the paving stone) right of the
// seat's card.
TEST_F(StopTooltipPicture, SeatTwosMeleeWeaponAndSpareByName) {
  const struct {
    int page;
    bool spare;
    int weapon;
    const char* picture;
  } kCases[] = {{0x10, false, 12, "tooltip_shop_melee_weapon"}, {0x20, true, 37, "tooltip_shop_second_weapon"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.picture);
    SetShopCategoryMask(c.page);
    SetCursorPosition(0.3f, 0.97f);
    ASSERT_NO_FATAL_FAILURE(DrawShop(2));
    const rt::Frame away = frame_;
    const ShopWidgets& w = GetShopScreenState().w;
    const BoxedSprite& badge = c.spare ? w.secondBadge[1] : w.primaryBadge[1];
    SetCursorPosition(badge.x, badge.y);
    ASSERT_NO_FATAL_FAILURE(DrawShop(kFullFade));
    SaveFrame(c.picture);
    const TextureRecord* tip = GetTooltipTexture(150 + c.weapon);
    ASSERT_NE(tip, nullptr);
    float x = 0.0f, y = 0.0f;
    PlaceTooltip(w.seatCard[1], tip->scaledWidth, tip->scaledHeight, &x, &y);
    EXPECT_GT(x, w.seatCard[1].box.right) << "right of the card";
    EXPECT_GT(Changed(away, x - 0.1f, y - 0.05f, x + 0.1f, y + 0.05f), 0.5) << "the tooltip";
  }
}

// The car's tooltips ("YOUR CAR", over the car badge and over the car
// picture) lie right of the car, between it and the counter: on the pages that
// show both (crew upgrades, car upgrades) each tooltip leaves every pixel of
// the counter, and the money on it, and the car's hull percentages as they
// were without the tooltip. The badge
// lies within the car picture's box, whose tooltip wins there; the badge's own
// shows while the car has no picture.
TEST_F(StopTooltipPicture, TheCarsTooltipsLeaveTheCounterUncovered) {
  PaintSurface body;
  body.texture = rt::MakePicture(kDesignWidth / 10, kDesignWidth / 5, 0xFF8A2A22u);
  struct Case {
    int mask;
    bool badge;  // the car badge, else the car picture left of the badge
    int tooltip;
    const char* picture;
  };
  const Case kCases[] = {{0x08, true, 146, "tooltip_shop_car_badge"},
                         {0x08, false, 147, "tooltip_shop_car_picture"},
                         {0x04, true, 146, "tooltip_shop_car_badge_crew_page"},
                         {0x04, false, 147, "tooltip_shop_car_picture_crew_page"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.picture);
    PlayerCarObject.looks.lookSurface = c.badge ? nullptr : &body;
    SetShopCategoryMask(c.mask);
    SetCursorPosition(0.5f, 0.05f);
    ASSERT_NO_FATAL_FAILURE(DrawShop(2));
    const rt::Frame away = frame_;
    const ShopWidgets& w = GetShopScreenState().w;
    const BoxedSprite& element = c.badge ? w.carBadge : w.carPicture;
    ASSERT_NE(element.texture, nullptr);
    ASSERT_EQ(w.carPicture.texture != nullptr, !c.badge);
    const BoxedSprite& counter = w.counterPanel;
    ASSERT_NE(counter.texture, nullptr);
    SetCursorPosition(c.badge ? element.x : element.box.left + 0.02f, element.y);
    ASSERT_NO_FATAL_FAILURE(DrawShop(kFullFade));
    SaveFrame(c.picture);
    const TextureRecord* tip = GetTooltipTexture(c.tooltip);
    ASSERT_NE(tip, nullptr);
    float x = 0.0f, y = 0.0f;
    PlaceTooltip(element, tip->scaledWidth, tip->scaledHeight, &x, &y);
    const float tl = x - tip->scaledWidth / 2, tr = x + tip->scaledWidth / 2;
    const float tt = y - tip->scaledHeight / 2, tb = y + tip->scaledHeight / 2;
    EXPECT_GT(tl, element.box.right) << "right of the car";
    EXPECT_GT(Changed(away, tl, tt, tr, tb), 0.5) << "the tooltip is drawn";
    EXPECT_EQ(Changed(away, counter.box.left, counter.box.top, counter.box.right, counter.box.bottom), 0.0)
        << "the counter is left as it was";
    EXPECT_LT(tr, counter.box.left) << "the tooltip ends before the counter";
    // The hull percentages written at the car's right corners run a little
    // past its box: the tooltip's see-through strip leaves them as they were.
    if (!c.badge) {
      EXPECT_EQ(Changed(away, element.box.right, element.box.top, element.box.right + 0.012f, element.box.bottom), 0.0)
          << "the hull percentages right of the car";
    }
  }
  PlayerCarObject.looks.lookSurface = nullptr;
}

// With the option that hides them no tooltip is drawn, but the fade runs on:
// the option turned off, the tooltip shows at once at full strength.
TEST_F(StopTooltipPicture, HiddenTooltipsFadeInAllTheSame) {
  SetShopCategoryMask(0x10);
  ShopFrame();
  const ShopWidgets& w = GetShopScreenState().w;
  const BoxedSprite card = w.seatCard[1];
  SetCursorPosition(card.x, card.y);
  ASSERT_NO_FATAL_FAILURE(DrawShopTooltipAlone(kFullFade));
  const double full = Ink(frame_);
  ASSERT_GT(full, 0.0);
  SetCursorPosition(0.3f, 0.97f);
  ASSERT_NO_FATAL_FAILURE(DrawShopTooltipAlone(1));
  CurrentOptions.hideStatBoxes = 1;
  SetCursorPosition(card.x, card.y);
  ASSERT_NO_FATAL_FAILURE(DrawShopTooltipAlone(kFullFade));
  EXPECT_EQ(Ink(frame_), 0.0) << "nothing drawn";
  // Also no bonus line over a weapon badge.
  SetCursorPosition(w.primaryBadge[3].x, w.primaryBadge[3].y);
  PlayerCarObject.crew[3].upgradeLevel = 3;
  ASSERT_NO_FATAL_FAILURE(DrawShopTooltipAlone(kFullFade));
  EXPECT_EQ(Ink(frame_), 0.0) << "nothing drawn";
  SetCursorPosition(card.x, card.y);
  ASSERT_NO_FATAL_FAILURE(DrawShopTooltipAlone(kFullFade));
  CurrentOptions.hideStatBoxes = 0;
  ASSERT_NO_FATAL_FAILURE(DrawShopTooltipAlone(1));
  EXPECT_NEAR(Ink(frame_) / full, 1.0, 0.02) << "the fade ran while hidden";
}

// Another widget with the same picture starts the fade again: nothing on the
// first frame, about half after a third of a second.
TEST_F(StopTooltipPicture, TheFadeStartsAgainOnAnotherWidget) {
  SetShopCategoryMask(0x10);
  ShopFrame();
  const ShopWidgets& w = GetShopScreenState().w;
  ASSERT_EQ(GetShelfItem(2), GetShelfItem(5));
  SetCursorPosition(w.shelf[2].x, w.shelf[2].y);
  ASSERT_NO_FATAL_FAILURE(DrawShopTooltipAlone(kFullFade));
  ASSERT_GT(Ink(frame_), 0.0);
  SetCursorPosition(w.shelf[5].x, w.shelf[5].y);
  ASSERT_NO_FATAL_FAILURE(DrawShopTooltipAlone(1));
  EXPECT_EQ(Ink(frame_), 0.0) << "the fade starts at 0";
  ASSERT_NO_FATAL_FAILURE(DrawShopTooltipAlone(20));
  const double half = Ink(frame_);
  ASSERT_NO_FATAL_FAILURE(DrawShopTooltipAlone(kFullFade));
  const double full = Ink(frame_);
  EXPECT_NEAR(half / full, 20.0 * 1.5 * kDt, 0.06);
  // While the left button is held nothing is drawn and nothing changes: on a
  // third slot the fade is still full when the button is let go.
  auto tooltipOnly = [this](int frames) {
    for (int i = 0; i < frames; ++i) {
      BeginFrame();
      ClearTargetBlack();
      DrawShopTooltip();
    }
    frame_ = rt::ReadScene();
  };
  SetMouseButtonState(0, true);
  GetShopScreenState().cursorX = w.shelf[7].x;
  GetShopScreenState().cursorY = w.shelf[7].y;
  tooltipOnly(10);
  EXPECT_EQ(Ink(frame_), 0.0);
  GetShopScreenState().cursorX = w.shelf[5].x;
  GetShopScreenState().cursorY = w.shelf[5].y;
  SetMouseButtonState(0, false);
  tooltipOnly(1);
  EXPECT_NEAR(Ink(frame_) / full, 1.0, 0.02);
}

// A seat-module offer at the right edge has its tooltip on its left.
TEST_F(StopTooltipPicture, AModuleOffersTooltipOnTheLeft) {
  SetShopCategoryMask(0x02);
  ASSERT_NO_FATAL_FAILURE(DrawShop(1));
  const BoxedSprite offer = GetShopScreenState().w.moduleOffer[1];
  SetCursorPosition(offer.x, offer.y);
  ASSERT_NO_FATAL_FAILURE(DrawShopTooltipAlone(kFullFade));
  float cx = 0.0f, cy = 0.0f;
  ASSERT_TRUE(InkCentre(&cx, &cy));
  const TextureRecord* tip = GetTooltipTexture(101 + 11);
  ASSERT_NE(tip, nullptr);
  EXPECT_NEAR(cx, offer.box.left - 0.55f * tip->scaledWidth, 0.01f);
  EXPECT_NEAR(cy, offer.y, 0.01f);
  ASSERT_NO_FATAL_FAILURE(DrawShop(1));
  SaveFrame("tooltip_shop_module_offer_left");
}

// The S.W.! stop: the tooltip of the offer under the cursor.
TEST_F(StopTooltipPicture, TheSwStopsOfferTooltip) {
  PutScreenState(ScreenState::SwStop, ScreenState::SwStop, 1.0f);
  const int offers[kSwOfferCount] = {70, 73, 75};
  for (int k = 0; k < kSwOfferCount; ++k) SetSwOffer(k, offers[k]);
  TakeSwSnapshot();
  auto frames = [this](int n) {
    for (int i = 0; i < n; ++i) {
      UpdateSwStop();
      ClearFrameInput();
      BeginFrame();
      DrawSwStop();
    }
    frame_ = rt::ReadScene();
  };
  SetCursorPosition(0.5f, 0.02f);
  frames(2);
  const rt::Frame away = frame_;
  const BoxedSprite offer = GetSwStopState().w.offer[1];
  SetCursorPosition(offer.x, offer.y);
  frames(kFullFade);
  SaveFrame("tooltip_sw_stop");
  const TextureRecord* tip = GetTooltipTexture(18 + 73);
  ASSERT_NE(tip, nullptr);
  float x = 0.0f, y = 0.0f;
  PlaceTooltip(offer, tip->scaledWidth, tip->scaledHeight, &x, &y);
  EXPECT_GT(Changed(away, x - 0.1f, y - 0.05f, x + 0.1f, y + 0.05f), 0.5) << "the tooltip";
}

// The W.S! stop: the tooltip of the seat card under the cursor, over the
// shop's seat column.
TEST_F(StopTooltipPicture, TheWsStopsSeatCardTooltip) {
  PutScreenState(ScreenState::WsStop, ScreenState::WsStop, 1.0f);
  EnterWsStop();
  auto frames = [this](int n) {
    for (int i = 0; i < n; ++i) {
      UpdateWsStop();
      ClearFrameInput();
      BeginFrame();
      DrawWsStop();
    }
    frame_ = rt::ReadScene();
  };
  SetCursorPosition(0.5f, 0.3f);
  frames(2);
  const rt::Frame away = frame_;
  const BoxedSprite card = GetShopScreenState().w.seatCard[1];
  SetCursorPosition(card.x, card.y + 0.04f);
  frames(kFullFade);
  SaveFrame("tooltip_ws_stop");
  const TextureRecord* tip = GetTooltipTexture(216 + 5);
  ASSERT_NE(tip, nullptr);
  float x = 0.0f, y = 0.0f;
  PlaceTooltip(card, tip->scaledWidth, tip->scaledHeight, &x, &y);
  EXPECT_GT(Changed(away, x - 0.1f, y - 0.05f, x + 0.1f, y + 0.05f), 0.5) << "the tooltip";
}

// Half way through its second the car-upgrade ghost is half way from shelf
// slot 0 to the car picture, at half strength, tinted red.
TEST_F(StopTooltipPicture, AGhostHintHalfWay) {
  PaintSurface body;
  body.texture = rt::MakePicture(kDesignWidth / 10, kDesignWidth / 5, 0xFF8A2A22u);
  PlayerCarObject.looks.lookSurface = &body;
  SetShopCategoryMask(0x08);
  ASSERT_NO_FATAL_FAILURE(DrawShop(1));
  const ShopWidgets& w = GetShopScreenState().w;
  const BoxedSprite from = w.shelf[0], to = w.carPicture;
  ASSERT_NE(from.texture, nullptr);
  auto ghostAlone = [this] {
    BeginFrame();
    ClearTargetBlack();
    DrawCarUpgradeLessonHint();
    frame_ = rt::ReadScene();
  };
  SetGameClock(1.0f);
  ghostAlone();
  const double whole = Ink(frame_);
  float x = 0.0f, y = 0.0f;
  ASSERT_TRUE(InkCentre(&x, &y));
  EXPECT_NEAR(x, from.x, 0.01f);
  EXPECT_NEAR(y, from.y, 0.01f);
  SetGameClock(1.5f);
  ghostAlone();
  ASSERT_TRUE(InkCentre(&x, &y));
  EXPECT_NEAR(x, (from.x + to.x) / 2.0f, 0.01f);
  EXPECT_NEAR(y, (from.y + to.y) / 2.0f, 0.01f);
  EXPECT_NEAR(Ink(frame_) / whole, 0.5, 0.05) << "alpha 1 - t";
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  ASSERT_TRUE(frame_.Bounds(0xFF000000u, x0, y0, x1, y1));
  const uint32_t mid = frame_.At((x0 + x1) / 2, (y0 + y1) / 2);
  EXPECT_GT(rt::R(mid), 2 * (rt::G(mid) + rt::B(mid)) + 20) << "red: " << rt::Hex(mid);
  // On the screen, over the car page.
  DrawShop(1);
  DrawCarUpgradeLessonHint();
  frame_ = rt::ReadScene();
  SaveFrame("tooltip_ghost_hint_half_way");
  PlayerCarObject.looks.lookSurface = nullptr;
}

// Which hint draws when, from which widget toward which: every widget a plain
// grey square on its own place, each hint drawn alone half way through the
// second; the ghost's centre tells source and target, its red which tint (the
// added glow makes grey 0.25 into 0.75 red, the colour tint into 0.5).
TEST_F(StopTooltipPicture, EachHintsConditionSourceAndTarget) {
  TextureRecord* grey = rt::MakePicture(24, 24, 0xFF404040u);
  ShopScreenState& sh = GetShopScreenState();
  ShopWidgets& w = sh.w;
  auto place = [grey](BoxedSprite& b, float x, float y) {
    b.texture = grey;
    b.x = x;
    b.y = y;
    b.FitBoxToTexture();
  };
  PlayerCar& car = PlayerCarObject;
  auto reset = [&] {
    for (int s = 0; s < 4; ++s) {
      const float y = 0.12f + 0.22f * static_cast<float>(s);
      place(w.seatCard[s], 0.08f, y);
      place(w.primaryBadge[s], 0.2f, y);
      place(w.moduleBadge[s], 0.3f, y);
      car.crew[s].character = 5 + s;
      car.crew[s].weapon = 3;
      car.crew[s].spareWeapon = 37;
      car.seats.seatModule[s] = 0;
    }
    for (int k = 0; k < 3; ++k) {
      place(w.shelf[k], 0.45f + 0.1f * static_cast<float>(k), 0.2f);
      place(w.service[k], 0.65f, 0.3f + 0.15f * static_cast<float>(k));
      place(w.moduleOffer[k], 0.85f, 0.3f + 0.15f * static_cast<float>(k));
    }
    place(w.offerCard, 0.7f, 0.85f);
    place(w.carPicture, 0.3f, 0.9f);
  };
  using Pt = std::pair<float, float>;
  const Pt none{-1.0f, -1.0f};
  auto at = [](const BoxedSprite& b) { return Pt{b.x, b.y}; };
  auto badgeToCard1 = [&] { return Pt{w.primaryBadge[1].x, w.seatCard[1].y}; };
  struct Case {
    const char* what;
    void (*hint)();
    int mask;
    std::function<void()> change;
    std::function<Pt()> from, to;  // from none: nothing drawn
    bool glow;
  };
  const Case cases[] = {
      {"car upgrade", DrawCarUpgradeLessonHint, 0x08, [] {}, [&] { return at(w.shelf[0]); }, [&] { return at(w.carPicture); }, true},
      {"car upgrade, other page", DrawCarUpgradeLessonHint, 0x01, [] {}, [&] { return none; }, {}, true},
      {"offer A", DrawOfferLessonHintA, 0x01, [] {}, [&] { return at(w.offerCard); }, [&] { return at(w.seatCard[1]); }, true},
      {"offer A, no offer", DrawOfferLessonHintA, 0x01, [&] { w.offerCard.texture = nullptr; }, [&] { return none; }, {}, true},
      {"offer A, other page", DrawOfferLessonHintA, 0x02, [] {}, [&] { return none; }, {}, true},
      {"service, first", DrawServiceLessonHint, 0x08, [] {}, [&] { return at(w.service[0]); }, [&] { return at(w.carPicture); }, true},
      {"service, first with a picture", DrawServiceLessonHint, 0x08, [&] { w.service[0].texture = w.service[1].texture = nullptr; },
       [&] { return at(w.service[2]); }, [&] { return at(w.carPicture); }, true},
      {"service, other page", DrawServiceLessonHint, 0x40, [] {}, [&] { return none; }, {}, true},
      {"to seat card", DrawLessonHintToSeatCard, 0x40, [] {}, [&] { return at(w.primaryBadge[0]); }, badgeToCard1, false},
      {"to seat card, car page", DrawLessonHintToSeatCard, 0x08, [] {}, [&] { return none; }, {}, false},
      {"module A", DrawSeatModuleHintA, 0x02, [] {}, [&] { return at(w.moduleOffer[0]); }, [&] { return at(w.moduleBadge[1]); }, false},
      {"module A, seat 1 has one", DrawSeatModuleHintA, 0x02, [&] { car.seats.seatModule[1] = 4; }, [&] { return none; }, {}, false},
      {"seat cards", DrawLessonHintSeatCards, 0x40, [] {}, [&] { return at(w.seatCard[1]); }, [&] { return at(w.seatCard[0]); }, true},
      {"seat cards, first with a picture", DrawLessonHintSeatCards, 0x40, [&] { w.seatCard[1].texture = nullptr; },
       [&] { return at(w.seatCard[2]); }, [&] { return at(w.seatCard[0]); }, true},
      {"seat cards, no offer", DrawLessonHintSeatCards, 0x40, [&] { w.offerCard.texture = nullptr; }, [&] { return none; }, {}, true},
      {"swap, the driver is the player", DrawSeatSwapHint, 0x40, [&] { car.crew[0].character = 0; },
       [&] { return at(w.seatCard[0]); }, [&] { return at(w.seatCard[1]); }, true},
      {"swap, seat 2 is the player", DrawSeatSwapHint, 0x40, [&] { car.crew[2].character = 0; },
       [&] { return at(w.seatCard[2]); }, [&] { return at(w.seatCard[1]); }, true},
      {"swap, the driver's lesson weapon", DrawSeatSwapHint, 0x40, [&] { car.crew[0].weapon = 8; },
       [&] { return at(w.primaryBadge[0]); }, badgeToCard1, false},
      {"swap, seat 2's lesson weapon", DrawSeatSwapHint, 0x40, [&] { car.crew[2].weapon = 8; },
       [&] { return at(w.primaryBadge[2]); }, badgeToCard1, false},
      {"swap, nothing to swap", DrawSeatSwapHint, 0x40, [] {}, [&] { return none; }, {}, true},
      {"offer B", DrawOfferLessonHintB, 0x01, [] {}, [&] { return at(w.offerCard); }, [&] { return at(w.seatCard[2]); }, true},
      {"offer B, offer taken", DrawOfferLessonHintB, 0x01, [&] { w.offerCard.texture = nullptr; },
       [&] { return at(w.seatCard[2]); }, [&] { return at(w.seatCard[2]); }, true},
      {"offer B, other page", DrawOfferLessonHintB, 0x10, [] {}, [&] { return none; }, {}, true},
      {"primary, seat 2 armed: seat 3", DrawPrimaryWeaponHint, 0x10, [] {}, [&] { return at(w.shelf[0]); },
       [&] { return at(w.seatCard[3]); }, true},
      {"primary, seat 2 unarmed", DrawPrimaryWeaponHint, 0x10, [&] { car.crew[2].weapon = kNoWeapon; },
       [&] { return at(w.shelf[0]); }, [&] { return at(w.seatCard[2]); }, true},
      {"primary, seat 1 unarmed", DrawPrimaryWeaponHint, 0x10, [&] { car.crew[1].weapon = kNoWeapon; },
       [&] { return at(w.shelf[0]); }, [&] { return at(w.seatCard[1]); }, true},
      {"primary, menu", DrawPrimaryWeaponHint, 0x40, [] {}, [&] { return none; }, {}, true},
      {"second, slot 0 empty", DrawSecondWeaponHint, 0x20,
       [&] {
         w.shelf[0].texture = nullptr;
         car.crew[2].spareWeapon = kNoWeapon;
       },
       [&] { return at(w.shelf[1]); }, [&] { return at(w.seatCard[2]); }, true},
      {"second, car page", DrawSecondWeaponHint, 0x08, [] {}, [&] { return none; }, {}, true},
      {"module B: seat 0 first", DrawSeatModuleHintB, 0x02, [] {}, [&] { return at(w.moduleOffer[0]); },
       [&] { return at(w.moduleBadge[0]); }, false},
      {"module B: the first seat without one", DrawSeatModuleHintB, 0x02,
       [&] {
         car.seats.seatModule[0] = 3;
         car.seats.seatModule[1] = 3;
       },
       [&] { return at(w.moduleOffer[0]); }, [&] { return at(w.moduleBadge[2]); }, false},
      {"module B: seat 1 when none", DrawSeatModuleHintB, 0x02,
       [&] {
         car.seats.seatModule[0] = car.seats.seatModule[1] = 3;
         w.seatCard[2].texture = w.seatCard[3].texture = nullptr;
       },
       [&] { return at(w.moduleOffer[0]); }, [&] { return at(w.moduleBadge[1]); }, false},
      {"module B: seat 3 has one", DrawSeatModuleHintB, 0x02, [&] { car.seats.seatModule[3] = 3; }, [&] { return none; }, {}, false},
  };
  SetGameClock(0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    sh.mask = c.mask;
    c.change();
    BeginFrame();
    ClearTargetBlack();
    c.hint();
    frame_ = rt::ReadScene();
    const Pt from = c.from();
    float x = 0.0f, y = 0.0f;
    if (from == none) {
      EXPECT_FALSE(InkCentre(&x, &y)) << "nothing drawn";
      continue;
    }
    ASSERT_TRUE(InkCentre(&x, &y));
    const Pt to = c.to();
    EXPECT_NEAR(x, (from.first + to.first) / 2.0f, 0.005f);
    EXPECT_NEAR(y, (from.second + to.second) / 2.0f, 0.005f);
    const uint32_t mid = frame_.At(static_cast<int>(x * frame_.width), static_cast<int>(y * frame_.height));
    EXPECT_NEAR(rt::R(mid), c.glow ? 96 : 64, 8) << rt::Hex(mid);
  }
}

// A sheet of a dozen tooltip pictures of different kinds (a character, car and
// crew upgrades, a gun, a melee weapon, the lucky charm, a heal, a repair, two
// seat modules, a seat card and the seat-module tab), as the stops draw them at
// their own size: each with light words in its title bar and in its lines below.
TEST_F(StopTooltipPicture, AContactSheetOfTooltipKinds) {
  const int kSheet[12] = {5, 18 + 4, 18 + 10, 150 + 2, 150 + 24, 18 + 57, 95 + 1, 95 + 4, 101 + 14, 101 + 41, 216 + 8, 234};
  BeginFrame();
  ClearTargetBlack();
  struct Place {
    float x, y, w, h;
  };
  std::vector<Place> places;
  for (int i = 0; i < 12; ++i) {
    TextureRecord* tip = GetTooltipTexture(kSheet[i]);
    ASSERT_NE(tip, nullptr) << kSheet[i];
    Sprite s;
    s.texture = tip;
    s.x = 0.17f + 0.33f * static_cast<float>(i % 3);
    s.y = 0.11f + 0.2f * static_cast<float>(i / 3) + 0.05f;
    s.colour[0] = s.colour[1] = s.colour[2] = s.colour[3] = 1.0f;
    DrawSprites(&s, 1, 0.0f, 0.0f);
    places.push_back({s.x, s.y, tip->scaledWidth, tip->scaledHeight});
  }
  SaveFrame("tooltip_contact_sheet");
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE("tooltip " + std::to_string(kSheet[i]));
    const Place& p = places[i];
    const float l = p.x - p.w / 2, t = p.y - p.h / 2;
    EXPECT_GT(Near(l, t, l + p.w, t + p.h * 0.33f, 1.0f, 1.0f, 1.0f), 40) << "the title";
    EXPECT_GT(Near(l, t + p.h * 0.36f, l + p.w, t + p.h, 0.92f, 0.92f, 0.9f), 40) << "the lines";
  }
}

}  // namespace
}  // namespace stop_tooltips_picture_test
