// The R.R.! stop drawn headless from the generated pack's pictures and written
// under the build folder's test-output/ (names ending _base in the base
// edition): the stake made (the arrow at the second seat's card, the revolver
// lit under the cursor, six pulls left), and the won game (the winner's flash
// at the right edge, the badge on the staked card, the stranger's mirrored
// muzzle flash and the banner). Each frame is also checked where a fault would
// show.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/assets/asset_pack.h"
#include "engine/core/frame_timer.h"
#include "engine/edition.h"
#include "driving/hud_state.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/renderer.h"
#include "cars/vehicle_texture_bank.h"
#include "stops/russian_roulette.h"
#include "stops/shop_screen.h"
#include "tests/support/hud_fixture.h"
#include "tests/support/screen_states.h"
#include "tests/support/stop_picture.h"
#include "tests/render/render_test_support.h"
#include "tuning/tuning.h"
#include "driving/driving_screen.h"
#include "trip/trip_state.h"
#include "driving/pictures_internal.h"
#include "stops/texture_loaders.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace roulette_screen_picture_test {
namespace {

using hudtest::HudScene;

// The road loader's banners: the wrecked banner's row and the five after it
// (the roulette's banner, the dim overlay among them).
constexpr int kBannerFirstRow = 469;
constexpr int kBannerFirstTexture = 36, kBannerCount = 6;
constexpr int kVehicleFirstRow = 1913;
constexpr int kHudFirstRow = 2803;
constexpr int kShopFirstRow = 3846;
constexpr int kRouletteFirstRow = 4235;

class RouletteScreenPicture : public stoppicture::StopPicture<RouletteScreenPicture> {
 public:
  static void LoadRows() {
    FillRowsUpTo(kBannerFirstRow);
    for (int i = 0; i < kBannerCount; ++i) banners_[i] = RegisterTextureHighlighted("banner", 0, 0);
    FillRowsUpTo(kVehicleFirstRow);
    LoadVehicleTextures();
    FillRowsUpTo(kHudFirstRow);
    LoadHudTextures();
    FillRowsUpTo(kShopFirstRow);
    LoadShopTextures();
    FillRowsUpTo(kRouletteFirstRow);
    LoadRouletteTextures();
  }

 protected:
  static void TearDownTestSuite() {
    for (int i = 0; i < kBannerCount; ++i) SetDrivingTexture(kBannerFirstTexture + i, nullptr);
    StopPicture::TearDownTestSuite();
  }
  static inline TextureRecord* banners_[kBannerCount] = {};


  void SetUpStop() override {
    for (int i = 0; i < kBannerCount; ++i) SetDrivingTexture(kBannerFirstTexture + i, banners_[i]);
    ResetShopScreen();
    PutScreenState(ScreenState::RussianRoulette, ScreenState::RussianRoulette, 1.0f);
    SetUpCrew();
    GameSrand(5);
    EnterRussianRouletteStop();
    Frame();
  }
  void TearDown() override {
    ResetShopScreen();
    HudScene::TearDown();
  }

  // Three named passengers on a four-seat car, the fourth seat empty.
  static void SetUpCrew() {
    PlayerCar& car = PlayerCarObject;
    car.model = 1;
    Seat(car, 0, 0, 100.0f);
    Seat(car, 1, 5, 80.0f);
    Seat(car, 2, 9, 60.0f);
    for (int s = 0; s < 4; ++s) car.seat[s] = &car.crew[s];
    car.crew[0].weapon = 3;
    car.crew[1].weapon = 12;
    car.crew[1].firstName = "Bram";
    car.crew[1].secondName = "Stoker";
    car.crew[2].weapon = 20;
    car.crew[2].firstName = "Cleo";
    car.crew[2].secondName = "Vance";
    const int stats[4] = {1, 2, 3, 4};
    for (int k = 0; k < 4; ++k) car.crew[1].stats[k] = stats[k];
  }

  static RouletteState& R() { return GetRouletteState(); }
  static void Frame() {
    UpdateRussianRouletteStop();
    ClearFrameInput();
  }
  static void ClickOn(const BoxedSprite& w) {
    SetCursorPosition(w.x, w.y);
    SetMouseButtonState(0, true);
    SetMouseButtonState(0, false);
    Frame();
  }

  void DrawFrame(const char* name) {
    BeginFrame();
    DrawRussianRouletteStop();
    SaveFrame(name);
  }
  uint32_t Pixel(float x, float y) const {
    return frame_.At(static_cast<int>(x * static_cast<float>(frame_.width)),
                     static_cast<int>(y * static_cast<float>(frame_.height)));
  }
};

TEST_F(RouletteScreenPicture, TheStakeMadeWithTheRevolverLitAndSixPulls) {
  SetCursorPosition(0.02f, 0.02f);
  Frame();
  DrawFrame("roulette_choosing");
  const rt::Frame choosing = frame_;
  // The card under the cursor lights up.
  const BoxedSprite card = R().cards[2];
  SetCursorPosition(card.x, card.y);
  Frame();
  DrawFrame("roulette_choosing_card_lit");
  EXPECT_GT(Changed(choosing, card.box.left, card.box.top, card.box.right, card.box.bottom), 0.05)
      << "the third card is lit";
  ClickOn(R().cards[1]);
  ASSERT_EQ(R().step, kRouletteChosen);
  // The cursor away from everything, then over the revolver.
  SetCursorPosition(0.02f, 0.02f);
  Frame();
  DrawFrame("roulette_chosen_unlit");
  const rt::Frame unlit = frame_;
  SetCursorPosition(R().revolver.x, R().revolver.y);
  Frame();
  DrawFrame("roulette_chosen");
  const BoxedSprite& v = R().revolver;
  EXPECT_GT(Changed(unlit, v.x - 0.1f, v.y - 0.1f, v.x + 0.1f, v.y + 0.1f), 0.05) << "the revolver is lit";
  const float arrowY = R().cards[1].y + kRouletteChoiceArrowOffsetY();
  EXPECT_GT(Changed(choosing, kRouletteChoiceArrowX() - 0.015f, arrowY - 0.015f, kRouletteChoiceArrowX() + 0.015f,
                    arrowY + 0.015f),
            0.3)
      << "the arrow at the second card";
  EXPECT_GT(Changed(choosing, 0.12f, 0.82f, 0.26f, 0.87f), 0.05) << "the panel now asks for the spin";
  EXPECT_EQ(R().pullsLeft, 6);
}

TEST_F(RouletteScreenPicture, TheWonGameWithFlashBadgeMuzzleFlashAndBanner) {
  ClickOn(R().cards[1]);
  ClickOn(R().revolver);
  ASSERT_EQ(R().step, kRouletteSpinning);
  for (int i = 0; i < 1200 && R().step == kRouletteSpinning; ++i) Frame();
  // The stranger's first pull fires.
  for (int& c : R().chambers) c = 0;
  R().chambers[R().step == kRouletteOpponentTurn ? 0 : 1] = 1;
  SetCursorPosition(0.02f, 0.02f);
  for (int i = 0; i < 600 && R().step != kRouletteOpponentShot; ++i) {
    if (R().step == kRoulettePlayerTurn) {
      ClickOn(R().revolver);
      SetCursorPosition(0.02f, 0.02f);
    } else {
      Frame();
    }
  }
  ASSERT_EQ(R().step, kRouletteOpponentShot);
  // A fifth of a second after the shot: the muzzle flash fading at the
  // stranger's side, the flashes up, the banner beginning to zoom in.
  for (int i = 0; i < 12; ++i) {
    Frame();
    DrawFrame("roulette_won");
  }
  ASSERT_TRUE(R().revolverMirrored);
  const rt::Frame shot = frame_;
  const float v = R().v;
  // The same moment with the muzzle flash burnt out, then without the badge.
  R().v = 0.999f;
  DrawFrame("roulette_won_flash_out");
  const rt::Frame flashOut = frame_;
  R().chosenSeat = -1;
  DrawFrame("roulette_won_no_badge");
  R().chosenSeat = 1;
  R().v = v;
  BoxedSprite cards[4];
  CopyShopSeatCards(cards);
  EXPECT_GT(Changed(flashOut, cards[1].box.left, cards[1].box.top, cards[1].box.right, cards[1].box.bottom), 0.2)
      << "the badge on the staked card";
  frame_ = shot;
  const float mx = kRouletteShotFlashOpponentX(), my = kRouletteShotFlashY();
  EXPECT_GT(Changed(flashOut, mx - 0.03f, my - 0.03f, mx + 0.03f, my + 0.03f), 0.2) << "the muzzle flash";
  EXPECT_LT(Changed(flashOut, 0.3f, 0.45f, 0.5f, 0.6f), 0.01) << "nothing else";
  // The winner's flash lights the right edge over the stranger.
  const uint32_t edge = Pixel(0.9f, 0.75f);
  EXPECT_GT(rt::R(edge) + rt::G(edge), 2 * rt::B(edge) + 40) << "a yellow glow: " << rt::Hex(edge);
  // A second later the banner is in and the muzzle flash is gone.
  for (int i = 0; i < 60; ++i) {
    Frame();
    DrawFrame("roulette_won_banner");
  }
  EXPECT_GE(GetBannerTime(), 1.0f);
  EXPECT_GT(Changed(shot, 0.3f, 0.33f, 0.7f, 0.42f), 0.3) << "the banner";
  EXPECT_EQ(PlayerCarObject.crew[1].stats[3], 4);
}

}  // namespace
}  // namespace roulette_screen_picture_test
