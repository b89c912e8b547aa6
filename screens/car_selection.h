// The car selection screen (screen state 8): the cars offered by the
// achievements won and the game type, and the start of a trip.
#pragma once

#include "driving/new_trip.h"  // the car built, and rebuilt at the re-roll stop

inline constexpr int kLockedCarEntry = -1;

// Builds the offered list from the achievement mask, the game type and turbo.
void BuildCarSelectionList();
int GetCarSelectionCount();
int GetCarSelectionEntry(int position);  // kLockedCarEntry outside the list
int GetCarSelectionIndex();
void SetCarSelectionIndex(int position);
// The shown entry (the locked placeholder when the index lies past the list).
int GetShownCarEntry();

// Starts a trip with the shown car: a new run, the car built with its special
// crew or weapon, and the next screen requested. Nothing for the placeholder.
void StartTripWithShownCar();
// The screen as a fresh process has it: before its first visit, position 31.
void ResetCarSelectionState();

// The screen's callbacks (enter, update, draw), named in the screen table.
void EnterCarSelection(); void UpdateCarSelection(); void DrawCarSelection();
