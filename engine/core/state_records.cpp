// The list of the game's registered state resets.
#include "engine/core/state_records.h"

#include <vector>

namespace {
struct StateReset {
  void* record;
  StateResetFn reset;
  StateResetFn tripReset;
  void (*plain)();
  StateScope scope;
};

// Built on first use: records in other files register during their own static
// initialisation, whose order against this file's is not fixed.
std::vector<StateReset>& Resets() {
  static std::vector<StateReset> resets;
  return resets;
}
}  // namespace

bool RegisterStateReset(void* record, StateResetFn reset, StateScope scope, StateResetFn tripReset) {
  Resets().push_back({record, reset, tripReset, nullptr, scope});
  return true;
}

bool RegisterStateReset(void (*reset)(), StateScope scope) {
  Resets().push_back({nullptr, nullptr, nullptr, reset, scope});
  return true;
}

void UnregisterStateReset(void* record) {
  if (!record) return;
  std::vector<StateReset>& resets = Resets();
  std::erase_if(resets, [record](const StateReset& r) { return r.record == record; });
}

void ResetStateRecords() {
  for (const StateReset& r : Resets()) {
    if (r.plain) r.plain();
    else r.reset(r.record);
  }
}

void ResetTripRecords() {
  for (const StateReset& r : Resets()) {
    if (r.scope != StateScope::Trip) continue;
    if (r.plain) r.plain();
    else if (r.tripReset) r.tripReset(r.record);
    else r.reset(r.record);
  }
}

std::size_t CountStateResets() { return Resets().size(); }
