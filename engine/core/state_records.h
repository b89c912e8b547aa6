// The game's mutable state lives in records, one or a few per unit, each a plain
// struct whose fields carry their start values as default member initialisers.
// A record is declared through StateRecord<Record>: constructing it registers its
// reset once, and the reset assigns a fresh Record, so a field added to a record
// is reset with the others without anyone listing it. A unit whose reset must do
// more than that (give pooled objects back, say) registers its own reset
// function with RegisterStateReset, written next to its record.
//
// Every registration has a scope. A trip record (TripRecord<Record>, or a reset
// registered with StateScope::Trip) holds what a new trip starts fresh: the run,
// the stops' trip flags, the kills and victims of the trip, the tutorial's
// progress. A program record (StateRecord<Record>, or StateScope::Program) holds
// what outlives a trip: the options, the screens' own state, the trip settings
// the mode selection chose before the trip starts.
//
// A trip record that carries a few fields over into the next trip (the progress
// summed over all trips, say) names them, next to its fields, in a member
//   void KeepOverNewTrip(const Record& last);
// that copies them from the trip that ends into the fresh record; every other
// field, one added later included, starts fresh.
//
// ResetStateRecords runs every registered reset, whatever its scope: the game's
// state reset, and with it a new process's start values for the tests, goes
// through it. ResetTripRecords runs the trip-scope resets only: a new trip and a
// load start through it.
#pragma once

#include <cstddef>

using StateResetFn = void (*)(void* record);

enum class StateScope { Program, Trip };

// Registers a reset to run on `record` (null for a plain function's reset).
// `tripReset`, for a trip-scope record, is what a new trip runs in place of
// `reset` (a fresh record keeping what outlives the trip); null runs `reset`.
// Returns true, so a unit can register from a namespace-scope initialiser.
bool RegisterStateReset(void* record, StateResetFn reset, StateScope scope = StateScope::Program,
                        StateResetFn tripReset = nullptr);
// Registers a reset function that takes no record.
bool RegisterStateReset(void (*reset)(), StateScope scope = StateScope::Program);
// Drops the resets registered for `record` (a record going out of scope).
void UnregisterStateReset(void* record);
// Runs every registered reset, in registration order.
void ResetStateRecords();
// Runs the trip-scope resets, in registration order.
void ResetTripRecords();
std::size_t CountStateResets();

template <typename Record, StateScope kScope = StateScope::Program>
class StateRecord : public Record {
 public:
  StateRecord() : Record() {
    StateResetFn tripReset = nullptr;
    if constexpr (kScope == StateScope::Trip)
      tripReset = [](void* self) { static_cast<StateRecord*>(self)->ResetForNewTrip(); };
    RegisterStateReset(this, [](void* self) { static_cast<StateRecord*>(self)->Reset(); }, kScope, tripReset);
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
  // A fresh record, but for the fields the record keeps over a new trip.
  void ResetForNewTrip() {
    Record fresh{};
    if constexpr (requires(Record& r, const Record& last) { r.KeepOverNewTrip(last); })
      fresh.KeepOverNewTrip(static_cast<const Record&>(*this));
    static_cast<Record&>(*this) = fresh;
  }
};

// A record of what a new trip starts fresh.
template <typename Record>
using TripRecord = StateRecord<Record, StateScope::Trip>;
