// The enemy car's set-up for a wave: model upgrades, looks, crew characters and
// weapons, model specials, region rules and the special drivers.
#include <algorithm>
#include <cmath>

#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "engine/render/paint_surface.h"
#include "trip/car_model_traits.h"
#include "cars/cars.h"
#include "enemies/crew_gunner.h"
#include "enemies/enemy_car.h"
#include "cars/car_objects.h"
#include "trip/car_model_decks.h"
#include "trip/shuffle_bags.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "enemies/enemy_driver.h"
#include "enemies/enemy_setup.h"
#include "cars/vehicle_texture_bank.h"
#include "trip/encounter_state.h"
#include "tuning/tuning.h"

namespace {

bool Chance(float p) { return Random01() < p; }

constexpr int kOtherSlotLaunchStockCap = 25;

// The stage of the lead car's last launch-stock roll (one for the program).
struct LaunchStock {
  int launchStockStage = -1;
};
StateRecord<LaunchStock> g_launchStock;

// ---- Upgrade table: the elite car and the lead car a wave car may turn into.
// The elite cars (80-84) and lead cars (85-89) are region cars of their own. ----
struct Upgrade {
  int elite = -1;  // -1: none
  bool eliteGroup84 = false;
  int lead = -1;
  bool leadGroup89 = false;
};

struct UpgradeRow {
  int model;
  Upgrade upgrade;
};

constexpr UpgradeRow kUpgrades[] = {
    {1, {80, false, 85, false}},  {13, {80, false, 85, false}}, {52, {80, false, 85, false}},
    {2, {81, false, 86, false}},  {14, {81, false, 86, false}}, {53, {81, false, 86, false}},
    {3, {82, false, 87, false}},  {15, {82, false, 87, false}}, {54, {82, false, 87, false}},
    {4, {83, false, 88, false}},  {16, {83, false, 88, false}}, {55, {83, false, 88, false}},
    {22, {84, true, 89, true}},   {23, {84, true, 89, true}},   {24, {84, true, 89, true}},
    // The late small cars have no elite, only a lead car.
    {76, {-1, false, 85, false}}, {77, {-1, false, 86, false}}, {78, {-1, false, 87, false}},
    {79, {-1, false, 88, false}},
};

Upgrade UpgradeFor(int model) {
  for (const UpgradeRow& row : kUpgrades)
    if (row.model == model) return row.upgrade;
  return {};
}

// ---- Look table: look number (-1 none), hull texture index, whole 128x256 copy ----
struct Look {
  int look = -1;
  int hullIndex = 0;
  bool fixedSize = false;
};

// Each model has four hull pictures, one per damage level, from 4 x model on.
constexpr int kHullPicturesPerModel = 4;

// The region cars, the named drivers and special cars but Kinky Winky, the
// Iron Coffin and the failed Quillo: look 0, their own hull pictures copied
// whole at 128x256. (The player's own cars from the ambulance on have no look
// here.)
bool HasPlainLook(int m) {
  return Between(m, kFamilySedanModel, kSawGroupiesModel - 1) || m == kIronCoffinModel ||
         Between(m, kRigidickModel, kCommandatorModel) || Between(m, kAssholoffModel, kAmbulanceModel - 1) ||
         Between(m, kTutorialCarModel, kEscortCarModel - 1) || m == kFailedQuilloModel;
}

// The cars with a look of their own, sized by the look's picture, and the
// model whose hull pictures they take.
struct LookRow {
  int model;
  int look;
  int hullModel;
};

constexpr LookRow kOwnLooks[] = {
    {kSawGroupiesModel, 1, kSawGroupiesModel},
    {kTankGroupiesModel, 2, kTankGroupiesModel},
    {kLootCarModel, 2, kLootCarModel},
    {kRoadTrainModel, 3, kRoadTrainModel},
    {kSpaceGroupieModel, 4, kSpaceGroupieModel},
    {kBrainGroupieModel, 2, kBrainGroupieModel},
    {kLandcruiserGroupiesModel, 5, kLandcruiserGroupiesModel},
    {kPella5Model, 6, kPella5Model},
    {kClownsModel, 7, kClownsModel},
    {kKinkyWinkyModel, 7, kKinkyWinkyModel},
    {kEscortCarModel, 8, kEscortCarModel},
    {kPhredFelchModel, 4, kPhredFelchModel},
    {kPrizePigModel, 4, kPrizePigModel},
    {kBigMamaModel, 4, kBigMamaModel},
    {kWormyModel, 4, kWormyModel},
    {kMechaCopModel, 4, kPhredFelchModel},  // the Mecha Cop wears Phred Felch's hull pictures
    {kV666Model, 9, kV666Model},
    {kSleazyRidersModel, 8, kSleazyRidersModel},
};

Look LookFor(int m) {
  if (HasPlainLook(m)) return {0, kHullPicturesPerModel * m, true};
  for (const LookRow& row : kOwnLooks)
    if (row.model == m) return {row.look, kHullPicturesPerModel * row.hullModel, false};
  return {};
}

// ---- Crew character table ----

// The crews' characters by the gang or kind the victims list files them under.
constexpr int kRoute666PatrolCrew = 18;
constexpr int kTrailerParkPatrolCrew = 19;
constexpr int kEastmoronBaptistsCrew = 20;
constexpr int kAryanRoadkillersCrew = 21;
constexpr int kGroupiesCrew = 22;
constexpr int kGeekCrew = 33;    // the special-weapon crews
constexpr int kFurendCrew = 34;  // the special drivers with a mascot name
constexpr int kAlienCrew = 35;   // the special drivers who mimic other crews

// Returned by CrewCharacterFor where the records' characters stay as they are.
constexpr int kKeepCharacter = -1;
bool KeepsCharacter(int c) { return c < 0; }

struct CrewRow {
  int model;
  int character;
};

// The character of every seat of a model's crew; Chuck Boris, Kinky Winky and
// the convoy cars are worked out in CrewCharacterFor.
constexpr CrewRow kCrewCharacters[] = {
    {kFamilySedanModel, 6}, {kArmoredTruckModel, 6}, {kRocketCarModel, 6}, {kHarvesterModel, 6},
    {kTurretCarModel, 6},
    {1, kRoute666PatrolCrew}, {5, kRoute666PatrolCrew}, {13, kRoute666PatrolCrew}, {18, kRoute666PatrolCrew},
    {kArmoredBrawlerModel, kRoute666PatrolCrew}, {kBuzzsawCruiserModel, kRoute666PatrolCrew},
    {52, kRoute666PatrolCrew}, {76, kRoute666PatrolCrew}, {80, kRoute666PatrolCrew}, {85, kRoute666PatrolCrew},
    {kEscortCarModel, kRoute666PatrolCrew}, {kMechaCopModel, kRoute666PatrolCrew},
    {2, kTrailerParkPatrolCrew}, {11, kTrailerParkPatrolCrew}, {14, kTrailerParkPatrolCrew},
    {19, kTrailerParkPatrolCrew}, {kShotgunWagonModel, kTrailerParkPatrolCrew},
    {kArmoredGunnerModel, kTrailerParkPatrolCrew}, {53, kTrailerParkPatrolCrew}, {77, kTrailerParkPatrolCrew},
    {81, kTrailerParkPatrolCrew}, {86, kTrailerParkPatrolCrew}, {kPrizePigModel, kTrailerParkPatrolCrew},
    {3, kEastmoronBaptistsCrew}, {7, kEastmoronBaptistsCrew}, {15, kEastmoronBaptistsCrew},
    {20, kEastmoronBaptistsCrew}, {kMysteryVanModel, kEastmoronBaptistsCrew},
    {kBrawlerCarModel, kEastmoronBaptistsCrew}, {kFlameWagonModel, kEastmoronBaptistsCrew},
    {54, kEastmoronBaptistsCrew}, {78, kEastmoronBaptistsCrew}, {82, kEastmoronBaptistsCrew},
    {87, kEastmoronBaptistsCrew}, {kPhredFelchModel, kEastmoronBaptistsCrew},
    {4, kAryanRoadkillersCrew}, {kMuscleCarModel, kAryanRoadkillersCrew}, {9, kAryanRoadkillersCrew},
    {16, kAryanRoadkillersCrew}, {21, kAryanRoadkillersCrew}, {kSniperCarModel, kAryanRoadkillersCrew},
    {kTurretCruiserModel, kAryanRoadkillersCrew}, {55, kAryanRoadkillersCrew}, {79, kAryanRoadkillersCrew},
    {83, kAryanRoadkillersCrew}, {88, kAryanRoadkillersCrew}, {kV666Model, kAryanRoadkillersCrew},
    {kIronCoffinModel, 23}, {kRigidickModel, 13}, {kDildoraModel, 24}, {kCommandatorModel, 26},
    {kAssholoffModel, 32}, {kMaxMelModel, 31}, {kTutorialCarModel, 17}, {kFailedQuilloModel, 17},
    {kSleazyRidersModel, 8},
    {22, kGroupiesCrew}, {23, kGroupiesCrew}, {24, kGroupiesCrew}, {25, kGroupiesCrew}, {26, kGroupiesCrew},
    {kSawGroupiesModel, kGroupiesCrew}, {kTankGroupiesModel, kGroupiesCrew}, {kRoadTrainModel, kGroupiesCrew},
    {kSpaceGroupieModel, kGroupiesCrew}, {kBrainGroupieModel, kGroupiesCrew},
    {kLandcruiserGroupiesModel, kGroupiesCrew}, {kPella5Model, kGroupiesCrew}, {kClownsModel, kGroupiesCrew},
    {84, kGroupiesCrew}, {89, kGroupiesCrew}, {kLootCarModel, kGroupiesCrew}, {kBigMamaModel, kGroupiesCrew},
    {kWormyModel, kGroupiesCrew},
};

// The character of the crew member in seatNumber of a model's car in a slot;
// kKeepCharacter leaves the records' characters as they are.
int CrewCharacterFor(int m, int slot, int seatNumber) {
  if (m == kChuckBorisModel) return (GetStageNumber() % 2 == 0) ? 25 : 0;
  if (m == kKinkyWinkyModel) return 27 + seatNumber;
  for (const CrewRow& row : kCrewCharacters)
    if (row.model == m) return row.character;
  // A convoy car takes the character of the car ahead of it in the slots.
  if (CarModelTraitsOf(m).convoy) {
    if (slot <= 0) return kGroupiesCrew;
    const Passenger* driver = EnnemyCars[slot - 1].seat[0];
    return driver ? driver->character : kGroupiesCrew;
  }
  return kKeepCharacter;
}

void ShowPose(Passenger* member, int pose) {
  member->widget.texture = GetCharacterSprite(pose, member->character, member);
}

void MultiplyZones(EnnemyCar* car, float f) {
  car->hull.ScaleWithMaximum(f, true);
}

void SetSeatWeapon(Passenger* member, int weapon) {
  member->weapon = weapon;
  if (Between(weapon, 53, 60)) member->widget.pivotY = 0.0f;
}

void Aim(EnnemyCar* car, int s, int pattern, int order = 0) {
  SetAimPattern(&car->gunner[s], pattern);
  car->gunner[s].orderNumber = order;
}

// Only the seat-1 gunner shows: the driver and seats 2 and 3 are not drawn.
void HideCrewExceptSeatOne(EnnemyCar* car) {
  for (int k : {0, 2, 3}) car->crew[k].widget.flags &= static_cast<uint8_t>(~kSpriteDrawn);
}

// The model specials: the bosses' and special runs' seat weapons and aims,
// the small cars' mounts and the sturdier hulls.
void ApplyModelSpecial(EnnemyCar* car, bool mirror) {
  const int m = car->model;
  Passenger* s1 = &car->crew[1];
  Passenger* s2 = &car->crew[2];
  Passenger* s3 = &car->crew[3];
  // The cars that carry mounts (the small cars and the elite cars) roll them.
  if (CarModelTraitsOf(m).smallMounts) {
    if (mirror) {
      for (int i = 0; i < 8; ++i) {
        car->mounts.mountHealth[i] = 0.0f;
        car->mounts.mountLook[i] = -1;
        car->mounts.mountType[i] = 0;
      }
    } else {
      car->RollMounts();
    }
    return;
  }
  switch (m) {
    case 5: case kMuscleCarModel: case 23:
      car->hull.ScaleAllZones(2.0f);
      break;
    case 7: case kArmoredTruckModel:
      car->hull.ScaleZone(2, 500.0f);
      car->hull.ScaleZone(3, 500.0f);
      break;
    case kSawGroupiesModel:
      HideCrewExceptSeatOne(car);
      SetSeatWeapon(s1, 1);
      Aim(car, 1, 77);
      break;
    case kTankGroupiesModel: {
      HideCrewExceptSeatOne(car);
      car->hull.ScaleZone(0, 1000.0f);
      car->hull.ScaleZone(1, 1000.0f);
      static constexpr int kWeapon[3] = {4, 1, 36};
      static constexpr int kAim[3] = {80, 79, 78};
      const int v = std::clamp(car->lookVariant, 0, 2);
      SetSeatWeapon(s1, kWeapon[v]);
      Aim(car, 1, kAim[v]);
      break;
    }
    case kRoadTrainModel: SetSeatWeapon(s1, 1); Aim(car, 1, 81); break;
    case kSpaceGroupieModel: SetSeatWeapon(s1, 61); Aim(car, 1, 82); break;
    case kBrainGroupieModel: SetSeatWeapon(s1, 2); Aim(car, 1, 83); break;
    case kLandcruiserGroupiesModel: {
      SetSeatWeapon(s1, 62 + GameRand() % 3);
      car->hull.ScaleZone(0, 25.0f);
      car->hull.ScaleZone(1, 25.0f);
      SetSeatWeapon(s3, 62 + GameRand() % 3);
      if (GameRand() % 3 == 1) {
        car->lookVariant = 1;
        SetSeatWeapon(s2, 1);
      } else {
        car->lookVariant = 0;
        SetSeatWeapon(s2, 4);
      }
      for (int s = 1; s <= 3; ++s) Aim(car, s, 84, s - 1);
      break;
    }
    case kPella5Model: {
      HideCrewExceptSeatOne(car);
      static constexpr int kWeapon[3] = {4, 1, 36};
      static constexpr int kAim[3] = {87, 86, 85};
      const int v = std::clamp(car->lookVariant, 0, 2);
      SetSeatWeapon(s1, kWeapon[v]);
      Aim(car, 1, kAim[v]);
      break;
    }
    case kIronCoffinModel:
      for (Passenger& p : car->crew) {
        p.widget.flags |= kSpriteDrawn;
        p.widget.colour[0] = kCrewTintRed();
        p.widget.colour[1] = kCrewTintGreen();
        p.widget.colour[2] = kCrewTintBlue();
      }
      for (int s = 1; s <= 3; ++s) {
        SetSeatWeapon(&car->crew[s], 5);
        Aim(car, s, 88, s - 1);
      }
      break;
    case kClownsModel:
      for (Passenger& p : car->crew) p.widget.flags |= kSpriteDrawn;
      for (int s = 1; s <= 3; ++s) SetSeatWeapon(&car->crew[s], DrawRangedWeaponId());
      for (Passenger& p : car->crew) p.dead = 1;
      car->UpdateModel35(0.0f);
      break;
    case kPhredFelchModel:
      s1->SetHeading(kPi);
      SetSeatWeapon(s2, 4);
      Aim(car, 2, 90, 0);
      SetSeatWeapon(s3, 4);
      Aim(car, 3, 90, 1);
      break;
    case kPrizePigModel:
      s1->SetHeading(kPi);
      SetSeatWeapon(s2, 4);
      Aim(car, 2, 91, 0);
      break;
    case kMechaCopModel:
      s1->SetHeading(kPi);
      SetSeatWeapon(s2, 65);
      Aim(car, 2, 92, 0);
      SetSeatWeapon(s3, 65);
      Aim(car, 3, 92, 1);
      break;
    case kV666Model:
      car->crew[0].SetHeading(kPi);
      SetSeatWeapon(s1, 36);
      Aim(car, 1, 93, 0);
      SetSeatWeapon(s2, 4);
      Aim(car, 2, 93, 1);
      break;
    default: break;
  }
}

bool IsPresentLiving(const Passenger& p) { return p.active && !p.dead; }

// The turret and boss seats' weapons and aim: one rocket launcher (weapon 5)
// per car outside the Iron Coffin and the turret cruiser, the special weapons
// of seat 2, and an aim pattern from bag 64 for a turret or phased gunner
// still on a plain aim.
void AssignTurretWeapons(EnnemyCar* car) {
  const int m = car->model;
  if (m != kIronCoffinModel && m != kTurretCruiserModel) {
    bool kept = false;
    for (int s = 1; s <= 3; ++s) {
      Passenger* p = car->seat[s];
      if (p == nullptr || p->dead || !p->active || p->weapon != 5) continue;
      if (kept) p->weapon = 1;
      kept = true;
    }
  }
  const bool turretModel = CarModelTraitsOf(m).turretSeat && m != kSaucerCarModel;
  // The two cruisers have a turret gun of their own; the other turret cars
  // (not the saucer car) draw one of the turret weapons.
  if (car->seat[2] != nullptr) {
    if (m == kTurretCruiserModel) car->seat[2]->weapon = 63;
    else if (m == kBuzzsawCruiserModel) car->seat[2]->weapon = 65;
    else if (turretModel) car->seat[2]->weapon = kQuadTurretGun + GameRand() % kTurretWeaponCount;
  }
  if (car->kind != kEntityEnnemyCar) return;
  const bool phasedGunner = CarModelTraitsOf(m).bossPhases && m != kFailedQuilloModel;
  if (turretModel || phasedGunner) {
    CrewGunner& g = car->gunner[phasedGunner ? 1 : 2];
    if (g.aimPattern < 8) SetAimPattern(&g, DrawAimPatternBag64());
  }
}

// ---- The steps of a set-up, in the order SetUpEnemyCar runs them ----

// The small cars of the late regions (76-79).
bool IsLateSmallCar(int model) { return Between(model, 76, 79); }

// The cars whose own paint takes a random tint under a Furend driver: the
// small and armoured region cars (1-4, 13-16) and the late small cars.
bool TakesFurendCarTint(int model) { return Between(model, 1, 4) || Between(model, 13, 16) || IsLateSmallCar(model); }

// Which swap the early stages made; the special drivers take their chance
// without a new draw where it was made.
struct EarlySwap {
  bool toModel5 = false;
  bool toRocketCar = false;
};

// Clears what the slot's last car left: the record, its debris, the contact
// bounty, the damage effects and the tint.
void ClearSlotForNewCar(EnnemyCar* car) {
  car->Reset();
  car->ResetDebris();
  car->contactBountyPaid = 0;
  car->RollDamageEffects();
  car->widget.chromaU = 0.0f;
  car->widget.chromaV = 0.0f;
}

// Early stages swap some small models for model 5 and for the rocket car.
EarlySwap SwapEarlySmallModel(EnemyCarSetUp& s, int r1) {
  EarlySwap swap;
  if (GetStageNumber() <= kEarlyStageCount()) {
    if (Between(s.model, 7, 12) && Chance(kSwapToModel5Chance(r1))) {
      s.model = 5;
      swap.toModel5 = true;
    } else if (CanSwapToModel10(s.model) && Chance(kSwapToModel10Chance(r1))) {
      s.model = kRocketCarModel;
      swap.toRocketCar = true;
    }
  }
  return swap;
}

void RollSeatTints(EnnemyCar* car) {
  for (int k = 0; k < 4; ++k) {
    car->seatChromaU[k] = Random01();
    car->seatChromaV[k] = Random01();
  }
}

// Never more than 90 units above the screen.
void KeepNearTheScreen(EnemyCarSetUp& s) { s.y = std::max(s.y, -0.5f * kFallBackTime()); }

void ClearEscortTimerAndRollSetupFactor(EnnemyCar* car) {
  car->model98Timer = 0.0f;
  car->setupFactor = Random01() + 0.5f;
}

// An elite upgrade, or else the lead car's upgrade on layout 48 (always for
// group 89, never in a truck wave); an upgraded car keeps one seat and draws
// that seat's aim from bag 64 unless the wave gave it a real one.
void UpgradeModel(EnemyCarSetUp& s, bool lead) {
  const int r0 = GetRegion(0);
  const Upgrade u = UpgradeFor(s.model);
  bool upgraded = false;
  bool elite = false;
  if (u.elite >= 0) {
    const float chance = u.eliteGroup84 ? kEliteUpgradeChance84(r0) : kEliteUpgradeChance(r0);
    if (Chance(chance)) {
      s.model = u.elite;
      s.hull *= kEliteHealthFactor();
      upgraded = elite = true;
    }
  }
  bool leadUpgrade = false;
  if (!elite && u.lead >= 0 && lead && (u.leadGroup89 || GetRoadLayoutCode() == 48) && !IsTruckWave()) {
    const float chance = u.leadGroup89 ? kLayout48UpgradeChance89(r0) : kLayout48UpgradeChance(r0);
    if (Chance(chance)) {
      s.model = u.lead;
      s.hull *= kLayout48HealthFactor();
      upgraded = leadUpgrade = true;
    }
  }
  if (IsLateSmallCar(s.model) && !leadUpgrade) s.hull *= kEnemyHealthFactorLate();
  if (upgraded) {
    s.seatMask = 1;
    if (s.aim[0] == 94 || s.aim[0] <= 1) s.aim[0] = DrawAimPatternBag64();
  }
}

// The weapon-driven bosses take their phase from seat 1's weapon; a weapon
// outside the table gives phase 0 and weapon 13.
void SetBossPhaseFromWeapon(EnnemyCar* car, EnemyCarSetUp& s) {
  if (!CarModelTraitsOf(s.model).bossPhases) return;
  int phase = 0;
  switch (s.weapon[0]) {
    case 0: case 8: case 12: phase = 5; break;
    case 1: case 7: case 10: phase = 2; break;
    case 2: case 3: case 13: case 15: phase = 4; break;
    case 4: case 14: phase = 1; break;
    case 5: case 9: case 11: phase = 3; break;
    default: phase = 0; s.weapon[0] = 13; break;
  }
  if (s.model == kFailedQuilloModel && phase == 0) phase = 4;
  car->bossPhase = phase;
}

void ResetCrewRecords(EnnemyCar* car) {
  for (int k = 0; k < 4; ++k) {
    car->crew[k].Reset();
    car->crew[k].seatNumber = k;
  }
}

void RollCrewDiesWithWreck(EnnemyCar* car) {
  car->seats.crewDiesWithWreck = Chance(kEnemySpecialFlagChance()) ? 1 : 0;
}

// Launch stock: rolled once per stage on the lead car, capped elsewhere.
void RollLaunchStock(EnnemyCar* car, bool lead, int model) {
  if (lead) {
    const int stage = GetStageNumber();
    if (stage != g_launchStock.launchStockStage) {
      g_launchStock.launchStockStage = stage;
      int stock = kLaunchStockMin() + static_cast<int>(Random01() * static_cast<float>(kLaunchStockMax() - kLaunchStockMin()));
      if (model == kSleazyRidersModel) stock = std::max(stock / 2, 2);
      car->launchStock = stock;
    }
  } else {
    car->launchStock = std::min(car->launchStock, kOtherSlotLaunchStockCap);
  }
}

void ClearSpecialTimers(EnnemyCar* car) {
  car->specialTimer = 0.0f;
  for (float& r : car->reserved) r = 0.0f;
}

// The slot's hit picture starts white and its overlay clear.
void TakeCleanPaintSurfaces(EnnemyCar* car) {
  car->looks.hitSurface = GetCurrentEnemyBodySurface();
  PaintSurface::FillWhite(car->looks.hitSurface);
  car->looks.overlaySurface = GetCurrentEnemyOverlaySurface();
  PaintSurface::Clear(car->looks.overlaySurface);
}

// The order in which the crew mimic: 16 passes of swaps with random places.
void ShuffleMimicOrder(EnnemyCar* car) {
  for (int i = 0; i < 20; ++i) car->mimicOrder[i] = static_cast<uint8_t>(i);
  for (int pass = 0; pass < 16; ++pass)
    for (int i = 0; i < 20; ++i) std::swap(car->mimicOrder[i], car->mimicOrder[GameRand() % 20]);
  for (int k = 0; k < 4; ++k) car->crew[k].SetMimicValue(static_cast<float>(car->mimicOrder[k]));
}

void StartDriver(EnnemyCar* car, int drivePattern) {
  RefillRandomTable();
  RollOffset(car->aiDriver);
  SetDrivePattern(&car->aiDriver, drivePattern);
}

// Puts the car at its place as an enemy with no push, timer or boost left,
// and rolls its side and speed.
void PlaceOnRoadAtRest(EnnemyCar* car, const EnemyCarSetUp& s) {
  car->widget.x = s.x;
  car->widget.y = s.y;
  car->prevPosition[0] = s.x;
  car->prevPosition[1] = s.y;
  car->kind = kEntityEnnemyCar;
  car->side = 1;
  for (float& v : car->pushA) v = 0.0f;
  for (float& v : car->pushB) v = 0.0f;
  for (float& v : car->meleePush) v = 0.0f;
  for (float& v : car->pushC) v = 0.0f;
  for (float& v : car->meleeShove) v = 0.0f;
  car->seats.driverSwapTimer = car->weaponJamTimer = car->fireTimer = 0.0f;
  car->sideFlag = static_cast<uint8_t>(GameRand() & 1);
  car->speedFactor = std::max(Random01(), 0.3f);
  car->boost = car->oilDripping = car->wreckExploded = 0;
  car->oilDripTimer = 0.0f;
  car->model = s.model;
  car->crewCount = 0;
}

// Copies the model's hull picture into its look surface and shows it.
void PaintLook(EnnemyCar* car, int model) {
  const Look look = LookFor(model);
  if (look.look < 0) return;
  car->looks.lookSurface = GetEnemyLookSurface(look.look);
  if (car->looks.lookSurface == nullptr) return;
  car->widget.texture = car->looks.lookSurface->texture;
  TextureRecord* t = car->looks.lookSurface->texture;
  const int w = look.fixedSize ? 128 : (t ? t->width : 0);
  const int h = look.fixedSize ? 256 : (t ? t->height : 0);
  CopyTextureRect(GetHullTexture(look.hullIndex), car->looks.lookSurface, 0, 0, w, h);
}

void ClearHitSpotsForBrainGroupie(int model) {
  if (model == kBrainGroupieModel) HitSpotList::SetCount(0);
}

// The escort's seat 1 maps the wave's weapon onto the few it carries and
// follows the lead car (Phred Felch's and the Mecha Cop's runs); a drawn aim
// is drawn here.
void ArmEscort(EnemyCarSetUp& s) {
  if (s.model != kEscortCarModel) return;
  int w = s.weapon[0];
  if (w == 0 || w == 1 || w == 7 || w == 15 || w > 15) w = 7;
  else if (w == 2 || w == 3 || w == 14) w = 2;
  else if (w == 6 || w == 13) w = 6;
  else if (Between(w, 8, 12)) w = 65;
  // 4 stays 4 and 5 stays 5 (negative values too).
  if (w == kTurretBlade && EnnemyCars[0].model == kPhredFelchModel) w = 7;
  if (EnnemyCars[0].model == kMechaCopModel) w = 65;
  s.weapon[0] = w;
  if (s.aim[0] == 0 || s.aim[0] == 1) s.aim[0] = DrawAimPattern(1);
}

void FitToRoadAndPicture(EnnemyCar* car) {
  car->ClampToRoad();
  car->widget.FitBoxToTexture();
}

// A crew member's record: clean state, shown, its wound surface, the model's
// character in its seating pose, and for seats 1-3 a random weapon clock.
void SetUpCrewMember(EnnemyCar* car, int k, int model, int slot) {
  Passenger& m = car->crew[k];
  for (int i = 1; i <= 5; ++i) m.stateBytes[i] = 0;
  m.holdSpare = 0;
  m.InitClocks();
  m.widget.ResetTint();
  m.widget.flags |= kSpriteDrawn;
  m.woundSurface = GetEnemyCrewSurface(k);
  m.ApplyWoundSurface(false);
  const int character = CrewCharacterFor(model, slot, k);
  if (!KeepsCharacter(character)) m.character = character;
  ShowPose(&m, 14);
  m.widget.pivotY = car->IsTurretSeat(k) ? 0.0f : 0.5f;
  if (k >= 1) m.weaponTimer = Random01() * 0.95f;
  car->seat[k] = &m;
}

// A seat gunner's aim (0 or 1 draws one) and burst pattern; the gunners of
// models 22-25 and the phased bosses fire without burst gating.
void SetUpSeatGunner(EnnemyCar* car, int k, int aim, bool gatingOff) {
  CrewGunner& g = car->gunner[k];
  ResetGunner(g);
  if (k < 1) return;
  if (aim == 0 || aim == 1) aim = DrawAimPattern(k - 1);
  SetAimPattern(&g, aim);
  switch (GameRand() & 3) {
    case 0: RollBurstPattern4(&g); break;
    case 1: RollBurstPattern8(&g); break;
    default: RollBurstPattern16(&g); break;
  }
  g.burstRate = 8.0f;
  g.burstGating = gatingOff ? 0 : 1;
}

// Each seat's crew member, then its gunner.
void SetUpCrew(EnnemyCar* car, const EnemyCarSetUp& s, int slot) {
  const bool gatingOff = Between(s.model, 22, 25) || CarModelTraitsOf(s.model).bossPhases;
  for (int k = 0; k < 4; ++k) {
    SetUpCrewMember(car, k, s.model, slot);
    SetUpSeatGunner(car, k, k >= 1 ? s.aim[k - 1] : 0, gatingOff);
  }
}

// The driver is aboard; seats 1-3 where the seat mask says so, the others
// dead. Counts the living crew.
void SeatCrew(EnnemyCar* car, int seatMask) {
  car->crew[0].active = 1;
  car->crew[0].dead = 0;
  for (int k = 1; k < 4; ++k) {
    const bool present = (seatMask >> (k - 1)) & 1;
    car->crew[k].active = present ? 1 : 0;
    if (!present) car->crew[k].dead = 1;
  }
  for (const Passenger& p : car->crew) car->crewCount += IsPresentLiving(p) ? 1 : 0;
}

// Seats 1-3's weapons; a seat with weapon 4 (or 61 in seat 1) fires without
// burst gating.
void ArmSeats(EnnemyCar* car, const int (&weapon)[3]) {
  SetSeatWeapon(&car->crew[1], weapon[0]);
  SetSeatWeapon(&car->crew[2], weapon[1]);
  SetSeatWeapon(&car->crew[3], weapon[2]);
  if (weapon[0] == 4 || weapon[0] == 61) car->gunner[1].burstGating = 0;
  if (weapon[1] == 4) car->gunner[2].burstGating = 0;
  if (weapon[2] == 4) car->gunner[3].burstGating = 0;
}

// The mirror car copies the player's car and crew, tinted, half as strong
// again in its crew and twice in its hull.
void CopyPlayerIntoMirrorCar(EnnemyCar* car) {
  const PlayerCar& player = PlayerCarObject;
  car->widget.colour[0] = kModel62TintRed();
  car->widget.colour[1] = kModel62TintGreen();
  car->widget.colour[2] = kModel62TintBlue();
  for (int k = 0; k < 4; ++k) {
    Passenger& m = car->crew[k];
    const Passenger* source = player.seat[k] ? player.seat[k] : &player.crew[k];
    m = *source;
    if (Between(m.weapon, 16, 31)) m.weapon -= 16;
    if (Between(m.spareWeapon, 16, 31)) m.spareWeapon -= 16;
    m.widget.colour[0] = kModel62TintRed();
    m.widget.colour[1] = kModel62TintGreen();
    m.widget.colour[2] = kModel62TintBlue();
    m.woundSurface = GetEnemyCrewSurface(k);
    m.ApplyWoundSurface(false);
    m.health = m.previousHealth = 1.5f * player.crew[k].health;
    m.maxHealth = 1.5f * player.crew[k].maxHealth;
    if (k >= 1) SetAimPattern(&car->gunner[k], 89);
  }
  for (int i = 0; i < 4; ++i) {
    car->stats[i] = player.stats[i];
    car->hull.SetZone(i, 2.0f * player.hull.Zone(i));
  }
  car->hull.SetMaximum(2.0f * player.hull.Maximum());
  car->hull.RefreshQuarterZoneHealth();
}

void LayOutSeatsAndNameCrew(EnnemyCar* car) {
  car->ApplySeatLayout();
  car->RollCrewNames();
}

// Regions 0-4 cut the launch stock (regions 0 and 1) and roll the crew's and
// the car's levels within the region's ranges.
void ApplyRegionRules(EnnemyCar* car, int r1) {
  if (!Between(r1, 0, 4)) return;
  if (r1 == 0) car->launchStock = std::max(car->launchStock / 4, 4);
  if (r1 == 1) car->launchStock = car->launchStock * 3 / 4;
  for (Passenger& p : car->crew)
    for (int s = 0; s < 4; ++s) {
      const int lo = kEnemyCrewStatRange(r1, s, 0);
      const int hi = kEnemyCrewStatRange(r1, s, 1);
      p.stats[s] = lo + GameRand() % std::max(1, hi - lo);
    }
  for (int s = 0; s < 4; ++s) {
    const int lo = kEnemyCarStatRange(r1, s, 0);
    const int hi = kEnemyCarStatRange(r1, s, 1);
    car->stats[s] = lo + GameRand() % std::max(1, hi - lo);
  }
}

// A quarter more hull per point of the car's first level.
void ScaleHullByFirstLevel(EnnemyCar* car) {
  const float f = 1.0f + 0.25f * static_cast<float>(car->stats[0]);
  // The quarter mark follows when the set-up ends (RenumberSeatsAndMarkHullQuarter).
  car->hull.ScaleWithMaximum(f, false);
}

void ApplySpecialRunLevels(EnnemyCar* car, int model) {
  if (!CarModelTraitsOf(model).specialRun) return;
  car->stats[0] = 4;
  car->stats[1] = car->stats[2] = car->stats[3] = 16;
}

// The convoy cars other than the one with a boss turret (model 92).
bool IsPlainConvoyCar(int model) {
  const CarModelTraits& t = CarModelTraitsOf(model);
  return t.convoy && !t.bossPhases;
}

// The convoy's driver shoots too (not the turret convoy car's).
void ArmConvoyDriver(EnnemyCar* car, int model) {
  if (!IsPlainConvoyCar(model)) return;
  car->crew[0].weapon = car->crew[1].weapon;
  car->crew[0].weaponTimer = Random01() * 0.5f;
  SetAimPattern(&car->gunner[0], DrawAimPattern(0));
  car->ApplySeatLayout();
}

// One crew member of seats 1-3 may get an upgraded weapon and become a geek.
// Returns whether one did.
bool UpgradeOneCrewWeapon(EnnemyCar* car, int r1) {
  if (!car->AllowsCrewWeaponUpgrade()) return false;
  const float chance = kCrewWeaponUpgradeChance(r1);
  for (int s = 1; s <= 3; ++s) {
    Passenger& m = car->crew[s];
    if (!m.active || !Between(m.weapon, 0, 15)) continue;
    if (!Chance(chance)) continue;
    m.weapon = m.weapon <= 7 ? 53 + (GameRand() & 3) : 57 + (GameRand() & 3);
    m.character = kGeekCrew;
    m.RollName();
    if (Between(m.weapon, 53, 60)) m.widget.pivotY = 0.0f;
    return true;
  }
  return false;
}

// After the early stages a car that allows it is tinted and may get a crew of
// geeks, with their look, special weapons and health. Returns whether it did.
bool RollGeekCrew(EnnemyCar* car, int model, int r1) {
  if (!(GetStageNumber() > kEarlyStageCount() && car->AllowsSpecialCrew())) return false;
  car->widget.colour[0] = car->widget.colour[1] = car->widget.colour[2] = kCharacter33Tint();
  const float chance = kCharacter33CrewChance(r1);
  if (!Chance(chance)) return false;
  CopyTextureRect(GetCharacter33Look(model, 0), car->looks.lookSurface, 0, 0, 128, 256);
  for (int k = 0; k < 4; ++k) {
    Passenger& m = car->crew[k];
    if (!m.active) continue;
    m.character = kGeekCrew;
    m.RollName();
    if (k >= 1) m.weapon = 53 + (GameRand() & 7);
    m.health *= kCharacter33HealthFactor();
    m.maxHealth *= kCharacter33HealthFactor();
    m.upgradeLevel = 0xFFFF;
    if (Between(m.weapon, 53, 60)) m.widget.pivotY = 0.0f;
  }
  return true;
}

// A Furend driver and crew (character 34), where the model has their look: a
// car swapped to model 5 always takes the chance, others draw it. Returns
// whether they came aboard.
bool TryFurendCrew(EnnemyCar* car, int model, int r1, const EarlySwap& swap) {
  if (!(swap.toModel5 || Chance(kSwapToModel5Chance(r1)))) return false;
  if (!HasCharacter34Look(model)) return false;
  MultiplyZones(car, kDriver34Factor());
  if (TakesFurendCarTint(model)) {
    car->widget.chromaU = Random01();
    car->widget.chromaV = Random01();
  }
  CopyTextureRect(GetCharacter34Look(model, 0), car->looks.lookSurface, 0, 0, 128, 256);
  for (int k = 0; k < 4; ++k) {
    Passenger& m = car->crew[k];
    if (!m.active) continue;
    m.character = kFurendCrew;
    m.RollName();
    m.health *= 0.8f;
    m.maxHealth *= 0.8f;
    m.widget.chromaU = car->seatChromaU[k];
    m.widget.chromaV = car->seatChromaV[k];
  }
  return true;
}

// An alien crew (character 35), where the model has their look: a car swapped
// to the rocket car always takes the chance, others draw it.
void TryAlienCrew(EnnemyCar* car, int model, int r1, const EarlySwap& swap) {
  if (!(swap.toRocketCar || Chance(kSwapToModel10Chance(r1))) || !HasCharacter35Look(model)) return;
  MultiplyZones(car, kDriver35Factor());
  CopyTextureRect(GetCharacter35Look(model, 0), car->looks.lookSurface, 0, 0, 128, 256);
  for (Passenger& m : car->crew) {
    if (!m.active) continue;
    m.character = kAlienCrew;
    m.RollName();
    m.health *= 1.1f;
    m.maxHealth *= 1.1f;
  }
}

// The special drivers, for a car whose crew no upgrade reached: the Furends,
// or failing them the aliens.
void RollSpecialDriver(EnnemyCar* car, int model, int r1, const EarlySwap& swap) {
  if (!TryFurendCrew(car, model, r1, swap)) TryAlienCrew(car, model, r1, swap);
}

// A plain convoy car under a Furend driver gives its crew the seat tints.
void TintConvoyFurendCrew(EnnemyCar* car, int model) {
  if (!(car->IsDriverCharacter34() && IsPlainConvoyCar(model))) return;
  for (int k = 0; k < 4; ++k) {
    if (!car->crew[k].active) continue;
    car->crew[k].widget.chromaU = car->seatChromaU[k];
    car->crew[k].widget.chromaV = car->seatChromaV[k];
  }
}

void RenumberSeatsAndMarkHullQuarter(EnnemyCar* car) {
  car->RenumberSeats();
  car->hull.RefreshQuarterZoneHealth();
}

}  // namespace

void ResetEnemyLaunchStockStage() { g_launchStock.Reset(); }

void SetUpEnemyCar(const EnemyCarSetUp& setUp) {
  EnnemyCar* car = AsEnnemyCar(GetCurrentEnemyCar());
  if (car == nullptr) return;
  // The steps below adjust this copy (model, hull, seat mask, seat 1's aim and
  // weapon, height) as the wave's rules apply.
  EnemyCarSetUp s = setUp;
  const int slot = EnemySlotOf(car);
  const bool lead = slot == 0;
  const bool mirror = s.drivePattern == kMirrorCarPattern;

  ClearSlotForNewCar(car);
  const int r1 = GetRegion(1);
  const EarlySwap swap = SwapEarlySmallModel(s, r1);
  RollSeatTints(car);
  KeepNearTheScreen(s);
  ClearEscortTimerAndRollSetupFactor(car);
  UpgradeModel(s, lead);
  SetBossPhaseFromWeapon(car, s);
  ResetCrewRecords(car);
  RollCrewDiesWithWreck(car);
  RollLaunchStock(car, lead, s.model);
  ClearSpecialTimers(car);
  TakeCleanPaintSurfaces(car);
  car->SetHealth(s.hull, s.crewHealth);
  ShuffleMimicOrder(car);
  StartDriver(car, s.drivePattern);
  PlaceOnRoadAtRest(car, s);
  PaintLook(car, s.model);
  ClearHitSpotsForBrainGroupie(s.model);
  ArmEscort(s);
  FitToRoadAndPicture(car);
  SetUpCrew(car, s, slot);
  SeatCrew(car, s.seatMask);
  ArmSeats(car, s.weapon);
  if (mirror) CopyPlayerIntoMirrorCar(car);
  ApplyModelSpecial(car, mirror);
  LayOutSeatsAndNameCrew(car);
  ApplyRegionRules(car, r1);
  ScaleHullByFirstLevel(car);
  AssignTurretWeapons(car);
  ApplySpecialRunLevels(car, s.model);
  ArmConvoyDriver(car, s.model);
  bool crewUpgraded = UpgradeOneCrewWeapon(car, r1);
  if (RollGeekCrew(car, s.model, r1)) crewUpgraded = true;
  if (!crewUpgraded) RollSpecialDriver(car, s.model, r1, swap);
  TintConvoyFurendCrew(car, s.model);
  RenumberSeatsAndMarkHullQuarter(car);
}
