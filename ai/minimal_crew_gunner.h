// What the minimal crew gunners did since the last reset (tests).
#pragma once

int GetMinimalGunnerShotCount();
int GetMinimalGunnerUpdateCount();
void ResetMinimalGunnerCountsForTest();
