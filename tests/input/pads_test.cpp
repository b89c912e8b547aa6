// Game pads: the state record conversion, activation, packet gating, the menu and
// play mappings, the trigger threshold, the dead zone and the cursor driving.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "tests/support/null_game.h"
#include "engine/app/display_modes.h"
#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/core/frame_timer.h"
#include "engine/input/input.h"
#include "engine/input/pads_state.h"
#include "platform/pad.h"
#include "platform/platform.h"
#include "engine/app/app_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace pads_test {
namespace {

// Feeds made-up pad states to the pad code and checks what comes out as key presses, mouse
// buttons, wheel steps and cursor moves. Pad() fills a fake slot and advances its packet number,
// PollPads reads the slots through the override set by the fixture, and the test then looks at the
// shared input state. The order matters: a change reaches the game at the next poll, and a pad
// must have pressed a button before its sticks move the cursor. The clock is replaced too, so
// stick speeds can be worked out exactly. The PadRecord tests need none of this and check the
// conversion and the button bits alone.
constexpr float kStep = 0.02f;  // the raw frame time the tests run at

// The fake hardware, kept outside the fixture because the state override captures nothing and so
// cannot reach members.
plat::PadState g_pads[4];
bool g_connected[4];

// Every pad table back to its start, with pad support present and no pad active.
void FreshPads() {
  // This leaves g_pads alone, so the fake packet numbers keep rising from case to case within a
  // test.
  Pads.Reset();
  PadsAvailable = true;
  ClearPadActive();
}

class PadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 4; ++i) {
      g_pads[i] = plat::PadState{};
      g_connected[i] = false;
    }
    plat::SetPadStateOverride([](int slot, plat::PadState& out) {
      // A slot out of range or not connected reports failure and leaves the output untouched.
      if (slot < 0 || slot > 3 || !g_connected[slot]) return false;
      out = g_pads[slot];
      return true;
    });
    // A steady 20 ms frame.
    now_ = 1000000000ull;
    // The override holds a pointer to this fixture, so TearDown has to remove it before the
    // fixture is destroyed.
    plat::SetCounterOverride([this] { return now_; });
    // The timer takes its starting point here. The counter moves on afterwards and the tick
    // measures the difference, so swapping these steps would lose the 20 ms frame.
    InitFrameTimer();
    now_ += static_cast<uint64_t>(kStep * 1e9);
    TickFrameTimer();
    // Width and height differ so that mixing up the axes shows: the centre is pixel (500, 250).
    ClientWidth = 1000;
    ClientHeight = 500;
    ClearInput();
    FreshPads();
    SetMouseWheel(0);
    SetCursorPosition(0.5f, 0.5f);
    NullGame.paused = false;
    NullGame.gameType = 0;
    NullGame.playerCarX = 0.5f;
    NullGame.playerCarWorldY = 0.75f;
    NullGame.roadScroll = 0.0f;
    SwitchScreenNow(ScreenState::MainMenu, false);
  }
  void TearDown() override {
    plat::SetPadStateOverride(nullptr);
    plat::SetCounterOverride(nullptr);
    FreshPads();
    ClearInput();
    SwitchScreenNow(ScreenState::MainMenu, false);
  }
  // Sets pad 0's fields and advances its packet number, as a real pad does
  // when anything changes.
  void Pad(uint16_t buttons, uint8_t lt = 0, uint8_t rt = 0, int16_t lx = 0, int16_t ly = 0, int16_t rx = 0,
           int16_t ry = 0, int slot = 0) {
    // Using a slot also plugs it in. All the fields are overwritten, so Pad(0) means a pad at rest
    // and lets go of whatever the last call pressed.
    g_connected[slot] = true;
    plat::PadState& p = g_pads[slot];
    p.buttons = buttons;
    p.leftTrigger = lt;
    p.rightTrigger = rt;
    p.thumbLX = lx;
    p.thumbLY = ly;
    p.thumbRX = rx;
    p.thumbRY = ry;
    ++p.packetNumber;
  }
  uint64_t now_ = 0;
};

TEST(PadRecord, ConversionFromControllerReadings) {
  struct Case {
    int16_t rawY, rawTrigger;
    int16_t expectY;
    uint8_t expectTrigger;
  };
  // The vertical axis changes sign, and -32768 becomes 32767 because 32768 does not fit in 16
  // bits. Triggers go from 0..32767 to 0..255 by dividing by 128: 16384 gives 128, 128 gives 1,
  // and a negative reading gives 0.
  const Case cases[] = {
      {0, 0, 0, 0},           {-32768, 32767, 32767, 255}, {32767, -5, -32767, 0},
      {100, 16384, -100, 128}, {-1, 128, 1, 1},
  };
  for (const Case& c : cases) {
    plat::RawPadReading raw;
    raw.leftY = c.rawY;
    raw.rightY = c.rawY;
    raw.leftTrigger = c.rawTrigger;
    raw.rightTrigger = c.rawTrigger;
    plat::PadState s = plat::ConvertPadReading(raw);
    EXPECT_EQ(s.thumbLY, c.expectY) << c.rawY;
    EXPECT_EQ(s.thumbRY, c.expectY) << c.rawY;
    EXPECT_EQ(s.leftTrigger, c.expectTrigger) << c.rawTrigger;
    EXPECT_EQ(s.rightTrigger, c.expectTrigger) << c.rawTrigger;
  }
  plat::RawPadReading raw;
  raw.dpadUp = raw.start = raw.leftShoulder = raw.y = true;
  raw.leftX = -1234;
  plat::PadState s = plat::ConvertPadReading(raw);
  EXPECT_EQ(s.buttons, plat::kPadDpadUp | plat::kPadStart | plat::kPadLeftShoulder | plat::kPadY);
  EXPECT_EQ(s.thumbLX, -1234);
  plat::PadState t = s;
  // The comparison leaves the packet number out, so it tells whether the readings themselves
  // changed; the stick change below does count.
  t.packetNumber = 99;
  EXPECT_TRUE(plat::PadStateFieldsEqual(s, t));
  t.thumbRY = 1;
  EXPECT_FALSE(plat::PadStateFieldsEqual(s, t));
}

TEST(PadRecord, ButtonBitsHaveTheirClassicValues) {
  // The groups here and below add up to 0xF3FF, with no bit shared between two groups.
  EXPECT_EQ(plat::kPadDpadUp | plat::kPadDpadDown | plat::kPadDpadLeft | plat::kPadDpadRight, 0x000F);
  EXPECT_EQ(plat::kPadStart, 0x0010);
  EXPECT_EQ(plat::kPadBack, 0x0020);
  EXPECT_EQ(plat::kPadLeftThumb | plat::kPadRightThumb, 0x00C0);
  EXPECT_EQ(plat::kPadLeftShoulder | plat::kPadRightShoulder, 0x0300);
  EXPECT_EQ(plat::kPadA | plat::kPadB | plat::kPadX | plat::kPadY, 0xF000);
}

TEST_F(PadTest, AButtonActivatesThePadAndTheTriggerDoesNot) {
  // Both triggers are fully pulled, yet no pad becomes active; -1 stands for none.
  Pad(0, 255, 255);
  PollPads();
  EXPECT_FALSE(IsPadActive());
  EXPECT_EQ(GetActivePad(), -1);
  Pad(plat::kPadB, 0, 0, 0, 0, 0, 0, 2);
  PollPads();
  EXPECT_TRUE(IsPadActive());
  EXPECT_EQ(GetActivePad(), 2);
  ClearPadActive();
  EXPECT_FALSE(IsPadActive());
}

TEST_F(PadTest, MenuMapping) {
  struct Case {
    uint16_t buttons;
    uint8_t lt, rt;
    int key;    // 0: the left mouse button
  };
  const Case cases[] = {
      {plat::kPadDpadUp, 0, 0, 'W'},     {plat::kPadDpadDown, 0, 0, 'S'},   {plat::kPadDpadLeft, 0, 0, 'A'},
      {plat::kPadDpadRight, 0, 0, 'D'},  {plat::kPadStart, 0, 0, 13},       {plat::kPadBack, 0, 0, 27},
      {plat::kPadLeftThumb, 0, 0, 0},    {plat::kPadRightThumb, 0, 0, 0},   {plat::kPadLeftShoulder, 0, 0, 0},
      {plat::kPadRightShoulder, 0, 0, 0}, {0, 96, 0, 0},                   {0, 0, 255, 0},
      {plat::kPadA, 0, 0, 0},            {plat::kPadB, 0, 0, 0},            {plat::kPadX, 0, 0, 0},
      {plat::kPadY, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttons * 1000 + c.lt + c.rt);
    ClearInput();
    // Without a fresh start, the pad made active by one case would carry over into the next. The
    // trigger rows thus run with no active pad, and still press the mouse button.
    FreshPads();
    Pad(c.buttons, c.lt, c.rt);
    PollPads();
    if (c.key) EXPECT_TRUE(IsKeyDown(c.key)); else EXPECT_TRUE(IsMouseButtonDown(0));
    // The pad at rest carries a new packet number, so the poll sees the release.
    Pad(0);
    PollPads();
    if (c.key) {
      EXPECT_FALSE(IsKeyDown(c.key));
      EXPECT_TRUE(WasKeyReleased(c.key));
    } else {
      EXPECT_FALSE(IsMouseButtonDown(0));
      EXPECT_TRUE(WasMouseButtonClicked(0));
    }
  }
}

TEST_F(PadTest, TriggerThreshold) {
  // The limit is inclusive: 95 is not a press and 96 is.
  const std::pair<uint8_t, bool> cases[] = {{0, false}, {95, false}, {96, true}, {200, true}, {255, true}};
  for (auto [value, pressed] : cases) {
    ClearInput();
    FreshPads();
    Pad(0, value, 0);
    PollPads();
    EXPECT_EQ(IsMouseButtonDown(0), pressed) << int(value);
    ClearInput();
    FreshPads();
    // On the road the right trigger is the '2' key, so both triggers are measured against the same
    // limit under different mappings.
    SwitchScreenNow(ScreenState::Driving, false);
    Pad(0, 0, value);
    PollPads();
    EXPECT_EQ(IsKeyDown('2'), pressed) << int(value);
    SwitchScreenNow(ScreenState::MainMenu, false);
  }
}

TEST_F(PadTest, ButtonsAreHandledOnlyWhenThePacketNumberChanges) {
  Pad(plat::kPadStart);
  PollPads();
  ASSERT_TRUE(IsKeyDown(13));
  // The button goes up but the packet number stays: nothing is reported.
  g_pads[0].buttons = 0;
  PollPads();
  EXPECT_TRUE(IsKeyDown(13));
  // The next packet carries the change.
  ++g_pads[0].packetNumber;
  // The press was remembered from the earlier poll, so the release is found by comparing with
  // that, however late the new packet comes.
  PollPads();
  EXPECT_FALSE(IsKeyDown(13));
  EXPECT_TRUE(WasKeyReleased(13));
  // Same packet again: no second release.
  ClearFrameInput();
  PollPads();
  EXPECT_FALSE(WasKeyReleased(13));
}

TEST_F(PadTest, OtherPadsAreIgnoredOnceOnePressedAButton) {
  Pad(plat::kPadA, 0, 0, 0, 0, 0, 0, 0);
  PollPads();
  ASSERT_EQ(GetActivePad(), 0);
  // While pad 0 holds the active role, this pull has no effect, though it stays at 255 for the
  // steps below.
  Pad(0, 255, 0, 0, 0, 0, 0, 1);  // pad 1: trigger only
  PollPads();
  // Pad 1's trigger would press the left button, but it is not the active pad...
  Pad(0, 0, 0, 0, 0, 0, 0, 0);
  // Pad 0 lets go of A, which held the left button. The button goes up even though pad 1's trigger
  // is still pulled.
  PollPads();
  EXPECT_FALSE(IsMouseButtonDown(0));
  EXPECT_EQ(GetActivePad(), 0);
  // ...until it presses a button of its own.
  Pad(plat::kPadStart, 255, 0, 0, 0, 0, 0, 1);
  // Pad 1's trigger reads 255 as before, but its earlier pull was never handled, so taking over
  // reports it as a press along with Start.
  PollPads();
  EXPECT_EQ(GetActivePad(), 1);
  EXPECT_TRUE(IsKeyDown(13));
  EXPECT_TRUE(IsMouseButtonDown(0));
}

TEST_F(PadTest, PlayMappingInPlayAndPaused) {
  struct Case {
    uint16_t buttons;
    uint8_t lt, rt;
    int playKey;        // 0 none, -1 right mouse, -2 left mouse
    int pausedKey;
  };
  const Case cases[] = {
      {plat::kPadStart, 0, 0, 27, 27},         {plat::kPadBack, 0, 0, -1, -2},
      {plat::kPadLeftThumb, 0, 0, 32, 32},     {plat::kPadRightThumb, 0, 0, 32, 32},
      {plat::kPadLeftShoulder, 0, 0, '3', -2}, {0, 200, 0, '1', -2},
      {plat::kPadRightShoulder, 0, 0, '4', -2}, {0, 0, 200, '2', -2},
      {plat::kPadA, 0, 0, '3', -2},            {plat::kPadB, 0, 0, '4', -2},
      {plat::kPadX, 0, 0, '1', -2},            {plat::kPadY, 0, 0, '2', -2},
      {plat::kPadDpadLeft, 0, 0, 0, 0},        {plat::kPadDpadRight, 0, 0, 0, 0},
  };
  // Turns the table's codes into a check: -1 is mouse button 2, -2 is mouse button 0, and other
  // values are key codes.
  auto isDown = [](int k) {
    if (k == -1) return IsMouseButtonDown(2);
    if (k == -2) return IsMouseButtonDown(0);
    return IsKeyDown(k);
  };
  // Pausing turns most of the buttons into a left click, while Start stays Escape (27) and the
  // thumb buttons stay the space bar (32).
  for (bool paused : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "paused " << paused << " buttons " << c.buttons << " lt " << int(c.lt)
                                      << " rt " << int(c.rt));
      ClearInput();
      FreshPads();
      SwitchScreenNow(ScreenState::Driving, false);
      NullGame.paused = paused;
      Pad(c.buttons, c.lt, c.rt);
      PollPads();
      int expected = paused ? c.pausedKey : c.playKey;
      // Left and right on the D-pad must do nothing at all, so the whole key table and both mouse
      // buttons are searched. Up and down act on the wheel and have their own test.
      if (expected == 0) {
        for (int k = 0; k < 256; ++k) EXPECT_FALSE(IsKeyDown(k)) << k;
        EXPECT_FALSE(IsMouseButtonDown(0));
        EXPECT_FALSE(IsMouseButtonDown(2));
      } else {
        EXPECT_TRUE(isDown(expected));
        Pad(0);
        PollPads();
        EXPECT_FALSE(isDown(expected));
      }
    }
  }
  NullGame.paused = false;
}

TEST_F(PadTest, DpadSetsTheWheelOnReleaseOnTheRoad) {
  SwitchScreenNow(ScreenState::DrivingResume, false);
  const std::pair<uint16_t, int> cases[] = {{plat::kPadDpadUp, 200}, {plat::kPadDpadDown, -200}};
  for (auto [button, wheel] : cases) {
    FreshPads();
    SetMouseWheel(0);
    Pad(button);
    PollPads();
    // Holding the button leaves the wheel alone; the step of 200 comes with the release.
    EXPECT_EQ(GetMouseWheel(), 0);
    Pad(0);
    PollPads();
    EXPECT_EQ(GetMouseWheel(), wheel);
  }
}

TEST_F(PadTest, StickDeadZoneAndCursorSpeedOffTheRoad) {
  struct Case {
    int kind;
    int value;
    float dx, dy;
  };
  // The cursor distance for one axis unit in one frame: 0.02 x 0.15 / 8192, about 3.66e-7. A left
  // stick at 8193 moves about 0.0030, and a right stick at 32767, at double speed, about 0.0240.
  const float unit = kStep * 0.15f / 8192.0f;
  // Kinds 16 and 17 are the left stick's x and y, 18 and 19 the right stick's. Up to 8192 either
  // way nothing moves; past that the full value counts, not just the excess. A positive y moves
  // the cursor up, towards smaller y.
  const Case cases[] = {
      {16, 8192, 0, 0},       {16, -8192, 0, 0},   {16, 0, 0, 0},
      {16, 8193, 8193 * unit, 0},                   {16, -8193, -8193 * unit, 0},
      {17, 16384, 0, -16384 * unit},                {17, -8193, 0, 8193 * unit},
      {18, 32767, 2 * 32767 * unit, 0},             {19, 32767, 0, -2 * 32767 * unit},
      {19, 8192, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.value);
    SetCursorPosition(0.5f, 0.5f);
    ClearPadActive();
    MovePadCursor(c.kind, c.value);
    EXPECT_FLOAT_EQ(GetCursorX(), 0.5f);  // nothing while the pad is not active
    FreshPads();
    Pad(plat::kPadA);
    PollPads();  // activates the pad (sticks at rest)
    ASSERT_TRUE(IsPadActive());
    SetCursorPosition(0.5f, 0.5f);
    // -1 marks the pixel copy as unwritten, so the checks below can tell a move, which writes both
    // coordinates, from a value in the dead zone, which writes neither.
    SetCursorPixelPosition(-1, -1);
    MovePadCursor(c.kind, c.value);
    EXPECT_NEAR(GetCursorX(), 0.5f + c.dx, 1e-6);
    EXPECT_NEAR(GetCursorY(), 0.5f + c.dy, 1e-6);
    const bool moved = c.dx != 0 || c.dy != 0;
    // For 8193 on kind 16, x becomes about 0.5030 and the pixel 503.
    EXPECT_EQ(GetCursorPixelX(), moved ? static_cast<int>(1000 * GetCursorX()) : -1);
    EXPECT_EQ(GetCursorPixelY(), moved ? static_cast<int>(500 * GetCursorY()) : -1);
  }
}

TEST_F(PadTest, ThePixelCopyIsWhereTheDisplayModeShowsTheCursor) {
  // The window's client area is the whole 1920 x 1080 desktop. Letterboxed, the
  // picture is 1728 x 1080 between 96-pixel bars; unscaled, it is 1280 x 800
  // with its top-left corner at (320, 140).
  DisplayMetrics m;
  m.desktopWidth = 1920;
  m.desktopHeight = 1080;
  m.fullScreenWidth = 1920;
  m.fullScreenHeight = 1080;
  SetDisplayMetricsForTest(&m);
  ClientWidth = 1920;
  ClientHeight = 1080;
  struct Case {
    int mode;
    float left, top, width, height;
  };
  // Mode 2 keeps a 1.6 to 1 picture: 1080 x 1.6 = 1728, leaving (1920 - 1728) / 2 = 96 on each
  // side. Mode 3 centres 1280 x 800: (1920 - 1280) / 2 = 320 and (1080 - 800) / 2 = 140.
  const Case cases[] = {{2, 96, 0, 1728, 1080}, {3, 320, 140, 1280, 800}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_TRUE(SizeForDisplayMode(c.mode));
    FreshPads();
    Pad(plat::kPadA);
    PollPads();
    ASSERT_TRUE(IsPadActive());
    for (float start : {0.25f, 0.5f, 0.9f}) {
      SetCursorPosition(start, start);
      MovePadCursor(16, 32767);  // right on the left stick
      MovePadCursor(17, -32767);  // and down
      const float x = GetCursorX(), y = GetCursorY();
      EXPECT_GT(x, start);
      EXPECT_GT(y, start);
      // Letterboxed from 0.25, one full push gives x of about 0.2620, so 96 + 1728 x 0.2620 =
      // 548.7 is cut to pixel 548.
      EXPECT_EQ(GetCursorPixelX(), static_cast<int>(c.left + c.width * x));
      EXPECT_EQ(GetCursorPixelY(), static_cast<int>(c.top + c.height * y));
    }
    // Pushed to the corner, the cursor's pixel is the picture's last one, not
    // the window's.
    SetCursorPosition(1.0f, 1.0f);
    // The cursor cannot go further, but the push still rewrites the pixel copy: (1824, 1080) in
    // mode 2 and (1600, 940) in mode 3.
    MovePadCursor(16, 32767);
    EXPECT_EQ(GetCursorPixelX(), static_cast<int>(c.left + c.width));
    EXPECT_EQ(GetCursorPixelY(), static_cast<int>(c.top + c.height));
  }
  // SetUp restores the client size but not the metrics, so they are undone here.
  SetDisplayMetricsForTest(nullptr);
}

TEST_F(PadTest, CursorStaysOnScreen) {
  // The right stick is pushed fully right and down. One poll moves about 0.024, so 0.999 would
  // already pass the edge on the first round; the others show that the cursor stays there.
  Pad(plat::kPadA, 0, 0, 0, 0, 32767, -32768);
  SetCursorPosition(0.999f, 0.999f);
  for (int i = 0; i < 200; ++i) {
    ++g_pads[0].packetNumber;
    PollPads();
  }
  EXPECT_FLOAT_EQ(GetCursorX(), 1.0f);
  EXPECT_FLOAT_EQ(GetCursorY(), 1.0f);
  EXPECT_EQ(GetCursorPixelX(), 1000);
  EXPECT_EQ(GetCursorPixelY(), 500);
}

TEST_F(PadTest, RightStickAimsAroundThePlayerCarAndFires) {
  SwitchScreenNow(ScreenState::Driving, false);
  NullGame.playerCarX = 0.4f;
    NullGame.playerCarWorldY = 0.5f;
  NullGame.roadScroll = 0.25f;  // the car's screen y is 0.75
  struct Case {
    int16_t rx, ry;
    bool fire;
  };
  // 0.75 of the axis decides: 10923 x 0.75 = 8192 (no fire), 10924 -> 8193 (fire).
  const Case cases[] = {{0, 0, false}, {10923, 0, false}, {10924, 0, true}, {0, -10924, true},
                        {32767, 32767, true}, {-32768, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rx << " " << c.ry);
    ClearInput();
    FreshPads();
    Pad(plat::kPadA);
    PollPads();  // activates the pad, A reports '3'
    Pad(0, 0, 0, 0, 0, c.rx, c.ry);
    PollPads();
    // Multiplying by 192 and shifting by 8 is the 0.75 scale in whole numbers, which is why 10923
    // lands on 8192 exactly and stays inside the limit.
    int sx = (c.rx * 192) >> 8, sy = (c.ry * 192) >> 8;
    // The cursor is placed relative to the car, not to where it was. At rest it sits on the car at
    // (0.4, 0.75); with both axes at 32767 it is at about (0.5125, 0.57).
    float ex = std::fmin(1.0f, std::fmax(0.0f, 0.4f + sx / 32768.0f * 0.15f));
    float ey = std::fmin(1.0f, std::fmax(0.0f, 0.75f - sy / 32768.0f * 0.24f));
    EXPECT_NEAR(GetCursorX(), ex, 1e-6);
    EXPECT_NEAR(GetCursorY(), ey, 1e-6);
    EXPECT_EQ(IsMouseButtonDown(0), c.fire);
  }
}

TEST_F(PadTest, LeftStickDrivesTheDirectionKeysOnTheRoad) {
  SwitchScreenNow(ScreenState::Driving, false);
  struct Case {
    int16_t lx, ly;
    int key;
  };
  const Case cases[] = {{0, 8193, 'W'}, {0, -8193, 'S'}, {-8193, 0, 'A'}, {8193, 0, 'D'}, {0, 8192, 0}, {-8192, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ClearInput();
    FreshPads();
    // The thumb button activates the pad but reports the space bar, so it cannot disturb the four
    // direction keys checked below.
    Pad(plat::kPadLeftThumb);
    PollPads();
    Pad(0, 0, 0, c.lx, c.ly);
    PollPads();
    for (int k : {'W', 'S', 'A', 'D'}) EXPECT_EQ(IsKeyDown(k), k == c.key) << char(k);
    // Centring the stick must release the key it held, since no other event would do so.
    Pad(0);
    PollPads();
    if (c.key) {
      EXPECT_TRUE(WasKeyReleased(c.key));
    }
  }
}

TEST_F(PadTest, DisconnectedPadIsSkippedAndKeepsItsRole) {
  Pad(plat::kPadA);
  PollPads();
  ASSERT_EQ(GetActivePad(), 0);
  g_connected[0] = false;
  // Pad() connects slot 3 and advances its packet; the button is then taken away before the poll,
  // so this pad has no claim to the active role.
  Pad(plat::kPadStart, 0, 0, 0, 0, 0, 0, 3);
  g_pads[3].buttons = 0;  // pad 3 connected with nothing pressed
  PollPads();
  EXPECT_EQ(GetActivePad(), 0);
  EXPECT_TRUE(IsMouseButtonDown(0));  // pad 0's A is still held as far as the game knows
}

}  // namespace
}  // namespace pads_test
