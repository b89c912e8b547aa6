// What the engine needs from the driving subsystem (trip state, pause and focus,
// the road screen, its save sections). The engine declares it; the game's
// driving/ and road/ folders implement it.
#pragma once

#include <cstdint>

struct PlayerCar;
struct EnnemyCar;

// Pause and focus.
bool IsPaused();
void SetPaused();
void ClearPaused();  // the pause menu's resume (and tests)
void SetWindowFocus(bool focused);
bool HasWindowFocus();

// The game's clock rules, asked by the frame timer each frame. The speed factor
// multiplies the frame's length before it is added to the game clock (the
// difficulty and turbo on the road, 1 elsewhere); the frame-time factor multiplies
// the frame time, the game clock and the time scale as the game reads them (the
// player car jammed, burning or boosting on the road, 1 elsewhere).
float GameSpeedFactor();
float FrameTimeFactor();

// Trip state read by the engine (the fields of CurrentTrip, engine/imports/game_state.h).
int GetStageNumber();
int GetKmLeft();
int GetRoadLayoutCode();      // 0..47 hazard layouts, 48 ordinary waves
bool IsStageOver();
bool IsPlayerOffscreen();
bool IsTutorialTrip();
int GetRegion(int randomise);


// Kill statistics (LifetimeKills, KillCredits) and run options (AchievementMask,
// PlayTime, the two FinishedCarMask words) copied from a loaded settings record
// and into the record about to be saved.
struct Settings;
void ReadKillStats(const Settings& settings);
void WriteKillStats(Settings& settings);
void ReadRunOptions(const Settings& settings);
void WriteRunOptions(Settings& settings);

// The road screen (states 9 and 10) and its start-up work.
void EnterDriving();
void UpdateDriving();
void DrawDriving();
// The driving overlay and glow pass, after the cursor on every road frame.
void DrawDrivingOverlay();
// Start-up: the road's textures with the loaders it runs, and the road objects'
// loaders (BuildCarModelDecks keeps its place, and name, in the loader order).
void InitDrivingTextures();
void BuildCarModelDecks();
// Start-up, after every texture loader: the player's car at its start with its
// crew named, the car-model decks, the encounter's bags and the hazard-layout
// order, then a fresh trip.
void SetUpGameAtStartUp();
// The CarModel of the car in slot 0..8 (slot 8 is the player car).
int GetCarSlotModel(int slot);

// The post-processing pass's picture rules of the trip.
// The colour grade (a factor per channel) of a screen state; false for a state
// without one (only the road screens and the victims list have one).
bool GetScreenColourGrade(int state, float grade[3]);
// Shakes the colour channels' offset (x, y, already the plain offset) on the road
// screens while the road calls for it; tw and th are one texel in screen units.
void ShakeRoadChromaOffset(int state, float tw, float th, float& x, float& y);

// Music rules of the trip, asked by the engine's music code.
// The factor on the music level while a track plays on a screen that does not
// keep the music at its full level (the boss tracks play louder).
float GetMusicLevelFactor(int track);
// The track the playlist plays in place of its next entry, -1 for none (the
// tutorial trip has its own). Read on the main thread each audio update.
int GetPlaylistTrackOverride();

// Save sections of the trip (tags DECO, ROAD, RGEN) and the saved-trip load's
// calls: a fresh run before the sections are read, then the music, the pause and
// the road rebuild after a successful load.
void SaveKillStats();
void SaveRunState();
void SerializeSpawnState();
void StartNewRun();
void StartDrivingMusic();
void UpdateRoad(float dt);
// GameType: 0 normal, 1 arcade, 2 boss mode.
int GetGameType();
// The player car's centre x (screen units) and its y less the road scroll; the
// distance the road has scrolled (a car's screen y is its world y plus it).
float GetPlayerCarX();
float GetPlayerCarWorldY();
float GetRoadScroll();

