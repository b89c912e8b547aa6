// What the minimal kill register and oil-slick spawner counted (tests).
#pragma once

int GetMinimalKillCount(int kind);
int GetMinimalOilSlickCount();
void ResetMinimalKillsForTest();
void ResetMinimalOilSlicksForTest();
