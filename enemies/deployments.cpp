// The enemy cars that join a stage after its set-up (extra cars, deployments,
// reinforcements) and the draws a wave car is set up from.
#include "enemies/deployments.h"

#include <algorithm>
#include <bit>

#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "trip/car_model_decks.h"
#include "trip/car_model_traits.h"
#include "trip/shuffle_bags.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "actors/passenger.h"
#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "enemies/enemy_driver.h"
#include "enemies/enemy_setup.h"
#include "tuning/tuning.h"
#include "cars/car_objects.h"
#include "effects/effects.h"

namespace wave_cars {
namespace {

int DrawRegionDrivePattern(int r) {
  switch (Region4(r)) {
    case 0: return DrawDrivePatternBag44();
    case 1: return DrawDrivePatternBag96();
    case 2: return DrawDrivePatternBag104();
    case 3: return DrawDrivePatternBag112();
    default: return DrawDrivePatternBag67();
  }
}

}  // namespace

int Region4(int r) { return std::clamp(r, 0, 4); }

int RegionMeleePick() { return DrawMeleeWeaponIdRegion(Region4(GetRegion(0))); }
int RegionRangedPick() { return DrawRangedWeaponIdRegion(Region4(GetRegion(0))); }

WaveFactors DrawWaveFactors(int region) {
  const int r = Region4(region);
  WaveFactors f;
  f.hull = kExtraCarHullHealthMin(r) + Random01() * (kExtraCarHullHealthMax(r) - kExtraCarHullHealthMin(r));
  f.crew = kExtraCarCrewHealthMin(r) + Random01() * (kExtraCarCrewHealthMax(r) - kExtraCarCrewHealthMin(r));
  f.gunners = kExtraCarGunnersMin(r) + GameRand() % std::max(1, kExtraCarGunnersMax(r) - kExtraCarGunnersMin(r));
  f.drivePattern = DrawRegionDrivePattern(r);
  if (r == 0 && GetStageNumber() <= kEarlyStageCount()) f.gunners = 0;
  f.gunners = std::clamp(f.gunners, 0, 3);
  return f;
}

bool In(int m, int lo, int hi) { return m >= lo && m <= hi; }

namespace {

// How a model's car seats the wave's gunners (mask bits 0-2 stand for seats 1-3).
enum class GunnerSeating {
  kNone,              // no gunner
  kAnyOfThree,        // one or two gunners in drawn seats of 1-3, three in all
  kSeatOneOnly,       // seat 1 only, however many gunners
  kFrontPairThenAll,  // one gunner in seat 1 or 2 (drawn), two in both, three in all
  kFrontPairOnly,     // one gunner in seat 1 or 2 (drawn), more in both
  kTurretFirst,       // one gunner at the turret (seat 2), more at seats 1 and 2
};

struct SeatingRow {
  int model;
  GunnerSeating seating;
};

constexpr SeatingRow kGunnerSeating[] = {
    // The small and armoured region cars and the groupies' cars.
    {kFamilySedanModel, GunnerSeating::kAnyOfThree}, {1, GunnerSeating::kAnyOfThree},
    {2, GunnerSeating::kAnyOfThree}, {3, GunnerSeating::kAnyOfThree}, {4, GunnerSeating::kAnyOfThree},
    {13, GunnerSeating::kAnyOfThree}, {14, GunnerSeating::kAnyOfThree}, {15, GunnerSeating::kAnyOfThree},
    {16, GunnerSeating::kAnyOfThree}, {22, GunnerSeating::kAnyOfThree}, {24, GunnerSeating::kAnyOfThree},
    {25, GunnerSeating::kAnyOfThree}, {52, GunnerSeating::kAnyOfThree}, {53, GunnerSeating::kAnyOfThree},
    {54, GunnerSeating::kAnyOfThree}, {55, GunnerSeating::kAnyOfThree}, {76, GunnerSeating::kAnyOfThree},
    {77, GunnerSeating::kAnyOfThree}, {78, GunnerSeating::kAnyOfThree}, {79, GunnerSeating::kAnyOfThree},
    // One gunner beside the driver.
    {5, GunnerSeating::kSeatOneOnly}, {kMuscleCarModel, GunnerSeating::kSeatOneOnly},
    {9, GunnerSeating::kSeatOneOnly}, {kRocketCarModel, GunnerSeating::kSeatOneOnly},
    {23, GunnerSeating::kSeatOneOnly}, {kRigidickModel, GunnerSeating::kSeatOneOnly},
    {kAssholoffModel, GunnerSeating::kSeatOneOnly}, {kMaxMelModel, GunnerSeating::kSeatOneOnly},
    {7, GunnerSeating::kFrontPairThenAll}, {kArmoredTruckModel, GunnerSeating::kFrontPairThenAll},
    {11, GunnerSeating::kFrontPairOnly}, {kHarvesterModel, GunnerSeating::kFrontPairOnly},
    // The turret cars.
    {kTurretCarModel, GunnerSeating::kTurretFirst}, {18, GunnerSeating::kTurretFirst},
    {19, GunnerSeating::kTurretFirst}, {20, GunnerSeating::kTurretFirst}, {21, GunnerSeating::kTurretFirst},
    {26, GunnerSeating::kTurretFirst},
};

GunnerSeating GunnerSeatingOf(int model) {
  for (const SeatingRow& row : kGunnerSeating)
    if (row.model == model) return row.seating;
  return GunnerSeating::kNone;
}

}  // namespace

int SeatMaskFor(int model, int gunners) {
  if (gunners <= 0) return 0;
  switch (GunnerSeatingOf(model)) {
    case GunnerSeating::kAnyOfThree:
      if (gunners == 1) return 1 << (GameRand() % 3);
      if (gunners == 2) return 7 & ~(1 << (GameRand() % 3));
      return 7;
    case GunnerSeating::kSeatOneOnly:
      return 1;
    case GunnerSeating::kFrontPairThenAll:
      if (gunners == 1) return (GameRand() & 1) ? 1 : 2;
      return gunners == 2 ? 3 : 7;
    case GunnerSeating::kFrontPairOnly:
      if (gunners == 1) return (GameRand() & 1) ? 1 : 2;
      return 3;
    case GunnerSeating::kTurretFirst:
      return gunners == 1 ? 2 : 3;
    case GunnerSeating::kNone:
      break;
  }
  return 0;
}

// The special cars bring their own gunners, whatever the wave drew.
int OverrideSpecialMask(int model, int mask) {
  if (In(model, kShotgunWagonModel, kArmoredBrawlerModel) || model == kArmoredGunnerModel ||
      model == kFlameWagonModel)
    return 7;
  if (model == kTurretCruiserModel || model == kBuzzsawCruiserModel) return 3;
  if (model == kEscortCarModel) return 1;
  return mask;
}

void ArmSeats(Seats& s, int& drivePattern, bool regionPicks) {
  const int g = std::popcount(static_cast<unsigned>(s.mask & 7));
  if (g == 0) {
    drivePattern = DrawDrivePatternBag39();
    return;
  }
  int armed[3];
  int n = 0;
  for (int seat = 0; seat < 3; ++seat)
    if (s.mask & (1 << seat)) armed[n++] = seat;
  if (!IsPursuitPattern(drivePattern)) {
    for (int k = 0; k < n; ++k) {
      s.weapon[armed[k]] = regionPicks ? RegionRangedPick() : DrawRangedWeaponId();
      s.aim[armed[k]] = DrawAimPattern(k);
    }
    if (g >= 2 && Random01() < kGunCarMeleeSeatChance()) s.weapon[armed[GameRand() % g]] = DrawMeleeWeaponId();
  } else {
    for (int k = 0; k < n; ++k) {
      s.weapon[armed[k]] = regionPicks ? RegionMeleePick() : DrawMeleeWeaponId();
      s.aim[armed[k]] = 0;
    }
    if (g >= 2 && Random01() < kPursuitCarRangedSeatChance()) {
      const int k = GameRand() % g;
      s.weapon[armed[k]] = DrawRangedWeaponId();
      s.aim[armed[k]] = DrawAimPattern(k);
    }
  }
}

void SetUp(int slot, float x, float y, float hull, float crew, const Seats& s, int dp, int model) {
  SelectEnemyCar(slot);
  SetUpEnemyCar({.x = x,
                 .y = y,
                 .hull = hull,
                 .crewHealth = crew,
                 .seatMask = s.mask,
                 .drivePattern = dp,
                 .model = model,
                 .aim = {s.aim[0], s.aim[1], s.aim[2]},
                 .weapon = {s.weapon[0], s.weapon[1], s.weapon[2]}});
}

float WaveX(int drivePattern, bool centred) {
  const float r = Random01();
  if (centred) return 0.5f;
  if (IsPursuitPattern(drivePattern)) return 0.33f + (r - 0.5f) * 0.25f;
  return (r - 0.5f) * 0.66f;
}

int AimFromBag104Or150ByRegion(int region) {
  if (region == 0) return DrawAimPatternBag150();
  if (region == 1) return (GameRand() & 1) ? DrawAimPatternBag104() : DrawAimPatternBag150();
  return DrawAimPatternBag104();
}

}  // namespace wave_cars

using namespace wave_cars;

namespace {

// A slot of this stage (below the car count) whose car is wrecked and has
// left the screen at the bottom; -1 when there is none.
int FindSpentSlot() {
  const int count = std::clamp(GetEnemyCarCount(), 1, 8);
  for (int slot = 1; slot < count; ++slot) {
    EnnemyCar& car = EnnemyCars[slot];
    if (car.CheckWrecked() && car.widget.y > 1.2f) return slot;
  }
  return -1;
}

// A deployment runs inside another car's update: the caller's car stays current.
struct KeepCurrentEnemy {
  int saved = CurrentRun.currentEnemyIndex;
  ~KeepCurrentEnemy() { SetCurrentEnemyIndex(saved); }
};

void ExplodeBehindLead() {
  const EnnemyCar& lead = EnnemyCars[0];
  const float h = lead.widget.texture ? lead.widget.texture->scaledHeight : 0.0f;
  SpawnExplosion(lead.widget.x, lead.widget.y - GetRoadScroll() + 0.5f * h, 0.0f, 0.0f);
}

// A model-98 car into a slot mid-stage, startOffset screens nearer than an
// ordinary start (0 or -1). The car waits in world coordinates like a car of
// the stage's set-up: its arrival flags are cleared, and the road's scroll is
// added after the set-up, so the model-98 stretch of the start distance does
// not stretch the scroll too (that would put the car below the screen once the
// road has scrolled a few screens).
void DeployInto(int slot, float startOffset) {
  ResetEnemySlotFlags(slot);
  SpawnExtraCar(slot, startOffset, true, 6, 6);
  EnnemyCar& car = EnnemyCars[slot];
  const float scroll = GetRoadScroll();
  car.widget.y -= scroll;
  car.prevPosition[1] -= scroll;
  car.widget.FitBoxToTexture();
}

void RaiseEnemyCarCount(int count) {
  if (GetEnemyCarCount() < count) SetEnemyCarCount(count);
}

void CallReinforcement(int slot, float dx, bool heavy) {
  KeepCurrentEnemy keep;
  EnnemyCar& car = EnnemyCars[slot];
  if (car.CheckWrecked() && car.widget.y > 1.2f) {
    ResetEnemySlotFlags(slot);
    Seats s;
    s.mask = heavy ? 7 : 1;
    s.aim[2] = DrawAimPatternBag104();
    s.aim[1] = AimFromBag104Or150ByRegion(GetRegion(0));
    s.aim[0] = AimFromBag104Or150ByRegion(GetRegion(0));
    for (int& w : s.weapon) w = 4;
    const int dp = DrawDrivePatternBag39();
    SetUp(slot, EnnemyCars[0].widget.x + dx, -1.0f, 125.0f * 0.5f, 100.0f * 0.5f, s, dp, heavy ? 4 : 9);
    RaiseEnemyCarCount(slot + 1);
  } else {
    SetDrivePattern(&car.aiDriver, DrawDrivePatternBag39());
  }
}

}  // namespace

void SpawnExtraCar(int slot, float startOffset, bool model98, int groupA, int groupB) {
  if (slot < 0 || slot > 7) return;
  const int leadModel = EnnemyCars[0].model;
  // 1.
  int tier = std::max(0, GetRegion(1) - 1 - (GameRand() & 3));
  // Behind a special run or one of the last bosses the tier is 0 or 1.
  if (leadModel >= kPhredFelchModel) tier = GameRand() & 1;
  WaveFactors f = DrawWaveFactors(std::min(tier, 4));
  int dp = f.drivePattern;
  // 2.
  int model = DrawCarModel(true);
  for (int i = 0; i < 128; ++i) {
    const int group = GetDriverCharacterForModel(model);
    if (group != groupA && group != groupB) break;
    model = DrawCarModel(true);
  }
  if (model98) model = 98;
  // 3.
  Seats s;
  s.mask = OverrideSpecialMask(model, SeatMaskFor(model, f.gunners));
  ArmSeats(s, dp, false);
  // 4.
  const float x = WaveX(dp, false);
  float d = Random01() + startOffset + 3.0f;
  if (model == kEscortCarModel) d *= 1.5f;
  float hullFactor = f.hull * 0.75f;
  if (leadModel == kMechaCopModel) hullFactor *= 1.25f;
  const float hull = (model == kEscortCarModel ? 75.0f : 125.0f) * hullFactor;
  const float crew = 100.0f * f.crew * 0.75f;
  // 5.
  SetUp(slot, x, -d, hull, crew, s, dp, model);
}

// ---- Deployments and reinforcements ----

void DeployEscortCar(int slot) {
  if (slot < 1 || slot > 7) return;
  KeepCurrentEnemy keep;
  ExplodeBehindLead();
  // The slot joins the stage; cars already in it (a special run's seven) stay counted.
  RaiseEnemyCarCount(slot + 1);
  DeployInto(slot, 0.0f);
}

void DeployEscortCarAnySlot() {
  KeepCurrentEnemy keep;
  const int slot = FindSpentSlot();
  if (slot < 0) return;
  DeployInto(slot, 0.0f);
  ExplodeBehindLead();
}

void DeployCarAhead() {
  KeepCurrentEnemy keep;
  const int slot = FindSpentSlot();
  if (slot < 0) return;
  DeployInto(slot, -1.0f);
}

void DeployCarAtTopEdge() {
  KeepCurrentEnemy keep;
  const int slot = FindSpentSlot();
  if (slot < 0) return;
  DeployInto(slot, 0.0f);
}

void CallReinforcementSlot1(bool heavy) { CallReinforcement(1, -0.1f, heavy); }
void CallReinforcementSlot2(bool heavy) { CallReinforcement(2, 0.1f, heavy); }
