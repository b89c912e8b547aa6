// The log of money and loot calls (see the header).
#include "world/money_log.h"

namespace {
MoneyLogEntry g_money[kMoneyLogCapacity];
// Counts calls, not kept entries, so it can pass kMoneyLogCapacity.
int g_moneyCount = 0;
LootLogEntry g_loot[kMoneyLogCapacity];
int g_lootCount = 0;
const MoneyLogEntry kNoMoney{0, false};
const LootLogEntry kNoLoot{nullptr, false};
}  // namespace

void NoteMoneyCall(int amount, bool bySeats) {
  if (g_moneyCount < kMoneyLogCapacity) g_money[g_moneyCount] = {amount, bySeats};
  // Stopping at 1 << 30 keeps the int from overflowing.
  if (g_moneyCount < 1 << 30) ++g_moneyCount;
}

void NoteLootCall(AI* object, bool fromCorner) {
  if (g_lootCount < kMoneyLogCapacity) g_loot[g_lootCount] = {object, fromCorner};
  if (g_lootCount < 1 << 30) ++g_lootCount;
}

int GetMoneyLogCount() { return g_moneyCount; }
const MoneyLogEntry& GetMoneyLogEntry(int i) {
  // The capacity test is needed because the count also includes dropped calls.
  return (i >= 0 && i < kMoneyLogCapacity && i < g_moneyCount) ? g_money[i] : kNoMoney;
}
int GetLootLogCount() { return g_lootCount; }
const LootLogEntry& GetLootLogEntry(int i) {
  // An index with no kept entry gets kNoLoot, so the reference is always valid.
  return (i >= 0 && i < kMoneyLogCapacity && i < g_lootCount) ? g_loot[i] : kNoLoot;
}
void ResetMoneyLog() {
  // Old entries stay in the arrays, but a zero count hides them.
  g_moneyCount = 0;
  g_lootCount = 0;
}
