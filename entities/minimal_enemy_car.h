// Test setters of the minimal enemy drivers and gunners (minimal_enemy_car.cpp).
#pragma once

void SetEnemyDriverForTest(int slot, int pattern, float level);
void SetEnemyBurstGateForTest(int slot, int seat, bool closed);
void ResetEnemyDriversForTest();
