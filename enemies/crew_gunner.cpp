// The crew gunner controller: the record, its resets and burst patterns, the
// per-frame step with the rate table and the fire gates, the angle keeping and
// the save.
#include "enemies/crew_gunner.h"

#include <cmath>

#include "enemies/enemy_driver.h"
#include "engine/core/game_observer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/store/save_file.h"
#include "trip/car_model_traits.h"
#include "cars/cars.h"
#include "cars/crew_weapons.h"
#include "enemies/enemy_car.h"
#include "cars/car_objects.h"
#include "effects/projectiles.h"
#include "trip/shuffle_bags.h"
#include "actors/passenger.h"
#include "tuning/tuning.h"
#include "trip/trip_state.h"

namespace {

// Writes 0, 1, 0, 1 and so on, so the odd beats fire: 8 of 16. The roll functions fall back on it
// when chance leaves too few firing beats.
void Alternate(CrewGunner* g) {
  for (int i = 0; i < 16; ++i) g->burstPattern[i] = static_cast<uint8_t>(i & 1);
}

// Models whose gunners hold fire while the player's car is wrecked: the
// region cars before the first boss, the Clowns and the special cars.
bool HoldsFireOnWreckedPlayer(int model) {
  return Between(model, kFamilySedanModel, kSawGroupiesModel - 1) || model == kClownsModel ||
         Between(model, kShotgunWagonModel, kFlameWagonModel);
}
}  // namespace

bool IsTurretModel(int model) { return CarModelTraitsOf(model).bossPhases; }

float GetMemberAimAngle(const Passenger* m) { return m->controlA; }
float GetMemberBodyAngle(const Passenger* m) { return m->controlC; }
void SetMemberAimAngle(Passenger* m, float a) { m->controlA = a; }
void SetMemberBodyAngle(Passenger* m, float a) { m->controlC = a; }

void InitGunner(CrewGunner& gunner) { ResetGunner(gunner); }

// Leaves fireAllowed at 0, so a freshly reset gunner stays silent until its pattern's update or
// the burst gate opens fire.
void ResetGunner(CrewGunner& gunner) {
  gunner.aimPattern = 0;
  gunner.orbitAngle = 0.0f;
  gunner.pathClock = 0.0f;
  gunner.rerollClock = 0.0f;
  gunner.fireAllowed = 0;
  gunner.burstGating = 0;
  gunner.orderNumber = 0;
  gunner.burstClock = 0.0f;
  gunner.lastPlayerShotCount = 0;
  gunner.pathCursor = 0;
  for (int32_t& p : gunner.pathList) p = 0;
  gunner.pathCount = 0;
  gunner.burstRate = 1.0f;
  gunner.update = GetAimPatternUpdate(0);
}

// The order matters. The reset wipes the clocks, path and burst rate, so it must run before the
// enter function, which may set them for the new pattern. The update pointer is cached last, from
// the corrected number.
void SetAimPattern(CrewGunner* gunner, int pattern) {
  if (gunner == nullptr) return;
  ResetGunner(*gunner);
  // Patterns above 93 fall back to 38; so do negative ones, which name no
  // pattern at all.
  if (pattern > 93 || pattern < 0) pattern = 38;
  gunner->aimPattern = pattern;
  EnterAimPattern(gunner, pattern);
  gunner->update = GetAimPatternUpdate(pattern);
}

// Draws four beats and repeats them through all 16. Bits 1, 0, 0, 1 make beats 0, 3, 4, 7, 8, 11,
// 12 and 15 fire. Only four zeros bring the alternating pattern.
void RollBurstPattern4(CrewGunner* g) {
  int ones = 0;
  for (int k = 0; k < 4; ++k) {
    const uint8_t bit = GameRand() & 1;
    ones += bit;
    for (int r = 0; r < 4; ++r) g->burstPattern[k + 4 * r] = bit;
  }
  if (ones == 0) Alternate(g);
}

// Draws eight beats and plays them twice. Two or fewer ones are replaced, so a drawn pattern that
// stays has at least 6 firing beats in 16.
void RollBurstPattern8(CrewGunner* g) {
  int ones = 0;
  for (int k = 0; k < 8; ++k) {
    const uint8_t bit = GameRand() & 1;
    ones += bit;
    g->burstPattern[k] = g->burstPattern[k + 8] = bit;
  }
  if (ones <= 2) Alternate(g);
}

// Draws all 16 beats separately. A result with 4 or fewer ones is replaced, so at least 5 beats
// fire.
void RollBurstPattern16(CrewGunner* g) {
  int ones = 0;
  for (int k = 0; k < 16; ++k) {
    g->burstPattern[k] = GameRand() & 1;
    ones += g->burstPattern[k];
  }
  if (ones <= 4) Alternate(g);
}

// The rate is what the member's weapon timer gains per second, and the weapon is ready at 1: a
// rate of 2 readies it in half a second. On turret models the phase alone decides, and weapon and
// pattern are ignored.
float GetGunnerFireRate(int model, int bossPhase, int weapon, int aimPattern, bool* follows) {
  bool f = false;
  float rate = 0.0f;
  if (IsTurretModel(model)) {
    f = true;
    switch (bossPhase) {
      case 0: rate = kWeaponFireRate(36) * 3.0f; break;
      case 1: rate = kWeaponFireRate(4); break;
      case 2: rate = kWeaponFireRate(62); break;
      case 3: rate = kWeaponFireRate(63); break;
      case 4: rate = kWeaponFireRate(36) * 1.5f; break;
      case 5: rate = 1.0f; break;
      default: rate = 0.0f; break;
    }
  } else {
    const int p = aimPattern;
    switch (weapon) {
      case 0: case 2: case 3: case 4: case 5: case 7: rate = kWeaponFireRate(weapon); break;
      // Pattern 79 fills the timer of weapon 1 eight times as fast.
      case 1: rate = kWeaponFireRate(1) * (p == 79 ? 8.0f : 1.0f); break;
      case 6: rate = kWeaponFireRate(6); f = true; break;
      case 36: rate = kWeaponFireRate(36) * ((p == 78 || p == 85 || p == 90 || p == 93) ? 4.0f : 1.0f); break;
      case 53: case 54: case 55: case 56: case 62: case 63: case 64:
        rate = kWeaponFireRate(weapon);
        f = true;
        break;
      case 61: rate = -1.0f; break;  // ready every frame
      case 65: rate = 1.0f; f = true; break;
      case 66: rate = 2.0f * kWeaponFireRate(62); f = true; break;
      default: rate = 0.0f; break;
    }
  }
  // The caller may pass null when it needs only the rate.
  if (follows) *follows = f;
  return rate;
}

namespace {

// Keeps the member's angles in 0..2 pi and turns its drawn heading.
void WrapAngles(CrewGunner*, EnnemyCar* car, Passenger* m, float dt) {
  if (car == nullptr || m == nullptr) return;
  // fmod keeps the sign of its first argument, so the results lie between -2 pi and 2 pi: 7.0
  // becomes about 0.72, and -1.0 stays -1.0.
  float body = std::fmod(GetMemberBodyAngle(m), kTwoPi);
  float aim = std::fmod(GetMemberAimAngle(m), kTwoPi);
  float heading = std::fmod(m->GetHeading(), kTwoPi);
  // fmod of an infinity or a NaN is NaN. Replacing it with 0 here stops it from passing into the
  // angles of later frames.
  if (!std::isfinite(body)) body = 0.0f;
  if (!std::isfinite(aim)) aim = 0.0f;
  if (!std::isfinite(heading)) heading = 0.0f;
  if (m->weapon == kSideGuns) {
    // The side guns point straight across, by the car's drift side.
    SetMemberBodyAngle(m, body);
    SetMemberAimAngle(m, aim);
    m->SetHeading(car->sideFlag ? 0.0f : -kPi);
    return;
  }
  // The drawn heading becomes the aim. Then the body angle moves a dt-sized part of the way toward
  // it, and the result is stored as both body angle and drawn heading.
  aim = heading;
  if (IsTurretModel(car->model))
    heading = LerpAngle(body, heading, kSpecialTurretTurnRate() * dt);
  else
    heading = Lerp(body, heading, dt);
  SetMemberAimAngle(m, aim);
  SetMemberBodyAngle(m, heading);
  m->SetHeading(heading);
}

}  // namespace

void UpdateGunner(CrewGunner& gunner, EnnemyCar* car, Passenger* member, float dt, bool mayFire) {
  NoteGameEvent("GunnerUpdate");
  if (car == nullptr || member == nullptr) return;
  // 1. Model 98 draws a new pattern every 5 s.
  if (car->model == kEscortCarModel) {
    // SetAimPattern resets the gunner and with it this clock, so the next 5 s start from 0.
    gunner.rerollClock += dt;
    if (gunner.rerollClock > 5.0f) SetAimPattern(&gunner, DrawAimPattern(4));
  }
  // 2. The weapon timer.
  bool follows = false;
  // Read after the possible redraw above, so the rate already belongs to the new pattern.
  const float rate = GetGunnerFireRate(car->model, car->bossPhase, member->weapon, gunner.aimPattern, &follows);
  if (rate < 0.0f)
    member->weaponTimer += 1.0f;
  else
    member->weaponTimer += rate * dt;
  // WrapAngles copies the heading over the aim, so weapon 6 must put its aim into the heading
  // first or the aim would be lost.
  if (!IsTurretModel(car->model) && member->weapon == 6) member->SetHeading(GetMemberAimAngle(member));
  // 3. Not ready: only the angles.
  if (!(member->weaponTimer >= 1.0f)) {
    // Keeps the heading turning while the weapon reloads; without it the member would turn only on
    // ready frames.
    if (follows) WrapAngles(&gunner, car, member, dt);
    return;
  }
  // 4. The pattern aims; the burst gate chops the fire into beats.
  if (gunner.update == nullptr) gunner.update = GetAimPatternUpdate(gunner.aimPattern);
  // Reached only with a full timer, so the pattern and the burst clock below stand still while the
  // weapon reloads.
  gunner.update(&gunner, car, member);
  // Weapon 4 skips the gate and keeps the fireAllowed value its pattern left.
  if (gunner.burstGating && member->weapon != 4) {
    // The clock counts beats and wraps at 16: 15.9 plus a step of 0.2 gives 0.1, which is beat 0
    // again.
    gunner.burstClock = std::fmod(gunner.burstClock + gunner.burstRate * dt, 16.0f);
    // Catches a negative value and also NaN, which fails every comparison; either would make a bad
    // array index below.
    if (!(gunner.burstClock >= 0.0f)) gunner.burstClock = 0.0f;
    gunner.fireAllowed = gunner.burstPattern[static_cast<int>(gunner.burstClock) & 15] != 0;
  }
  // 5.
  if (follows) WrapAngles(&gunner, car, member, dt);
  // 6. A car whose top edge is below the screen aims but does not fire.
  const float halfHeight = car->widget.texture ? car->widget.texture->scaledHeight * 0.5f : 0.0f;
  // Screen y grows downward. A car at y 1.1 with half height 0.15 has its top edge at 0.95 and may
  // still fire.
  bool canFire = mayFire && !(car->widget.y - halfHeight > 1.0f);
  // 7.
  if (IsPlayerWrecked() && HoldsFireOnWreckedPlayer(car->model)) canFire = false;
  // 8.
  if (!canFire || !gunner.fireAllowed) return;
  // Cleared only when the shot goes ahead. A shot held back by a gate leaves the timer full, so it
  // goes off on the first frame the gates allow.
  member->weaponTimer = 0.0f;
  if (SelectEnemyFireRoutine(car->model, car->bossPhase, member->weapon, gunner.aimPattern).routine != CrewFireRoutine::kNone)
    NoteGameEvent("GunnerShot");
  car->FireEnemyCrewWeapon(member, dt, gunner.aimPattern);
}

// The same calls write and read, so their order and sizes are the save format. The update pointer
// is not streamed, being an address valid only in the running program.
void SerializeGunner(CrewGunner& gunner) {
  SerializeBytes(&gunner.aimPattern, 4);
  SerializeBytes(&gunner.orbitAngle, 4);
  SerializeBytes(&gunner.pathClock, 4);
  SerializeBytes(&gunner.rerollClock, 4);
  SerializeBytes(&gunner.fireAllowed, 1);
  SerializeBytes(&gunner.side, 1);
  SerializeBytes(&gunner.burstGating, 1);
  SerializeBytes(&gunner.orderNumber, 4);
  SerializeBytes(gunner.burstPattern, 16);
  SerializeBytes(&gunner.burstRate, 4);
  SerializeBytes(&gunner.burstClock, 4);
  SerializeBytes(&gunner.lastPlayerShotCount, 4);
  SerializeBytes(&gunner.pathCursor, 4);
  SerializeBytes(gunner.pathList, 64);
  SerializeBytes(&gunner.pathCount, 4);
  if (!IsLoadingSave() || HasSaveStreamFailed()) return;
  // A state number outside the table loads as the idle pattern 0.
  if (gunner.aimPattern < 0 || gunner.aimPattern >= kAimPatternCount) gunner.aimPattern = 0;
  // Comes after the range correction, so the lookup gets a number inside the table.
  gunner.update = GetAimPatternUpdate(gunner.aimPattern);
  // These are the ranges the running code relies on: the burst clock stays below 16 as in
  // UpdateGunner, the flags are 0 or 1, and the cursor is an index into the 16 path entries.
  bool ok = std::isfinite(gunner.orbitAngle) && std::isfinite(gunner.pathClock) && std::isfinite(gunner.rerollClock) &&
            std::isfinite(gunner.burstRate) && std::isfinite(gunner.burstClock) && gunner.burstClock >= 0.0f && gunner.burstClock < 16.0f &&
            gunner.fireAllowed <= 1 && gunner.side <= 1 && gunner.burstGating <= 1 && gunner.orderNumber >= 0 && gunner.orderNumber <= 2 &&
            gunner.pathCount >= 0 && gunner.pathCount <= 16 && gunner.pathCursor >= 0 && gunner.pathCursor <= 15;
  for (uint8_t b : gunner.burstPattern) ok = ok && b <= 1;
  for (int32_t p : gunner.pathList) ok = ok && p >= 0 && p <= 16;
  if (!ok) FailSaveStream();
}

bool IsLeadGunnerFlagSet() { return EnnemyCars[0].gunner[1].fireAllowed != 0; }
bool IsLeadGunnerAnsweringShots() { return EnnemyCars[0].gunner[1].aimPattern == 89; }

