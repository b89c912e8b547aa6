// The options screen, the key bindings over it and the confirm dialog over it as
// a player sees them, drawn headless from the generated pack and written under
// the build folder's test-output/ (names ending _plus or _base). Each frame is
// also checked where a fault would show: knobs off their levels, the highlight
// missing, a line of the bindings missing, the wrong button lit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/edition.h"
#include "trip/game_state.h"
#include "trip/options_state.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/pictures_internal.h"
#include "engine/render/renderer.h"
#include "engine/store/settings.h"
#include "screens/confirm_dialog.h"
#include "screens/key_bindings.h"
#include "screens/options_screen.h"
#include "driving/prompt_pictures.h"
#include "screens/texture_loaders.h"
#include "tests/render/render_test_support.h"
#include "tests/support/screen_states.h"
#include "tests/support/test_pictures.h"
#include "tuning/tuning.h"
#include "driving/pictures_internal.h"
#include "screens/pictures_internal.h"
#include "engine/assets/assets_test_seams.h"
#include "engine/input/input_test_seams.h"
#include "engine/store/store_test_seams.h"

namespace S = ScreenState;

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace options_pictures_test {
namespace {

int g_state = 0;
int TestScreenState() { return g_state; }
bool Usable() { return IsRendererUsable(); }

void Save(const rt::Frame& f, const std::string& name) {
  test_pictures::SaveFrame(name + (kIsExtendedEdition ? "_plus" : "_base") + ".png", f.pixels, f.width, f.height);
}

int Px(float v, int size) { return static_cast<int>(v * static_cast<float>(size)); }

// Pixels of a rectangle (screen units) that are light: text and bright pictures.
// Grey at least `level` (0..255) in every channel: the words, whose grey
// pulses between half and full on the line being asked for.
int LightIn(const rt::Frame& f, float x0, float y0, float x1, float y1, int level = 200) {
  int n = 0;
  for (int y = std::max(0, Px(y0, f.height)); y < Px(y1, f.height) && y < f.height; ++y)
    for (int x = std::max(0, Px(x0, f.width)); x < Px(x1, f.width) && x < f.width; ++x) {
      const uint32_t c = f.At(x, y);
      n += rt::R(c) >= level && rt::G(c) >= level && rt::B(c) >= level;
    }
  return n;
}

// Pixels of a rectangle in the highlight's hue: strong red, little green or blue.
int HighlightIn(const rt::Frame& f, float x0, float y0, float x1, float y1) {
  int n = 0;
  for (int y = std::max(0, Px(y0, f.height)); y < Px(y1, f.height) && y < f.height; ++y)
    for (int x = std::max(0, Px(x0, f.width)); x < Px(x1, f.width) && x < f.width; ++x) {
      const uint32_t c = f.At(x, y);
      n += rt::R(c) > 120 && rt::G(c) * 2 < rt::R(c) && rt::B(c) * 3 < rt::R(c);
    }
  return n;
}

int HighlightIn(const rt::Frame& f, const Rect& r) { return HighlightIn(f, r.left, r.top, r.right, r.bottom); }

class OptionsPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!pack_.Open(kAssetPackFileName)) GTEST_SKIP() << "no generated pack";
    ResetGameState();
    rt::EnsureWindow(kDesignWidth, kDesignHeight);
    rt::StartRenderer();
    ASSERT_TRUE(RendererUsable) << GetRenderErrorText();
    g_state = S::MainMenu;
    ResetTexturesForTest(TestScreenState, Usable);
    test_pictures::StartRowsOnPackDirectory();
    LoadFonts();
    Load("LoadOptionsTextures", LoadOptionsTextures);
    TextureRecord* prompt = Row(test_pictures::FirstLoaderRow("LoadPictureScreenTextures"));
    TextureRecord* frame = Row(test_pictures::FirstLoaderRow("LoadPictureScreenTextures") + 1);
    SetPromptPictures(prompt, frame);
    Load("LoadConfirmDialogTextures", LoadConfirmDialogTextures);
    // The renderer's plain white picture, as start-up makes it (the texture
    // table's reset above freed the renderer's own); registered after the pack
    // rows so that they keep their places.
    SetPostPictures(nullptr, nullptr, rt::MakePicture(32, 32, 0xFFFFFFFFu), nullptr);
    SetFrameDelta(1.0f / 60.0f);
    ClearInput();
  }
  void TearDown() override {
    SetPromptPictures(nullptr, nullptr);
    SetPostPictures(nullptr, nullptr, nullptr, nullptr);
    ClearInput();
    SetAzertyLayoutForTest(false);
    ResetSettingsForTest();
    ScreenStates.Reset();
    pack_.Release();
    rt::StopRenderer();
    ResetGameState();
  }
  TextureRecord* Row(int row) {
    test_pictures::RegisterFillersUpTo(row);
    TextureRecord* r = RegisterTexture("pack picture", 0, 0);
    pack_.Attach(r);
    return r;
  }
  void Load(const char* name, void (*load)()) {
    test_pictures::RegisterFillersUpTo(test_pictures::FirstLoaderRow(name));
    const int before = GetTextureCount();
    load();
    ASSERT_GT(GetTextureCount(), before) << name;
    for (int i = before; i < GetTextureCount(); ++i) ASSERT_NE(pack_.Attach(GetTexture(i)), nullptr) << name;
  }
  static void OptionsFrame(float cx, float cy) {
    ClearFrameInput();
    SetCursorPosition(cx, cy);
    UpdateOptionsScreen();
  }
  test_pictures::PackPictures pack_;
};

// Brightness a quarter, sound as it starts, music off, the second switch on,
// the cursor over Defaults.
TEST_F(OptionsPictures, TheOptionsScreen) {
  PutScreenState(S::Options, S::Options, 1.0f);
  g_state = S::Options;
  CurrentOptions.brightness = 0.25f;
  CurrentOptions.musicVolume = 0.0f;
  CurrentOptions.hideStatBoxes = 1;
  OptionsFrame(0.99f, 0.01f);
  const BoxedSprite& defaults = GetOptionsWidget(kOptionsDefaults);
  const float dx = (defaults.box.left + defaults.box.right) / 2, dy = (defaults.box.top + defaults.box.bottom) / 2;
  OptionsFrame(dx, dy);
  OptionsFrame(dx, dy);
  BeginFrame();
  DrawOptionsScreen();
  const rt::Frame f = rt::ReadScene();
  Save(f, "options");

  // Every widget lies whole on the screen, and no two overlap.
  for (int a = 0; a < kOptionsWidgetCount; ++a) {
    const Rect r = GetOptionsWidget(a).box;
    SCOPED_TRACE(a);
    EXPECT_GE(r.left, 0.0f);
    EXPECT_GE(r.top, 0.0f);
    EXPECT_LE(r.right, 1.0f);
    EXPECT_LE(r.bottom, 1.0f);
    for (int b = a + 1; b < kOptionsWidgetCount && a < kOptionsBrightnessKnob; ++b) {
      if (b >= kOptionsBrightnessKnob) continue;
      EXPECT_FALSE(GetOptionsWidget(a).Overlaps(GetOptionsWidget(b))) << "widgets " << a << " and " << b;
    }
  }
  // The knobs at their levels on their rows.
  const float levels[3] = {0.25f, 0.87f, 0.0f};
  for (int s = 0; s < 3; ++s)
    EXPECT_NEAR(GetOptionsWidget(kOptionsBrightnessKnob + s).x, kOptionsSliderX() + kOptionsSliderBarWidth * levels[s],
                1e-5f);
  // Defaults in the highlight colour, Key bindings (as every other button) not.
  EXPECT_GT(HighlightIn(f, defaults.box), 200);
  EXPECT_LT(HighlightIn(f, GetOptionsWidget(kOptionsKeyBindings).box), 20);
  // The second switch shows a picture other than the first's (on against off).
  EXPECT_NE(GetOptionsWidget(kOptionsSwitch2).texture, GetOptionsWidget(kOptionsSwitch1).texture);
}

// Over the options: the frame, the title and the eight lines, the fourth
// pulsing; slot 0 bound to I, an AZERTY keyboard.
TEST_F(OptionsPictures, TheKeyBindingsOverTheOptions) {
  PutScreenState(S::KeyBindings, S::KeyBindings, 1.0f);
  g_state = S::KeyBindings;
  SetAzertyLayoutForTest(true);
  OptionsFrame(0.99f, 0.99f);
  GetSettings()->boundKeys[0] = 'I';
  EnterKeyBindings();
  for (int key : {'I', 'K', 'J'}) {
    ClearFrameInput();
    SetKeyState(key, true);
    SetKeyState(key, false);
    UpdateKeyBindings();
  }
  ASSERT_EQ(GetBindingIndex(), 3);
  BeginFrame();
  DrawKeyBindings();
  const rt::Frame f = rt::ReadScene();
  Save(f, "key_bindings");
  EXPECT_EQ(GetKeyBindingsLine(1), "Move Forward: I");
  EXPECT_EQ(GetKeyBindingsLine(3), "Strafe Left: J");
  EXPECT_EQ(GetKeyBindingsLine(4), "Strafe Right: D");
  // Each of the nine rows holds the light pixels of its words about the middle.
  for (int line = 0; line <= kBindingCount; ++line) {
    SCOPED_TRACE(line);
    const float y = 0.2f + 0.0666f * static_cast<float>(line);
    const float half = TextWidthPixel(GetKeyBindingsLine(line).c_str()) * 0.5f;
    EXPECT_GT(LightIn(f, 0.5f - half, y, 0.5f + half, y + 0.03f, line == 4 ? 120 : 200), 30);
  }
}

// The options' buttons and sliders lie under the lines; a dark plate under the
// lines hides their light labels, so that between the rows nothing light is
// left to mix with the words, while the options outside the plate stay as they
// are (the Back button at the bottom right keeps its white label).
TEST_F(OptionsPictures, TheKeyBindingsLinesStandOnAPlateThatHidesTheOptions) {
  PutScreenState(S::KeyBindings, S::KeyBindings, 1.0f);
  g_state = S::KeyBindings;
  OptionsFrame(0.99f, 0.99f);
  EnterKeyBindings();
  BeginFrame();
  DrawOptionsScreen();
  const rt::Frame options = rt::ReadScene();
  BeginFrame();
  DrawKeyBindings();
  const rt::Frame f = rt::ReadScene();
  Save(f, "key_bindings_plate");
  float widest = 0.0f;
  for (int line = 0; line <= kBindingCount; ++line)
    widest = std::max(widest, TextWidthPixel(GetKeyBindingsLine(line).c_str()));
  const float left = 0.5f - widest * 0.5f, right = 0.5f + widest * 0.5f;
  // The rows of the options' widgets that the lines cross hold light pixels
  // when drawn alone; under the lines' plate the gaps between the rows hold none.
  int lightUnder = 0, lightGaps = 0;
  for (int line = 0; line < kBindingCount; ++line) {
    const float y = 0.2f + 0.0666f * static_cast<float>(line);
    lightUnder += LightIn(options, left, y + 0.04f, right, y + 0.062f, 160);
    lightGaps += LightIn(f, left, y + 0.04f, right, y + 0.062f, 160);
  }
  EXPECT_GT(lightUnder, 200) << "the options' labels lie under the lines";
  EXPECT_EQ(lightGaps, 0);
  // Each line still reads: light words on the plate.
  for (int line = 0; line <= kBindingCount; ++line) {
    SCOPED_TRACE(line);
    const float y = 0.2f + 0.0666f * static_cast<float>(line);
    const float half = TextWidthPixel(GetKeyBindingsLine(line).c_str()) * 0.5f;
    EXPECT_GT(LightIn(f, 0.5f - half, y, 0.5f + half, y + 0.03f, line == 1 ? 120 : 200), 30);
  }
  const Rect back = GetOptionsWidget(kOptionsBack).box;
  EXPECT_GT(LightIn(f, back.left, back.top, back.right, back.bottom, 200), 20) << "Back outside the plate";
}

// Over the options: the frame, the reset question, Yes lit under the cursor.
TEST_F(OptionsPictures, TheConfirmDialogOverTheOptions) {
  PutScreenState(S::ConfirmDialog, S::ConfirmDialog, 1.0f);
  g_state = S::ConfirmDialog;
  OptionsFrame(0.99f, 0.99f);
  EnterConfirmDialog();
  SetConfirmResetFlag(true);
  ClearFrameInput();
  UpdateConfirmDialog();
  const BoxedSprite& yes = GetConfirmYesButton();
  SetCursorPosition((yes.box.left + yes.box.right) / 2, (yes.box.top + yes.box.bottom) / 2);
  ClearFrameInput();
  UpdateConfirmDialog();
  BeginFrame();
  DrawConfirmDialog();
  const rt::Frame f = rt::ReadScene();
  Save(f, "confirm_dialog");
  EXPECT_GT(HighlightIn(f, GetConfirmYesButton().box), 200);
  EXPECT_LT(HighlightIn(f, GetConfirmNoButton().box), 20);
  EXPECT_FALSE(GetConfirmYesButton().Overlaps(GetConfirmNoButton()));
}

}  // namespace
}  // namespace options_pictures_test
