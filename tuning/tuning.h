// Tuning values: every number that sets how the game plays and looks is a
// named 32-bit global (float or int) read through an accessor of its own.
//
// The values, their groups and their registry order come from one checked-in
// table (data/tuning/tuning_values.tsv); tools/tuninggen turns it into the
// globals, the registry records, BakedTuningValues and the accessors at build
// time (tuning_generated.h / .cpp).
//
// Life cycle: each global holds its source default during static construction;
// the entry function calls ApplyBakedTuningValues once, first thing at start-up
// before the settings are loaded, and from then on no value changes.
#pragma once

#include <cstdint>

// Kind word of a registry record.
enum TuningKind : int32_t {
  kTuningFloat = 0,
  kTuningInt = 1,
  kTuningGroupBegin = 2,
  kTuningGroupEnd = 3,
};

// One registry record: kind, pointer to the value's global (null for group
// records), a reserved word, the name (always null: values carry no stored
// names) and a second reserved word.
struct TuningEntry {
  int32_t kind;
  void* value;
  int32_t reserved0;
  const char* name;
  int32_t reserved1;
};

// The record kind follows the declared type of the value.
constexpr int32_t TuningKindOf(float*) { return kTuningFloat; }
constexpr int32_t TuningKindOf(int*) { return kTuningInt; }

#include "tuning_generated.h"

// The registry: 2329 records (142 group begins, 142 group ends, 2045 values),
// written by RegisterTuningValues during static construction, before every
// other static object of the program is constructed.
extern TuningEntry TuningRegistry[kTuningRecordCount];
void RegisterTuningValues();

// Built-in run-time values: entry k belongs to the k-th value record.
extern const uint32_t BakedTuningValues[kTuningValueCount];

// Copies BakedTuningValues into the registered globals as raw bits, in
// registry order. Called once by the entry function at start-up.
void ApplyBakedTuningValues();

// The developer's tuning editor is not part of this build. The entry function
// still calls its two hooks: the start-up hook does nothing, and the layout
// save writes nothing because no preferences path is ever set.
void TuningEditorStartup();
void SaveEditorLayout();

// ---- Descriptions of the values (tests and developer tools) ----

// One row per value of the table, registered ones in registry order first,
// then the unregistered ones (group -1).
struct TuningValueInfo {
  const char* name;
  const char* index;        // "" for a single value; "3", "3/19", "2.17" for family members
  int group;                // -1: not registered
  int isInt;
  void* global;
  const char* source;       // "stated", "chosen", "spare" or "default"
  const char* where;        // where the value is stated, or why it was chosen
  uint32_t valueBits;       // run-time value
  uint32_t defaultBits;     // source default
  bool hasAccessor;
};
extern const TuningValueInfo kTuningValueInfo[];
extern const int kTuningValueInfoCount;

// One row per accessor without arguments.
struct TuningAccessorInfo {
  const char* name;
  const void* global;
  float (*floatAccessor)();
  int (*intAccessor)();
};
extern const TuningAccessorInfo kTuningAccessors[kTuningAccessorCount];

// The constant initial records of the registry (what RegisterTuningValues copies).
const TuningEntry* TuningRegistryRecords();

// Speed-factor table entry as applied, without the player-car rules (the game's
// GetTuningByKind, cars/car_speed.h, adds those).
float CarModelSpeedFactorEntry(int carModel);
