// The !@#$ stop drawn headless from the generated pack's pictures through the
// screen machine, written under the build folder's test-output/ (names ending
// _base in the base edition): before the roll (the car view, the seat column and
// the re-roll button), halfway through the roll's three seconds with the noise
// over the screen, and after the roll with the new car and crew and the button
// dimmed. Each frame is also checked where a fault would show.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/assets/asset_directory_data.h"
#include "engine/assets/asset_pack.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/edition.h"
#include "driving/hud_state.h"
#include "engine/game_interface.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/paint_surface.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "cars/vehicle_texture_bank.h"
#include "stops/reroll_stop.h"
#include "economy/shop_catalogue.h"
#include "stops/shop_screen.h"
#include "tests/support/hud_fixture.h"
#include "tests/support/screen_states.h"
#include "tests/support/stop_picture.h"
#include "tests/render/render_test_support.h"
#include "tuning/tuning.h"
#include "economy/reroll_state.h"
#include "trip/trip_state.h"
#include "stops/texture_loaders.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace reroll_stop_picture_test {
namespace {

// The first rows of the loaders drawn from, in the asset directory.
constexpr int kVehicleFirstRow = 1913;
constexpr int kHudFirstRow = 2803;
constexpr int kShopFirstRow = 3846;
constexpr int kRerollStopRow = 4435;
constexpr float kStep = 1.0f / 60.0f;

class RerollStopPicture : public stoppicture::StopPicture<RerollStopPicture> {
 public:
  // The vehicle bank (the new car's looks), the HUD's portraits and badges,
  // the shop's icons and buttons, the stop's two pictures and the noise the
  // roll lays over the screen.
  static void LoadRows() {
    FillRowsUpTo(kVehicleFirstRow);
    LoadVehicleTextures();
    FillRowsUpTo(kHudFirstRow);
    LoadHudTextures();
    FillRowsUpTo(kShopFirstRow);
    LoadShopTextures();
    FillRowsUpTo(kRerollStopRow);
    LoadRerollStopTextures();
    TransitionSprite();
  }
  static bool PicturesMade() {
    return GetRerollBackgroundTexture() != nullptr && GetRerollButtonTexture() != nullptr;
  }

 protected:
  void SetUpStop() override {
    ResetShopScreen();
    PutScreenState(ScreenState::RerollStop, ScreenState::RerollStop, 1.0f);
    UseFixedFrameSteps(kStep);
    InitFrameTimer();
  }
  void TearDown() override {
    UseFixedFrameSteps(0.0f);
    PlayerCarObject.looks.lookSurface = nullptr;
    for (int32_t& m : PlayerCarObject.seats.seatModule) m = 0;
    ResetShopScreen();
    HudScene::TearDown();
  }

  // The named driver with a weapon, a gunner with stats, traits, a second
  // weapon, the extra item and a seat module, a dead member, an empty seat;
  // car levels and money.
  static void SetUpCrew() {
    PlayerCar& car = PlayerCarObject;
    car.model = 1;
    Seat(car, 0, 0, 100.0f);
    Seat(car, 1, 5, 70.0f);
    Seat(car, 2, 9, 0.0f);
    car.crew[3].active = 0;
    car.crew[3].character = kEmptySeatCharacter;
    for (int s = 0; s < 4; ++s) car.seat[s] = &car.crew[s];
    car.crew[0].weapon = 3;
    car.crew[0].firstName = "Ada";
    car.crew[0].secondName = "Kessler";
    car.crew[0].stats[0] = 1;
    car.crew[1].weapon = 20;
    car.crew[1].spareWeapon = 37;
    car.crew[1].item57Flag = 1;
    car.crew[1].firstName = "Cleo";
    car.crew[1].secondName = "Vance";
    const int stats[4] = {2, 4, 1, 3};
    for (int k = 0; k < 4; ++k) car.crew[1].stats[k] = stats[k];
    car.seats.seatModule[1] = 7;
    car.crew[2].weapon = 12;
    car.crew[2].firstName = "Bram";
    const int levels[4] = {2, 1, 3, 0};
    for (int k = 0; k < 4; ++k) car.stats[k] = levels[k];
    SetMoney(4000);
  }

  // One frame of the screen machine at the fixed step: the stop's update, then
  // its draw with whatever the machine draws over it.
  void Frame() {
    TickFrameTimer();
    UpdateScreens();
    ClearFrameInput();
  }

  void DrawFrame(const char* name) {
    BeginFrame();
    DrawScreens();
    SaveFrame(name);
  }

  // The mean brightness (0..255 per channel) of a box (screen units).
  double Brightness(const rt::Frame& f, const BoxedSprite& w) const {
    double sum = 0.0;
    int n = 0;
    for (int y = static_cast<int>(w.box.top * f.height); y < static_cast<int>(w.box.bottom * f.height); ++y)
      for (int x = static_cast<int>(w.box.left * f.width); x < static_cast<int>(w.box.right * f.width); ++x) {
        const uint32_t c = f.At(x, y);
        sum += (rt::R(c) + rt::G(c) + rt::B(c)) / 3.0;
        ++n;
      }
    return n ? sum / n : 0.0;
  }
};

TEST_F(RerollStopPicture, BeforeHalfwayThroughAndAfterTheRoll) {
  SetUpCrew();
  // A plain body, a car's size once turned, for the car view before the roll.
  PaintSurface body;
  body.texture = rt::MakePicture(kDesignWidth / 10, kDesignWidth / 5, 0xFF8A2A22u);
  PlayerCarObject.looks.lookSurface = &body;
  GameSrand(12);
  EnterRerollStop();
  SetCursorPosition(0.5f, 0.02f);
  Frame();
  DrawFrame("reroll_stop_before");
  const rt::Frame before = frame_;
  const RerollStopState& rr = GetRerollStopState();
  const BoxedSprite button = rr.rerollButton;
  ASSERT_NE(button.texture, nullptr);
  const double buttonBefore = Brightness(before, button);
  EXPECT_GT(buttonBefore, 30.0) << "the re-roll button shows";
  const BoxedSprite card = rr.seats.seatCard[1];
  // The press, then the roll's first half: 1.5 s of frames.
  SetCursorPosition(button.x, button.y);
  Frame();
  SetMouseButtonState(0, true);
  Frame();
  SetMouseButtonState(0, false);
  Frame();
  ASSERT_TRUE(rr.rolling);
  while (rr.timer < 1.5f - kStep * 0.5f) Frame();
  EXPECT_NEAR(rr.timer, 1.5f, kStep);
  ASSERT_TRUE(IsRerollAnimating());
  DrawFrame("reroll_stop_mid_roll");
  const rt::Frame mid = frame_;
  // The rest of the roll; the cursor moved off the button.
  SetCursorPosition(0.5f, 0.02f);
  while (IsRerollAnimating()) Frame();
  Frame();
  DrawFrame("reroll_stop_after");
  const rt::Frame after = frame_;
  EXPECT_TRUE(WasCarRerolled());
  EXPECT_LT(Brightness(after, button), buttonBefore * 0.5) << "the spent button is dimmed";
  // The noise covers much of the screen halfway through, and is gone after.
  frame_ = mid;
  EXPECT_GT(Changed(after, 0.0f, 0.0f, 1.0f, 1.0f), 0.2) << "the noise over the screen";
  frame_ = after;
  EXPECT_GT(Changed(before, card.box.left, card.box.top, card.box.right, card.box.bottom), 0.05)
      << "a new crew member's card in seat 1";
}

}  // namespace
}  // namespace reroll_stop_picture_test
