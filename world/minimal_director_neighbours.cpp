// Minimal neighbours of the encounter director and the fork plan: an empty
// laboratory whose return count-down just counts, a milestone picture that is
// only remembered, and a re-roll flag that is never set by a stop.
#include "world/director_neighbours.h"
#include "world/minimal_director_neighbours.h"

namespace {
bool g_labOccupied = false;
int g_labTier = 1;
int g_labCountDowns = 0;
int g_milestonePicture = -1;
bool g_rerolled = false;
}  // namespace

bool IsLabOccupied() { return g_labOccupied; }
int CountDownLabReturn() {
  ++g_labCountDowns;
  return --g_labTier;
}
void SetMilestonePicture(int picture) { g_milestonePicture = picture; }
bool WasCarRerolled() { return g_rerolled; }
void ClearRerollFlag() { g_rerolled = false; }

void SetMinimalLabForTest(bool occupied, int forksLeft) {
  g_labOccupied = occupied;
  g_labTier = forksLeft;
}
int GetMinimalLabCountDowns() { return g_labCountDowns; }
int GetMinimalMilestonePicture() { return g_milestonePicture; }
void SetMinimalRerolledForTest(bool rerolled) { g_rerolled = rerolled; }
void ResetMinimalDirectorNeighbours() {
  g_labOccupied = false;
  g_labTier = 1;
  g_labCountDowns = 0;
  g_milestonePicture = -1;
  g_rerolled = false;
}
