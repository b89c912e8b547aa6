// The arcade game type's seat rewards: each destroyed enemy deals a shop visit
// whose offers wait for the player's seats (cars/pending_seat_entries.cpp)
// until the player hands them out on the road (PlayerCar::ApplyPendingSeatItem).
#include "economy/pending_seat_items.h"

#include <utility>

#include "effects/effects.h"
#include "engine/audio/audio.h"
#include "engine/core/game_random.h"
#include "trip/trip_state.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "economy/shop_catalogue.h"
#include "economy/shop_stock.h"
#include "tuning/tuning.h"
#include "trip/sound_names.h"
#include "trip/car_model_traits.h"
#include "trip/game_events.h"

namespace {
// The cars that take no upgrades of their own.
bool TakesNoCarUpgrades(int model) { return model == kGothCoupeModel || model == kDungeonVanModel; }

bool IsLivingSeat(const PlayerCar& car, int s) {
  const Passenger* m = car.seat[s];
  return car.HasSeat(s) && m != nullptr && !m->dead;
}

// A shelf item as an entry: the items the road cannot use become what comes
// closest (the extra item for an empty slot).
int32_t ShelfEntry(int item) {
  switch (item) {
    case 17: case 19: return EncodePendingItem(25);
    case 61: return EncodePendingService(4);
    case 62: return EncodePendingService(5);
    case 63: return EncodePendingService(2);
    case kNoShopItem: return EncodePendingItem(57);
    default: return EncodePendingItem(item);
  }
}
}  // namespace

void DealPendingSeatItems(int clear) {
  int32_t* e = GetPendingSeatEntries();
  if (clear == 1) {
    ClearShopOffers();
    for (int i = 0; i < kPendingSeatItemCount; ++i) e[i] = kNoPendingSeatItem;
    return;
  }
  RollShopVisit();
  for (int i = 0; i < kShelfSlotCount; ++i) e[i] = ShelfEntry(GetShelfItem(i));
  for (int i = 0; i < kServiceSlotCount; ++i) {
    const int kind = GetServiceSlot(i);
    e[kShelfSlotCount + i] = kind == kNoService ? EncodePendingItem(57) : EncodePendingService(kind);
  }
  for (int i = 0; i < kPendingSeatItemCount; ++i) std::swap(e[i], e[GameRand() % kPendingSeatItemCount]);

  const PlayerCar& car = PlayerCarObject;
  if (GetPassengerOffer() != nullptr) {
    int living = 0, seats = 0;
    for (int s = 0; s < 4; ++s) {
      if (car.seat[s] != nullptr && !car.seat[s]->dead) ++living;
      if (car.HasSeat(s)) ++seats;
    }
    if (living != seats) {
      e[0] = EncodePendingPassenger(GetOfferedCharacter());
      for (int s = living; s < 4; ++s) e[s] = kNoPendingSeatItem;
    }
  }
  if (!TakesNoCarUpgrades(car.model)) {
    // A car upgrade the car has maxed out is dealt as a service instead.
    for (int s = 0; s < 4; ++s) {
      const PendingSeatEntry d = DecodePendingSeatItem(e[s]);
      if (d.kind != PendingKind::Item) continue;
      if (d.id == 2 && car.stats[2] == 4) e[s] = EncodePendingService(4);
      if (d.id == 0 && car.stats[3] == 4) e[s] = EncodePendingService(5);
      if (d.id == 1 && car.stats[0] == 4) e[s] = EncodePendingService(2);
      if (d.id == 3 && car.stats[1] == 4) e[s] = EncodePendingService(3);
    }
  }
  // A gun vehicle has no crew to reward.
  if (CarModelTraitsOf(car.model).gunVehicle)
    for (int s = 0; s < 4; ++s) e[s] = kNoPendingSeatItem;
  // Later regions reward fewer seats: four in regions 0 and 1, three in 2, two after.
  const int region = GetRegion(0);
  if (region >= 3 || region < 0) e[2] = e[3] = kNoPendingSeatItem;
  if (region == 2) e[3] = kNoPendingSeatItem;
}

void RotatePendingSeatItems(bool forward) {
  const PlayerCar& car = PlayerCarObject;
  int listed[4];
  int n = 0;
  for (int s = 0; s < 4; ++s)
    if (IsLivingSeat(car, s)) listed[n++] = s;
  if (n > 1) {
    const TextureRecord* icon = GetItemIcon(0);
    const float half = icon ? icon->scaledHeight * 0.5f : 0.0f;
    for (int k = 0; k < n; ++k)
      SpawnShopSeatEffect(kSeatIconX() + 0.005f, kSeatIconY() + half + kSeatIconStep() * static_cast<float>(listed[k]),
                          !forward);
  }
  if (n < 2) return;
  int32_t* e = GetPendingSeatEntries();
  if (forward) {
    const int32_t last = e[listed[n - 1]];
    for (int k = n - 1; k > 0; --k) e[listed[k]] = e[listed[k - 1]];
    e[listed[0]] = last;
  } else {
    const int32_t first = e[listed[0]];
    for (int k = 0; k < n - 1; ++k) e[listed[k]] = e[listed[k + 1]];
    e[listed[n - 1]] = first;
  }
}

void AdmitOfferedPassenger() {
  const Passenger* offer = GetPassengerOffer();
  if (offer != nullptr) {
    PlayerCar& car = PlayerCarObject;
    for (int s = 0; s < 4; ++s) {
      Passenger* m = car.seat[s];
      if (!car.HasSeat(s) || m == nullptr || !m->dead) continue;
      *m = *offer;
      m->seatNumber = s;
      PlayUiSound(kPlacedSound);
      car.ResetSeatPose(s);
      Events().showWelcomeMessage(car.seat[s]->firstName, car.seat[s]->secondName);
      break;
    }
  }
  EndPassengerOffer();
}
