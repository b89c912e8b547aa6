// Whether a passenger lies in the laboratory: the fork plan and the route signs
// read it to tell the laboratory's sign from the re-roll stop's.
#pragma once

bool IsLabOccupied();
// Empty again (a new trip).
void ResetLaboratory();
void SetLabOccupiedForTest(bool occupied);
