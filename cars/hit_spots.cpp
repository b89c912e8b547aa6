// The hit-spot ring, the model-99 zone healths and their save section (GLBL).
#include "cars/hit_spots.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "engine/store/save_file.h"
#include "cars/cars.h"
#include "effects/effects.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"

namespace {

// Keeps impact offsets measured from the current enemy car, plus four zone healths, in one state
// record that is reset and streamed as a unit. Add fills the array in order up to its capacity,
// and from then on ring picks the slot to replace. Loading overwrites the live state first and
// checks it afterwards.
struct HitSpotState {
  HitSpot items[HitSpotList::kCapacity];
  int32_t count = 0;
  int32_t ring = 0;
};
struct HitSpotRecord {
  HitSpotState hitSpots{};
  float model99ZoneHealth[4] = {};
};
StateRecord<HitSpotRecord> g_hitSpots;

}  // namespace

float GetModel99ZoneHealth(int i) { return i >= 0 && i < 4 ? g_hitSpots.model99ZoneHealth[i] : 0.0f; }

void SetModel99ZoneHealth(const float zones[4]) {
  for (int i = 0; i < 4; ++i) g_hitSpots.model99ZoneHealth[i] = zones[i];
}

void ResetHitSpots() {
  g_hitSpots.hitSpots = HitSpotState{};
  for (float& z : g_hitSpots.model99ZoneHealth) z = 0.0f;
}

void HitSpotList::Add(AI* object) {
  if (object == nullptr) return;
  EnemyCarRecord* car = GetCurrentEnemyCar();
  if (car == nullptr) return;
  HitSpot spot;
  spot.x = object->widget.x - car->widget.x;
  // Taking the road scroll off the car's y puts it in the object's frame: with car y 3.4, scroll
  // 3.0 and object y 0.5, the offset is 0.1.
  spot.y = object->widget.y - (car->widget.y - GetRoadScroll());
  spot.size = 1.0f + 3.0f * Random01();
  HitSpotState& s = g_hitSpots.hitSpots;
  if (s.count < kCapacity) {
    s.items[s.count++] = spot;
  } else {
    // Once full, count stays at 128: the next spot replaces items[0] and ring becomes 1, wrapping
    // from 127 to 0.
    s.items[s.ring] = spot;
    s.ring = (s.ring + 1) % kCapacity;
  }
  SpawnBulletImpact(car, spot.x, spot.y, true, true);
}

int HitSpotList::Count() { return g_hitSpots.hitSpots.count; }
HitSpot* HitSpotList::GetItems() { return g_hitSpots.hitSpots.items; }
int HitSpotList::GetRingPosition() { return g_hitSpots.hitSpots.ring; }

void HitSpotList::SetCount(int n) {
  // -1 is the documented "empty"; anything else is kept inside the list.
  g_hitSpots.hitSpots.count = n == -1 ? 0 : std::clamp(n, 0, kCapacity);
}

void SaveHitSpots() {
  HitSpotState& s = g_hitSpots.hitSpots;
  SerializeBytes(&s.count, 4);
  SerializeBytes(&s.ring, 4);
  static_assert(sizeof(HitSpot) == 16, "a hit spot streams as 16 bytes");
  // The whole array is streamed whatever count says, so the section's length is fixed.
  SerializeBytes(s.items, static_cast<int32_t>(sizeof(s.items)));
  SerializeBytes(g_hitSpots.model99ZoneHealth, 16);
  if (!IsLoadingSave() || HasSaveStreamFailed()) return;
  // count may equal the capacity, but ring is an index and must stay below it.
  bool ok = s.count >= 0 && s.count <= HitSpotList::kCapacity && s.ring >= 0 && s.ring < HitSpotList::kCapacity;
  for (const HitSpot& h : s.items)
    ok = ok && std::isfinite(h.x) && std::isfinite(h.y) && std::isfinite(h.size) && std::isfinite(h.spare);
  for (float z : g_hitSpots.model99ZoneHealth) ok = ok && std::isfinite(z);
  if (!ok) FailSaveStream();
}
