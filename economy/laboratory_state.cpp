// The laboratory's lasting state: the subject on the table, the tier and its
// count-down, the visit's report, and the LAB part of a saved trip.
#include "economy/laboratory_state.h"

#include <algorithm>
#include <cstring>

#include "engine/core/state_records.h"
#include "engine/render/sprite.h"
#include "engine/store/save_file.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "tuning/tuning.h"

namespace {

StateRecord<LabState> g_lab;

constexpr int kNameBytes = 64;
// The subject's names after a load point here: the crew record streams no
// names of its own.
char g_loadedNames[2][kNameBytes] = {};

void ClearEntry() {
  g_lab.entrySerial = 0;
  g_lab.entryCharacter = kEmptySeatCharacter;
  g_lab.goodOutcome = g_lab.badOutcome = kLabNoOutcome;
}

void EmptySubject() {
  Passenger& s = LabSubject;
  s.Reset();
  s.item57Flag = 0;
  s.active = 0;
  ClearEntry();
}

// A name through the stream: saved from wherever it points, loaded into
// `loaded` (the record then points there once the whole section is good).
void StreamName(const char* name, char (&loaded)[kNameBytes]) {
  char buffer[kNameBytes] = {};
  if (!IsLoadingSave() && name != nullptr) std::strncpy(buffer, name, kNameBytes - 1);
  SerializeBytes(buffer, kNameBytes);
  if (!IsLoadingSave()) return;
  buffer[kNameBytes - 1] = '\0';
  std::memcpy(loaded, buffer, kNameBytes);
}

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// The game's state reset empties the table and leaves the rest of the record
// (its clocks and timers) as construction made it: a reset is not a game event
// and draws no random numbers.
void ResetLaboratoryState() {
  Passenger& s = LabSubject;
  s.character = kEmptySeatCharacter;
  s.active = 0;
  s.item57Flag = 0;
  s.experimented = 0;
  s.firstName = s.secondName = s.namePrefix = nullptr;
  ClearEntry();
}
const bool kResetLaboratoryRegistered = RegisterStateReset(&ResetLaboratoryState);

}  // namespace

LabState& GetLabState() { return g_lab; }

bool IsLabOccupied() { return LabSubject.character != kEmptySeatCharacter; }
void ResetLaboratory() { EmptySubject(); }
int CountDownLabReturn() { return --g_lab.tier; }
int GetLabTier() { return g_lab.tier; }

void SerializeLaboratory() {
  int32_t tier = g_lab.tier;
  int32_t experimentTier = g_lab.experimentTier;
  int32_t dragIndex = g_lab.dragIndex;
  int32_t reportTemplate = g_lab.reportTemplate;
  // A widget of the stream's layout that nothing uses; it keeps its first value.
  BoxedSprite unused;
  int32_t entryCharacter = g_lab.entryCharacter;
  int32_t entrySerial = g_lab.entrySerial;
  uint8_t reportShown = g_lab.reportShown ? 1 : 0;
  Passenger& subject = LabSubject;

  SerializeBytes(&tier, 4);
  SerializeBytes(&experimentTier, 4);
  SerializeBytes(&dragIndex, 4);
  SerializeBytes(&reportTemplate, 4);
  unused.Serialize();
  subject.Save();
  SerializeBytes(&entryCharacter, 4);
  SerializeBytes(&entrySerial, 4);
  SerializeBytes(&reportShown, 1);
  char names[2][kNameBytes];
  StreamName(subject.firstName, names[0]);
  StreamName(subject.secondName, names[1]);
  // The experiment marks: the subject's, then the player's four crew records'.
  uint8_t marks[5] = {subject.experimented};
  for (int i = 0; i < 4; ++i) marks[1 + i] = PlayerCarObject.crew[i].experimented;
  SerializeBytes(marks, 5);
  if (!IsLoadingSave() || HasSaveStreamFailed()) return;

  // A pending experiment needs its tier; every index stays inside its table.
  const bool occupied = subject.character != kEmptySeatCharacter;
  const bool valid = (!occupied || InRange(experimentTier, 1, kLabMaxTier())) && InRange(reportTemplate, 0, 2) &&
                     InRange(dragIndex, kLabNothingDragged, kLabTableIndex) &&
                     InRange(entryCharacter, 0, kEmptySeatCharacter) && reportShown <= 1 &&
                     std::all_of(marks, marks + 5, [](uint8_t m) { return m <= 1; });
  if (!valid) {
    FailSaveStream();
    return;
  }
  g_lab.tier = tier;
  g_lab.experimentTier = experimentTier;
  g_lab.dragIndex = dragIndex;
  g_lab.reportTemplate = reportTemplate;
  g_lab.entryCharacter = entryCharacter;
  g_lab.entrySerial = entrySerial;
  g_lab.reportShown = reportShown != 0;
  subject.experimented = marks[0];
  for (int i = 0; i < 4; ++i) PlayerCarObject.crew[i].experimented = marks[1 + i];
  // An empty table's record has no name: no prefix either (the record's own
  // stream loads a missing prefix as the last one).
  if (!occupied) subject.namePrefix = nullptr;
  std::memcpy(g_loadedNames, names, sizeof names);
  subject.firstName = g_loadedNames[0][0] != '\0' ? g_loadedNames[0] : nullptr;
  subject.secondName = g_loadedNames[1][0] != '\0' ? g_loadedNames[1] : nullptr;
}
