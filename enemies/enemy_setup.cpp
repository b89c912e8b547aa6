// The enemy car's set-up for a wave: model upgrades, looks, crew characters and
// weapons, model specials, region rules and the special drivers.
#include <algorithm>
#include <cmath>

#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "engine/game_interface.h"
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

// ---- Upgrade table ----
struct Upgrade {
  int elite = -1;  // -1: none
  bool eliteGroup84 = false;
  int lead = -1;
  bool leadGroup89 = false;
};

Upgrade UpgradeFor(int model) {
  Upgrade u;
  if (model == 1 || model == 13 || model == 52) u = {80, false, 85, false};
  if (model == 2 || model == 14 || model == 53) u = {81, false, 86, false};
  if (model == 3 || model == 15 || model == 54) u = {82, false, 87, false};
  if (model == 4 || model == 16 || model == 55) u = {83, false, 88, false};
  if (Between(model, 22, 24)) u = {84, true, 89, true};
  if (Between(model, 76, 79)) u = {-1, false, 85 + (model - 76), false};
  return u;
}

// ---- Look table: look number (-1 none), hull texture index, whole 128x256 copy ----
struct Look {
  int look = -1;
  int hullIndex = 0;
  bool fixedSize = false;
};

Look LookFor(int m) {
  if (Between(m, 0, 26) || m == 34 || Between(m, 36, 40) || Between(m, 42, 55) || Between(m, 75, 97) || m == 109)
    return {0, 4 * m, true};
  switch (m) {
    case 27: return {1, 108, false};
    case 28: case 99: return {2, 4 * m, false};
    case 29: return {3, 116, false};
    case 30: return {4, 120, false};
    case 31: return {2, 124, false};
    case 32: return {5, 128, false};
    case 33: return {6, 132, false};
    case 35: case 41: return {7, 4 * m, false};
    case 98: return {8, 392, false};
    case 100: case 101: case 106: case 107: return {4, 4 * m, false};
    case 102: return {4, 400, false};  // the hull pictures of model 100
    case 103: return {9, 412, false};
    case 108: return {8, 432, false};
    default: return {};
  }
}

// ---- Crew character table; -1 leaves the records' characters as they are ----
int CrewCharacterFor(int m, int slot, int seatNumber) {
  switch (m) {
    case 0: case 8: case 10: case 12: case 17: return 6;
    case 1: case 5: case 13: case 18: case 47: case 49: case 52: case 76: case 80: case 85: case 98: case 102:
      return 18;
    case 2: case 11: case 14: case 19: case 44: case 50: case 53: case 77: case 81: case 86: case 101: return 19;
    case 3: case 7: case 15: case 20: case 38: case 46: case 51: case 54: case 78: case 82: case 87: case 100:
      return 20;
    case 4: case 6: case 9: case 16: case 21: case 45: case 48: case 55: case 79: case 83: case 88: case 103:
      return 21;
    case 34: return 23;
    case 36: return 13;
    case 37: return 24;
    case 39: return (GetStageNumber() % 2 == 0) ? 25 : 0;
    case 40: return 26;
    case 41: return 27 + seatNumber;
    case 42: return 32;
    case 43: return 31;
    case 75: case 109: return 17;
    case 108: return 8;
    default: break;
  }
  if (Between(m, 22, 33) || m == 35 || m == 84 || m == 89 || m == 99 || m == 106 || m == 107) return 22;
  if (CarModelTraitsOf(m).convoy) {
    if (slot <= 0) return 22;
    const Passenger* driver = EnnemyCars[slot - 1].seat[0];
    return driver ? driver->character : 22;
  }
  return -1;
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

void HideCrew023(EnnemyCar* car) {
  for (int k : {0, 2, 3}) car->crew[k].widget.flags &= static_cast<uint8_t>(~kSpriteDrawn);
}

// Step 22: the model specials.
void ApplyModelSpecial(EnnemyCar* car, bool mirror) {
  const int m = car->model;
  Passenger* s1 = &car->crew[1];
  Passenger* s2 = &car->crew[2];
  Passenger* s3 = &car->crew[3];
  if (Between(m, 0, 4) || Between(m, 52, 55) || Between(m, 76, 84)) {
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
    case 5: case 6: case 23:
      car->hull.ScaleAllZones(2.0f);
      break;
    case 7: case 8:
      car->hull.ScaleZone(2, 500.0f);
      car->hull.ScaleZone(3, 500.0f);
      break;
    case 27:
      HideCrew023(car);
      SetSeatWeapon(s1, 1);
      Aim(car, 1, 77);
      break;
    case 28: {
      HideCrew023(car);
      car->hull.ScaleZone(0, 1000.0f);
      car->hull.ScaleZone(1, 1000.0f);
      static constexpr int kWeapon[3] = {4, 1, 36};
      static constexpr int kAim[3] = {80, 79, 78};
      const int v = std::clamp(car->lookVariant, 0, 2);
      SetSeatWeapon(s1, kWeapon[v]);
      Aim(car, 1, kAim[v]);
      break;
    }
    case 29: SetSeatWeapon(s1, 1); Aim(car, 1, 81); break;
    case 30: SetSeatWeapon(s1, 61); Aim(car, 1, 82); break;
    case 31: SetSeatWeapon(s1, 2); Aim(car, 1, 83); break;
    case 32: {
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
    case 33: {
      HideCrew023(car);
      static constexpr int kWeapon[3] = {4, 1, 36};
      static constexpr int kAim[3] = {87, 86, 85};
      const int v = std::clamp(car->lookVariant, 0, 2);
      SetSeatWeapon(s1, kWeapon[v]);
      Aim(car, 1, kAim[v]);
      break;
    }
    case 34:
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
    case 35:
      for (Passenger& p : car->crew) p.widget.flags |= kSpriteDrawn;
      for (int s = 1; s <= 3; ++s) SetSeatWeapon(&car->crew[s], DrawRangedWeaponId());
      for (Passenger& p : car->crew) p.dead = 1;
      car->UpdateModel35(0.0f);
      break;
    case 100:
      s1->SetHeading(kPi);
      SetSeatWeapon(s2, 4);
      Aim(car, 2, 90, 0);
      SetSeatWeapon(s3, 4);
      Aim(car, 3, 90, 1);
      break;
    case 101:
      s1->SetHeading(kPi);
      SetSeatWeapon(s2, 4);
      Aim(car, 2, 91, 0);
      break;
    case 102:
      s1->SetHeading(kPi);
      SetSeatWeapon(s2, 65);
      Aim(car, 2, 92, 0);
      SetSeatWeapon(s3, 65);
      Aim(car, 3, 92, 1);
      break;
    case 103:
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
// per car outside models 34 and 48, the special weapons of seat 2, and an aim
// pattern from bag 64 for a turret or phased gunner still on a plain aim.
void AssignTurretWeapons(EnnemyCar* car) {
  const int m = car->model;
  if (m != 34 && m != 48) {
    bool kept = false;
    for (int s = 1; s <= 3; ++s) {
      Passenger* p = car->seat[s];
      if (p == nullptr || p->dead || !p->active || p->weapon != 5) continue;
      if (kept) p->weapon = 1;
      kept = true;
    }
  }
  const bool turretModel = CarModelTraitsOf(m).turretSeat && m != 62;
  if (car->seat[2] != nullptr) {
    if (Between(m, 17, 21) || m == 26) car->seat[2]->weapon = kQuadTurretGun + GameRand() % kTurretWeaponCount;
    if (m == 48) car->seat[2]->weapon = 63;
    if (m == 49) car->seat[2]->weapon = 65;
  }
  if (car->kind != kEntityEnnemyCar) return;
  const bool phasedGunner = CarModelTraitsOf(m).bossPhases && m != 109;
  if (turretModel || phasedGunner) {
    CrewGunner& g = car->gunner[phasedGunner ? 1 : 2];
    if (g.aimPattern < 8) SetAimPattern(&g, DrawAimPatternBag64());
  }
}

// ---- The steps of a set-up, in the order SetUpEnemyCar runs them ----

// Which swap the early stages made; the special drivers take their chance
// without a new draw where it was made.
struct EarlySwap {
  bool toModel5 = false;
  bool toModel10 = false;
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

// Early stages swap some small models for models 5 and 10.
EarlySwap SwapEarlySmallModel(EnemyCarSetUp& s, int r1) {
  EarlySwap swap;
  if (GetStageNumber() <= kEarlyStageCount()) {
    if (Between(s.model, 7, 12) && Chance(kSwapToModel5Chance(r1))) {
      s.model = 5;
      swap.toModel5 = true;
    } else if (CanSwapToModel10(s.model) && Chance(kSwapToModel10Chance(r1))) {
      s.model = 10;
      swap.toModel10 = true;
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

void ClearModel98TimerAndRollSetupFactor(EnnemyCar* car) {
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
  if (Between(s.model, 76, 79) && !leadUpgrade) s.hull *= kEnemyHealthFactorLate();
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
  if (s.model == 109 && phase == 0) phase = 4;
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
      if (model == 108) stock = std::max(stock / 2, 2);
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
  car->aiDriver.RollOffset();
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

void ClearHitSpotsForModel31(int model) {
  if (model == 31) HitSpotList::SetCount(0);
}

// The escort's seat 1 maps the wave's weapon onto the few it carries and
// follows the lead boss (models 100 and 102); a drawn aim is drawn here.
void ArmEscort(EnemyCarSetUp& s) {
  if (s.model != kEscortCarModel) return;
  int w = s.weapon[0];
  if (w == 0 || w == 1 || w == 7 || w == 15 || w > 15) w = 7;
  else if (w == 2 || w == 3 || w == 14) w = 2;
  else if (w == 6 || w == 13) w = 6;
  else if (Between(w, 8, 12)) w = 65;
  // 4 stays 4 and 5 stays 5 (negative values too).
  if (w == kTurretBlade && EnnemyCars[0].model == 100) w = 7;
  if (EnnemyCars[0].model == 102) w = 65;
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
  if (character >= 0) m.character = character;
  ShowPose(&m, 14);
  m.widget.pivotY = car->IsTurretSeat(k) ? 0.0f : 0.5f;
  if (k >= 1) m.weaponTimer = Random01() * 0.95f;
  car->seat[k] = &m;
}

// A seat gunner's aim (0 or 1 draws one) and burst pattern; the gunners of
// models 22-25 and the phased bosses fire without burst gating.
void SetUpSeatGunner(EnnemyCar* car, int k, int aim, bool gatingOff) {
  CrewGunner& g = car->gunner[k];
  g.Reset();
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

// The convoy's driver shoots too (not model 92's).
void ArmConvoyDriver(EnnemyCar* car, int model) {
  if (!CarModelTraitsOf(model).convoy || model == 92) return;
  car->crew[0].weapon = car->crew[1].weapon;
  car->crew[0].weaponTimer = Random01() * 0.5f;
  SetAimPattern(&car->gunner[0], DrawAimPattern(0));
  car->ApplySeatLayout();
}

// One crew member of seats 1-3 may get an upgraded weapon (and character 33).
// Returns whether one did.
bool UpgradeOneCrewWeapon(EnnemyCar* car, int r1) {
  if (!car->AllowsCrewWeaponUpgrade()) return false;
  const float chance = kCrewWeaponUpgradeChance(r1);
  for (int s = 1; s <= 3; ++s) {
    Passenger& m = car->crew[s];
    if (!m.active || !Between(m.weapon, 0, 15)) continue;
    if (!Chance(chance)) continue;
    m.weapon = m.weapon <= 7 ? 53 + (GameRand() & 3) : 57 + (GameRand() & 3);
    m.character = 33;
    m.RollName();
    if (Between(m.weapon, 53, 60)) m.widget.pivotY = 0.0f;
    return true;
  }
  return false;
}

// After the early stages a car that allows it is tinted and may get a
// character-33 crew, with their look, weapons and health. Returns whether it did.
bool RollCharacter33Crew(EnnemyCar* car, int model, int r1) {
  if (!(GetStageNumber() > kEarlyStageCount() && car->AllowsSpecialCrew())) return false;
  car->widget.colour[0] = car->widget.colour[1] = car->widget.colour[2] = kCharacter33Tint();
  const float chance = kCharacter33CrewChance(r1);
  if (!Chance(chance)) return false;
  CopyTextureRect(GetCharacter33Look(model, 0), car->looks.lookSurface, 0, 0, 128, 256);
  for (int k = 0; k < 4; ++k) {
    Passenger& m = car->crew[k];
    if (!m.active) continue;
    m.character = 33;
    m.RollName();
    if (k >= 1) m.weapon = 53 + (GameRand() & 7);
    m.health *= kCharacter33HealthFactor();
    m.maxHealth *= kCharacter33HealthFactor();
    m.upgradeLevel = 0xFFFF;
    if (Between(m.weapon, 53, 60)) m.widget.pivotY = 0.0f;
  }
  return true;
}

// A character-34 driver and crew, where the model has their look: a car
// swapped to model 5 always takes the chance, others draw it. Returns whether
// they came aboard.
bool TryCharacter34Crew(EnnemyCar* car, int model, int r1, const EarlySwap& swap) {
  if (!(swap.toModel5 || Chance(kSwapToModel5Chance(r1)))) return false;
  if (!HasCharacter34Look(model)) return false;
  MultiplyZones(car, kDriver34Factor());
  if (Between(model, 1, 4) || Between(model, 13, 16) || Between(model, 76, 79)) {
    car->widget.chromaU = Random01();
    car->widget.chromaV = Random01();
  }
  CopyTextureRect(GetCharacter34Look(model, 0), car->looks.lookSurface, 0, 0, 128, 256);
  for (int k = 0; k < 4; ++k) {
    Passenger& m = car->crew[k];
    if (!m.active) continue;
    m.character = 34;
    m.RollName();
    m.health *= 0.8f;
    m.maxHealth *= 0.8f;
    m.widget.chromaU = car->seatChromaU[k];
    m.widget.chromaV = car->seatChromaV[k];
  }
  return true;
}

// A character-35 crew, where the model has their look: a car swapped to model
// 10 always takes the chance, others draw it.
void TryCharacter35Crew(EnnemyCar* car, int model, int r1, const EarlySwap& swap) {
  if (!(swap.toModel10 || Chance(kSwapToModel10Chance(r1))) || !HasCharacter35Look(model)) return;
  MultiplyZones(car, kDriver35Factor());
  CopyTextureRect(GetCharacter35Look(model, 0), car->looks.lookSurface, 0, 0, 128, 256);
  for (Passenger& m : car->crew) {
    if (!m.active) continue;
    m.character = 35;
    m.RollName();
    m.health *= 1.1f;
    m.maxHealth *= 1.1f;
  }
}

// The special drivers, for a car whose crew no upgrade reached: character 34,
// or failing that character 35.
void RollSpecialDriver(EnnemyCar* car, int model, int r1, const EarlySwap& swap) {
  if (!TryCharacter34Crew(car, model, r1, swap)) TryCharacter35Crew(car, model, r1, swap);
}

// A convoy car (not model 92) under a character-34 driver gives its crew the
// seat tints.
void TintConvoyCharacter34Crew(EnnemyCar* car, int model) {
  if (!(car->IsDriverCharacter34() && CarModelTraitsOf(model).convoy && model != 92)) return;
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
  EnnemyCar* car = GetCurrentEnemyCar();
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
  ClearModel98TimerAndRollSetupFactor(car);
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
  ClearHitSpotsForModel31(s.model);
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
  if (RollCharacter33Crew(car, s.model, r1)) crewUpgraded = true;
  if (!crewUpgraded) RollSpecialDriver(car, s.model, r1, swap);
  TintConvoyCharacter34Crew(car, s.model);
  RenumberSeatsAndMarkHullQuarter(car);
}
