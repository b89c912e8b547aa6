// Minimal dust as the driving frame sees it: no particle lives, so a scroll
// moves nothing and the two layers draw nothing.
#include "world/driving_neighbours.h"

void UpdateDust(float, float) {}
void ScrollDust(float) {}
void DrawDustBack(float, float) {}
void DrawDustFront(float, float) {}
