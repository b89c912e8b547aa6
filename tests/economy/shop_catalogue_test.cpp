// The shop's catalogue: every item's category, target, weapon and price, the
// price functions' factor floor and truncation, the service prices, the weapon
// sale values, the price-factor roll by region, endurance and difficulty, the
// icon lookups inside and outside their tables, and the loader's 183
// registrations in their rows with the edition's plain or highlighted variant.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/assets/asset_pack.h"
#include "engine/assets/texture_table.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/edition.h"
#include "economy/shop_catalogue.h"
#include "tests/support/test_pictures.h"
#include "trip/trip_state.h"
#include "stops/pictures_internal.h"
#include "stops/texture_loaders.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace shop_catalogue_test {
namespace {

// ---- The item table ----

struct ItemRow {
  // Holds one of the bits Car, Crw, Pri or Sec, or 0 for items 69 to 76, which belong to no
  // category although they do give weapons 53 to 60.
  int category;
  int target;
  // 68 stands for no weapon. The car and crew items carry it, and so does item 57, the one Sec row
  // that gives none.
  int weapon;
  int price;  // at buy factor 1
};

// Category, drop target, weapon given and price at factor 1, item by item.
constexpr int Car = 0x08, Crw = 0x04, Pri = 0x10, Sec = 0x20;
// A row's position is its item id, so inserting or moving a row shifts every id after it, and the
// ids written out in the tests below go wrong. Items 20 to 51 give each weapon from 0 to 31
// exactly once: item 20 gives weapon 8, and item 36, sixteen rows on, gives weapon 24.
const ItemRow kItemRows[kShopItemCount] = {
    {Car, 2, 68, 700},  {Car, 2, 68, 700},   {Car, 2, 68, 700},  {Car, 2, 68, 700},   {Car, 2, 68, 875},
    {Car, 2, 68, 875},  {Crw, 1, 68, 400},   {Crw, 1, 68, 400},  {Crw, 1, 68, 400},   {Crw, 1, 68, 400},
    {Crw, 1, 68, 600},  {Crw, 1, 68, 600},   {Crw, 1, 68, 500},  {Crw, 1, 68, 500},   {Crw, 1, 68, 500},
    {Crw, 1, 68, 500},  {Sec, 0, 32, 150},   {Sec, 0, 35, 600},  {Sec, 0, 33, 75},    {Sec, 0, 34, 600},
    {Pri, 0, 8, 250},   {Pri, 0, 9, 850},    {Pri, 0, 10, 500},  {Pri, 0, 1, 750},    {Pri, 0, 0, 150},
    {Pri, 0, 3, 250},   {Pri, 0, 2, 500},    {Pri, 0, 11, 750},  {Pri, 0, 4, 750},    {Pri, 0, 5, 900},
    {Pri, 0, 6, 850},   {Pri, 0, 7, 500},    {Pri, 0, 12, 150},  {Pri, 0, 13, 900},   {Pri, 0, 14, 500},
    {Pri, 0, 15, 750},  {Pri, 0, 24, 312},   {Pri, 0, 25, 1062}, {Pri, 0, 26, 625},   {Pri, 0, 17, 937},
    {Pri, 0, 16, 187},  {Pri, 0, 19, 312},   {Pri, 0, 18, 625},  {Pri, 0, 27, 937},   {Pri, 0, 20, 937},
    {Pri, 0, 21, 1125}, {Pri, 0, 22, 1062},  {Pri, 0, 23, 625},  {Pri, 0, 28, 187},   {Pri, 0, 29, 1125},
    {Pri, 0, 30, 625},  {Pri, 0, 31, 937},   {Sec, 0, 36, 250},  {Sec, 0, 37, 50},    {Sec, 0, 38, 150},
    {Sec, 0, 39, 150},  {Sec, 0, 40, 250},   {Sec, 0, 68, 120},  {Sec, 0, 42, 400},   {Sec, 0, 43, 400},
    {Sec, 0, 44, 300},  {Sec, 0, 45, 125},   {Sec, 0, 46, 250},  {Sec, 0, 47, 125},   {Sec, 0, 48, 300},
    {Sec, 0, 49, 150},  {Sec, 0, 50, 300},   {Sec, 0, 52, 150},  {Sec, 0, 51, 300},   {0, 0, 53, 1000},
    {0, 0, 54, 1000},   {0, 0, 55, 1000},    {0, 0, 56, 1000},   {0, 0, 57, 1000},    {0, 0, 58, 1000},
    {0, 0, 59, 1000},   {0, 0, 60, 1000},
};

TEST(ShopCatalogue, EveryItemHasItsCategoryTargetWeaponAndPrice) {
  // The factors outlive a single call and scale every price, so they are set to 1 for the price
  // column to be compared as it stands.
  SetPriceFactors(1.0f, 1.0f);
  for (int item = 0; item < kShopItemCount; ++item) {
    SCOPED_TRACE(item);
    const ItemRow& row = kItemRows[item];
    EXPECT_EQ(GetShopItemCategory(item), row.category);
    EXPECT_EQ(GetShopItemTarget(item), row.target);
    EXPECT_EQ(GetShopItemWeapon(item), row.weapon);
    EXPECT_EQ(GetItemPrice(item), row.price);
    // The category alone does not decide this. Item 57 is in Sec but gives weapon 68, so it must
    // not count as a second weapon.
    EXPECT_EQ(IsSecondWeaponItem(item), row.category == Sec && row.weapon != 68);
  }
  // The premium items.
  for (int item = 0; item < kShopItemCount; ++item) {
    const bool premium = item == 4 || item == 5 || (item >= 12 && item <= 15) || (item >= 37 && item <= 51) || item == 57;
    EXPECT_EQ(IsPremiumShopItem(item), premium) << item;
  }
  // Outside the table: no category, a seat, no weapon.
  for (int item : {-1, 77, 1000}) {
    EXPECT_EQ(GetShopItemCategory(item), 0) << item;
    EXPECT_EQ(GetShopItemTarget(item), kTargetSeat) << item;
    EXPECT_EQ(GetShopItemWeapon(item), 68) << item;
  }
}

// ---- Prices ----

struct PriceCase {
  const char* what;
  float buy;
  float sale;
  // Kept as a callable so that the price is worked out only after the loop has set the case's
  // factors. A plain number here would be computed while the table is being built, under whatever
  // factors the last test left.
  std::function<int()> price;
  int expected;
  // The factors are read back because asking for a price can change them. Item and service prices
  // raise both factors to at least 0.5, while a weapon's sale value raises the sale factor alone:
  // the last case ends with buy still at 0.2 and sale at 0.5.
  float buyAfter;
  float saleAfter;
};

TEST(ShopCatalogue, PriceTable) {
  // The raise comes before the multiplication, and the product is cut, not rounded. Item 0 at 0.3
  // costs 700 * 0.5 = 350. Item 4 at 1.37 gives 875 * 1.37 = 1198.75 and costs 1198. Weapon 21 at
  // 1.45 gives 652.5 and sells for 652. Ids outside the item table cost 150 times the factor, so
  // 1.37 gives 205.5 and a price of 205.
  const PriceCase cases[] = {
      {"factor 0.3 is raised to 0.5", 0.3f, 1.0f, [] { return GetItemPrice(0); }, 350, 0.5f, 1.0f},
      {"a low sale factor is raised by a buy price too", 1.0f, 0.2f, [] { return GetItemPrice(0); }, 700, 1.0f, 0.5f},
      {"item 24 prices as unlisted", 1.37f, 1.0f, [] { return GetItemPrice(24); }, 205, 1.37f, 1.0f},
      {"item 77 prices as unlisted", 1.37f, 1.0f, [] { return GetItemPrice(77); }, 205, 1.37f, 1.0f},
      {"a negative id prices as unlisted", 0.8f, 1.0f, [] { return GetItemPrice(-4); }, 120, 0.8f, 1.0f},
      {"item 40 at factor 1", 1.0f, 1.0f, [] { return GetItemPrice(40); }, 187, 1.0f, 1.0f},
      {"item 4 at 1.37", 1.37f, 1.0f, [] { return GetItemPrice(4); }, 1198, 1.37f, 1.0f},
      {"item 72 at 1.37", 1.37f, 1.0f, [] { return GetItemPrice(72); }, 1370, 1.37f, 1.0f},
      {"item 57 at 2.5", 2.5f, 1.0f, [] { return GetItemPrice(57); }, 300, 2.5f, 1.0f},
      {"service 6 prices as kind 0", 1.0f, 1.0f, [] { return GetServicePrice(6); }, 5, 1.0f, 1.0f},
      {"service -1 prices as kind 0", 3.0f, 1.0f, [] { return GetServicePrice(-1); }, 15, 3.0f, 1.0f},
      {"service 5 at 1.37", 1.37f, 1.0f, [] { return GetServicePrice(5); }, 137, 1.37f, 1.0f},
      {"service 2 at 0.1 (raised)", 0.1f, 0.1f, [] { return GetServicePrice(2); }, 9, 0.5f, 0.5f},
      {"sale value of 41", 1.0f, 1.0f, [] { return GetWeaponSaleValue(41); }, 0, 1.0f, 1.0f},
      {"sale value of 53", 1.0f, 1.0f, [] { return GetWeaponSaleValue(53); }, 0, 1.0f, 1.0f},
      {"sale value of 68", 1.0f, 1.0f, [] { return GetWeaponSaleValue(68); }, 0, 1.0f, 1.0f},
      {"sale value of -1", 1.0f, 1.0f, [] { return GetWeaponSaleValue(-1); }, 0, 1.0f, 1.0f},
      {"sale value of 5000", 1.0f, 1.0f, [] { return GetWeaponSaleValue(5000); }, 0, 1.0f, 1.0f},
      {"sale value of 16 is that of 0", 1.3f, 1.3f, [] { return GetWeaponSaleValue(16); }, 130, 1.3f, 1.3f},
      {"sale value of 21 at 1.45", 1.0f, 1.45f, [] { return GetWeaponSaleValue(21); }, 652, 1.0f, 1.45f},
      {"sale value of 5 at 0.2 (raised)", 0.2f, 0.2f, [] { return GetWeaponSaleValue(5); }, 225, 0.2f, 0.5f},
  };
  for (const PriceCase& c : cases) {
    SetPriceFactors(c.buy, c.sale);
    // This call has to come before the two factor checks, since it is what raises a low factor.
    EXPECT_EQ(c.price(), c.expected) << c.what;
    EXPECT_FLOAT_EQ(GetBuyPriceFactor(), c.buyAfter) << c.what;
    EXPECT_FLOAT_EQ(GetSalePriceFactor(), c.saleAfter) << c.what;
  }
  // Items 24 and 77 cost trunc(150 f) whatever the factor.
  for (float f : {0.5f, 0.77f, 1.0f, 1.305f, 2.79f, 3.19f}) {
    SetPriceFactors(f, 1.0f);
    // The expected price is computed in float and then cut, so the fraction is dropped: a factor
    // of 0.77 gives 115.5 and a price of 115.
    EXPECT_EQ(GetItemPrice(24), static_cast<int>(150.0f * f)) << f;
    EXPECT_EQ(GetItemPrice(77), static_cast<int>(150.0f * f)) << f;
  }
}

// ---- The price-factor roll ----

struct FactorCase {
  const char* what;
  int region;
  bool endurance;
  int difficulty;
  // The ends of the two ranges at this region, endurance setting and difficulty. Buy and sale
  // ranges can differ, as in region 1, where buy may fall to 1.16 but sale stays at 1.45 or above.
  float buyLow, buyHigh, saleLow, saleHigh;
};

// Region 0 is the state with no flag set, and region n sets bit n - 1: region 1 gives 1, region 3
// gives 4 and region 4 gives 8. The zero case is split off because a shift by -1 is undefined.
void SetRegion(int region) { SetRegionFlags(region == 0 ? 0 : 1 << (region - 1)); }

TEST(ShopCatalogue, PriceFactorsLieInTheirRegionRange) {
  const FactorCase cases[] = {
      {"region 0", 0, false, 0, 1.015f, 1.305f, 1.015f, 1.305f},
      {"region 0 medium", 0, false, 1, 1.015f, 1.305f, 1.015f, 1.305f},
      {"region 1", 1, false, 0, 1.16f, 1.8125f, 1.45f, 1.8125f},
      {"region 3", 3, false, 1, 2.3925f, 2.61f, 2.03f, 2.3925f},
      {"region 4 hard", 4, false, 2, 2.79125f, 3.19f, 2.3925f, 2.61f},
      {"region 2 endurance", 2, true, 0, 3.125f, 4.375f, 2.5f, 2.8f},
      {"region 0 endurance hard", 0, true, 2, 1.925f, 2.475f, 1.4f, 1.8f},
  };
  for (const FactorCase& c : cases) {
    SetRegion(c.region);
    SetEndurance(c.endurance);
    SetDifficulty(c.difficulty);
    // The starting values lie outside every range in the table, so the first roll replaces all
    // four.
    float buyMin = 100, buyMax = 0, saleMin = 100, saleMax = 0;
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
      GameSrand(seed);
      // The sale factor takes the first draw, the buy factor the second.
      const float r1 = Random01(), r2 = Random01();
      // Seeding again with the same number makes the roll consume the very draws that were just
      // read into r1 and r2. Without it the roll would use later draws and the comparison would
      // fail.
      GameSrand(seed);
      RollPriceFactors();
      const float sale = GetSalePriceFactor(), buy = GetBuyPriceFactor();
      // Each factor is its range's low end plus the draw times the width. In region 1 a draw of
      // 0.5 gives a sale factor of 1.45 + 0.5 * 0.3625 = 1.63125. Because the draws are matched by
      // position, swapping the two or adding another draw ahead of them breaks this check.
      ASSERT_NEAR(sale, c.saleLow + r1 * (c.saleHigh - c.saleLow), 1e-4f) << c.what << " seed " << seed;
      ASSERT_NEAR(buy, c.buyLow + r2 * (c.buyHigh - c.buyLow), 1e-4f) << c.what << " seed " << seed;
      buyMin = std::min(buyMin, buy);
      buyMax = std::max(buyMax, buy);
      saleMin = std::min(saleMin, sale);
      saleMax = std::max(saleMax, sale);
    }
    EXPECT_GE(buyMin, c.buyLow - 1e-4f) << c.what;
    EXPECT_LE(buyMax, c.buyHigh + 1e-4f) << c.what;
    EXPECT_GE(saleMin, 0.5f) << c.what;
    // The draws spread over the whole range.
    EXPECT_LT(buyMin, c.buyLow + 0.02f * (c.buyHigh - c.buyLow) + 1e-4f) << c.what;
    // The largest buy factor must come within 2% of the range's width from the top. In region 1
    // the width is 0.6525, so some seed has to give more than about 1.799.
    EXPECT_GT(buyMax, c.buyHigh - 0.02f * (c.buyHigh - c.buyLow) - 1e-4f) << c.what;
  }
}

TEST(ShopCatalogue, RegionZeroBuyFactorOverManySeeds) {
  SetRegion(0);
  // Difficulties 0 and 1 are held to the same range in region 0.
  for (int difficulty : {0, 1}) {
    SetDifficulty(difficulty);
    for (uint32_t seed = 0; seed < 20000; seed += 7) {
      GameSrand(seed);
      RollPriceFactors();
      ASSERT_GE(GetBuyPriceFactor(), 1.015f - 1e-5f) << seed;
      ASSERT_LE(GetBuyPriceFactor(), 1.305f + 1e-5f) << seed;
      // Two visits in a row.
      RollPriceFactors();
      ASSERT_GE(GetBuyPriceFactor(), 1.015f - 1e-5f) << seed;
      ASSERT_LE(GetBuyPriceFactor(), 1.305f + 1e-5f) << seed;
    }
  }
  // No region, endurance or difficulty gives a factor below 0.5.
  for (int region = 0; region < 5; ++region)
    for (int difficulty = 0; difficulty < 3; ++difficulty)
      for (bool endurance : {false, true}) {
        SetRegion(region);
        SetDifficulty(difficulty);
        SetEndurance(endurance);
        for (uint32_t seed = 0; seed < 500; ++seed) {
          GameSrand(seed);
          RollPriceFactors();
          // Reading a factor does not raise it, as the 0.2 read back in PriceTable shows, so these
          // checks see what the roll itself left, before any price is asked for.
          ASSERT_GE(GetBuyPriceFactor(), 0.5f);
          ASSERT_GE(GetSalePriceFactor(), 0.5f);
        }
      }
}

// ---- Icons ----

class ShopIcons : public ::testing::Test {
 protected:
  void SetUp() override {
    // Entry i points at record i, which lets a lookup's result be turned back into its table
    // position.
    for (int i = 0; i < kShopIconCount; ++i) table_[i] = &records_[i];
    SetShopIcons(table_);
  }
  // The table and its records are members of the fixture and are destroyed with it after each
  // test, so they are withdrawn here first.
  void TearDown() override { SetShopIcons(nullptr); }
  // The entry a texture is, -1 for null.
  int Entry(const TextureRecord* t) const { return t ? static_cast<int>(t - records_) : -1; }

  // One contiguous array, because Entry subtracts pointers, and that is only defined for pointers
  // into the same array.
  TextureRecord records_[kShopIconCount];
  TextureRecord* table_[kShopIconCount] = {};
};

struct IconCase {
  const char* what;
  std::function<TextureRecord*()> icon;
  int entry;  // -1: null
};

TEST_F(ShopIcons, LookupsInsideAndOutsideTheirTables) {
  // Icon positions do not follow item ids evenly, so the cases sit around the jumps. Items 0 to 5
  // match their ids, item 6 is at 10 after services 0 to 3, item 16 is at 22 after services 4 and
  // 5, item 20 is at 29 and item 69 is at 137. A weapon without an icon of its own falls back to
  // 29, whereas other lookups give null outside their range.
  const IconCase cases[] = {
      {"item 0", [] { return GetItemIcon(0); }, 0},
      {"item 5", [] { return GetItemIcon(5); }, 5},
      {"item 6", [] { return GetItemIcon(6); }, 10},
      {"item 15", [] { return GetItemIcon(15); }, 19},
      {"item 16", [] { return GetItemIcon(16); }, 22},
      {"item 19", [] { return GetItemIcon(19); }, 25},
      {"item 20", [] { return GetItemIcon(20); }, 29},
      {"item 57", [] { return GetItemIcon(57); }, 66},
      {"item 68", [] { return GetItemIcon(68); }, 77},
      {"item 69", [] { return GetItemIcon(69); }, 137},
      {"item 76", [] { return GetItemIcon(76); }, 144},
      {"item 77", [] { return GetItemIcon(77); }, -1},
      {"item -1", [] { return GetItemIcon(-1); }, -1},
      {"item -200", [] { return GetItemIcon(-200); }, -1},
      {"service 0", [] { return GetServiceIcon(0); }, 6},
      {"service 3", [] { return GetServiceIcon(3); }, 9},
      {"service 4", [] { return GetServiceIcon(4); }, 20},
      {"service 5", [] { return GetServiceIcon(5); }, 21},
      {"service 6", [] { return GetServiceIcon(6); }, -1},
      {"service -1", [] { return GetServiceIcon(-1); }, -1},
      {"weapon 8 (item 20)", [] { return GetShopWeaponIcon(8); }, 29},
      {"weapon 0 (item 24)", [] { return GetShopWeaponIcon(0); }, 33},
      {"weapon 16 (item 40)", [] { return GetShopWeaponIcon(16); }, 49},
      {"weapon 31 (item 51)", [] { return GetShopWeaponIcon(31); }, 60},
      {"weapon 40 (a second weapon)", [] { return GetShopWeaponIcon(40); }, 29},
      {"weapon 53", [] { return GetShopWeaponIcon(53); }, 129},
      {"weapon 60", [] { return GetShopWeaponIcon(60); }, 136},
      {"weapon 68 (none)", [] { return GetShopWeaponIcon(68); }, 29},
      {"weapon -3", [] { return GetShopWeaponIcon(-3); }, 29},
      {"module badge 0", [] { return GetSeatModuleBadgeIcon(0); }, 84},
      {"module badge 44", [] { return GetSeatModuleBadgeIcon(44); }, 128},
      {"module badge 45", [] { return GetSeatModuleBadgeIcon(45); }, -1},
      {"module badge 60", [] { return GetSeatModuleBadgeIcon(60); }, -1},
      {"module badge -1", [] { return GetSeatModuleBadgeIcon(-1); }, -1},
      {"HUD module icon 0", [] { return GetSeatModuleIcon(0); }, -1},
      {"HUD module icon 1", [] { return GetSeatModuleIcon(1); }, 85},
      {"HUD module icon 61", [] { return GetSeatModuleIcon(61); }, -1},
      {"no-module icon", [] { return GetNoModuleIcon(); }, 84},
      {"seat tile", [] { return GetSeatTileTexture(); }, 27},
      {"icon 144", [] { return GetShopIcon(144); }, 144},
      {"icon 145", [] { return GetShopIcon(145); }, -1},
      {"icon -1", [] { return GetShopIcon(-1); }, -1},
  };
  for (const IconCase& c : cases) EXPECT_EQ(Entry(c.icon()), c.entry) << c.what;
}

// Every weapon 0..31 shows the item that sells it; twins 16 apart.
TEST_F(ShopIcons, WeaponIconsAreTheIconsOfTheItemsThatSellThem) {
  // Item 20 cannot tell a right answer from the fallback, since its own icon is entry 29 as well;
  // the other items can.
  for (int item = 20; item <= 51; ++item) EXPECT_EQ(GetShopWeaponIcon(GetShopItemWeapon(item)), GetItemIcon(item)) << item;
  // Weapons 53 to 60 have icons apart from those of the items that give them. Item 72 gives weapon
  // 56, whose icon is 129 + 72 - 69 = 132, while the item's own icon is at 140.
  for (int item = 69; item <= 76; ++item)
    EXPECT_EQ(Entry(GetShopWeaponIcon(GetShopItemWeapon(item))), 129 + item - 69) << item;
}

// ---- The loader ----

class ShopLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    test_pictures::StartTextureTableOnPackDirectory();
    first_ = test_pictures::FirstLoaderRow("LoadShopTextures");
    // A fatal failure here ends SetUp before the fillers are registered with a row of -1, and
    // googletest then skips the test body but still runs TearDown.
    ASSERT_GE(first_, 0);
    // The loader takes rows from the current position on, so the rows ahead of its own are used up
    // first.
    test_pictures::RegisterFillersUpTo(first_);
  }
  void TearDown() override { test_pictures::ResetTextureTableAndPack(); }
  int first_ = -1;
};

TEST_F(ShopLoader, TakesItsRowsInOrderWithTheEditionsVariant) {
  // Registrations are counted from 1 below, so registration n is texture before + n - 1, whatever
  // number of fillers came first.
  const int before = GetTextureCount();
  LoadShopTextures();
  EXPECT_EQ(GetNextAssetRow(), first_ + kShopTextureCount);
  EXPECT_EQ(GetTextureCount(), before + kShopTextureCount);
  const LoaderRows* rows = test_pictures::FindLoaderRows("LoadShopTextures");
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->rows, kShopTextureCount);
  for (int n = 1; n <= kShopTextureCount; ++n) {
    SCOPED_TRACE(n);
    TextureRecord* t = GetTexture(before + n - 1);
    ASSERT_NE(t, nullptr);
    // Registration 21 is icon 0, so registrations 1 to 20 give negative values here and match none
    // of the icon conditions.
    const int icon = n - 21;
    const bool plain = n <= 8 || (n >= 11 && n <= 19) || icon == 26 || icon == 27 || icon == 28 ||
                       (icon >= 80 && icon <= 83) || n == 181;
    const bool highlighted = (t->flags & kTextureFlagHighlighted) != 0;
    // Outside the extended edition no texture may be highlighted. In it, every registration not
    // listed as plain must be.
    EXPECT_EQ(highlighted, kIsExtendedEdition && !plain);
    // Slot 171 does not hold its own registration, so 172 is left out here and the slot is checked
    // after the loop. Registration 176 is still found in its own slot 175 too.
    if (n != 172) {
      EXPECT_EQ(GetShopTexture(n - 1), t);
    }
  }
  // The icon table is registrations 21..165.
  EXPECT_EQ(GetShopIcon(0), GetTexture(before + 20));
  EXPECT_EQ(GetShopIcon(144), GetTexture(before + 164));
  // The slot of registration 172 holds 176.
  EXPECT_EQ(GetShopTexture(171), GetTexture(before + 175));
  // The named getters are tied to registrations 18, 19 and 181, all three of them in the plain set
  // above.
  EXPECT_EQ(GetCounterPanelTexture(), GetTexture(before + 17));
  EXPECT_EQ(GetShelfPanelTexture(), GetTexture(before + 18));
  EXPECT_EQ(GetNoSeatPlateTexture(), GetTexture(before + 180));
  EXPECT_EQ(GetShopTexture(-1), nullptr);
  EXPECT_EQ(GetShopTexture(kShopTextureCount), nullptr);
}

}  // namespace
}  // namespace shop_catalogue_test
