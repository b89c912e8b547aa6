// The shop's catalogue: the 77 shop items (category, drop target, what each
// gives), the six services, the sale value of every crew weapon, the two price
// factors a shop visit rolls and the prices they give, and the shop's pictures
// with the icon table through which every stop screen and the HUD find the
// picture of an item, a service, a weapon or a seat module.
#pragma once

#include <cstdint>

struct TextureRecord;

// ShopItemId 0..76; 77 stands for an empty shelf slot.
inline constexpr int kShopItemCount = 77;
inline constexpr int kNoShopItem = 77;
// ServiceKind 0..5; 6 stands for a bought or absent service slot.
inline constexpr int kServiceKindCount = 6;
inline constexpr int kNoService = 6;
// The icon table and the loader's registrations.
inline constexpr int kShopIconCount = 145;
inline constexpr int kShopTextureCount = 183;
// Where the icon table starts among the loader's registrations (0-based).
inline constexpr int kShopIconFirstTexture = 20;

// Shop categories, one bit each (the shop screen's category mask).
inline constexpr int kCategoryHeals = 0x01;
inline constexpr int kCategorySeatModules = 0x02;
inline constexpr int kCategoryCrewUpgrades = 0x04;
inline constexpr int kCategoryCarUpgrades = 0x08;
inline constexpr int kCategoryPrimaryWeapons = 0x10;
inline constexpr int kCategorySecondWeapons = 0x20;

// Drop targets of an item.
inline constexpr int kTargetSeat = 0;
inline constexpr int kTargetCrewMember = 1;
inline constexpr int kTargetCar = 2;

// ---- The item table ----
// Category bit of an item; 0 for items 69..76 (sold at the S.W.! stop) and ids
// outside the table.
int GetShopItemCategory(int item);
// Where an item is dropped: kTargetCar for 0..5, kTargetCrewMember for 6..15,
// kTargetSeat for the rest; kTargetSeat for ids outside the table.
int GetShopItemTarget(int item);
// The WeaponId an item puts in a seat's hands (primary or second), 68 (none)
// for the upgrades, item 57 and ids outside the table.
int GetShopItemWeapon(int item);
// The item fills the second-weapon slot (16..19, 52..56, 58..68).
bool IsSecondWeaponItem(int item);
// The premium items the shop marks with a badge: 4, 5, 12..15, 37..51 and 57.
bool IsPremiumShopItem(int item);
// The category bit of a service kind (heals 0x01, repairs 0x08); 0 outside.
int GetServiceCategory(int kind);

// ---- Prices ----
// Each first raises a factor below 0.5 to exactly 0.5 (in place), then forms the
// product in floating point and truncates it toward zero.
// Base price x buy factor; combined and improved forms x 1.25 first; items
// 69..76 at the special weapon price; any id the table does not list (item 24
// too) at the shared 150 entry.
int GetItemPrice(int item);
// Service price x buy factor; any kind outside 1..5 prices as kind 0.
int GetServicePrice(int kind);
// What a weapon taken off a seat fetches: its value x sale factor; 0 for ids
// without a value (41, 53 and up, and anything outside 0..67).
int GetWeaponSaleValue(int weapon);
// Draws both factors for the current region, the endurance flag and the
// difficulty (sale factor first).
void RollPriceFactors();
float GetBuyPriceFactor();
float GetSalePriceFactor();
// Sets both factors as they are (a caller may set a value below 0.5; the next
// price raises it).
void SetPriceFactors(float buy, float sale);

// ---- Pictures ----
// One entry of the icon table; null outside 0..144.
TextureRecord* GetShopIcon(int index);
// The icon of an item; null for 77 and above and below 0.
TextureRecord* GetItemIcon(int item);
// The icon of a service kind 0..5; null otherwise.
TextureRecord* GetServiceIcon(int kind);
// The icon of a crew weapon: weapons 0..31 show the item that sells them, the
// special weapons 53..60 their own; any other id shows entry 29.
TextureRecord* GetShopWeaponIcon(int weapon);
// The seat-module badge of a SeatModuleKind 0..44 (0 shows the no-module icon);
// null outside.
TextureRecord* GetSeatModuleBadgeIcon(int kind);
// The HUD's seat-module icon: as the badge, but nothing for kind 0.
TextureRecord* GetSeatModuleIcon(int kind);
TextureRecord* GetNoModuleIcon();
// Single pictures of the other stop screens.
TextureRecord* GetNoSeatPlateTexture();
TextureRecord* GetCounterPanelTexture();
TextureRecord* GetShelfPanelTexture();
TextureRecord* GetSeatTileTexture();
// The shop board's leave button.
TextureRecord* GetLeaveButtonIcon();
// One of the loader's 183 registrations, 0-based in registration order; null
// outside.
TextureRecord* GetShopTexture(int registration);

// The shop's 183 registrations in their fixed order, the first part of the
// shop's start-up loader (LoadShopTextures, in the shop stop, then hands the
// shop screen its widgets' pictures and shuffles the playlist).
void RegisterShopTextures();

// Both factors back to 1.0 and the test icons dropped, as at program start (the
// loaded pictures stay: they live for the program).
void ResetShopCatalogue();
// Section SHOP of a saved trip (economy/shop_section.cpp): the shop's state.
void SerializeShopState();
