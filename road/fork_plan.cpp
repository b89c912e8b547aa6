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
#include "enemies/enemy_car.h"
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

namespace {

// The candidate stops of a fork, before they are placed on its sides.
struct StopCandidates {
  bool shop = false;
  bool slot = false;
  bool roulette = false;
  bool lab = false;
};

void ClearForkStops(EncounterState& e) { std::fill(e.forkStopFlags, e.forkStopFlags + 8, 0); }

void ClearForkPlan(EncounterState& e) {
  ClearForkStops(e);
  e.forkRerollFlags[0] = e.forkRerollFlags[1] = 0;
  std::fill(e.leftForkSpawnKinds, e.leftForkSpawnKinds + 4, 0);
  std::fill(e.rightForkSpawnKinds, e.rightForkSpawnKinds + 4, 0);
}

// The first fork: a shop on both sides, one road kind each.
void PlanFirstFork(EncounterState& e) {
  e.leftForkKm = (GameRand() & 3) + 1;
  e.rightForkKm = 0;
  e.forkStopFlags[kShopLeft] = e.forkStopFlags[kShopRight] = 1;
  e.leftForkSpawnKinds[0] = DrawForkSpawnKind();
  e.rightForkSpawnKinds[0] = DrawForkSpawnKind();
}

// Each branch's kilometres; now and then one branch is a far one.
void DrawForkKm(EncounterState& e) {
  const int span = std::max(1, kForkKmMax() - kForkKmMin());
  e.leftForkKm = kForkKmMin() + GameRand() % span;
  e.rightForkKm = kForkKmMin() + GameRand() % span;
  if (Random01() < kForkFarChance()) {
    const int far = std::max(1, kForkFarKmMax() - kForkFarKmMin());
    int32_t& km = (GameRand() & 1) == 0 ? e.rightForkKm : e.leftForkKm;
    km = kForkFarKmMin() + GameRand() % far;
  }
}

// The stops this fork may offer, by the region's chances; a boss is always
// followed by a shop.
StopCandidates DrawStopCandidates(int rg) {
  StopCandidates c;
  c.shop = Random01() < kShopStopChance(rg);
  c.slot = Random01() < kSlotStopChance(rg);
  c.roulette = Random01() < kRouletteStopChance(rg);
  c.lab = Random01() < kLabStopChance(rg);
  const int lead = EnnemyCars[std::clamp(CurrentRun.currentEnemyIndex, 0, 7)].model;
  if (CarModelTraitsOf(lead).boss) c.shop = true;
  return c;
}

// A stop on one side drawn at random.
void PlaceOnRandomSide(uint8_t* stop, int left, int right) {
  stop[right] = Bit();
  stop[left] = !stop[right];
}

// A stop on the side without the shop, or on a random side without one.
void PlaceAcrossFromShop(uint8_t* stop, int left, int right) {
  if (stop[kShopRight]) stop[left] = 1;
  else if (stop[kShopLeft]) stop[right] = 1;
  else PlaceOnRandomSide(stop, left, right);
}

// The shop: on both sides for the training car's first two stages (which then
// offer nothing else), else on one random side. A lone crew member is never
// sent to the laboratory.
void PlaceShop(uint8_t* stop, StopCandidates& c, int playerModel, int stage) {
  if (playerModel == kTutorialCarModel && (stage == 1 || stage == 2)) {
    stop[kShopLeft] = stop[kShopRight] = 1;
    c.slot = c.roulette = c.lab = false;
    return;
  }
  if (PlayerCarObject.CountLivingCrew() <= 1) c.lab = false;
  if (c.shop) PlaceOnRandomSide(stop, kShopLeft, kShopRight);
}

// The roulette goes where neither the shop nor the slot machine is.
void PlaceRoulette(uint8_t* stop) {
  if (stop[kShopRight]) {
    if (!stop[kSlotLeft]) stop[kRouletteLeft] = 1;
  } else if (stop[kShopLeft]) {
    if (!stop[kSlotRight]) stop[kRouletteRight] = 1;
  } else if (stop[kSlotLeft]) {
    stop[kRouletteRight] = 1;
  } else if (stop[kSlotRight]) {
    stop[kRouletteLeft] = 1;
  } else {
    PlaceOnRandomSide(stop, kRouletteLeft, kRouletteRight);
  }
}

// One stop per side, by rank. When the laboratory's return is due it is forced
// onto a side and ranks first; otherwise the shop ranks first and a laboratory
// kept counts as a visit.
void KeepOneStopPerSide(EncounterState& e, bool labOccupied) {
  uint8_t* stop = e.forkStopFlags;
  const int forksLeft = CountDownLabReturn();
  if (labOccupied && forksLeft == 0) {
    PlaceAcrossFromShop(stop, kLabLeft, kLabRight);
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
}

// The stops of a later fork: drawn, placed, then one kept per side.
void PlanForkStops(EncounterState& e, int rg, int playerModel, int stage) {
  uint8_t* stop = e.forkStopFlags;
  StopCandidates c = DrawStopCandidates(rg);
  PlaceShop(stop, c, playerModel, stage);
  const bool labOccupied = IsLabOccupied();
  if (labOccupied) c.lab = false;
  if (e.labVisitCount < e.labVisitLimit && c.lab) PlaceAcrossFromShop(stop, kLabLeft, kLabRight);
  if (c.slot) PlaceAcrossFromShop(stop, kSlotLeft, kSlotRight);
  if (c.roulette) PlaceRoulette(stop);
  KeepOneStopPerSide(e, labOccupied);
}

// The road kinds of each side, counted by the same exact region as the stops
// (a Hard trip's randomised region would allow more kinds). A one-sided fork
// leaves one side, drawn at random, without kinds.
void DrawForkRoadKinds(EncounterState& e, int rg, bool oneSided) {
  const int spanK = std::max(1, kForkSpawnKindCountMax(rg) - kForkSpawnKindCountMin(rg));
  const int nLeft = std::clamp(kForkSpawnKindCountMin(rg) + GameRand() % spanK, 0, 4);
  const int nRight = std::clamp(kForkSpawnKindCountMin(rg) + GameRand() % spanK, 0, 4);
  const int c = GameRand();
  if (!(oneSided && (c & 1) == 0))
    for (int j = 0; j < nLeft; ++j) e.leftForkSpawnKinds[j] = DrawForkSpawnKind();
  if (!(oneSided && (c & 1) == 1))
    for (int j = 0; j < nRight; ++j) e.rightForkSpawnKinds[j] = DrawForkSpawnKind();
}

// The car-wave kinds of the later stages, in the third slot of a side.
void AddCarWaveKinds(EncounterState& e) {
  int32_t* left = e.leftForkSpawnKinds;
  int32_t* right = e.rightForkSpawnKinds;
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

// The training car's lesson: suicide bombers alone on both sides.
void GiveTutorialKinds(EncounterState& e) {
  for (int32_t* side : {e.leftForkSpawnKinds, e.rightForkSpawnKinds}) {
    side[0] = kSpawnSuicideBomber;
    side[1] = side[2] = side[3] = 0;
  }
}

void ShuffleForkKinds(EncounterState& e) {
  for (int i = 0; i < 4; ++i) {
    std::swap(e.leftForkSpawnKinds[i], e.leftForkSpawnKinds[GameRand() % 4]);
    std::swap(e.rightForkSpawnKinds[i], e.rightForkSpawnKinds[GameRand() % 4]);
  }
}

// A later fork; true when it is a route-event fork, which keeps the kinds and
// code the event set.
bool PlanLaterFork(EncounterState& e, float f, int stage, int playerModel, bool tutorialKinds) {
  const bool event = ScheduleRouteEvents(f);
  DrawForkKm(e);
  const int rg = std::clamp(GetRegion(1), 0, 4);
  PlanForkStops(e, rg, playerModel, stage);
  const bool oneSided = Random01() < kOneSidedForkChance(rg);
  if (event) return true;
  DrawForkRoadKinds(e, rg, oneSided);
  if (stage > kEarlyStageCount()) AddCarWaveKinds(e);
  if (tutorialKinds && playerModel == kTutorialCarModel) GiveTutorialKinds(e);
  ShuffleForkKinds(e);
  DeduplicateForkKinds();
  return false;
}

// Re-rolled road kinds in the later regions, never on a side holding an encounter.
void PlanForkRerolls(EncounterState& e, int playerModel) {
  if (playerModel == kTutorialCarModel || GetRegion(0) <= 2) return;
  if (!SideHoldsEncounterKind(e.leftForkSpawnKinds) && Random01() < kForkRerollChance()) e.forkRerollFlags[0] = 1;
  if (!SideHoldsEncounterKind(e.rightForkSpawnKinds) && Random01() < kForkRerollChance()) e.forkRerollFlags[1] = 1;
}

}  // namespace

void PlanFork(bool tutorialKinds) {
  EncounterState& e = CurrentEncounter;
  ClearForkPlan(e);
  const float f = GetTripFraction();
  const int playerModel = PlayerCarObject.model;
  const int stage = GetStageNumber();
  bool eventFork = false;
  if (stage < 1) PlanFirstFork(e);
  else eventFork = PlanLaterFork(e, f, stage, playerModel, tutorialKinds);
  if (NoStopsForPlayer()) ClearForkStops(e);
  if (eventFork) return;
  PlanForkRerolls(e, playerModel);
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
