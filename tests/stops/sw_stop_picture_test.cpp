// The S.W.! stop drawn headless from the generated pack's pictures and written
// under the build folder's test-output/ (names ending _base in the base
// edition): three different offers, one of them greyed because it costs more
// than the money, the seat column with its stat and trait pips, the price of the
// offer under the cursor, and more money than the counter shows; then the same
// stop in the middle of dragging an offer onto a crew member. Each frame is
// also checked where a fault would show.
#include <cstdlib>
#include <cstring>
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
#include "economy/shop_catalogue.h"
#include "stops/stop_cursors.h"
#include "stops/sw_stop.h"
#include "tests/support/hud_fixture.h"
#include "tests/support/screen_states.h"
#include "tests/support/stop_picture.h"
#include "tests/render/render_test_support.h"
#include "tuning/tuning.h"
#include "stops/texture_loaders.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace sw_stop_picture_test {
namespace {

using hudtest::HudScene;

// The first rows of the loaders drawn from, in the asset directory.
constexpr int kHudFirstRow = 2803;
constexpr int kShopFirstRow = 3846;
constexpr int kSwStopRow = 4434;

// Sets one tuning value for a test (the tear-down's ApplyBakedTuningValues
// restores it).
void SetTuningFloat(const char* name, const char* index, float value) {
  for (int k = 0; k < kTuningValueInfoCount; ++k) {
    const TuningValueInfo& v = kTuningValueInfo[k];
    if (std::strcmp(v.name, name) == 0 && std::strcmp(v.index, index) == 0) {
      *static_cast<float*>(v.global) = value;
      return;
    }
  }
  FAIL() << "no tuning value " << name << " " << index;
}

class SwStopPicture : public stoppicture::StopPicture<SwStopPicture> {
 public:
  static void LoadRows() {
    // Only the rows drawn here are made: the HUD's (portraits and badges), the
    // shop's (icons, panels, buttons) and the stop's background.
    SkipRowsUpTo(kHudFirstRow);
    LoadHudTextures();
    SkipRowsUpTo(kShopFirstRow);
    LoadShopTextures();
    SkipRowsUpTo(kSwStopRow);
    LoadSwStopTextures();
  }
  static bool PicturesMade() { return GetSwBackgroundTexture() != nullptr; }

 protected:
  void SetUpStop() override {
    GetSwStopState() = SwStopState{};
    PutScreenState(ScreenState::SwStop, ScreenState::SwStop, 1.0f);
    SetPriceFactors(1.0f, 1.0f);
    SetUpCrew();
  }
  void TearDown() override {
    ApplyBakedTuningValues();
    GetSwStopState() = SwStopState{};
    HudScene::TearDown();
  }

  // The named driver with a weapon, a gunner with stats, traits, an upgraded
  // weapon, a second weapon, the extra item and a seat module, a dead member,
  // and an empty seat; three special weapons on offer.
  static void SetUpCrew() {
    PlayerCar& car = PlayerCarObject;
    car.model = 1;
    Seat(car, 0, 2, 100.0f);
    Seat(car, 1, 5, 70.0f);
    Seat(car, 2, 9, 0.0f);
    car.crew[3].active = 0;
    car.crew[3].character = kEmptySeatCharacter;
    for (int s = 0; s < 4; ++s) car.seat[s] = &car.crew[s];
    car.crew[0].weapon = 3;
    car.crew[0].firstName = "Ada";
    car.crew[0].secondName = "Kessler";
    car.crew[0].stats[0] = 1;
    car.crew[0].stats[2] = 3;
    car.crew[1].weapon = 20;
    car.crew[1].upgradeLevel = 1;
    car.crew[1].spareWeapon = 37;
    car.crew[1].item57Flag = 1;
    car.crew[1].firstName = "Cleo";
    car.crew[1].secondName = "Vance";
    const int stats[4] = {2, 4, 1, 3};
    for (int k = 0; k < 4; ++k) car.crew[1].stats[k] = stats[k];
    car.seats.seatModule[1] = 7;
    car.crew[2].weapon = 12;
    car.crew[2].firstName = "Bram";
    const int offers[kSwOfferCount] = {70, 73, 75};
    for (int k = 0; k < kSwOfferCount; ++k) SetSwOffer(k, offers[k]);
    TakeSwSnapshot();
  }

  void Frame() {
    UpdateSwStop();
    ClearFrameInput();
  }

  void DrawFrame(const char* name) {
    BeginFrame();
    DrawSwStop();
    // The cursor's picture: a dragged offer at half size.
    if (TextureRecord* dragged = GetSwDragTexture()) {
      Sprite s;
      s.texture = dragged;
      s.x = GetSwStopState().cursorX;
      s.y = GetSwStopState().cursorY;
      if (IsSwOfferTexture(dragged))
        DrawSpritesScaled(&s, 1, 0.5f);
      else
        DrawSprites(&s, 1, 0.0f, 0.0f);
    }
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
  // The share of near-white pixels in a box (screen units): the texts.
  double White(float x0, float y0, float x1, float y1) const {
    int n = 0, hit = 0;
    for (int y = static_cast<int>(y0 * frame_.height); y < static_cast<int>(y1 * frame_.height); ++y)
      for (int x = static_cast<int>(x0 * frame_.width); x < static_cast<int>(x1 * frame_.width); ++x) {
        ++n;
        const uint32_t c = frame_.At(x, y);
        hit += rt::R(c) > 220 && rt::G(c) > 220 && rt::B(c) > 220;
      }
    return n ? static_cast<double>(hit) / n : 0.0;
  }
};

TEST_F(SwStopPicture, ThreeOffersOneTooDearThePriceAndMoreMoneyThanTheCounterShows) {
  SetMoney(100000);
  // The middle offer now costs more than the money.
  const BoxedSprite& first = GetSwStopState().w.offer[0];
  SetCursorPosition(0.5f, 0.02f);
  Frame();
  DrawFrame("sw_stop_affordable");
  const rt::Frame affordable = frame_;
  SetTuningFloat("kSpecialWeaponPrice", "73", 150000.0f);
  SetCursorPosition(first.x, first.y);
  Frame();
  DrawFrame("sw_stop");
  char label[32];
  FormatSwLabel(label, sizeof label);
  EXPECT_STREQ(label, "$1000");
  EXPECT_EQ(GetShownSwMoney(), 99999);
  const SwWidgets& w = GetSwStopState().w;
  const double ratio = Brightness(frame_, w.offer[1]) / Brightness(affordable, w.offer[1]);
  EXPECT_LT(ratio, 0.75) << "the dear offer is greyed";
  EXPECT_NEAR(Brightness(frame_, w.offer[2]), Brightness(affordable, w.offer[2]), 1.0) << "the others are not";
  EXPECT_GT(White(kStopDragLabelX(), kStopDragLabelY() - 0.02f, kStopDragLabelX() + 0.12f, kStopDragLabelY() + 0.04f),
            0.02)
      << "the price label";
  const float right = kStopMoneyTextX() + 0.205f;
  const float width = TextWidthPixelHiRes("99999") * 0.8f;
  EXPECT_GT(White(right - width, kStopMoneyTextY() - 0.01f, right, kStopMoneyTextY() + 0.06f), 0.02)
      << "the money counter";
  EXPECT_LT(White(right + 0.01f, kStopMoneyTextY() - 0.01f, right + 0.06f, kStopMoneyTextY() + 0.06f), 0.01)
      << "the counter ends at its right edge";
}

TEST_F(SwStopPicture, AnOfferDraggedOntoACrewMember) {
  SetMoney(4270);
  const SwWidgets& w = GetSwStopState().w;
  SetCursorPosition(0.5f, 0.02f);
  Frame();
  SetCursorPosition(w.offer[2].x, w.offer[2].y);
  Frame();
  SetMouseButtonState(0, true);
  Frame();
  ASSERT_NE(GetSwDragTexture(), nullptr);
  SetCursorPosition(w.seatCard[1].x + 0.02f, w.seatCard[1].y);
  Frame();
  EXPECT_EQ(FindSwDropSeat(), 1);
  DrawFrame("sw_stop_mid_drag");
  SetMouseButtonState(0, false);
  Frame();
  EXPECT_EQ(PlayerCarObject.crew[1].weapon, kFirstSpecialWeapon + (75 - kFirstSpecialItem));
  EXPECT_EQ(GetMoney(), 4270 + GetWeaponSaleValue(20) - 1000);
  SetCursorPosition(0.5f, 0.02f);
  Frame();
  DrawFrame("sw_stop_after_purchase");
}

}  // namespace
}  // namespace sw_stop_picture_test
