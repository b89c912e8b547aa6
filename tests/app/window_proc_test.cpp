// The window procedure: what each message does to the shell's state, the input
// tables, the pause and focus flags and the settings file.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/app/shell.h"
#include "engine/input/input.h"
#include "engine/input/input_internal.h"
#include "engine/store/settings.h"
#include "tests/app/app_test_support.h"
#include "engine/game_interface.h"
#include "trip/trip_state.h"
#include "engine/input/input_test_seams.h"
#include "engine/store/store_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace window_proc_test {
namespace {

using plat::MakeLong;
using plat::Message;

// Each test calls the window procedure directly through Send, with a null window, so the effects
// of a message can be checked as soon as the call returns and no message loop has to run.
class WindowProcTest : public ::testing::Test {
 protected:
  // Set once for the whole suite, so a settings file written by one test is still there for the
  // next. Tests that check for the file therefore remove it first.
  static void SetUpTestSuite() { apptest::UseTemporaryUserFolder(); }
  void SetUp() override {
    ResetShellState();
    ResetSettingsForTest();
    ScreenStates.Reset();
    SetAzertyLayoutForTest(false);
    ClearInput();
    ClearPadActive();
    SetMouseWheel(0);
    ClearPaused();
    SetWindowFocus(true);
    // Cleared again after the focus is set, so a test starts unpaused whatever the focus change
    // does to the flag. SystemKeysOnlyClearInput relies on this.
    ClearPaused();
  }
  static intptr_t Send(uint32_t id, uintptr_t wparam = 0, intptr_t lparam = 0) {
    return WindowProc(nullptr, Message{id, wparam, lparam});
  }
};

TEST_F(WindowProcTest, SizeMessageSetsTheClientSize) {
  // The low word is the width and the high word the height.
  Send(plat::kMsgSize, 0, MakeLong(1280, 800));
  EXPECT_EQ(ClientWidth, 1280);
  EXPECT_EQ(ClientHeight, 800);
  Send(plat::kMsgSize, 0, MakeLong(0, 0));  // minimised
  EXPECT_EQ(ClientWidth, 0);
  EXPECT_EQ(ClientHeight, 0);
}

// The low word tells activation from deactivation, yet all five cases end paused and without
// focus. Only the high word decides WindowUsable: 0 gives 1, and 1 gives 0.
TEST_F(WindowProcTest, EveryActivationPausesAndTheHighWordSaysMinimised) {
  struct Case {
    uintptr_t wparam;
    uint8_t usable;
  };
  const Case cases[] = {
      {MakeLong(1, 0), 1},  // activated
      {MakeLong(2, 0), 1},  // activated by a click
      {MakeLong(0, 0), 1},  // deactivated, not minimised
      {MakeLong(0, 1), 0},  // being minimised
      {MakeLong(1, 1), 0},  // activated while minimised
  };
  for (const Case& c : cases) {
    // The previous case left the window paused and without focus, so both flags are put back.
    // Otherwise the checks below would pass even if the message did nothing.
    SetWindowFocus(true);
    ClearPaused();
    // 7 is neither expected value, so a message that left the field alone would fail the check.
    WindowUsable = 7;
    EXPECT_EQ(Send(plat::kMsgActivate, c.wparam), 0);
    EXPECT_EQ(WindowUsable, c.usable) << std::hex << c.wparam;
    EXPECT_TRUE(IsPaused()) << std::hex << c.wparam;
    EXPECT_FALSE(HasWindowFocus()) << std::hex << c.wparam;
  }
}

TEST_F(WindowProcTest, FocusMessagesClearInputAndSetTheFocusFlag) {
  SetKeyState('W', true);
  Send(plat::kMsgKillFocus);
  EXPECT_FALSE(IsKeyDown('W'));
  EXPECT_FALSE(HasWindowFocus());
  EXPECT_TRUE(IsPaused());

  // The pause from losing the focus is deliberately not cleared here, as the last check needs it
  // still set.
  SetKeyState('S', true);
  Send(plat::kMsgSetFocus);
  EXPECT_FALSE(IsKeyDown('S'));
  EXPECT_TRUE(HasWindowFocus());
  EXPECT_TRUE(IsPaused()) << "regaining the focus does not resume play";
}

TEST_F(WindowProcTest, SystemKeysOnlyClearInput) {
  for (uint32_t id : {plat::kMsgSysKeyDown, plat::kMsgSysKeyUp}) {
    for (uintptr_t vk : {uintptr_t{18}, uintptr_t{121}, uintptr_t{115}}) {  // Alt, F10, F4 with Alt
      // Pressed anew for each message, because the one before has already cleared the input.
      SetKeyState('W', true);
      SetMouseButtonState(0, true);
      EXPECT_EQ(Send(id, vk), 0);
      EXPECT_FALSE(IsKeyDown('W'));
      EXPECT_FALSE(IsMouseButtonDown(0));
      EXPECT_FALSE(IsKeyDown(static_cast<int>(vk))) << "a system key never becomes a key press";
      EXPECT_FALSE(IsPaused());
      EXPECT_TRUE(HasWindowFocus());
      EXPECT_EQ(QuitRequested, 0);
    }
  }
}

TEST_F(WindowProcTest, ScreenSaverAndMonitorPowerAreRefusedAndSaveTheSettings) {
  struct Case {
    uintptr_t command;
    bool saves;
  };
  const Case cases[] = {
      {plat::kSysCommandScreenSave, true},
      {plat::kSysCommandMonitorPower, true},
      {plat::kSysCommandScreenSave + 1, false},  // exactly the value, no masking
      {0xF020, false},                           // minimise
      {0xF060, false},                           // close
  };
  const std::string path = GetSettingsPath();
  ASSERT_FALSE(path.empty());
  for (const Case& c : cases) {
    // With the old file gone, its presence after the message shows that this very command saved.
    apptest::RemoveFile(path);
    // The result is 0 for every command in the table, so the file is what tells the cases apart.
    EXPECT_EQ(Send(plat::kMsgSysCommand, c.command), 0);
    EXPECT_EQ(apptest::FileExists(path), c.saves) << std::hex << c.command;
  }
}

TEST_F(WindowProcTest, MouseMoveSetsPixelAndScreenUnitsUnlessThePadDrives) {
  Send(plat::kMsgSize, 0, MakeLong(1000, 500));
  // A wheel value left over from before, so the 0 expected below must come from the move itself.
  SetMouseWheel(240);
  // Screen units are pixels divided by the client size: 250 / 1000 = 0.25 and 100 / 500 = 0.2.
  Send(plat::kMsgMouseMove, 0, MakeLong(250, 100));
  EXPECT_EQ(GetCursorPixelX(), 250);
  EXPECT_EQ(GetCursorPixelY(), 100);
  EXPECT_FLOAT_EQ(GetCursorX(), 0.25f);
  EXPECT_FLOAT_EQ(GetCursorY(), 0.2f);
  EXPECT_EQ(GetMouseWheel(), 0);
  EXPECT_EQ(CursorShown, 1);

  // The pointer leaves: buttons released, wheel 0, no cursor sprite.
  SetMouseButtonState(0, true);
  SetMouseButtonState(2, true);
  SetMouseWheel(120);
  Send(plat::kMsgNcMouseMove);
  EXPECT_FALSE(IsMouseButtonDown(0));
  EXPECT_FALSE(IsMouseButtonDown(2));
  EXPECT_EQ(GetMouseWheel(), 0);
  EXPECT_EQ(CursorShown, 0);

  // While the pad drives the cursor the mouse position is ignored, but the
  // sprite is still shown again.
  SetPadActive();
  SetMouseButtonState(0, true);
  Send(plat::kMsgNcMouseMove);
  // With the pad active the same message leaves the button held, unlike above.
  EXPECT_TRUE(IsMouseButtonDown(0));
  // Taken as a position this would give 900 / 1000 = 0.9, but X stays at 0.25.
  Send(plat::kMsgMouseMove, 0, MakeLong(900, 400));
  EXPECT_FLOAT_EQ(GetCursorX(), 0.25f);
  EXPECT_EQ(CursorShown, 1);
}

TEST_F(WindowProcTest, MouseMoveOverAMinimisedWindowKeepsTheLastPosition) {
  Send(plat::kMsgSize, 0, MakeLong(800, 400));
  Send(plat::kMsgMouseMove, 0, MakeLong(400, 100));
  // A client size of 0 leaves nothing to divide by, so the screen units keep 400 / 800 = 0.5 and
  // 100 / 400 = 0.25, while the pixel position still follows the mouse to 10.
  Send(plat::kMsgSize, 0, MakeLong(0, 0));
  Send(plat::kMsgMouseMove, 0, MakeLong(10, 10));
  EXPECT_FLOAT_EQ(GetCursorX(), 0.5f);
  EXPECT_FLOAT_EQ(GetCursorY(), 0.25f);
  EXPECT_EQ(GetCursorPixelX(), 10);
}

TEST_F(WindowProcTest, ButtonsMapLeftMiddleRightAndClearThePad) {
  struct Case {
    uint32_t id;
    int button;
    bool down;
  };
  // Each press comes right before its release, and input is not cleared between cases, so the
  // release is tested on a button that is really down.
  const Case cases[] = {
      {plat::kMsgLButtonDown, 0, true},   {plat::kMsgLButtonUp, 0, false},
      {plat::kMsgRButtonDown, 2, true},   {plat::kMsgRButtonUp, 2, false},
      {plat::kMsgMButtonDown, 1, true},   {plat::kMsgMButtonUp, 1, false},
      {plat::kMsgNcLButtonDown, 0, true}, {plat::kMsgNcLButtonUp, 0, false},
      {plat::kMsgNcRButtonDown, 2, true}, {plat::kMsgNcRButtonUp, 2, false},
      {plat::kMsgNcMButtonDown, 1, true}, {plat::kMsgNcMButtonUp, 1, false},
  };
  for (const Case& c : cases) {
    // Set again each time, since the message before has cleared it.
    SetPadActive();
    Send(c.id, 0, MakeLong(5, 5));
    EXPECT_EQ(IsMouseButtonDown(c.button), c.down) << std::hex << c.id;
    EXPECT_FALSE(IsPadActive()) << std::hex << c.id;
  }
}

TEST_F(WindowProcTest, WheelAccumulatesNotchesAndIgnoresTheMiddleButtonState) {
  // The keys go in the low word and the delta in the high one. A delta of -120 is packed as 0xFF88
  // and has to be read back as signed for 360 to fall to 240.
  auto wheel = [](int delta, uint32_t keys) {
    return static_cast<uintptr_t>(MakeLong(keys, static_cast<uint32_t>(delta & 0xFFFF)));
  };
  Send(plat::kMsgMouseWheel, wheel(120, 0));
  Send(plat::kMsgMouseWheel, wheel(240, 0));
  EXPECT_EQ(GetMouseWheel(), 360);
  Send(plat::kMsgMouseWheel, wheel(-120, 0));
  EXPECT_EQ(GetMouseWheel(), 240);
  Send(plat::kMsgMouseWheel, wheel(120, plat::kMouseKeyMiddleButton));
  EXPECT_EQ(GetMouseWheel(), 240) << "a wheel turn with the middle button held is ignored";
  Send(plat::kMsgMouseWheel, wheel(0, 0));
  EXPECT_EQ(GetMouseWheel(), 0) << "a zero delta resets the wheel";
  // The turn is ignored for the wheel total, yet it still takes control from the pad.
  SetPadActive();
  Send(plat::kMsgMouseWheel, wheel(120, plat::kMouseKeyMiddleButton));
  EXPECT_FALSE(IsPadActive());
}

TEST_F(WindowProcTest, DestroySavesTheSettingsAndPostsQuit) {
  const std::string path = GetSettingsPath();
  apptest::RemoveFile(path);
  plat::Message m;
  // Empties the queue first, so a quit message found later was posted by the destroy message.
  while (plat::PeekMessage(m)) {
  }
  EXPECT_EQ(Send(plat::kMsgDestroy), 0);
  EXPECT_TRUE(apptest::FileExists(path));
  // The loop below runs until the queue is empty, even after the quit is found, so none is left
  // for a later test.
  bool sawQuit = false;
  while (plat::PeekMessage(m)) sawQuit = sawQuit || (m.id == plat::kMsgQuit && m.wparam == 0);
  EXPECT_TRUE(sawQuit);
}

TEST_F(WindowProcTest, RequestQuitSetsTheFlag) {
  // Checked before the call, so the 1 afterwards is known to come from RequestQuit.
  EXPECT_EQ(QuitRequested, 0);
  RequestQuit();
  EXPECT_EQ(QuitRequested, 1);
}

}  // namespace
}  // namespace window_proc_test
