// The credits roll's state: how far the roll has scrolled, its clock, the pause,
// and the blinking corner picture's phase and choice.
#pragma once

#include "engine/core/state_records.h"

struct CreditsState {
  float scroll = 0.0f;
  float clock = 0.0f;
  bool paused = false;
  float blinkPhase = 0.0f;
  int blinkChoice = 0;
};

extern StateRecord<CreditsState> CreditsRoll;
