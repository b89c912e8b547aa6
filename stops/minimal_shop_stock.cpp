// Minimal shop stock: the heal upgrades that trip-start perks grant are kept as
// plain bytes until the shop's offers that read them are built.
#include <cstdint>

#include "world/trip_start_neighbours.h"

namespace {
uint8_t g_healUpgradeAlways = 0;
uint8_t g_healUpgradeChance = 0;
}  // namespace

void SetHealUpgradeAlways(uint8_t on) { g_healUpgradeAlways = on; }
void SetHealUpgradeChance(uint8_t on) { g_healUpgradeChance = on; }
uint8_t GetHealUpgradeAlways() { return g_healUpgradeAlways; }
uint8_t GetHealUpgradeChance() { return g_healUpgradeChance; }
