// The options screen: the effective sound and music levels that the game reads
// (quieter while a narration clip speaks over them), the screen's widgets and
// their pictures, and what a click, a drag or a key does there.
#include "screens/options_screen.h"

#include <algorithm>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/state_records.h"
#include "cars/cars.h"
#include "cars/car_slots.h"
#include "engine/game_interface.h"
#include "engine/app/display_modes.h"
#include "screens/key_bindings.h"
#include "trip/options_state.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "trip/car_model_traits.h"
#include "screens/confirm_dialog.h"
#include "tuning/tuning.h"
#include "screens/texture_loaders.h"
#include "screens/screens_test_seams.h"
#include "trip/sound_names.h"
#include "trip/car_models.h"

namespace {

constexpr int kLeftButton = 0;
// Levels this close to nothing are nothing.
constexpr float kSilentLevel = 0.005f;

// ---- Effective levels ----
// Narration is heard over the game, except on the screens where it is the
// point: the mode selection and the endings.
bool NarrationDucks() {
  // With no clip playing nothing is lowered, whatever the screen.
  if (!IsClipPlaying()) return false;
  switch (GetScreenState()) {
    case ScreenState::ModeSelection:
    case ScreenState::BadEnding:
    case ScreenState::GoodEnding:
    case ScreenState::EndingPicture:
    case ScreenState::EndingSplash:
      return false;
    default:
      return true;
  }
}

// Lowers a level only while narration speaks. With level 0.8 and factor 0.5, the first car test
// gives (0.8 + 0.4) * 0.5 = 0.6, halfway between full and lowered, and the second gives 0.4. The
// first test wins when both hold, and with other cars the level is unchanged.
float Effective(float level, float factor) {
  if (!NarrationDucks()) return level;
  if (GetCarSlotModel(0) == kMechaCopModel) return (level + factor * level) * 0.5f;
  if (GetPlayerCarModel() == kTutorialCarModel) return factor * level;
  return level;
}

}  // namespace

// The level is worked out on each call and the stored option is not altered, so the full volume
// returns by itself when the clip ends.
float GetSoundVolume(int) { return Effective(CurrentOptions.soundVolume, kSpecialSoundFactor()); }
float GetMusicVolume() { return Effective(CurrentOptions.musicVolume, kSpecialMusicFactor()); }

// An unknown mode returns before the assignment, so the stored mode keeps naming the last one
// switched to here.
void SwitchDisplayMode(int mode) {
  switch (mode) {
    case 0: SwitchToWindowedMode(); break;
    case 1: SwitchToWindowedFittedMode(); break;
    case 2: SwitchToBorderlessLetterboxMode(); break;
    case 3: SwitchToBorderlessStretchMode(); break;
    default: return;
  }
  CurrentOptions.displayMode = static_cast<uint8_t>(mode);
}

namespace {

// ---- The screen ----
struct OptionsPictures {
  TextureRecord* background = nullptr;
  TextureRecord* knob = nullptr;
  TextureRecord* back = nullptr;
  TextureRecord* defaults = nullptr;
  TextureRecord* reset = nullptr;
  // Indexed by display mode, 0 to 3, the same number that SwitchDisplayMode takes.
  TextureRecord* modes[4] = {};
  // Indexed by switch as in SwitchValue; the value of the option picks between this picture and
  // the off one.
  TextureRecord* switchOn[4] = {};
  TextureRecord* switchOff[4] = {};
  TextureRecord* keyBindings = nullptr;
};
OptionsPictures g_pictures;

struct OptionsScreenState {
  // Each widget holds a copy of a picture pointer from g_pictures, plus its position, hit box and
  // tint.
  BoxedSprite widgets[kOptionsWidgetCount];
  BoxedSprite bars[kOptionsSliderCount];
};
StateRecord<OptionsScreenState> g_screen;

// Clicks on the mode buttons go through this pointer, so a test can watch them without changing
// the real window.
void (*g_switchMode)(int) = SwitchDisplayMode;

void ForgetOptionsTextures() {
  OptionsPictures& p = g_pictures;
  for (TextureRecord** r : {&p.background, &p.knob, &p.back, &p.defaults, &p.reset, &p.keyBindings})
    ForgetTextureRecord(*r);
  for (int i = 0; i < 4; ++i) {
    ForgetTextureRecord(p.modes[i]);
    ForgetTextureRecord(p.switchOn[i]);
    ForgetTextureRecord(p.switchOff[i]);
  }
  // The widgets' copies must be forgotten too, or they would still point at freed records until
  // the next update placed them again.
  for (BoxedSprite& w : g_screen.widgets) ForgetTextureRecord(w.texture);
}
const bool kOptionsTexturesHeld = RegisterTextureHolder(&ForgetOptionsTextures);

BoxedSprite& W(int widget) { return g_screen.widgets[widget]; }

// The texture and position are set before the box is fitted, because the box depends on both. The
// colour is not touched, so a tint survives being placed again.
void Place(int widget, TextureRecord* picture, float x, float y) {
  BoxedSprite& w = W(widget);
  w.texture = picture;
  w.x = x;
  w.y = y;
  w.FitBoxToTexture();
}

// Returns a reference, so drawing, toggling and restoring defaults share one mapping from switch
// number to option. Numbers other than 0 to 2 reach the fourth switch, so callers keep to 0 to 3.
uint8_t& SwitchValue(int i) {
  switch (i) {
    case 0: return CurrentOptions.skipHints;
    case 1: return CurrentOptions.hideStatBoxes;
    case 2: return CurrentOptions.noChromaShift;
    default: return CurrentOptions.noPanning;
  }
}

// Also a reference: the knobs read their level through it and a drag writes through it.
float& Level(int slider) {
  switch (slider) {
    case kBrightnessSlider: return CurrentOptions.brightness;
    case kSoundSlider: return CurrentOptions.soundVolume;
    default: return CurrentOptions.musicVolume;
  }
}

float SliderRow(int slider) {
  switch (slider) {
    case kBrightnessSlider: return kOptionsBrightnessY();
    case kSoundSlider: return kOptionsSoundY();
    default: return kOptionsMusicY();
  }
}

// Runs before the click is handled, so these boxes are current when tested. A switch toggled by
// that click therefore changes its picture on the next update.
void PlaceSwitchesAndKeys() {
  Place(kOptionsKeyBindings, g_pictures.keyBindings, kOptionsKeysX(), kOptionsKeysY());
  Place(kOptionsBack, g_pictures.back, kOptionsBackX(), kOptionsBackY());
  const float xs[4] = {kOptionsToggle1X(), kOptionsToggle2X(), kOptionsToggle3X(), kOptionsToggle4X()};
  const float ys[4] = {kOptionsToggle1Y(), kOptionsToggle2Y(), kOptionsToggle3Y(), kOptionsToggle4Y()};
  for (int i = 0; i < 4; ++i)
    Place(kOptionsSwitch1 + i, SwitchValue(i) ? g_pictures.switchOn[i] : g_pictures.switchOff[i], xs[i], ys[i]);
}

// Runs at the end of the update, so a click tests these buttons against the boxes left by the
// update before.
void PlaceButtonsAndModes() {
  Place(kOptionsDefaults, g_pictures.defaults, kOptionsDefaultsX(), kOptionsDefaultsY());
  Place(kOptionsReset, g_pictures.reset, kOptionsResetX(), kOptionsResetY());
  Place(kOptionsMode0, g_pictures.modes[0], kOptionsMode0X(), kOptionsModeRow1Y());
  Place(kOptionsMode1, g_pictures.modes[1], kOptionsMode1X(), kOptionsModeRow1Y());
  Place(kOptionsMode2, g_pictures.modes[2], kOptionsMode2X(), kOptionsModeRow2Y());
  Place(kOptionsMode3, g_pictures.modes[3], kOptionsMode3X(), kOptionsModeRow2Y());
}

// The knobs sit on their bars at their levels; each bar's box is a fixed size,
// centred half a bar to the right of the sliders' left end.
void PlaceKnobsAndBars() {
  for (int s = 0; s < kOptionsSliderCount; ++s) {
    const float y = SliderRow(s);
    // Level 0 puts the knob at the left end, 0.5 in the middle and 1 at the right end. The knob
    // widgets must stay numbered in slider order for the addition to find the right one.
    Place(kOptionsBrightnessKnob + s, g_pictures.knob, kOptionsSliderX() + kOptionsSliderBarWidth * Level(s), y);
    BoxedSprite& bar = g_screen.bars[s];
    bar.x = kOptionsSliderX() + kOptionsSliderBarWidth * 0.5f;
    bar.y = y;
    // The bar has no texture of its own here, so its box is computed by hand instead of being
    // fitted to one.
    bar.box = Rect{bar.x - kOptionsSliderBarWidth * 0.5f, y - kOptionsSliderBarHeight * 0.5f,
                   bar.x + kOptionsSliderBarWidth * 0.5f, y + kOptionsSliderBarHeight * 0.5f};
  }
}

bool Over(const BoxedSprite& b, float cx, float cy) { return b.ContainsPoint(cx, cy, 0.0f, 0.0f); }

// Only red, green and blue change; the alpha is left alone. Unlit widgets are set back to 1 each
// time, so no highlight lingers.
void Tint(BoxedSprite& b, bool lit) {
  b.colour[0] = lit ? kHighlightColourRed() : 1.0f;
  b.colour[1] = lit ? kHighlightColourGreen() : 1.0f;
  b.colour[2] = lit ? kHighlightColourBlue() : 1.0f;
}

// The levels come from a freshly constructed OptionsState, so the defaults are defined in one
// place. The display mode is not among the restored values, and the window stays as it is.
void RestoreDefaults() {
  const OptionsState fresh;
  CurrentOptions.brightness = fresh.brightness;
  CurrentOptions.soundVolume = fresh.soundVolume;
  CurrentOptions.musicVolume = fresh.musicVolume;
  for (int i = 0; i < 4; ++i) SwitchValue(i) = 0;
}

// A left click, the widgets tested in their order. True when the screen has
// gone to the confirm dialog (the update ends there).
bool Click(float cx, float cy) {
  // Back requests the menu but does not return, so the remaining widgets are still tested for the
  // same click.
  if (Over(W(kOptionsBack), cx, cy)) {
    PlayUiSound(kUiConfirmSound);
    RequestScreen(ScreenState::MainMenu);
  }
  if (Over(W(kOptionsDefaults), cx, cy)) RestoreDefaults();
  for (int i = 0; i < 4; ++i)
    if (Over(W(kOptionsSwitch1 + i), cx, cy)) SwitchValue(i) = SwitchValue(i) ? 0 : 1;
  if (Over(W(kOptionsKeyBindings), cx, cy)) {
    EnterKeyBindings();
    SwitchScreenNow(ScreenState::KeyBindings, false);
  }
  // One click switches the window once: the first mode button under it wins.
  for (int mode = 0; mode < 4; ++mode) {
    if (!Over(W(kOptionsMode0 + mode), cx, cy)) continue;
    // The stored mode is not written here; SwitchDisplayMode does that after it has switched.
    g_switchMode(mode);
    break;
  }
  // Progress is not erased by this click. The dialog is entered, flagged as asking about the reset
  // and then shown, and returning true keeps the update from going on to the sliders.
  if (Over(W(kOptionsReset), cx, cy)) {
    EnterConfirmDialog();
    SetConfirmResetFlag(true);
    SwitchScreenNow(ScreenState::ConfirmDialog, false);
    return true;
  }
  return false;
}

void Draw(BoxedSprite& b) {
  // Widgets without a picture, such as those not yet placed, are skipped.
  if (b.texture) DrawSprites(&b, 1, 0.0f, 0.0f);
}

}  // namespace

const BoxedSprite& GetOptionsWidget(int widget) {
  // An index out of range is clamped: -1 gives the first widget and one too large gives the last.
  return g_screen.widgets[std::clamp(widget, 0, kOptionsWidgetCount - 1)];
}
const BoxedSprite& GetOptionsSliderBar(int slider) {
  return g_screen.bars[std::clamp(slider, 0, kOptionsSliderCount - 1)];
}
// Passing null puts the real switch back.
void SetDisplayModeSwitchForTest(void (*switchTo)(int mode)) { g_switchMode = switchTo ? switchTo : SwitchDisplayMode; }

// Background, the knob the three sliders share, Back, Defaults, Reset progress,
// the four mode buttons, the switches' on and off pictures (the fourth switch
// has its off picture first), Key bindings.
void LoadOptionsTextures() {
  OptionsPictures& p = g_pictures;
  p.background = RegisterTextureHighlighted("options background", 0, 0);
  p.knob = RegisterTextureHighlighted("options slider knob", 0, 0);
  p.back = RegisterTextureHighlighted("options back", 0, 0);
  p.defaults = RegisterTextureHighlighted("options defaults", 0, 0);
  p.reset = RegisterTextureHighlighted("options reset progress", 0, 0);
  for (TextureRecord*& m : p.modes) m = RegisterTextureHighlighted("options display mode", 0, 0);
  for (int i = 0; i < 3; ++i) {
    p.switchOn[i] = RegisterTextureHighlighted("options switch on", 0, 0);
    p.switchOff[i] = RegisterTextureHighlighted("options switch off", 0, 0);
  }
  // The fourth switch stays outside the loop because it registers its off picture before its on
  // picture; folding it in would exchange the two.
  p.switchOff[3] = RegisterTextureHighlighted("options switch off", 0, 0);
  p.switchOn[3] = RegisterTextureHighlighted("options switch on", 0, 0);
  p.keyBindings = RegisterTextureHighlighted("options key bindings", 0, 0);
}

// Nothing is prepared on entry, since each full update places the widgets and bars again from the
// current options.
void EnterOptionsScreen() {}

void UpdateOptionsScreen() {
  // Levels that are almost silent are set to exactly zero, for example 0.004, before anything
  // below reads them.
  for (float* level : {&CurrentOptions.soundVolume, &CurrentOptions.musicVolume})
    if (*level <= kSilentLevel) *level = 0.0f;
  PlaceSwitchesAndKeys();

  // Taken once, before input is handled. While a screen change is pending the widgets are still
  // placed and tinted, but clicks, keys and drags do nothing.
  const bool acting = !IsScreenChangePending();
  const float cx = GetCursorX(), cy = GetCursorY();
  if (acting) {
    // Only the cursor changes options; any key leaves.
    if (WasAnyKeyReleased()) {
      // Keys are tested before the mouse, so a click in the same update is dropped when a key
      // leaves the screen.
      PlayUiSound(kUiConfirmSound);
      RequestScreen(ScreenState::MainMenu);
      return;
    }
    if (WasMouseButtonClicked(kLeftButton) && Click(cx, cy)) return;
  }

  // The knobs are tinted by the boxes of the previous update, as they are moved only in the next
  // step.
  for (BoxedSprite& w : g_screen.widgets) Tint(w, Over(w, cx, cy));
  PlaceKnobsAndBars();

  // Tests the held button, not a click, so a level follows the cursor for as long as it stays over
  // the bar. The bars have just been placed; the knob catches up on the next update.
  if (acting && IsMouseButtonDown(kLeftButton)) {
    for (int s = 0; s < kOptionsSliderCount; ++s) {
      if (!Over(g_screen.bars[s], cx, cy)) continue;
      // A cursor a quarter of the way along the bar gives 0.25. The clamp keeps rounding at the
      // ends from leaving the range 0 to 1.
      float level = std::clamp((cx - kOptionsSliderX()) / kOptionsSliderBarWidth, 0.0f, 1.0f);
      // Low sound and music levels snap to silence, so muting does not need the exact end of the
      // bar. Brightness is exempt and can take the small values.
      if (s != kBrightnessSlider && level < kOptionsMuteBelow) level = 0.0f;
      Level(s) = level;
    }
  }
  PlaceButtonsAndModes();
}

void DrawOptionsScreen() {
  if (g_pictures.background) {
    // The background is not a widget and has no hit box, so a temporary sprite is enough. Clearing
    // the centred flag makes 0, 0 its top-left corner.
    Sprite s;
    s.texture = g_pictures.background;
    s.flags &= static_cast<uint8_t>(~kSpriteCentred);
    DrawSprites(&s, 1, 0.0f, 0.0f);
  }
  // This loop and the ones below rely on the knobs, modes and switches each having consecutive
  // widget numbers.
  for (int k = kOptionsBrightnessKnob; k <= kOptionsMusicKnob; ++k) Draw(W(k));
  Draw(W(kOptionsDefaults));
  Draw(W(kOptionsReset));
  for (int m = kOptionsMode0; m <= kOptionsMode3; ++m) Draw(W(m));
  Draw(W(kOptionsBack));
  for (int i = kOptionsSwitch1; i <= kOptionsSwitch4; ++i) Draw(W(i));
  Draw(W(kOptionsKeyBindings));
}
