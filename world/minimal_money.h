// What the minimal money and loot stand-ins were asked for (tests).
#pragma once

struct AI;

struct MinimalMoneyCall {
  int amount;
  bool seatCountFlag;
};
struct MinimalLootCall {
  AI* object;
  bool fromCorner;
};
inline constexpr int kMinimalCallLog = 64;

int GetMinimalMoneyCallCount();
const MinimalMoneyCall& GetMinimalMoneyCall(int i);  // the first 64 are kept
int GetMinimalLootCallCount();
const MinimalLootCall& GetMinimalLootCall(int i);
void ResetMinimalMoneyForTest();
