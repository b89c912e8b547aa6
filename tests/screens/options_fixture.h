// What the options, key-bindings and confirm-dialog tests share: the screens'
// pictures registered on the generated pack's directory (their sizes, no device
// textures), the frame step, and input given as a hand would give it.
#pragma once

#include <gtest/gtest.h>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "trip/game_state.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "screens/texture_loaders.h"
#include "tests/support/screen_states.h"
#include "tests/support/test_pictures.h"
#include "tests/support/recording_observer.h"
#include "engine/audio/audio_test_seams.h"

namespace optionstest {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLeft = 0;

inline float CentreX(const BoxedSprite& b) { return (b.box.left + b.box.right) * 0.5f; }
inline float CentreY(const BoxedSprite& b) { return (b.box.top + b.box.bottom) * 0.5f; }

class ScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    test_pictures::StartTextureTableOnPackDirectory();
    test_pictures::RegisterFillersUpTo(test_pictures::FirstLoaderRow("LoadOptionsTextures"));
    LoadOptionsTextures();
    test_pictures::RegisterFillersUpTo(test_pictures::FirstLoaderRow("LoadConfirmDialogTextures"));
    LoadConfirmDialogTextures();
    ScreenStates.Reset();
    ClearInput();
    SetFrameDelta(kFrame);
    GameSrand(11);
    ResetObservedUiSounds();
  }
  void TearDown() override {
    ClearInput();
    EndClipForTest();
    ScreenStates.Reset();
    test_pictures::ResetTextureTableAndPack();
    ResetGameState();
  }
  static void At(int state) { PutScreenState(state, state, 1.0f); }
  // One frame of `update` with nothing pressed (the cursor where it is).
  static void Idle(void (*update)()) {
    ClearFrameInput();
    update();
  }
  // A left click (down and up within the frame) at (x, y).
  static void ClickAt(float x, float y, void (*update)()) {
    ClearFrameInput();
    SetCursorPosition(x, y);
    SetMouseButtonState(kLeft, true);
    SetMouseButtonState(kLeft, false);
    update();
  }
  // The left button held down at (x, y) through one frame.
  static void HoldAt(float x, float y, void (*update)()) {
    ClearFrameInput();
    SetCursorPosition(x, y);
    SetMouseButtonState(kLeft, true);
    update();
    SetMouseButtonState(kLeft, false);
  }
  static void ReleaseKey(int key, void (*update)()) {
    ClearFrameInput();
    SetKeyState(key, true);
    SetKeyState(key, false);
    update();
  }
};

}  // namespace optionstest
