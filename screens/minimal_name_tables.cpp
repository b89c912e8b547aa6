// Minimal name tables and victims list of the screens: one fixed name per
// table (the real tables draw from their lists), and the victims list keeps
// only how many entries were added and the last one.
#include <cstring>

#include "entities/neighbours.h"
#include "screens/minimal_name_tables.h"

namespace {
int g_victims = 0;
char g_lastFirst[64] = {};
char g_lastLast[64] = {};
int g_lastKind = -1;

void CopyText(char (&to)[64], const char* from) {
  std::memset(to, 0, sizeof to);
  if (from) std::strncpy(to, from, sizeof to - 1);
}
}  // namespace

void AddVictim(const char* firstName, const char* lastName, int victimKind) {
  ++g_victims;
  CopyText(g_lastFirst, firstName);
  CopyText(g_lastLast, lastName);
  g_lastKind = victimKind;
}

const char* RandomFemaleFirstName() { return "Ada"; }
const char* RandomMaleFirstName() { return "Bram"; }
const char* RandomSurname() { return "Kettle"; }
const char* RandomFemaleNickname() { return "Dimples"; }
const char* RandomMaleNickname() { return "Spud"; }
const char* RandomMascotName(int) { return "Mascot"; }

int GetMinimalVictimCount() { return g_victims; }
const char* GetMinimalLastVictimFirstName() { return g_lastFirst; }
const char* GetMinimalLastVictimLastName() { return g_lastLast; }
int GetMinimalLastVictimKind() { return g_lastKind; }
void ResetMinimalVictimsForTest() {
  g_victims = 0;
  g_lastFirst[0] = g_lastLast[0] = 0;
  g_lastKind = -1;
}
