// How many oil slicks the minimal spawner was asked for (tests).
#pragma once

int GetMinimalOilSlickCount();
void ResetMinimalOilSlicksForTest();
