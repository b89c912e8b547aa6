// What the car keeps per seat besides the crew records: where each seat lies,
// its module and the module's badge timer, the crew's names as saved, the
// driver-swap timer and whether the crew dies with the wreck.
#pragma once

#include <cstdint>

#include "engine/render/sprite.h"

struct AI;

struct CarSeats {
  Rect seatRect[4] = {};
  int32_t seatModule[4] = {};
  float seatModuleTimer[4] = {};
  char crewFirstName[4][64] = {};
  char crewLastName[4][64] = {};
  float driverSwapTimer = 0.0f;
  uint8_t crewDiesWithWreck = 0;

  // The seat modules' payout (cars/car_seats.cpp).
  // Pays seat s's module: `money` to the trip (by seats), a loot burst from
  // `loot`, then the seat's badge timer restarts at a random 0..0.5, in that
  // order.
  void PaySeatModule(int s, int32_t money, AI* loot, bool fromCorner);
  // Every seat, 0 first, whose module is one of the four kinds from firstKind
  // pays its money reward, `times` over in one payment.
  void PaySeatModuleKinds(int firstKind, AI* loot, bool fromCorner, int times = 1);
};
