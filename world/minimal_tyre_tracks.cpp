// Minimal tyre tracks and sprite batch as the driving frame sees them: no track
// lives and the batch is not kept, so both draw nothing.
#include "world/driving_neighbours.h"

void UpdateTyreTracks(float, float) {}
void DrawTyreTracks(float, float) {}
void DrawSpriteBatch(float, float) {}
