// Minimal arcade crew-kill hook of the stops: it does nothing but count its calls
// (tests) until the arcade rules are built.
#include "entities/neighbours.h"
#include "stops/minimal_arcade_crew_kill.h"

namespace {
int g_calls = 0;
}  // namespace

void OnArcadeCrewKill() { ++g_calls; }
int GetMinimalArcadeCrewKillCount() { return g_calls; }
void ResetMinimalArcadeCrewKillsForTest() { g_calls = 0; }
