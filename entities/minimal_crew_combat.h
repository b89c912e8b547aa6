// Calls the minimal crew controller and mount volleys received (tests).
#pragma once

int GetMinimalCrewUpdateCount();
int GetMinimalMountVolleyCount();
void ResetMinimalCrewCombatForTest();
