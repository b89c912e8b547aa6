// The laboratory's experiment: the report's words and sentence templates, the
// good and bad outcomes with their texts and effects on the subject, the stat
// points, and the line wrapping of the report.
#pragma once

#include <string>
#include <vector>

#include "economy/laboratory_state.h"

struct Passenger;

inline constexpr int kLabOutcomeCount = 32;
inline constexpr int kLabTemplateCount = 3;
inline constexpr int kLabWordBytes = 40;
// The word tables and their sizes: B past participles, A means, D gerunds,
// E body parts and places, C instruments.
enum LabWordTable { kLabWordsA, kLabWordsB, kLabWordsC, kLabWordsD, kLabWordsE, kLabWordTableCount };
int GetLabWordTableSize(int table);
const char* GetLabWord(int table, int index);
// The table each of the report's eight words is drawn from, in drawing order.
int GetLabWordSlotTable(int slot);
// The report's sentence template t filled with the eight words.
std::string FormatLabReport(int reportTemplate, const int (&words)[kLabWordCount]);

// The outcome texts (null for none: outcome 32, or a row without text).
const char* GetLabGoodText(int outcome);
const char* GetLabBadText(int outcome);
// The sentence of n stat points (null for none).
const char* GetLabStatPointText(int points);
// The text of the creature's transformation.
extern const char kLabCreatureText[];

// One roll of an experiment of tier t: the bad outcome, then the good one, then
// the stat points; each by the game's random numbers.
struct LabRoll {
  int bad = kLabNoOutcome;
  int good = kLabNoOutcome;
  int statPoints = 0;
};
LabRoll RollLabOutcomes(int tier);

// n times, one of the subject's stats below the maximum goes up by one.
void AddRandomStatPoints(Passenger& subject, int n);
// The outcome's effect on the subject (money outcomes pay at once; the bad
// money outcomes cost nothing here: see GetLabBadMoneyCharge).
void ApplyLabGoodOutcome(Passenger& subject, int outcome);
void ApplyLabBadOutcome(Passenger& subject, int outcome);
// What the bad outcome asks for from this much money (0 for an outcome that is
// not about money).
int GetLabBadMoneyCharge(int outcome, int money);

// The text cut into lines of at most `width` characters: at the last space
// within the width, else hard at the width for a longer word.
std::vector<std::string> WrapLabText(const std::string& text, int width);
