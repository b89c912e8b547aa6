// The victims list's record keeping: the trip's victims grouped by kind and by
// the place where they died, the screen named to follow the list, and save
// section LVL. The list's screen (state 26) is the screens' own
// (screens/victims_list.cpp); the cars, the driving screen and the stops record
// victims here, below them all.
#include "cars/victims_list.h"

#include <cstdio>

#include "cars/car_objects.h"
#include "cars/victims_list_state.h"
#include "engine/app/screen_state.h"
#include "engine/core/game_random.h"
#include "engine/store/save_file.h"
#include "trip/car_models.h"
#include "trip/name_tables.h"

// Turns each victim into lines of one fixed array. AddVictim settles the name, compares the place
// and kind with those of the last group, and writes a blank line, a tag and a place line before
// the name when either has changed. SetVictimPlace only stores pointers, so it has to be called
// before the AddVictim calls it should apply to. FormatVictimsListLine turns a stored line back
// into text when it is wanted, and a load goes through ClearVictimsList to start afresh.
TripRecord<VictimsListState> TripVictims;

namespace {

const char* const kKindTags[kVictimKindTags] = {
    "[Pedestrian]",          "[RPG]",     "[Suicide Bomber]", "[Enemy]",   "[Moto]",    "[Russian Roulette]",
    "[Slot Machine]",        "[Friend]",  "[Route 666 Patrol]", "[Trailer Park Patrol]", "[Eastmoron Baptists]",
    "[Aryan Roadkillers]",   "[Groupies]", "[Clown]",          "[Geeks]",   "[Furends]", "[Aliens]"};


const char* const kTitleLine = " [Victims of your road trip]";
const char* const kRestartLine = "...";
constexpr int kClownKind = 13;
constexpr int kFriendKind = 7;

// Lines beyond the capacity are dropped silently, which keeps count a valid bound for every
// reader. The pointers are stored as given, so the texts must outlive the list.
void Append(const char* a, const char* b, const char* c, int isPlace) {
  if (TripVictims.count >= kVictimsListCapacity) return;
  TripVictims.list[TripVictims.count++] = VictimEntry{a, b, c, isPlace};
}

const char* OrEmpty(const char* s) { return s ? s : ""; }

}  // namespace

// ---- The list ----
void AddVictim(const char* firstName, const char* surname, int kind) {
  // Victims that die in the world still moving behind the list screen must not change the list
  // being shown.
  if (GetScreenState() == ScreenState::VictimsList) return;
  const char* first = firstName;
  const char* last = surname;
  // Clowns get one drawn name without a surname, even when the caller passed a name.
  if (kind == kClownKind) {
    first = RandomClownName();
    last = nullptr;
  } else if (!first) {
    first = (GameRand() & 1) ? RandomMaleFirstName() : RandomFemaleFirstName();
    last = RandomSurname();
  }
  if (kind == kFriendKind && PlayerCarObject.model == kMechaVrellModel) {
    first = "Mecha-Vrell";
    last = nullptr;
  }
  // Counted before the lines are written, so it keeps growing after the array is full.
  ++TripVictims.recorded;
  TripVictims.lastFirst = first;
  TripVictims.lastSurname = last;
  TripVictims.lastKind = kind;
  // Places are compared by pointer, not by characters, so equal words stored at two addresses
  // count as two places. Resetting the kind forces a new heading even when the same kind dies at
  // the new place.
  if (TripVictims.place[0] != TripVictims.lastPlace[0] || TripVictims.place[1] != TripVictims.lastPlace[1] || TripVictims.place[2] != TripVictims.lastPlace[2]) {
    for (int i = 0; i < 3; ++i) TripVictims.lastPlace[i] = TripVictims.place[i];
    TripVictims.currentKind = kNoVictimKind;
  }
  // Kinds 1, 1, 0 at one place add four lines, then one, then four. The range check keeps the
  // index inside kKindTags.
  if (kind != TripVictims.currentKind) {
    Append(nullptr, nullptr, nullptr, 0);
    if (kind >= 0 && kind < kVictimKindTags) {
      Append(kKindTags[kind], nullptr, nullptr, 0);
      Append(TripVictims.place[0], TripVictims.place[1], TripVictims.place[2], 1);
      Append(first, nullptr, last, 0);
    }
    TripVictims.currentKind = kind;
  } else {
    Append(first, nullptr, last, 0);
  }
}

void SetVictimPlace(const char* adjective, const char* noun, const char* suffix) {
  TripVictims.place[0] = adjective;
  TripVictims.place[1] = noun;
  TripVictims.place[2] = suffix;
}

// Old entries stay in the array but lie beyond count, so the accessors no longer reach them. With
// the kind reset, the next victim starts a new group.
void ClearVictimsList() {
  TripVictims.count = 0;
  Append(kTitleLine, nullptr, nullptr, 0);
  Append(nullptr, nullptr, nullptr, 0);
  TripVictims.currentKind = kNoVictimKind;
}

void SetEndingState(int state) { TripVictims.nextState = state; }
int GetEndingState() { return TripVictims.nextState; }
const char* GetVictimKindTag(int kind) { return kind >= 0 && kind < kVictimKindTags ? kKindTags[kind] : nullptr; }
int GetVictimsListCount() { return TripVictims.count; }
const VictimEntry* GetVictimsListEntry(int index) { return index >= 0 && index < TripVictims.count ? &TripVictims.list[index] : nullptr; }

// The text is cut to fit size and is empty for a blank line or a bad index. A place line without
// its first word skips that gap, while a null third word leaves a trailing space.
void FormatVictimsListLine(int index, char* out, int size) {
  if (!out || size <= 0) return;
  out[0] = '\0';
  const VictimEntry* e = GetVictimsListEntry(index);
  if (!e) return;
  if (e->isPlaceLine) {
    if (e->a) {
      std::snprintf(out, static_cast<size_t>(size), "at %s %s %s", e->a, OrEmpty(e->b), OrEmpty(e->c));
    } else {
      std::snprintf(out, static_cast<size_t>(size), "at %s %s", OrEmpty(e->b), OrEmpty(e->c));
    }
  } else if (e->a && e->c) {
    std::snprintf(out, static_cast<size_t>(size), "%s %s", e->a, e->c);
  } else if (e->a) {
    std::snprintf(out, static_cast<size_t>(size), "%s", e->a);
  }
}

// Section LVL holds no fields: a load restarts the list (the victims of the
// saved part of the trip are not kept) and trusts nothing else.
void SerializeVictimsList() {
  // After a load the list holds three lines: the title, a blank and the dots. Saving does nothing
  // here.
  if (IsLoadingSave()) {
    ClearVictimsList();
    Append(kRestartLine, nullptr, nullptr, 0);
  }
}

// ---- The screen's state ----
float GetVictimsListScroll() { return TripVictims.scroll; }
float GetVictimsListClock() { return TripVictims.clock; }
float GetKillCountdown() { return TripVictims.killCountdown; }
bool IsVictimsListPaused() { return TripVictims.paused; }
int GetVictimsListPicture() { return TripVictims.picture; }
int GetRecordedVictimCount() { return TripVictims.recorded; }
const char* GetLastVictimFirstName() { return OrEmpty(TripVictims.lastFirst); }
const char* GetLastVictimSurname() { return OrEmpty(TripVictims.lastSurname); }
int GetLastVictimKind() { return TripVictims.lastKind; }
