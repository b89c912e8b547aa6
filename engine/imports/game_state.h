// The shared game state the engine reads, as plain records. The game owns them:
// the trip code and the options screen write them as they run, and tests write
// them directly to set a scene up. The engine reads them through the accessors
// in driving.h and screens.h, or the fields themselves.
#pragma once

#include <cstdint>

#include "engine/core/state_records.h"

// The trip as the engine sees it.
struct TripState {
  bool paused = false;
  bool hasFocus = true;
  int difficulty = 1;          // 0 easy, 1 medium, 2 hard
  bool turbo = false;
  int stageNumber = 0;
  int kmLeft = 666;
  int roadLayoutCode = 48;     // 0..47 hazard layouts, 48 ordinary waves
  bool stageOver = false;
  bool playerOffscreen = false;
  int gameType = 0;            // 0 normal, 1 arcade, 2 boss mode
  // The player car's centre x (screen units) and its y less the road scroll, and
  // the distance the road has scrolled (a car's screen y is its world y plus it).
  float playerCarX = 0.5f;
  float playerCarWorldY = 0.75f;
  float roadScroll = 0.0f;

  // A new trip starts every field fresh but the window's focus and the trip
  // settings the mode selection chose before the trip starts.
  void KeepOverNewTrip(const TripState& last) {
    hasFocus = last.hasFocus;
    difficulty = last.difficulty;
    turbo = last.turbo;
    gameType = last.gameType;
  }
};

// The options, with their values when no settings file was read.
struct OptionsState {
  float brightness = 0.5f;
  float soundVolume = 0.87f;
  float musicVolume = 0.55f;
  uint8_t displayMode = 2;
  uint8_t skipHints = 0;
  uint8_t hideStatBoxes = 0;
  uint8_t noChromaShift = 0;
  uint8_t noPanning = 0;
  int cardsSeenMask = 0;       // picture cards seen, one bit per card
};

// Both are registered records: the game's state reset gives each a fresh value,
// and a new trip gives the trip its own.
extern TripRecord<TripState> CurrentTrip;
extern StateRecord<OptionsState> CurrentOptions;

// Puts every part of the game's own state back to its start values, as in a fresh
// process: the records above and whatever the game's units keep. Every test runs
// it before it starts.
void ResetGameState();
