// Test hooks of the enemy cars: their drivers' and gunners' state per slot, the
// wreck override of the playlist's slot test, and the reset of the state the
// enemy-car code keeps between frames (hit spots, model 99's zones, the stage
// of the lead car's last launch-stock roll).
#pragma once

// The drivers' and gunners' hooks are their units' own (enemies/enemy_driver.h and
// enemies/crew_gunner.h).
#include "enemies/enemy_driver.h"

void ResetEnemyCars();
// Forgets the stage of the lead car's last launch-stock roll (a new run).
void ResetEnemyLaunchStockStage();

// A wreck test of the car in an enemy slot 0..7 that only reads the car (the
// tutorial trip's playlist rule).
bool IsCarSlotWrecked(int slot);
