// Test hooks of the enemy cars: their drivers' and gunners' state per slot, the
// wreck override of the playlist's slot test, and the reset of the state the
// enemy-car code keeps between frames (hit spots, model 99's zones, the stage
// of the lead car's last launch-stock roll).
#pragma once

void SetEnemyDriverForTest(int slot, int pattern, float level);
void SetEnemyBurstGateForTest(int slot, int seat, bool closed);
void ResetEnemyDriversForTest();
// The drivers' forced-target flag (the player's crew aims at that car) and the
// count of lane steps each slot's driver took since the last reset.
void SetEnemyForcedTargetForTest(int slot, bool forced);
int GetLaneStepCountForTest(int slot);
void ResetEnemyCarsForTest();
// Forgets the stage of the lead car's last launch-stock roll (a new run).
void ResetEnemyLaunchStockStage();
