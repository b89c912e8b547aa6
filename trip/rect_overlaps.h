// The rectangle overlap rule of the hit tests.
#pragma once

struct Rect;

// Closed-interval overlap on both axes; an all-zero rectangle overlaps nothing.
bool RectOverlaps(const Rect& a, const Rect& b);
