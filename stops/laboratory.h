// The laboratory stop (screen state 28): at a first visit a crew member is
// dragged onto the table and a tier of 1..8 is chosen; the member stays there
// as the subject, and as many forks later the stop comes back, where the
// experiment is performed on entering: a report, stat points, one good and one
// bad outcome. Dragging the subject back into a seat takes it along; whoever
// lies on the table after an experiment is gone when the player leaves.
#pragma once

#include "engine/render/sprite.h"
#include "stops/laboratory_report.h"
#include "economy/laboratory_state.h"
#include "trip/sound_names.h"

struct TextureRecord;

// The pad focus: 0..3 the seat cards, then these.
inline constexpr int kLabFocusTable = 4, kLabFocusTierUp = 5, kLabFocusTierDown = 6, kLabFocusLeave = 7;

// The laboratory's music (its sounds are named in trip/sound_names.h).
inline constexpr int kLabMusic = 49;
inline constexpr int kLabReportMusic = 50;
// The report's line widths in characters.
inline constexpr int kLabReportWidth = 28;
inline constexpr int kLabResultsWidth = 35;
inline constexpr int kLabSubjectLineWidth = 28;
// The creature a second experiment makes of its subject.
inline constexpr int kLabCreatureCharacter = 17;

// The subject's names after a load (the crew record streams none of its own).
void PinLabSubjectNames();
// What the player sees and does there (laboratory_screen.cpp).
// The bookkeeping of the way out: the driver's seat refilled, the tier kept
// for the count-down, a money outcome charged when the subject left the table,
// and the table emptied after an experiment. Then the road is asked for.
void LeaveLaboratory();
// The same bookkeeping before a save at exit from the laboratory.
void LeaveLaboratoryForSave();
// The experiment on the subject (the entry's step; also for the tests).
void RunLabExperiment();
// A drop of the dragged member at the cursor (the frame's drop step).
void DropLabMember();
// The report's lines as they are drawn: the subject line (one or two pieces),
// the report paragraph and the results block.
struct LabReportLines {
  std::vector<std::string> subject;  // one, or two with the last word moved down
  std::vector<std::string> report;
  std::vector<std::string> results;
  std::vector<std::string> bad;
};
LabReportLines BuildLabReportLines();
// Whether the record on the table is still the one of the entry.
bool IsLabEntrySubjectOnTable();

// The stop's callbacks (enter, update, draw), named in the screen table.
void EnterLaboratory(); void UpdateLaboratory(); void DrawLaboratory();
