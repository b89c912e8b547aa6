// Puts the screen state machine on a given screen for tests and benches that
// start a screen's frame without walking the menus to it.
#pragma once

#include <cstdint>

#include "engine/app/screen_state_record.h"

// The current and requested state and the fade level, as a frame would find them.
inline void PutScreenState(int32_t current, int32_t requested, float fadeLevel) {
  ScreenStates.current = current;
  ScreenStates.requested = requested;
  ScreenStates.fadeLevel = fadeLevel;
}
