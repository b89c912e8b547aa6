// Crew records as the stops move them: by value between seats, offers and undo
// copies, each keeping its names in storage of the stop's own.
#pragma once

struct Passenger;

// Copies a crew record over another, the target keeping its place in the AI
// table and its seat number.
void AssignCrewRecord(Passenger& dst, const Passenger& src);
// Exchanges two records the same way.
void SwapCrewRecords(Passenger& a, Passenger& b);

// After a load the crew's names point into the car's per-seat buffers, which the
// next save refills seat by seat from those pointers: two records exchanged
// between seats would then both save one name. A stop that moves records first
// copies their names into storage of its own (one slot a record, kept beyond
// the game's resets as the records are) and points the records there.
inline constexpr int kPinnedNameBytes = 64;
using PinnedNameSlot = char[2][kPinnedNameBytes];
void PinRecordNames(Passenger* const* records, int count, PinnedNameSlot* storage);
