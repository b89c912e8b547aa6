// The options screen (state 4): three sliders, four switches, Defaults, the key
// bindings, the progress reset, the four display-mode buttons and Back. The
// option values themselves are the store CurrentOptions (screens/options_state.cpp).
#pragma once

#include "engine/render/sprite.h"

// The screen's widgets, in the order the screen tests a click.
enum OptionsWidget : int {
  kOptionsBack = 0,
  kOptionsDefaults,
  kOptionsSwitch1,  // skip hints
  kOptionsSwitch2,  // hide descriptions
  kOptionsSwitch3,  // no colour offset
  kOptionsSwitch4,  // no sound panning
  kOptionsKeyBindings,
  kOptionsMode0,  // windowed
  kOptionsMode1,  // windowed, fitted
  kOptionsMode2,  // borderless, letterboxed
  kOptionsMode3,  // borderless, unscaled
  kOptionsReset,
  kOptionsBrightnessKnob,
  kOptionsSoundKnob,
  kOptionsMusicKnob,
  kOptionsWidgetCount,
};

// The three slider bars (not drawn): their hit boxes.
enum OptionsSlider : int { kBrightnessSlider = 0, kSoundSlider, kMusicSlider, kOptionsSliderCount };

// A fixed 214 x 24 pixels of the 1280 x 800 design: the width a level of 1 spans.
inline constexpr float kOptionsSliderBarWidth = 0.1671875f;
inline constexpr float kOptionsSliderBarHeight = 0.03f;
// A dragged sound or music level below this is silence.
inline constexpr float kOptionsMuteBelow = 0.0666f;

// A widget as the last update placed it (tests and the whole-trip scripts).
const BoxedSprite& GetOptionsWidget(int widget);
const BoxedSprite& GetOptionsSliderBar(int slider);
// A mode button's switch: the window takes display mode 0..3 and the options
// store it; any other value does nothing.
void SwitchDisplayMode(int mode);

// The screen's callbacks (enter, update, draw), named in the screen table.
void EnterOptionsScreen(); void UpdateOptionsScreen(); void DrawOptionsScreen();
