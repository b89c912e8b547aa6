// Minimal pending seat items of the arcade game type: the stop code that deals
// them from a shop visit, rotates them and admits offered passengers is not
// built. The entries are kept (one per seat, -1 for none) so the player car can
// take them; clearing empties them, dealing, rotating and admitting only count
// their calls.
#include "entities/minimal_pending_seat_items.h"

#include "entities/neighbours.h"

namespace {
int g_entries[4] = {-1, -1, -1, -1};
MinimalPendingSeatCalls g_calls;
}  // namespace

int GetPendingSeatItem(int seat) { return (seat >= 0 && seat < 4) ? g_entries[seat] : -1; }
void SetPendingSeatItem(int seat, int entry) {
  if (seat >= 0 && seat < 4) g_entries[seat] = entry;
}
void RotatePendingSeatItems(bool direction) {
  ++g_calls.rotations;
  g_calls.lastDirection = direction;
}
void DealPendingSeatItems(int mode) {
  if (mode == 0 || mode == 1) ++g_calls.deals[mode];
  // Clearing empties every seat's entry; dealing waits for the shop's visits.
  if (mode == 1)
    for (int& e : g_entries) e = -1;
}
void AdmitOfferedPassenger() { ++g_calls.admissions; }

const MinimalPendingSeatCalls& GetMinimalPendingSeatCalls() { return g_calls; }
void ResetPendingSeatItemsForTest() {
  for (int& e : g_entries) e = -1;
  g_calls = MinimalPendingSeatCalls{};
}
