// Stand-in for the arcade game type's seat rewards until the shop's stop code is
// built: dealing, rotating and admitting offered passengers only count their
// calls; clearing (mode 1) empties every seat's entry and the shop's offer
// tables. The entries themselves are the shop's state (stops/shop_state.cpp).
#include "entities/minimal_pending_seat_items.h"
#include "entities/pending_seat_items.h"

#include "entities/neighbours.h"
#include "stops/shop_stock.h"

namespace {
MinimalPendingSeatCalls g_calls;
}  // namespace

void RotatePendingSeatItems(bool direction) {
  ++g_calls.rotations;
  g_calls.lastDirection = direction;
}
void DealPendingSeatItems(int mode) {
  if (mode == 0 || mode == 1) ++g_calls.deals[mode];
  // Clearing empties every seat's entry and the shop's offers; dealing waits
  // for the shop's stop code.
  if (mode == 1) {
    for (int seat = 0; seat < 4; ++seat) SetPendingSeatItem(seat, -1);
    ClearShopOffers();
  }
}
void AdmitOfferedPassenger() { ++g_calls.admissions; }

const MinimalPendingSeatCalls& GetMinimalPendingSeatCalls() { return g_calls; }
void ResetPendingSeatItemsForTest() {
  for (int seat = 0; seat < 4; ++seat) SetPendingSeatItem(seat, -1);
  g_calls = MinimalPendingSeatCalls{};
}
