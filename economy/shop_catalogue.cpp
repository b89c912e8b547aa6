// The shop's catalogue: item and service tables, weapon sale values, the price
// factors and prices, the icon table and the shop's start-up loader.
#include "economy/shop_catalogue.h"

#include "engine/assets/texture_table.h"
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "economy/pictures_internal.h"
#include "tuning/tuning.h"
#include "trip/trip_state.h"

namespace {

constexpr int kNone = 68;  // WeaponId of no weapon
constexpr float kLeastFactor = 0.5f;

struct ItemEntry {
  int category;
  int target;
  int weapon;     // the weapon the item gives, kNone for none
  bool combined;  // the base price x kCombinedUpgradePriceFactor
  bool listed;    // the price function lists the item (item 24 is priced as unlisted)
  int icon;       // entry of the icon table
};

constexpr int C8 = kCategoryCarUpgrades, C4 = kCategoryCrewUpgrades, P = kCategoryPrimaryWeapons,
              S = kCategorySecondWeapons;
constexpr int Car = kTargetCar, Crew = kTargetCrewMember, Seat = kTargetSeat;

constexpr ItemEntry kItems[kShopItemCount] = {
    {C8, Car, kNone, false, true, 0},    {C8, Car, kNone, false, true, 1},    {C8, Car, kNone, false, true, 2},
    {C8, Car, kNone, false, true, 3},    {C8, Car, kNone, true, true, 4},     {C8, Car, kNone, true, true, 5},
    {C4, Crew, kNone, false, true, 10},  {C4, Crew, kNone, false, true, 11},  {C4, Crew, kNone, false, true, 12},
    {C4, Crew, kNone, false, true, 13},  {C4, Crew, kNone, false, true, 14},  {C4, Crew, kNone, false, true, 15},
    {C4, Crew, kNone, true, true, 16},   {C4, Crew, kNone, true, true, 17},   {C4, Crew, kNone, true, true, 18},
    {C4, Crew, kNone, true, true, 19},
    // 16..19: second weapons
    {S, Seat, 32, false, true, 22},      {S, Seat, 35, false, true, 23},      {S, Seat, 33, false, true, 24},
    {S, Seat, 34, false, true, 25},
    // 20..35: primary weapons
    {P, Seat, 8, false, true, 29},       {P, Seat, 9, false, true, 30},       {P, Seat, 10, false, true, 31},
    {P, Seat, 1, false, true, 32},       {P, Seat, 0, false, false, 33},      {P, Seat, 3, false, true, 34},
    {P, Seat, 2, false, true, 35},       {P, Seat, 11, false, true, 36},      {P, Seat, 4, false, true, 37},
    {P, Seat, 5, false, true, 38},       {P, Seat, 6, false, true, 39},       {P, Seat, 7, false, true, 40},
    {P, Seat, 12, false, true, 41},      {P, Seat, 13, false, true, 42},      {P, Seat, 14, false, true, 43},
    {P, Seat, 15, false, true, 44},
    // 36..51: the improved twins of 20..35
    {P, Seat, 24, true, true, 45},       {P, Seat, 25, true, true, 46},       {P, Seat, 26, true, true, 47},
    {P, Seat, 17, true, true, 48},       {P, Seat, 16, true, true, 49},       {P, Seat, 19, true, true, 50},
    {P, Seat, 18, true, true, 51},       {P, Seat, 27, true, true, 52},       {P, Seat, 20, true, true, 53},
    {P, Seat, 21, true, true, 54},       {P, Seat, 22, true, true, 55},       {P, Seat, 23, true, true, 56},
    {P, Seat, 28, true, true, 57},       {P, Seat, 29, true, true, 58},       {P, Seat, 30, true, true, 59},
    {P, Seat, 31, true, true, 60},
    // 52..68: second weapons and the extra item (57)
    {S, Seat, 36, false, true, 61},      {S, Seat, 37, false, true, 62},      {S, Seat, 38, false, true, 63},
    {S, Seat, 39, false, true, 64},      {S, Seat, 40, false, true, 65},      {S, Seat, kNone, false, true, 66},
    {S, Seat, 42, false, true, 67},      {S, Seat, 43, false, true, 68},      {S, Seat, 44, false, true, 69},
    {S, Seat, 45, false, true, 70},      {S, Seat, 46, false, true, 71},      {S, Seat, 47, false, true, 72},
    {S, Seat, 48, false, true, 73},      {S, Seat, 49, false, true, 74},      {S, Seat, 50, false, true, 75},
    {S, Seat, 52, false, true, 76},      {S, Seat, 51, false, true, 77},
    // 69..76: the special weapons of the S.W.! stop
    {0, Seat, 53, false, true, 137},     {0, Seat, 54, false, true, 138},     {0, Seat, 55, false, true, 139},
    {0, Seat, 56, false, true, 140},     {0, Seat, 57, false, true, 141},     {0, Seat, 58, false, true, 142},
    {0, Seat, 59, false, true, 143},     {0, Seat, 60, false, true, 144},
};

constexpr int kServiceIcons[kServiceKindCount] = {6, 7, 8, 9, 20, 21};
constexpr int kServiceCategories[kServiceKindCount] = {kCategoryHeals, kCategoryHeals, kCategoryHeals,
                                                       kCategoryHeals, kCategoryCarUpgrades, kCategoryCarUpgrades};

// Entries of the icon table with a meaning of their own.
constexpr int kIconPrimaryWeaponFallback = 29;
constexpr int kIconSeatTile = 27;
constexpr int kIconLeaveButton = 79;
constexpr int kIconNoModule = 84;
constexpr int kIconSpecialWeapons = 129;
constexpr int kSeatModuleKinds = 45;  // SeatModuleKind 0 (none) .. 44

// Registrations of the loader (0-based) outside the icon table.
constexpr int kCounterPanel = 17;
constexpr int kShelfPanel = 18;
constexpr int kNoSeatPlate = 180;

struct ShopCatalogueState {
  float buyFactor = 1.0f;
  float saleFactor = 1.0f;
  TextureRecord** testIcons = nullptr;
};
ShopCatalogueState g_state;
// Filled once at start-up; lives for the program.
TextureRecord* g_textures[kShopTextureCount] = {};

bool IsItem(int item) { return item >= 0 && item < kShopItemCount; }

void ClampFactor(float& f) {
  if (f < kLeastFactor) f = kLeastFactor;
}

int Truncate(float v) { return static_cast<int>(v); }

// The extended edition marks most of the shop's pictures for the texture
// browser's highlight; these registrations (1-based as the loader counts them)
// stay plain: the backgrounds, the tabs and panels, icon entries 26..28 and
// 80..83, and the no-seat plate.
bool IsPlainRegistration(int n) {
  if (n <= 8) return true;
  if (n >= 11 && n <= 19) return true;
  const int icon = n - 21;
  if (icon == 26 || icon == 27 || icon == 28) return true;
  if (icon >= 80 && icon <= 83) return true;
  return n == 181;
}

}  // namespace

// ---- The item table ----

int GetShopItemCategory(int item) { return IsItem(item) ? kItems[item].category : 0; }
int GetShopItemTarget(int item) { return IsItem(item) ? kItems[item].target : kTargetSeat; }
int GetShopItemWeapon(int item) { return IsItem(item) ? kItems[item].weapon : kNone; }
bool IsSecondWeaponItem(int item) { return IsItem(item) && kItems[item].category == S && kItems[item].weapon != kNone; }
bool IsPremiumShopItem(int item) {
  return item == 4 || item == 5 || (item >= 12 && item <= 15) || (item >= 37 && item <= 51) || item == 57;
}
int GetServiceCategory(int kind) { return kind >= 0 && kind < kServiceKindCount ? kServiceCategories[kind] : 0; }

// ---- Prices ----

int GetItemPrice(int item) {
  ClampFactor(g_state.saleFactor);
  ClampFactor(g_state.buyFactor);
  const float f = g_state.buyFactor;
  if (!IsItem(item) || !kItems[item].listed) return Truncate(static_cast<float>(kItemPrice(kNoShopItem)) * f);
  if (item >= 69) return Truncate(kSpecialWeaponPrice(item) * f);
  const float base = static_cast<float>(kItemPrice(item));
  if (kItems[item].combined) return Truncate(base * kCombinedUpgradePriceFactor() * f);
  return Truncate(base * f);
}

int GetServicePrice(int kind) {
  ClampFactor(g_state.saleFactor);
  ClampFactor(g_state.buyFactor);
  if (kind < 1 || kind >= kServiceKindCount) kind = 0;
  return Truncate(static_cast<float>(kServicePrice(kind)) * g_state.buyFactor);
}

int GetWeaponSaleValue(int weapon) {
  ClampFactor(g_state.saleFactor);
  if (weapon < 0 || weapon >= kNone) return 0;
  return Truncate(static_cast<float>(kWeaponValue(weapon)) * g_state.saleFactor);
}

void RollPriceFactors() {
  float buyBase = kBuyFactorBase(), saleBase = kSaleFactorBase();
  if (IsEndurance()) {
    buyBase = kBuyFactorBaseEndurance();
    saleBase = kSaleFactorBaseEndurance();
  }
  if (GetDifficulty() == 2) {
    buyBase *= kBuyFactorHardScale();
    saleBase *= kSaleFactorHardScale();
  }
  const int r = GetRegion(1);
  float saleLow = 1.0f, saleHigh = 1.0f, buyLow = 1.0f, buyHigh = 1.0f;
  if (r >= 0 && r <= 4) {
    saleLow = saleBase * kSaleFactorMin(r);
    saleHigh = saleBase * kSaleFactorMax(r);
    buyLow = buyBase * kBuyFactorMin(r);
    buyHigh = buyBase * kBuyFactorMax(r);
  }
  if (saleLow > saleHigh) {
    const float t = saleLow;
    saleLow = saleHigh;
    saleHigh = t;
  }
  if (buyLow > buyHigh) {
    const float t = buyLow;
    buyLow = buyHigh;
    buyHigh = t;
  }
  g_state.saleFactor = saleLow + Random01() * (saleHigh - saleLow);
  g_state.buyFactor = buyLow + Random01() * (buyHigh - buyLow);
  ClampFactor(g_state.saleFactor);
  ClampFactor(g_state.buyFactor);
}

float GetBuyPriceFactor() { return g_state.buyFactor; }
float GetSalePriceFactor() { return g_state.saleFactor; }
void SetPriceFactors(float buy, float sale) {
  g_state.buyFactor = buy;
  g_state.saleFactor = sale;
}

// ---- Pictures ----

TextureRecord* GetShopIcon(int index) {
  if (index < 0 || index >= kShopIconCount) return nullptr;
  if (g_state.testIcons) return g_state.testIcons[index];
  return g_textures[kShopIconFirstTexture + index];
}

TextureRecord* GetItemIcon(int item) { return IsItem(item) ? GetShopIcon(kItems[item].icon) : nullptr; }

TextureRecord* GetServiceIcon(int kind) {
  return kind >= 0 && kind < kServiceKindCount ? GetShopIcon(kServiceIcons[kind]) : nullptr;
}

TextureRecord* GetShopWeaponIcon(int weapon) {
  if (weapon >= 0 && weapon <= 31) {
    // Items 20..51 sell weapons 0..31: find the one that gives this weapon.
    for (int item = 20; item <= 51; ++item)
      if (kItems[item].weapon == weapon) return GetShopIcon(kItems[item].icon);
  }
  if (weapon >= 53 && weapon <= 60) return GetShopIcon(kIconSpecialWeapons + weapon - 53);
  return GetShopIcon(kIconPrimaryWeaponFallback);
}

TextureRecord* GetSeatModuleBadgeIcon(int kind) {
  return kind >= 0 && kind < kSeatModuleKinds ? GetShopIcon(kIconNoModule + kind) : nullptr;
}
TextureRecord* GetSeatModuleIcon(int kind) { return kind == 0 ? nullptr : GetSeatModuleBadgeIcon(kind); }
TextureRecord* GetNoModuleIcon() { return GetShopIcon(kIconNoModule); }

TextureRecord* GetNoSeatPlateTexture() { return GetShopTexture(kNoSeatPlate); }
TextureRecord* GetCounterPanelTexture() { return GetShopTexture(kCounterPanel); }
TextureRecord* GetShelfPanelTexture() { return GetShopTexture(kShelfPanel); }
TextureRecord* GetSeatTileTexture() { return GetShopIcon(kIconSeatTile); }
TextureRecord* GetLeaveButtonIcon() { return GetShopIcon(kIconLeaveButton); }

TextureRecord* GetShopTexture(int registration) {
  if (registration < 0 || registration >= kShopTextureCount) return nullptr;
  if (g_state.testIcons && registration >= kShopIconFirstTexture &&
      registration < kShopIconFirstTexture + kShopIconCount)
    return g_state.testIcons[registration - kShopIconFirstTexture];
  return g_textures[registration];
}

namespace {
// When the texture table frees its records, the shop's pictures are forgotten
// until the loader registers them again.
void ForgetShopTextures() {
  for (TextureRecord*& t : g_textures) ForgetTextureRecord(t);
}
const bool kShopTexturesHeld = RegisterTextureHolder(&ForgetShopTextures);
}  // namespace

void RegisterShopTextures() {
  for (int n = 1; n <= kShopTextureCount; ++n)
    g_textures[n - 1] = IsPlainRegistration(n) ? RegisterTexture("gvx", 0, 0) : RegisterTextureHighlighted("gvx", 0, 0);
  // Registration 172's slot holds 176: the first return-to-menu lesson picture
  // drawn is the later one (the earlier row is still taken).
  g_textures[171] = g_textures[175];
}

void SetShopIcons(TextureRecord** icons) { g_state.testIcons = icons; }
void SetShopTexture(int registration, TextureRecord* texture) {
  if (registration >= 0 && registration < kShopTextureCount) g_textures[registration] = texture;
}
void ResetShopCatalogue() { g_state = ShopCatalogueState{}; }

// The game's state reset runs this unit's reset with every other registered one.
namespace {
const bool kResetShopCatalogueRegistered = RegisterStateReset(&ResetShopCatalogue);
}  // namespace
