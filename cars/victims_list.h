// The victims list: every victim of the trip, grouped by kind and by the place
// where they died, shown at the end of the trip as a slow roll over the road
// (state 26) while the run's kills count down into the kill credits.
// The cars keep the list (cars/victims_list.cpp), below everything that records
// victims; the screens draw it (screens/victims_list.cpp).
#pragma once

#include <cstdint>

inline constexpr int kVictimsListCapacity = 2048;
inline constexpr int kVictimKindTags = 17;  // kinds 0..16
inline constexpr int kNoVictimKind = 18;

// One line: three text pointers and whether it is a place line. The texts are
// static (name tables, the program's literals); the list owns none of them.
struct VictimEntry {
  const char* a;
  const char* b;
  const char* c;
  int32_t isPlaceLine;
};

// Records one victim. A null first name draws a random name and surname.
void AddVictim(const char* firstName, const char* surname, int kind);
// The place the next victims are grouped under.
void SetVictimPlace(const char* adjective, const char* noun, const char* suffix);
// The list = the title line and one blank line; the current kind none.
void ClearVictimsList();
// The state requested when the list is left (3, the main menu, by default).
void SetEndingState(int state);
int GetEndingState();

// The kind's tag (null outside 0..16).
const char* GetVictimKindTag(int kind);
// Read access to the lines.
int GetVictimsListCount();
const VictimEntry* GetVictimsListEntry(int index);  // null outside the count
// A line as the screen draws it ("" for a blank line).
void FormatVictimsListLine(int index, char* out, int size);
// Section LVL of a saved trip: a load restarts the list.
void SerializeVictimsList();

// The screen's state, for tests.
float GetVictimsListScroll();
float GetVictimsListClock();
float GetKillCountdown();
bool IsVictimsListPaused();
int GetVictimsListPicture();
// What AddVictim recorded since the last reset (calls that reached the list),
// and the last victim's names and kind (after the name rules), for tests.
int GetRecordedVictimCount();
const char* GetLastVictimFirstName();  // "" when none
const char* GetLastVictimSurname();    // "" when none
int GetLastVictimKind();               // -1 when none
