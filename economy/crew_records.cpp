/*
 * Moves whole crew records by value while each target keeps its own table index and seat number;
 * pinning works in two passes over a temporary buffer, so names survive records sharing or trading
 * slots.
 */
#include "economy/crew_records.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "actors/passenger.h"

void AssignCrewRecord(Passenger& dst, const Passenger& src) {
  const int32_t index = dst.tableIndex;
  const int32_t seatNumber = dst.seatNumber;
  // Overwrites every field, hence the two values saved above and put back below.
  dst = src;
  dst.tableIndex = index;
  dst.seatNumber = seatNumber;
}

void SwapCrewRecords(Passenger& a, Passenger& b) {
  const Passenger copy = a;
  AssignCrewRecord(a, b);
  AssignCrewRecord(b, copy);
}

void PinRecordNames(Passenger* const* records, int count, PinnedNameSlot* storage) {
  // Copied out first: a record may already read from the slot it is given.
  std::vector<char> copies(static_cast<size_t>(count) * 2 * kPinnedNameBytes, '\0');
  // Record 1's second name starts at (1 * 2 + 1) * 64 = byte 192.
  auto copy = [&](int i, int n) { return copies.data() + (static_cast<size_t>(i) * 2 + n) * kPinnedNameBytes; };
  for (int i = 0; i < count; ++i) {
    const char* names[2] = {records[i]->firstName, records[i]->secondName};
    // Longer names are cut to 63 characters; the zero-filled buffer supplies the terminator.
    for (int n = 0; n < 2; ++n)
      if (names[n] != nullptr) std::strncpy(copy(i, n), names[n], kPinnedNameBytes - 1);
  }
  for (int i = 0; i < count; ++i) {
    const char** names[2] = {&records[i]->firstName, &records[i]->secondName};
    for (int n = 0; n < 2; ++n) {
      // A null name stays null and its slot is left untouched.
      if (*names[n] == nullptr) continue;
      std::memcpy(storage[i][n], copy(i, n), kPinnedNameBytes);
      *names[n] = storage[i][n];
    }
  }
}
