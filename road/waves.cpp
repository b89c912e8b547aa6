// Wave descriptions and wave spawning.
#include "road/waves.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/texture_table.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "actors/ai.h"
#include "road_objects/global_objects.h"
#include "road_objects/road_objects.h"
#include "trip/encounter_state.h"
#include "trip/trip_state.h"
#include "road_objects/world_lists.h"

namespace {
// Rolls random wave descriptions and turns them into objects placed at growing distance ahead of
// the player. In each step SpawnWave picks a slot by weight, works out its x and variant, and has
// Place take a pool record; MeasureWaveStep then tells how far to advance before the next step.
// The description must be filled first and is changed in place: weights become running sums, so
// spawning from it a second time would use different odds.
constexpr float kMaxLimitedDistance = 30.0f;  // pedestrians, soldiers, bombers, riders
constexpr float kMinStartDistance = 5.0f;

// Re-rolled sides draw their kinds from this table.
constexpr int32_t kRerollKinds[9] = {kSpawnPedestrian, kSpawnRpg,  kSpawnSuicideBomber,
                                     kSpawnTruck,      kSpawnMoto, kSpawnGyro,
                                     kSpawnJunk,       kSpawnOil,  kSpawnPotHole};

// The variant (pattern, look or run) of a placed object: its slot value's
// remainder by four.
int ObjectVariant(int v) { return v % 4; }

bool KeepsKindOnReroll(int32_t kind) {
  // Kind 0 must stay 0, or a re-roll would bring unused slots to life. The others are markers that
  // Place ignores.
  return kind == 0 || kind == kSpawnForkEncounter || kind == kSpawnCarWave14 || kind == kSpawnCarWave15 ||
         kind == kSpawnCarWave16;
}

int PatternIndex(const SpawnKindSlot& slot, int s) {
  // The length is held to 1..32, which avoids a remainder by zero and keeps the index inside the
  // 32-entry patterns. With length 16, step 18 reads entry 2.
  const int n = slot.patternLength < 1 ? 1 : (slot.patternLength > 32 ? 32 : slot.patternLength);
  return s % n;
}

int LaneOf(const SpawnKindSlot& slot) {
  // Repeated entries act as odds: an order of 0, 0, 3, 3 uses the two outer lanes equally. The
  // clamp keeps a bad entry from indexing outside kLaneCentres.
  const int lane = slot.laneOrder[GameRand() & 3];
  return lane < 0 ? 0 : (lane > 3 ? 3 : lane);
}

// Places one object; returns it, or null when the pool is used up or the kind
// places nothing (a full list drops the append but the object stays placed).
AI* Place(int32_t kind, float x, float d, int v) {
  // Ahead of the player is negative y.
  const float y = -d;
  switch (kind) {
    case kSpawnPedestrian: {
      // Beyond the limit nothing is placed, and the check comes first so that no pool record is
      // used up.
      if (d > kMaxLimitedDistance) return nullptr;
      Pedestrian* p = TakePoolRecord(PedestrianPool);
      if (!p) return nullptr;
      p->Spawn(x, y, ObjectVariant(v), false);  // a wave's pedestrians draw their own looks
      AppendToWorldListA(p);
      return p;
    }
    case kSpawnRpg: {
      if (d > kMaxLimitedDistance) return nullptr;
      RPG* p = TakePoolRecord(RpgPool);
      if (!p) return nullptr;
      // Keeps only the side of x: the object goes to 0.15..0.20 or to 0.80..0.85.
      const float edge = 0.15f + 0.05f * Random01();
      p->Spawn(x < 0.5f ? edge : 1.0f - edge, y, ObjectVariant(v));
      AppendToWorldListA(p);
      return p;
    }
    case kSpawnJunk: {
      Junk* p = TakePoolRecord(JunkPool);
      if (!p) return nullptr;
      p->SpawnRandom(x, y, 0, 0.0f, 0.0f);
      AppendToWorldListA(p);
      return p;
    }
    case kSpawnOil: {
      Oil* p = TakePoolRecord(OilPool);
      if (!p) return nullptr;
      p->Spawn(x, y, v & 3);
      AppendToWorldListB(p);
      return p;
    }
    case kSpawnPotHole: {
      PotHole* p = TakePoolRecord(PotHolePool);
      if (!p) return nullptr;
      p->Spawn(x, y, v & 3);
      AppendToWorldListB(p);
      return p;
    }
    case kSpawnSuicideBomber: {
      if (d > kMaxLimitedDistance) return nullptr;
      SuicideBomber* p = TakePoolRecord(SuicideBomberPool);
      if (!p) return nullptr;
      p->Spawn(x, y, ObjectVariant(v), 0);
      AppendToWorldListA(p);
      return p;
    }
    case kSpawnTruck: {
      // Set before the pool is asked, so the stage counts as a truck wave even when no truck
      // record is free.
      CurrentEncounter.truckWave = 1;
      Truck* p = TakePoolRecord(TruckPool);
      if (!p) return nullptr;
      p->SpawnRandom(SnapToLane(x), y);
      AppendToWorldListA(p);
      return p;
    }
    case kSpawnMoto: {
      if (d > kMaxLimitedDistance) return nullptr;
      Moto* p = TakePoolRecord(MotoPool);
      if (!p) return nullptr;
      p->Spawn(x, y, ObjectVariant(v), 0);
      AppendToWorldListA(p);
      return p;
    }
    case kSpawnGyro: {
      Gyro* p = TakePoolRecord(GyroPool);
      if (!p) return nullptr;
      p->Spawn(x, y, ObjectVariant(v), 0);
      AppendToWorldListA(p);
      return p;
    }
    default:
      return nullptr;
  }
}
}  // namespace

float SnapToLane(float x) {
  // The limits are the midpoints between neighbouring lane centres, such as (0.262449 + 0.423862)
  // / 2. An x exactly on a limit goes to the lane on its right.
  if (x < 0.3431555f) return kLaneCentres[0];
  if (x < 0.503246f) return kLaneCentres[1];
  if (x < 0.661966f) return kLaneCentres[2];
  return kLaneCentres[3];
}

float MeasureWaveStep(AI* const placed[4]) {
  float height = 0.0f;
  for (int i = 0; i < 4; ++i) {
    const AI* o = placed[i];
    if (!o) continue;
    // An object without a texture counts as having no height, so it adds no distance.
    const float h = o->widget.texture ? o->widget.texture->scaledHeight : 0.0f;
    float factor = 1.0f;
    switch (o->kind) {
      case kEntityRpg: factor = 32.0f; break;
      case kEntityGyro: factor = 30.0f; break;
      case kEntityTruck: factor = 16.0f; break;
      case kEntityMoto: factor = 7.0f; break;
      case kEntityJunk: case kEntityOil: case kEntityPotHole: factor = 6.0f; break;
      case kEntitySuicideBomber:
        if (h * 12.0f > height) height = h * 16.0f;
        continue;
      default: break;
    }
    // The largest scaled height among the placed objects decides the step, not their sum.
    height = std::max(height, h * factor);
  }
  return height;
}

void RandomiseWaveDescription(WaveDescription& d) {
  d.gapScale = Random01();
  d.gapScaleSpread = 4.0f * Random01();
  d.gapAdd = Random01();
  d.gapAddSpread = Random01();
  d.burstLevel = 0.0f;
  d.burstStep = 0.25f * Random01();
  d.burstGapScale = Random01();
  d.burstGapScaleSpread = 3.0f * Random01();
  d.startDistance = Random01() + 1.0f;
  d.fixedGaps = GameRand() & 1;
  d.burstsOn = GameRand() & 1;
  // The trip's fraction is 0..1 in play; a loaded kilometre count far outside
  // the trip (a corrupt save) must not make a wave of billions of steps.
  const float f = std::clamp(GetTripFraction(), 0.0f, 1.0f);
  // Extra spacing shrinks as the trip goes on: 1.0 at the start, 0.5 halfway, and 0.25 from three
  // quarters onward.
  const float m = std::max(1.0f - f, 0.25f);
  d.gapScale += m * Random01();
  d.gapScaleSpread += 4.0f * m * Random01();
  d.gapAddSpread += m * Random01();
  const int a = GameRand();
  const int b = GameRand();
  // From 256 to 1279 steps at the start of a trip and up to 1790 at its end.
  d.stepCount = 256 + static_cast<int32_t>(static_cast<float>(b & 1023) + static_cast<float>(a & 511) * f);
  static constexpr int32_t kLaneOrders[8][4] = {{2, 3, 2, 3}, {0, 1, 0, 1}, {0, 0, 3, 3}, {1, 1, 2, 2},
                                                {1, 1, 3, 3}, {0, 0, 2, 2}, {3, 3, 3, 3}, {0, 0, 0, 0}};
  for (SpawnKindSlot& slot : d.slots) {
    slot.kind = 0;
    slot.patternLength = GameRand() % 32;
    // Lengths 0 to 3 would repeat too quickly and become 16; the others stay at 4 to 31, within
    // the pattern arrays.
    if (slot.patternLength < 4) slot.patternLength = 16;
    slot.laneMode = GameRand() & 1;
    slot.freeX = GameRand() & 1;
    slot.noJitter = GameRand() & 1;
    slot.patternVariant = GameRand() & 1;
    slot.jitter = 0.158672f * Random01();
    slot.fixedVariant = GameRand() & 3;
    // The added 0.1 keeps every weight above zero, so each slot given a kind can be chosen.
    slot.weight = Random01() + 0.1f;
    const int k = GameRand() & 15;
    // Values 8 to 15 leave the lane order as it was, so about half the slots keep the default of
    // all four lanes.
    if (k < 8) std::copy(std::begin(kLaneOrders[k]), std::end(kLaneOrders[k]), slot.laneOrder);
  }
  for (SpawnKindSlot& slot : d.slots) {
    for (int i = 0; i < slot.patternLength; ++i) {
      if (slot.laneMode)
        slot.xPattern[i] = kLaneCentres[LaneOf(slot)];
      else
        slot.xPattern[i] = (Random01() - 0.5f) * 0.8f + 0.5f;
      slot.variantPattern[i] = GameRand() & 3;
    }
  }
  // Must come after the additions above. Without the spreads, each gap depends only on the height
  // of its step.
  if (d.fixedGaps) {
    d.gapScaleSpread = 0.0f;
    d.gapAddSpread = 0.0f;
  }
}

void SpawnWave(WaveDescription& d, bool keepKinds) {
  // Records the kinds as described, before any re-roll below changes them.
  for (int j = 0; j < 4; ++j) CurrentEncounter.currentSpawnKinds[j] = d.slots[j].kind;
  d.kindsInUse = 0;
  float total = 0.0f;
  for (const SpawnKindSlot& slot : d.slots)
    if (slot.kind != 0) {
      ++d.kindsInUse;
      total += slot.weight;
    }
  float cumulative = 0.0f;
  for (SpawnKindSlot& slot : d.slots)
    if (slot.kind != 0) {
      // Turns weights into running shares of the total. Weights 1 and 3 become 0.25 and 1.0, so a
      // draw of 0.4 passes the first slot and picks the second.
      cumulative += slot.weight / total;
      slot.weight = cumulative;
    }
  d.burstLevel = 0.0f;
  // A randomised start of 1 to 2 is raised to 5, which keeps the first objects away from the
  // player.
  double distance = std::max(d.startDistance, kMinStartDistance);
  const int side = CurrentEncounter.chosenForkSide == 1 ? 0 : 1;
  const bool reroll = !keepKinds && CurrentEncounter.forkRerollFlags[side] != 0;
  for (int s = 0; s < d.stepCount; ++s) {
    // Kinds are drawn anew in every step, while the slots' weights stay, so one slot can place
    // different kinds along the road.
    if (reroll)
      for (SpawnKindSlot& slot : d.slots)
        if (!KeepsKindOnReroll(slot.kind)) slot.kind = kRerollKinds[GameRand() % 9];
    const float r = Random01();
    // If rounding leaves the last running share just below r, nothing is chosen and each slot with
    // a kind places an object in this step.
    int chosen = -1;
    for (int j = 0; j < 4 && chosen < 0; ++j)
      if (d.slots[j].kind != 0 && d.slots[j].weight >= r) chosen = j;
    AI* placed[4] = {};
    bool any = false;
    for (int j = 0; j < 4; ++j) {
      SpawnKindSlot& slot = d.slots[j];
      if (slot.kind == 0 || (chosen >= 0 && j != chosen)) continue;
      const int p = PatternIndex(slot, s);
      float x;
      if (!slot.freeX) {
        x = slot.xPattern[p];
        if (!slot.noJitter) x += (Random01() - 0.5f) * slot.jitter;
      } else if (slot.laneMode) {
        x = kLaneCentres[LaneOf(slot)];
        if (!slot.noJitter) x += (Random01() - 0.5f) * slot.jitter;
      } else {
        x = (Random01() - 0.5f) * 0.8f + 0.5f;
      }
      int v;
      // Three sources for the variant: a fresh draw, the pattern entry matching the x pattern, or
      // one fixed value for slots with free x.
      if (!slot.patternVariant) v = GameRand();
      else if (!slot.freeX) v = slot.variantPattern[p];
      else v = slot.fixedVariant;
      placed[j] = Place(slot.kind, x, static_cast<float>(distance), v);
      any = any || placed[j] != nullptr;
    }
    // A step that places nothing doesn't advance the distance, so empty pools or distance limits
    // leave no holes in the road.
    if (!any) continue;
    const float h = MeasureWaveStep(placed);
    const float r1 = Random01();
    const float r2 = Random01();
    const float g = (r1 * d.gapScaleSpread + d.gapScale) * h + (r2 * d.gapAddSpread + d.gapAdd);
    // Never less than the step's own height, so neighbouring steps don't run into each other. With
    // h = 2, scale 1, add 0.5 and no spreads, the advance is 2.5.
    distance += std::max(g, h);
    if (d.burstsOn) {
      d.burstLevel += d.burstStep;
      // Opens a longer pause after a group of steps. With a burstStep of 0.25 the level is exactly
      // 1.0 after four steps, so the fifth triggers it.
      if (d.burstLevel > 1.0f) {
        d.burstLevel = 0.0f;
        distance += (Random01() * d.burstGapScaleSpread + d.burstGapScale) * h;
      }
    }
  }
}
