// The arcade game type's rewards waiting for the player's seats: the entries.
#include "cars/pending_seat_entries.h"

#include "engine/core/state_records.h"

namespace {
struct PendingSeatItemsState {
  int32_t entries[kPendingSeatItemCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};
PendingSeatItemsState g_pending;
}  // namespace

int GetPendingSeatItem(int i) {
  return (i >= 0 && i < kPendingSeatItemCount) ? g_pending.entries[i] : kNoPendingSeatItem;
}

void SetPendingSeatItem(int i, int32_t entry) {
  if (i >= 0 && i < kPendingSeatItemCount) g_pending.entries[i] = entry;
}

int32_t* GetPendingSeatEntries() { return g_pending.entries; }

void ResetPendingSeatItems() { g_pending = PendingSeatItemsState{}; }

// The game's state reset runs this unit's reset with every other registered one.
namespace {
const bool kResetPendingSeatItemsRegistered = RegisterStateReset(&ResetPendingSeatItems);
}  // namespace
