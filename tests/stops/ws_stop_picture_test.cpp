// The W.S! stop drawn headless from the generated pack's pictures and written
// under the build folder's test-output/ (names ending _base in the base
// edition): the empty bench, the bench loaded (a main weapon, three stored weapons and
// their six preview lines, the upgrade button ready), then the same bench after
// the upgrade (the main weapon's bonus picture, the storage and the preview
// empty, the button dimmed). Each frame is also checked where a fault would show.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/assets/asset_pack.h"
#include "engine/edition.h"
#include "driving/hud_state.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "cars/vehicle_texture_bank.h"
#include "economy/shop_catalogue.h"
#include "stops/shop_screen.h"
#include "stops/stop_cursors.h"
#include "stops/ws_stop.h"
#include "tests/support/hud_fixture.h"
#include "tests/support/screen_states.h"
#include "tests/support/stop_picture.h"
#include "tests/render/render_test_support.h"
#include "tuning/tuning.h"
#include "stops/texture_loaders.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace ws_stop_picture_test {
namespace {

using hudtest::HudScene;

constexpr int kVehicleFirstRow = 1913;
constexpr int kHudFirstRow = 2803;
constexpr int kShopFirstRow = 3846;
constexpr int kWsFirstRow = 4390;

class WsStopPicture : public stoppicture::StopPicture<WsStopPicture> {
 public:
  static void LoadRows() {
    FillRowsUpTo(kVehicleFirstRow);
    LoadVehicleTextures();
    FillRowsUpTo(kHudFirstRow);
    LoadHudTextures();
    FillRowsUpTo(kShopFirstRow);
    LoadShopTextures();
    FillRowsUpTo(kWsFirstRow);
    LoadWsStopTextures();
  }

 protected:
  void SetUpStop() override {
    ResetShopScreen();
    PutScreenState(ScreenState::WsStop, ScreenState::WsStop, 1.0f);
  }
  void TearDown() override {
    ResetShopScreen();
    GetWsStopState() = WsStopState{};
    HudScene::TearDown();
  }

  // A crew of four, each armed; no weapon carries a bonus yet.
  static void SetUpCrew() {
    PlayerCar& car = PlayerCarObject;
    car.model = 1;
    const int characters[4] = {0, 5, 9, 14};
    const int weapons[4] = {3, 29, 25, 21};
    const char* names[4] = {"Ada", "Bram", "Cleo", "Dex"};
    for (int s = 0; s < 4; ++s) {
      Seat(car, s, characters[s], 100.0f);
      car.seat[s] = &car.crew[s];
      Passenger& m = car.crew[s];
      m.weapon = weapons[s];
      m.spareWeapon = kNoWeapon;
      m.upgradeLevel = 0;
      m.item57Flag = 0;
      for (int32_t& st : m.stats) st = 0;
      m.namePrefix = nullptr;
      m.firstName = names[s];
      m.secondName = nullptr;
      car.seats.seatModule[s] = 0;
    }
    }

  static void Frame() {
    UpdateWsStop();
    ClearFrameInput();
  }
  static void DragTo(float x0, float y0, float x1, float y1) {
    SetCursorPosition(x0, y0);
    Frame();
    SetMouseButtonState(0, true);
    Frame();
    SetCursorPosition(x1, y1);
    Frame();
    SetMouseButtonState(0, false);
    Frame();
  }

  void DrawFrame(const char* name) {
    BeginFrame();
    DrawWsStop();
    if (TextureRecord* dragged = GetWsDragIcon()) {
      Sprite s;
      s.texture = dragged;
      s.x = GetWsStopState().cursorX;
      s.y = GetWsStopState().cursorY;
      DrawSprites(&s, 1, 0.0f, 0.0f);
    }
    SaveFrame(name);
  }
};

TEST_F(WsStopPicture, TheBenchBeforeAndAfterTheUpgrade) {
  SetStageNumber(2);
  SetUpCrew();
  EnterWsStop();
  Frame();
  const WsWidgets& w = GetWsStopState().w;
  SetCursorPosition(0.5f, 0.3f);
  Frame();
  DrawFrame("ws_stop_empty");
  const rt::Frame empty = frame_;
  // The driver's upgraded weapon onto the main slot, the other three into
  // storage.
  DragTo(w.seatCard[0].x, w.seatCard[0].y, 0.70f, 0.66f);
  for (int s = 1; s < 4; ++s) DragTo(w.seatCard[s].x, w.seatCard[s].y, 0.84f, 0.95f);
  ASSERT_EQ(GetWsStopState().slots[0].weapon, 3);
  ASSERT_EQ(GetWsStopState().slots[3].weapon, 21);
  ASSERT_TRUE(IsWsUpgradeAvailable());
  EXPECT_EQ(w.slotIcon[0].texture, GetShopWeaponIcon(3)) << "a weapon without a bonus shows its shop picture";
  SetCursorPosition(0.5f, 0.3f);
  Frame();
  DrawFrame("ws_stop_before_upgrade");
  const rt::Frame before = frame_;
  EXPECT_GT(Changed(empty, kWsBonusListX(), kWsBonusListY(), kWsBonusListX() + 0.12f,
                    kWsBonusListY() + 6.0f * kWsBonusListStepY()),
            0.02)
      << "the six preview lines";
  for (int k = 1; k < 4; ++k) {
    const BoxedSprite& icon = w.slotIcon[k];
    ASSERT_NE(icon.texture, nullptr) << k;
    EXPECT_GT(Changed(empty, icon.box.left, icon.box.top, icon.box.right, icon.box.bottom), 0.05)
        << "storage slot " << k;
  }
  EXPECT_GT(Changed(empty, 0.0f, 0.05f, 0.25f, 0.95f), 0.01) << "the seat cards lost their weapons";
  // The upgrade.
  const BoxedSprite button = w.upgradeButton;
  SetCursorPosition(button.x, button.y);
  Frame();
  SetMouseButtonState(0, true);
  Frame();
  SetMouseButtonState(0, false);
  Frame();
  ASSERT_EQ(GetWsDamageSteps(GetWsStopState().slots[0].bonus), 20);
  SetCursorPosition(0.5f, 0.3f);
  Frame();
  DrawFrame("ws_stop_after_upgrade");
  EXPECT_GT(Changed(before, kWsBonusListX(), kWsBonusListY(), kWsBonusListX() + 0.12f,
                    kWsBonusListY() + 6.0f * kWsBonusListStepY()),
            0.02)
      << "the preview is gone";
  EXPECT_LT(Changed(empty, kWsBonusListX(), kWsBonusListY(), kWsBonusListX() + 0.12f,
                    kWsBonusListY() + 6.0f * kWsBonusListStepY()),
            0.01)
      << "as on the empty bench";
  EXPECT_GT(Changed(before, button.box.left, button.box.top, button.box.right, button.box.bottom), 0.1)
      << "the upgrade button dimmed";
  const BoxedSprite& main = w.slotIcon[0];
  EXPECT_EQ(main.texture, GetWsBonusIcon(3));
  EXPECT_GT(Changed(before, main.box.left, main.box.top, main.box.right, main.box.bottom), 0.05)
      << "the main weapon shows its bonus picture";
}

}  // namespace
}  // namespace ws_stop_picture_test
