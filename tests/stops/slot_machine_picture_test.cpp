// The slot machine drawn headless from the generated pack's pictures and written
// under the build folder's test-output/ (names ending _base in the base
// edition): the reels stopped on three sevens with the win flash at its
// brightest, a bet of 25 and 1234 in money; and three skulls with the skull
// flash half faded. Each frame is also checked where a fault would show.
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>
#include <string>

#include "engine/app/screen_state.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/loader_rows.h"
#include "engine/core/frame_timer.h"
#include "engine/edition.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/renderer.h"
#include "stops/slot_machine.h"
#include "tests/support/hud_fixture.h"
#include "tests/support/screen_states.h"
#include "tests/support/stop_picture.h"
#include "tests/render/render_test_support.h"
#include "tuning/tuning.h"
#include "stops/texture_loaders.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace slot_machine_picture_test {
namespace {

using hudtest::HudScene;

int FirstSlotMachineRow() {
  for (const LoaderRows& l : kStartUpLoaderRows)
    if (std::string_view(l.name) == "LoadSlotMachineTextures") return l.firstRow;
  return -1;
}

class SlotMachinePicture : public stoppicture::StopPicture<SlotMachinePicture> {
 public:
  static constexpr bool kDrawsHudPictures = false;
  static void LoadRows() {
    const int first = FirstSlotMachineRow();
    FillRowsUpTo(first);
    LoadSlotMachineTextures();
  }

 protected:
  void SetUpStop() override {
    PutScreenState(ScreenState::SlotMachine, ScreenState::SlotMachine, 1.0f);
    SetCursorPosition(0.6f, 0.7f);
  }

  // The reels stopped on these symbols, as a spin leaves them.
  static void StopReels(int a, int b, int c) {
    SlotMachineState& s = GetSlotMachineState();
    const int symbols[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
      s.reelSymbol[i] = symbols[i];
      s.reelTarget[i] = s.reelPosition[i] = 150.0f + 20.0f * i + static_cast<float>(symbols[i]) / 7.0f;
      s.reelSpinning[i] = false;
    }
    s.spinning = false;
  }

  void DrawFrame(const std::string& name) {
    UpdateSlotMachineScreen();
    ClearFrameInput();
    BeginFrame();
    DrawSlotMachineScreen();
    SaveFrame(name);
  }
};

TEST_F(SlotMachinePicture, ThreeSevensWithTheWinFlash) {
  SetMoney(1234);
  EnterSlotMachineScreen();
  GetSlotMachineState().bet = 25;
  StopReels(2, 2, 2);
  DrawFrame("slot_machine_no_flash");
  const rt::Frame still = frame_;
  // The flash's phase after this frame's step puts it at its brightest:
  // |sin(8 pi x 0.5625)| = 1.
  const float k = 2.0f * GetFrameTime();
  GetSlotMachineState().winFlash = true;
  GetSlotMachineState().winPhase = (0.5625f - k) / (1.0f - k);
  DrawFrame("slot_machine_777_win_flash");
  EXPECT_NEAR(GetSlotMachineState().winPhase, 0.5625f, 1e-4f);
  EXPECT_GT(Changed(still, 0.4f, 0.7f, 0.5f, 0.86f), 0.2) << "the win flash over the bet";
  EXPECT_LT(Changed(still, 0.36f, 0.3f, 0.8f, 0.5f), 0.01) << "the reels stay as they are";
  // Another stop shows other symbols in the windows.
  StopReels(0, 5, 6);
  GetSlotMachineState().winFlash = false;
  DrawFrame("slot_machine_0_5_6");
  EXPECT_GT(Changed(still, 0.375f, 0.33f, 0.475f, 0.47f), 0.2) << "the first reel";
  EXPECT_GT(Changed(still, 0.685f, 0.33f, 0.785f, 0.47f), 0.2) << "the third reel";
}

TEST_F(SlotMachinePicture, ThreeSkullsWithTheSkullFlashHalfFaded) {
  SetMoney(1234);
  EnterSlotMachineScreen();
  GetSlotMachineState().bet = 25;
  StopReels(3, 3, 3);
  // The flash's clock at half a second after this frame's step.
  GetSlotMachineState().loseFlash = true;
  GetSlotMachineState().loseTime = 0.5f - GetFrameTime();
  DrawFrame("slot_machine_skulls_flash");
  EXPECT_NEAR(GetSlotMachineState().loseTime, 0.5f, 1e-5f);
  const rt::Frame flash = frame_;
  GetSlotMachineState().loseFlash = false;
  DrawSlotMachineScreen();
  BeginFrame();
  DrawSlotMachineScreen();
  frame_ = rt::ReadScene();
  EXPECT_GT(Changed(flash, 0.0f, 0.0f, 1.0f, 1.0f), 0.5) << "the flash covers the whole machine";
}

}  // namespace
}  // namespace slot_machine_picture_test
