// Services of the driving subsystem that the engine calls. Until the driving
// screen and trip state are built, world/minimal_*.cpp keep the least of them
// that keeps the engine's behaviour true (plain state with test setters).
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

// Trip state read by the engine.
int GetDifficulty();          // 0 easy, 1 medium, 2 hard
bool IsTurbo();
int GetStageNumber();
int GetKmLeft();
int GetRoadLayoutCode();      // 0..47 hazard layouts, 48 ordinary waves
bool IsStageOver();
bool IsPlayerOffscreen();
bool IsTutorialTrip();
int GetRegion(int randomise);

// Test and stand-in setters for the minimal trip state.
void SetDifficultyForTest(int difficulty);
void SetTurboForTest(bool turbo);
void SetStageNumberForTest(int stage);
void SetRoadLayoutCodeForTest(int code);
