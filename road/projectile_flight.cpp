// The projectiles' flight and hits: twice per frame every live shot moves by
// its type (straight, steered by its shooter's aim, trailing puffs, animated,
// spinning) and expires by its age; then the hit step tests it against the
// player car, the current enemy car and this frame's roadside objects and
// applies the damage table, the bounces and the reflections. It lives with the
// road because a shot's flight meets everything on it; the pool, spawning,
// draws and save section are the projectiles' own (effects/projectiles.cpp).
#include "road/projectile_flight.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "actors/ai.h"
#include "effects/effects.h"
#include "effects/projectiles.h"
#include "effects/projectiles_internal.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "tuning/tuning.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "cars/cars.h"
#include "road_objects/road_objects.h"
#include "road_objects/world_lists.h"
#include "road_objects/world_objects.h"
#include "trip/trip_state.h"
#include "trip/car_model_traits.h"
#include "cars/car_slots.h"
#include "cars/kill_register.h"
#include "trip/sound_names.h"

namespace {

bool OneOf(int v, std::initializer_list<int> list) {
  for (int k : list)
    if (k == v) return true;
  return false;
}

void Move(Bullets& b, float dt) {
  b.widget.x += b.vx * dt;
  b.widget.y += b.vy * dt;
}

// Types 13 and 21 follow their shooter's aim: three quarters of their own speed
// and a quarter of the shooter's forward vector. Without a crew shooter they fly
// straight.
void MoveSteered(Bullets& b, float dt) {
  // A null shooter is tested first because the kind is read through it.
  if (b.shooter == nullptr || b.shooter->kind != kEntityPassenger) {
    Move(b, dt);
    return;
  }
  float fx = 0.0f, fy = 0.0f;
  AngleToVector(&fx, &fy, b.shooter->GetHeading());
  // The stored velocity is left alone, so the blend starts afresh on each call instead of piling
  // up. With vy = -2 and an aim of (0, -1) the shot moves at 0.75 * -2 + 0.25 * -1 = -1.75.
  b.widget.x += (0.75f * b.vx + 0.25f * fx) * dt;
  b.widget.y += (0.75f * b.vy + 0.25f * fy) * dt;
}

// Drops a puff at most every 0.05 s. The clock restarts from zero and loses the remainder: with dt
// = 0.02 the third call reaches 0.06, spawns a puff and discards the extra 0.01.
void Trail(Bullets& b, float dt) {
  b.trailClock += dt;
  if (b.trailClock < 0.05f) return;
  b.trailClock = 0.0f;
  // The puff appears where the shot was at the previous puff, and only then is the present
  // position stored, so the trail stays one interval behind the shot.
  SpawnTrailPuff(b.puffX, b.puffY, 0.0f, 0.0f);
  b.puffX = b.widget.x;
  b.puffY = b.widget.y;
}

// The frame clock: a looping clock wraps, a one-shot clock stops on its last
// frame and reports finished; the texture follows the frame.
void Animate(Bullets& b, float dt) {
  BulletAnimation& a = b.anim;
  a.previous = a.clock;
  a.clock += a.rate * dt;
  if (a.loop) {
    // With count = 4 a clock of 4.1 wraps to 0.1. The count is checked first because fmod by zero
    // gives NaN, and a negative clock is raised to the first frame.
    if (a.count > 0.0f) {
      a.clock = std::fmod(a.clock, a.count);
      if (a.clock < 0.0f) a.clock = 0.0f;
    } else {
      a.clock = 0.0f;
    }
  } else if (a.clock >= a.count) {
    // With count = 4 a clock reaching 4 goes back to 3.0, the last frame. The finished flag stays
    // set from here on; type 15 is freed by it in MoveOne.
    a.clock = a.count - 1.0f;
    a.finished = 1;
  }
  const int length = GetBulletFrameListLength(a.table);
  // The clock has already advanced at this point, so a one-shot animation with an empty frame list
  // still finishes.
  if (length == 0) return;
  // The clamp keeps the index inside the table even when count and the list length disagree, or
  // when a one-shot count of 0 leaves the clock at -1.
  const int frame = std::clamp(static_cast<int>(a.clock), 0, length - 1);
  TextureRecord* t = GetBulletTexture(a.table[frame]);
  if (t != nullptr) b.widget.texture = t;
}

void Expire(Bullets& b, float t) {
  if (b.age >= t) FreeBullet(b);
}

// ---- Motion of one object ----
void MoveOne(Bullets& b, float dt) {
  // Age grows before the switch, so each lifetime test below sees the age including this step. A
  // type that is not listed ages but neither moves nor expires here.
  b.age += dt;
  switch (b.type) {
    case 0:
    case 22:
      Move(b, dt);
      Trail(b, dt);
      Expire(b, 3.0f);
      break;
    case 1: case 2: case 4: case 7: case 8: case 9: case 10:
      Move(b, dt);
      Expire(b, 1.0f);
      break;
    case 3:
      Move(b, dt);
      Expire(b, kBulletType3Lifetime());
      break;
    case 5:
    case 11:
      Move(b, dt);
      b.widget.rotation += 10.0f * dt;
      Expire(b, 1.0f);
      break;
    case 6:
    case 12:
      Move(b, dt);
      Trail(b, dt);
      b.widget.rotation += 20.0f * dt;
      Expire(b, 1.0f);
      break;
    case 13:
      MoveSteered(b, dt);
      Animate(b, dt);
      Expire(b, 0.25f);
      break;
    case 14:
      Move(b, dt);
      b.widget.rotation -= 5.0f * dt;
      // Opacity falls in a straight line with age: 0.5 at 0.25 s and 0 at 0.5 s. The next line
      // frees the shot once the value would be negative.
      b.widget.colour[3] = (0.5f - b.age) * 2.0f;
      if (b.age > 0.5f) FreeBullet(b);
      break;
    case 15:
      Move(b, dt);
      Animate(b, dt);
      // This type has no age limit; it lives until its animation reports finished, so it needs a
      // one-shot clock with a positive rate to end here.
      if (b.anim.finished) FreeBullet(b);
      break;
    case 16:
      Move(b, dt);
      b.widget.rotation += 10.0f * dt;
      Expire(b, 3.0f);
      break;
    case 21:
      // Without any shooter the shot stays where it is, while a shooter outside the crew lets
      // MoveSteered move it straight.
      if (b.shooter != nullptr) MoveSteered(b, dt);
      // Reads the flag left by the hit step, so the added colour shows the latest result of
      // CheckBulletHits.
      b.widget.addColour[0] = IsBeamTouchingPlayer() ? 1.0f : 0.0f;
      if (b.age > 0.1f) FreeBullet(b);
      break;
    case 24:
      Move(b, dt);
      if (b.age > 8.0f) FreeBullet(b);
      break;
    case 25:
    case 30:
      Move(b, dt);
      if (b.age > 1.0f) {
        // The burst is placed from the shot's own position, so it has to be spawned before the
        // slot is freed.
        SpawnAirburst(b.widget.x, b.widget.y);
        FreeBullet(b);
      }
      break;
    case 26:
    case 27:
      // These two types stay in place for a tenth of a second, and CheckBulletHits skips them.
      Expire(b, 0.1f);
      break;
    case 28:
    case 29:
      Move(b, dt);
      Trail(b, dt);
      b.widget.rotation += 20.0f * dt;
      if (b.age > 0.9f) {
        SpawnBlast(b.widget.x, b.widget.y, 0.0f, 0.0f);
        PlayProjectileSound(kBlastSound, &b);
        FreeBullet(b);
      }
      break;
    case 31:
    case 32:
      Move(b, dt);
      Expire(b, 3.0f);
      break;
    case 33:
      Move(b, dt);
      if (!IsPaused()) b.widget.rotation += 10.0f * dt;
      if (b.age > 3.0f) {
        // The contact sound started in ImpactOnCar is tied to this shot, so it is stopped while
        // the slot still belongs to it.
        StopProjectileOwnedSound(kCuttingContactSound, &b);
        FreeBullet(b);
      }
      break;
    case 34:
      Move(b, dt);
      // The angle comes from the game time and is not accumulated, so all shots of this type show
      // the same angle at any moment. During a pause it is set to 0.
      b.widget.rotation = IsPaused() ? 0.0f : kProjectileSpinRate() * GetGameTime();
      if (b.age > 4.0f) {
        StopProjectileOwnedSound(kSpinnerFlightLoop, &b);
        FreeBullet(b);
      }
      break;
    case 35:
    case 41:
      Move(b, dt);
      Animate(b, dt);
      if (b.age > 0.5f) FreeBullet(b);
      break;
    default:
      break;
  }
}

// ---- Hits ----

// A car's box shrunk to 90 % of its sprite size, in world units.
BoxedSprite ShrunkBox(const CarTemplate& car, float roadScroll) {
  BoxedSprite s;
  s.x = car.widget.x;
  // The car's y is on the screen while shots are kept in road coordinates, so the scroll is taken
  // off: a car at 0.7 with a scroll of 2.0 lies at -1.3.
  s.y = car.widget.y - roadScroll;
  const TextureRecord* t = car.widget.texture;
  // Half extents of 0.45 make 90 % of the full size: a width of 0.2 gives 0.09 on each side, 0.18
  // in all. Without a texture the box is all zeros.
  const float hw = t ? t->scaledWidth * 0.45f : 0.0f, hh = t ? t->scaledHeight * 0.45f : 0.0f;
  s.box = t ? Rect{s.x - hw, s.y - hh, s.x + hw, s.y + hh} : Rect{0, 0, 0, 0};
  return s;
}

// Types that survive a car hit.
bool StaysOnCarHit(int type) { return OneOf(type, {13, 14, 15, 21, 30, 33, 34, 35, 41}); }
// Types whose impact burns rather than chips, and that hurt without effects.
bool IsBurnType(int type) { return OneOf(type, {13, 15, 21, 30, 35, 41}); }
bool IsQuietDamageType(int type) { return OneOf(type, {13, 15, 21, 25, 35, 41}); }
bool IsContinuousCrewType(int type) { return OneOf(type, {13, 15, 21, 35, 41}); }
bool IsCrewImmuneModel(int model) { return CarModelTraitsOf(model).roofOverCrew; }

// Brakes a shot that stays in contact. Each call closes a share 8 * dt of the gap to zero, about
// 0.13 at dt = 1/60, so the speed decays over repeated hits instead of stopping at once.
void Slow(Bullets& b, float dt) {
  b.vx = Lerp(b.vx, 0.0f, 8.0f * dt);
  b.vy = Lerp(b.vy, 0.0f, 8.0f * dt);
}
// Works like Slow at twice the rate, but vy is drawn towards -1 instead of 0, so the shot keeps
// moving up the road while it touches its target.
void Hold(Bullets& b, float dt) {
  b.vx = Lerp(b.vx, 0.0f, 16.0f * dt);
  b.vy = Lerp(b.vy, -1.0f, 16.0f * dt);
}

void Bounce(Bullets& b, bool offPlayer) {
  // Off the player only the sideways speed returns, halved. Off an enemy both parts return at a
  // quarter, with 1 taken from vy: a shot at vy = -2 gives 0.5 - 1 = -0.5.
  const float vx = offPlayer ? -0.5f * b.vx : -0.25f * b.vx;
  const float vy = offPlayer ? 0.0f : -0.25f * b.vy - 1.0f;
  // The shard is a type-14 shot, which MoveOne spins and fades out within half a second.
  SpawnBullet(b.widget.x, b.widget.y, vx, vy, b.widget.rotation, 0, nullptr, 14, GetBulletTexture(11), nullptr, 1.0f);
}

void ExplodeOnCar(CarTemplate& car, Bullets& b, float dt, const BulletHitRule& r, bool isEnemy) {
  // For this enemy model the shot is only handed to the hit spot list; the explosion, the damage
  // and the sound are all skipped.
  if (isEnemy && car.model == kBrainGroupieModel) {
    HitSpotList::Add(&b);
    return;
  }
  if (b.type == 24)
    SpawnAirburst(b.widget.x, b.widget.y);
  else if (b.type != 11 && b.type != 16)
    SpawnExplosion(b.widget.x, b.widget.y, 0.0f, 0.0f);
  const Rect box = b.widget.box;
  // The table's amount is a rate per second, scaled here by the step: 60 at dt = 0.02 takes 1.2.
  const float amount = r.amount * dt;
  car.TakeDamage(&box, amount, 0, &b, 1, 68);
  if (!IsCrewImmuneModel(car.model)) car.DamageCrew(&box, amount, b.shooter, 0, 0, 68);
  if (r.bounces) {
    car.PlayRicochetSound();
    // The bounce comes last because it may take over this shot's freed slot, and the damage calls
    // above still read the shot.
    Bounce(b, !isEnemy);
  } else {
    car.PlayExplosionSound();
  }
}

void ImpactOnCar(CarTemplate& car, Bullets& b, float dt, const BulletHitRule& r, bool isEnemy, float roadScroll) {
  // Types 13 and 15 are let through and damage this model by the normal path; the others only go
  // to the hit spot list.
  if (isEnemy && car.model == kBrainGroupieModel && b.type != 13 && b.type != 15) {
    HitSpotList::Add(&b);
    return;
  }
  const Rect box = b.widget.box;
  if (IsBurnType(b.type)) {
    car.PaintHitRect(box);
  } else if (b.type == 25) {
    SpawnAirburst(b.widget.x, b.widget.y);
    car.PlayExplosionSound();
  } else if (!car.FindCrewHitByRect(box) && !(isEnemy && car.model == kWormyModel)) {
    // The impact mark is placed relative to the car, so the car's y is first brought into road
    // coordinates as in ShrunkBox.
    float dx = b.widget.x - car.widget.x, dy = b.widget.y - (car.widget.y - roadScroll);
    if (isEnemy && car.model == kSpaceGroupieModel) dx *= 0.8f, dy *= 0.8f;
    SpawnBulletImpact(&car, dx, dy, true, false);
  }
  const float amount = r.amount * dt;
  const bool quiet = IsQuietDamageType(b.type);
  // The reaction and contact sounds depend on TakeDamage returning true; the crew is handled
  // separately below, whatever it returned.
  if (car.TakeDamage(&box, amount, 0, &b, quiet ? 0 : 1, r.weaponKind)) {
    if (!quiet) car.PlayReactionSound();
    if (b.type == 33) PlayProjectileOwnedSound(kCuttingContactSound, &b, false);
  }
  if (!IsCrewImmuneModel(car.model))
    car.DamageCrew(&box, amount, b.shooter, isEnemy ? b.crewFlag : 0, IsContinuousCrewType(b.type) ? 1 : 0,
                   r.weaponKind);
}

// The per-type extras of a car hit that the shot survives or not.
void AfterCarHit(Bullets& b, float dt) {
  // The types handled here are all in StaysOnCarHit, so HitCar has not freed the shot whose
  // velocity, box or sound is used.
  switch (b.type) {
    case 30: Slow(b, dt); break;
    case 35: Hold(b, dt); break;
    case 33: {
      const Rect& r = b.widget.box;
      // The spark lands at random within the middle 80 % of the box: with a width of 0.1, w is
      // 0.08 and a draw of 0 puts it 0.04 left of the centre.
      const float w = (r.right - r.left) * 0.8f, h = (r.bottom - r.top) * 0.8f;
      const float cx = (r.left + r.right) * 0.5f, cy = (r.top + r.bottom) * 0.5f;
      SpawnSparks(cx + (Random01() - 0.5f) * w, cy + (Random01() - 0.5f) * h);
      break;
    }
    case 34: PlayProjectileOwnedSound(kSpinnerFlightLoop, &b, true); break;
    default: break;
  }
}

// Applies one car's column of the table. The shot may be freed before the rule
// runs (the bounce of a freed bomb then takes the first free slot).
void HitCar(CarTemplate& car, Bullets& b, float dt, bool isEnemy, float roadScroll) {
  // The rule is looked up before the shot can be freed, since it depends on the shot's type, side
  // and damage scale.
  const BulletHitRule r = GetBulletHitRule(b.type, isEnemy ? BulletTarget::kEnemy : BulletTarget::kPlayer,
                                           b.shooterSide, b.damageScale, EnnemyCars[0].model);
  // This does not depend on the rule: a shot that does not survive car hits is used up even when
  // the table answers kNone and nothing else happens.
  if (!StaysOnCarHit(b.type)) FreeBullet(b);
  switch (r.kind) {
    case BulletHitKind::kExplode: ExplodeOnCar(car, b, dt, r, isEnemy); break;
    case BulletHitKind::kImpact: ImpactOnCar(car, b, dt, r, isEnemy, roadScroll); break;
    // Jam and fire only set the car's timers, and fire also its source; neither deals damage here.
    // Another hit sets the timer to its full duration again and does not add to it.
    case BulletHitKind::kJam: car.weaponJamTimer = kWeaponJamDuration(); break;
    case BulletHitKind::kFire:
      car.fireTimer = kFireDuration();
      car.onFire = r.fireSource;
      break;
    case BulletHitKind::kNone: break;
  }
  if (r.kind != BulletHitKind::kNone) AfterCarHit(b, dt);
}

// Turns a shot back from the player's model-74 car or an enemy model-30 car.
void Reflect(Bullets& b, CarTemplate& reflector, bool byPlayer, float dt) {
  CarTemplate& enemy = *GetCurrentEnemyCar();
  // CheckBulletHits skips a shot's owner, so the new owner keeps the shot from striking its
  // reflector again and opens the other car to it. The age restarts to give the returned shot a
  // full flight.
  b.ownerCar = &reflector;
  b.age = 0.0f;
  if (byPlayer && b.type == 21) {
    for (int z = 0; z < 4; ++z) {
      // A type-21 shot is not turned round: it damages hull zones 0 to 3 of the current enemy
      // directly, scaled by dt because the contact can last over many steps.
      enemy.hull.DamageZone(z, kZoneDamageFactor() * dt * 20.0f);
      PlayProjectileSound((GameRand() & 1) ? kDeflectSoundB : kDeflectSound, &enemy);
    }
    SetBeamTouchingPlayer(true);
  } else {
    if (byPlayer) {
      // The velocity is twice the gap between the cars, so sideways the shot covers that gap in
      // half a second. A gap of 0.3 gives vx = 0.6.
      b.vx = (enemy.widget.x - reflector.widget.x) * 2.0f;
      b.vy = (enemy.widget.y - reflector.widget.y) * 2.0f - 1.0f;
    } else {
      // An enemy's reflection is not aimed; it reverses the shot, doubling the sideways part and
      // halving the other: (0.3, -0.8) becomes (-0.6, 0.4).
      b.vx = -2.0f * b.vx;
      b.vy = -0.5f * b.vy;
    }
    b.reflected = 1;
    b.widget.rotation += kPi;
    // Type 13 expires at an age of 0.25, so starting at -0.75 gives it a full second of flight
    // after the reflection.
    if (enemy.model == kPhredFelchModel && (b.type == 13 || b.type == 15)) b.age = -0.75f;
  }
  SpawnBulletImpact(&reflector, 0.0f, 0.0f, true, false);
  PlayProjectileSound((GameRand() & 1) ? kDeflectSoundB : kDeflectSound, &reflector);
}

void KillMoto(AI& bike) {
  RegisterKill(4, &bike);
  // CheckBulletHits skips dead objects, so setting this keeps later shots from registering the
  // same kill again.
  bike.dead = 1;
  SpawnExplosionFlash(&bike, 1);
  SpawnBigExplosion(&bike, 1);
  SpawnExplosionAt(bike.widget.x, bike.widget.y);
  PlayProjectileSound((GameRand() & 1) ? kCarExplosionSoundB : kCarExplosionSound, &bike);
}

bool IsExplodingType(int type) { return OneOf(type, {0, 22, 24, 31, 32}); }

// Applies the roadside column of the table. Soft targets, trucks and bikes each react in their own
// way; other kinds, and trucks that let shots pass, match no branch and leave the shot flying. The
// rule's kind matters only as kNone or not.
void HitRoadside(AI& e, Bullets& b, float dt) {
  const BulletHitRule r = GetBulletHitRule(b.type, BulletTarget::kRoadside, b.shooterSide, b.damageScale,
                                           EnnemyCars[0].model);
  if (r.kind == BulletHitKind::kNone) return;
  const int k = e.kind;
  const bool soft = k == kEntityPedestrian || k == kEntityRpg || k == kEntitySuicideBomber;
  const bool truck = k == kEntityTruck && !(static_cast<Truck&>(e).letsShotsPass);
  if (IsExplodingType(b.type)) {
    if (soft) {
      FreeBullet(b);
      SpawnExplosion(e.widget.x, e.widget.y, 0.0f, 0.0f);
      e.PlayExplosionSound();
      // Hit points drop to a hundredth before OnContact runs, so the contact handler sees the
      // weakened target: 50 becomes 0.5.
      e.hitPoints *= 0.01f;
      e.OnContact(&b);
    } else if (truck) {
      e.dead = 1;
      FreeBullet(b);
      SpawnExplosion(e.widget.x, e.widget.y, 0.0f, 0.0f);
      e.PlayExplosionSound();
    } else if (k == kEntityMoto) {
      // A bike takes the damage rate over the step, and an exploding shot is used up only when the
      // bike dies; until then it goes on hurting the bike while they overlap.
      e.hitPoints -= r.amount * dt;
      if (e.hitPoints <= 0.0f) {
        KillMoto(e);
        FreeBullet(b);
      }
    }
    return;
  }
  // This list is shorter than StaysOnCarHit: types 14, 21 and 33 outlive a car hit but are freed
  // on a roadside hit.
  const bool lingering = OneOf(b.type, {13, 15, 35, 41});
  if (soft) {
    if (b.type == 30) Slow(b, dt);
    else if (b.type == 35) Hold(b, dt);
    else if (b.type == 34) PlayProjectileOwnedSound(kSpinnerFlightLoop, &b, true);
    else if (!lingering) FreeBullet(b);
    e.OnContact(&b);
  } else if (truck) {
    // Trucks ignore lingering shots altogether, with no mark, no sound and no loss of the shot.
    if (lingering) return;
    if (b.type == 30) Slow(b, dt);
    else if (b.type != 34) FreeBullet(b);
    SpawnBulletImpact(&e, b.widget.x - e.widget.x, b.widget.y - e.widget.y, true, false);
    PlayProjectileSound(kFirstReactionSound + (GameRand() % kReactionSoundCount), &e);
  } else if (k == kEntityMoto) {
    if (b.type == 30) Slow(b, dt);
    if (!lingering) SpawnBulletImpact(&e, b.widget.x - e.widget.x, b.widget.y - e.widget.y, true, false);
    // Types 30 and 34 also fly on after hitting a bike, but unlike the lingering types they leave
    // an impact mark.
    const bool kept = lingering || b.type == 30 || b.type == 34;
    if (!kept) FreeBullet(b);
    e.hitPoints -= r.amount * dt;
    if (e.hitPoints <= 0.0f && !e.dead) KillMoto(e);
  }
}

}  // namespace

void UpdateBullets(float dt, float roadScroll) {
  const int layout = GetRoadLayoutCode();
  const bool drift = layout == 22 || layout == 23 || layout == 41;
  const bool odd = (GetStageNumber() & 1) != 0;
  bool anyType41 = false;
  Bullets* pool = ProjectilePool();
  for (int i = 0; i < kBulletPoolSize; ++i) {
    Bullets& b = pool[i];
    if (!b.IsLive()) continue;
    // Adding the scroll turns the road position into a screen position: y = -3.0 with a scroll of
    // 3.5 is 0.5, in the middle of the band.
    const float sy = b.widget.y + roadScroll;
    if (sy < -0.1f || sy > 1.1f) {
      FreeBullet(b);
      continue;
    }
    if (drift) {
      // The sideways speed grows with age and is capped at 2 from 4 s on; at 2 s it is 1. A
      // reflected shot with a negative age drifts the other way until its age passes zero. Odd
      // stages drift towards positive x, even ones towards negative x.
      const float d = std::clamp(b.age * 0.5f, -2.0f, 2.0f) * dt;
      b.widget.x += odd ? d : -d;
    }
    MoveOne(b, dt);
    // Liveness is checked again after the move, because MoveOne may just have freed the shot; the
    // loop then stops in the same update as the last type-41 shot.
    if (b.IsLive() && b.type == 41) anyType41 = true;
  }
  if (anyType41)
    PlayProjectileOwnedSound(kType41FieldLoop, &PlayerCarObject, true);
  else
    StopOwnedSound(kType41FieldLoop, &PlayerCarObject);
}

void CheckBulletHits(float dt, bool firstPass) {
  const float scroll = GetRoadScroll();
  PlayerCar& player = PlayerCarObject;
  EnemyCarRecord& enemy = *GetCurrentEnemyCar();
  const BoxedSprite playerBox = ShrunkBox(player, scroll);
  const BoxedSprite enemyBox = ShrunkBox(enemy, scroll);
  // The beam flag covers the whole hit step: it is cleared on the pass that
  // tests the player car, not again by the later slots.
  if (firstPass) SetBeamTouchingPlayer(false);
  const bool enemyFamily = CarModelTraitsOf(enemy.model).formation;
  const bool enemyShielded = enemy.model == kSpaceGroupieModel && enemy.gunner[1].fireAllowed == 0;
  // The roadside boxes are gathered once per step: a full pool tests every shot
  // against every world object, and a packed array of boxes keeps that walk in
  // cache. An object that dies during the step is skipped when it is reached.
  static AI* roadside[kWorldObjectCapacity];
  static Rect roadsideBox[kWorldObjectCapacity];
  int roadsideCount = 0;
  if (firstPass) {
    AI** world = GetWorldObjects();
    // The count is capped at the size of the static arrays, and a missing list counts as empty.
    const int worldCount = world ? std::min(GetWorldObjectCount(), kWorldObjectCapacity) : 0;
    for (int k = 0; k < worldCount; ++k) {
      AI* e = world[k];
      if (e == nullptr || e->dead) continue;
      const Rect& r = e->widget.box;
      if (r.left == 0.0f && r.top == 0.0f && r.right == 0.0f && r.bottom == 0.0f) continue;  // no box
      roadside[roadsideCount] = e;
      roadsideBox[roadsideCount++] = r;
    }
  }
  Bullets* pool = ProjectilePool();
  for (int i = 0; i < kBulletPoolSize; ++i) {
    Bullets& b = pool[i];
    if (!b.IsLive()) continue;
    // Boxes are fitted before any test because the overlap checks and the damage calls read them.
    // Type 9 gets a box of half its texture size.
    if (b.type == 9)
      b.widget.FitBoxToTextureScaled(0.5f, 0.5f);
    else
      b.widget.FitBoxToTexture();
    if (b.type == 26 || b.type == 27) continue;
    // A bounce may put its shard in this very slot: the shard waits for the next step.
    const int type = b.type;
    // Comparing the type as well as liveness catches a slot that was freed and refilled by Bounce:
    // it is live again, but now holds a type-14 shard.
    auto gone = [&b, type] { return !b.IsLive() || b.type != type; };
    // Player car.
    if (firstPass && b.ownerCar != &player && b.widget.Overlaps(playerBox) &&
        player.FindZonesHitByRect(b.widget.box)) {
      if (player.IsModel74Active()) {
        Reflect(b, player, true, dt);
        // A reflection ends the whole pass, so the shots in later slots are not tested until the
        // next call.
        return;
      }
      if (b.type == 21) SetBeamTouchingPlayer(true);
      HitCar(player, b, dt, false, scroll);
      if (gone()) continue;
    }
    // The current enemy car.
    if (b.ownerCar != &enemy && b.widget.Overlaps(enemyBox) && enemy.FindZonesHitByRect(b.widget.box)) {
      const AI* owner = b.ownerCar;
      // Shots from one formation car do not harm another. The owner's kind is checked before the
      // cast, since only a car has the model read here.
      const bool familyShot = enemyFamily && owner != nullptr && owner->kind == kEntityEnnemyCar &&
                              CarModelTraitsOf(static_cast<const CarTemplate*>(owner)->model).formation;
      if (!familyShot) {
        if (enemyShielded) {
          Reflect(b, enemy, false, dt);
          return;
        }
        HitCar(enemy, b, dt, true, scroll);
        if (gone()) continue;
      }
    }
    // Roadside objects.
    if (!firstPass) continue;
    const Rect sb = b.widget.box;
    // The loop ends as soon as HitRoadside frees the shot; a shot that survives can strike several
    // objects in one step.
    for (int k = 0; k < roadsideCount && b.IsLive(); ++k) {
      const Rect& r = roadsideBox[k];
      // The packed boxes reject most pairs without touching the object; the widget's own overlap
      // test below confirms the rest.
      if (r.left > sb.right || sb.left > r.right || r.top > sb.bottom || sb.top > r.bottom) continue;
      AI* e = roadside[k];
      if (e == b.ownerCar || e->dead || !b.widget.Overlaps(e->widget)) continue;
      HitRoadside(*e, b, dt);
    }
  }
}
