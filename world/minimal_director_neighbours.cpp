// Stand-in for what the encounter director and the fork plan take from the
// re-roll stop until it is built: a re-roll flag that is never set by a stop.
// The laboratory and the milestone picture are kept by their units
// (stops/laboratory_state.cpp, screens/picture_screen_state.cpp).
#include "screens/hud_neighbours.h"
#include "engine/core/state_records.h"
#include "world/director_neighbours.h"
#include "world/minimal_director_neighbours.h"

namespace {
struct MinimalDirectorState {
  bool rerolled = false;
};
StateRecord<MinimalDirectorState> g_director;
}  // namespace

bool WasCarRerolled() { return g_director.rerolled; }
void ClearRerollFlag() { g_director.rerolled = false; }

int GetMinimalMilestonePicture() { return GetMilestonePicture(); }
void SetMinimalRerolledForTest(bool rerolled) { g_director.rerolled = rerolled; }
void ResetMinimalDirectorNeighbours() {
  g_director.Reset();
  SetMilestonePicture(0);
}

// The game's state reset runs this unit's reset with every other registered one.
namespace {
const bool kResetMinimalDirectorNeighboursRegistered = RegisterStateReset(&ResetMinimalDirectorNeighbours);
}  // namespace
