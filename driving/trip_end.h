// The ways a stage or a trip stops, and what the road shows meanwhile: the pause
// panel with its picture cards, the wreck of the player's car with its banner,
// the stage-end banner with the passengers' mount kits, the fallen-passenger
// check, the choice of the ending and the settling of the world behind the
// victims list.
#pragma once

inline constexpr int kPauseCardCount = 14;

// The driving update while paused, and its draw.
void UpdatePausePanel();
void DrawPausePanel();
// Whether the player's car is wrecked (the first time: the wreck music).
bool CheckPlayerWrecked();
// Whether every enemy car in use is wrecked (true when there is none).
bool IsEncounterBeaten();
// Banners over the road and the stop screens.
void DrawDrivingWreckBanner();
void DrawWreckedBanner();
void DrawRouletteBanner();
void DrawStageEndBanner();
void DrawDimOverlay();
// The blinking continue prompt in the bottom-right corner.
void DrawContinuePrompt();
// Fits the mount kits the crew carry (spare weapons 49..52) onto the car.
void InstallMountKits();
// Opens the obituary notice when a seated member has no health left.
bool CheckFallenPassengers(int returnState);
// Stores the ending for the victims list and asks for the list.
void ChooseEnding();
// Restarts the background world's scroll at 5 with the scene kept in place.
void SettleWorldForVictimsList();
