// What the minimal victims list recorded (tests).
#pragma once

int GetMinimalVictimCount();
const char* GetMinimalLastVictimFirstName();
const char* GetMinimalLastVictimLastName();
int GetMinimalLastVictimKind();
void ResetMinimalVictimsForTest();
