// The calls the engine makes into the game, and nothing else: the screen table,
// the clock rules, the pause and focus, the few trip and option values the engine
// reads, the picture and music rules, the settings copies, the start-up loaders,
// the save sections and the saved trip's load and quit. The engine declares them
// here; the game folders implement them, each definer including this header.
// What the game calls of itself is declared in its own folders' headers.
//
// No edition dependence: this header must not include engine/edition.h, since
// the game's units and engine-only tests include it in either edition.
#pragma once

#include <cstdint>

#include "engine/app/screen_state.h"

struct AI;
struct Settings;
struct TextureRecord;

// ---- The screen table ----
// What the game tells the engine about each screen state: its callbacks, how the
// music behaves there and the mouse cursor it shows. The screen state machine,
// the music levels and the cursor read it. The state numbers are stored in the
// save file and never change.

// The cursor a screen shows this frame.
struct ScreenCursor {
  TextureRecord* texture;  // null: no cursor this frame
  bool centred;            // centred on the pointer, else drawn by its top-left corner
  float scale;             // 0: the picture's own size
};

struct ScreenEntry {
  ScreenCallbacks callbacks;
  // While this screen is the requested one the music plays at the full option
  // level (elsewhere it follows the fade).
  bool musicAtFullLevel;
  // On entering the screen the music goes on when this answers true; null: the
  // music stops.
  bool (*musicGoesOn)();
  // The cursor of the screen; null: the arrow, drawn by its corner.
  ScreenCursor (*cursor)();
};

// The entry of a state 1..33, null for any other value. The engine asks only for
// the states its edition has (33, the texture browser, is extended-only).
const ScreenEntry* GetScreenEntry(int32_t state);

// ---- The clock rules ----
// Asked by the frame timer each frame. The speed factor multiplies the frame's
// length before it is added to the game clock (the difficulty and turbo on the
// road, 1 elsewhere); the frame-time factor multiplies the frame time, the game
// clock and the time scale as the game reads them (the player car jammed,
// burning or boosting on the road, 1 elsewhere).
float GameSpeedFactor();
float FrameTimeFactor();

// ---- Pause and focus ----
bool IsPaused();
// A lost focus also pauses the trip.
void SetWindowFocus(bool focused);
bool HasWindowFocus();

// ---- Trip values the engine reads ----
int GetRoadLayoutCode();  // 0..47 hazard layouts, 48 ordinary waves
bool IsStageOver();
// GameType: 0 normal, 1 arcade, 2 boss mode.
int GetGameType();
// The player car's centre x (screen units) and its y less the road scroll; the
// distance the road has scrolled (a car's screen y is its world y plus it).
float GetPlayerCarX();
float GetPlayerCarWorldY();
float GetRoadScroll();
// The tutorial trip: the training car on its first stages.
bool IsTutorialTrip();
// The tutorial runs: the player car has CarModel 75 and the tutorial's active byte
// is set (the music eases under its narration).
bool IsTutorialActive();
// The x (screen units) of an AI object's sprite, which pans the sounds it owns.
float GetAiSpriteX(const AI* ai);

// ---- Options ----
float GetBrightness();
uint8_t GetDisplayMode();
uint8_t GetNoChromaShiftOption();
uint8_t GetNoPanningOption();
// The sound and music levels as played (the narration ducks them in some cars).
float GetSoundVolume(int ignored);
float GetMusicVolume();

// ---- The post-processing pass's picture rules ----
// The colour grade (a factor per channel) of a screen state; false for a state
// without one (only the road screens and the victims list have one).
bool GetScreenColourGrade(int state, float grade[3]);
// Shakes the colour channels' offset (x, y, already the plain offset) on the road
// screens while the road calls for it; tw and th are one texel in screen units.
void ShakeRoadChromaOffset(int state, float tw, float th, float& x, float& y);

// ---- Music rules ----
// The factor on the music level while a track plays on a screen that does not
// keep the music at its full level (the boss tracks play louder).
float GetMusicLevelFactor(int track);
// The track the playlist plays in place of its next entry, -1 for none (the
// tutorial trip has its own). Read on the main thread each audio update.
int GetPlaylistTrackOverride();

// ---- Per-frame drawing ----
// The sliding achievement and new-mode banners, drawn after every screen.
void DrawAchievementBanners();
// The driving overlay and glow pass, after the cursor on every road frame.
void DrawDrivingOverlay();
// The !@#$ stop's re-roll animation runs (the transition picture's noise).
bool IsRerollAnimating();

// ---- The settings record ----
// The game's part of the settings record (its options and picture cards seen,
// kill statistics and run options), copied from a loaded record and into the
// record about to be saved.
void ReadGameSettings(const Settings& settings);
void WriteGameSettings(Settings& settings);
// Called at the end of the settings' progress reset.
void ResetProgressHook();

// ---- Start-up ----
// One step of the game's start-up: a texture loader, named as in the asset
// manifest (its registrations take that loader's rows, in the manifest's order),
// or, with no name, a step that registers no picture (a name table's count).
struct GameStartUpStep {
  void (*run)();
  const char* loader;  // null: takes no asset rows
};
// The steps of a start-up phase, in the order they run; `count` receives their
// number. Phase 0 runs before the engine's fonts and transition picture, phase 1
// after them; any other phase has no step.
const GameStartUpStep* GetGameStartUpSteps(int phase, int* count);
// After every texture loader: the player's car at its start with its crew named,
// the car-model decks, the encounter's bags and the hazard-layout order, then a
// fresh trip.
void SetUpGameAtStartUp();
// Extended edition: the texture browser's scroll length over every registered texture.
void MeasureTextureBrowser();

// ---- Save sections ----
// A section of the saved trip the game streams: its tag (two to four letters)
// and the function that streams its fields, both ways.
struct GameSaveSection {
  const char* tag;
  void (*serialise)();
};
// The game's sections, sixteen of them, in the file's order: the effects (BLOD,
// BULT, FX, VREL, DUST), the kill statistics, the tutorial, the HUD, the victims
// list, the laboratory, then after the engine's own screen state (LEVL) the shop,
// the trip (ROAD), the road's spawns (RGEN), the cars and crews (GLBL, GLB2,
// CARS). The order is the save file's format.
inline constexpr int kGameSaveSectionCount = 16;
const GameSaveSection* GetGameSaveSections();

// ---- The saved trip's load, and the save at exit ----
// Before the sections are read: a fresh trip to read them into (the sprite batch
// emptied and a new run).
void PrepareFreshTripForLoad();
// After the sections are read: on a failed load the main menu's enter (the engine
// then asks for the main menu); on a load that worked the road's music, the
// trip paused and the road rebuilt where it stands.
void AfterSavedTripLoad(bool loaded);
// A closed window: brings the trip to the screen it is saved from and returns
// that state. A notice saves as the screen beneath it; a stop, a picture
// between a stage and the next road, a picture page that hands over to the
// road or a stop, or the card reveal after the trip-start shop, goes on to the
// road first (the road's enter,
// the switch to state 9, then state 10 asked for). The engine saves the trip
// when the state returned is a road state (9 or 10), else nothing.
int32_t PrepareTripForSaveOnQuit(int32_t state);
