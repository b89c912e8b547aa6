// The shop's plain state: its icon catalogue by item, service and seat module,
// the shelf of items that the model-99 loot grid hands out (the HUD reads and
// refills it), the arcade game type's rewards waiting for the player's seats,
// the heal upgrades of the trip-start perks and the arcade crew-kill hook.
#include "stops/shop_state.h"

#include <cstdint>

#include "engine/assets/texture_table.h"
#include "entities/minimal_pending_seat_items.h"
#include "entities/neighbours.h"
#include "screens/hud_neighbours.h"
#include "stops/minimal_arcade_crew_kill.h"
#include "world/trip_start_neighbours.h"

namespace {
constexpr int kShopIconCount = 145;
constexpr int kNoItem = 77;
int g_firstShopIcon = -1;
int g_shelf[8] = {kNoItem, kNoItem, kNoItem, kNoItem, kNoItem, kNoItem, kNoItem, kNoItem};

TextureRecord** g_testIcons = nullptr;

// One entry per seat, -1 for none.
int g_pendingSeatItems[4] = {-1, -1, -1, -1};
int g_arcadeCrewKills = 0;
// The heal upgrades that trip-start perks grant, read by the shop's offers.
uint8_t g_healUpgradeAlways = 0;
uint8_t g_healUpgradeChance = 0;

TextureRecord* ShopIcon(int entry) {
  if (entry < 0 || entry >= kShopIconCount) return nullptr;
  if (g_testIcons) return g_testIcons[entry];
  if (g_firstShopIcon < 0) return nullptr;
  return GetTexture(g_firstShopIcon + entry);
}
}  // namespace

void SetFirstShopIconTexture(int textureIndex) { g_firstShopIcon = textureIndex; }

int GetShelfItem(int i) { return i >= 0 && i < 8 ? g_shelf[i] : kNoItem; }
void SetShelfItem(int i, int id) {
  if (i >= 0 && i < 8) g_shelf[i] = id;
}
TextureRecord* GetItemIcon(int id) {
  if (id < 0 || id >= kNoItem) return nullptr;
  if (id <= 15) return ShopIcon(id);
  if (id <= 19) return ShopIcon(id + 6);
  if (id <= 68) return ShopIcon(id + 9);
  return ShopIcon(id + 68);
}
TextureRecord* GetServiceIcon(int kind) {
  static constexpr int kEntries[6] = {6, 7, 8, 9, 20, 21};
  return kind >= 0 && kind < 6 ? ShopIcon(kEntries[kind]) : nullptr;
}
TextureRecord* GetSeatModuleIcon(int kind) { return kind > 0 && kind <= 60 ? ShopIcon(84 + kind) : nullptr; }

void SetShopIconsForTest(TextureRecord** icons) { g_testIcons = icons; }
void ResetShopShelfForTest() {
  for (int& v : g_shelf) v = kNoItem;
  g_testIcons = nullptr;
}

int GetPendingSeatItem(int seat) { return (seat >= 0 && seat < 4) ? g_pendingSeatItems[seat] : -1; }
void SetPendingSeatItem(int seat, int entry) {
  if (seat >= 0 && seat < 4) g_pendingSeatItems[seat] = entry;
}

// The arcade game type gives nothing for a killed enemy crew member here; the
// calls are counted for the tests.
void OnArcadeCrewKill() { ++g_arcadeCrewKills; }
int GetMinimalArcadeCrewKillCount() { return g_arcadeCrewKills; }
void ResetMinimalArcadeCrewKillsForTest() { g_arcadeCrewKills = 0; }

void SetHealUpgradeAlways(uint8_t on) { g_healUpgradeAlways = on; }
void SetHealUpgradeChance(uint8_t on) { g_healUpgradeChance = on; }
uint8_t GetHealUpgradeAlways() { return g_healUpgradeAlways; }
uint8_t GetHealUpgradeChance() { return g_healUpgradeChance; }
