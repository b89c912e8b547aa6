// The shop's part of a saved trip: every field back as it was (the offer's
// names too), and values no shop could hold failing the load with the running
// trip's shop left as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "economy/pending_seat_items.h"
#include "economy/shop_catalogue.h"
#include "economy/shop_stock.h"
#include "tests/support/save_harness.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace shop_section_test {
namespace {

// Byte offsets in the section (from the start of its data).
constexpr size_t kPendingAt = 0, kShelfAt = 48, kCharacterAt = 84, kServicesAt = 88, kModulesAt = 100;

// Twelve different entries of every kind (and one empty).
int32_t PendingEntry(int i) {
  if (i == 11) return kNoPendingSeatItem;
  if (i % 3 == 0) return EncodePendingItem(10 + i);
  if (i % 3 == 1) return EncodePendingService(i / 3 + 1);
  return EncodePendingPassenger(i + 3);
}

void FillShop() {
  for (int i = 0; i < kPendingSeatItemCount; ++i) SetPendingSeatItem(i, PendingEntry(i));
  for (int i = 0; i < kShelfSlotCount; ++i) SetShelfItem(i, 20 + i);
  SetOfferedCharacter(13);
  for (int i = 0; i < kServiceSlotCount; ++i) SetServiceSlot(i, i + 1);
  for (int i = 0; i < kSeatModuleOfferCount; ++i) SetSeatModuleOffer(i, 30 + i);
  Passenger& p = ShopOfferedPassenger;
  p.character = 13;
  p.active = 1;
  p.health = 77.0f;
  p.stats[2] = 3;
  p.firstName = "Ada";
  p.secondName = "Quill";
}

TEST(ShopSection, ARoundTripKeepsEveryField) {
  SaveHarness h;
  FillShop();
  const std::vector<uint8_t> image = h.Save(SerializeShopState);
  ASSERT_TRUE(h.LastSaveOk());
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kCharacterAt), 13);
  EXPECT_EQ(SaveHarness::Read<int32_t>(image, kShelfAt + 4), 21);
  ClearShopOffers();
  ResetPendingSeatItems();
  ShopOfferedPassenger.health = 1.0f;
  ShopOfferedPassenger.firstName = ShopOfferedPassenger.secondName = nullptr;
  ASSERT_TRUE(h.Load(SerializeShopState, image));
  for (int i = 0; i < kPendingSeatItemCount; ++i)
    EXPECT_EQ(GetPendingSeatItem(i), PendingEntry(i));
  for (int i = 0; i < kShelfSlotCount; ++i) EXPECT_EQ(GetShelfItem(i), 20 + i);
  EXPECT_EQ(GetOfferedCharacter(), 13);
  for (int i = 0; i < kServiceSlotCount; ++i) EXPECT_EQ(GetServiceSlot(i), i + 1);
  for (int i = 0; i < kSeatModuleOfferCount; ++i) EXPECT_EQ(GetSeatModuleOffer(i), 30 + i);
  const Passenger& p = ShopOfferedPassenger;
  EXPECT_FLOAT_EQ(p.health, 77.0f);
  EXPECT_EQ(p.stats[2], 3);
  ASSERT_NE(p.firstName, nullptr);
  ASSERT_NE(p.secondName, nullptr);
  EXPECT_STREQ(p.firstName, "Ada");
  EXPECT_STREQ(p.secondName, "Quill");
  // Saved again straight after the load, the names stay.
  const std::vector<uint8_t> again = h.Save(SerializeShopState);
  ASSERT_TRUE(h.LastSaveOk());
  ASSERT_TRUE(h.Load(SerializeShopState, again));
  EXPECT_STREQ(ShopOfferedPassenger.firstName, "Ada");
}

TEST(ShopSection, ImpossibleValuesFailTheLoad) {
  struct Case {
    const char* what;
    size_t at;
    int32_t value;
  } const cases[] = {
      {"a pending entry of 0", kPendingAt + 8, 0},
      {"a pending entry with two fields", kPendingAt, EncodePendingItem(2) | EncodePendingService(1)},
      {"a pending entry below -1", kPendingAt + 44, -2},
      {"a shelf item of 78", kShelfAt + 32, 78},
      {"a negative shelf item", kShelfAt, -1},
      {"a character of 37", kCharacterAt, 37},
      {"a negative character", kCharacterAt, -1},
      {"a service of 7", kServicesAt + 4, 7},
      {"a negative service", kServicesAt, -1},
      {"a module of 45", kModulesAt + 8, 45},
      {"a negative module", kModulesAt, -3},
  };
  SaveHarness h;
  FillShop();
  const std::vector<uint8_t> image = h.Save(SerializeShopState);
  ASSERT_TRUE(h.LastSaveOk());
  // The image as saved loads: each case below differs from it in one value.
  ASSERT_TRUE(h.Load(SerializeShopState, image));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillShop();
    std::vector<uint8_t> bad = image;
    SaveHarness::Write<int32_t>(bad, c.at, c.value);
    EXPECT_FALSE(h.Load(SerializeShopState, bad));
    // A failed load leaves the fresh run the load began with: nothing of the
    // bad image reaches the shop.
    for (int k = 0; k < kShelfSlotCount; ++k) EXPECT_EQ(GetShelfItem(k), kNoShopItem);
    for (int k = 0; k < kPendingSeatItemCount; ++k) EXPECT_EQ(GetPendingSeatItem(k), kNoPendingSeatItem);
    for (int k = 0; k < kServiceSlotCount; ++k) EXPECT_EQ(GetServiceSlot(k), kNoService);
    for (int k = 0; k < kSeatModuleOfferCount; ++k) EXPECT_NE(GetSeatModuleOffer(k), 30 + k);
    EXPECT_NE(GetOfferedCharacter(), 13);
  }
}

}  // namespace
}  // namespace shop_section_test
