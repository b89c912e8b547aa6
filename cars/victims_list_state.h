// The victims list's state: the trip's victims, the kind and places of the
// victim being recorded, the screen that follows the list, and the list
// screen's scroll, pause, clock and picture. The record (TripVictims) is
// defined in cars/victims_list.cpp.
#pragma once

#include "engine/app/screen_state.h"
#include "engine/core/state_records.h"
#include "cars/victims_list.h"

struct VictimsListState {
  VictimEntry list[kVictimsListCapacity] = {};
  int count = 0;
  int currentKind = kNoVictimKind;
  const char* place[3] = {};
  const char* lastPlace[3] = {};
  int nextState = ScreenState::MainMenu;
  // The victims recorded, and the last one's names and kind.
  int recorded = 0;
  const char* lastFirst = nullptr;
  const char* lastSurname = nullptr;
  int lastKind = -1;
  // Screen 26.
  float scroll = 0.0f;
  bool paused = false;
  float clock = 0.0f;
  float killCountdown = 0.0f;
  int picture = 0;
};

extern TripRecord<VictimsListState> TripVictims;
