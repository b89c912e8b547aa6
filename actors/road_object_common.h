// Small helpers shared by the road objects' code.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/assets/texture_table.h"
#include "engine/store/save_file.h"
#include "actors/ai.h"
#include "actors/passenger.h"
#include "trip/road_bounds.h"
#include "trip/trip_state.h"

namespace road {

inline float Clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float TexW(const TextureRecord* t) { return t ? t->scaledWidth : 0.0f; }
inline float TexH(const TextureRecord* t) { return t ? t->scaledHeight : 0.0f; }
inline float ScreenY(const AI& o) { return o.widget.y + GetRoadScroll(); }
inline bool IsCar(const AI* o) { return o && (o->kind == kEntityPlayerCar || o->kind == kEntityEnnemyCar); }
// A car's world position (cars keep a screen y).
inline float CarWorldY(const AI& car) { return car.widget.y - GetRoadScroll(); }
// A road object's box on the screen (cars' boxes are screen boxes already).
inline Rect ScreenBox(const AI& o) {
  const Rect& b = o.widget.box;
  if (b.left == 0 && b.top == 0 && b.right == 0 && b.bottom == 0) return b;
  const float s = GetRoadScroll();
  return Rect{b.left, b.top + s, b.right, b.bottom + s};
}
inline bool IsZeroRect(const Rect& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }
// Closed-interval overlap; an all-zero rectangle overlaps nothing.
inline bool BoxesOverlap(const Rect& a, const Rect& b) {
  if (IsZeroRect(a) || IsZeroRect(b)) return false;
  return !(a.left > b.right || b.left > a.right || a.top > b.bottom || b.top > a.bottom);
}
inline float SignOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// The frame an animation shows: its table's entry at the integer part of the
// clock, held inside the table's four words whatever the clock says.
inline int32_t AnimationFrame(const Clock& c, const int32_t* table) {
  const int32_t* t = c.table ? c.table : table;
  float v = std::isfinite(c.value) ? c.value : 0.0f;
  int i = v < 0.0f ? 0 : (v > 3.0f ? 3 : static_cast<int>(v));
  return t[i];
}

// While loading: a value that fails the check fails the load.
inline void RequireOnLoad(bool ok) {
  if (IsLoadingSave() && !HasSaveStreamFailed() && !ok) FailSaveStream();
}
inline bool Finite(float v) { return std::isfinite(v); }

}  // namespace road
