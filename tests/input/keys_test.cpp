// Key, mouse, cursor and direction tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/game_random.h"
#include "engine/input/input.h"
#include "engine/input/input_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace keys_test {
namespace {

// Checks the input state for keys, mouse buttons, wheel, cursor and remapped directions by setting
// events directly and reading the results back, rather than waiting for real devices. That state
// is shared by the whole program, so the fixture resets it both before and after a test. A test
// sends state changes, reads what is held or released, and calls ClearFrameInput where a frame
// should end. The keyboard layout test at the end runs without the fixture, and leaves its
// cleaning up to the detection it checks.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearInput();
    ClearPadActive();
    ResetDirectionMap();
    SetMouseWheel(0);
  }
  void TearDown() override { SetUp(); }
};

TEST_F(InputTest, PressAndReleaseWithinOneFrameReportsTheRelease) {
  SetKeyState('K', true);
  SetKeyState('K', false);
  EXPECT_FALSE(IsKeyDown('K'));
  EXPECT_TRUE(WasKeyReleased('K'));
  ClearFrameInput();
  EXPECT_FALSE(WasKeyReleased('K'));
}

TEST_F(InputTest, KeyEventSequences) {
  struct Case {
    const char* what;
    std::vector<int> events;  // +key down, -key up
    bool down, released;
  };
  // An up event counts as a release if the key was down just before it, and it replaces the
  // earlier record: down, up, up therefore ends with no release. A down event leaves the record
  // alone, so down, up, down ends both held and released.
  const Case cases[] = {
      {"down only", {+70}, true, false},
      {"down up", {+70, -70}, false, true},
      {"up without down", {-70}, false, false},
      {"down up up wipes the release", {+70, -70, -70}, false, false},
      {"down up down keeps the release", {+70, -70, +70}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearInput();
    for (int e : c.events) SetKeyState(e > 0 ? e : -e, e > 0);
    EXPECT_EQ(IsKeyDown(70), c.down);
    EXPECT_EQ(WasKeyReleased(70), c.released);
  }
}

TEST_F(InputTest, KeyCodesAreTakenModulo256) {
  // 'W' is 87, so 343 sets entry 87, and the read of 599 below wraps to the same entry.
  SetKeyState(256 + 'W', true);
  EXPECT_TRUE(IsKeyDown('W'));
  EXPECT_TRUE(IsKeyDown(512 + 'W'));
}

TEST_F(InputTest, MouseClickOnlyOnReleaseAfterDown) {
  SetMouseButtonState(0, true);
  EXPECT_FALSE(WasMouseButtonClicked(0));
  SetMouseButtonState(0, false);
  EXPECT_TRUE(WasMouseButtonClicked(0));
  EXPECT_FALSE(IsMouseButtonDown(0));
  // Pressed again in the same frame: the click is lost.
  SetMouseButtonState(0, true);
  EXPECT_FALSE(WasMouseButtonClicked(0));
  // Buttons above 2 count as 2.
  SetMouseButtonState(7, true);
  EXPECT_TRUE(IsMouseButtonDown(2));
  SetMouseButtonState(2, false);
  EXPECT_TRUE(WasMouseButtonClicked(9));
  ClearFrameInput();
  EXPECT_FALSE(WasMouseButtonClicked(2));
  // Button 0 was pressed again above and not let go. Ending the frame drops clicks but keeps held
  // buttons, which take ClearMouseButtons to drop.
  EXPECT_TRUE(IsMouseButtonDown(0));
  ClearMouseButtons();
  EXPECT_FALSE(IsMouseButtonDown(0));
}

TEST_F(InputTest, ReleasedKeyPicksLowestBindableAndEscapeCancels) {
  struct Case {
    std::vector<int> released;
    int expected;
    bool any;
  };
  // The lowest released bindable code wins. Escape (27) cancels by being that lowest code: with
  // 'K' (75) the answer is 0, though a release is still reported, while Backspace (8) comes before
  // Escape and is returned.
  const Case cases[] = {
      {{}, 0, false},
      {{8, 27}, 8, true},
      {{27, 'K'}, 0, true},
      {{'K', 'B'}, 'B', true},
      {{10}, 0, false},       // not bindable
      {{124, 200}, 0, false}, // F13 and beyond
      {{123}, 123, true},
      {{16, 96}, 16, true},
  };
  for (const Case& c : cases) {
    ClearInput();
    for (int k : c.released) {
      SetKeyState(k, true);
      SetKeyState(k, false);
    }
    EXPECT_EQ(GetReleasedKey(), c.expected);
    EXPECT_EQ(WasAnyKeyReleased(), c.any);
  }
}

TEST_F(InputTest, KeyNamesCoverExactlyTheBindableKeys) {
  int named = 0;
  for (int key = 0; key < 256; ++key) {
    bool hasName = std::strlen(GetKeyName(key)) > 0;
    EXPECT_EQ(hasName, IsBindableKey(key)) << key;
    named += hasName;
  }
  // The sum is 10 keys below 32, 16 from 32 to 47, 10 digits, 26 letters, 16 on the number pad (96
  // to 111) and 12 function keys.
  EXPECT_EQ(named, 90);
  // The last two entries show that names, unlike key states, do not wrap: 300 modulo 256 would be
  // 44, Print Screen, yet the name is empty.
  const std::pair<int, const char*> names[] = {
      {8, "Backspace"}, {9, "Tab"}, {12, "Clear"}, {13, "Enter"}, {16, "Shift"}, {17, "Control"},
      {18, "Alt"}, {19, "Pause"}, {20, "Caps Lock"}, {27, "Escape"}, {32, "Spacebar"}, {33, "Page Up"},
      {34, "Page Down"}, {35, "End"}, {36, "Home"}, {37, "Left Arrow"}, {38, "Up Arrow"},
      {39, "Right Arrow"}, {40, "Down Arrow"}, {41, "Select"}, {42, "Print"}, {43, "Execute"},
      {44, "Print Screen"}, {45, "Insert"}, {46, "Delete"}, {47, "Help"}, {48, "0"}, {57, "9"},
      {65, "A"}, {90, "Z"}, {96, "Num Pad 0"}, {105, "Num Pad 9"}, {106, "*"}, {107, "+"},
      {108, "Separator"}, {109, "-"}, {110, "."}, {111, "/"}, {112, "F1"}, {121, "F10"}, {123, "F12"},
      {-1, ""}, {300, ""}};
  for (auto& [key, name] : names) EXPECT_STREQ(GetKeyName(key), name) << key;
}

TEST_F(InputTest, DirectionsFromEitherKey) {
  // Rows are directions 0 to 3 (up, down, left, right), each with its arrow key code and its
  // letter.
  const int keys[4][2] = {{38, 'W'}, {40, 'S'}, {37, 'A'}, {39, 'D'}};
  for (int d = 0; d < 4; ++d) {
    for (int which = 0; which < 2; ++which) {
      ClearInput();
      SetKeyState(keys[d][which], true);
      // Reading all four directions for each key also catches a key that sets a second direction.
      for (int e = 0; e < 4; ++e) EXPECT_EQ(IsDirectionDown(e), e == d) << d << " " << e;
      SetKeyState(keys[d][which], false);
      EXPECT_TRUE(WasDirectionReleased(d));
    }
  }
  EXPECT_FALSE(IsDirectionDown(-1));
  EXPECT_FALSE(IsDirectionDown(4));
  EXPECT_FALSE(IsMappedDirectionDown(4));
}

TEST_F(InputTest, ShuffledMapIsAPermutationFromTheGameRandom) {
  bool sawUnchanged = false, sawShuffled = false;
  for (uint32_t seed = 0; seed < 64; ++seed) {
    // The expected permutation below starts from the identity, so the map has to start there too.
    ResetDirectionMap();
    GameSrand(seed);
    // Expected permutation computed from the same draws.
    GameSrand(seed);
    int expect[4] = {0, 1, 2, 3};
    // Each of the four steps takes one draw and swaps entry k with entry 0 to 3; a draw equal to k
    // changes nothing. The number and order of draws matter, because the game's random sequence is
    // shared.
    for (int k = 0; k < 4; ++k) std::swap(expect[k], expect[GameRand() & 3]);
    // Seeding again makes the shuffle meet the same four draws that the expected array used.
    GameSrand(seed);
    ShuffleDirectionMap();
    int seen = 0;
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(GetDirectionMapEntry(k), expect[k]);
      // Four entries give 1 + 2 + 4 + 8 = 15 only when each direction occurs once; a repeated one
      // leaves a bit unset.
      seen |= 1 << GetDirectionMapEntry(k);
    }
    EXPECT_EQ(seen, 15);
    bool identity = expect[0] == 0 && expect[1] == 1 && expect[2] == 2 && expect[3] == 3;
    // A shuffle can swap its way back to the identity, and the map then counts as not shuffled.
    EXPECT_EQ(IsDirectionMapShuffled(), !identity);
    (identity ? sawUnchanged : sawShuffled) = true;
  }
  EXPECT_TRUE(sawShuffled);
  // The mapped direction follows the map.
  ResetDirectionMap();
  GameSrand(1);
  ShuffleDirectionMap();
  ClearInput();
  SetKeyState(38, true);  // up arrow: direction 0
  // Entry k names the real direction that mapped direction k listens to, so the up arrow shows at
  // the one k whose entry is 0.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(IsMappedDirectionDown(k), GetDirectionMapEntry(k) == 0);
  ResetDirectionMap();
  EXPECT_FALSE(IsDirectionMapShuffled());
  (void)sawUnchanged;
}

TEST_F(InputTest, WheelCursorAndPixelCopies) {
  AddMouseWheel(120);
  AddMouseWheel(-360);
  EXPECT_EQ(GetMouseWheel(), -240);
  SetMouseWheel(0);
  EXPECT_EQ(GetMouseWheel(), 0);
  SetCursorPosition(0.25f, 0.75f);
  EXPECT_FLOAT_EQ(GetCursorX(), 0.25f);
  EXPECT_FLOAT_EQ(GetCursorY(), 0.75f);
  SetCursorPixelPosition(10, 20);
  // Both setters write the pair that the pixel getters read, so the later call wins.
  SetMouseCursorPixel(30, 40);
  EXPECT_EQ(GetCursorPixelX(), 30);
  EXPECT_EQ(GetCursorPixelY(), 40);
}

TEST_F(InputTest, ClearInputDropsEverything) {
  // One held key, one pending release and one held mouse button are set up, as each must be
  // dropped.
  SetKeyState('A', true);
  SetKeyState('B', true);
  SetKeyState('B', false);
  SetMouseButtonState(1, true);
  ClearInput();
  EXPECT_FALSE(IsKeyDown('A'));
  EXPECT_FALSE(WasKeyReleased('B'));
  EXPECT_FALSE(IsMouseButtonDown(1));
}

TEST_F(InputTest, AzertyFlagIsReportedAsSet) {
  SetAzertyLayoutForTest(true);
  EXPECT_TRUE(IsAzertyLayout());
  // SetUp does not set this flag, so the test puts it back to false itself.
  SetAzertyLayoutForTest(false);
  EXPECT_FALSE(IsAzertyLayout());
}

}  // namespace

namespace {

TEST(KeyboardLayout, DetectionClearsTheTablesAndReadsThePlatformLayout) {
  SetKeyState('Q', true);
  SetMouseButtonState(0, true);
  // The flag starts as the opposite of the expected answer, so a detection that left it alone
  // would fail below.
  SetAzertyLayoutForTest(true);
  DetectKeyboardLayout();
  EXPECT_FALSE(IsKeyDown('Q'));
  EXPECT_FALSE(IsMouseButtonDown(0));
  EXPECT_EQ(IsAzertyLayout(), plat::IsAzertyKeyboard());
  // The offscreen driver keeps SDL's default (QWERTY) keymap.
  EXPECT_FALSE(IsAzertyLayout());
  SetAzertyLayoutForTest(false);
}

}  // namespace
}  // namespace keys_test
