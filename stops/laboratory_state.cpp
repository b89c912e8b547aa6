// Whether a passenger lies in the laboratory: the fork plan and the route signs
// read it to tell the laboratory's sign from the re-roll stop's.
#include "stops/laboratory_state.h"

namespace {
bool g_labOccupied = false;
}  // namespace

bool IsLabOccupied() { return g_labOccupied; }
// Whoever lay in the laboratory is gone with a new trip.
void ResetLaboratory() { g_labOccupied = false; }
void SetLabOccupiedForTest(bool occupied) { g_labOccupied = occupied; }
