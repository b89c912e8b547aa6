// Stand-ins for what the encounter director and the fork plan take from the
// laboratory and the re-roll stop until those are built: a laboratory return
// count-down that just counts, and a re-roll flag that is never set by a stop.
// The laboratory's occupancy and the milestone picture are kept by their units
// (stops/laboratory_state.cpp, screens/picture_screen_state.cpp).
#include "screens/hud_neighbours.h"
#include "world/director_neighbours.h"
#include "world/minimal_director_neighbours.h"

namespace {
int g_labTier = 1;
int g_labCountDowns = 0;
bool g_rerolled = false;
}  // namespace

int CountDownLabReturn() {
  ++g_labCountDowns;
  return --g_labTier;
}
bool WasCarRerolled() { return g_rerolled; }
void ClearRerollFlag() { g_rerolled = false; }

void SetMinimalLabForTest(bool occupied, int forksLeft) {
  SetLabOccupiedForTest(occupied);
  g_labTier = forksLeft;
}
int GetMinimalLabCountDowns() { return g_labCountDowns; }
int GetMinimalMilestonePicture() { return GetMilestonePicture(); }
void SetMinimalRerolledForTest(bool rerolled) { g_rerolled = rerolled; }
void ResetMinimalDirectorNeighbours() {
  SetLabOccupiedForTest(false);
  g_labTier = 1;
  g_labCountDowns = 0;
  SetMilestonePicture(0);
  g_rerolled = false;
}
