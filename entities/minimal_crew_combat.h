// Test view of the minimal crew weapon routines: which routine fired from which
// member, with its first flag (upgraded, or spread for the side gun).
#pragma once

struct Passenger;

enum MinimalFireRoutine {
  kFire0, kFire1, kFire1Vehicle, kFire1Side, kFire2, kFire3, kFire4, kFire4Vehicle, kFire5, kFire5Model34,
  kFire6, kFire7, kFire36Heavy, kFire36Spread, kFire53, kFire54, kFire55, kFire56, kFire61, kFire62, kFire63,
  kFire64, kFire66, kFireModelCannon,
};

struct MinimalFireCall {
  MinimalFireRoutine routine;
  const Passenger* member;
  bool flag;
};
inline constexpr int kMinimalFireLogCapacity = 256;
int GetMinimalFireCount();
const MinimalFireCall& GetMinimalFireCall(int i);
// Calls of the crew controller, by player flag.
int GetMinimalCrewUpdateCount(bool isPlayer);
void ResetMinimalCrewCombatForTest();
