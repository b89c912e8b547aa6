// The special-run bosses' drive patterns 63-66 (Phred Felch, Prize Pig, Mecha
// Cop and V666) with their health phases, weapon swaps and blades, and pattern
// 67 of the Wormy (the table at the end names them). A boss
// phase lives in the script step itself: each phase's first step is larger
// than the steps of the phases before it, so a phase is entered once and a
// loaded car resumes inside it.
#include <algorithm>
#include <cmath>

#include "effects/effects.h"
#include "enemies/deployments.h"
#include "effects/projectiles.h"
#include "enemies/enemy_driver.h"
#include "enemies/drive_patterns.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "road_objects/world_lists.h"
#include "trip/sound_names.h"
#include "trip/trip_state.h"

namespace {

using namespace drive;

constexpr SoundId kWeaponSwapLoop = 220;  // loops on the boss while it swaps its side weapons
// This is 0.9 pi, 18 degrees short of the resting heading kPi; its negative lies 18 degrees to the
// other side.
constexpr float kTiltAngle = 2.8274333f;

// Rolled anew on each call, so a step that tests it on every update gets a new chance every
// update.
bool Chance(float p) { return Random01() < p; }

void PhaseBlast(EnnemyCar* car) {
  SpawnBigExplosion(car, 0);
  PlaySound(Coin() ? kCarExplosionSound : kCarExplosionSoundB, car);
}

void SetTarget(AIDriver* d, float x, float y) {
  d->target[0] = x;
  d->target[1] = y;
}

// Tests a square box, each axis by itself, not the distance to the target.
bool Within(const AIDriver* d, const EnnemyCar* car, float e) {
  return std::fabs(car->widget.x - d->target[0]) < e && std::fabs(car->widget.y - d->target[1]) < e;
}

// Each step times itself from 0, so steps change through here. An update function's local copy of
// the clock keeps its old value until the next update.
void Go(AIDriver* d, int step) {
  d->subState = step;
  d->patternClock = 0.0f;
}

Passenger* Seat(EnnemyCar* car, int s) { return car->seat[s]; }

// rate is the fraction of the turn made in this call, normally a multiple of dt. An empty seat is
// skipped, so callers pass seats unchecked.
void EaseHeading(Passenger* p, float c, float rate) {
  if (p != nullptr) p->SetHeading(LerpAngle(p->GetHeading(), c, rate));
}

float HeadingToPlayer(const EnnemyCar* car) {
  return HeadingAlong(PlayerX() - car->widget.x, PlayerY() - car->widget.y);
}

// Lets a running clip finish, unlike the scripts' direct PlayClip calls.
void TryClip(ClipId clip) {
  if (!IsClipPlaying()) PlayClip(clip);
}

// The extension stays in 0..1, so a delta of dt per update takes one second for the full travel.
void SetMounts(AIDriver* d, float delta) {
  for (float& m : d->mountExtension) m = std::clamp(m + delta, 0.0f, 1.0f);
}

// ---- Weapon swap of 63 and 65 (the swings-and-escorts and blade-run bosses) ----

struct SwapRule {
  int phaseWeapon[3];  // below 0.75, 0.5, 0.25
  // With this weapon seats 2 and 3 are set apart on either side; with others they sit on the car's
  // centre.
  int twinWeapon;
  // Blend change per second: 0.5 takes 2 s to run down and 2 s to come back.
  float rate;
  bool debris;
  bool jitter;
};
constexpr SwapRule kSwingsAndEscortsSwap = {{36, 4, 36}, 4, 0.5f, true, false};
constexpr SwapRule kBladeRunsSwap = {{66, 65, 66}, 65, 1.0f, false, true};

// Health picks the wanted weapon. While seat 2 holds another one the blend runs down to 0, the
// weapons change there, and later updates bring the blend back to 1.
void UpdateWeaponSwap(AIDriver* d, EnnemyCar* car, float dt, const SwapRule& rule) {
  const float h = car->GetHealthFraction();
  // Health 0.4 picks the second entry. From 0.75 up the result is -1, which asks for no swap.
  const int w = h < 0.25f ? rule.phaseWeapon[2] : h < 0.5f ? rule.phaseWeapon[1] : h < 0.75f ? rule.phaseWeapon[0] : -1;
  Passenger* s2 = Seat(car, 2);
  Passenger* s3 = Seat(car, 3);
  const bool holds = w < 0 || (s2 != nullptr && s2->weapon == w);
  if (!holds) {
    // The flag marks a swap in progress, so the blast and debris come once and not on every update
    // of the run-down.
    if (!d->flags[kDriverFlagWeaponSwap]) {
      d->flags[kDriverFlagWeaponSwap] = 1;
      PhaseBlast(car);
      if (rule.debris) car->BurstDebris();
    }
    d->weaponSwapBlend -= rule.rate * dt;
    if (d->weaponSwapBlend <= 0.0f) {
      d->weaponSwapBlend = 0.0f;
      if (s2 != nullptr) s2->weapon = w;
      if (s3 != nullptr) s3->weapon = w;
      d->flags[kDriverFlagWeaponSwap] = 0;
    }
  } else {
    // The cap makes the blend exactly 1, which steps 15 and 30 of the swings script test with ==.
    d->weaponSwapBlend = std::min(1.0f, d->weaponSwapBlend + rule.rate * dt);
  }
  if (d->weaponSwapBlend < 1.0f) PlayOwnedSound(kWeaponSwapLoop, car, true, 1.0f, 1.0f);
  // Seats 2 and 3 ride on the car with seat 1's heading.
  const float h1 = Seat(car, 1) != nullptr ? Seat(car, 1)->GetHeading() : kPi;
  // Read after the swap above, so the seats move apart on the same update in which the twin weapon
  // arrives.
  const bool twin = s2 != nullptr && s2->weapon == rule.twinWeapon;
  for (int k = 0; k < 2; ++k) {
    Passenger* p = k == 0 ? s2 : s3;
    if (p == nullptr) continue;
    p->SetHeading(h1);
    // Both seats go back to the car's centre on each update, so the offsets below never add up.
    p->widget.x = car->widget.x;
    p->widget.y = car->widget.y;
    if (!twin) continue;
    float vx, vy;
    // The two seats lie 0.7 radians, about 40 degrees, to either side of seat 1's heading.
    AngleToVector(&vx, &vy, h1 + (k == 0 ? -0.7f : 0.7f));
    p->widget.x += vx * 0.0375f + (rule.jitter ? 0.05f * (Random01() - 0.5f) : 0.0f);
    p->widget.y += vy * 0.06f;
  }
}

// ---- Common enter of 63-66 ----

void EnterBoss(AIDriver* d) {
  d->steeringGain = 2.0f;
  SetTarget(d, 0.5f, 0.25f);
  d->subState = 0;
}

// ---- 63 DriveBoss63: tilted swings, lane runs, escorts, blades (Phred Felch) ----

// The phase a step belongs to (the hold steps 117 and 119 belong to phase 1).
int SwingsAndEscortsPhase(int s) {
  // Must come before the range tests: 117 and 119 are above 45 and would count as phase 3, so a
  // later drop in health could not start phase 2 or 3.
  if (s == 117 || s == 119) return 1;
  if (s >= 45) return 3;
  if (s >= 30) return 2;
  if (s >= 15) return 1;
  return 0;
}

// Each update first settles the phase and the weapon swap, then lets the current step choose the
// target, the gunner's heading and the turn rate, and applies these at the end.
void UpdateSwingsAndEscorts(AIDriver* d, EnnemyCar* car, float dt) {
  const float h = car->GetHealthFraction();
  const int want = h < 0.25f ? 3 : h < 0.5f ? 2 : h < 0.75f ? 1 : 0;
  // Phases only move forward. A drop from 0.6 to 0.2 health goes straight to step 45 with one
  // blast.
  if (SwingsAndEscortsPhase(d->subState) < want) {
    static constexpr int kFirst[4] = {0, 15, 30, 45};
    PhaseBlast(car);
    Go(d, kFirst[want]);
  }
  // Below half health this falls by 1 every 8 s.
  if (h < 0.5f) d->bossWear -= 0.125f * dt;
  // Runs before the steps so that steps 15 and 30 see this update's weapon and blend.
  UpdateWeaponSwap(d, car, dt, kSwingsAndEscortsSwap);
  d->patternClock += dt;
  const float clock = d->patternClock;
  const float t = GetGameTime();
  Passenger* gunner = Seat(car, 1);
  float c = kPi, rate = 2.0f * dt;
  const int s = d->subState;
  switch (s) {
    case 0:
      SetTarget(d, 0.5f, 0.2f);
      if (clock > 1.0f) {
        int r = GameRand() & 3;
        // Avoids the same branch twice running: a repeated 1 becomes 2, which is step 7. For a
        // whole number r, 3 - r can never equal r.
        if (r == d->lastChoice) r = 3 - r;
        static constexpr int kBranch[4] = {1, 4, 7, 9};
        Go(d, kBranch[r]);
      }
      break;
    case 1: case 2: case 4: case 5: {
      const bool left = s <= 2;
      SetTarget(d, left ? 0.3f : 0.7f, 0.2f);
      if (s == 1) d->lastChoice = 0;
      if (s == 4) d->lastChoice = 1;
      if (clock > 1.0f) Go(d, s + 1);
      break;
    }
    case 3: case 6:
      SetTarget(d, s == 3 ? 0.3f : 0.7f, 0.2f);
      // The swing widens with the step clock, from nothing to 2 radians either way at the end. Its
      // phase comes from game time, so it starts at a different point on each visit.
      c = (s == 3 ? kTiltAngle : -kTiltAngle) + std::sin(4.0f * t) * clock;
      rate = 4.0f * dt;
      if (clock > 2.0f) Go(d, 0);
      break;
    case 7: case 9:
      SetTarget(d, s == 7 ? 0.3f : 0.7f, 0.5f);
      c = s == 7 ? kPi / 2.0f : -kPi / 2.0f;
      d->lastChoice = s == 7 ? 2 : 3;
      if (clock > 2.0f) Go(d, s + 1);
      break;
    case 8: case 10:
      c = (s == 8 ? kPi / 2.0f : -kPi / 2.0f) + std::sin(4.0f * t) * clock;
      rate = 4.0f * dt;
      if (clock > 2.0f) Go(d, 0);
      break;
    case 15:
      SetTarget(d, 0.5f, 0.2f);
      rate = dt;
      // The lane runs wait until seat 2 carries weapon 36 and the blend is back at 1. If health
      // falls below 0.5 first, the phase check moves on to step 30.
      if (gunner != nullptr && Seat(car, 2) != nullptr && Seat(car, 2)->weapon == 36 && d->weaponSwapBlend == 1.0f)
        Go(d, Coin() ? 16 : 18);
      break;
    case 16: case 17: case 18: case 19: case 20: {
      static constexpr float kX[5] = {0.25f, 0.625f, 0.75f, 0.375f, 0.25f};
      SetTarget(d, kX[s - 16], 0.2f);
      // Steps 16, 18 and 20 are stops of at least a second; 17 and 19 are left as soon as the
      // car's x arrives.
      const bool timed = s == 16 || s == 18 || s == 20;
      if (std::fabs(car->widget.x - d->target[0]) < 0.01f && (!timed || clock > 1.0f)) {
        switch (s) {
          // The detour through 117 swings the gunner for 2 s before the run goes on at 17; step 18
          // does the same through 119.
          case 16: Go(d, Coin() ? 117 : 17); break;
          case 17: Go(d, 18); break;
          case 18: Go(d, Coin() ? 119 : 19); break;
          case 19: Go(d, 20); break;
          default: Go(d, 16); break;
        }
      }
      break;
    }
    case 117: case 119:
      // No target is set here, so the car holds the one from step 16 or 18 while the gunner
      // swings.
      c = kPi + 0.5f * std::sin(4.0f * t) * clock;
      if (clock > 2.0f) Go(d, s == 117 ? 17 : 19);
      break;
    case 30:
      SetTarget(d, 0.5f, 0.1f);
      // Escorts wait for the second swap, to weapon 4, to finish.
      if (Seat(car, 2) != nullptr && Seat(car, 2)->weapon == 4 && d->weaponSwapBlend == 1.0f) {
        Go(d, 31);
        DeployEscortCar(1);
      }
      break;
    case 31: case 32: case 33: case 34: case 35: case 36: case 37:
      SetTarget(d, 0.5f, 0.1f);
      if (clock > 0.75f) {
        Go(d, s + 1);
        // Fills one slot every 0.75 s: leaving step 31 deploys into slot 2, and leaving 36 into
        // slot 7. Slot 1 was filled on leaving step 30, and step 37 deploys nothing.
        if (s + 1 <= 37) DeployEscortCar(s + 1 - 30);
      }
      break;
    case 38: case 39: case 40: {
      static constexpr float kX[3] = {0.5f, 0.25f, 0.75f};
      SetTarget(d, kX[s - 38], 0.1f);
      if (clock > 1.0f && Within(d, car, 0.01f)) {
        if (s == 38) {
          Go(d, Coin() ? 39 : 40);
          // Replaces an escort only if some slot holds a wrecked car that has left the screen;
          // otherwise the call does nothing.
          DeployEscortCarAnySlot();
        } else {
          Go(d, Coin() ? 38 : (s == 39 ? 40 : 39));
        }
      }
      break;
    }
    case 45:
      SetTarget(d, 0.5f, 0.5f);
      SetMounts(d, dt);
      if (clock > 2.0f && Within(d, car, 0.01f)) Go(d, Coin() ? 46 : 47);
      break;
    case 46: case 47:
      SetTarget(d, s == 46 ? 0.3f : 0.7f, 0.5f);
      SetMounts(d, -dt);
      rate = dt;
      // Rolled on every update, but a deployment needs a spent slot, so the number of escorts
      // stays bounded by the slots.
      if (Chance(0.5f)) DeployEscortCarAnySlot();
      if (clock > 1.0f && Within(d, car, 0.01f)) Go(d, Coin() ? (s == 46 ? 47 : 46) : 48);
      break;
    case 48:
      SetTarget(d, 0.5f, 0.25f);
      SetMounts(d, dt);
      // The swing grows to 1 radian by the end of the 4 s.
      c = kPi + 0.25f * std::sin(4.0f * t) * clock;
      if (clock > 4.0f && Within(d, car, 0.01f)) Go(d, Coin() ? 46 : 47);
      break;
    default:
      // A step number without a case restarts the script. On the next update the phase check lifts
      // it to the first step that fits the boss's health.
      Go(d, 0);
      break;
  }
  EaseHeading(gunner, c, rate);
  MoveDirect(d, car, dt, 1.0f);
}

// ---- 64 DriveBoss64: drops, spins and volleys (Prize Pig) ----

// The Prize Pig's narration clips, each at the start of a part of its script.
constexpr ClipId kDropsClip = 116;        // the mine and oil drops
constexpr ClipId kSpinsClip = 117;        // the spinning volleys
constexpr ClipId kAimedVolleyClip = 118;  // the volleys aimed at the player
constexpr ClipId kCornerFireClip = 119;   // the corner hops firing at random

// One shot of the seat-1 gunner's driver weapon (the B routine).
void FireGunnerShot(EnnemyCar* car, float dt) {
  if (Seat(car, 1) != nullptr) car->FireDriverWeaponB(Seat(car, 1), dt);
}

// The target near the corner of step 31-34, jittered, and a random heading
// for the gunner.
void TargetJitteredCorner(AIDriver* d, int s) {
  // The step picks the row, so s must be 31..34. The jitter is up to 0.075 each way: x 0.3 lands
  // in 0.225..0.375.
  static constexpr float kCorners[4][2] = {{0.3f, 0.2f}, {0.7f, 0.2f}, {0.3f, 0.7f}, {0.7f, 0.7f}};
  SetTarget(d, kCorners[s - 31][0] + 0.15f * (Random01() - 0.5f), kCorners[s - 31][1] + 0.15f * (Random01() - 0.5f));
  d->curvePhases[0] = 2.0f * kPi * Random01();  // the gunner's random heading
}

void UpdateDropsAndSpins(AIDriver* d, EnnemyCar* car, float dt) {
  const float h = car->GetHealthFraction();
  struct PhaseStep {
    float below;
    int step;
  };
  // Lowest threshold first, with a break at the first match, so a boss that loses much health at
  // once enters only the last phase it has earned. The step comparison keeps a phase from starting
  // twice.
  static constexpr PhaseStep kPhases[3] = {{0.25f, 30}, {0.5f, 20}, {0.75f, 4}};
  for (const PhaseStep& p : kPhases) {
    if (h < p.below && d->subState < p.step) {
      PhaseBlast(car);
      car->BurstDebrisTwice();
      if (p.step == 30) car->BurstDebrisTwice();
      Go(d, p.step);
      break;
    }
  }
  d->patternClock += dt;
  const float clock = d->patternClock;
  Passenger* gunner = Seat(car, 1);
  const int s = d->subState;
  // Turns by a relative amount, for spins; EaseHeading instead turns toward a fixed heading.
  auto turn = [&](float by) {
    if (gunner != nullptr) gunner->SetHeading(gunner->GetHeading() + by);
  };
  switch (s) {
    case 0:
      SetTarget(d, 0.5f, 0.2f);
      if (clock > 1.0f) {
        Go(d, Coin() ? 1 : 2);
        d->lastChoice = 0;  // the drop count
        TryClip(kDropsClip);
      }
      break;
    case 1: case 2:
      SetTarget(d, s == 1 ? 0.3f : 0.7f, 0.2f);
      // The count is cleared only in step 0, and steps 1 to 3 lead back to each other, so a phase
      // drops at most 16 objects.
      if (Chance(0.1f) && d->lastChoice <= 15) {
        // The drop lands within three eighths of the car's width from its centre. Taking off the
        // road scroll below turns the screen y into a world y just behind the bottom edge.
        const float x = car->widget.x + 0.75f * (Random01() - 0.5f) * CarWidth(car);
        const float y = car->widget.y - GetRoadScroll() + CarHeight(car) / 2.0f + 0.075f;
        // Only the first two drops can be mines, each at a quarter chance; later ones are oil.
        if (d->lastChoice < 2 && Random01() <= 0.25f) SpawnMineAt(x, y, 0);
        else SpawnOilSlickAt(x, y);
        ++d->lastChoice;
      }
      if (clock > 1.5f) {
        if (Chance(0.4f)) {
          Go(d, 3);
        } else {
          Go(d, s == 1 ? 2 : 1);
          if (Chance(0.5f)) PlayClip(kDropsClip);
        }
      }
      break;
    case 3:
      SetTarget(d, 0.5f, 0.2f);
      if (clock > 0.5f) {
        Go(d, Coin() ? 1 : 2);
        FireGunnerShot(car, dt);
      }
      break;
    case 4:
      SetTarget(d, 0.5f, 0.5f);
      // The turn rate grows with the step clock, so the gunner starts slowly and speeds up.
      EaseHeading(gunner, kPi, dt * clock);
      if (clock > 1.0f) {
        if (Chance(0.66f)) {
          Go(d, 11);
        } else {
          Go(d, 5);
          PlayClip(kSpinsClip);
        }
      }
      break;
    case 5: case 6:
      // A new target on every update, up to 0.05 from the centre each way, makes the car shake
      // while the gunner spins up.
      SetTarget(d, 0.5f + 0.1f * (Random01() - 0.5f), 0.5f + 0.1f * (Random01() - 0.5f));
      // The spin speeds up with the clock, to 24 radians per second at 1.5 s.
      turn(16.0f * dt * clock);
      // Enters the four-stop round at a random place. An entry at 9 fires at 9 and 10, then goes
      // back to 4 or starts a round at 7.
      if (clock > 1.5f) Go(d, 7 + (GameRand() & 3));
      break;
    case 7: case 8: case 9: case 10: {
      static constexpr float kT[4][2] = {{0.3f, 0.5f}, {0.7f, 0.5f}, {0.5f, 0.3f}, {0.5f, 0.7f}};
      SetTarget(d, kT[s - 7][0], kT[s - 7][1]);
      // The spin slows from 11 radians per second at step 7 to 8 at step 10.
      turn(static_cast<float>(18 - s) * dt);
      if (clock > 1.0f) {
        FireGunnerShot(car, dt);
        Go(d, s < 10 ? s + 1 : (Chance(0.5f) ? 4 : 7));
      }
      break;
    }
    // Four shots half a second apart. The gunner turns about 1 radian between them, so they fan
    // out, while the car keeps the centre target of step 4.
    case 11: case 12: case 13: case 14:
      turn(2.0f * dt);
      if (clock > 0.5f) {
        FireGunnerShot(car, dt);
        if (s < 14) {
          Go(d, s + 1);
        } else {
          Go(d, 5);
          PlayClip(kSpinsClip);
        }
      }
      break;
    case 20: case 27: case 28: case 29: {
      const float x = s == 28 ? 0.3f : s == 29 ? 0.7f : 0.5f;
      SetTarget(d, x, s == 27 ? 0.3f : 0.7f);
      EaseHeading(gunner, HeadingToPlayer(car), 2.0f * dt);
      if (clock > 0.5f) Go(d, 21);
      break;
    }
    case 21:
      EaseHeading(gunner, HeadingToPlayer(car), 2.0f * dt);
      if (clock > 0.5f) {
        Go(d, 22);
        PlayClip(kAimedVolleyClip);
      }
      break;
    // The gunner does not turn in this step, so the heading found in step 21 stands for a second
    // before the volley.
    case 22:
      if (clock > 1.0f) Go(d, 23);
      break;
    case 23: case 24: case 25: case 26:
      // An eighth of the turn rate used while aiming, so the volley follows the player only
      // slowly.
      EaseHeading(gunner, HeadingToPlayer(car), 0.25f * dt);
      if (clock > 0.25f) {
        // Only x moves; y stays where the approach step put it.
        d->target[0] = 0.5f + 0.2f * (Random01() - 0.5f);
        FireGunnerShot(car, dt);
        if (s < 26) {
          Go(d, s + 1);
        } else {
          static constexpr int kNext[4] = {27, 28, 29, 20};
          Go(d, kNext[GameRand() & 3]);
        }
      }
      break;
    case 30:
      SetTarget(d, 0.5f, 0.2f);
      if (clock > 1.25f) {
        Go(d, Coin() ? 31 : 32);
        // Go has already stored the new step, so this picks the corner of the step being entered.
        TargetJitteredCorner(d, d->subState);
      }
      break;
    case 31: case 32: case 33: case 34:
      EaseHeading(gunner, d->curvePhases[0], 6.0f * dt);
      // Tested on every update, so the clip starts again whenever no clip is playing.
      TryClip(kCornerFireClip);
      if (Chance(0.5f) && gunner != nullptr) car->FireDriverWeaponA(gunner, dt);
      if (clock > 1.0f) {
        // Steps 31 and 34 are opposite corners, as are 32 and 33. Each hop goes to the other pair,
        // so the car moves along an edge and never across the diagonal.
        const bool outer = s == 31 || s == 34;
        Go(d, outer ? (Coin() ? 32 : 33) : (Coin() ? 31 : 34));
        TargetJitteredCorner(d, d->subState);
      }
      break;
    default:
      Go(d, 0);
      break;
  }
  // Read again because the switch may have changed the step; the speed then fits the new target at
  // once.
  const int now = d->subState;
  const float scale = (now >= 7 && now <= 10) || now > 30 ? 2.5f : 1.0f;
  MoveDirect(d, car, dt, scale);
}

// ---- 65 DriveBoss65: blade runs with narration, motos and cars ahead (Mecha Cop) ----

struct ClipBag {
  int32_t ids[8] = {120, 121, 122, 123, 124, 125, 126, 127};
  int32_t cursor = 0;
};
// One bag for the whole game, not one per driver.
ClipBag g_bossClips;

void EnterBladeRuns(AIDriver* d) {
  EnterBoss(d);
  ShuffleBossClips();
}

// The chance is rolled first, so a miss takes no clip from the bag.
void MaybeClip(float p) {
  if (Chance(p)) PlayClip(DrawBossClip());
}

// A target jittered about the top centre and a random heading, kept in the first
// curve phase, for the gunner to turn toward.
void TargetNearTopWithRandomHeading(AIDriver* d) {
  SetTarget(d, 0.5f + 0.15f * (Random01() - 0.5f), 0.2f);
  // Gives a heading from half pi to one and a half pi, a quarter turn either side of kPi.
  d->curvePhases[0] = (Random01() + 0.5f) * kPi;
}

void UpdateBladeRuns(AIDriver* d, EnnemyCar* car, float dt) {
  const float h = car->GetHealthFraction();
  struct PhaseStep {
    float below;
    int step;
  };
  static constexpr PhaseStep kPhases[3] = {{0.25f, 30}, {0.5f, 20}, {0.75f, 10}};
  for (const PhaseStep& p : kPhases) {
    if (h < p.below && d->subState < p.step) {
      PhaseBlast(car);
      Go(d, p.step);
      break;
    }
  }
  UpdateWeaponSwap(d, car, dt, kBladeRunsSwap);
  const float t = GetGameTime();
  // One cycle takes 4 pi seconds, about 12.6. The blades are fully out while the sine is 0.75 or
  // more and fully in while it is -0.25 or less.
  const float blade = std::clamp(std::sin(t / 2.0f) + 0.25f, 0.0f, 1.0f);
  for (float& m : d->mountExtension) m = blade;
  d->patternClock += dt;
  const float clock = d->patternClock;
  Passenger* gunner = Seat(car, 1);
  float c = kPi, rate = 2.0f * dt;
  const int s = d->subState;
  switch (s) {
    case 0: case 1: case 2:
      SetTarget(d, s == 0 ? 0.5f : (s == 1 ? 0.3f : 0.7f), 0.2f);
      if (s == 0 && clock > 0.5f) {
        MaybeClip(0.5f);
        Go(d, Coin() ? 1 : 2);
      } else if (s != 0 && clock > 1.0f) {
        Go(d, s == 1 ? 3 : 4);
      }
      break;
    case 3: case 4: case 5: case 6: {
      const bool left = s == 3 || s == 6;
      // The wobble grows in steps 3 and 4 and dies away in 5 and 6. Step 3 leads to 6 on the same
      // side, and 4 to 5, so the width carries over without a jump.
      const float wobble = std::sin(10.0f * t) * (s <= 4 ? clock : (1.0f - clock));
      SetTarget(d, (left ? 0.33f : 0.67f) + 0.1f * wobble, 0.6f);
      c = kPi + 0.1f * wobble;
      if (clock > 1.0f) {
        if (s <= 4 && Coin()) Go(d, s == 3 ? 6 : 5);
        else Go(d, 0);
      }
      break;
    }
    case 10: case 11:
      SetTarget(d, 0.5f, 0.2f);
      if (s == 10 && clock > 1.5f) Go(d, 11);
      if (s == 11 && clock > 1.0f) Go(d, Coin() ? 12 : 13);
      break;
    case 12: case 13:
      SetTarget(d, s == 12 ? 0.3f : 0.725f, s == 12 ? 0.275f : 0.25f);
      // The gunner points 45 degrees to one side of kPi at one stop and 45 degrees to the other
      // side at the next.
      c = s == 12 ? 3.0f * kPi / 4.0f : 5.0f * kPi / 4.0f;
      if (clock > 1.0f) Go(d, Chance(0.25f) ? 14 : (s == 12 ? 13 : 12));
      break;
    case 14:
      SetTarget(d, 0.5f, 0.25f);
      if (clock > 1.0f) {
        MaybeClip(0.5f);
        Go(d, Coin() ? 12 : 13);
      }
      break;
    case 20:
      SetTarget(d, 0.5f, 0.2f);
      if (clock > 2.0f) Go(d, 21);
      break;
    case 21: case 22: case 23: case 24: case 25: case 26: {
      // Each row holds x, y and the gunner's heading for steps 21 to 26. The stops go down the
      // screen in three pairs, at the top, the middle and the bottom.
      static constexpr float kT[6][3] = {{0.3f, 0.275f, 2.8274333f}, {0.725f, 0.25f, 3.4557521f},
                                         {0.725f, 0.5f, kPi},        {0.275f, 0.5f, 2.8274333f},
                                         {0.275f, 0.75f, kPi},       {0.725f, 0.75f, 3.4557521f}};
      SetTarget(d, kT[s - 21][0], kT[s - 21][1]);
      c = kT[s - 21][2];
      rate = dt;
      if (clock > 0.75f) {
        const int next = s < 26 ? s + 1 : (Coin() ? 21 : 22);
        Go(d, next);
        if (next == 22) MaybeClip(0.5f);
      }
      break;
    }
    case 30:
      SetTarget(d, 0.5f, 0.2f);
      if (clock > 2.0f) {
        Go(d, 31 + (GameRand() & 3));
        TargetNearTopWithRandomHeading(d);
      }
      break;
    case 31: case 32: case 33: case 34:
      c = d->curvePhases[0];
      rate = 5.0f * dt;
      if (clock > 0.2f) {
        MaybeClip(0.666f);
        // Steps 31 to 34 behave alike; the change of step only restarts the clock, giving a new
        // hop about every 0.2 s.
        Go(d, 31 + (GameRand() & 3));
        TargetNearTopWithRandomHeading(d);
        SpawnMotoAhead();
        // Does nothing when no slot holds a wrecked car below the screen, so not every hop brings
        // a car.
        DeployCarAhead();
      }
      break;
    default:
      Go(d, 0);
      break;
  }
  EaseHeading(gunner, c, rate);
  const int now = d->subState;
  // Looked up by the step just entered: the wobbling runs of 3 and 4 move fastest, so the car can
  // follow their quick target.
  const float scale = (now == 3 || now == 4) ? 5.0f : (now == 5 || now == 6) ? 2.0f : (now >= 21 && now <= 29) ? 1.5f : 1.0f;
  MoveDirect(d, car, dt, scale);
}

// ---- 66 DriveBoss66: sweeps and reinforcement calls (V666) ----

void UpdateSweepsAndCalls(AIDriver* d, EnnemyCar* car, float dt) {
  const float h = car->GetHealthFraction();
  // The phase last entered is kept in the last-choice field (saved with the driver).
  const int want = h < 0.25f ? 3 : h < 0.5f ? 2 : h < 0.75f ? 1 : 0;
  // The phase only rises. The step cannot tell phases apart here, because phases 0 and 2 share the
  // sweeps and 1 and 3 share the calls.
  if (want > d->lastChoice) {
    d->lastChoice = want;
    PhaseBlast(car);
    d->flags[kDriverFlagWeaponSwap] = 1;
    // Odd phases run the calls from step 10, even ones the sweeps below 10. At health 0.7 step 4
    // jumps to 10, at 0.4 step 12 goes back to 0, and at 0.2 the calls start again.
    if ((want & 1) && d->subState < 10) Go(d, 10);
    if (!(want & 1) && d->subState > 9) Go(d, 0);
  }
  // Passed on as the heavy flag: reinforcements called at half health or more are light, those
  // below it heavy.
  const int strength = h >= 0.5f ? 0 : 1;
  d->patternClock += dt;
  const float clock = d->patternClock;
  const int s = d->subState;
  constexpr float A = 3.0f * kPi / 2.0f;
  float c1 = kPi, c2 = kPi;
  float rate = (s == 2 || s == 4 || s == 6 || s == 8) ? dt * 0.5f : dt;
  switch (s) {
    case 0:
      SetTarget(d, 0.5f, 0.5f);
      if (clock > 2.0f) Go(d, 1);
      break;
    case 1: case 2: case 3: case 4: {
      SetTarget(d, s <= 2 ? 0.275f : 0.4f, 0.25f);
      // The two gunners trade headings at each step. The even steps turn at half rate, so the
      // exchange is a slow sweep.
      const bool first = s == 1 || s == 3;
      c1 = first ? -A : -kPi;
      c2 = first ? -kPi : -A;
      if (clock > 2.0f) Go(d, s + 1);
      break;
    }
    case 5: case 6: case 7: case 8: {
      SetTarget(d, s <= 6 ? 0.6f : 0.725f, 0.25f);
      const bool first = s == 5 || s == 7;
      c1 = first ? A : kPi;
      c2 = first ? kPi : A;
      if (clock > 2.0f) Go(d, s + 1);
      break;
    }
    case 9:
      SetTarget(d, 0.5f, 0.25f);
      // Returns to 1, so the opening pause of step 0 is not part of the loop.
      if (clock > 2.0f) Go(d, 1);
      break;
    case 10:
      SetTarget(d, 0.5f, 0.5f);
      if (clock > 3.0f) {
        Go(d, 11);
        // If the slot's car is wrecked and below the screen a new one is set up there; otherwise
        // the car in it just takes a new drive pattern.
        CallReinforcementSlot1(strength);
      }
      break;
    case 11:
      SetTarget(d, 0.5f, 0.2f);
      c1 = kPi / 2.0f;
      c2 = A;
      if (clock > 3.0f) {
        Go(d, 12);
        CallReinforcementSlot2(strength);
      }
      break;
    case 12: case 13:
      SetTarget(d, 0.5f, 0.2f);
      c1 = s == 12 ? -kPi / 2.0f : kPi / 2.0f;
      c2 = s == 12 ? -A : A;
      rate = dt / 4.0f;
      if (clock > 4.0f) {
        Go(d, s == 12 ? 13 : 12);
        // Steps 12 and 13 take turns every 4 s, calling slot 2 and slot 1 in turn.
        if (s == 12) CallReinforcementSlot2(strength);
        else CallReinforcementSlot1(strength);
      }
      break;
    default:
      Go(d, 0);
      break;
  }
  Passenger* g1 = Seat(car, 1);
  Passenger* g2 = Seat(car, 2);
  EaseHeading(g1, c1, rate);
  EaseHeading(g2, c2, rate);
  if (g1 != nullptr) {
    g1->widget.x = car->widget.x;
    // The two gunners are pinned 0.175 above and below the car's centre on every update.
    g1->widget.y = car->widget.y - 0.175f;
  }
  if (g2 != nullptr) {
    g2->widget.x = car->widget.x;
    g2->widget.y = car->widget.y + 0.175f;
  }
  MoveDirect(d, car, dt, 1.0f);
}

// ---- 67 DriveSweepBurst: bombers, sweep, fire carpet (Wormy) ----

constexpr int kBurstShots = 24;

void EnterSweepBurst(AIDriver* d) {
  d->steeringGain = 2.0f;
  SetTarget(d, 0.5f, 0.15f);
  // Starting at -1 gives a quiet lead-in. With the mine clock at 0, the first bomber comes just
  // after the clock passes 1, about 2 s after the pattern starts.
  d->patternClock = -1.0f;
  d->mineClock = 0.0f;
}

void UpdateSweepBurst(AIDriver* d, EnnemyCar* car, float dt) {
  d->patternClock += dt;
  if (d->patternClock >= 5.0f) {
    // Subtracting the cycle keeps the part of the update that ran past 5 s, so the cycle does not
    // drift.
    d->patternClock -= 5.0f;
    d->target[0] = 0.5f;
  }
  const float clock = d->patternClock;
  // During the last second of the cycle each update lays 24 shots along the car's rear edge, each
  // with a random heading.
  if (clock >= 4.0f) {
    d->target[0] = 0.5f;
    const float scroll = GetRoadScroll();
    const float h = CarHeight(car);
    for (int i = 0; i < kBurstShots; ++i) {
      const float x = car->widget.x + 0.08f * (Random01() - 0.5f);
      const float y = car->widget.y - scroll + 0.45f * h + 0.05f * Random01();
      SpawnBulletType35(x, y, 0.0f, 0.0f, 2.0f * kPi * Random01(), car->side, car, car->seat[0]);
    }
  } else if (clock >= 3.0f) {
    d->target[0] = 0.5f;
    // For the half second before the burst the car shakes by up to 0.05 to either side.
    if (clock > 3.5f) d->target[0] += 0.1f * (Random01() - 0.5f);
  } else if (std::fabs(clock - d->mineClock) > 1.0f) {
    // The last bomber's time is kept in the mine clock; the distance is taken
    // both ways so that a new cycle (the clock back near 0) sends bombers again.
    d->mineClock = clock;
    const bool left = Coin();
    // The spawner places the bomber at world y = -argument: screen y -1.
    SpawnSuicideBomberAt(left ? kLaneX[0] : kLaneX[3], 1.0f + GetRoadScroll());
    // The car heads for the side away from the bomber's lane.
    d->target[0] = (left ? 0.6f : 0.4f) + 0.05f * (Random01() - 0.5f);
  }
  MoveDirect(d, car, dt, 1.0f);
}

}  // namespace

// Only swaps entries, so the bag still holds each of the eight clips once.
void ShuffleBossClips() {
  ClipBag& b = g_bossClips;
  for (int i = 0; i < 8; ++i) std::swap(b.ids[i], b.ids[GameRand() % 8]);
  b.cursor = 0;
}

int DrawBossClip() {
  ClipBag& b = g_bossClips;
  // A used-up bag is reshuffled before the draw, so no clip repeats within one pass, though the
  // last of one pass may open the next.
  if (b.cursor < 0 || b.cursor >= 8) ShuffleBossClips();
  return b.ids[b.cursor++];
}

void ResetDrivePatternBags() {
  g_bossClips = ClipBag{};
  ResetSweepStepBag();
}

constexpr DrivePatternRow kBossPatterns[] = {
    {63, 63, "DriveBoss63", "tilted swings, lane runs, escorts, blades (Phred Felch)", EnterBoss,
     UpdateSwingsAndEscorts},
    {64, 64, "DriveBoss64", "mine and oil drops, spins and volleys (Prize Pig)", EnterBoss, UpdateDropsAndSpins},
    {65, 65, "DriveBoss65", "blade runs with narration, motos and cars ahead (Mecha Cop)", EnterBladeRuns,
     UpdateBladeRuns},
    {66, 66, "DriveBoss66", "sweeps and reinforcement calls (V666)", EnterBoss, UpdateSweepsAndCalls},
    {67, 67, "DriveSweepBurst", "5 s cycle: bombers, sweep, fire carpet (Wormy)", EnterSweepBurst, UpdateSweepBurst},
};

// Writes entries 63 to 67, so both tables need room for at least 68 patterns.
void FillBossPatterns(DrivePatternEnter* enter, DrivePatternUpdate* update) {
  FillDrivePatternRows(kBossPatterns, enter, update);
}
