// The laboratory's lasting state: the passenger left on its table, the tier (on
// the screen, the tier on display; between visits, the forks left before the
// stop comes back), the pending experiment's tier, and the report of a visit.
// The fork plan and the route signs read whether a passenger lies there.
#pragma once

bool IsLabOccupied();
// Empties the laboratory (a new trip; leaving after an experiment).
void ResetLaboratory();
// Counts the forks before the laboratory's return down by one (the fork plan,
// once a fork) and gives the new value.
int CountDownLabReturn();
// The tier value: the tier shown on the screen, or the forks left.
int GetLabTier();

