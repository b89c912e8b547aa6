// Minimal money and loot bursts: the trip's money rules and the loot particles
// are not built, so the calls are only recorded (the first 64 of each kept).
#include "entities/neighbours.h"
#include "world/minimal_money.h"

namespace {
MinimalMoneyCall g_money[kMinimalCallLog];
int g_moneyCount = 0;
MinimalLootCall g_loot[kMinimalCallLog];
int g_lootCount = 0;
const MinimalMoneyCall kNoMoney{0, false};
const MinimalLootCall kNoLoot{nullptr, false};
}  // namespace

void AddMoney(int amount, bool seatCountFlag) {
  if (g_moneyCount < kMinimalCallLog) g_money[g_moneyCount] = {amount, seatCountFlag};
  ++g_moneyCount;
}

void SpawnLootBurst(AI* object, bool fromCorner) {
  if (g_lootCount < kMinimalCallLog) g_loot[g_lootCount] = {object, fromCorner};
  ++g_lootCount;
}

int GetMinimalMoneyCallCount() { return g_moneyCount; }
const MinimalMoneyCall& GetMinimalMoneyCall(int i) {
  return (i >= 0 && i < kMinimalCallLog && i < g_moneyCount) ? g_money[i] : kNoMoney;
}
int GetMinimalLootCallCount() { return g_lootCount; }
const MinimalLootCall& GetMinimalLootCall(int i) {
  return (i >= 0 && i < kMinimalCallLog && i < g_lootCount) ? g_loot[i] : kNoLoot;
}
void ResetMinimalMoneyForTest() {
  g_moneyCount = 0;
  g_lootCount = 0;
}
