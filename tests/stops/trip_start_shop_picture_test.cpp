// The trip-start perk shop drawn headless from the generated pack's pictures and
// written under the build folder's test-output/ (names ending _base in the base
// edition): six cards on the table, one of them more than the credits cover,
// two bought cards on the car, the hovered card's price and its ghost half way
// to the car, and the credits. The frame is also checked where a fault would show.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/assets/asset_pack.h"
#include "engine/core/frame_timer.h"
#include "engine/edition.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "stops/trip_start_shop.h"
#include "tests/support/hud_fixture.h"
#include "tests/support/screen_states.h"
#include "tests/support/stop_picture.h"
#include "tests/render/render_test_support.h"
#include "cars/kill_register.h"
#include "stops/texture_loaders.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace trip_start_shop_picture_test {
namespace {

using hudtest::HudScene;

constexpr int kTripShopFirstRow = 4268;

class TripStartShopPicture : public stoppicture::StopPicture<TripStartShopPicture> {
 public:
  static constexpr bool kDrawsHudPictures = false;
  static void LoadRows() {
    SkipRowsUpTo(kTripShopFirstRow);
    LoadTripStartShopTextures();
  }

 protected:
  void SetUpStop() override {
    PutScreenState(ScreenState::TripStartShop, ScreenState::TripStartShop, 1.0f);
  }

  void Frame() {
    UpdateTripStartShop();
    ClearFrameInput();
  }

  void DrawFrame(const char* name) {
    BeginFrame();
    DrawTripStartShop();
    SaveFrame(name);
  }
};

TEST_F(TripStartShopPicture, SixCardsOneUnaffordableTwoBoughtAndTheHoveredPrice) {
  SetKillCredits(3234);
  EnterTripStartShop();
  // Two bought, then six on the table again: the 1000-credit perks are more
  // than what is left after the purchases.
  const int table[6] = {18, 26, 7, 14, 25, 17};
  for (int i = 0; i < 6; ++i) GetTripStartShopState().offers[i] = table[i];
  Frame();
  TripStartShopState& p = GetTripStartShopState();
  for (int k : {0, 1}) {
    const BoxedSprite c = p.offerCards[k];
    SetCursorPosition(c.x, c.y);
    Frame();
    SetMouseButtonState(0, true);
    Frame();
    SetCursorPosition(p.dropZone.x + (k == 0 ? -0.1f : 0.1f), p.dropZone.y);
    Frame();
    SetMouseButtonState(0, false);
    Frame();
  }
  ASSERT_EQ(p.bought[0], 18);
  ASSERT_EQ(p.bought[1], 26);
  const int again[6] = {4, 21, 7, 22, 15, 19};
  for (int i = 0; i < 6; ++i) p.offers[i] = again[i];
  SetKillCredits(934);  // the 1000-credit card is more than that
  SetCursorPosition(p.offerCards[5].x, p.offerCards[5].y + 0.05f);
  Frame();
  ASSERT_EQ(p.hoveredPrice, 750);
  ASSERT_EQ(p.hoveredAffordableOffer, 5);
  DrawFrame("trip_start_shop");
  const rt::Frame shown = frame_;
  // The unaffordable card (offer 2) is dimmed against an affordable one.
  EXPECT_LT(p.offerCards[2].colour[3], 0.5f);
  // Without the purchases, the hover and the credits: the car, the price and the
  // counter must change.
  for (int& b : p.bought) b = kNoPerk;
  for (BoxedSprite& b : p.boughtCards) b = BoxedSprite();
  p.hoveredPrice = -1;
  p.hoveredAffordableOffer = -1;
  SetKillCredits(0);
  DrawFrame("trip_start_shop_plain");
  EXPECT_GT(Changed(shown, 0.3f, 0.0f, 0.7f, 0.3f), 0.02) << "the bought cards on the car";
  EXPECT_GT(Changed(shown, 0.82f, 0.76f, 0.93f, 0.82f), 0.02) << "the hovered price";
  EXPECT_GT(Changed(shown, 0.1f, 0.79f, 0.31f, 0.86f), 0.02) << "the credits";
}

}  // namespace
}  // namespace trip_start_shop_picture_test
