// The arcade game type's rewards waiting for the player's seats: dealing them
// from a shop visit on each destroyed enemy, rotating them among the seats,
// admitting an offered passenger, and the entries themselves.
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

// clear = 1 empties the shelf, the services, the offers and every entry;
// clear = 0 rolls a shop visit and deals it as the entries (shuffled, the
// offered passenger for a free seat, maxed-out upgrades turned into services,
// cut to the seats the region rewards).
void DealPendingSeatItems(int clear);
// Rotates the entries of the seats whose members live by one place (forward:
// each to the next such seat), flashing their tiles when there are two or more.
void RotatePendingSeatItems(bool forward);
// The offered passenger takes the first seat the car has whose member is dead;
// the offer ends either way.
void AdmitOfferedPassenger();

// Every entry back to -1 (a new game, a load's reset, the tests).
void ResetPendingSeatItems();
