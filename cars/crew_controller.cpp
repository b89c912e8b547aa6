// The per-frame crew controller of a car: a dead driver's replacement, deaths,
// the pose of every living member and what his weapon does inside the car
// (beam, weapon 36, thrown weapons, one-use items, the repairman and the medic;
// melee strikes are in crew_melee.cpp). It fires no guns.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/input/input.h"
#include "trip/car_model_traits.h"
#include "cars/car_template.h"
#include "cars/cars.h"
#include "cars/crew_weapons.h"
#include "cars/car_objects.h"
#include "effects/effects.h"
#include "effects/projectiles.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "trip/tutorial_state.h"
#include "trip/game_events.h"
#include "tuning/tuning.h"
#include "trip/sound_names.h"
#include "cars/player_car.h"

namespace {

// WeaponId 0..68 to WeaponClass 0..34.
constexpr int8_t kWeaponClass[69] = {
    0,  1,  2,  3,  4,  5,  6,  7,                      // 0-7
    8,  9,  10, 11, 12, 13, 14, 15,                     // 8-15
    0,  1,  2,  3,  4,  5,  6,  7,                      // 16-23
    8,  9,  10, 11, 12, 13, 14, 15,                     // 24-31
    16, 16, 17, 18, 19, 16, 20, 21, 16, 22,             // 32-41
    23, 23, 23, 24, 25, 26, 23, 23, 23, 23, 23,         // 42-52
    27, 27, 27, 27, 27, 28, 29, 30,                     // 53-60
    34, 31, 31, 31, 31, 31, 32, 33,                     // 61-68
};

// Indices into a member's clocks: the repairman's work cycle and the throw each have their own, so
// starting one leaves the other's progress alone.
enum : int { kWorkClock = 0, kThrowClock = 3 };

// Changes the picture only; the heading is set separately by FaceDirection or SetHeading.
void SetPose(Passenger* m, int pose) { m->widget.texture = GetCharacterSprite(pose, m->character, m); }

// The pose offset of a clock: its table's entry at the integer part of its value.
int PoseOffset(const Clock& c) {
  // The finite test comes before the cast because converting NaN or infinity to int is undefined.
  // A value of 2.7 picks entry 2 and 4.0 is held at entry 3, so a table needs at least four
  // entries.
  if (c.table == nullptr || !std::isfinite(c.value)) return 0;
  const int i = std::clamp(static_cast<int>(c.value), 0, 3);
  return c.table[i];
}

// Health is not tested: a member at 0 counts as living until UpdateCrew marks him dead.
bool IsLiving(const Passenger* p) { return p != nullptr && !p->dead && p->active; }

}  // namespace

// Ids 16 to 31 share the classes of 0 to 15, so weapon 17 is handled as class 1, like weapon 1.
// The -1 falls through to the default of the switch in UpdateCrew.
int GetWeaponClass(int w) {
  if (w < 0 || w > 68) return -1;
  return kWeaponClass[w];
}

namespace {

// The seat (1..3) that takes the wheel from a dead driver, or -1.
int FindReplacementDriver(const CarTemplate& car) {
  // Remembers the first eligible seat as a fallback while the search goes on for an unarmed
  // member. With seat 1 armed and seat 3 unarmed the answer is 3; with both armed it is 1.
  int any = -1;
  for (int j = 1; j < 4; ++j) {
    const Passenger* p = car.seat[j];
    if (!IsLiving(p)) continue;
    if (car.IsTurretSeat(j) || car.IsModel71RearSeat(j) || car.IsPassiveRearSeat(j) || car.IsConvoyCar()) continue;
    if (p->weapon == kNoWeapon && p->spareWeapon == kNoWeapon) return j;
    if (any < 0) any = j;
  }
  return any;
}

void ReplaceDeadDriver(CarTemplate& car, float dt) {
  Passenger* driver = car.seat[0];
  if (driver != nullptr && driver->dead) {
    // Passes 1 once the dt values add up to more than 0.25, so the wheel stands empty for a moment
    // before anyone takes it.
    car.seats.driverSwapTimer += 4.0f * dt;
    if (car.seats.driverSwapTimer > 1.0f) {
      // Cleared even when nobody can take over, so the search is repeated after the same delay
      // rather than on each call.
      car.seats.driverSwapTimer = 0.0f;
      const int j = FindReplacementDriver(car);
      if (j > 0) {
        // The dead driver's module is dropped, and the replacement brings his own along: seat 0
        // gets the module of seat j, and seat j is left with 0.
        car.seats.seatModule[0] = 0;
        std::swap(car.seats.seatModule[0], car.seats.seatModule[j]);
        // Records are exchanged whole: the dead driver ends up in seat j.
        const Passenger copy = *car.seat[j];
        *car.seat[j] = *car.seat[0];
        *car.seat[0] = copy;
      }
    }
  }
  if (car.seat[0] != nullptr) car.seat[0]->SetHeading(0.0f);
}

void UseRepairKit(CarTemplate& car, Passenger* m, int w) {
  PlaySound(w == 45 ? kSmallRepairKitSound : kLargeRepairKitSound, m);
  // Emptying the spare slot is what uses up the kit.
  m->spareWeapon = kNoWeapon;
  const float f = kRepairKitFraction(w);
  const int bursts = w == 45 ? 8 : 16;
  for (int z = 0; z < 4; ++z) {
    for (int b = 0; b < bursts; ++b) SpawnSeatBurst(&car, car.hull.zoneRect[z]);
    // Every zone keeps to the hull maximum, passive rear seats included.
    car.hull.RepairZone(z, f * car.hull.Maximum(), HullCap::kMax);
    // Sits inside the zone loop, so one kit gives four shares of armour: with f at 0.25 they add
    // up to the full maximum.
    car.hull.RepairArmour(f * car.hull.MaxArmour());
  }
}

// Whether a crew record may be healed: alive, present, wounded but not at 0.
bool IsHealable(const Passenger* p) {
  return IsLiving(p) && p->health > 0.0f && p->health != p->maxHealth;
}

void UseHealKit(CarTemplate& car, Passenger* m) {
  Passenger* patient = nullptr;
  for (int k = 0; k < 4; ++k) {
    Passenger* p = car.seat[k];
    if (!IsHealable(p) || !(p->health < m->maxHealth)) continue;
    // Compares plain health, not the share of the maximum: 25 of 50 is chosen before 30 of 200. On
    // a tie the lower seat wins.
    if (patient == nullptr || p->health < patient->health) patient = p;
  }
  if (patient == nullptr) return;  // the kit stays
  PlaySound(kHealKitSound, m);
  m->spareWeapon = kNoWeapon;
  // The share is taken from the patient's own maximum and capped there: with a fraction of 0.5, 90
  // of 100 becomes 100, not 140.
  patient->health = std::min(patient->health + kHealKitFraction() * patient->maxHealth, patient->maxHealth);
  for (int i = 0; i < 8; ++i) SpawnPuffOnSprite(patient);
}

void ThrowWeapon(CarTemplate& car, Passenger* m, int w, bool isPlayer) {
  SetPose(m, 14);
  float tx, ty;
  if (isPlayer) {
    tx = GetCursorX();
    ty = GetCursorY();
  } else {
    const PlayerCar* target = &PlayerCarObject;
    tx = target->widget.x;
    ty = target->widget.y;
  }
  m->FaceDirection(m->widget.x - tx, m->widget.y - ty);
  // Weapon 67 has class 32, so while the member still holds his spare, the next calls of
  // UpdateCrew play the rest of the throw instead of throwing again.
  m->spareWeapon = 67;
  // Sprites are placed on the screen, while the projectile starts at a position with the road
  // scroll taken out.
  const float x = m->widget.x, y = m->widget.y - GetRoadScroll();
  // The speed is twice the distance to the target, with 1 more taken off vertically. A target at
  // offset 0.4, 0.3 gives 0.8 and -0.4.
  const float vx = 2.0f * (tx - m->widget.x), vy = 2.0f * (ty - m->widget.y) - 1.0f;
  const float h = m->GetHeading();
  const int enemy = isPlayer ? 0 : 1;
  switch (w) {
    case 32: SpawnBulletType5(x, y, vx, vy, h, enemy, &car, m); break;
    case 33: SpawnBulletType6(x, y, vx, vy, h, enemy, &car, m); break;
    case 40: SpawnBulletType12(x, y, vx, vy, h, enemy, &car, m); break;
    default: SpawnBulletType11(x, y, vx, vy, h, enemy, &car, m); break;  // 37
  }
  // Rewinds the throw clock, so that the follow-through doesn't inherit the finished state of an
  // earlier throw.
  m->clocks[kThrowClock].value = 0.0f;
  m->clocks[kThrowClock].done = 0;
}

void RepairmanRest(Passenger* m, int i) {
  Clock& c = m->clocks[kWorkClock];
  c.done = 0;
  // Seats 1 to 3 start at 0.25, 0.5 and 0.75, so repairmen in different seats don't work in step.
  // The integer part is 0 for each, which gives pose 21.
  c.value = static_cast<float>(i) * 0.25f;
  // With the timer at 0, the next call looks for work again at once.
  m->repairTimer = 0.0f;
  SetPose(m, 21 + static_cast<int>(c.value));
}

void UpdateRepairman(CarTemplate& car, Passenger* m, int i, float dt) {
  const bool zoneChosen = m->repairZone >= 0 && m->repairZone < 4;
  m->repairTimer -= dt;
  if (zoneChosen && car.hull.Zone(m->repairZone) <= 0.0f) m->repairTimer = 0.0f;
  if (m->repairTimer <= 0.0f) {
    if (GetMoney() < kRepairmanFee()) {
      car.UpdateSeatPose(m, i);
      car.UpdateSeatPose(m, i);
      RepairmanRest(m, i);
      return;
    }
    m->repairTimer = kRepairmanInterval();
    int zone = -1;
    for (int z = 0; z < 4; ++z) {
      // Picks the zone with the least health among those below the maximum; equal zones go to the
      // lower number.
      if (!(car.hull.Zone(z) < car.hull.Maximum())) continue;
      if (zone < 0 || car.hull.Zone(z) < car.hull.Zone(zone)) zone = z;
    }
    if (zone < 0) {
      car.UpdateSeatPose(m, i);
      RepairmanRest(m, i);
      return;
    }
    // Charged once per interval, and only after a damaged zone was found, so a repairman on an
    // intact car costs nothing.
    AddMoney(-kRepairmanFee(), true);
    m->repairZone = zone;
  }
  const int z = m->repairZone;
  // Reached with the timer still running but no valid zone recorded. Resting clears the timer, so
  // the next call makes a proper choice.
  if (z < 0 || z >= 4) {
    car.UpdateSeatPose(m, i);
    RepairmanRest(m, i);
    return;
  }
  if ((GameRand() & 15) == 0) SpawnSeatBurst(&car, car.hull.zoneRect[z]);
  Clock& c = m->clocks[kWorkClock];
  c.Step(dt);
  const bool lesson = IsTutorialActive() && GetTutorialStepB() == 47;
  // In that tutorial step the zone heals eight times as fast; armour keeps the plain rate.
  car.hull.RepairZone(z, kRepairmanRate() * (lesson ? 8.0f : 1.0f) * dt, HullCap::kMax);
  car.hull.RepairArmour(kRepairmanRate() * dt);
  const Rect& r = car.hull.zoneRect[z];
  // Zone rectangles leave out the road scroll, so it is added before comparing with the sprite's
  // screen position. He faces the rectangle's top left corner.
  m->FaceDirection(m->widget.x - r.left, m->widget.y - (r.top + GetRoadScroll()));
  SetPose(m, 21 + (std::isfinite(c.value) ? std::clamp(static_cast<int>(c.value), 0, 1) : 0));
}

void UpdateMedic(CarTemplate& car, Passenger* m, int i, float dt) {
  auto patientOf = [&car](int k) -> Passenger* { return k >= 0 && k < 4 ? car.seat[k] : nullptr; };
  m->medicTimer -= dt;
  Passenger* p = patientOf(m->patientSeat);
  // A patient who died or left ends the treatment early, and the choice below is made afresh. One
  // who is merely fully healed keeps the medic until the interval runs out.
  if (p != nullptr && (p->health <= 0.0f || p->dead || !p->active)) m->medicTimer = 0.0f;
  if (m->medicTimer <= 0.0f) {
    if (GetMoney() < kMedicFee()) {
      car.UpdateSeatPose(m, i);
      car.UpdateSeatPose(m, i);
      m->medicTimer = 0.0f;
      SetPose(m, 29);
      return;
    }
    m->medicTimer = kMedicInterval();
    int best = -1;
    for (int k = 0; k < 4; ++k) {
      const Passenger* q = car.seat[k];
      // Members with 10000 health or more are passed over. The medic himself may be chosen.
      if (!IsHealable(q) || !(q->health < 10000.0f)) continue;
      if (best < 0 || q->health < car.seat[best]->health) best = k;
    }
    if (best < 0) {
      car.UpdateSeatPose(m, i);
      m->medicTimer = 0.0f;
      SetPose(m, 29);
      return;
    }
    AddMoney(-kMedicFee(), true);
    m->patientSeat = best;
  }
  p = patientOf(m->patientSeat);
  // Happens when the recorded seat is outside 0..3 or has no link while the timer still runs.
  if (p == nullptr) {
    car.UpdateSeatPose(m, i);
    m->medicTimer = 0.0f;
    SetPose(m, 29);
    return;
  }
  // The fee buys the whole interval: healing is spread over its frames by dt and stops at the
  // patient's maximum.
  p->health = std::min(p->health + kMedicHealRate() * dt, p->maxHealth);
  if (p != m) {
    if ((GameRand() & 7) == 0) SpawnPuffOnSprite(p);
    m->FaceDirection(m->widget.x - p->widget.x, m->widget.y - p->widget.y);
  } else {
    // A medic treating himself has nobody to turn to, so he takes his ordinary seat pose instead.
    car.UpdateSeatPose(m, i);
  }
  SetPose(m, 29);
}

}  // namespace

// Replaces a dead driver first, so the seats are walked with their new occupants. Each seat then
// goes through death, the weapon jam and the choice of weapon, in that order, before the weapon's
// class decides the pose and action.
void CarTemplate::UpdateCrew(float dt, bool isPlayer) {
  if (!IsConvoyCar()) ReplaceDeadDriver(*this, dt);
  for (int i = 0; i < 4; ++i) {
    Passenger* m = seat[i];
    if (m == nullptr) continue;
    if (m->dead) {
      if (CarModelTraitsOf(model).crewDiesWithWreck && m->active && !m->gibbed) OnCrewMemberKilled(m);
      ResetCrewPose(m, i);
      continue;
    }
    if (m->health <= 0.0f) {
      // The random number is masked, not divided, so the sound count must be a power of two: a
      // count of 4 gives offsets 0 to 3.
      if (!OnCrewMemberKilled(m)) PlaySound(kFirstDyingCrySound + (GameRand() & (kDyingCrySoundCount - 1)), this);
      // Set after the kill is reported, so OnCrewMemberKilled still sees the member as not dead.
      // From the next call on he takes the dead branch above.
      m->dead = 1;
    }
    // Comes after the death checks, so a jam stops poses and weapons but not dying.
    if (weaponJamTimer > 0.0f) continue;
    // A driver does nothing with weapons, except on convoy cars, whose seat 0 acts like the
    // others.
    if (i == 0 && !IsConvoyCar()) continue;
    if (m->dead || !m->active) continue;
    const float side = m->widget.x - (isPlayer ? GetPlayerCarX() : GetCurrentEnemyX());
    if (m->HasWeapon53to60()) m->holdSpare = 0;
    int w = m->holdSpare ? m->spareWeapon : m->weapon;
    // In a turret seat the car's gun replaces whatever the member carries, the held spare
    // included.
    if (IsTurretSeat(i)) w = model == kSaucerCarModel ? kQuadTurretGun : builtInWeapon;
    // An id outside 0..68 (a corrupt or foreign save) does nothing at all.
    const int cls = GetWeaponClass(w);
    switch (cls) {
      case 0: SetPose(m, 20); break;
      case 1: SetPose(m, 19); break;
      case 2: SetPose(m, 24); break;
      case 3: SetPose(m, 23); break;
      case 4: SetPose(m, 31); break;
      case 5: SetPose(m, 41); break;
      case 6:
        SetPose(m, 42);
        FireBeam(m, model == kEscortCarModel ? 0.0f : 0.2f);
        break;
      case 7: SetPose(m, 20); break;
      case 8:
      case 9:
      case 10:
      case 11:
      case 12:
      case 13:
      case 14:
      case 15:
      case 28:
      case 29:
      case 30: UpdateCrewMelee(m, i, w, side, isPlayer, dt); break;
      case 16: ThrowWeapon(*this, m, w, isPlayer); break;
      case 17:
        if (isPlayer) UpdateRepairman(*this, m, i, dt);
        break;
      case 18:
        if (isPlayer) UpdateMedic(*this, m, i, dt);
        break;
      case 19:
        // Leaves before the slot is emptied, so on gun vehicles the weapon isn't used up.
        if (CarModelTraitsOf(model).gunVehicle) break;
        SetPose(m, 43);
        if (isPlayer) m->FaceDirection(m->widget.x - GetCursorX(), m->widget.y - GetCursorY());
        m->spareWeapon = kNoWeapon;
        if (isPlayer) FireWeapon36(m, dt);
        break;
      case 20:
        SetPose(m, 14);
        ResetCrewPose(m, i);
        PlaySound(kBoostSound, m);
        boost = 1;
        m->spareWeapon = kNoWeapon;
        break;
      case 21:
        SetPose(m, 14);
        ResetCrewPose(m, i);
        Events().spawnMineAt(widget.x, widget.y - GetRoadScroll() + 0.2f, 1);
        PlaySound(kMineDropSound, this);
        m->spareWeapon = kNoWeapon;
        break;
      case 22: SetPose(m, 14); break;
      // Lets go of the spare slot, so the next call goes back to the main weapon.
      case 23: m->holdSpare = 0; break;
      case 24:
      case 25:
        if (isPlayer) UseRepairKit(*this, m, w);
        break;
      case 26:
        if (isPlayer) UseHealKit(*this, m);
        break;
      case 27:
      case 31: SetPose(m, 11); break;
      case 32: {
        Clock& c = m->clocks[kThrowClock];
        c.Step(dt);
        SetPose(m, 16 + PoseOffset(c));
        // The spare slot stays occupied by 67 until the clock finishes; only then is it emptied
        // and the main weapon taken up again.
        if (c.done) {
          m->holdSpare = 0;
          m->spareWeapon = kNoWeapon;
        }
        break;
      }
      case 33: SetPose(m, 14); break;
      default: break;  // 34 (weapon 61) keeps its pose; -1 does nothing
    }
  }
}
