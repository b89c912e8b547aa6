// The shop's pictures decoded from the generated pack and written under the
// build folder's test-output/ (names ending _base in the base edition): a
// sheet of every item, service, weapon and seat-module icon in id order, and
// five seeded visits, one per region, each a row of its nine shelf items, its
// three services, its three seat-module offers and the offered passenger.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/texture_table.h"
#include "engine/core/game_random.h"
#include "engine/edition.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "economy/shop_catalogue.h"
#include "economy/shop_stock.h"
#include "tests/support/test_pictures.h"
#include "trip/trip_state.h"
#include "stops/texture_loaders.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace shop_picture_test {
namespace {

std::string Named(const char* name) { return std::string(name) + (kIsExtendedEdition ? ".png" : "_base.png"); }

// The average colour distance of two decoded pictures of one size.
double Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size() || a.empty()) return 1e9;
  double sum = 0.0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
  return sum / static_cast<double>(a.size());
}

class ShopPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    if (test_pictures::OutputFolder().empty()) GTEST_SKIP() << "GV_BINARY_DIR not set";
    if (!pack_.Open(kAssetPackFileName)) GTEST_SKIP() << "no generated pack";
    // The crew's pictures (for the offered passenger), then the shop's rows.
    test_pictures::RegisterCrewAndVehiclePictures();
    test_pictures::RegisterFillersUpTo(test_pictures::FirstLoaderRow("LoadShopTextures"));
    LoadShopTextures();
  }
  void TearDown() override {
    pack_.Release();
    PlayerCarObject.model = 0;
  }

  // Draws one row of cells; a null picture leaves its cell dark. Returns the
  // number drawn.
  int DrawRow(test_pictures::Sheet& sheet, const std::vector<TextureRecord*>& row, int y, int cell, int gap,
              int x0 = 0) {
    int drawn = 0;
    std::vector<uint8_t> bgra;
    for (size_t c = 0; c < row.size(); ++c) {
      const int x = x0 + static_cast<int>(c) * (cell + gap);
      if (!row[c]) continue;
      int w = 0, h = 0;
      EXPECT_TRUE(pack_.Decode(row[c], bgra, w, h)) << c;
      if (w == 0) continue;
      sheet.Blit(bgra, w, h, x, y, cell, cell, test_pictures::kCoarseChecker);
      ++drawn;
    }
    return drawn;
  }

  test_pictures::PackPictures pack_;
};

// Every icon of the catalogue in id order: items 0..76 (four rows), services
// 0..5, crew weapons 0..68 (four rows) and seat modules 0..44 (three rows).
TEST_F(ShopPictures, SheetOfEveryIconInIdOrder) {
  std::vector<std::vector<TextureRecord*>> rows;
  auto chunk = [&](int first, int last, TextureRecord* (*get)(int)) {
    for (int start = first; start <= last; start += 20) {
      std::vector<TextureRecord*> row;
      for (int id = start; id <= last && id < start + 20; ++id) row.push_back(get(id));
      rows.push_back(row);
    }
  };
  chunk(0, 76, GetItemIcon);
  chunk(0, 5, GetServiceIcon);
  chunk(0, 68, GetShopWeaponIcon);
  chunk(0, 44, GetSeatModuleBadgeIcon);
  constexpr int kCell = 64, kGap = 6;
  test_pictures::Sheet sheet(20 * (kCell + kGap), static_cast<int>(rows.size()) * (kCell + kGap));
  int drawn = 0;
  ASSERT_NO_FATAL_FAILURE(test_pictures::DrawRowsOnSheet(pack_, rows, sheet, kCell, kGap, kCell + kGap, false, drawn));
  EXPECT_EQ(drawn, 77 + 6 + 69 + 45);
  EXPECT_TRUE(sheet.Save(Named("shop_icons")));

  // A player tells the items apart: no two item icons, and no two service or
  // module icons, are the same picture.
  std::vector<std::vector<uint8_t>> pictures;
  std::vector<std::string> names;
  auto add = [&](TextureRecord* t, const std::string& name) {
    std::vector<uint8_t> bgra;
    int w = 0, h = 0;
    ASSERT_TRUE(pack_.Decode(t, bgra, w, h)) << name;
    pictures.push_back(bgra);
    names.push_back(name);
  };
  for (int i = 0; i < kShopItemCount; ++i) ASSERT_NO_FATAL_FAILURE(add(GetItemIcon(i), "item " + std::to_string(i)));
  for (int k = 0; k < kServiceKindCount; ++k)
    ASSERT_NO_FATAL_FAILURE(add(GetServiceIcon(k), "service " + std::to_string(k)));
  for (int k = 0; k <= 44; ++k)
    ASSERT_NO_FATAL_FAILURE(add(GetSeatModuleBadgeIcon(k), "module " + std::to_string(k)));
  for (size_t i = 0; i < pictures.size(); ++i)
    for (size_t j = i + 1; j < pictures.size(); ++j)
      EXPECT_GT(Difference(pictures[i], pictures[j]), 2.0) << names[i] << " and " << names[j] << " look alike";
}

// Five visits, one per region, on a trip a quarter of the way and more along:
// nine shelf items, three services, three seat modules and the passenger
// offered (the first visit is at stage 0: only 25 % repairs, a passenger).
TEST_F(ShopPictures, FiveSeededVisitsOnePerRegion) {
  constexpr int kCell = 72, kGap = 6, kBlock = 24;
  const int width = 9 * (kCell + kGap) + kBlock + 3 * (kCell + kGap) + kBlock + 3 * (kCell + kGap) + kBlock + kCell;
  test_pictures::Sheet sheet(width, 5 * (kCell + kGap + 8));
  PlayerCarObject.model = 10;
  const int kmLeft[5] = {640, 520, 380, 240, 60};
  std::set<int> shelves;
  for (int region = 0; region < 5; ++region) {
    SetRegionFlags(region == 0 ? 0 : 1 << (region - 1));
    SetStageNumber(region == 0 ? 0 : 3 + 3 * region);
    SetKmLeft(kmLeft[region]);
    GameSrand(static_cast<uint32_t>(41 + region));
    RollShopVisit();
    // The SHOP! stop's entry deals the three module offers.
    for (int i = 0; i < kSeatModuleOfferCount; ++i) SetSeatModuleOffer(i, PickSeatModule());

    const int y = region * (kCell + kGap + 8);
    std::vector<TextureRecord*> shelf, services, modules;
    for (int i = 0; i < kShelfSlotCount; ++i) shelf.push_back(GetItemIcon(GetShelfItem(i)));
    for (int i = 0; i < kServiceSlotCount; ++i) services.push_back(GetServiceIcon(GetServiceSlot(i)));
    for (int i = 0; i < kSeatModuleOfferCount; ++i) modules.push_back(GetSeatModuleBadgeIcon(GetSeatModuleOffer(i)));
    int x = 0;
    EXPECT_EQ(DrawRow(sheet, shelf, y, kCell, kGap, x), kShelfSlotCount) << region;
    x += 9 * (kCell + kGap) + kBlock;
    DrawRow(sheet, services, y, kCell, kGap, x);
    x += 3 * (kCell + kGap) + kBlock;
    EXPECT_EQ(DrawRow(sheet, modules, y, kCell, kGap, x), kSeatModuleOfferCount) << region;
    x += 3 * (kCell + kGap) + kBlock;
    if (const Passenger* p = GetPassengerOffer())
      DrawRow(sheet, {GetCharacterSprite(0, p->character, p)}, y, kCell, kGap, x);

    if (region == 0) {
      EXPECT_NE(GetPassengerOffer(), nullptr);
      for (int i = 0; i < kServiceSlotCount; ++i) EXPECT_TRUE(GetServiceSlot(i) == 4 || GetServiceSlot(i) == kNoService);
    }
    for (int i = 0; i < kShelfSlotCount; ++i) shelves.insert(GetShelfItem(i));
  }
  EXPECT_GT(shelves.size(), 20u) << "the regions deal different shelves";
  EXPECT_TRUE(sheet.Save(Named("shop_visits")));
}

}  // namespace
}  // namespace shop_picture_test
