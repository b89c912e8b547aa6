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
#include "engine/game_interface.h"
#include "engine/input/input.h"
#include "cars/car_template.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "effects/effects.h"
#include "trip/trip_state.h"
#include "tuning/tuning.h"
#include "trip/sound_names.h"

namespace {

struct MeleeClass {
  int firstPose;
  int strikePose;   // continuous classes: the strike pose; clocked: the base added to the offset
  float offRight;   // box y offset (x member height) when the target is right
  float offLeft;
  int clock;        // clock index of a clocked or class-13 strike, -1 none
  bool clocked;
  int latch;        // sound latch entry, -1 none
  int swing, swingTwin;
  int start, startTwin, loop, loopTwin, stop, stopTwin;
};

// Classes 8..15.
constexpr MeleeClass kClasses[8] = {
    {0, 0, 0.35f, 0.17f, 1, true, -1, 96, 190, -1, -1, -1, -1, -1, -1},
    {4, 5, 0.5f, 0.0f, -1, false, 0, -1, -1, 100, 194, 98, 192, 99, 193},
    {6, 6, 0.3f, 0.25f, 2, true, -1, 110, 204, -1, -1, -1, -1, -1, -1},
    {25, 25, 0.3f, 0.25f, 4, true, -1, 127, 214, -1, -1, -1, -1, -1, -1},
    {32, 32, 0.33f, 0.15f, 5, true, -1, 97, 191, -1, -1, -1, -1, -1, -1},
    {38, 39, 0.25f, 0.25f, 6, false, 1, -1, -1, 103, 197, 101, 195, 102, 196},
    {44, 45, 0.33f, 0.15f, -1, false, 3, -1, -1, 111, -1, 112, 206, -1, -1},
    {36, 37, 0.5f, 0.0f, -1, false, 2, -1, -1, 109, 203, 107, 201, 108, 202},
};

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

bool IsShoveProof(int model) {
  return (model >= 26 && model <= 35) || (model >= 80 && model <= 97) || (model >= 99 && model <= 103) ||
         model >= 106;
}

// Each of the target's four zones loses `amount` directly.
void DrainZones(CarTemplate* target, float amount) {
  for (int z = 0; z < 4; ++z) target->hull.DamageZone(z, amount);
}

// Plays the loop sound whenever the start sound has finished.
void KeepLoop(CarTemplate* car, int start, int loop) {
  if (start >= 0 && loop >= 0 && IsOwnedSoundDone(start, car)) PlayOwnedSound(loop, car, true, 1.0f, 1.0f);
}

void StartLatched(CarTemplate* car, Passenger* m, int latch, int start, int stop) {
  uint8_t& l = m->stateBytes[1 + latch];
  if (l) return;
  if (stop >= 0) StopOwnedSound(stop, car);
  if (start >= 0) PlaySound(start, car);
  l = 1;
}

}  // namespace

void CarTemplate::UpdateCrewMelee(Passenger* m, int s, int w, float side, bool isPlayer, float dt) {
  const float scroll = GetRoadScroll();
  const float y0 = m->widget.y - scroll;
  const bool normalSeat = !IsPassiveRearSeat(s) && !IsModel71RearSeat(s);

  // Turning toward a target found at dx, with the box centre (bx, by).
  auto turn = [&](CarTemplate* target, float dx, float bx, float by, bool offsetOnAnySeat) {
    if (normalSeat) {
      m->FaceDirection(-dx, 0.0f);
      m->stateBytes[0] = 1;
    } else {
      m->stateBytes[0] = 0;
      m->SetHeading(FastAtan2(bx - target->widget.x, by - (target->widget.y - scroll)));
      if (!IsModel71RearSeat(s) && m->GetHeading() > -1.5f) m->FaceDirection(-dx, 0.0f);
    }
    const float off = dx < 0.0f ? -0.0125f : 0.0125f;
    m->aimAngles[1] = (normalSeat || offsetOnAnySeat) ? off : 0.0f;
  };
  // Hit effects at the box (normal seat) or at a point before the member.
  auto effectRect = [&](const Rect& box, float reach) -> Rect {
    if (normalSeat) return box;
    float vx, vy;
    AngleToVector(&vx, &vy, m->GetHeading() + 0.35f);
    const float px = m->widget.x + reach * vx, py = m->widget.y + reach * vy + 0.02f - scroll;
    return Rect{px, py, px, py};
  };
  const float f = isPlayer ? m->GetDamageFactor() : 1.0f;

  if (w == 58) {
    SetPose(m, 11);
    const TextureRecord* prop = GetCrewPropTexture(8);
    const float pw = TexW(prop), ph = TexH(prop);
    const float reach = kWeapon58ReachY() + kWeapon58ReachX();
    const float R = side > 0.0f ? reach : -reach;
    const Rect searchBox = Box(m->widget.x + R * 0.5f, y0, (pw * 0.5f + kWeapon58ReachY()) * 0.5f, ph * 0.5f);
    float dx = 0.0f;
    Rect box{};
    CarTemplate* target = FindTarget(m, isPlayer, [&](float) { return searchBox; }, &dx, &box);
    float& so = m->aimAngles[1];
    if (target == nullptr) {
      m->aimAngles[0] = 0.0f;
      m->weaponTimer = 0.0f;
      so = Lerp(so, 0.0f, kWeapon58TurnRate() * dt);
      m->stateBytes[0] = 0;
      m->FaceDirection(side > 0.0f ? -1.0f : 1.0f, 0.0f);
      return;
    }
    const float hx = m->widget.x + (dx > 0.0f ? 0.75f * pw : -0.75f * pw);
    const float half = TexW(target->widget.texture) * 0.5f;
    float edge;
    if (isPlayer)
      edge = dx >= 0.0f ? target->widget.x - half : target->widget.x + half;
    else
      edge = dx > 0.0f ? target->widget.x + half : target->widget.x - half;
    const float g = edge - hx;
    m->FaceDirection(-dx, 0.0f);
    m->aimAngles[0] += dt;
    const float wave = std::sin(kTwoPi * kWeapon58StrikeRate() * m->aimAngles[0]);
    const int phase = wave > 0.666f ? 1 : 0;
    if (phase == 1)
      so = g;
    else
      so = Lerp(so, 0.0f, kWeapon58TurnRate() * dt);
    so = std::clamp(so, -std::fabs(g), std::fabs(g));
    if (phase == 1 && m->weaponTimer != 1.0f) {
      PlayOwnedSound(kHeavyBlowSound, this, false, 1.0f, 1.0f);
      float vx, vy;
      AngleToVector(&vx, &vy, m->GetHeading());
      const float d = kWeapon58ReachX() + std::fabs(so);
      const Rect blow = Box(m->widget.x + d * vx, m->widget.y + d * 1.6f * vy - scroll, pw * 0.5f, ph * 0.5f);
      const float r = std::fabs(so / (g == 0.0f ? 0.1f : g));
      if (isPlayer && PlayerCarObject.IsModel74Active()) {
        DrainZones(target, f * kWeapon58HullDamage() * r * dt);
      } else {
        target->TakeDamage(&blow, f * kWeapon58HullDamage() * r, 1, this, 1, 58);
        target->DamageCrew(&blow, f * kWeapon58CrewDamage() * r, m, 1, 0, 58);
      }
      if (!IsShoveProof(target->model)) {
        const float k = std::min(1.0f, std::fabs(r + 0.5f));
        target->meleePush[0] = std::min(target->meleePush[0] + kWeapon58PushTime() * k, 0.5f);
        target->meleePush[1] = kWeapon58PushSpeed() * k * (dx > 0.0f ? 1.0f : -1.0f);
      }
    }
    m->weaponTimer = static_cast<float>(phase);
    return;
  }

  if (w == 59) {
    SetPose(m, 11);
    const float W = TexW(m->widget.texture), H = TexH(m->widget.texture);
    const float pw = TexW(GetCrewPropTexture(10));
    const Rect searchBox = Box(side > 0.0f ? m->widget.x + W : m->widget.x - W, y0, pw * 0.25f, H * 0.25f);
    float dx = 0.0f;
    Rect box{};
    CarTemplate* target = FindTarget(m, isPlayer, [&](float) { return searchBox; }, &dx, &box);
    uint8_t& latch = m->stateBytes[1];
    if (target == nullptr) {
      m->stateBytes[0] = 0;
      ResetCrewPose(m, s);
      StopOwnedSound(kGrinderLoop, this);
      if (latch) PlaySound(kGrinderStopSound, this);
      latch = 0;
      return;
    }
    if (!latch) {
      StopOwnedSound(kGrinderStopSound, this);
      PlaySound(kGrinderLoop, this);
      latch = 1;
    }
    if (IsOwnedSoundDone(kGrinderLoop, this)) PlayOwnedSound(kGrinderLoop, this, true, 1.0f, 1.0f);
    turn(target, dx, (box.left + box.right) * 0.5f, (box.top + box.bottom) * 0.5f, false);
    if ((GameRand() & 1) == 0) SpawnMeleeSparksA(this, effectRect(box, 0.04f), dx >= 0.0f, normalSeat, m->GetHeading());
    target->TakeDamage(&box, f * kWeapon59HullDamage(), 1, this, 1, 59);
    target->DamageCrew(&box, f * kWeapon59CrewDamage(), m, 1, 0, 59);
    return;
  }

  if (w == 60) {
    SetPose(m, 11);
    const float G = GetGameTime();
    // Each crew record sways with its own phase.
    const float T = 0.333f * G + 0.456f * static_cast<float>(m->serial);
    const float target0 = kTwoPi * (std::cos(5.0f * T - std::sin(1.5f * T)) + std::sin(T));
    m->SetHeading(Lerp(m->GetHeading(), target0, kWeapon60SwayRate() * dt * 0.666f));
    const float a =
        kWeapon60SwayAmount() *
        std::min(1.0f, std::fabs((std::cos(0.5f * G) - std::sin(0.333f * G)) * std::sin(0.123f * G)) + 0.666f);
    m->extra[2] = Lerp(m->extra[2], a, kWeapon60SwayRate() * dt);
    float vx, vy;
    AngleToVector(&vx, &vy, m->extra[2]);
    m->extra[0] = a * vx;
    m->extra[1] = 1.6f * a * vy;
    const TextureRecord* prop = GetCrewPropTexture(13);
    const float pw = TexW(prop), ph = TexH(prop);
    const float bx = m->widget.x + m->extra[0], by = m->widget.y + m->extra[1] - scroll;
    const Rect searchBox = Box(bx, by, pw * 0.5f, ph * 0.5f);
    float dx = 0.0f;
    Rect box{};
    CarTemplate* target = FindTarget(m, isPlayer, [&](float) { return searchBox; }, &dx, &box);
    uint8_t& latch = m->stateBytes[6];
    if (target == nullptr) {
      latch = 0;
      return;
    }
    if (!latch) PlayOwnedSound(kSwayStrikeSound, this, false, 1.0f, 1.0f);
    latch = 1;
    const float sx = bx + (Random01() - 0.5f) * pw;
    const float sy = by + (Random01() - 0.5f) * ph;
    SpawnSparks(sx, sy);
    if (isPlayer && PlayerCarObject.IsModel74Active()) {
      DrainZones(target, f * kWeapon60HullDamage() * dt);
    } else {
      target->TakeDamage(&box, f * kWeapon60HullDamage(), 1, this, 1, 60);
      target->DamageCrew(&box, f * kWeapon60CrewDamage(), m, 1, 0, 60);
    }
    return;
  }

  const int cls = (w >= 24 ? w - 16 : w);
  if (cls < 8 || cls > 15) return;
  const MeleeClass& mc = kClasses[cls - 8];
  const bool twin = w >= 24;
  SetPose(m, mc.firstPose);
  if (IsTurretOrBossSeat(s)) return;
  const float W = TexW(m->widget.texture), H = TexH(m->widget.texture);
  auto build = [&](float dx) -> Rect {
    if (!normalSeat && IsPassiveRearSeat(s))
      return Box(s == 2 ? m->widget.x - W * 0.5f : m->widget.x + W * 0.5f, y0 + H, 0.75f * W, H * 0.5f);
    const float off = dx >= 0.0f ? mc.offRight : mc.offLeft;
    return Box(side > 0.0f ? m->widget.x + W * 0.5f : m->widget.x - W * 0.5f, y0 + off * H, W * 0.5f, H * 0.25f);
  };
  float dx = 0.0f;
  Rect box{};
  CarTemplate* target = FindTarget(m, isPlayer, build, &dx, &box);
  const int start = twin ? mc.startTwin : mc.start;
  const int loop = twin ? mc.loopTwin : mc.loop;
  const int stop = twin ? mc.stopTwin : mc.stop;
  if (target == nullptr) {
    m->stateBytes[0] = 0;
    ResetCrewPose(m, s);
    if (mc.clock >= 0) {
      m->clocks[mc.clock].value = 0.0f;
      m->clocks[mc.clock].done = 0;
    }
    if (mc.latch >= 0) {
      if (loop >= 0) StopOwnedSound(loop, this);
      uint8_t& l = m->stateBytes[1 + mc.latch];
      if (l && stop >= 0 && cls != 14) PlaySound(stop, this);
      l = 0;
    }
    return;
  }
  // Classes 9, 14 and 15 set the strike offset on normal seats only.
  turn(target, dx, (box.left + box.right) * 0.5f, (box.top + box.bottom) * 0.5f,
       !(cls == 9 || cls == 14 || cls == 15));

  bool lands = true;
  if (mc.clocked) {
    Clock& c = m->clocks[mc.clock];
    c.Step(cls == 10 && w == 26 ? 1.2f * dt : dt);
    SetPose(m, cls == 8 ? PoseOffset(c) : mc.strikePose + PoseOffset(c));
    const int swing = twin ? mc.swingTwin : mc.swing;
    if (cls == 10) {
      if (c.value >= 0.5f && c.value <= 1.0f) PlaySound(swing, this);
    } else {
      const float S = kMeleeSwingSoundFrame(cls);
      if (IntPart(c.value) != IntPart(c.previous) && c.value > S && c.value < S + 0.5f) {
        if (cls == 11)
          PlayOwnedSound(swing, this, false, 1.0f, 1.0f);
        else
          PlaySound(swing, this);
      }
    }
    lands = c.value > 3.0f;
  } else if (cls == 13) {
    target->meleeShove[0] += kMeleeClass13PushTime();
    target->meleeShove[1] = kMeleeClass13PushFactor() * dx;
    Clock& c = m->clocks[mc.clock];
    if (c.value > kMeleeSwingSoundFrame(13)) StartLatched(this, m, mc.latch, start, stop);
    KeepLoop(this, start, loop);
    c.Step(dt);
    SetPose(m, mc.strikePose + PoseOffset(c));
  } else if (cls == 14) {
    if (w == 14) {
      StartLatched(this, m, mc.latch, start, loop);
      KeepLoop(this, start, loop);
    }
  } else {  // 9 and 15
    StartLatched(this, m, mc.latch, start, stop);
    KeepLoop(this, start, loop);
    if (cls == 9) SetPose(m, mc.strikePose);
  }

  // Hit effects.
  const bool weapon30 = isPlayer && w == 30;
  if (cls == 9 || cls == 15) {
    if ((GameRand() & 1) == 0) SpawnMeleeSparksA(this, effectRect(box, 0.04f), dx >= 0.0f, normalSeat, m->GetHeading());
  } else if (cls == 13) {
    if ((GameRand() & 3) == 0) SpawnMeleeSparksB(this, effectRect(box, 0.04f), dx >= 0.0f, normalSeat);
  } else if (cls == 14) {
    if (!weapon30 && (GameRand() & 1) == 0) SpawnMeleeHitEffect(this, effectRect(box, 0.03f), dx >= 0.0f, normalSeat);
    const float off = dx >= 0.0f ? mc.offRight : mc.offLeft;
    target->PaintHitRect(Box(m->widget.x, y0 + off * H, 1.5f * W, H * 0.5f));
  }
  if (cls == 14 || cls == 15) {
    SetPose(m, mc.strikePose);
    m->stateBytes[0] = normalSeat ? 1 : 0;
  }

  if (!lands) return;
  float hull = kMeleeHullDamage(cls), crew = kMeleeCrewDamage(cls);
  int kind = w;
  if (isPlayer) {
    if (w == 30) {
      FireWeapon4Looped(m, dt, false);
      return;
    }
    if (w == 28) {
      hull = crew = kMeleeHullDamage(8);
    } else if (w == 24 || w == 25 || w == 27 || w == 29 || w == 31) {
      hull *= 1.2f;
      crew *= 1.2f;
    }
    hull *= f;
    crew *= f;
  } else if (cls == 8) {
    kind = 8;
  }
  target->TakeDamage(&box, hull, 1, this, cls == 14 ? 0 : 1, 68);
  target->DamageCrew(&box, crew, m, 1, 0, kind);
}
