// A log of the money and loot calls the trip receives, kept so tests can see what
// a hit or a kill paid (the amounts asked for, before the trip's own rules apply),
// the first 64 of each. AddMoney and SpawnLootBurst write it.
#pragma once

struct AI;

struct MoneyLogEntry {
  int amount;
  bool bySeats;
};
struct LootLogEntry {
  AI* object;
  bool fromCorner;
};
inline constexpr int kMoneyLogCapacity = 64;

void NoteMoneyCall(int amount, bool bySeats);
void NoteLootCall(AI* object, bool fromCorner);
int GetMoneyLogCount();
const MoneyLogEntry& GetMoneyLogEntry(int i);
int GetLootLogCount();
const LootLogEntry& GetLootLogEntry(int i);
void ResetMoneyLog();
