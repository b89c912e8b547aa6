// Crew melee strikes: a member whose weapon is a melee class (8-15, their
// upgraded twins 24-31) or weapon 58, 59 or 60 strikes at a car alongside: the
// player's crew at the enemy cars, an enemy crew at the player's car. The amounts
// are per frame of contact, as the damage routines take them.
#include <algorithm>
#include <cmath>

#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/input/input.h"
#include "cars/car_template.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "effects/effects.h"
#include "trip/trip_state.h"
#include "tuning/tuning.h"
#include "trip/car_model_traits.h"
#include "trip/sound_names.h"

namespace {

constexpr SoundId kNoSound = -1;

struct MeleeClass {
  int firstPose;
  int strikePose;   // continuous classes: the strike pose; clocked: the base added to the offset
  float offRight;   // box y offset (x member height) when the target is right
  float offLeft;
  int clock;        // clock index of a clocked or class-13 strike, -1 none
  bool clocked;
  int latch;        // sound latch entry, -1 none
  SoundId swing, swingTwin;
  SoundId start, startTwin, loop, loopTwin, stop, stopTwin;
};

// Classes 8..15. The swung classes play a swing; the held ones a start, a loop
// and a stop. The twin column is the upgraded weapon's (24..31). Weapon 30,
// class 14's twin, fires the looped gun instead: only that gun's loop stands in
// its column, to be stopped when the target is lost.
constexpr MeleeClass kClasses[8] = {
    /* 8 */ {0, 0, 0.35f, 0.17f, 1, true, -1,
             kMeleeClass8SwingSound, kMeleeClass8UpgradedSwingSound,
             kNoSound, kNoSound, kNoSound, kNoSound, kNoSound, kNoSound},
    /* 9 */ {4, 5, 0.5f, 0.0f, -1, false, 0,
             kNoSound, kNoSound,
             kMeleeClass9StartSound, kMeleeClass9UpgradedStartSound, kMeleeClass9Loop, kMeleeClass9UpgradedLoop,
             kMeleeClass9StopSound, kMeleeClass9UpgradedStopSound},
    /* 10 */ {6, 6, 0.3f, 0.25f, 2, true, -1,
              kMeleeClass10SwingSound, kMeleeClass10UpgradedSwingSound,
              kNoSound, kNoSound, kNoSound, kNoSound, kNoSound, kNoSound},
    /* 11 */ {25, 25, 0.3f, 0.25f, 4, true, -1,
              kMeleeClass11SwingSound, kMeleeClass11UpgradedSwingSound,
              kNoSound, kNoSound, kNoSound, kNoSound, kNoSound, kNoSound},
    /* 12 */ {32, 32, 0.33f, 0.15f, 5, true, -1,
              kMeleeClass12SwingSound, kMeleeClass12UpgradedSwingSound,
              kNoSound, kNoSound, kNoSound, kNoSound, kNoSound, kNoSound},
    /* 13 */ {38, 39, 0.25f, 0.25f, 6, false, 1,
              kNoSound, kNoSound,
              kMeleeClass13StartSound, kMeleeClass13UpgradedStartSound, kMeleeClass13Loop, kMeleeClass13UpgradedLoop,
              kMeleeClass13StopSound, kMeleeClass13UpgradedStopSound},
    /* 14 */ {44, 45, 0.33f, 0.15f, -1, false, 3,
              kNoSound, kNoSound,
              kMeleeClass14StartSound, kNoSound, kMeleeClass14Loop, kLoopedGunLoop,
              kNoSound, kNoSound},
    /* 15 */ {36, 37, 0.5f, 0.0f, -1, false, 2,
              kNoSound, kNoSound,
              kMeleeClass15StartSound, kMeleeClass15UpgradedStartSound, kMeleeClass15Loop, kMeleeClass15UpgradedLoop,
              kMeleeClass15StopSound, kMeleeClass15UpgradedStopSound},
};

// The sounds of one class for the weapon in hand: its own or its twin's.
struct MeleeSounds {
  SoundId swing, start, loop, stop;
};

MeleeSounds SoundsFor(const MeleeClass& mc, bool twin) {
  return twin ? MeleeSounds{mc.swingTwin, mc.startTwin, mc.loopTwin, mc.stopTwin}
              : MeleeSounds{mc.swing, mc.start, mc.loop, mc.stop};
}

void SetPose(Passenger* m, int pose) { m->widget.texture = GetCharacterSprite(pose, m->character, m); }

float TexW(const TextureRecord* t) { return t != nullptr ? t->scaledWidth : 0.0f; }
float TexH(const TextureRecord* t) { return t != nullptr ? t->scaledHeight : 0.0f; }

Rect Box(float cx, float cy, float hw, float hh) { return Rect{cx - hw, cy - hh, cx + hw, cy + hh}; }

int PoseOffset(const Clock& c) {
  if (c.table == nullptr || !std::isfinite(c.value)) return 0;
  return c.table[std::clamp(static_cast<int>(c.value), 0, 3)];
}

int IntPart(float v) { return std::isfinite(v) ? static_cast<int>(std::floor(v)) : 0; }

// The target search: the first candidate whose living zones the box touches.
// build(dx) gives the box for a candidate at dx (candidate x minus member x).
template <typename BuildBox>
CarTemplate* FindTarget(const Passenger* m, bool isPlayer, BuildBox build, float* dxOut, Rect* boxOut) {
  if (isPlayer) {
    // The middle mouse button holds back every blow of the player's crew.
    if (IsMouseButtonDown(1)) return nullptr;
    const int count = std::clamp(GetEnemyCarCount(), 0, 8);
    for (int slot = 0; slot < count; ++slot) {
      CarTemplate* c = GetCarSlot(slot);
      if (c == nullptr) continue;
      const float dx = c->widget.x - m->widget.x;
      const Rect box = build(dx);
      if (c->FindZonesHitByRect(box)) {
        *dxOut = dx;
        *boxOut = box;
        return c;
      }
    }
    return nullptr;
  }
  CarTemplate* c = &PlayerCarObject;
  const float dx = c->widget.x - m->widget.x;
  const Rect box = build(dx);
  if (!c->FindZonesHitByRect(box)) return nullptr;
  *dxOut = dx;
  *boxOut = box;
  return c;
}

// The cars a heavy blow never shoves aside: the bosses, the special runs, the
// phased gunships and the formation and convoy cars, turret car 26 and the loot
// car. A number past the model table counts as shove-proof too.
bool IsShoveProof(int model) {
  if (model >= kCarModelCount) return true;
  const CarModelTraits& t = CarModelTraitsOf(model);
  return t.boss || t.specialRun || t.bossPhases || t.formation || model == 26 || model == kLootCarModel;
}

// Each of the target's four zones loses `amount` directly.
void DrainZones(CarTemplate* target, float amount) {
  for (int z = 0; z < 4; ++z) target->hull.DamageZone(z, amount);
}

// Plays the loop sound whenever the start sound has finished.
void KeepLoop(CarTemplate* car, SoundId start, SoundId loop) {
  if (start >= 0 && loop >= 0 && IsOwnedSoundDone(start, car)) PlayOwnedSound(loop, car, true, 1.0f, 1.0f);
}

void StartLatched(CarTemplate* car, Passenger* m, int latch, SoundId start, SoundId stop) {
  uint8_t& l = m->stateBytes[1 + latch];
  if (l) return;
  if (stop >= 0) StopOwnedSound(stop, car);
  if (start >= 0) PlaySound(start, car);
  l = 1;
}

// ---- The striking member ----

// What one member's strike this frame works from: the member, his car, his
// seat and weapon, and the values every step of the strike reads.
struct Striker {
  CarTemplate* car;
  Passenger* m;
  int seat;
  int weapon;
  float side;       // the member's x minus his car's x
  bool isPlayer;
  float dt;
  float scroll;     // the road scroll
  float y0;         // the member's y on the screen
  bool normalSeat;  // neither a passive rear seat nor a model-71 rear seat
  float factor;     // the damage factor of a member of the player's crew; 1 for an enemy crew
};

// The member turns toward a target found at dx, the strike box centred on box.
// The strike offset goes to normal seats, and to every seat when
// offsetOnAnySeat.
void TurnToward(const Striker& k, const CarTemplate* target, float dx, const Rect& box, bool offsetOnAnySeat) {
  Passenger* m = k.m;
  const float bx = (box.left + box.right) * 0.5f, by = (box.top + box.bottom) * 0.5f;
  if (k.normalSeat) {
    m->FaceDirection(-dx, 0.0f);
    m->stateBytes[0] = 1;
  } else {
    m->stateBytes[0] = 0;
    m->SetHeading(FastAtan2(bx - target->widget.x, by - (target->widget.y - k.scroll)));
    if (!k.car->IsModel71RearSeat(k.seat) && m->GetHeading() > -1.5f) m->FaceDirection(-dx, 0.0f);
  }
  const float off = dx < 0.0f ? -0.0125f : 0.0125f;
  m->aimAngles[1] = (k.normalSeat || offsetOnAnySeat) ? off : 0.0f;
}

// Where the hit effects go: the box on a normal seat, else a point `reach`
// before the member.
Rect EffectRect(const Striker& k, const Rect& box, float reach) {
  if (k.normalSeat) return box;
  const Passenger* m = k.m;
  float vx, vy;
  AngleToVector(&vx, &vy, m->GetHeading() + 0.35f);
  const float px = m->widget.x + reach * vx, py = m->widget.y + reach * vy + 0.02f - k.scroll;
  return Rect{px, py, px, py};
}

// The target of a strike with a fixed search box.
CarTemplate* FindTargetInBox(const Striker& k, const Rect& searchBox, float* dx, Rect* box) {
  return FindTarget(k.m, k.isPlayer, [&](float) { return searchBox; }, dx, box);
}

// ---- Weapon 58: the heavy blow, swung out to the target ----

// Nothing in reach: the swing winds down and the member faces out of his side.
void LowerHeavyBlow(const Striker& k) {
  Passenger* m = k.m;
  m->aimAngles[0] = 0.0f;
  m->weaponTimer = 0.0f;
  m->aimAngles[1] = Lerp(m->aimAngles[1], 0.0f, kWeapon58TurnRate() * k.dt);
  m->stateBytes[0] = 0;
  m->FaceDirection(k.side > 0.0f ? -1.0f : 1.0f, 0.0f);
}

// The gap between the weapon's head and the target's near edge.
float HeavyBlowGap(const Striker& k, const CarTemplate* target, float dx, float pw) {
  const Passenger* m = k.m;
  const float hx = m->widget.x + (dx > 0.0f ? 0.75f * pw : -0.75f * pw);
  const float half = TexW(target->widget.texture) * 0.5f;
  float edge;
  if (k.isPlayer)
    edge = dx >= 0.0f ? target->widget.x - half : target->widget.x + half;
  else
    edge = dx > 0.0f ? target->widget.x + half : target->widget.x - half;
  return edge - hx;
}

// The blow lands: its sound, the damage by how far the swing reached, and the
// shove of a car that can be shoved.
void LandHeavyBlow(const Striker& k, CarTemplate* target, float dx, float g, float pw, float ph) {
  Passenger* m = k.m;
  const float so = m->aimAngles[1];
  PlayOwnedSound(kHeavyBlowSound, k.car, false, 1.0f, 1.0f);
  float vx, vy;
  AngleToVector(&vx, &vy, m->GetHeading());
  const float d = kWeapon58ReachX() + std::fabs(so);
  const Rect blow = Box(m->widget.x + d * vx, m->widget.y + d * 1.6f * vy - k.scroll, pw * 0.5f, ph * 0.5f);
  const float r = std::fabs(so / (g == 0.0f ? 0.1f : g));
  if (k.isPlayer && PlayerCarObject.IsModel74Active()) {
    DrainZones(target, k.factor * kWeapon58HullDamage() * r * k.dt);
  } else {
    target->TakeDamage(&blow, k.factor * kWeapon58HullDamage() * r, 1, k.car, 1, 58);
    target->DamageCrew(&blow, k.factor * kWeapon58CrewDamage() * r, m, 1, 0, 58);
  }
  if (!IsShoveProof(target->model)) {
    const float s = std::min(1.0f, std::fabs(r + 0.5f));
    target->meleePush[0] = std::min(target->meleePush[0] + kWeapon58PushTime() * s, 0.5f);
    target->meleePush[1] = kWeapon58PushSpeed() * s * (dx > 0.0f ? 1.0f : -1.0f);
  }
}

void StrikeWithHeavyBlow(const Striker& k) {
  Passenger* m = k.m;
  SetPose(m, 11);
  const TextureRecord* prop = GetCrewPropTexture(8);
  const float pw = TexW(prop), ph = TexH(prop);
  const float reach = kWeapon58ReachY() + kWeapon58ReachX();
  const float R = k.side > 0.0f ? reach : -reach;
  const Rect searchBox = Box(m->widget.x + R * 0.5f, k.y0, (pw * 0.5f + kWeapon58ReachY()) * 0.5f, ph * 0.5f);
  float dx = 0.0f;
  Rect box{};
  CarTemplate* target = FindTargetInBox(k, searchBox, &dx, &box);
  if (target == nullptr) {
    LowerHeavyBlow(k);
    return;
  }
  const float g = HeavyBlowGap(k, target, dx, pw);
  m->FaceDirection(-dx, 0.0f);
  // The swing: the head shoots out to the gap while the wave is high and eases
  // back the rest of the time; the blow lands as the wave rises past the mark.
  float& so = m->aimAngles[1];
  m->aimAngles[0] += k.dt;
  const float wave = std::sin(kTwoPi * kWeapon58StrikeRate() * m->aimAngles[0]);
  const int phase = wave > 0.666f ? 1 : 0;
  if (phase == 1)
    so = g;
  else
    so = Lerp(so, 0.0f, kWeapon58TurnRate() * k.dt);
  so = std::clamp(so, -std::fabs(g), std::fabs(g));
  if (phase == 1 && m->weaponTimer != 1.0f) LandHeavyBlow(k, target, dx, g, pw, ph);
  m->weaponTimer = static_cast<float>(phase);
}

// ---- Weapon 59: the grinder ----

// Nothing in reach: the grinder lets go.
void StopGrinder(const Striker& k, uint8_t& latch) {
  k.m->stateBytes[0] = 0;
  k.car->ResetCrewPose(k.m, k.seat);
  StopOwnedSound(kGrinderLoop, k.car);
  if (latch) PlaySound(kGrinderStopSound, k.car);
  latch = 0;
}

// The grinder cuts: its loop starts once and is kept going.
void RunGrinderSound(const Striker& k, uint8_t& latch) {
  if (!latch) {
    StopOwnedSound(kGrinderStopSound, k.car);
    PlaySound(kGrinderLoop, k.car);
    latch = 1;
  }
  if (IsOwnedSoundDone(kGrinderLoop, k.car)) PlayOwnedSound(kGrinderLoop, k.car, true, 1.0f, 1.0f);
}

void StrikeWithGrinder(const Striker& k) {
  Passenger* m = k.m;
  SetPose(m, 11);
  const float W = TexW(m->widget.texture), H = TexH(m->widget.texture);
  const float pw = TexW(GetCrewPropTexture(10));
  const Rect searchBox = Box(k.side > 0.0f ? m->widget.x + W : m->widget.x - W, k.y0, pw * 0.25f, H * 0.25f);
  float dx = 0.0f;
  Rect box{};
  CarTemplate* target = FindTargetInBox(k, searchBox, &dx, &box);
  uint8_t& latch = m->stateBytes[1];
  if (target == nullptr) {
    StopGrinder(k, latch);
    return;
  }
  RunGrinderSound(k, latch);
  TurnToward(k, target, dx, box, false);
  if ((GameRand() & 1) == 0)
    SpawnMeleeSparksA(k.car, EffectRect(k, box, 0.04f), dx >= 0.0f, k.normalSeat, m->GetHeading());
  target->TakeDamage(&box, k.factor * kWeapon59HullDamage(), 1, k.car, 1, 59);
  target->DamageCrew(&box, k.factor * kWeapon59CrewDamage(), m, 1, 0, 59);
}

// ---- Weapon 60: the swaying head ----

// The head sways about the member by the game clock, each crew record with its
// own phase; extra[0..1] hold its offset from the member, extra[2] its angle.
void SwayHead(const Striker& k) {
  Passenger* m = k.m;
  const float G = GetGameTime();
  const float T = 0.333f * G + 0.456f * static_cast<float>(m->serial);
  const float target0 = kTwoPi * (std::cos(5.0f * T - std::sin(1.5f * T)) + std::sin(T));
  m->SetHeading(Lerp(m->GetHeading(), target0, kWeapon60SwayRate() * k.dt * 0.666f));
  const float a =
      kWeapon60SwayAmount() *
      std::min(1.0f, std::fabs((std::cos(0.5f * G) - std::sin(0.333f * G)) * std::sin(0.123f * G)) + 0.666f);
  m->extra[2] = Lerp(m->extra[2], a, kWeapon60SwayRate() * k.dt);
  float vx, vy;
  AngleToVector(&vx, &vy, m->extra[2]);
  m->extra[0] = a * vx;
  m->extra[1] = 1.6f * a * vy;
}

void StrikeWithSwayingHead(const Striker& k) {
  Passenger* m = k.m;
  SetPose(m, 11);
  SwayHead(k);
  const TextureRecord* prop = GetCrewPropTexture(13);
  const float pw = TexW(prop), ph = TexH(prop);
  const float bx = m->widget.x + m->extra[0], by = m->widget.y + m->extra[1] - k.scroll;
  const Rect searchBox = Box(bx, by, pw * 0.5f, ph * 0.5f);
  float dx = 0.0f;
  Rect box{};
  CarTemplate* target = FindTargetInBox(k, searchBox, &dx, &box);
  uint8_t& latch = m->stateBytes[6];
  if (target == nullptr) {
    latch = 0;
    return;
  }
  if (!latch) PlayOwnedSound(kSwayStrikeSound, k.car, false, 1.0f, 1.0f);
  latch = 1;
  const float sx = bx + (Random01() - 0.5f) * pw;
  const float sy = by + (Random01() - 0.5f) * ph;
  SpawnSparks(sx, sy);
  if (k.isPlayer && PlayerCarObject.IsModel74Active()) {
    DrainZones(target, k.factor * kWeapon60HullDamage() * k.dt);
  } else {
    target->TakeDamage(&box, k.factor * kWeapon60HullDamage(), 1, k.car, 1, 60);
    target->DamageCrew(&box, k.factor * kWeapon60CrewDamage(), m, 1, 0, 60);
  }
}

// ---- Classes 8..15 ----

// The strike box of a class beside the member, for a candidate at dx; a passive
// rear seat strikes from below the member instead.
Rect ClassStrikeBox(const Striker& k, const MeleeClass& mc, float W, float H, float dx) {
  const Passenger* m = k.m;
  if (!k.normalSeat && k.car->IsPassiveRearSeat(k.seat))
    return Box(k.seat == 2 ? m->widget.x - W * 0.5f : m->widget.x + W * 0.5f, k.y0 + H, 0.75f * W, H * 0.5f);
  const float off = dx >= 0.0f ? mc.offRight : mc.offLeft;
  return Box(k.side > 0.0f ? m->widget.x + W * 0.5f : m->widget.x - W * 0.5f, k.y0 + off * H, W * 0.5f, H * 0.25f);
}

// Nothing in reach: the member goes back to rest, his strike clock to its
// start, and a held weapon's loop stops (with its stop sound if it was going;
// class 14 has none).
void LowerClassStrike(const Striker& k, int cls, const MeleeClass& mc, const MeleeSounds& sounds) {
  Passenger* m = k.m;
  m->stateBytes[0] = 0;
  k.car->ResetCrewPose(m, k.seat);
  if (mc.clock >= 0) {
    m->clocks[mc.clock].value = 0.0f;
    m->clocks[mc.clock].done = 0;
  }
  if (mc.latch >= 0) {
    if (sounds.loop >= 0) StopOwnedSound(sounds.loop, k.car);
    uint8_t& l = m->stateBytes[1 + mc.latch];
    if (l && sounds.stop >= 0 && cls != 14) PlaySound(sounds.stop, k.car);
    l = 0;
  }
}

// A clocked class swings: its clock steps (weapon 26's a fifth faster), the
// pose follows the clock and the swing sounds at the class's frame. The blow
// lands in the last quarter of the swing.
bool SwingClockedClass(const Striker& k, int cls, const MeleeClass& mc, const MeleeSounds& sounds) {
  Passenger* m = k.m;
  Clock& c = m->clocks[mc.clock];
  c.Step(cls == 10 && k.weapon == 26 ? 1.2f * k.dt : k.dt);
  SetPose(m, cls == 8 ? PoseOffset(c) : mc.strikePose + PoseOffset(c));
  if (cls == 10) {
    if (c.value >= 0.5f && c.value <= 1.0f) PlaySound(sounds.swing, k.car);
  } else {
    const float S = kMeleeSwingSoundFrame(cls);
    if (IntPart(c.value) != IntPart(c.previous) && c.value > S && c.value < S + 0.5f) {
      if (cls == 11)
        PlayOwnedSound(sounds.swing, k.car, false, 1.0f, 1.0f);
      else
        PlaySound(sounds.swing, k.car);
    }
  }
  return c.value > 3.0f;
}

// Class 13 shoves the target while it works; its sound starts at the class's
// frame of its clock.
void WorkShovingClass(const Striker& k, CarTemplate* target, float dx, const MeleeClass& mc,
                      const MeleeSounds& sounds) {
  Passenger* m = k.m;
  target->meleeShove[0] += kMeleeClass13PushTime();
  target->meleeShove[1] = kMeleeClass13PushFactor() * dx;
  Clock& c = m->clocks[mc.clock];
  if (c.value > kMeleeSwingSoundFrame(13)) StartLatched(k.car, m, mc.latch, sounds.start, sounds.stop);
  KeepLoop(k.car, sounds.start, sounds.loop);
  c.Step(k.dt);
  SetPose(m, mc.strikePose + PoseOffset(c));
}

// The class's strike this frame, short of its effects and damage; whether the
// blow lands (the held classes land every frame).
bool WorkClassStrike(const Striker& k, int cls, CarTemplate* target, float dx, const MeleeClass& mc,
                     const MeleeSounds& sounds) {
  if (mc.clocked) return SwingClockedClass(k, cls, mc, sounds);
  if (cls == 13) {
    WorkShovingClass(k, target, dx, mc, sounds);
  } else if (cls == 14) {
    if (k.weapon == 14) {
      StartLatched(k.car, k.m, mc.latch, sounds.start, sounds.loop);
      KeepLoop(k.car, sounds.start, sounds.loop);
    }
  } else {  // 9 and 15
    StartLatched(k.car, k.m, mc.latch, sounds.start, sounds.stop);
    KeepLoop(k.car, sounds.start, sounds.loop);
    if (cls == 9) SetPose(k.m, mc.strikePose);
  }
  return true;
}

// The sparks and hits of the held classes, class 14's paint on the target and
// the strike pose of classes 14 and 15.
void ShowClassHitEffects(const Striker& k, int cls, CarTemplate* target, const Rect& box, float dx,
                         const MeleeClass& mc, float W, float H) {
  Passenger* m = k.m;
  const bool weapon30 = k.isPlayer && k.weapon == 30;
  if (cls == 9 || cls == 15) {
    if ((GameRand() & 1) == 0)
      SpawnMeleeSparksA(k.car, EffectRect(k, box, 0.04f), dx >= 0.0f, k.normalSeat, m->GetHeading());
  } else if (cls == 13) {
    if ((GameRand() & 3) == 0) SpawnMeleeSparksB(k.car, EffectRect(k, box, 0.04f), dx >= 0.0f, k.normalSeat);
  } else if (cls == 14) {
    if (!weapon30 && (GameRand() & 1) == 0)
      SpawnMeleeHitEffect(k.car, EffectRect(k, box, 0.03f), dx >= 0.0f, k.normalSeat);
    const float off = dx >= 0.0f ? mc.offRight : mc.offLeft;
    target->PaintHitRect(Box(m->widget.x, k.y0 + off * H, 1.5f * W, H * 0.5f));
  }
  if (cls == 14 || cls == 15) {
    SetPose(m, mc.strikePose);
    m->stateBytes[0] = k.normalSeat ? 1 : 0;
  }
}

// The blow lands on the target's hull and crew. The player's upgraded twins
// strike a fifth harder (weapon 28 with class 8's amounts instead), and weapon
// 30 fires the looped gun in place of a blow.
void LandClassBlow(const Striker& k, int cls, CarTemplate* target, const Rect& box) {
  const int w = k.weapon;
  float hull = kMeleeHullDamage(cls), crew = kMeleeCrewDamage(cls);
  int kind = w;
  if (k.isPlayer) {
    if (w == 30) {
      k.car->FireWeapon4Looped(k.m, k.dt, false);
      return;
    }
    if (w == 28) {
      hull = crew = kMeleeHullDamage(8);
    } else if (w == 24 || w == 25 || w == 27 || w == 29 || w == 31) {
      hull *= 1.2f;
      crew *= 1.2f;
    }
    hull *= k.factor;
    crew *= k.factor;
  } else if (cls == 8) {
    kind = 8;
  }
  target->TakeDamage(&box, hull, 1, k.car, cls == 14 ? 0 : 1, 68);
  target->DamageCrew(&box, crew, k.m, 1, 0, kind);
}

void StrikeWithMeleeClass(const Striker& k) {
  const int w = k.weapon;
  const int cls = (w >= 24 ? w - 16 : w);
  if (cls < 8 || cls > 15) return;
  const MeleeClass& mc = kClasses[cls - 8];
  SetPose(k.m, mc.firstPose);
  if (k.car->IsTurretOrBossSeat(k.seat)) return;
  const float W = TexW(k.m->widget.texture), H = TexH(k.m->widget.texture);
  float dx = 0.0f;
  Rect box{};
  CarTemplate* target =
      FindTarget(k.m, k.isPlayer, [&](float candidateDx) { return ClassStrikeBox(k, mc, W, H, candidateDx); }, &dx,
                 &box);
  const MeleeSounds sounds = SoundsFor(mc, w >= 24);
  if (target == nullptr) {
    LowerClassStrike(k, cls, mc, sounds);
    return;
  }
  // Classes 9, 14 and 15 set the strike offset on normal seats only.
  TurnToward(k, target, dx, box, !(cls == 9 || cls == 14 || cls == 15));
  const bool lands = WorkClassStrike(k, cls, target, dx, mc, sounds);
  ShowClassHitEffects(k, cls, target, box, dx, mc, W, H);
  if (lands) LandClassBlow(k, cls, target, box);
}

}  // namespace

void CarTemplate::UpdateCrewMelee(Passenger* m, int s, int w, float side, bool isPlayer, float dt) {
  const float scroll = GetRoadScroll();
  const bool normalSeat = !IsPassiveRearSeat(s) && !IsModel71RearSeat(s);
  const Striker striker{this, m, s, w, side, isPlayer, dt, scroll, m->widget.y - scroll, normalSeat,
                        isPlayer ? m->GetDamageFactor() : 1.0f};
  if (w == 58)
    StrikeWithHeavyBlow(striker);
  else if (w == 59)
    StrikeWithGrinder(striker);
  else if (w == 60)
    StrikeWithSwayingHead(striker);
  else
    StrikeWithMeleeClass(striker);
}
