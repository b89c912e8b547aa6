// How many airbursts the minimal spawner was asked for (tests).
#pragma once

int GetMinimalAirburstCount();
void ResetMinimalHitEffectsForTest();
