// The key-bindings screen: keys bound in the table's order, Escape keeping what
// was bound, the return to the options after the eighth, the keys menus need
// refused, and the lines as the screen shows them.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/settings.h"
#include "screens/key_bindings.h"
#include "screens/options_screen.h"
#include "tests/screens/options_fixture.h"
#include "tests/support/recording_observer.h"
#include "engine/input/input_test_seams.h"
#include "engine/store/store_test_seams.h"

namespace S = ScreenState;
using namespace optionstest;

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace key_bindings_test {
namespace {

constexpr int kEscape = 27;

class KeyBindings : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    for (int i = 0; i < kBindingCount; ++i) GetSettings()->boundKeys[i] = static_cast<uint8_t>(kOld[i]);
    At(S::KeyBindings);
    EnterKeyBindings();
  }
  void TearDown() override {
    ResetSettingsForTest();
    SetAzertyLayoutForTest(false);
    ScreenFixture::TearDown();
  }
  static constexpr int kOld[kBindingCount] = {0, 0, 'Q', 0, 0, 'U', 0, 0};
  static uint8_t Bound(int slot) { return GetSettings()->boundKeys[slot]; }
};

TEST_F(KeyBindings, EscapeAfterThreeKeysKeepsThoseThree) {
  ReleaseKey('I', UpdateKeyBindings);
  ReleaseKey('J', UpdateKeyBindings);
  ReleaseKey('L', UpdateKeyBindings);
  EXPECT_EQ(GetScreenState(), S::KeyBindings);
  ReleaseKey(kEscape, UpdateKeyBindings);
  EXPECT_EQ(GetScreenState(), S::Options);
  EXPECT_FALSE(IsScreenChangePending()) << "back without a fade";
  EXPECT_EQ(Bound(0), 'I');
  EXPECT_EQ(Bound(1), 'J');
  EXPECT_EQ(Bound(2), 'L');
  for (int slot = 3; slot < kBindingCount; ++slot) EXPECT_EQ(Bound(slot), kOld[slot]) << slot;
}

TEST_F(KeyBindings, TheEighthKeyLeadsBackOnTheNextFrame) {
  const int keys[kBindingCount] = {'I', 'K', 'J', 'L', '5', '6', 'F', 'G'};
  for (int i = 0; i < kBindingCount; ++i) {
    ReleaseKey(keys[i], UpdateKeyBindings);
    EXPECT_EQ(GetBindingIndex(), i + 1);
  }
  EXPECT_EQ(GetScreenState(), S::KeyBindings) << "the eighth key is taken on its own frame";
  Idle(UpdateKeyBindings);
  EXPECT_EQ(GetScreenState(), S::Options);
  EXPECT_FALSE(IsScreenChangePending());
  for (int i = 0; i < kBindingCount; ++i) EXPECT_EQ(Bound(i), keys[i]) << i;
}

// Enter, Space and the arrows stay the menus' keys: refused with a sound, and
// the screen keeps asking for the same binding.
TEST_F(KeyBindings, KeysMenusNeedAreRefused) {
  for (int key : {13, 32, 37, 38, 39, 40}) {
    SCOPED_TRACE(key);
    ResetObservedUiSounds();
    ReleaseKey(key, UpdateKeyBindings);
    EXPECT_EQ(ObservedLastUiSound(), 77);
    EXPECT_EQ(GetBindingIndex(), 0);
    EXPECT_EQ(Bound(0), 0);
    EXPECT_EQ(GetScreenState(), S::KeyBindings);
  }
  ReleaseKey('T', UpdateKeyBindings);
  EXPECT_EQ(Bound(0), 'T');
  EXPECT_EQ(GetBindingIndex(), 1);
}

TEST_F(KeyBindings, LinesShowTheBoundKeyOrTheLayoutsDefault) {
  struct Case {
    bool azerty;
    uint8_t slot0;
    const char* line1;
    const char* line3;
  };
  const Case cases[] = {
      {false, 0, "Move Forward: W", "Strafe Left: A"},
      {true, 0, "Move Forward: Z", "Strafe Left: Q"},
      {false, 'I', "Move Forward: I", "Strafe Left: A"},
      {true, 'I', "Move Forward: I", "Strafe Left: Q"},
      {true, 112, "Move Forward: F1", "Strafe Left: Q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line1);
    SetAzertyLayoutForTest(c.azerty);
    GetSettings()->boundKeys[0] = c.slot0;
    GetSettings()->boundKeys[2] = 0;
    EXPECT_EQ(GetKeyBindingsLine(0), "[Key Bindings - press esc to quit]");
    EXPECT_EQ(GetKeyBindingsLine(1), c.line1);
    EXPECT_EQ(GetKeyBindingsLine(3), c.line3);
    EXPECT_EQ(GetKeyBindingsLine(2), "Move Backward: S");
    EXPECT_EQ(GetKeyBindingsLine(6), "Toggle Special Passenger (top right): U");
    EXPECT_EQ(GetKeyBindingsLine(8), "Toggle Special Passenger (bottom Right): 4");
  }
}

// The options' Key bindings button starts the questions from the first.
TEST_F(KeyBindings, TheOptionsButtonStartsFromTheFirstBinding) {
  ReleaseKey('I', UpdateKeyBindings);
  ReleaseKey('J', UpdateKeyBindings);
  ReleaseKey(kEscape, UpdateKeyBindings);
  ASSERT_EQ(GetScreenState(), S::Options);
  Idle(UpdateOptionsScreen);
  const BoxedSprite& b = GetOptionsWidget(kOptionsKeyBindings);
  ClickAt(CentreX(b), CentreY(b), UpdateOptionsScreen);
  EXPECT_EQ(GetScreenState(), S::KeyBindings);
  ReleaseKey('M', UpdateKeyBindings);
  EXPECT_EQ(Bound(0), 'M');
  EXPECT_EQ(Bound(1), 'J');
}

}  // namespace
}  // namespace key_bindings_test
