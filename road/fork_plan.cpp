// The plan of the next fork: which stop each branch leads to, its kilometres,
// the road kinds of the next stage on each branch, whether they are re-rolled,
// and the trip's scheduled route events (hazard layouts, big waves, bosses and
// the final special run). The route signs read the plan through the predicates
// below; the director builds the next stage from the chosen side.
#include <algorithm>

#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "trip/car_model_traits.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "tuning/tuning.h"
#include "trip/picture_screen_state.h"
#include "economy/laboratory_state.h"
#include "road/encounter_director.h"
#include "trip/encounter_state.h"
#include "trip/shuffle_bags.h"
#include "trip/trip_state.h"
#include "road/waves.h"

namespace {


struct RouteEvent {
  int32_t bit;
  float fraction;  // the trip fraction from which it is planned (the final run: KmLeft below 1)
  bool allSlots;
  int32_t code;
};

constexpr RouteEvent kRouteEvents[] = {
    {0x1000, 0.05f, true, 8},     {0x10, 0.1f, false, 2},      {0x2000, 0.15f, true, 16},
    {0x1, 0.2f, false, 1},        {0x20, 0.3f, false, 2},      {0x4000, 0.35f, true, 32},
    {0x2, 0.4f, false, 1},        {0x8000, 0.45f, true, 64},   {0x40, 0.5f, false, 2},
    {0x10000, 0.55f, true, 128},  {0x4, 0.6f, false, 1},       {0x20000, 0.65f, true, 256},
    {0x80, 0.7f, false, 2},       {0x8, 0.8f, false, 1},       {0x40000, 0.85f, true, 512},
    {0x100, 0.9f, false, 2},      {0x80000, 0.95f, true, 1024}, {kFinalRunBit, 2.0f, true, 2048},
};

constexpr int kForkKindOrder[9] = {1, 2, 3, 4, 5, 6, 9, 12, 13};

bool NoStopsForPlayer() { return CarModelTraitsOf(PlayerCarObject.model).gunVehicle; }

uint8_t Bit() { return static_cast<uint8_t>(GameRand() & 1); }

// Keeps only the first set flag of the given order on one side.
void KeepHighest(uint8_t* flags, const int (&order)[4]) {
  bool kept = false;
  for (int f : order) {
    if (flags[f] && !kept) kept = true;
    else flags[f] = 0;
  }
}

bool SideHoldsEncounterKind(const int32_t* kinds) {
  for (int j = 0; j < 4; ++j)
    if (kinds[j] == 8 || kinds[j] == 14 || kinds[j] == 15 || kinds[j] == 16) return true;
  return false;
}

}  // namespace

int DrawForkSpawnKind() {
  const int r = GetRegion(0);
  if (r < 0 || r > 4) return kSpawnPedestrian;
  int list[10];
  int n = 0;
  for (int kind : kForkKindOrder) {
    const float chance = kSpawnKindChance(r, kind);
    if (chance != 0.0f && Random01() < chance && n < 10) list[n++] = kind;
  }
  if (n == 0) return kSpawnPedestrian;
  ShuffleCountedIds(list, n);
  return list[0];
}

void DeduplicateForkKinds() {
  for (int32_t* kinds : {CurrentEncounter.leftForkSpawnKinds, CurrentEncounter.rightForkSpawnKinds})
    for (int i = 0; i < 4; ++i)
      for (int k = 0; k < 4; ++k)
        if (k != i && kinds[k] == kinds[i]) {
          kinds[i] = 0;
          break;
        }
}

bool ScheduleRouteEvents(float f) {
  EncounterState& e = CurrentEncounter;
  if (e.routeEventsOff) return false;
  for (const RouteEvent& ev : kRouteEvents) {
    const bool due = ev.bit == kFinalRunBit ? GetKmLeft() < 1 : f >= ev.fraction;
    if (!due || (e.routeFlags & ev.bit)) continue;
    e.routeFlags |= ev.bit;
    if (ev.allSlots) {
      for (int j = 0; j < 4; ++j) e.leftForkSpawnKinds[j] = e.rightForkSpawnKinds[j] = kSpawnForkEncounter;
    } else {
      e.leftForkSpawnKinds[GameRand() & 3] = kSpawnForkEncounter;
      e.rightForkSpawnKinds[GameRand() & 3] = kSpawnForkEncounter;
    }
    e.forkEncounterCode[0] = e.forkEncounterCode[1] = ev.code;
    return true;
  }
  return false;
}

void PlanFork(bool tutorialKinds) {
  EncounterState& e = CurrentEncounter;
  uint8_t* stop = e.forkStopFlags;
  int32_t* left = e.leftForkSpawnKinds;
  int32_t* right = e.rightForkSpawnKinds;
  // 1.
  std::fill(stop, stop + 8, 0);
  e.forkRerollFlags[0] = e.forkRerollFlags[1] = 0;
  std::fill(left, left + 4, 0);
  std::fill(right, right + 4, 0);
  const float f = GetTripFraction();
  const int playerModel = PlayerCarObject.model;
  const int stage = GetStageNumber();
  if (stage < 1) {
    // 2. The first fork: a shop on both sides.
    e.leftForkKm = (GameRand() & 3) + 1;
    e.rightForkKm = 0;
    stop[kShopLeft] = stop[kShopRight] = 1;
    left[0] = DrawForkSpawnKind();
    right[0] = DrawForkSpawnKind();
  } else {
    // 3.
    const bool event = ScheduleRouteEvents(f);
    // 4.
    const int span = std::max(1, kForkKmMax() - kForkKmMin());
    e.leftForkKm = kForkKmMin() + GameRand() % span;
    e.rightForkKm = kForkKmMin() + GameRand() % span;
    if (Random01() < kForkFarChance()) {
      const int far = std::max(1, kForkFarKmMax() - kForkFarKmMin());
      int32_t& km = (GameRand() & 1) == 0 ? e.rightForkKm : e.leftForkKm;
      km = kForkFarKmMin() + GameRand() % far;
    }
    // 5. The candidate stops.
    const int rg = std::clamp(GetRegion(1), 0, 4);
    bool shop = Random01() < kShopStopChance(rg);
    bool slot = Random01() < kSlotStopChance(rg);
    bool roulette = Random01() < kRouletteStopChance(rg);
    bool lab = Random01() < kLabStopChance(rg);
    // 6. A boss is always followed by a shop.
    const int lead = EnnemyCars[std::clamp(CurrentRun.currentEnemyIndex, 0, 7)].model;
    if (CarModelTraitsOf(lead).boss) shop = true;
    // 7.
    if (playerModel == kTutorialCarModel && (stage == 1 || stage == 2)) {
      stop[kShopLeft] = stop[kShopRight] = 1;
      slot = roulette = lab = false;
    } else {
      if (PlayerCarObject.CountLivingCrew() <= 1) lab = false;
      if (shop) {
        stop[kShopRight] = Bit();
        stop[kShopLeft] = !stop[kShopRight];
      }
    }
    // 8.
    const bool occupied = IsLabOccupied();
    if (occupied) lab = false;
    // 9.
    if (e.labVisitCount < e.labVisitLimit && lab) {
      if (stop[kShopRight]) stop[kLabLeft] = 1;
      else if (stop[kShopLeft]) stop[kLabRight] = 1;
      else {
        stop[kLabRight] = Bit();
        stop[kLabLeft] = !stop[kLabRight];
      }
    }
    // 10.
    if (slot) {
      if (stop[kShopRight]) stop[kSlotLeft] = 1;
      else if (stop[kShopLeft]) stop[kSlotRight] = 1;
      else {
        stop[kSlotRight] = Bit();
        stop[kSlotLeft] = !stop[kSlotRight];
      }
    }
    // 11.
    if (roulette) {
      if (stop[kShopRight]) {
        if (!stop[kSlotLeft]) stop[kRouletteLeft] = 1;
      } else if (stop[kShopLeft]) {
        if (!stop[kSlotRight]) stop[kRouletteRight] = 1;
      } else if (stop[kSlotLeft]) {
        stop[kRouletteRight] = 1;
      } else if (stop[kSlotRight]) {
        stop[kRouletteLeft] = 1;
      } else {
        stop[kRouletteRight] = Bit();
        stop[kRouletteLeft] = !stop[kRouletteRight];
      }
    }
    // 12. One stop per side; the laboratory's return is forced.
    const int forksLeft = CountDownLabReturn();
    if (occupied && forksLeft == 0) {
      if (stop[kShopLeft] && !stop[kShopRight]) stop[kLabRight] = 1;
      else if (stop[kShopRight]) stop[kLabLeft] = 1;
      else {
        stop[kLabRight] = Bit();
        stop[kLabLeft] = !stop[kLabRight];
      }
      static constexpr int kLeftOrder[4] = {kLabLeft, kShopLeft, kSlotLeft, kRouletteLeft};
      static constexpr int kRightOrder[4] = {kLabRight, kShopRight, kSlotRight, kRouletteRight};
      KeepHighest(stop, kLeftOrder);
      KeepHighest(stop, kRightOrder);
    } else {
      static constexpr int kLeftOrder[4] = {kShopLeft, kLabLeft, kSlotLeft, kRouletteLeft};
      static constexpr int kRightOrder[4] = {kShopRight, kLabRight, kSlotRight, kRouletteRight};
      KeepHighest(stop, kLeftOrder);
      KeepHighest(stop, kRightOrder);
      if (stop[kLabLeft] || stop[kLabRight]) e.labVisitCount += 1;
    }
    // 13.
    const bool oneSided = Random01() < kOneSidedForkChance(rg);
    // 14. An event fork keeps its kinds and code.
    if (event) {
      if (NoStopsForPlayer()) std::fill(stop, stop + 8, 0);
      return;
    }
    // 15. The road kinds of each side, counted by the same exact region as the
    // stops (a Hard trip's randomised region would allow more kinds).
    const int rk = rg;
    const int spanK = std::max(1, kForkSpawnKindCountMax(rk) - kForkSpawnKindCountMin(rk));
    const int nLeft = std::clamp(kForkSpawnKindCountMin(rk) + GameRand() % spanK, 0, 4);
    const int nRight = std::clamp(kForkSpawnKindCountMin(rk) + GameRand() % spanK, 0, 4);
    const int c = GameRand();
    if (!(oneSided && (c & 1) == 0))
      for (int j = 0; j < nLeft; ++j) left[j] = DrawForkSpawnKind();
    if (!(oneSided && (c & 1) == 1))
      for (int j = 0; j < nRight; ++j) right[j] = DrawForkSpawnKind();
    // 16. Car-wave kinds.
    if (stage > kEarlyStageCount()) {
      const int c2 = GameRand();
      const bool even = (c2 & 1) == 0;
      if (Random01() < kForkKind15Chance(std::clamp(GetRegion(0), 0, 4))) (even ? right : left)[2] = kSpawnCarWave15;
      if (Random01() < kForkKind14Chance(std::clamp(GetRegion(0), 0, 4))) {
        (even ? left : right)[2] = kSpawnCarWave14;
      } else if (Random01() < kForkKind15Chance(std::clamp(GetRegion(0), 0, 4))) {
        (even ? left : right)[2] = kSpawnCarWave15;
      } else if (CurrentTrip.gameType == 0 && Random01() < kForkKind16Chance() && e.kind16Count < e.kind16Limit &&
                 !NoStopsForPlayer()) {
        e.kind16Count += 1;
        int32_t* side = even ? left : right;
        side[0] = side[1] = side[3] = 0;
        side[2] = kSpawnCarWave16;
      }
    }
    // 17.
    if (tutorialKinds && playerModel == kTutorialCarModel) {
      for (int32_t* side : {left, right}) {
        side[0] = kSpawnSuicideBomber;
        side[1] = side[2] = side[3] = 0;
      }
    }
    // 18.
    for (int i = 0; i < 4; ++i) {
      std::swap(left[i], left[GameRand() % 4]);
      std::swap(right[i], right[GameRand() % 4]);
    }
    // 19.
    DeduplicateForkKinds();
  }
  // 20.
  if (NoStopsForPlayer()) std::fill(stop, stop + 8, 0);
  // 21. Re-rolled road kinds in the later regions.
  if (playerModel != kTutorialCarModel && GetRegion(0) > 2) {
    if (!SideHoldsEncounterKind(left) && Random01() < kForkRerollChance()) e.forkRerollFlags[0] = 1;
    if (!SideHoldsEncounterKind(right) && Random01() < kForkRerollChance()) e.forkRerollFlags[1] = 1;
  }
}

bool CheckTripMilestone() {
  EncounterState& e = CurrentEncounter;
  const float f = GetTripFraction();
  static constexpr struct {
    float fraction;
    int32_t bit;
  } kMilestones[3] = {{0.25f, 0x200}, {0.5f, 0x400}, {0.75f, 0x800}};
  for (int i = 0; i < 3; ++i) {
    if (f >= kMilestones[i].fraction && !(e.routeFlags & kMilestones[i].bit)) {
      e.routeFlags |= kMilestones[i].bit;
      SetMilestonePicture(i);
      e.repeatCount = 0;
      return true;
    }
  }
  return false;
}
