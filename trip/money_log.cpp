// The log of money and loot calls (see the header).
#include "trip/money_log.h"

#include "engine/core/state_records.h"

namespace {
struct MoneyLogState {
  MoneyLogEntry money[kMoneyLogCapacity] = {};
  int moneyCount = 0;
  LootLogEntry loot[kMoneyLogCapacity] = {};
  int lootCount = 0;
};
StateRecord<MoneyLogState> g_moneyLog;
// Returned by reference when an index has no stored entry, so it has to outlive the call.
const MoneyLogEntry kNoMoney{0, false};
const LootLogEntry kNoLoot{nullptr, false};
}  // namespace

void NoteMoneyCall(int amount, bool bySeats) {
  // Only the first 64 calls are stored; later ones leave those entries alone and just raise the
  // count.
  if (g_moneyLog.moneyCount < kMoneyLogCapacity) g_moneyLog.money[g_moneyLog.moneyCount] = {amount, bySeats};
  // The shift binds before the comparison, so counting stops at 2^30, well short of int overflow.
  if (g_moneyLog.moneyCount < 1 << 30) ++g_moneyLog.moneyCount;
}

void NoteLootCall(AI* object, bool fromCorner) {
  if (g_moneyLog.lootCount < kMoneyLogCapacity) g_moneyLog.loot[g_moneyLog.lootCount] = {object, fromCorner};
  if (g_moneyLog.lootCount < 1 << 30) ++g_moneyLog.lootCount;
}

int GetMoneyLogCount() { return g_moneyLog.moneyCount; }
const MoneyLogEntry& GetMoneyLogEntry(int i) {
  // The count can pass the capacity, so both are checked: after 70 calls, index 64 is below the
  // count but was never stored.
  return (i >= 0 && i < kMoneyLogCapacity && i < g_moneyLog.moneyCount) ? g_moneyLog.money[i] : kNoMoney;
}
int GetLootLogCount() { return g_moneyLog.lootCount; }
const LootLogEntry& GetLootLogEntry(int i) {
  return (i >= 0 && i < kMoneyLogCapacity && i < g_moneyLog.lootCount) ? g_moneyLog.loot[i] : kNoLoot;
}
void ResetMoneyLog() { g_moneyLog.Reset(); }
