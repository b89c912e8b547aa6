// Hull and crew damage: the per-frame zone and seat rectangles, the hull rule with
// its factors, mounts and boss resistances, the crew rule with its immunities,
// armour, turret shield, traits and wound paint, the seat-module payouts, the
// wreck test and the registration of a wreck's crew, and the crew's resting pose.
#include <algorithm>
#include <cmath>

#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_observer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/render/paint_surface.h"
#include "trip/car_model_traits.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "effects/effects.h"
#include "cars/victims_list.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "cars/kill_register.h"
#include "trip/rect_overlaps.h"
#include "effects/bullets.h"
#include "tuning/tuning.h"
#include "trip/sound_names.h"

namespace {

bool IsAbsent(const Rect& r) { return r.left == 0.0f && r.top == 0.0f && r.right == 0.0f && r.bottom == 0.0f; }

// ---- Hit layout families ----

struct ZoneRow {
  float cx, cy, sw, sh;
};
struct SeatPoint {
  float sx, sy;
};
struct LayoutFamily {
  ZoneRow zones[4];
  SeatPoint seats[4];
};

constexpr ZoneRow kFirstZones[4] = {{-0.5f, -1.25f, 0.5f, 0.275f}, {0.5f, -1.25f, 0.5f, 0.275f},
                                    {-0.5f, 1.25f, 0.5f, 0.275f}, {0.5f, 1.25f, 0.5f, 0.275f}};
constexpr SeatPoint kFirstSeats[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
constexpr SeatPoint kBossSeats[4] = {{-0.1f, 0.2f}, {0.1f, 0.2f}, {-0.1f, 0.2f}, {0.1f, 0.2f}};

constexpr LayoutFamily Four(float s, float t, const SeatPoint (&seats)[4]) {
  return {{{-0.5f, -0.5f, s, t}, {0.5f, -0.5f, s, t}, {-0.5f, 0.5f, s, t}, {0.5f, 0.5f, s, t}},
          {seats[0], seats[1], seats[2], seats[3]}};
}
constexpr LayoutFamily WithFirstZones(const SeatPoint (&seats)[4]) {
  return {{kFirstZones[0], kFirstZones[1], kFirstZones[2], kFirstZones[3]}, {seats[0], seats[1], seats[2], seats[3]}};
}

constexpr SeatPoint kSeats28[4] = {{-0.1f, 0.2f}, {-0.1f, 0.2f}, {-0.1f, 0.2f}, {0.1f, 0.2f}};
constexpr SeatPoint kSeats32[4] = {{-0.1f, 0.2f}, {0.5f, -1.65f}, {0.0f, -0.4f}, {-0.4f, 1.0f}};
constexpr SeatPoint kSeatsZero[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
constexpr SeatPoint kSeats35[4] = {{-0.6f, -0.5f}, {0.6f, -0.5f}, {-0.6f, 0.5f}, {0.6f, 0.5f}};
constexpr SeatPoint kSeats99[4] = {{0, -0.5f}, {0, -0.5f}, {0, -0.5f}, {0, -0.5f}};
constexpr SeatPoint kSeats74[4] = {{-0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, -0.5f}};

constexpr LayoutFamily kFamilies[] = {
    /* 0 first */ WithFirstZones(kFirstSeats),
    /* 1 models 5.. */
    {{{-0.5f, -0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f, 0.5f}, {-0.5f, 1.25f, 0.5f, 0.275f}, {0.5f, 1.25f, 0.5f, 0.275f}},
     {{-0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}}},
    /* 2 models 43, 73, 108 */
    {{{-0.5f, -0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f, 0.5f}, {-0.5f, 1.25f, 0.5f, 0.275f}, {0.5f, 1.25f, 0.5f, 0.275f}},
     {{0.5f, 0.5f}, {-0.5f, 0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}}},
    /* 3 models 7, 8, 39, 51, 56 */
    {{{-0.5f, -1.25f, 0.5f, 0.275f}, {0.5f, -1.25f, 0.5f, 0.275f}, {-0.65f, 0.5f, 0.45f, 0.45f}, {0.65f, 0.5f, 0.45f, 0.45f}},
     {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.25f, 1.75f}, {0.25f, 1.75f}}},
    /* 4 models 9, 10 */
    {{{-0.5f, -1.5f, 0.5f, 0.25f}, {0.5f, -0.5f, 0.5f, 0.5f}, {-0.5f, 1.5f, 0.5f, 0.25f}, {0.5f, 0.5f, 0.5f, 0.5f}},
     {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {-0.5f, -0.5f}, {-0.5f, 0.5f}}},
    /* 5 models 11, 12 */
    {{{-0.5f, -1.25f, 0.5f, 0.25f}, {0.5f, -0.5f, 0.5f, 0.45f}, {-0.5f, 1.375f, 0.5f, 0.25f}, {0.5f, 1.375f, 0.5f, 0.25f}},
     {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}}},
    /* 6 turret cars */
    {{{-0.5f, -1.25f, 0.5f, 0.25f}, {0.5f, -1.25f, 0.5f, 0.25f}, {-0.5f, 0.5f, 0.5f, 0.125f}, {0.5f, 0.5f, 0.5f, 0.125f}},
     {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.0f, 1.25f}, {0.0f, 1.25f}}},
    /* 7 model 27 */ Four(0.4f, 0.4f, kBossSeats),
    /* 8 models 28.. */ Four(0.45f, 0.45f, kSeats28),
    /* 9 model 29 */ Four(0.225f, 0.225f, kBossSeats),
    /* 10 models 30.. */ Four(0.45f, 0.45f, kBossSeats),
    /* 11 model 31 */ Four(0.45f, 0.525f, kBossSeats),
    /* 12 model 32 */ Four(0.45f, 0.5f, kSeats32),
    /* 13 model 33 */ Four(0.45f, 0.45f, kSeatsZero),
    /* 14 models 35, 41, 72 */ WithFirstZones(kSeats35),
    /* 15 model 64 */
    {{{-0.5f, -1.0f, 0.5f, 0.275f}, {0.5f, -1.0f, 0.5f, 0.275f}, {-0.5f, 1.0f, 0.5f, 0.275f}, {0.5f, 1.0f, 0.5f, 0.275f}},
     {{0.0f, -0.25f}, {0, 0}, {0, 0}, {0, 0}}},
    /* 16 model 71 */
    {{{-0.5f, 1.25f, 0.5f, 0.275f}, {0.5f, 1.25f, 0.5f, 0.275f}, {-0.5f, -0.5f, 0.5f, 0.275f}, {0.5f, -0.5f, 0.5f, 0.275f}},
     {{-0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, -1.9f}, {0.5f, -1.9f}}},
    /* 17 model 74 */
    {{{-0.5f, -1.25f, 0.5f, 0.275f}, {0.5f, -0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}},
     {kSeats74[0], kSeats74[1], kSeats74[2], kSeats74[3]}},
    /* 18 models 85-89 */
    {{{-0.5f, -1.25f, 0.5f, 0.275f}, {0.5f, -1.25f, 0.5f, 0.275f}, {-0.5f, -1.25f, 0.5f, 0.275f}, {0.5f, -1.25f, 0.5f, 0.275f}},
     {kFirstSeats[0], kFirstSeats[1], kFirstSeats[2], kFirstSeats[3]}},
    /* 19 model 91 */
    {{{-0.5f, -1.5f, 0.5f, 0.25f}, {0.5f, -0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}},
     {kFirstSeats[0], kFirstSeats[1], kFirstSeats[2], kFirstSeats[3]}},
    /* 20 model 93 */
    {{{-0.5f, -0.5f, 0.5f, 0.275f}, {0.5f, -0.5f, 0.5f, 0.275f}, {-0.5f, 0.5f, 0.5f, 0.275f}, {0.5f, 0.5f, 0.5f, 0.275f}},
     {{-0.5f, -1.25f}, {0.5f, -1.25f}, {-0.5f, 1.25f}, {0.5f, 1.25f}}},
    /* 21 model 98 */ Four(0.5f, 0.5f, kSeatsZero),
    /* 22 model 99 */
    {{{-0.5f, 0.5f, 0.5f, 0.25f}, {0.5f, 0.5f, 0.5f, 0.25f}, {-0.5f, 1.5f, 0.5f, 0.25f}, {0.5f, 1.5f, 0.5f, 0.25f}},
     {kSeats99[0], kSeats99[1], kSeats99[2], kSeats99[3]}},
};

// The layout family of each model that has one of its own (the family's index
// in kFamilies); every other model has the first.
struct ModelLayout {
  int model;
  int family;
};
constexpr ModelLayout kModelLayouts[] = {
    {5, 1}, {kMuscleCarModel, 1}, {23, 1}, {kRigidickModel, 1}, {kAssholoffModel, 1}, {kHearseModel, 1},
    {kRageWagonModel, 1}, {kGothCoupeModel, 1},
    {kMaxMelModel, 2}, {kLogTruckModel, 2}, {kSleazyRidersModel, 2},
    {7, 3}, {kArmoredTruckModel, 3}, {kChuckBorisModel, 3}, {kFlameWagonModel, 3}, {kAmbulanceModel, 3},
    {9, 4}, {kRocketCarModel, 4},
    {11, 5}, {kHarvesterModel, 5},
    {kTurretCarModel, 6}, {18, 6}, {19, 6}, {20, 6}, {21, 6}, {26, 6}, {kTurretCruiserModel, 6},
    {kBuzzsawCruiserModel, 6}, {kSaucerCarModel, 6},
    {kSawGroupiesModel, 7},
    {kTankGroupiesModel, 8}, {kTankModel, 8}, {kMechaVrellModel, 8}, {80, 8}, {81, 8}, {82, 8}, {83, 8}, {84, 8},
    {92, 8},
    {kRoadTrainModel, 9},
    {kSpaceGroupieModel, 10}, {kPhredFelchModel, 10}, {kPrizePigModel, 10}, {kMechaCopModel, 10},
    {kV666Model, 10}, {kBigMamaModel, 10}, {kWormyModel, 10},
    {kBrainGroupieModel, 11},
    {kLandcruiserGroupiesModel, 12},
    {kPella5Model, 13},
    {kClownsModel, 14}, {kKinkyWinkyModel, 14}, {kBlackCoupeModel, 14},
    {kHorseTrailerModel, 15},
    {kWarRigModel, 16},
    {kShieldCarModel, 17},
    {85, 18}, {86, 18}, {87, 18}, {88, 18}, {89, 18},
    {91, 19},
    {93, 20},
    {kEscortCarModel, 21},
    {kLootCarModel, 22},
};

int LayoutFamilyOf(int m) {
  for (const ModelLayout& row : kModelLayouts)
    if (row.model == m) return row.family;
  return 0;
}

// ---- Attackers ----

bool IsPlayerSideSource(const AI* source) {
  if (source == nullptr) return false;
  if (source->kind == kEntityPlayerCar) return true;
  if (source->kind == kEntityBullets) return static_cast<const Bullets*>(source)->shooterSide == 0;
  return false;
}

// The enemy car behind an attacker: the car itself or the owner of its projectile.
const CarTemplate* AttackingEnemyCar(const AI* source) {
  if (source == nullptr) return nullptr;
  if (source->kind == kEntityEnnemyCar) return static_cast<const CarTemplate*>(source);
  if (source->kind == kEntityBullets) {
    const AI* owner = static_cast<const Bullets*>(source)->ownerCar;
    if (owner && owner->kind == kEntityEnnemyCar) return static_cast<const CarTemplate*>(owner);
  }
  return nullptr;
}

// The player's x0.9 against the four named drivers, each with its own perk.
float DriverPerkFactor(const AI* source) {
  const CarTemplate* car = AttackingEnemyCar(source);
  if (car == nullptr) return 1.0f;
  int flag = -1;
  switch (GetDriverCharacterForModel(car->model)) {
    case 18: flag = 4; break;
    case 20: flag = 5; break;
    case 19: flag = 6; break;
    case 21: flag = 7; break;
    default: return 1.0f;
  }
  return PlayerCarObject.perks[flag] ? 0.9f : 1.0f;
}

bool IsSmallMountModel(int m) { return CarModelTraitsOf(m).smallMounts; }

bool IsCurrentEnemyGate1Closed() { return IsEnemyBurstGateClosed(GetCurrentEnemyCar(), 1); }

// The player models with a melee bias against the current enemy car: the
// wrestling rig's melee hits land half as hard again and its other hits at
// half; the army jeep's the other way round.
bool HasMeleeBias(int playerModel) { return playerModel == kWrestlingRigModel || playerModel == kArmyJeepModel; }

float MeleeBiasFactor(int playerModel, bool melee) {
  if (playerModel == kWrestlingRigModel) return melee ? 1.5f : 0.5f;
  return melee ? 0.5f : 1.5f;
}

// The shield car's special passes hits on the player's car back to the current
// enemy car. Not while that car is the space groupie: it reflects hits from the
// player's car, so the two would hand one hit back and forth without end.
bool PassesHitsBack(const CarTemplate& car, const CarTemplate* current) {
  return car.model == kShieldCarModel && car.specialActive && current->model != kSpaceGroupieModel;
}

float WrapAngle(float a) {
  a = std::fmod(a, kTwoPi);
  if (a < 0.0f) a += kTwoPi;
  return a;
}

}  // namespace

// ---- Layout ----

void CarTemplate::UpdateHitLayout() {
  touching = 0;
  const LayoutFamily& f = kFamilies[LayoutFamilyOf(model)];
  const TextureRecord* t = widget.texture;
  const float W = t ? t->scaledWidth : 0.0f, H = t ? t->scaledHeight : 0.0f;
  const float x = widget.x, Y = widget.y - GetRoadScroll();
  for (int i = 0; i < 4; ++i) {
    const ZoneRow& z = f.zones[i];
    const float w = W * z.sw, h = H * z.sh;
    const float cx = x + z.cx * w, cy = Y + z.cy * h;
    hull.zoneRect[i] = {cx - w * 0.5f, cy - h * 0.5f, cx + w * 0.5f, cy + h * 0.5f};
  }
  const float B = model == kLootCarModel ? W : W * 0.5f;
  const float C = model == kLootCarModel ? H * 0.5f : H * 0.2f;
  for (int i = 0; i < 4; ++i) {
    float shift = 0.0f;
    if (IsTurretSeat(i)) {
      const int weapon = seat[i] ? seat[i]->weapon : kNoWeapon;
      if (weapon == kSideGuns || builtInWeapon == kSideGuns) shift = sideFlag ? B * 0.5f : -B * 0.5f;
    }
    const float cx = x + f.seats[i].sx * B + shift, cy = Y + f.seats[i].sy * C;
    float hw = model == kRoadTrainModel ? B * 0.125f : B * 0.5f;
    float hh = C * 0.5f;
    if (model == kPella5Model) hw = hh = 0.0f;
    seats.seatRect[i] = {cx - hw, cy - hh, cx + hw, cy + hh};
  }
}

// ---- Hull damage ----

bool CarTemplate::TakeDamage(const Rect* rect, float amount, uint8_t melee, AI* source, uint8_t effects, int weaponKind) {
  const int m = model;
  PlayerCar& player = PlayerCarObject;
  EnemyCarRecord* current = GetCurrentEnemyCar();
  const bool isPlayer = IsPlayerCar();

  // 1. Special weapons against bosses.
  if (Between(weaponKind, 53, 60) && IsBossOrSpecialRunModel(m))
    amount *= kSpecialWeaponDamageFactor();

  // 2. Special-run models.
  if (CarModelTraitsOf(m).bladeMounts && kind == kEntityEnnemyCar &&
      GetEnemyDriverLevel(static_cast<const EnemyCarRecord*>(this)) < 1.0f)
    return true;
  if (melee) {
    if (m == kPhredFelchModel) amount *= 0.75f;
    else if (m == kPrizePigModel || m == kMechaCopModel) amount *= 0.5f;
    else if (m == kV666Model) amount *= 0.25f;
  } else if (m == kV666Model && !effects) {
    amount *= 0.25f;
  }

  // 3. Side factors.
  if (isPlayer) {
    amount *= 0.666f;
  } else if (!melee) {
    amount *= 1.1f;
    if (player.perks[2]) amount *= 1.1f;
  } else if (player.perks[3]) {
    amount *= 1.1f;
  }
  if (player.perks[1]) amount *= isPlayer ? 0.9f : 1.1f;

  // 4. Special relations.
  if (this == current) {
    if (HasMeleeBias(player.model)) {
      amount *= MeleeBiasFactor(player.model, melee);
    } else if (m == kSpaceGroupieModel && IsCurrentEnemyGate1Closed() && player.IsSelfOrCrew(source)) {
      player.DamageCrew(rect, amount, this, melee, 0, kNoWeapon);
      player.TakeDamage(rect, amount, melee, this, 1, kNoWeapon);
    }
  } else if (isPlayer) {
    if (IsStageOver()) return false;
    if (PassesHitsBack(*this, current)) {
      if (current->IsSelfOrCrew(source)) {
        current->TakeDamage(rect, amount, melee, this, 1, kNoWeapon);
        current->DamageCrew(rect, amount, this, melee, 0, kNoWeapon);
      }
      return false;
    }
    amount *= DriverPerkFactor(source);
  }

  // 5. Wrecks and the boss's guarded moments.
  if (CheckWrecked()) return false;
  if (m == kSpaceGroupieModel && melee && IsCurrentEnemyGate1Closed()) return false;

  // 6. Zones and their mounts.
  if (rect == nullptr) return false;
  bool taken = false;
  const int zoneCount = CarModelTraitsOf(m).backSeatsFaceBack ? 2 : 4;
  int zonesHit = 0;
  for (int i = 0; i < zoneCount; ++i) {
    if (!(hull.Zone(i) > 0.0f) || !RectOverlaps(hull.zoneRect[i], *rect)) continue;
    if (m == kLootCarModel && zonesHit >= 2) continue;
    ++zonesHit;
    if (!melee && m == kIronCoffinModel) PaintFlashSpecks(*rect);
    if (HitZone(i, amount, melee ? MountHit::kMeleeWeapon : MountHit::kWeapon)) {
      const Rect& z = hull.zoneRect[i];
      if (m == kWormyModel) {
        const float bx = z.left + Random01() * (z.right - z.left);
        const float by = z.top + Random01() * (z.bottom - z.top);
        SpawnBloodBurstB(bx, by, 0.0f, -0.75f);
      } else if (effects) {
        const bool rearOnly = m == kTankGroupiesModel || m == kLandcruiserGroupiesModel || m == kTankModel ||
                              m == kMechaVrellModel || m >= kBigMamaModel;
        if ((!rearOnly || i >= 2) && Random01() <= 0.5f) {
          const float zw = z.right - z.left, zh = z.bottom - z.top;
          const float zcx = (z.left + z.right) * 0.5f, zcy = (z.top + z.bottom) * 0.5f;
          const float r1 = Random01();
          const float r2 = Random01();
          const float dx = (r1 - 0.5f) * zw * 0.75f + zcx - widget.x;
          const float dy = (r2 - 0.5f) * zh * 0.75f + zcy - (widget.y - GetRoadScroll());
          SpawnHullShard(this, dx, dy, 1);
        }
      }
    }
    if (hull.Zone(i) <= 0.0f && kind == kEntityEnnemyCar && IsPlayerSideSource(source)) {
      const int cm = current->model;
      const bool guard = GetEnemyDrivePattern(current) != kMirrorCarPattern && !CarModelTraitsOf(cm).paysNoBounty;
      if (cm == kEscortCarModel) {
        const CarTemplate* lead = GetCarSlot(0);
        if (!(lead && lead->model == kBigMamaModel)) PlayerCarObject.seats.PaySeatModuleKinds(21, current, false);
      } else if (guard) {
        PlayerCarObject.seats.PaySeatModuleKinds(5, this, true);
      }
      if (guard) PlayerCarObject.seats.PaySeatModuleKinds(melee ? 9 : 13, this, true);
    }
    taken = true;
  }
  return taken;
}

// ---- Crew damage ----

namespace {

// The crews a hit on the car never reaches: under a roof, inside the road
// train or a gun vehicle, in the escort car or in a special-run car.
bool IsCrewOutOfReach(int m) {
  const CarModelTraits& t = CarModelTraitsOf(m);
  return t.roofOverCrew || m == kRoadTrainModel || t.gunVehicle || m == kEscortCarModel || t.specialRun;
}

// The side factors of a crew hit: the player's perks against an enemy crew,
// the spare-weapon flags of the player's car and his crew perk.
float ScaleCrewHitBySide(float amount, uint8_t melee, bool isPlayer) {
  const PlayerCar& player = PlayerCarObject;
  if (!isPlayer && ((melee && player.perks[3]) || (!melee && player.perks[2]))) amount *= 1.1f;
  const int flags = player.GetSpareWeaponFlags() & 3;
  if (isPlayer)
    amount *= flags == 0 ? 0.5f : flags == 3 ? 0.666f : 0.6f;
  else
    amount *= flags == 0 ? 1.75f : flags == 3 ? 1.45f : 1.55f;
  if (player.perks[0]) amount *= isPlayer ? 0.9f : 1.1f;
  return amount;
}

// What a crew hit needs beyond its amount, for the steps that follow it to
// each seat.
struct CrewHit {
  CarTemplate& car;
  const Rect& rect;
  AI* source;
  uint8_t melee;
  uint8_t quiet;
  int weaponKind;
  EnemyCarRecord* current;  // the current enemy car when the hit began
  bool isPlayer;
};

// The relations between the player's car and the current enemy car: a member
// of the player's crew striking from the seat whose spare weapon backs his
// kind of blow, the player models with a melee bias, and the shield car
// passing hits on the player's crew back. False when the hit ends here.
bool ApplyCrewHitRelations(CarTemplate& car, EnemyCarRecord* current, const Rect* rect, float* amount, AI* source,
                           uint8_t melee, uint8_t quiet) {
  const PlayerCar& player = PlayerCarObject;
  if (&car == current) {
    if (source != nullptr)
      for (int s = 0; s < 4; ++s) {
        if (player.seat[s] != source) continue;
        const Passenger* own = car.seat[s];
        if (own && own->spareWeapon == (melee ? 48 : 44)) *amount *= 1.2f;
        break;
      }
    if (HasMeleeBias(player.model)) *amount *= MeleeBiasFactor(player.model, melee);
  } else if (car.IsPlayerCar()) {
    if (IsStageOver()) return false;
    if (PassesHitsBack(car, current)) {
      if (current->IsSelfOrCrew(source)) {
        current->DamageCrew(rect, *amount, &car, melee, quiet, kNoWeapon);
        current->TakeDamage(rect, *amount, melee, &car, 1, kNoWeapon);
      }
      return false;
    }
    *amount *= DriverPerkFactor(source);
  }
  return true;
}

// The armour of the armoured models: the first seat the hit reaches decides;
// while armour is left, it takes the hit in place of the crew.
bool ArmourTakesCrewHit(CarTemplate& car, const Rect& rect, float amount) {
  if (!CarModelTraitsOf(car.model).armouredSeats) return false;
  for (int i = 0; i < 4; ++i) {
    if (!RectOverlaps(car.seats.seatRect[i], rect)) continue;
    if (car.hull.Armour() > 0.0f) {
      car.hull.DamageArmour(amount);
      return true;
    }
    break;
  }
  return false;
}

// Weapon 56 tints the member it strikes a random colour.
void TintStruckMember(Passenger* member) {
  member->widget.addColour[0] = Random01();
  member->widget.addColour[1] = Random01();
  member->widget.addColour[2] = Random01();
}

// Whether the turret gunner's shield covers him from the hit: it covers a
// quarter turn either side of his facing (turned about for side guns),
// measured the short way round the circle.
bool TurretShieldCovers(const CarTemplate& car, const Passenger& member, const Rect& rect, int i) {
  const float hitCx = (rect.left + rect.right) * 0.5f, hitCy = (rect.top + rect.bottom) * 0.5f;
  const Rect& sr = car.seats.seatRect[i];
  const float a = WrapAngle(HeadingAlong(hitCx - (sr.left + sr.right) * 0.5f, hitCy - (sr.top + sr.bottom) * 0.5f));
  float f = member.GetHeading();
  if (member.weapon == kSideGuns || car.builtInWeapon == kSideGuns) f += car.sideFlag ? -kPi : kPi;
  f = WrapAngle(f);
  float d = std::fabs(a - f);
  d = std::min(d, kTwoPi - d);
  return d < kPi * 0.5f;
}

// A blow from a crew member weighs the attacker's strength (melee) or aim
// against the struck member's toughness or nimbleness.
float ScaleByCrewTraits(float hit, const Passenger& attacker, const Passenger& member, uint8_t melee) {
  float w, v;
  if (melee) {
    w = (attacker.GetTrait(2) + attacker.stats[2]) * 0.25f + 1.0f;
    v = static_cast<float>(member.GetTrait(0) + member.stats[0]);
  } else {
    w = (attacker.GetTrait(1) + attacker.stats[1]) * 0.25f + 1.0f;
    v = static_cast<float>(member.GetTrait(3) + member.stats[3]);
  }
  return std::max(0.0f, (1.25f - v * 0.25f) * w * hit);
}

// The pixel of the wound surface at (x, y), or none past its edge.
uint32_t* WoundPixel(PaintSurface* wound, int x, int y) {
  if (x >= wound->pixelWidth || y >= wound->pixelHeight) return nullptr;
  return &wound->pixels[static_cast<size_t>(y) * wound->pixelWidth + x];
}

// The iron coffin's crew take grey specks, more for a harder hit.
void SpeckWound(PaintSurface* wound, int sw, int sh, float hit) {
  const int n = std::clamp(static_cast<int>(hit * 32.0f), 1, 16);
  for (int k = 0; k < n; ++k) {
    const int x = GameRand() % sw;
    const int y = GameRand() % sh;
    if (uint32_t* p = WoundPixel(wound, x, y)) *p = std::min<uint32_t>((*p & 0xFF) + 32u, 255u) * 0x01010101u;
  }
}

// Any other crew member reddens by the share of health he has lost. A member
// without a positive maximum paints no wounds rather than dividing by zero.
void ReddenWound(PaintSurface* wound, int sw, int sh, Passenger* member) {
  member->previousHealth = member->health;
  const float lost = member->maxHealth > 0.0f ? 1.0f - member->health / member->maxHealth : 0.0f;
  const int n = std::clamp(static_cast<int>(lost * 32.0f), 0, 32);
  for (int k = 0; k < n; ++k) {
    const int x = GameRand() % sw;
    const int y = GameRand() % sh;
    if (uint32_t* p = WoundPixel(wound, x, y)) {
      uint32_t g = (*p >> 8) & 0xFF, b = *p & 0xFF;
      if (g > 64) g >>= 1;
      if (b > 64) b >>= 1;
      *p = 0xFFFF0000u | (g << 8) | b;
    }
  }
}

// The wound paint on the member's surface, at random pixels of his sprite.
void PaintWound(int model, Passenger* member, const TextureRecord* sprite, float hit) {
  PaintSurface* wound = member->woundSurface;
  if (!(wound && wound->texture && wound->pixels && sprite && sprite->width > 0 && sprite->height > 0)) return;
  if (model == kIronCoffinModel)
    SpeckWound(wound, sprite->width, sprite->height, hit);
  else
    ReddenWound(wound, sprite->width, sprite->height, member);
  wound->dirty = 1;
}

// The dungeon van's hull feeds on its crew's wounds, now and then with a burst
// at a zone.
void RepairHullFromCrewHit(CarTemplate& car, float hit) {
  for (int j = 0; j < 4; ++j) {
    car.hull.RepairZone(j, kModel66HullGainFactor() * hit, HullCap::kMax);
    if ((GameRand() & 15) == 0) SpawnSeatBurst(&car, car.hull.zoneRect[j]);
  }
}

// The wound level the player's seat shows, by the hit per second; a heavier
// level now and then shows one lighter.
void SetPlayerWoundLevel(CarTemplate& car, int i, float hit) {
  const float w = hit * 60.0f;
  int level = w >= kWoundLevelHeavy() ? 4 : w >= kWoundLevelMedium() ? 3 : w >= kWoundLevelLight() ? 2 : 1;
  if (level >= 2 && (GameRand() & 15) == 15) --level;
  static_cast<PlayerCar&>(car).seatWords[i] = level;
}

// The member dies: his cry, and for an enemy crew the arcade event, the
// Dildora's explosion and the seat modules' payouts.
void KillCrewMember(const CrewHit& h, Passenger* member) {
  CarTemplate& car = h.car;
  const int m = car.model;
  member->dead = 1;
  if (!car.OnCrewMemberKilled(member))
    PlaySound(kFirstDyingCrySound + (GameRand() & (kDyingCrySoundCount - 1)), &car);
  if (car.kind != kEntityEnnemyCar || CarModelTraitsOf(m).launchStock) return;
  if (GetGameType() == 1) OnArcadeCrewKill();
  if (m == kDildoraModel) SpawnExplosion(member->widget.x, member->widget.y - GetRoadScroll(), 0.0f, 0.0f);
  const bool mirror = GetEnemyDrivePattern(h.current) == kMirrorCarPattern;
  if (!mirror && h.current->model != kClownsModel) PlayerCarObject.seats.PaySeatModuleKinds(25, member, true);
  if (!mirror && !CarModelTraitsOf(h.current->model).launchStock)
    PlayerCarObject.seats.PaySeatModuleKinds(h.melee ? 29 : 33, member, true);
}

// A living member bleeds where he was struck, about his sprite (the iron
// coffin's crew with the other burst), with the car's hurt sound; not for a
// quiet hit.
void SplashCrewBlood(const CrewHit& h, const Passenger* member, const TextureRecord* sprite) {
  float bx = member->widget.x + (member->stateBytes[0] ? member->aimAngles[1] : 0.0f);
  float by = member->widget.y - GetRoadScroll();
  if (sprite) {
    bx += (Random01() - 0.5f) * 0.5f * sprite->scaledWidth;
    by += (Random01() - 0.5f) * 0.5f * sprite->scaledHeight;
  }
  if (h.quiet) return;
  if (h.car.model == kIronCoffinModel)
    SpawnBloodBurstB(bx, by, 0.0f, -0.75f);
  else
    SpawnBloodBurstA(bx, by, 0.0f, -0.75f);
  h.car.PlayCrewHitSound();
}

// The hit reaches the member in seat i, if the seat is in the hit: a seat's
// mount shield, the turret shield and the crews' traits come first, then the
// wound, the health lost and what follows from it.
void HitCrewSeat(const CrewHit& h, int i, float amount) {
  CarTemplate& car = h.car;
  const int m = car.model;
  Passenger* member = car.seat[i];
  if (member == nullptr || IsAbsent(car.seats.seatRect[i]) || IsAbsent(h.rect) ||
      !RectOverlaps(car.seats.seatRect[i], h.rect))
    return;
  float hit = amount;
  if (IsSmallMountModel(m) && car.mounts.Shields(4 + i)) {
    car.mounts.TakeHit(4 + i, hit, h.melee ? MountHit::kMeleeWeapon : MountHit::kWeapon);
    return;
  }
  if (!member->active || member->dead) return;
  if (h.weaponKind == 56) TintStruckMember(member);
  if (h.source != nullptr) {
    if (i == 2 && car.IsTurretSeat(2) && TurretShieldCovers(car, *member, h.rect, i)) return;
    if (h.source->kind == kEntityPassenger)
      hit = ScaleByCrewTraits(hit, *static_cast<const Passenger*>(h.source), *member, h.melee);
  }
  const TextureRecord* sprite = member->widget.texture;
  PaintWound(m, member, sprite, hit);
  member->remains = h.melee;
  member->lastHitWeapon = h.weaponKind;
  if (member->spareWeapon == (h.melee ? 43 : 42)) hit *= 0.6f;
  member->health -= hit;
  if (m == kDungeonVanModel) RepairHullFromCrewHit(car, hit);
  if (h.isPlayer) SetPlayerWoundLevel(car, i, hit);
  if (member->health <= 0.0f)
    KillCrewMember(h, member);
  else if ((GameRand() & 3) == 0)
    SplashCrewBlood(h, member, sprite);
}

}  // namespace

void CarTemplate::DamageCrew(const Rect* rect, float amount, AI* source, uint8_t melee, uint8_t quiet, int weaponKind) {
  const int m = model;
  EnemyCarRecord* current = GetCurrentEnemyCar();
  const bool isPlayer = IsPlayerCar();

  if (CarModelTraitsOf(m).crewImmune || m == 94) return;
  if (m == kTutorialCarModel && GetStageNumber() < 2) amount *= 0.25f;
  amount = ScaleCrewHitBySide(amount, melee, isPlayer);
  if (!ApplyCrewHitRelations(*this, current, rect, &amount, source, melee, quiet)) return;
  if (rect == nullptr) return;
  if (ArmourTakesCrewHit(*this, *rect, amount)) return;
  if (IsCrewOutOfReach(m)) return;

  const CrewHit hit{*this, *rect, source, melee, quiet, weaponKind, current, isPlayer};
  for (int i = 0; i < 4; ++i) HitCrewSeat(hit, i, amount);
}

// ---- Wreck test and crew ----

bool CarTemplate::IsCrewAllOut() const {
  for (int i = 0; i < 4; ++i) {
    const Passenger* member = seat[i];
    if (member == nullptr || member->dead || !member->active || !(member->health > 0.0f)) continue;
    if (IsTurretSeat(i)) continue;
    if (model != 93 && (IsModel71RearSeat(i) || IsPassiveRearSeat(i))) continue;
    return false;
  }
  return true;
}

bool CarTemplate::CheckWrecked() {
  auto wreck = [this]() {
    hull.Wreck();
    return true;
  };
  auto hold = [this]() {
    hull.HoldZonesAtLeast(0.01f);
    return false;
  };
  if (model == kLootCarModel) {
    if (IsCrewAllOut()) return wreck();
    if (widget.y <= 1.0f) return hold();
  } else if (model == kJalopyModel) {
    if (IsCrewAllOut()) return wreck();
    const float H = widget.texture ? widget.texture->scaledHeight : 0.0f;
    if (widget.y + H * 0.5f > 0.0f && widget.y - H * 0.5f < 1.0f) return hold();
  }
  if (hull.AnyZoneGone()) return wreck();
  return false;
}

void CarTemplate::RegisterWreckedCrew() {
  for (Passenger* member : seat) {
    if (member == nullptr || !member->active || member->counted) continue;
    if (kind == kEntityPlayerCar) {
      RegisterKill(7, member);
      AddVictim(member->firstName, member->secondName, 7);
    } else if (kind == kEntityEnnemyCar) {
      AddCrewVictim(member);
      if (CrewKillScores(model, member->seatNumber)) RegisterKill(3, member);
      if (model == kMysteryVanModel)
        for (int k = 0; k < 4; ++k) RegisterKill(3, this);
    }
    member->counted = 1;
  }
}

// ---- Small hit and crew tests ----

bool CarTemplate::ContainsPointScaled(float px, float py, float scale) const {
  const TextureRecord* t = widget.texture;
  const float hw = t ? t->scaledWidth * scale * 0.5f : 0.0f, hh = t ? t->scaledHeight * scale * 0.5f : 0.0f;
  if (hw == 0.0f && hh == 0.0f) return false;
  const float Y = widget.y - GetRoadScroll();
  return px >= widget.x - hw && px <= widget.x + hw && py >= Y - hh && py <= Y + hh;
}

bool CarTemplate::HitTestPointScaled(float px, float py, float scale) const {
  return ContainsPointScaled(px, py, scale) && IsPointOnCar(px, py);
}

bool CarTemplate::IsModel11or12() const {
  return model == 11 || model == kHarvesterModel || ((model == 9 || model == kRocketCarModel) && seat[0] && seat[0]->character == 35);
}

bool CarTemplate::HasMannedTurretBlade() const {
  const Passenger* member = seat[2];
  if (member == nullptr || !member->active || member->dead) return false;
  return (builtInWeapon == kTurretBlade || member->weapon == kTurretBlade) && IsTurretSeat(2);
}

bool CarTemplate::IsWeapon57Ready() {
  if (CheckWrecked()) return false;
  for (int s = 1; s < 4; ++s) {
    const Passenger* member = seat[s];
    if (member == nullptr || !member->active || member->character == kEmptySeatCharacter || member->weapon != 57 ||
        !(member->health > 0.0f) || member->dead)
      continue;
    if (weaponJamTimer != 0.0f) return false;
    if (member->seatNumber == s) return true;
  }
  return false;
}

int CarTemplate::FindWeapon57Seat() {
  if (CheckWrecked()) return -1;
  for (int s = 0; s < 4; ++s) {
    const Passenger* member = seat[s];
    if (member && member->active && member->character != kEmptySeatCharacter && member->weapon == 57 && !member->dead)
      return s;
  }
  return -1;
}

void CarTemplate::BurstDebrisTwice() {
  BurstDebris();
  BurstDebris();
}

void CarTemplate::PlayCrewHitSound() {
  if (model == kLootCarModel)
    PlayReactionSound();
  else
    PlaySound(kFirstHurtSound + (GameRand() & 1), this);
}

void CarTemplate::ResetCrewPose(Passenger* member, int s) {
  if (member == nullptr) return;
  const int m = model;
  if (CarModelTraitsOf(m).bossPhases) return;
  const float dt = GetFrameTime();
  const float T = GetGameTime();
  if (!IsTurretSeat(s)) {
    const bool rearFacing = CarModelTraitsOf(m).backSeatsFaceBack && (s == 2 || s == 3);
    member->SetHeading(rearFacing ? kPi : 0.0f);
  }
  switch (member->weapon) {
    case 58:
      member->aimAngles[0] = 0.0f;
      member->weaponTimer = 0.0f;
      member->aimAngles[1] = Lerp(member->aimAngles[1], 0.0f, kWeapon58TurnRate() * dt);
      member->stateBytes[0] = 0;
      if (!member->dead && member->health > 0.0f)
        member->FaceDirection(member->widget.x <= widget.x ? 1.0f : -1.0f, 0.0f);
      break;
    case 59:
      member->aimAngles[1] = Lerp(member->aimAngles[1], 0.0f, 4.0f * dt);
      break;
    case 60: {
      member->widget.texture = GetCharacterSprite(11, member->character, member);
      const float a = T * 0.333f;
      const float target = (std::sin(a) + std::cos(5.0f * a - std::sin(1.5f * a))) * kTwoPi;
      const float k = std::min(std::fabs((std::cos(-0.5f * T) - std::sin(0.333f * T)) * std::sin(0.123f * T)) + 0.666f,
                               1.0f) *
                      0.25f * kWeapon60SwayAmount();
      member->extra[2] = Lerp(member->extra[2], target, kWeapon60SwayRate() * dt);
      float vx, vy;
      AngleToVector(&vx, &vy, member->extra[2]);
      member->extra[0] = k * 0.25f * vx;
      member->extra[1] = k * 1.6f;
      break;
    }
    default:
      break;
  }
}

void OnArcadeCrewKill() { NoteGameEvent("ArcadeCrewKill"); }
