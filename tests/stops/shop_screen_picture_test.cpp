// The shop screen drawn headless from the generated pack's pictures and written
// under the build folder's test-output/ (names ending _base in the base
// edition): the category menu at stage 2 with four seat cards (an empty seat, a
// dead member, an upgraded weapon and named members), everything shown with a
// shelf weapon dragged over seat 2 and more money than the counter shows, each
// of the six category pages after the lesson, and the first visit's lesson at
// stage 0, and the car view's extras under the car's body. Each frame is also
// checked where a fault would show.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/assets/asset_pack.h"
#include "engine/core/frame_timer.h"
#include "engine/edition.h"
#include "driving/hud_state.h"
#include "stops/shop_screen_draw.h"
#include "stops/shop_stop.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/paint_surface.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "cars/vehicle_texture_bank.h"
#include "economy/shop_catalogue.h"
#include "stops/shop_screen.h"
#include "economy/shop_stock.h"
#include "tests/support/hud_fixture.h"
#include "tests/support/screen_states.h"
#include "tests/support/stop_picture.h"
#include "tests/render/render_test_support.h"
#include "tuning/tuning.h"
#include "stops/texture_loaders.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace shop_screen_picture_test {
namespace {

using hudtest::HudScene;

constexpr int kVehicleFirstRow = 1913;
constexpr int kHudFirstRow = 2803;
constexpr int kShopFirstRow = 3846;

class ShopScreenPicture : public stoppicture::StopPicture<ShopScreenPicture> {
 public:
  static void LoadRows() {
    // The vehicle bank: the car view's mounts, turrets and tops.
    FillRowsUpTo(kVehicleFirstRow);
    LoadVehicleTextures();
    FillRowsUpTo(kHudFirstRow);
    LoadHudTextures();
    FillRowsUpTo(kShopFirstRow);
    LoadShopTextures();
  }

 protected:
  void SetUpStop() override {
    ResetShopScreen();
    PutScreenState(ScreenState::Shop, ScreenState::Shop, 1.0f);
    SetPriceFactors(1.0f, 1.0f);
  }
  void TearDown() override {
    ResetShopScreen();
    HudScene::TearDown();
  }

  // Four seats: the named driver, a dead member, a gunner with an upgraded
  // weapon and an extra item, and an empty seat; a passenger on offer.
  static void SetUpCrew() {
    PlayerCar& car = PlayerCarObject;
    car.model = 1;
    Seat(car, 0, 0, 100.0f);
    Seat(car, 1, 5, 0.0f);
    Seat(car, 2, 9, 60.0f);
    car.crew[3].active = 0;
    car.crew[3].character = kEmptySeatCharacter;
    for (int s = 0; s < 4; ++s) car.seat[s] = &car.crew[s];
    car.crew[0].weapon = 3;
    car.crew[0].firstName = "Ada";
    car.crew[1].weapon = 12;
    car.crew[1].firstName = "Bram";
    car.crew[1].secondName = "Stoker";
    car.crew[2].weapon = 20;
    car.crew[2].upgradeLevel = 1;
    car.crew[2].spareWeapon = 37;
    car.crew[2].item57Flag = 1;
    car.crew[2].firstName = "Cleo";
    car.crew[2].secondName = "Vance";
    car.crew[2].stats[0] = 2;
    car.crew[2].stats[3] = 4;
    car.seats.seatModule[2] = 7;
    car.crew[3].weapon = 68;
    car.crew[3].spareWeapon = 68;
    Passenger& o = ShopOfferedPassenger;
    o.active = 1;
    o.dead = 0;
    o.character = 12;
    o.health = o.maxHealth = 80.0f;
    SetOfferedCharacter(12);
    const int shelf[9] = {0, 6, 22, 37, 17, 57, 12, 77, 4};
    for (int k = 0; k < 9; ++k) SetShelfItem(k, shelf[k]);
    SetServiceSlot(0, 1);
    SetServiceSlot(1, 5);
    SetServiceSlot(2, 6);
    for (int k = 0; k < 3; ++k) SetSeatModuleOffer(k, k == 0 ? 0 : 10 + k);
    NoteShopOfferAtEntry();
    SaveShopState();
  }

  void Frame() {
    UpdateShopScreen();
    ClearFrameInput();
  }

  void DrawFrame(const char* name) {
    BeginFrame();
    DrawShopScreen();
    if (TextureRecord* dragged = GetDraggedShopTexture()) {
      Sprite s;
      s.texture = dragged;
      s.x = GetShopScreenState().cursorX;
      s.y = GetShopScreenState().cursorY;
      s.colour[3] = 0.5f;
      DrawSprites(&s, 1, 0.0f, 0.0f);
    }
    SaveFrame(name);
  }
};

TEST_F(ShopScreenPicture, TheMenuAtStageTwoWithFourSeatCards) {
  SetStageNumber(2);
  SetMoney(4270);
  SetUpCrew();
  SetShopCategoryMask(kShopMaskMenu);
  SetCursorPosition(0.5f, 0.95f);
  Frame();
  DrawFrame("shop_menu_stage2");
  const rt::Frame menu = frame_;
  // The same menu with no crew at all: the seat cards' column must change.
  PlayerCar& car = PlayerCarObject;
  for (int s = 0; s < 4; ++s) car.seat[s] = nullptr;
  Frame();
  DrawFrame("shop_menu_no_crew");
  EXPECT_GT(Changed(menu, 0.0f, 0.05f, 0.25f, 0.2f), 0.05) << "the driver's card";
  EXPECT_GT(Changed(menu, 0.0f, 0.45f, 0.25f, 0.6f), 0.05) << "seat 2's card";
}

TEST_F(ShopScreenPicture, ShowAllWithAWeaponDraggedOverSeatTwo) {
  SetStageNumber(2);
  SetMoney(123456);
  SetUpCrew();
  SetShopCategoryMask(kShopMaskAll);
  Frame();
  const BoxedSprite shelf = GetShopScreenState().w.shelf[2];
  SetCursorPosition(shelf.x, shelf.y);
  Frame();
  SetMouseButtonState(0, true);
  Frame();
  ASSERT_EQ(GetShopDrag(), ShopDrag::Shelf);
  const BoxedSprite card = GetShopScreenState().w.seatCard[2];
  SetCursorPosition(card.x + 0.02f, card.y);
  Frame();
  EXPECT_EQ(FindShopDropSeat(true), 2);
  DrawFrame("shop_show_all_mid_drag");
  SetMouseButtonState(0, false);
  Frame();
  EXPECT_EQ(PlayerCarObject.crew[2].weapon, GetShopItemWeapon(22));
}

TEST_F(ShopScreenPicture, TheFirstVisitsLessonAtStageZero) {
  SetStageNumber(0);
  SetMoney(300);
  SetUpCrew();
  PlayerCarObject.model = 0;
  PlayerCarObject.crew[1].active = 0;
  PlayerCarObject.crew[1].character = kEmptySeatCharacter;
  EnterShopScreen();
  ASSERT_EQ(GetShopLessonStep(), 0);
  SetCursorPosition(0.5f, 0.95f);
  Frame();
  DrawFrame("shop_lesson_stage0");
  const rt::Frame step0 = frame_;
  SetShopCategoryMask(kCategoryHeals);
  Frame();
  ASSERT_EQ(GetShopLessonStep(), 1);
  DrawFrame("shop_lesson_step1");
  EXPECT_GT(Changed(step0, 0.2f, 0.2f, 0.8f, 0.8f), 0.05) << "each step shows its own picture";
  // Another counter opened during the step: the lesson asks to go back to the
  // menu by F1 or the MENU button, the red button at the bottom right.
  const rt::Frame step1 = frame_;
  SetShopCategoryMask(0x08);
  Frame();
  ASSERT_EQ(GetShopLessonStep(), 1);
  DrawFrame("shop_lesson_back_to_the_menu");
  EXPECT_GT(Changed(step1, 0.3f, 0.52f, 0.7f, 0.74f), 0.05) << "the lesson's own words";
}

// Each category page on its own, the lesson over, against the menu: its own
// title and its own widgets (the passengers' page with the offered passenger
// and its pulsing hint, the seat modules' page with the three offers, the
// car's page with the car view and the car upgrades, the weapons' and the crew
// upgrades' pages with their shelf items).
TEST_F(ShopScreenPicture, EachCategoryPageAfterTheLesson) {
  SetStageNumber(2);
  SetMoney(250);
  SetUpCrew();
  // Half a second of game time: the offer hint is near its brightest.
  UseFixedFrameSteps(0.1f);
  for (int i = 0; i < 5; ++i) TickFrameTimer();
  UseFixedFrameSteps(0.0f);
  // A plain body (a car's size: 256 by 128 on the screen once turned) to see
  // the car view's pieces around it.
  PaintSurface body;
  body.texture = rt::MakePicture(kDesignWidth / 10, kDesignWidth / 5, 0xFF8A2A22u);
  PlayerCarObject.looks.lookSurface = &body;
  const int carStats[4] = {2, 4, 1, 3};
  for (int k = 0; k < 4; ++k) PlayerCarObject.stats[k] = carStats[k];
  SetCursorPosition(0.02f, 0.99f);
  SetShopCategoryMask(kShopMaskMenu);
  Frame();
  DrawFrame("shop_menu_after_lesson");
  const rt::Frame menu = frame_;
  const ShopWidgets& w = GetShopScreenState().w;
  // The shelf holds items 0, 6, 22, 37, 17, 57, 12, none and 4 (SetUpCrew).
  struct Page {
    int mask;
    const char* name;
    const BoxedSprite* own;
  } const pages[] = {
      {0x01, "shop_page_passengers", &w.offerCard},   {0x02, "shop_page_seat_modules", &w.moduleOffer[1]},
      {0x04, "shop_page_crew_upgrades", &w.shelf[1]}, {0x08, "shop_page_car", &w.shelf[0]},
      {0x10, "shop_page_primary_weapons", &w.shelf[2]}, {0x20, "shop_page_second_weapons", &w.shelf[4]},
  };
  for (const Page& p : pages) {
    SCOPED_TRACE(p.name);
    SetShopCategoryMask(p.mask);
    Frame();
    DrawFrame(p.name);
    EXPECT_GT(Changed(menu, 0.3f, 0.09f, 0.8f, 0.17f), 0.02) << "the page's own title";
    const BoxedSprite& o = *p.own;
    ASSERT_NE(o.texture, nullptr);
    EXPECT_GT(Changed(menu, o.x - 0.02f, o.y - 0.02f, o.x + 0.02f, o.y + 0.02f), 0.3) << "the page's own widget";
    if (p.mask == 0x01) {
      EXPECT_GT(Changed(menu, 0.45f, 0.46f, 0.55f, 0.54f), 0.1) << "the offer hint";
    }
  }
  PlayerCarObject.looks.lookSurface = nullptr;
}

// The car view draws the spinning mounts of models 61 and 73 and model 64's top
// before the body, so an opaque body covers them where they overlap; with no
// body they show.
TEST_F(ShopScreenPicture, TheCarViewsMountsAndTopLieUnderTheBody) {
  SetStageNumber(2);
  SetUpCrew();
  SetCursorPosition(0.02f, 0.99f);
  SetShopCategoryMask(0x08);
  // A body large enough to cover every extra (0.25 by 0.32 of the screen once
  // turned).
  PaintSurface body;
  body.texture = rt::MakePicture(kDesignWidth / 5, kDesignWidth / 4, 0xFF8A2A22u);
  ASSERT_NE(GetSpinningMountTexture(), nullptr);
  ASSERT_NE(GetCarTopTexture(0), nullptr);
  const float px = kShopCarPictureX(), py = kShopCarPictureY();
  struct Case {
    int model;
    float x, y;  // an extra's centre
  } const cases[] = {
      {61, px + 0.09f, py - 0.05f},
      {61, px + 0.09f, py + 0.05f},
      {73, px - 0.009f, py + 0.0675f},
      {64, px - kMountDrawOffset() + 0.04f, py},
  };
  auto pixel = [this](float x, float y) {
    return frame_.At(static_cast<int>(x * static_cast<float>(frame_.width)),
                     static_cast<int>(y * static_cast<float>(frame_.height)));
  };
  const int model = PlayerCarObject.model;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    // The same view of a model with no extras, and no body: the background.
    PlayerCarObject.model = 0;
    PlayerCarObject.looks.lookSurface = nullptr;
    Frame();
    DrawFrame("shop_car_view_plain");
    const uint32_t background = pixel(c.x, c.y);
    // The extra alone shows.
    PlayerCarObject.model = c.model;
    Frame();
    DrawFrame("shop_car_view_extras");
    EXPECT_FALSE(rt::Near(pixel(c.x, c.y), background, 12)) << "the extra is drawn";
    // Under the body, the body's colour.
    PlayerCarObject.looks.lookSurface = &body;
    Frame();
    DrawFrame(("shop_car_view_extras_under_body_" + std::to_string(c.model)).c_str());
    EXPECT_TRUE(rt::Near(pixel(c.x, c.y), 0xFF8A2A22u, 12))
        << "the body lies over the extra: " << std::hex << pixel(c.x, c.y);
  }
  PlayerCarObject.model = model;
  PlayerCarObject.looks.lookSurface = nullptr;
}

}  // namespace
}  // namespace shop_screen_picture_test
