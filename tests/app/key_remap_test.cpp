// Key remapping of key messages: the AZERTY letters, then the bound slots.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <ostream>
#include <string>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/app/shell.h"
#include "engine/input/input.h"
#include "engine/input/input_internal.h"
#include "engine/store/settings.h"
#include "tests/support/screen_states.h"
#include "engine/input/input_test_seams.h"
#include "engine/store/store_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace key_remap_test {
namespace {

// A table of key cases drives one parameterized test, which sets the layout, screen state and
// bindings, asks the remapper directly, then sends the same key down and up through the window
// procedure and reads the input tables. Layout letters are translated before the bound slots are
// searched. A separate test covers the remapper's side effect on the pad's active flag. Settings,
// screen state and input tables are globals, so the fixture resets them around each row.
struct Case {
  const char* what;
  bool azerty;
  int state;
  uint8_t bound[8];  // slots W, S, A, D, 1, 2, 3, 4
  int physical;      // wparam of the key message
  int expected;      // key that arrives in the tables
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case;
// failures then print the row's text.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// The slot's position picks the resulting key, and 0 leaves a slot unbound. With AZERTY on, Q
// first becomes A; A in slot 1 then gives S. A slot holding Z cannot match there, as Z has already
// become W. The result is not looked up again: S in slot 0 gives W and stops.
const Case kCases[] = {
    {"unbound key passes", false, 3, {}, 'K', 'K'},
    {"unbound W stays W", false, 3, {}, 'W', 'W'},
    {"azerty Z is W", true, 3, {}, 'Z', 'W'},
    {"azerty Q is A", true, 3, {}, 'Q', 'A'},
    {"azerty W stays W", true, 3, {}, 'W', 'W'},
    {"qwerty Z stays Z", false, 3, {}, 'Z', 'Z'},
    {"qwerty Q stays Q", false, 3, {}, 'Q', 'Q'},
    {"bound to forward", false, 3, {'I', 0, 0, 0, 0, 0, 0, 0}, 'I', 'W'},
    {"bound to backward", false, 3, {0, 'K', 0, 0, 0, 0, 0, 0}, 'K', 'S'},
    {"bound to left", false, 3, {0, 0, 'J', 0, 0, 0, 0, 0}, 'J', 'A'},
    {"bound to right", false, 3, {0, 0, 0, 'L', 0, 0, 0, 0}, 'L', 'D'},
    {"bound to 1", false, 3, {0, 0, 0, 0, 'F', 0, 0, 0}, 'F', '1'},
    {"bound to 2", false, 3, {0, 0, 0, 0, 0, 'G', 0, 0}, 'G', '2'},
    {"bound to 3", false, 3, {0, 0, 0, 0, 0, 0, 'H', 0}, 'H', '3'},
    {"bound to 4", false, 3, {0, 0, 0, 0, 0, 0, 0, 'Y'}, 'Y', '4'},
    {"arrow bound", false, 9, {38, 40, 37, 39, 0, 0, 0, 0}, 40, 'S'},
    {"first slot wins", false, 3, {0, 0, 'P', 'P', 0, 0, 0, 0}, 'P', 'A'},
    {"first slot wins over later digits", false, 3, {0, 0, 0, 0, 0, 'X', 'X', 'X'}, 'X', '2'},
    {"slot key itself remapped when bound elsewhere", false, 3, {0, 'W', 0, 0, 0, 0, 0, 0}, 'W', 'S'},
    {"chained binding applies once", false, 3, {'S', 'A', 0, 0, 0, 0, 0, 0}, 'S', 'W'},
    {"azerty Z bound has no effect", true, 3, {0, 0, 0, 'Z', 0, 0, 0, 0}, 'Z', 'W'},
    {"azerty then binding", true, 3, {0, 'A', 0, 0, 0, 0, 0, 0}, 'Q', 'S'},
    {"no remapping on the key-bindings screen", false, 30, {'I', 0, 0, 0, 0, 0, 0, 0}, 'I', 'I'},
    {"azerty still applies on the key-bindings screen", true, 30, {0, 0, 0, 0, 0, 0, 0, 0}, 'Z', 'W'},
    {"high bits dropped", false, 3, {}, 0x100 | 'K', 'K'},
};

class KeyRemapTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    ResetSettingsForTest();
    ScreenStates.Reset();
    ClearInput();
    ClearPadActive();
  }
  // The layout flag is put back here because SetUp leaves it alone; a later test would otherwise
  // inherit AZERTY from the last row.
  void TearDown() override {
    SetAzertyLayoutForTest(false);
    ResetSettingsForTest();
    ScreenStates.Reset();
    ClearInput();
  }
};

TEST_P(KeyRemapTest, DownAndUpReachTheRemappedKey) {
  const Case& c = GetParam();
  SetAzertyLayoutForTest(c.azerty);
  PutScreenState(c.state, c.state, 1.0f);
  std::memcpy(GetSettings()->boundKeys, c.bound, 8);

  EXPECT_EQ(RemapKey(static_cast<uintptr_t>(c.physical)), c.expected);
  EXPECT_EQ(WindowProc(nullptr, {plat::kMsgKeyDown, static_cast<uintptr_t>(c.physical), 0}), 0);
  EXPECT_TRUE(IsKeyDown(c.expected));
  // A remapped key must not also register under its own code. The mask matters for 0x14B: its low
  // byte 0x4B equals the expected K, so the check is skipped.
  if ((c.physical & 0xFF) != c.expected) {
    EXPECT_FALSE(IsKeyDown(c.physical & 0xFF));
  }
  // The release carries the physical code again and must be remapped like the press, or the
  // expected key would stay down.
  WindowProc(nullptr, {plat::kMsgKeyUp, static_cast<uintptr_t>(c.physical), 0});
  EXPECT_FALSE(IsKeyDown(c.expected));
  EXPECT_TRUE(WasKeyReleased(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Table, KeyRemapTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name = info.param.what;
                           for (char& ch : name) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // names must be unique, so two descriptions may not differ in
                             // punctuation alone.
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// 0x80 & 0x7F is 0, so the pad stays active; 0x41 keeps its low bits and clears it.
TEST(KeyRemapPad, AKeyWithLowBitsClearsThePadAndKeyZeroDoesNot) {
  SetPadActive();
  RemapKey(0x80);  // low seven bits zero
  EXPECT_TRUE(IsPadActive());
  RemapKey(0x41);
  EXPECT_FALSE(IsPadActive());
  ClearPadActive();
}

}  // namespace
}  // namespace key_remap_test
