// The shop's arcade crew-kill hook.
#include "engine/core/state_records.h"
#include "entities/neighbours.h"
#include "stops/minimal_arcade_crew_kill.h"

namespace {
int g_arcadeCrewKills = 0;
}  // namespace

// The arcade game type gives nothing for a killed enemy crew member here; the
// calls are counted for the tests.
void OnArcadeCrewKill() { ++g_arcadeCrewKills; }
int GetMinimalArcadeCrewKillCount() { return g_arcadeCrewKills; }
void ResetMinimalArcadeCrewKillsForTest() { g_arcadeCrewKills = 0; }

// The game's state reset runs this unit's reset with every other registered one.
namespace {
const bool kResetMinimalArcadeCrewKillsForTestRegistered = RegisterStateReset(&ResetMinimalArcadeCrewKillsForTest);
}  // namespace
