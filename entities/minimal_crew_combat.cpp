// Minimal crew weapon routines and crew controller: the routines that spawn the
// projectiles and flashes, and the controller's animation and melee, are not
// built. Each routine notes which member fired it (and its first flag) so the
// dispatch of the car code can be checked; the controller counts its calls.
#include "entities/minimal_crew_combat.h"

#include <algorithm>

#include "entities/car_template.h"

namespace {
MinimalFireCall g_log[kMinimalFireLogCapacity];
int g_count = 0;
int g_crewUpdates[2] = {0, 0};

void Note(MinimalFireRoutine routine, const Passenger* member, bool flag) {
  if (g_count < kMinimalFireLogCapacity) g_log[g_count++] = {routine, member, flag};
}
}  // namespace

void CarTemplate::UpdateCrew(float, bool isPlayer) { ++g_crewUpdates[isPlayer ? 1 : 0]; }

void CarTemplate::FireWeapon0(Passenger* member, float, bool upgraded) { Note(kFire0, member, upgraded); }
void CarTemplate::FireWeapon1(Passenger* member, float, bool upgraded, bool) { Note(kFire1, member, upgraded); }
void CarTemplate::FireWeapon1Vehicle(Passenger* member, float) { Note(kFire1Vehicle, member, false); }
void CarTemplate::FireWeapon1Side(Passenger* member, float, bool spread, bool) { Note(kFire1Side, member, spread); }
void CarTemplate::FireWeapon2(Passenger* member, float, bool upgraded) { Note(kFire2, member, upgraded); }
void CarTemplate::FireWeapon3(Passenger* member, float, bool upgraded) { Note(kFire3, member, upgraded); }
void CarTemplate::FireWeapon4(Passenger* member, float, bool upgraded) { Note(kFire4, member, upgraded); }
void CarTemplate::FireWeapon4Vehicle(Passenger* member, float) { Note(kFire4Vehicle, member, false); }
void CarTemplate::FireWeapon5(Passenger* member, float, bool upgraded) { Note(kFire5, member, upgraded); }
void CarTemplate::FireWeapon5Model34(Passenger* member, float) { Note(kFire5Model34, member, false); }
void CarTemplate::FireWeapon6(Passenger* member, float, bool upgraded) { Note(kFire6, member, upgraded); }
void CarTemplate::FireWeapon7(Passenger* member, float, bool upgraded) { Note(kFire7, member, upgraded); }
void CarTemplate::FireWeapon36Heavy(Passenger* member, float) { Note(kFire36Heavy, member, false); }
void CarTemplate::FireWeapon36Spread(Passenger* member, float) { Note(kFire36Spread, member, false); }
void CarTemplate::FireWeapon53(Passenger* member, float) { Note(kFire53, member, false); }
void CarTemplate::FireWeapon54(Passenger* member, float) { Note(kFire54, member, false); }
void CarTemplate::FireWeapon55(Passenger* member, float) { Note(kFire55, member, false); }
void CarTemplate::FireWeapon56(Passenger* member, float) { Note(kFire56, member, false); }
void CarTemplate::FireWeapon61(Passenger* member, float) { Note(kFire61, member, false); }
void CarTemplate::FireWeapon62(Passenger* member, float) { Note(kFire62, member, false); }
void CarTemplate::FireWeapon63(Passenger* member, float) { Note(kFire63, member, false); }
void CarTemplate::FireWeapon64(Passenger* member, float) { Note(kFire64, member, false); }
void CarTemplate::FireWeapon66(Passenger* member, float) { Note(kFire66, member, false); }
void CarTemplate::FireModelCannon(Passenger* member, float) { Note(kFireModelCannon, member, false); }

int GetMinimalFireCount() { return g_count; }
const MinimalFireCall& GetMinimalFireCall(int i) { return g_log[std::clamp(i, 0, kMinimalFireLogCapacity - 1)]; }
int GetMinimalCrewUpdateCount(bool isPlayer) { return g_crewUpdates[isPlayer ? 1 : 0]; }
void ResetMinimalCrewCombatForTest() {
  g_count = 0;
  g_crewUpdates[0] = g_crewUpdates[1] = 0;
}
