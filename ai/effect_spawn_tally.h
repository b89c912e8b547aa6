// Tallies of what the game asked of the effect spawners, kept next to the real
// pools for the tests that count requests rather than read the pools (a full
// pool drops the effect but still counts the request). The spawners add to them;
// the read side is declared in the headers the tests include.
#pragma once

struct MinimalEffectCounts;
struct MinimalCarEffectCounts;
struct MinimalEnemyCarEffects;
struct CarDrawingEffectLog;
struct RoadEffectLog;

MinimalEffectCounts& EffectSpawnTally();
void CountEffectPiece();
MinimalCarEffectCounts& CarEffectSpawnTally();
MinimalEnemyCarEffects& EnemyCarEffectSpawnTally();
CarDrawingEffectLog& MutableCarDrawingEffectLog();
RoadEffectLog& RoadEffectSpawnTally();
