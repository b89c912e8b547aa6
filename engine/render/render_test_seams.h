// Test-only seams of the render code. Only its own definitions and the test
// programs include this; the game never calls these.
#pragma once

// Empties the paint-surface registry and the speckle list and resets the
// speckle timer.
void ResetPaintSurfacesForTest();
