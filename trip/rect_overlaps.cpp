// The rectangle overlap rule of the hit tests.
#include "engine/render/sprite.h"
#include "trip/rect_overlaps.h"

namespace {
bool IsAbsent(const Rect& r) { return r.left == 0.0f && r.top == 0.0f && r.right == 0.0f && r.bottom == 0.0f; }
}  // namespace

bool RectOverlaps(const Rect& a, const Rect& b) {
  if (IsAbsent(a) || IsAbsent(b)) return false;
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}
