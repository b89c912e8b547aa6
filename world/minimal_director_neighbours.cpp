// Stand-ins for what the encounter director and the fork plan take from the
// laboratory and the re-roll stop until those are built: a laboratory return
// count-down that just counts, and a re-roll flag that is never set by a stop.
// The laboratory's occupancy and the milestone picture are kept by their units
// (stops/laboratory_state.cpp, screens/picture_screen_state.cpp).
#include "screens/hud_neighbours.h"
#include "engine/core/state_records.h"
#include "world/director_neighbours.h"
#include "world/minimal_director_neighbours.h"

namespace {
struct MinimalDirectorState {
  int labTier = 1;
  int labCountDowns = 0;
  bool rerolled = false;
};
StateRecord<MinimalDirectorState> g_director;
}  // namespace

int CountDownLabReturn() {
  ++g_director.labCountDowns;
  return --g_director.labTier;
}
bool WasCarRerolled() { return g_director.rerolled; }
void ClearRerollFlag() { g_director.rerolled = false; }

void SetMinimalLabForTest(bool occupied, int forksLeft) {
  SetLabOccupiedForTest(occupied);
  g_director.labTier = forksLeft;
}
int GetMinimalLabCountDowns() { return g_director.labCountDowns; }
int GetMinimalMilestonePicture() { return GetMilestonePicture(); }
void SetMinimalRerolledForTest(bool rerolled) { g_director.rerolled = rerolled; }
void ResetMinimalDirectorNeighbours() {
  SetLabOccupiedForTest(false);
  g_director.Reset();
  SetMilestonePicture(0);
}

// The game's state reset runs this unit's reset with every other registered one.
namespace {
const bool kResetMinimalDirectorNeighboursRegistered = RegisterStateReset(&ResetMinimalDirectorNeighbours);
}  // namespace
