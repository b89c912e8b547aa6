// How many effect pieces the minimal spawners were asked for (tests).
#pragma once

int GetMinimalEffectPieceCount();
void ResetMinimalEffectsForTest();
