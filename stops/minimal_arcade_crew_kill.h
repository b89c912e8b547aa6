// How often the arcade crew-kill hook was called (tests; stops/shop_state.cpp).
#pragma once

int GetMinimalArcadeCrewKillCount();
void ResetMinimalArcadeCrewKillsForTest();
