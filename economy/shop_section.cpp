// The shop's part of a saved trip: the arcade seat rewards, the shelf, the
// offered character, the services, the seat-module offers and the passenger on
// offer with both of its names. A value that no shop could hold fails the load.
#include <cstring>

#include "engine/store/save_file.h"
#include "cars/car_template.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "economy/pending_seat_items.h"
#include "economy/shop_catalogue.h"
#include "economy/shop_stock.h"

namespace {
constexpr int kNameBytes = 64;
// The offer's names after a load point here (the name tables' strings are not
// saved by the crew record itself).
char g_offerNames[2][kNameBytes] = {};

void StreamName(const char*& name, char (&buffer)[kNameBytes]) {
  if (!IsLoadingSave()) {
    if (name != buffer) {
      std::memset(buffer, 0, kNameBytes);
      if (name != nullptr) std::strncpy(buffer, name, kNameBytes - 1);
    }
    SerializeBytes(buffer, kNameBytes);
    return;
  }
  SerializeBytes(buffer, kNameBytes);
  buffer[kNameBytes - 1] = '\0';
  name = buffer;
}

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
}  // namespace

void SerializeShopState() {
  int32_t pending[kPendingSeatItemCount];
  int32_t shelf[kShelfSlotCount];
  int32_t character = GetOfferedCharacter();
  int32_t services[kServiceSlotCount];
  int32_t modules[kSeatModuleOfferCount];
  for (int i = 0; i < kPendingSeatItemCount; ++i) pending[i] = GetPendingSeatItem(i);
  for (int i = 0; i < kShelfSlotCount; ++i) shelf[i] = GetShelfItem(i);
  for (int i = 0; i < kServiceSlotCount; ++i) services[i] = GetServiceSlot(i);
  for (int i = 0; i < kSeatModuleOfferCount; ++i) modules[i] = GetSeatModuleOffer(i);

  SerializeBytes(pending, static_cast<int32_t>(sizeof pending));
  SerializeBytes(shelf, static_cast<int32_t>(sizeof shelf));
  SerializeBytes(&character, 4);
  SerializeBytes(services, static_cast<int32_t>(sizeof services));
  SerializeBytes(modules, static_cast<int32_t>(sizeof modules));
  Passenger& offer = ShopOfferedPassenger;
  offer.Save();
  StreamName(offer.firstName, g_offerNames[0]);
  StreamName(offer.secondName, g_offerNames[1]);
  if (!IsLoadingSave() || HasSaveStreamFailed()) return;

  bool valid = InRange(character, 0, kEmptySeatCharacter);
  for (int32_t v : pending) valid = valid && IsValidPendingSeatItem(v);
  for (int32_t v : shelf) valid = valid && InRange(v, 0, kNoShopItem);
  for (int32_t v : services) valid = valid && InRange(v, 0, kNoService);
  for (int32_t v : modules) valid = valid && InRange(v, 0, kSeatModuleKindCount - 1);
  if (!valid) {
    FailSaveStream();
    return;
  }
  for (int i = 0; i < kPendingSeatItemCount; ++i) SetPendingSeatItem(i, pending[i]);
  for (int i = 0; i < kShelfSlotCount; ++i) SetShelfItem(i, shelf[i]);
  SetOfferedCharacter(character);
  for (int i = 0; i < kServiceSlotCount; ++i) SetServiceSlot(i, services[i]);
  for (int i = 0; i < kSeatModuleOfferCount; ++i) SetSeatModuleOffer(i, modules[i]);
}
