// How often the minimal arcade crew-kill hook was called (tests).
#pragma once

int GetMinimalArcadeCrewKillCount();
void ResetMinimalArcadeCrewKillsForTest();
