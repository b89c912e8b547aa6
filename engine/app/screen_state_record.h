// The screen state machine's record: the current, requested and previous
// screen, the fade between screens, the callbacks running now, and callbacks
// that replace a state's own (a harness that drives one state by hand).
#pragma once

#include <cstdint>

#include "engine/app/screen_state.h"
#include "engine/core/state_records.h"

// Room for every state of either edition (the texture browser is the highest).
inline constexpr int kScreenStateSlots = ScreenState::TextureBrowser + 1;

struct ScreenStateRecord {
  int32_t current = ScreenState::Logo;
  int32_t requested = ScreenState::Logo;
  int32_t previous = ScreenState::Logo;
  float fadeLevel = 0.0f;
  ScreenCallbacks callbacks = {nullptr, nullptr, nullptr};
  bool hasOverride[kScreenStateSlots] = {};
  ScreenCallbacks override[kScreenStateSlots] = {};
};

extern StateRecord<ScreenStateRecord> ScreenStates;
