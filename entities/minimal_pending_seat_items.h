// Test view of the minimal pending seat items of the arcade game type.
#pragma once

// Calls of DealPendingSeatItems (by mode 0 and 1), RotatePendingSeatItems and
// AdmitOfferedPassenger since the last reset.
struct MinimalPendingSeatCalls {
  int deals[2] = {0, 0};
  int rotations = 0;
  bool lastDirection = false;
  int admissions = 0;
};
const MinimalPendingSeatCalls& GetMinimalPendingSeatCalls();
// Every entry back to -1 and the calls to 0.
void ResetPendingSeatItemsForTest();
