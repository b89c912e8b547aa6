// The per-frame step of the effect, blood and dust pools. It lives with the
// cars because that is where the pools meet them: scorch marks and blood sprays
// paint the cars they pass over, dust scuffs them, shock waves knock them,
// bouncing pieces turn back off them and loose parts are caught by them.
#include "cars/effects_on_cars.h"

#include <algorithm>
#include <cmath>

#include "effects/effects.h"
#include "effects/effects_internal.h"
#include "engine/audio/sound_ids.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "tuning/tuning.h"
#include "trip/car_models.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "cars/car_behaviour.h"
#include "cars/car_objects.h"
#include "cars/cars.h"
#include "cars/vehicle_texture_bank.h"
#include "trip/sound_names.h"

namespace {

// ---- Effects ----

bool InSet(const TextureRecord* t, int set) {
  if (t == nullptr) return false;
  const int first = GetEffectSetFirst(set);
  const int size = GetEffectSetSize(set);
  for (int i = 0; i < size; ++i)
    if (GetEffectTableEntry(first + i) == t) return true;
  return false;
}

CarTemplate* CurrentEnemyOrNull() {
  if (GetEnemyCarCount() <= 0) return nullptr;
  return GetCurrentEnemyCar();
}

template <typename F>
void ForEachCarInUse(F f) {
  f(static_cast<CarTemplate&>(PlayerCarObject));
  const int n = std::clamp(GetEnemyCarCount(), 0, 8);
  for (int i = 0; i < n; ++i) f(static_cast<CarTemplate&>(EnemyCarAt(i)));
}

void Drip(const EffectParticle& e) {
  if ((GameRand() & 3) == 0) SpawnBloodBurstC(e.sprite.x, e.sprite.y, 0.0f, -0.5f);
}

// A bouncing piece that hits a car turns back.
void Bounce(EffectParticle& e) {
  e.spin = -e.spin;
  if (GameRand() & 1) e.offsetX = -e.offsetX;
  if (std::fabs(e.offsetX) < 0.025f) e.offsetX = Random01() - 0.5f;
  if (GameRand() & 1) e.offsetY = -e.offsetY;
}

// A debris part over a car: true when the part stops this step (caught by
// the car, or absorbed).
bool DebrisOverCar(EffectParticle& e, CarTemplate& car, bool absorbs) {
  const float x = e.sprite.x, y = e.sprite.y;
  if (!car.HitTestPointScaled(x, y, 0.9f)) return false;
  const int part = e.setRef - GetEffectSetFirst(29);
  if (absorbs) {
    e.sprite.texture = nullptr;
    SpawnBloodBurstA(x, y, 0.0f, -0.9f);
    PlayCarSound(kBloodCatchSound, &car, false, 1.0f, 1.0f);
    if (Random01() < kEffectCatchChanceFlagged()) car.LaunchDebris(car.FindZoneAtPoint(x, y), part);
  } else if (Random01() < kEffectCatchChance()) {
    car.LaunchDebris(car.FindZoneAtPoint(x, y), part);
  }
  return true;
}

void Knock(EffectParticle& e, CarTemplate& car) {
  if (&car == e.ignoredCar) return;
  if (!car.ContainsPointScaled(e.sprite.x, e.sprite.y, 0.9f)) return;
  car.pushC[0] = kEffectKnockTime();
  car.pushC[1] = kEffectKnockScale() * e.offsetX;
  car.pushC[2] = kEffectKnockScale() * (e.offsetY + 0.85f) * 0.66f;
  e.offsetX *= 0.75f;
  e.offsetY = Random01() - 0.5f - 0.85f;
}

void UpdateFree(EffectParticle& e, float dt) {
  Sprite& s = e.sprite;
  const int set = GetEffectSet(e);
  const bool debrisPart = set == 29;
  // A fixed texture is told by the set that holds it.
  const bool scorch = set == 31 || (e.setRef < 0 && InSet(s.texture, 31));
  const bool shard = set == 32 || (e.setRef < 0 && InSet(s.texture, 32));
  if (scorch) {
    ForEachCarInUse([&](CarTemplate& car) { car.PaintExplosionHit(s.x, s.y); });
  } else if (shard || (e.setRef < 0 && s.texture != nullptr && s.texture == GetFlyingPartTexture())) {
    s.rotation += e.spin * dt;
  } else if (e.bouncing) {
    s.rotation += e.spin * dt;
    Drip(e);
    e.offsetY = Lerp(e.offsetY, 0.0f, dt * 0.25f);
    CarTemplate* enemy = CurrentEnemyOrNull();
    if (PlayerCarObject.HitTestPointScaled(s.x, s.y, 0.9f) || (enemy && enemy->HitTestPointScaled(s.x, s.y, 0.9f)))
      Bounce(e);
  } else if (debrisPart) {
    s.rotation += e.spin * dt;
    s.colour[3] = 1.0f - std::clamp(e.animation.clock * 0.25f, 0.0f, 1.0f);
    Drip(e);
    if (DebrisOverCar(e, PlayerCarObject, e.playerSide == 0)) return;
    CarTemplate* enemy = CurrentEnemyOrNull();
    if (enemy && enemy->model != kPrizePigModel && DebrisOverCar(e, *enemy, e.playerSide != 0)) return;
  }
  if (set == 31) {
    Knock(e, PlayerCarObject);
    if (CarTemplate* enemy = CurrentEnemyOrNull()) Knock(e, *enemy);
  }
  s.x += e.offsetX * dt;
  s.y += e.offsetY * dt;
}

}  // namespace

void UpdateEffects(float dt, float roadScroll) {
  EnsureEffectTable();
  for (EffectParticle& e : Effects.items) {
    Sprite& s = e.sprite;
    if (s.texture == nullptr) continue;
    const int set = GetEffectSet(e);
    // 1. Off the road band (the shop's set excepted) or finished: freed.
    if ((!IsOnRoadBand(s.y + roadScroll) && set != 30) || e.animation.finished) {
      s.texture = nullptr;
      continue;
    }
    // 2. Animation.
    e.animation.Step(dt);
    // 3. Flicker.
    const bool flicker = (s.flags & kSpriteEffectTag) != 0;
    for (int c = 0; c < 3; ++c) s.addColour[c] = flicker ? Random01() : 0.0f;
    // 4. Frame.
    if (e.setRef >= 0) {
      const int entry = e.setRef + e.animation.Frame();
      s.texture = GetEffectTableEntry(entry);
      if (s.texture == nullptr) continue;
    }
    // 5. Attached effects follow their owner.
    if (e.owner != nullptr) {
      s.x = e.owner->widget.x + e.offsetX;
      s.y = e.owner->widget.y + e.offsetY - (e.ownerOnScreen ? roadScroll : 0.0f);
      if (set == 28) s.rotation = e.owner->widget.rotation;
      continue;
    }
    // 6. Free effects.
    UpdateFree(e, dt);
  }
}

// ---- Blood ----

void UpdateBloodDecals(float dt, float roadScroll) {
  for (Sprite& s : BloodSplats.sprites)
    if (s.texture != nullptr && !IsOnRoadBand(s.y + roadScroll)) s.texture = nullptr;
  const int enemies = std::clamp(GetEnemyCarCount(), 0, 8);
  for (AnimatedBloodSprite& b : AnimatedBlood) {
    Sprite& s = b.sprite;
    if (s.texture == nullptr) continue;
    if (!IsOnRoadBand(s.y + roadScroll)) {
      s.texture = nullptr;
      continue;
    }
    b.animation.Step(dt);
    s.texture = GetBloodTexture(b.animation.Frame());
    s.x += b.velocityX * dt;
    s.y += b.velocityY * dt;
    if (b.animation.finished) s.texture = nullptr;
    // The spray stains what it flies over, in its last step too.
    PlayerCarObject.PaintBloodHit(s.x, s.y);
    for (int i = 0; i < enemies; ++i) EnemyCarAt(i).PaintBloodHit(s.x, s.y);
  }
}

// ---- Dust ----

void UpdateDust(float dt, float roadScroll) {
  const int enemies = std::clamp(GetEnemyCarCount(), 0, 8);
  for (DustParticle& d : DustPool) {
    Sprite& s = d.sprite;
    if (s.texture == nullptr) continue;
    if (!IsOnRoadBand(s.y + roadScroll)) {
      s.texture = nullptr;
      continue;
    }
    d.animation.Step(dt);
    const int frame = d.animation.Frame();
    s.texture = d.animation.finished ? nullptr : GetDustTexture(GetDustLook(d), frame);
    s.x += d.velocityX * dt;
    s.y += d.velocityY * dt;
    if (!d.layoutLook && frame > 0) {
      PlayerCarObject.PaintBulletHoles(s.x, s.y, d.variant != 0);
      for (int i = 0; i < enemies; ++i) EnemyCarAt(i).PaintBulletHoles(s.x, s.y, d.variant != 0);
    }
  }
}
