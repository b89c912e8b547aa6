// Seed saves for the save fuzzers and the test that every seed loads: scenes of
// trips played with the game's own code and saved by its own stream.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/store/save_file.h"

struct SaveSeed {
  std::string name;
  // The save image from offset 12 on (the stream-length word, then the
  // sections), as a fuzz input holds it.
  std::vector<uint8_t> input;
  // Each section's fields alone (after its tag), as a section target's input
  // holds them.
  std::vector<uint8_t> sections[kSaveSectionCount];
};

// The renderer on a hidden window, as the game's own (headless under the
// offscreen video driver): texture registrations take their rows and sizes and
// the paint surfaces their pixels, as in the game. False when no renderer
// starts; the game then runs without one, and so must everything that loads
// the seeds made so.
bool StartHeadlessRenderer();

// Plays the scenes and saves each. The game must have been started up first
// (StartHeadlessRenderer, then StartUpGame), with a data folder for the save file (APPDATA). Returns an
// empty list when a save failed.
std::vector<SaveSeed> MakeSaveSeeds();

// A saved trip's file (the replay tests' golden saves among them) as a seed: the
// file loaded as start-up loads it, then kept whole and cut into its sections as
// the game streams the trip it loaded. Without a renderer the cars' paint
// surfaces have no pixels, so a trip saved with one is kept without them. The
// game then goes back to the state start-up leaves. False when the load refuses
// the file (a save of the other edition, say).
bool KeepSaveFile(std::vector<SaveSeed>& seeds, const std::string& name, const std::vector<uint8_t>& file);

// The stream of a scene saved just now: the image from offset 12 up to the
// stream's end and 64 zero bytes after it. Empty when the image holds no stream.
std::vector<uint8_t> CurrentSaveAsFuzzInput();

// The game after a load it accepted, played as the player would meet it: the
// road's entry, the pause lifted and a few frames updated and drawn, so that
// the values the load let in are used. Then the game goes back to the state
// start-up leaves (ResetGameState, SetUpGameAtStartUp, the logo screen), so
// that every input starts from the same game.
void PlayLoadedTripAndStartOver(int frames);

// Every road-object pool taken to its last record, each object placed by its
// class's own spawn ahead of the car, and both world lists filled as far as
// they go: the fullest trip the pools allow.
void FillEveryPool();

// A crew record whose name was never rolled has no name prefix; the save stores
// that as "none", which loads as the last of the five prefixes. Giving those
// records that prefix before a save makes the trip load back to itself.
void GiveUnnamedCrewTheLoadedPrefix();
