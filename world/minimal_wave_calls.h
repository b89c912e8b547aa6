// Calls the minimal escort deployment received (tests).
#pragma once

int GetMinimalDeployCount();
void ResetMinimalWaveCallsForTest();
