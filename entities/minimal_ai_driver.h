// Test setters of the minimal enemy drivers' forced-target flag and lane steps.
#pragma once

void SetEnemyForcedTargetForTest(int slot, bool forced);
int GetLaneStepCountForTest(int slot);
void ResetMinimalAiDriverForTest();
