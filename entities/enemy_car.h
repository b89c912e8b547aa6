// Test hooks of the enemy cars: their drivers' and gunners' state per slot, the
// wreck override of the playlist's slot test, and the reset of the state the
// enemy-car code keeps between frames (hit spots, model 99's zones, the stage
// of the lead car's last launch-stock roll).
#pragma once

void SetEnemyDriverForTest(int slot, int pattern, float level);
void SetEnemyBurstGateForTest(int slot, int seat, bool closed);
void ResetEnemyDriversForTest();
void ResetEnemyCarsForTest();
// Forgets the stage of the lead car's last launch-stock roll (a new run).
void ResetEnemyLaunchStockStage();
