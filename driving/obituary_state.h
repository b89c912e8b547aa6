// The obituary notice's state: the fallen passengers waiting for their notice,
// the one shown, its line and clocks, the screen it interrupted and the state it
// goes to after the last notice.
#pragma once

#include "engine/app/screen_state.h"
#include "engine/core/state_records.h"
#include "driving/fallen_passengers.h"

// A fallen passenger as he was when he was found: his character and the names
// he carried (the texts are the name tables'; the seat's record may be emptied
// or refilled while his notice shows).
struct FallenMember {
  int character = -1;
  const char* prefix = nullptr;
  const char* first = nullptr;
  const char* second = nullptr;
};

struct ObituaryState {
  FallenMember waiting[kObituaryQueueCapacity];
  int waitingCount = 0;
  FallenMember current;
  const char* phrase = nullptr;
  float clock = 0.0f;
  float flash = 1.0f;
  int interrupted = ScreenState::Driving;  // the screen the notice shows over
  int next = ScreenState::Driving;         // where the last notice goes
};

extern StateRecord<ObituaryState> Obituaries;
