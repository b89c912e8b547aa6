// Minimal crew combat: the crew controller and the mounts' timed volleys belong
// to the crew-weapon code not built yet; they only count their calls (tests).
#include "entities/car_template.h"
#include "entities/minimal_crew_combat.h"

namespace {
int g_crewUpdates = 0;
int g_volleys = 0;
}  // namespace

void CarTemplate::UpdateCrew(float, bool) { ++g_crewUpdates; }
void CarTemplate::FireMountVolleys(float) { ++g_volleys; }

int GetMinimalCrewUpdateCount() { return g_crewUpdates; }
int GetMinimalMountVolleyCount() { return g_volleys; }
void ResetMinimalCrewCombatForTest() {
  g_crewUpdates = 0;
  g_volleys = 0;
}
