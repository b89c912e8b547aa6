// The shop's plain state that other units read and write until the shop's stop
// code is built: the arcade game type's rewards waiting for the player's seats
// and the arcade crew-kill hook.
#include "entities/minimal_pending_seat_items.h"
#include "entities/neighbours.h"
#include "stops/minimal_arcade_crew_kill.h"

namespace {
// One entry per seat, -1 for none.
int g_pendingSeatItems[4] = {-1, -1, -1, -1};
int g_arcadeCrewKills = 0;
}  // namespace

int GetPendingSeatItem(int seat) { return (seat >= 0 && seat < 4) ? g_pendingSeatItems[seat] : -1; }
void SetPendingSeatItem(int seat, int entry) {
  if (seat >= 0 && seat < 4) g_pendingSeatItems[seat] = entry;
}

// The arcade game type gives nothing for a killed enemy crew member here; the
// calls are counted for the tests.
void OnArcadeCrewKill() { ++g_arcadeCrewKills; }
int GetMinimalArcadeCrewKillCount() { return g_arcadeCrewKills; }
void ResetMinimalArcadeCrewKillsForTest() { g_arcadeCrewKills = 0; }
