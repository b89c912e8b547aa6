// SDL events become the window messages the shell reads: numbers, packing, key
// codes, system keys, wheel steps, focus and close.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"
#include "tests/app/app_test_support.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace platform_messages_test {
namespace {

using plat::HighWord;
using plat::LowWord;
using plat::MakeLong;
using plat::Message;

// Each test pushes hand-made SDL events into SDL's real queue and reads the translated messages
// back through plat::PeekMessage, on a window of its own. The queue is emptied before a test body
// starts, so the tests can demand exact message counts.
class PlatformMessagesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    apptest::UseTemporaryUserFolder();
    ASSERT_TRUE(plat::InitPlatform());
  }
  void SetUp() override {
    window_ = plat::CreateMainWindow("Gorevane", plat::kStyleBorderless, 0, 0, 640, 400);
    ASSERT_NE(window_, nullptr);
    // Making a window can queue messages of its own, such as size or focus. Left there, they would
    // be counted with the first Send of the test.
    Drain();
  }
  // This also runs after the test that closes the window, so the handle may already be destroyed
  // here, and it is null when creation failed in SetUp.
  void TearDown() override { plat::DestroyMainWindow(window_); }
  // Reads until nothing is pending and keeps the order of arrival. Each PeekMessage call has to
  // take its message off the queue, or this loop would not end.
  static std::vector<Message> Drain() {
    std::vector<Message> out;
    Message m;
    while (plat::PeekMessage(m)) out.push_back(m);
    return out;
  }
  // SDL copies the event into its queue, so a local one will do. The result holds everything
  // pending, including what an earlier push left unread, which the close test uses.
  std::vector<Message> Send(SDL_Event e) {
    SDL_PushEvent(&e);
    return Drain();
  }
  // The modifiers travel inside the event, so Alt+F4 can be tried without an Alt key being held
  // down first. The state field has to agree with the event type, as it does in real SDL key
  // events.
  static SDL_Event Key(Uint32 type, SDL_Keycode sym, SDL_Scancode scan, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scan;
    e.key.keysym.mod = mod;
    return e;
  }
  // The window id ties the event to the fixture's window. The two data values matter for a size
  // change, where they are the new width and height.
  SDL_Event WindowEvent(Uint8 event, int d1 = 0, int d2 = 0) const {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window_));
    e.window.data1 = d1;
    e.window.data2 = d2;
    return e;
  }
  plat::WindowHandle window_ = nullptr;
};

TEST_F(PlatformMessagesTest, KeysBecomeVirtualKeyMessages) {
  struct Case {
    const char* what;
    SDL_Keycode sym;
    SDL_Scancode scan;
    Uint16 mod;
    // The id expected for the press; the release is expected to be this plus one, for plain and
    // system keys alike.
    uint32_t id;
    int vk;
  };
  // Latin letters go by the symbol the layout gives, while digits and non-Latin letters go by the
  // key's position. Alt alone or with another key makes a system key, but AltGr reports right Alt
  // together with left Control, and that pair must still give a plain key message.
  const Case cases[] = {
      {"letter follows the layout (AZERTY A on the Q key)", SDLK_a, SDL_SCANCODE_Q, 0, plat::kMsgKeyDown, 'A'},
      {"AZERTY Z on the W key", SDLK_z, SDL_SCANCODE_W, 0, plat::kMsgKeyDown, 'Z'},
      {"digit row by position (AZERTY &)", SDLK_AMPERSAND, SDL_SCANCODE_1, 0, plat::kMsgKeyDown, '1'},
      {"digit 0", SDLK_0, SDL_SCANCODE_0, 0, plat::kMsgKeyDown, '0'},
      {"non-Latin letter by position", 0x0444, SDL_SCANCODE_A, 0, plat::kMsgKeyDown, 'A'},
      {"enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 0, plat::kMsgKeyDown, 13},
      {"keypad enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0, plat::kMsgKeyDown, 13},
      {"escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, plat::kMsgKeyDown, 27},
      {"space", SDLK_SPACE, SDL_SCANCODE_SPACE, 0, plat::kMsgKeyDown, 32},
      {"left", SDLK_LEFT, SDL_SCANCODE_LEFT, 0, plat::kMsgKeyDown, 37},
      {"up", SDLK_UP, SDL_SCANCODE_UP, 0, plat::kMsgKeyDown, 38},
      {"right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0, plat::kMsgKeyDown, 39},
      {"down", SDLK_DOWN, SDL_SCANCODE_DOWN, 0, plat::kMsgKeyDown, 40},
      {"left shift is generic shift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0, plat::kMsgKeyDown, 16},
      {"right control is generic control", SDLK_RCTRL, SDL_SCANCODE_RCTRL, 0, plat::kMsgKeyDown, 17},
      {"backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, plat::kMsgKeyDown, 8},
      {"tab", SDLK_TAB, SDL_SCANCODE_TAB, 0, plat::kMsgKeyDown, 9},
      {"caps lock", SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 0, plat::kMsgKeyDown, 20},
      {"keypad 0", SDLK_KP_0, SDL_SCANCODE_KP_0, 0, plat::kMsgKeyDown, 96},
      {"keypad 9", SDLK_KP_9, SDL_SCANCODE_KP_9, 0, plat::kMsgKeyDown, 105},
      {"keypad divide", SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 0, plat::kMsgKeyDown, 111},
      {"F1", SDLK_F1, SDL_SCANCODE_F1, 0, plat::kMsgKeyDown, 112},
      {"F12", SDLK_F12, SDL_SCANCODE_F12, 0, plat::kMsgKeyDown, 123},
      {"F10 is a system key", SDLK_F10, SDL_SCANCODE_F10, 0, plat::kMsgSysKeyDown, 121},
      {"left Alt is a system key", SDLK_LALT, SDL_SCANCODE_LALT, 0, plat::kMsgSysKeyDown, 18},
      {"right Alt is a system key", SDLK_RALT, SDL_SCANCODE_RALT, 0, plat::kMsgSysKeyDown, 18},
      {"Alt+F4 is a system key", SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT, plat::kMsgSysKeyDown, 115},
      {"AltGr types normally", SDLK_x, SDL_SCANCODE_X, KMOD_RALT | KMOD_LCTRL, plat::kMsgKeyDown, 'X'},
  };
  for (const Case& c : cases) {
    std::vector<Message> down = Send(Key(SDL_KEYDOWN, c.sym, c.scan, c.mod));
    // One press must give exactly one message; stopping here also keeps down[0] from being read
    // out of an empty vector.
    ASSERT_EQ(down.size(), 1u) << c.what;
    EXPECT_EQ(down[0].id, c.id) << c.what;
    EXPECT_EQ(down[0].wparam, static_cast<uintptr_t>(c.vk)) << c.what;
    // Bit 31 of lparam is 0 for a press and 1 for a release. The cast to 32 unsigned bits comes
    // before the shift because shifting a negative signed value would drag copies of the sign bit
    // along, and the result would not be 1.
    EXPECT_EQ(static_cast<uint32_t>(down[0].lparam) >> 31, 0u) << c.what;
    std::vector<Message> up = Send(Key(SDL_KEYUP, c.sym, c.scan, c.mod));
    ASSERT_EQ(up.size(), 1u) << c.what;
    EXPECT_EQ(up[0].id, c.id + 1) << c.what;  // the up message follows its down message
    EXPECT_EQ(up[0].wparam, static_cast<uintptr_t>(c.vk)) << c.what;
    EXPECT_EQ(static_cast<uint32_t>(up[0].lparam) >> 31, 1u) << c.what << ": transition bit";
  }
  EXPECT_TRUE(Send(Key(SDL_KEYDOWN, SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY)).empty()) << "unknown keys are dropped";
}

TEST_F(PlatformMessagesTest, MouseMessagesCarryClientPixelsAndWheelSteps) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 100;
  motion.motion.y = 50;
  std::vector<Message> m = Send(motion);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].id, plat::kMsgMouseMove);
  // The x coordinate sits in the low 16 bits and y in the high 16: 100 and 50 pack to 50 * 65536 +
  // 100 = 3276900.
  EXPECT_EQ(LowWord(static_cast<uintptr_t>(m[0].lparam)), 100u);
  EXPECT_EQ(HighWord(static_cast<uintptr_t>(m[0].lparam)), 50u);

  struct ButtonCase {
    Uint8 button;
    Uint32 type;
    uint32_t id;
  };
  const ButtonCase buttons[] = {
      {SDL_BUTTON_LEFT, SDL_MOUSEBUTTONDOWN, plat::kMsgLButtonDown},
      {SDL_BUTTON_LEFT, SDL_MOUSEBUTTONUP, plat::kMsgLButtonUp},
      {SDL_BUTTON_RIGHT, SDL_MOUSEBUTTONDOWN, plat::kMsgRButtonDown},
      {SDL_BUTTON_RIGHT, SDL_MOUSEBUTTONUP, plat::kMsgRButtonUp},
      {SDL_BUTTON_MIDDLE, SDL_MOUSEBUTTONDOWN, plat::kMsgMButtonDown},
      {SDL_BUTTON_MIDDLE, SDL_MOUSEBUTTONUP, plat::kMsgMButtonUp},
  };
  for (const ButtonCase& b : buttons) {
    SDL_Event e{};
    e.type = b.type;
    e.button.button = b.button;
    e.button.x = 7;
    e.button.y = 9;
    m = Send(e);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].id, b.id);
    EXPECT_EQ(m[0].lparam, static_cast<intptr_t>(MakeLong(7, 9)));
  }

  struct WheelCase {
    int y;
    Uint32 direction;
    int delta;
  };
  // One wheel step counts 120, so three steps in one event give 360 in a single message. A flipped
  // direction reverses the sign: 1 becomes -120.
  const WheelCase wheels[] = {{1, SDL_MOUSEWHEEL_NORMAL, 120},
                              {-1, SDL_MOUSEWHEEL_NORMAL, -120},
                              {3, SDL_MOUSEWHEEL_NORMAL, 360},
                              {1, SDL_MOUSEWHEEL_FLIPPED, -120}};
  for (const WheelCase& w : wheels) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = w.y;
    e.wheel.direction = w.direction;
    m = Send(e);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].id, plat::kMsgMouseWheel);
    // The step is a signed 16-bit value in the high word. -120 is stored there as 65416, and the
    // cast to int16_t turns it back into -120.
    EXPECT_EQ(static_cast<int16_t>(HighWord(m[0].wparam)), w.delta);
  }
  SDL_Event sideways{};
  sideways.type = SDL_MOUSEWHEEL;
  sideways.wheel.x = 1;
  // With y left at 0 there is no vertical turn to report, so no message may appear, not even one
  // with a delta of 0.
  EXPECT_TRUE(Send(sideways).empty()) << "a sideways scroll is no wheel turn";
}

TEST_F(PlatformMessagesTest, WindowEventsBecomeActivateFocusSizeLeaveAndClose) {
  std::vector<Message> m = Send(WindowEvent(SDL_WINDOWEVENT_LEAVE));
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].id, plat::kMsgNcMouseMove);

  m = Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  // Losing focus gives two messages in a fixed order: deactivation, with 0 in the low word of
  // wparam, then the loss of keyboard focus. Gaining it mirrors this with 1 in the low word.
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].id, plat::kMsgActivate);
  EXPECT_EQ(LowWord(m[0].wparam), 0u);
  EXPECT_EQ(m[1].id, plat::kMsgKillFocus);

  m = Send(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].id, plat::kMsgActivate);
  EXPECT_NE(HighWord(m[0].wparam), 0u) << "minimised flag in the high word";

  m = Send(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].id, plat::kMsgActivate);
  EXPECT_EQ(HighWord(m[0].wparam), 0u);

  m = Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].id, plat::kMsgActivate);
  EXPECT_EQ(LowWord(m[0].wparam), 1u);
  EXPECT_EQ(m[1].id, plat::kMsgSetFocus);

  m = Send(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600));
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].id, plat::kMsgSize);
  // The new size is packed like a mouse position, width low and height high: 600 * 65536 + 800 =
  // 39322400.
  EXPECT_EQ(m[0].lparam, static_cast<intptr_t>(MakeLong(800, 600)));

  // The close button and SDL's quit request give one close message together.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event close = WindowEvent(SDL_WINDOWEVENT_CLOSE);
  // Pushed directly rather than through Send, so it is still unread when the quit event joins it
  // and both are translated in the same drain.
  SDL_PushEvent(&close);
  m = Send(quit);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].id, plat::kMsgClose);
  // Its default handling destroys the window, which delivers the destroy message.
  plat::DefaultWindowProc(window_, m[0]);
  m = Drain();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].id, plat::kMsgDestroy);
  EXPECT_FALSE(plat::IsForegroundWindow(window_));
}

TEST_F(PlatformMessagesTest, PostedMessagesComeBackInOrderAndQuitCarriesTheCode) {
  // The fields are id, wparam and lparam, so the key code goes in wparam. The exit code of the
  // quit message is read from the same field.
  plat::PostMessage({plat::kMsgKeyDown, 'W', 0});
  plat::PostQuitMessage(7);
  std::vector<Message> m = Drain();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].id, plat::kMsgKeyDown);
  EXPECT_EQ(m[0].wparam, static_cast<uintptr_t>('W'));
  EXPECT_EQ(m[1].id, plat::kMsgQuit);
  EXPECT_EQ(m[1].wparam, 7u);
}

TEST_F(PlatformMessagesTest, OuterSizeIncludesTheFrameOfCaptionedWindows) {
  plat::SetWindowStyleAndRect(window_, plat::kStyleCaptioned, 10, 20, 646, 429);
  const plat::Rect outer = plat::GetWindowOuterRect(window_);
  EXPECT_EQ(outer.Width(), 646);
  EXPECT_EQ(outer.Height(), 429);
  int cw = 0, ch = 0;
  plat::GetClientSize(window_, cw, ch);
  // The requested size is the outer one. The client area loses a frame on both sides, and in
  // height the caption once more: with a frame 3 wide, 646 would leave 640.
  EXPECT_EQ(cw, 646 - 2 * plat::GetSystemMetric(plat::Metric::DialogFrameWidth));
  EXPECT_EQ(ch, 429 - 2 * plat::GetSystemMetric(plat::Metric::DialogFrameHeight) -
                    plat::GetSystemMetric(plat::Metric::CaptionHeight));
  plat::SetWindowStyleAndRect(window_, plat::kStyleBorderless, 0, 0, 800, 500);
  plat::GetClientSize(window_, cw, ch);
  EXPECT_EQ(cw, 800);
  EXPECT_EQ(ch, 500);
  // The queue now holds the messages of both style changes, so the loop looks for the one with the
  // final 800 by 500 area instead of expecting a fixed count or position.
  bool sized = false;
  for (const Message& m : Drain()) {
    if (m.id == plat::kMsgSize && m.lparam == static_cast<intptr_t>(MakeLong(800, 500))) sized = true;
  }
  EXPECT_TRUE(sized) << "a size message reports the new client area";
}

}  // namespace
}  // namespace platform_messages_test
