// The game's mutable state lives in records, one or a few per unit, each a plain
// struct whose fields carry their start values as default member initialisers.
// A record is declared through StateRecord<Record>: constructing it registers its
// reset once, and the reset assigns a fresh Record, so a field added to a record
// is reset with the others without anyone listing it. A unit whose reset must do
// more than that (give pooled objects back, say) registers its own reset
// function with RegisterStateReset, written next to its record.
//
// ResetStateRecords runs every registered reset: the game's state reset, and
// with it a new process's start values for the tests, goes through it.
#pragma once

#include <cstddef>

using StateResetFn = void (*)(void* record);

// Registers a reset to run on `record` (null for a plain function's reset).
// Returns true, so a unit can register from a namespace-scope initialiser.
bool RegisterStateReset(void* record, StateResetFn reset);
// Registers a reset function that takes no record.
bool RegisterStateReset(void (*reset)());
// Drops the resets registered for `record` (a record going out of scope).
void UnregisterStateReset(void* record);
// Runs every registered reset, in registration order.
void ResetStateRecords();
std::size_t CountStateResets();

template <typename Record>
class StateRecord : public Record {
 public:
  StateRecord() : Record() {
    RegisterStateReset(this, [](void* self) { static_cast<StateRecord*>(self)->Reset(); });
  }
  ~StateRecord() { UnregisterStateReset(this); }
  StateRecord(const StateRecord&) = delete;
  StateRecord& operator=(const StateRecord&) = delete;
  StateRecord& operator=(const Record& r) {
    static_cast<Record&>(*this) = r;
    return *this;
  }
  // Back to a fresh record's values.
  void Reset() { static_cast<Record&>(*this) = Record{}; }
};
