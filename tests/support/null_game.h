// The null game: the calls the engine makes into the game (engine/game_interface.h)
// answered by plain values, so an engine test links the engine without the game.
// Every value lives in the one record below; a test sets the fields it needs, and
// the state reset before each test puts them back. The screen table is empty (a
// test plants screens through the screen state's overrides), the loaders, save
// sections and load and quit hooks do nothing.
#pragma once

#include <cstdint>

#include "engine/core/state_records.h"

struct NullGameState {
  // The clock rules.
  float speedFactor = 1.0f;
  float frameTimeFactor = 1.0f;
  // Pause and focus (a lost focus pauses, as in the game).
  bool paused = false;
  bool hasFocus = true;
  // The trip values the engine reads, with the game's start values.
  int roadLayoutCode = 48;
  bool stageOver = false;
  int gameType = 0;
  float playerCarX = 0.5f;
  float playerCarWorldY = 0.75f;
  float roadScroll = 0.0f;
  bool tutorialTrip = false;
  bool tutorialActive = false;
  float aiSpriteX = 0.5f;
  // The options, with the game's values when no settings file was read; the
  // settings copies read and write them.
  float brightness = 0.5f;
  float soundVolume = 0.87f;
  float musicVolume = 0.55f;
  uint8_t displayMode = 2;
  uint8_t noChromaShift = 0;
  uint8_t noPanning = 0;
};

extern StateRecord<NullGameState> NullGame;
