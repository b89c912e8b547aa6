// Test controls of the minimal director neighbours.
#pragma once

int GetMinimalMilestonePicture();
void SetMinimalRerolledForTest(bool rerolled);
void ResetMinimalDirectorNeighbours();
