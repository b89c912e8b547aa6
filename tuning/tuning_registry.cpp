// The tuning registry, the application of the built-in values and the car
// speed factors. The globals, the records and the accessors themselves are
// generated from the value table (tuning_generated.cpp).
#include "tuning/tuning.h"

#include <cstring>


TuningEntry TuningRegistry[kTuningRecordCount];

namespace {

bool g_registered = false;

// Fills the registry during static construction, before any other static
// object of the program is built (the lowest priority number runs first).
struct RegistryFiller {
  RegistryFiller() { RegisterTuningValues(); }
};
__attribute__((init_priority(101))) RegistryFiller g_registryFiller;

}  // namespace

void RegisterTuningValues() {
  const TuningEntry* records = TuningRegistryRecords();
  for (int i = 0; i < kTuningRecordCount; ++i) TuningRegistry[i] = records[i];
  g_registered = true;
}

void ApplyBakedTuningValues() {
  // The registry is filled during static construction; should a caller get
  // here before that has happened, fill it now so no entry is skipped.
  if (!g_registered) RegisterTuningValues();
  int k = 0;
  for (int i = 0; i < kTuningRecordCount; ++i) {
    void* target = TuningRegistry[i].value;
    if (target == nullptr) continue;  // group records take no table entry
    if (k >= kTuningValueCount) break;
    std::memcpy(target, &BakedTuningValues[k], sizeof(uint32_t));  // raw bits, no conversion
    ++k;
  }
}
