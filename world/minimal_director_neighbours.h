// Test controls of the minimal director neighbours.
#pragma once

void SetMinimalLabForTest(bool occupied, int forksLeft);
int GetMinimalLabCountDowns();
int GetMinimalMilestonePicture();
void SetMinimalRerolledForTest(bool rerolled);
void ResetMinimalDirectorNeighbours();
