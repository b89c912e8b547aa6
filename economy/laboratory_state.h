// The laboratory's lasting state: the passenger left on its table, the tier (on
// the screen, the tier on display; between visits, the forks left before the
// stop comes back), the pending experiment's tier, and the report of a visit.
// The fork plan and the route signs read whether a passenger lies there.
#pragma once

#include "engine/render/sprite.h"

bool IsLabOccupied();
// Empties the laboratory (a new trip; leaving after an experiment).
void ResetLaboratory();
// Counts the forks before the laboratory's return down by one (the fork plan,
// once a fork) and gives the new value.
int CountDownLabReturn();
// The tier value: the tier shown on the screen, or the forks left.
int GetLabTier();


// The table index of the drag (the seats are 0..3) and no drag at all.
inline constexpr int kLabNothingDragged = -1;
inline constexpr int kLabTableIndex = 4;
// No outcome drawn (outcomes are 0..31).
inline constexpr int kLabNoOutcome = 32;
// The words a report's sentence template is filled with.
inline constexpr int kLabWordCount = 8;

// The laboratory screen's widgets, kept with its state.
struct LabWidgets {
  BoxedSprite seatTile[4], seatCard[4];
  BoxedSprite table, tierUp, tierDown, leave, background;
};

struct LabState {
  // Saved.
  int tier = 1;
  int experimentTier = 1;
  int dragIndex = kLabNothingDragged;
  int reportTemplate = 0;
  int entryCharacter = 36;
  int entrySerial = 0;
  bool reportShown = false;
  // The visit's report and the frame's widgets.
  int goodOutcome = kLabNoOutcome;
  int badOutcome = kLabNoOutcome;
  int words[kLabWordCount] = {};
  const char* goodText = nullptr;
  const char* badText = nullptr;
  const char* statPointText = nullptr;
  int statPoints = 0;
  int focus = 0;
  float cursorX = 0.0f, cursorY = 0.0f;
  LabWidgets w;
};

LabState& GetLabState();
// Section LAB of a saved trip: the laboratory's state.
void SerializeLaboratory();
