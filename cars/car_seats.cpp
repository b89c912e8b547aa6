// The seat modules' payout: every seat module that pays does it here, in one
// order (money, loot, then the seat's badge timer).
#include "cars/car_seats.h"

#include "engine/core/math_helpers.h"
#include "cars/car_slots.h"
#include "tuning/tuning.h"

void CarSeats::PaySeatModule(int s, int32_t money, AI* loot, bool fromCorner) {
  AddMoney(money, true);
  SpawnLootBurst(loot, fromCorner);
  seatModuleTimer[s] = Random01() * 0.5f;
}

void CarSeats::PaySeatModuleKinds(int firstKind, AI* loot, bool fromCorner, int times) {
  for (int s = 0; s < 4; ++s) {
    const int kind = seatModule[s];
    if (kind < firstKind || kind > firstKind + 3) continue;
    PaySeatModule(s, times * kSeatModuleMoneyReward(kind), loot, fromCorner);
  }
}
