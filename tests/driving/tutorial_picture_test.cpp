// The tutorial's step pictures drawn headless from the generated pack through
// the tutorial's per-frame step and written under the build folder's
// test-output/ (names ending _base in the base edition): a first lesson's
// picture over the road in the bottom-left corner, a late lesson's in the
// bottom-right corner, one fading out during its wait, and the shop's first
// lesson over the SHOP! screen. Each frame is also checked where a fault would
// show: the picture flush with its corner and nothing drawn past it.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/assets/asset_directory_data.h"
#include "engine/assets/asset_pack.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/edition.h"
#include "driving/hud_state.h"
#include "stops/shop_screen_draw.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "cars/vehicle_texture_bank.h"
#include "driving/tutorial.h"
#include "trip/tutorial_state.h"
#include "stops/shop_screen.h"
#include "economy/shop_stock.h"
#include "tests/support/hud_fixture.h"
#include "tests/support/screen_states.h"
#include "tests/support/stop_picture.h"
#include "tests/render/render_test_support.h"
#include "stops/tutorial_script.h"
#include "stops/texture_loaders.h"
#include "engine/audio/audio_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace tutorial_picture_test {
namespace {

constexpr int kVehicleFirstRow = 1913;
constexpr int kHudFirstRow = 2803;
constexpr int kShopFirstRow = 3846;
constexpr uint32_t kRoad = 0xFF3A3C3Fu;

uint32_t RoadPixel(int, int) { return kRoad; }

class TutorialPicture : public stoppicture::StopPicture<TutorialPicture> {
 public:
  static void LoadRows() {
    FillRowsUpTo(kVehicleFirstRow);
    LoadVehicleTextures();
    FillRowsUpTo(kHudFirstRow);
    LoadHudTextures();  // the tutorial's pictures among them
    FillRowsUpTo(kShopFirstRow);
    LoadShopTextures();
  }

 protected:
  void SetUpStop() override {
    road_ = rt::MakePicture(kDesignWidth, kDesignHeight, RoadPixel);
    road_->scaledWidth = road_->scaledHeight = 1.0f;
    UseFixedFrameSteps(1.0f / 60.0f);
    TickFrameTimer();
    PlayerCar& car = PlayerCarObject;
    car.model = kTutorialCarModel;
    Seat(car, 0, 17, 100.0f);
    Seat(car, 1, 0, 100.0f);
    for (int s = 2; s < 4; ++s) {
      car.crew[s].active = 0;
      car.crew[s].character = kEmptySeatCharacter;
    }
    for (int s = 0; s < 4; ++s) car.seat[s] = &car.crew[s];
    SetStageNumber(1);
    // A narration clip plays: the steps hold still while they are drawn.
    PlayClip(6);
  }
  void TearDown() override {
    EndClipForTest();
    UseFixedFrameSteps(0.0f);
    ResetShopScreen();
    HudScene::TearDown();
  }

  // The road, then the tutorial's step at `step` with its fade and timer.
  void DrawRoadStep(int step, float fade, float timer) {
    PutScreenState(ScreenState::Driving, ScreenState::Driving, 1.0f);
    Tutorial.step = step;
    Tutorial.fade = fade;
    Tutorial.stepTimer = timer;
    rt::BeginFrameOn(road_);
    UpdateTutorial();
    ASSERT_EQ(GetTutorialStep(), step) << "the step holds while its clip plays";
    frame_ = rt::ReadScene();
    ASSERT_GT(frame_.width, 0);
  }
  // The step picture's drawn size in pixels: twice its texture in the extended
  // edition, its texture size in the base.
  int DrawnWidth(int step) const {
    const TextureRecord* t = GetTutorialStepPicture(step);
    return static_cast<int>(std::lround(t->scaledWidth * (kIsExtendedEdition ? 2.0f : 1.0f) * frame_.width));
  }
  int DrawnHeight(int step) const {
    const TextureRecord* t = GetTutorialStepPicture(step);
    return static_cast<int>(std::lround(t->scaledHeight * (kIsExtendedEdition ? 2.0f : 1.0f) * frame_.height));
  }
  // The share of pixels of a pixel box that differ from the road.
  double Covered(int x0, int y0, int x1, int y1) const {
    int n = 0, hit = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, frame_.height); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, frame_.width); ++x) {
        ++n;
        hit += !rt::Near(frame_.At(x, y), kRoad, 6);
      }
    return n ? static_cast<double>(hit) / n : 0.0;
  }

  TextureRecord* road_ = nullptr;
};

TEST_F(TutorialPicture, AFirstLessonSitsInTheBottomLeftCorner) {
  DrawRoadStep(3, 1.0f, 0.0f);
  SaveFrame("tutorial_step_bottom_left");
  const int w = DrawnWidth(3), h = DrawnHeight(3), H = frame_.height;
  // The picture's plate lies in its box, which touches the corner; the part
  // of the box over the crew column stays clear; nothing beyond the box.
  EXPECT_GT(Covered(4, H - h + 4, w - 4, H - 4), 0.25) << "the picture";
  EXPECT_EQ(Covered(0, H - h, static_cast<int>(0.125 * frame_.width), H), 0.0) << "over the crew column";
  EXPECT_EQ(Covered(0, 0, frame_.width, H - h - 1), 0.0) << "above the picture";
  EXPECT_EQ(Covered(w + 1, H - h, frame_.width, H), 0.0) << "right of the picture";
  // Twice the picture's share in the extended edition; the base edition's
  // half-size picture at its own size.
  EXPECT_NEAR(static_cast<double>(w) / frame_.width, kIsExtendedEdition ? 0.65 : 0.325, 0.01);
}

TEST_F(TutorialPicture, ALateLessonSitsInTheBottomRightCorner) {
  DrawRoadStep(45, 1.0f, 0.0f);
  SaveFrame("tutorial_step_bottom_right");
  const int w = DrawnWidth(45), h = DrawnHeight(45), W = frame_.width, H = frame_.height;
  EXPECT_GT(Covered(W - w + 4, H - h + 4, W - 4, H - 4), 0.6);
  EXPECT_EQ(Covered(0, 0, W, H - h - 1), 0.0);
  EXPECT_EQ(Covered(0, H - h, W - w - 1, H), 0.0);
}

TEST_F(TutorialPicture, APictureFadesOutDuringItsWait) {
  DrawRoadStep(5, 1.0f, 0.0f);
  const rt::Frame full = frame_;
  // Fade 1 less twice 0.3 s of wait: alpha 0.4.
  DrawRoadStep(5, 1.0f, 0.3f);
  SaveFrame("tutorial_step_fading");
  const int w = DrawnWidth(5), h = DrawnHeight(5), H = frame_.height;
  double error = 0.0;
  int n = 0;
  for (int y = H - h + 2; y < H - 2; y += 3)
    for (int x = 2; x < w - 2; x += 3) {
      const uint32_t a = full.At(x, y), b = frame_.At(x, y);
      const int chans[3][2] = {{rt::R(a), rt::R(kRoad)}, {rt::G(a), rt::G(kRoad)}, {rt::B(a), rt::B(kRoad)}};
      const int got[3] = {rt::R(b), rt::G(b), rt::B(b)};
      for (int c = 0; c < 3; ++c) {
        error += std::fabs(0.4 * chans[c][0] + 0.6 * chans[c][1] - got[c]);
        ++n;
      }
    }
  EXPECT_LT(error / n, 3.0) << "the picture is blended at 0.4 over the road";
  // Its wait over, the picture is gone.
  DrawRoadStep(5, 1.0f, 0.5f);
  EXPECT_EQ(Covered(0, 0, frame_.width, H), 0.0);
}

TEST_F(TutorialPicture, TheFirstShopLessonOverTheShop) {
  PutScreenState(ScreenState::Shop, ScreenState::Shop, 1.0f);
  ResetShopScreen();
  SetMoney(300);
  SetShelfItem(0, 6);
  SetShopCategoryMask(kShopMaskMenu);
  Tutorial.step = 9;
  Tutorial.fade = 1.0f;
  BeginFrame();
  DrawShopScreen();
  ASSERT_EQ(GetTutorialStep(), 9);
  frame_ = rt::ReadScene();
  ASSERT_GT(frame_.width, 0);
  SaveFrame("tutorial_shop_lesson");
  // The lesson's picture, at full alpha in the bottom-right corner, is the
  // step's own: its gold rim runs along the screen's right edge a quarter
  // of the picture's height up, and the shop's dark green is gone there.
  const int h = DrawnHeight(9), W = frame_.width, H = frame_.height;
  bool gold = false;
  for (int x = W - 12; x < W; ++x) {
    const uint32_t c = frame_.At(x, H - h / 4);
    gold = gold || (rt::R(c) > 180 && rt::G(c) > 140 && rt::B(c) < 110);
  }
  EXPECT_TRUE(gold) << "the lesson's rim at the right edge";
}


// The first visit opens on the car-upgrade page with its undo and back
// buttons on screen, and the opening lesson in the bottom-right corner. Its
// plate sits above the buttons and right of the counter: drawn over the same
// shop from stage 4 on (no lesson), the frame differs only there.
TEST_F(TutorialPicture, TheFirstVisitsOpeningLessonLeavesTheButtonsAndTheCounterInView) {
  auto drawShop = [this](int stage) {
    PutScreenState(ScreenState::Shop, ScreenState::Shop, 1.0f);
    SetStageNumber(stage);
    ResetShopScreen();
    SetMoney(300);
    SetShelfItem(0, 3);
    SetShopCategoryMask(0x08);
    Tutorial.step = 8;
    Tutorial.fade = 1.0f;
    BeginFrame();
    UpdateShopScreen();
    DrawShopScreen();
  };
  drawShop(4);
  SaveFrame("tutorial_shop_opening_lesson_plain");
  const rt::Frame plain = frame_;
  drawShop(1);
  SaveFrame("tutorial_shop_opening_lesson");
  ASSERT_EQ(GetTutorialStep(), 8);
  // The plate, right of the counter and above the undo button: its gold rim
  // and heading bar change the frame there, and its words are white where
  // the shop alone has none.
  EXPECT_GT(Changed(plain, 0.70f, 0.72f, 0.95f, 0.83f), 0.2) << "the lesson's plate";
  auto whitePixels = [](const rt::Frame& f, float x0, float y0, float x1, float y1) {
    int n = 0;
    for (int y = static_cast<int>(y0 * f.height); y < static_cast<int>(y1 * f.height); ++y)
      for (int x = static_cast<int>(x0 * f.width); x < static_cast<int>(x1 * f.width); ++x) {
        const uint32_t c = f.At(x, y);
        n += rt::R(c) > 225 && rt::G(c) > 225 && rt::B(c) > 225;
      }
    return n;
  };
  EXPECT_EQ(whitePixels(plain, 0.70f, 0.72f, 0.95f, 0.83f), 0);
  EXPECT_GT(whitePixels(frame_, 0.70f, 0.72f, 0.95f, 0.83f), kIsExtendedEdition ? 300 : 75) << "the lesson's words";
  // The undo button, and the rows above the back button (which the tutorial's
  // first stages draw in its own colour), are as the shop alone draws them.
  EXPECT_EQ(Changed(plain, 0.84f, 0.84f, 1.0f, 0.905f), 0.0) << "the undo button";
  EXPECT_EQ(Changed(plain, 0.0f, 0.0f, 0.68f, 1.0f), 0.0) << "the counter, the shelf and the car";
  // On the road, where the same picture touches the bottom-left corner, the
  // plate leaves the crew column and the hint under a fork's signs clear. The
  // step shows on the first stage's road, before the fork to the shop.
  SetStageNumber(0);
  DrawRoadStep(8, 1.0f, 0.0f);
  SaveFrame("tutorial_step_8_road");
  const int W = frame_.width, H = frame_.height;
  EXPECT_EQ(Covered(0, 0, static_cast<int>(0.125 * W), H), 0.0) << "over the crew column";
  EXPECT_EQ(Covered(0, static_cast<int>(0.86 * H), W, H), 0.0) << "over the pick-your-road hint's row";
  EXPECT_GT(Covered(0, static_cast<int>(0.72 * H), W, static_cast<int>(0.83 * H)), 0.05) << "the plate";
}

TEST_F(TutorialPicture, TheSecondShopsPassengerLessonShowsThePassengersFace) {
  PutScreenState(ScreenState::Shop, ScreenState::Shop, 1.0f);
  ResetShopScreen();
  SetStageNumber(2);
  PlayerCar& car = PlayerCarObject;
  car.crew[1].active = 0;
  car.crew[1].character = kEmptySeatCharacter;
  RollPassengerOffer();
  ASSERT_NE(GetPassengerOffer(), nullptr);
  SetShopCategoryMask(0x01);
  Tutorial.step = 15;
  Tutorial.fade = 1.0f;
  BeginFrame();
  UpdateShopScreen();
  DrawShopScreen();
  SaveFrame("tutorial_shop_passenger_lesson");
  // The offered passenger's card shows the passenger's own face.
  const ShopWidgets& w = GetShopScreenState().w;
  ASSERT_NE(w.offerCard.texture, nullptr);
  EXPECT_EQ(w.offerCard.texture, GetCrewHealthIcon(GetPassengerOffer(), false));
  // The lesson's picture lies in the bottom-left corner: there the frame
  // differs from the same shop a step later, whose picture is at the right.
  const rt::Frame withPicture = frame_;
  Tutorial.step = 16;
  BeginFrame();
  UpdateShopScreen();
  DrawShopScreen();
  frame_ = rt::ReadScene();
  EXPECT_GT(Changed(withPicture, 0.02f, 0.9f, 0.18f, 0.98f), 0.5);
}

TEST_F(TutorialPicture, TheSeatSwapLessonShowsTheMovedCard) {
  PutScreenState(ScreenState::Shop, ScreenState::Shop, 1.0f);
  ResetShopScreen();
  SetStageNumber(2);
  PlayerCar& car = PlayerCarObject;
  // The player, hired onto seat 1 and given the driver's gun, moved to seat 2.
  car.crew[1].active = 0;
  car.crew[1].character = kEmptySeatCharacter;
  Seat(car, 2, 0, 100.0f);
  car.crew[2].weapon = 8;
  car.seat[2] = &car.crew[2];
  SetShopCategoryMask(0x02);
  Tutorial.step = 25;
  Tutorial.fade = 1.0f;
  BeginFrame();
  UpdateShopScreen();
  DrawShopScreen();
  SaveFrame("tutorial_shop_seat_swap_lesson");
  // The moved member's card shows his face in its new seat.
  const ShopWidgets& w = GetShopScreenState().w;
  ASSERT_NE(w.seatCard[2].texture, nullptr);
  EXPECT_EQ(w.seatCard[2].texture, GetCrewHealthIcon(&car.crew[2], false));
  const rt::Frame swapLesson = frame_;
  Tutorial.step = 24;
  BeginFrame();
  UpdateShopScreen();
  DrawShopScreen();
  SaveFrame("tutorial_shop_seat_cards_lesson");
  // With no passenger on offer the seat-card lesson draws no ghost: the seat
  // column is as the shop draws it, while the swap lesson's ghost covered the
  // moved member's card.
  EXPECT_GT(Changed(swapLesson, 0.02f, 0.38f, 0.1f, 0.56f), 0.3) << "the swap lesson's ghost over seat 2's card";
}

}  // namespace
}  // namespace tutorial_picture_test
