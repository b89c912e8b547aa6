// The arcade game type's rewards waiting for the player's seats: the twelve
// entries themselves. The economy deals them (economy/pending_seat_items.h); the
// player's car hands them out on the road (PlayerCar::ApplyPendingSeatItem).
//
// An entry is -1 (nothing) or exactly one of three fields, each stored one
// above its id so that every deliverable entry is non-zero:
//   bits 0..7    ShopItemId + 1          (1..77)
//   bits 8..15   offered CharacterId + 1 (1..36): a new passenger
//   bits 16..23  ServiceKind + 1         (1..6)
// Any other value decodes to nothing.
#pragma once

#include <cstdint>

// Entries 0..3 wait for seats 0..3; 4..11 are what a deal leaves over and are
// never delivered.
inline constexpr int kPendingSeatItemCount = 12;
inline constexpr int32_t kNoPendingSeatItem = -1;

enum class PendingKind { None, Item, Passenger, Service };
struct PendingSeatEntry {
  PendingKind kind = PendingKind::None;
  int id = 0;  // the ShopItemId, CharacterId or ServiceKind
};

constexpr int32_t EncodePendingItem(int item) { return item + 1; }
constexpr int32_t EncodePendingPassenger(int character) { return (character + 1) << 8; }
constexpr int32_t EncodePendingService(int kind) { return (kind + 1) << 16; }

// Items 0..76, characters 0..35 and services 0..5 decode; anything else is None.
constexpr PendingSeatEntry DecodePendingSeatItem(int32_t entry) {
  if (entry <= 0 || entry > 0xFFFFFF) return {};
  const int item = entry & 0xFF, passenger = (entry >> 8) & 0xFF, service = (entry >> 16) & 0xFF;
  const int fields = (item != 0) + (passenger != 0) + (service != 0);
  if (fields != 1) return {};
  if (item != 0) return item <= 77 ? PendingSeatEntry{PendingKind::Item, item - 1} : PendingSeatEntry{};
  if (passenger != 0)
    return passenger <= 36 ? PendingSeatEntry{PendingKind::Passenger, passenger - 1} : PendingSeatEntry{};
  return service <= 6 ? PendingSeatEntry{PendingKind::Service, service - 1} : PendingSeatEntry{};
}
// -1 or an entry that decodes to something (what a loaded save may hold).
constexpr bool IsValidPendingSeatItem(int32_t entry) {
  return entry == kNoPendingSeatItem || DecodePendingSeatItem(entry).kind != PendingKind::None;
}

// Entry i of 0..11; -1 outside.
int GetPendingSeatItem(int i);
// Writes entry i of 0..11; ignored outside.
void SetPendingSeatItem(int i, int32_t entry);
// All twelve entries in place, for the deal and the rotation, which work on
// them as a whole.
int32_t* GetPendingSeatEntries();

// Every entry back to -1 (a new game, a load's reset, the tests).
void ResetPendingSeatItems();
