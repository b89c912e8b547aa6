// The effect spawners: one per kind of effect, each filling the first free slot
// of the effects pool with its set, frames, placement and motion (a full pool
// drops the effect). The flash, melee, blast, spark and shock-wave spawners also
// leave a line in the spawn trace, and every spawner adds to the request tallies.
#include <algorithm>
#include <cmath>

#include "effects/spawner_notes.h"
#include "effects/effects.h"
#include "engine/audio/audio.h"
#include "engine/assets/texture_table.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "tuning/tuning.h"
#include "trip/trip_state.h"
#include "actors/ai.h"

namespace {

// Turns requests for visual effects into filled slots of one shared pool. A public spawner picks
// the texture set, frame count, rate and frame list; Start claims the first free slot and gives it
// neutral values, then Free gives it a position and a velocity, or Attach ties it to an object at
// an offset. Both write the same two offset fields, so their meaning depends on whether an owner
// is set. A texture marks a slot as taken, and a failed start travels on as a null that drops the
// effect.
constexpr float kTwoPi = 6.2831855f;
// Byte offsets of the frame lists.
constexpr int kList01 = 0, kList012 = 84, kList0123 = 88, kList0to4 = 92, kList0to5 = 100, kList0to6 = 108,
              kListFlicker = 116, kList0to8 = 124, kListStill = 136;

float RandomAngle() { return Random01() * kTwoPi; }

// Finding a slot does not reserve it: it stays free until a texture is written, so the caller must
// fill it before the next search.
EffectParticle* Take() {
  for (EffectParticle& e : Effects.items)
    if (e.sprite.texture == nullptr) return &e;
  return nullptr;
}

// Fills a slot with the start values: the set's first texture at (x, y), frame
// list {0, 1, 2, 3} of count 4, white, no owner, owner-on-screen set.
EffectParticle* Start(int set, float x, float y, float count = 4.0f, float rate = 8.0f, int list = kList0123) {
  EffectParticle* e = Take();
  if (e == nullptr) return nullptr;
  const int first = GetEffectSetFirst(set);
  TextureRecord* t = GetEffectTableEntry(first);
  // The slot has not been touched yet, so leaving here keeps it free.
  if (t == nullptr) return nullptr;
  *e = EffectParticle{};
  Sprite& s = e->sprite;
  s.texture = t;
  s.x = x;
  s.y = y;
  s.flags = static_cast<uint8_t>(kSpriteCentred | kSpriteDrawn);
  for (float& c : s.colour) c = 1.0f;
  for (float& c : s.addColour) c = 0.0f;
  s.pivotX = s.pivotY = 0.0f;
  s.rotation = 0.0f;
  s.chromaU = s.chromaV = 0.0f;
  SpriteAnimation& a = e->animation;
  a.clock = 0.0f;
  a.previousClock = 0.0f;
  a.rate = rate;
  // The count and the list are chosen together by the caller, and the count must fit the list:
  // kList01 goes with 2, kList0to4 with 5, kListFlicker with 8 and kList0to8 with 9.
  a.count = count;
  a.frames = EffectFrameList(list);
  a.loop = 0;
  a.finished = 0;
  e->setRef = first;
  return e;
}

// A fixed-texture effect (no set reference).
EffectParticle* StartFixed(TextureRecord* texture, float x, float y, float count, float rate) {
  if (texture == nullptr) return nullptr;
  // Set 0 only serves to get a slot filled; its first texture has to exist even though it is
  // replaced right after.
  EffectParticle* e = Start(0, x, y, count, rate, kListStill);
  if (e == nullptr) return nullptr;
  e->sprite.texture = texture;
  e->setRef = -1;
  return e;
}

// Gives an effect without an owner its motion, so offsetX and offsetY hold a velocity here. Null
// is accepted, which lets a spawner pass the result of Start straight in. The random angle is then
// an argument, so it is drawn even when the pool is full.
void Free(EffectParticle* e, float x, float y, float vx, float vy, float angle) {
  if (e == nullptr) return;
  e->offsetX = vx;
  e->offsetY = vy;
  e->sprite.x = x;
  e->sprite.y = y;
  e->sprite.rotation = angle;
}

// Stores the distance from the owner and places the sprite at once. With onScreen the owner's y is
// a screen y, and the road scroll is taken off to reach world y: owner y 0.5, dy 0.1 and scroll 12
// give -11.4. Without an owner only the offsets and the flag are stored.
void Attach(EffectParticle* e, AI* owner, float dx, float dy, bool onScreen) {
  if (e == nullptr) return;
  e->owner = owner;
  e->offsetX = dx;
  e->offsetY = dy;
  e->ownerOnScreen = onScreen ? 1 : 0;
  if (owner) {
    e->sprite.x = owner->widget.x + dx;
    e->sprite.y = owner->widget.y + dy - (onScreen ? GetRoadScroll() : 0.0f);
  }
}

float TextureW(const AI* o) { return o && o->widget.texture ? o->widget.texture->scaledWidth : 0.0f; }
float TextureH(const AI* o) { return o && o->widget.texture ? o->widget.texture->scaledHeight : 0.0f; }

// A point of a rectangle in world coordinates as an offset from an owner kept
// in screen y.
void OffsetFromOwner(const AI* owner, float x, float y, float* dx, float* dy) {
  *dx = owner ? x - owner->widget.x : x;
  *dy = owner ? y - (owner->widget.y - GetRoadScroll()) : y;
}

void Flash(int set, AI* owner, float angle, float dx, float dy, float pivotY, float count = 4.0f, float rate = 16.0f,
           int list = kList0123) {
  EffectParticle* e = Start(set, 0.0f, 0.0f, count, rate, list);
  if (e == nullptr || owner == nullptr) {
    // Start may have succeeded while the owner is null, so the slot is given back by clearing its
    // texture.
    if (e) e->sprite.texture = nullptr;
    return;
  }
  Attach(e, owner, dx, dy, true);
  e->sprite.rotation = angle;
  e->sprite.pivotY = pivotY;
  e->withCars = 1;
}

void Melee(int set, float rate, AI* owner, const Rect& r, bool right, bool atSide, float angle) {
  // At the side the effect sits on the chosen edge, otherwise in the middle: for left 0.2 and
  // right 0.4, x is 0.2 or 0.4 at the side and 0.3 in the middle.
  const float x = atSide ? (right ? r.right : r.left) : (r.left + r.right) * 0.5f;
  const float y = (r.top + r.bottom) * 0.5f;
  EffectParticle* e = Start(set, x, y, 4.0f, rate);
  if (e == nullptr) return;
  float dx, dy;
  // This is the reverse of the sum in Attach, so the effect lands on the world point x, y. For y
  // -11.4, owner y 0.5 and scroll 12, dy is -11.4 - (0.5 - 12) = 0.1.
  OffsetFromOwner(owner, x, y, &dx, &dy);
  if (owner) Attach(e, owner, dx, dy, true);
  // The angle counts only for a centred hit; on an edge the effect stays upright.
  e->sprite.rotation = atSide ? 0.0f : angle;
}

// Puts the puff within the middle three quarters of the owner's picture: a width of 0.04 gives an
// offset of up to 0.015 either way. An owner without a texture has size 0 and gets the puff at its
// own position.
void PuffOn(int set, AI* owner) {
  if (owner == nullptr) return;
  EffectParticle* e = Start(set, 0.0f, 0.0f, 4.0f, 16.0f);
  if (e == nullptr) return;
  const float dx = (Random01() - 0.5f) * TextureW(owner) * 0.75f;
  const float dy = (Random01() - 0.5f) * TextureH(owner) * 0.75f;
  Attach(e, owner, dx, dy, true);
}

// Throws a piece with vx from -0.5 to 0.5, vy from -1.3 to -0.3 and a spin from -10 to 10, so it
// starts towards smaller y. A null piece returns before a random number is drawn.
void Piece(EffectParticle* e, float x, float y, bool playerSide) {
  if (e == nullptr) return;
  const float vx = Random01() - 0.5f;
  const float vy = Random01() - 0.5f - 0.8f;
  Free(e, x, y, vx, vy, RandomAngle());
  e->spin = (Random01() - 0.5f) * 20.0f;
  e->playerSide = playerSide ? 1 : 0;
}

EffectParticle* DebrisPart(float x, float y, int part) {
  EffectParticle* e = Start(29, x, y, 4.0f, 1.0f, kListStill);
  if (e == nullptr) return nullptr;
  // The parts follow one another from the start of set 29, so part 3 is its fourth entry. Numbers
  // outside 0..8 take the nearest end.
  e->setRef = GetEffectSetFirst(29) + std::clamp(part, 0, 8);
  e->sprite.texture = GetEffectTableEntry(e->setRef);
  // The null just stored has already freed the slot.
  if (e->sprite.texture == nullptr) return nullptr;
  return e;
}

void Shard(AI* car, float dx, float dy, int onScreen, bool flicker) {
  if (car == nullptr) return;
  // The low three bits of the random number pick one of eight entries from the start of set 32: 13
  // gives entry 5.
  TextureRecord* t = GetEffectTableEntry(GetEffectSetFirst(32) + (GameRand() & 7));
  // The car only supplies the starting point. The shard gets no owner, so later moves of the car
  // do not carry it along.
  const float x = car->widget.x + dx;
  const float y = car->widget.y + dy - (onScreen ? GetRoadScroll() : 0.0f);
  EffectParticle* e = StartFixed(t, x, y, 4.0f, 8.0f);
  if (e == nullptr) return;
  e->animation.frames = EffectFrameList(kList0123);
  const float vx = (Random01() - 0.5f) * 0.5f;
  const float vy = (Random01() - 0.5f) * 0.5f;
  Free(e, x, y, vx, vy, RandomAngle());
  e->spin = (Random01() - 0.5f) * 20.0f;
  if (flicker) e->sprite.flags |= kSpriteEffectTag;
}

}  // namespace

// ---- Explosions, blasts, puffs ----

void SpawnExplosion(float x, float y, float vx, float vy) {
  NoteEffectRequest("Explosion", x, y, vx, vy);
  Free(Start(0, x, y), x, y, vx, vy, RandomAngle());
}
void SpawnBlast(float x, float y, float vx, float vy) {
  NoteSpawnerCall("Blast", x, y, vx, vy, 0, 0, nullptr, nullptr);
  Free(Start(1, x, y), x, y, vx, vy, RandomAngle());
}
void SpawnExplosionB(float x, float y, float vx, float vy) {
  // The flicker list runs for eight steps, twice the plain explosion's count at the same rate.
  Free(Start(0, x, y, 8.0f, 8.0f, kListFlicker), x, y, vx, vy, RandomAngle());
}
void SpawnExplosionC(float x, float y, float vx, float vy) {
  Free(Start(0, x, y, 4.0f, 6.0f), x, y, vx, vy, RandomAngle());
}
void SpawnTrailPuff(float x, float y, float vx, float vy) {
  NoteEffectRequest("TrailPuff", x, y, vx, vy);
  Free(Start(2, x, y), x, y, vx, vy, RandomAngle());
}
void SpawnSparks(float x, float y) {
  NoteEffectRequest("Sparks", x, y);
  NoteSpawnerCall("Sparks", x, y, 0, 0, 0, 0, nullptr, nullptr);
  Free(Start(3, x, y), x, y, 0.0f, 0.0f, RandomAngle());
}
void SpawnSmokePuff(float x, float y) {
  NoteEffectRequest("SmokePuff", x, y);
  Free(Start(4, x, y), x, y, 0.0f, 0.0f, RandomAngle());
}
void SpawnJammedEffect(float x, float y) {
  NoteEffectRequest("JammedEffect", x, y);
  Free(Start(16, x, y), x, y, 0.0f, 0.0f, RandomAngle());
}
void SpawnFirePuff(float x, float y) {
  NoteEffectRequest("FirePuff", x, y);
  Free(Start(17, x, y), x, y, 0.0f, 0.0f, RandomAngle());
}
void SpawnAirburst(float x, float y) { Free(Start(24, x, y), x, y, 0.0f, 0.0f, RandomAngle()); }
void SpawnAmbientParticle(float x, float y) {
  // The x drift is negated, so a positive tuning value moves the particle towards smaller x.
  Free(Start(34, x, y, 4.0f, 16.0f), x, y, -kAmbientDriftX(), kAmbientDriftY(), RandomAngle());
}
void SpawnZoneDamageEffect(CarTemplate*, float x, float y, float vx, float vy) {
  NoteEffectRequest("ZoneDamageEffect", x, y, vx, vy);
  EffectParticle* e = Start(33, x, y, 8.0f, 32.0f, kListFlicker);
  Free(e, x, y, vx, vy, RandomAngle());
}
void SpawnRearExhaust(CarTemplate*, float x, float y) {
  NoteEffectRequest("RearExhaust", x, y);
  Free(Start(19, x, y, 4.0f, 16.0f), x, y, 0.0f, -0.8f, RandomAngle());
}
void SpawnPatternFlashA(float x, float y, float vx, float vy, float angle) {
  Free(Start(22, x, y, 5.0f, 10.0f, kList0to4), x, y, vx, vy, angle);
}
void SpawnPatternFlashB(AI* owner) { PuffOn(23, owner); }
void SpawnEffectSet31(float x, float y, float vx, float vy, CarTemplate* ignoredCar) {
  NoteSpawnerCall("EffectSet31", x, y, vx, vy, 0, 0, ignoredCar, nullptr);
  EffectParticle* e = Start(31, x, y, 6.0f, 8.0f, kList0to5);
  // Free would accept a null, but the write to ignoredCar after it would not.
  if (e == nullptr) return;
  Free(e, x, y, vx, vy, RandomAngle());
  e->ignoredCar = ignoredCar;
}
void SpawnShopSeatEffect(float x, float y, bool flipped) {
  Free(Start(30, x, y, 5.0f, 16.0f, kList0to4), x, y, 0.0f, 0.0f, flipped ? 3.1415927f : 0.0f);
}

// ---- Shards, debris and pieces ----

void SpawnHullShard(AI* car, float dx, float dy, int onScreen) {
  NoteEffectRequest("HullShard", dx, dy, 0.0f, 0.0f, 0.0f, onScreen, car);
  Shard(car, dx, dy, onScreen, false);
}
void SpawnHullShardB(AI* car, float dx, float dy, int onScreen) { Shard(car, dx, dy, onScreen, true); }
void SpawnCarPartDebris(TextureRecord* part, float x, float y) {
  NoteEffectRequest("CarPartDebris", x, y);
  EffectParticle* e = StartFixed(part, x, y, 4.0f, 1.0f);
  if (e == nullptr) return;
  // The part has no velocity of its own, only a spin.
  Free(e, x, y, 0.0f, 0.0f, RandomAngle());
  e->spin = (Random01() - 0.5f) * 20.0f;
}
void SpawnFlyingPiece(TextureRecord* texture, float x, float y, bool playerSide, float chromaU, float chromaV) {
  NoteEffectRequest("FlyingPiece", x, y, 0.0f, 0.0f, 0.0f, playerSide ? 1 : 0, nullptr, nullptr, 0.0f, texture);
  EffectParticle* e = StartFixed(texture, x, y, 4.0f, 1.0f);
  if (e == nullptr) return;
  Piece(e, x, y, playerSide);
  e->bouncing = 1;
  e->sprite.chromaU = chromaU;
  e->sprite.chromaV = chromaV;
}
void SpawnCrewDebrisPart(float x, float y, int part, bool playerSide) {
  NoteEffectRequest("CrewDebrisPart", x, y, 0.0f, 0.0f, 0.0f, part);
  EffectParticle* e = DebrisPart(x, y, part);
  Piece(e, x, y, playerSide);
  // The tag flag is the one thing that sets this piece apart from SpawnDebrisPart's. Piece accepts
  // a null, so the check is needed only here.
  if (e) e->sprite.flags |= kSpriteEffectTag;
}
void SpawnDebrisPart(float x, float y, int part, bool playerSide) {
  NoteEffectRequest("DebrisPart", x, y, 0.0f, 0.0f, 0.0f, part);
  Piece(DebrisPart(x, y, part), x, y, playerSide);
}
void SpawnDebrisPartSlow(float x, float y, int part, bool playerSide) {
  NoteEffectRequest("DebrisPartSlow", x, y, 0.0f, 0.0f, 0.0f, part);
  EffectParticle* e = DebrisPart(x, y, part);
  Piece(e, x, y, playerSide);
  if (e) {
    // Replaces the velocity that Piece gave: no sideways motion, and y from -0.8 to -0.3. The
    // angle and spin stay.
    e->offsetX = 0.0f;
    e->offsetY = Random01() * 0.5f - 0.8f;
  }
}

// ---- Effects that follow an object ----

void SpawnBulletImpact(AI* owner, float dx, float dy, bool onScreen, bool variant) {
  NoteEffectRequest("BulletImpact", dx, dy, 0.0f, 0.0f, 0.0f, variant ? 1 : 0, owner);
  if (owner == nullptr) return;
  EffectParticle* e = Start(variant ? 21 : 9, 0.0f, 0.0f, 4.0f, 16.0f);
  if (e == nullptr) return;
  Attach(e, owner, dx, dy, onScreen);
  e->sprite.rotation = RandomAngle();
}

void SpawnRpgMuzzleFlash(float x, float y, float angle) {
  NoteEffectRequest("RpgMuzzleFlash", x, y, 0.0f, 0.0f, angle);
  EffectParticle* e = Start(6, x, y);
  Free(e, x, y, 0.0f, 0.0f, angle);
  // No owner is set, so this flash keeps its own world position, unlike the numbered flashes,
  // which are attached to an object.
  if (e) e->withCars = 1;
}

// Defines one numbered spawner that leaves its trace line and then calls Flash, so a call with a
// null owner is still traced. The optional arguments are count, rate and list; __VA_OPT__ drops
// the comma when there are none, and Flash's defaults of 4, 16 and kList0123 apply.
#define GV_LOGGED_FLASH(n, set, pivot, ...)                                  \
  void SpawnMuzzleFlash##n(AI* owner, float angle, float dx, float dy) {     \
    NoteSpawnerCall("MuzzleFlash" #n, dx, dy, 0, 0, angle, 0, owner, nullptr);   \
    Flash(set, owner, angle, dx, dy, pivot __VA_OPT__(, ) __VA_ARGS__);      \
  }
// The arguments are the spawner's number, the texture set and the pivot: flash 6 uses set 11,
// pivot 0.4 and two frames at rate 16. Flashes 9 and 10 differ only in their name in the trace.
GV_LOGGED_FLASH(1, 5, 0.4f)
GV_LOGGED_FLASH(2, 6, 0.0f)
GV_LOGGED_FLASH(3, 6, 0.4f)
GV_LOGGED_FLASH(4, 8, 0.4f)
GV_LOGGED_FLASH(5, 7, 0.0f, 4.0f, 32.0f)
GV_LOGGED_FLASH(6, 11, 0.4f, 2.0f, 16.0f, kList01)
GV_LOGGED_FLASH(7, 12, 0.4f)
GV_LOGGED_FLASH(8, 12, 0.5f)
GV_LOGGED_FLASH(9, 10, 0.5f, 4.0f, 32.0f)
GV_LOGGED_FLASH(10, 10, 0.5f, 4.0f, 32.0f)
GV_LOGGED_FLASH(11, 10, 0.4f)
GV_LOGGED_FLASH(12, 13, 0.4f, 3.0f, 16.0f, kList012)
#undef GV_LOGGED_FLASH

void SpawnPuffOnSprite(AI* object) {
  NoteSpawnerCall("PuffOnSprite", 0, 0, 0, 0, 0, 0, object, nullptr);
  PuffOn(14, object);
}
// The medic's puff: the point is not read, the puff lands at a random point of
// the sprite like every other.
void SpawnPuffOnSprite(AI* object, float, float) {
  NoteEffectRequest("PuffOnSpriteAt", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, object);
  PuffOn(14, object);
}

void SpawnSeatBurst(AI* car, const Rect& r) {
  NoteEffectRequest("SeatBurst", (r.left + r.right) * 0.5f, (r.top + r.bottom) * 0.5f, 0.0f, 0.0f, 0.0f, 0, car);
  NoteSpawnerCall("SeatBurst", (r.left + r.right) * 0.5f, (r.top + r.bottom) * 0.5f, 0, 0, 0, 0, car, nullptr);
  if (car == nullptr) return;
  // The point falls in the middle three quarters of the rectangle: left 0.2 and right 0.4 give an
  // x from 0.225 to 0.375. The notes above report the centre instead.
  const float x = (r.left + r.right) * 0.5f + (Random01() - 0.5f) * (r.right - r.left) * 0.75f;
  const float y = (r.top + r.bottom) * 0.5f + (Random01() - 0.5f) * (r.bottom - r.top) * 0.75f;
  EffectParticle* e = Start(15, x, y);
  if (e == nullptr) return;
  float dx, dy;
  OffsetFromOwner(car, x, y, &dx, &dy);
  Attach(e, car, dx, dy, true);
}

void SpawnMeleeSparksA(AI* car, const Rect& r, bool rightEdge, bool atEdge, float angle) {
  NoteSpawnerCall("MeleeSparksA", (r.left + r.right) * 0.5f, (r.top + r.bottom) * 0.5f, 0, 0, angle, 0, car, nullptr,
              rightEdge, atEdge);
  // A and B differ in the angle alone: A turns sparks that are centred on the rectangle, while B
  // passes 0.
  Melee(3, 8.0f, car, r, rightEdge, atEdge, angle);
}
void SpawnMeleeSparksB(AI* car, const Rect& r, bool rightEdge, bool atEdge) {
  NoteSpawnerCall("MeleeSparksB", (r.left + r.right) * 0.5f, (r.top + r.bottom) * 0.5f, 0, 0, 0, 0, car, nullptr,
              rightEdge, atEdge);
  Melee(3, 8.0f, car, r, rightEdge, atEdge, 0.0f);
}
void SpawnMeleeHitEffect(AI* car, const Rect& r, bool rightEdge, bool atEdge) {
  NoteSpawnerCall("MeleeHitEffect", (r.left + r.right) * 0.5f, (r.top + r.bottom) * 0.5f, 0, 0, 0, 0, car, nullptr,
              rightEdge, atEdge);
  Melee(18, 16.0f, car, r, rightEdge, atEdge, 0.0f);
}

void SpawnGibChunk(AI* owner, bool onScreen) {
  if (owner == nullptr) return;
  // The rate lies between 4 and 8, so chunks thrown together change pictures out of step.
  const float rate = (Random01() + 1.0f) * 4.0f;
  EffectParticle* e = Start(25, 0.0f, 0.0f, 5.0f, rate, kList0to4);
  if (e == nullptr) return;
  const float dx = (Random01() - 0.5f) * TextureW(owner) * 0.85f;
  const float dy = (Random01() - 0.5f) * TextureH(owner) * 0.85f;
  Attach(e, owner, dx, dy, onScreen);
}
// The loot burst's chunks.
void SpawnChunkEffect(AI* entity, bool fromCorner) {
  NoteEffectRequest("ChunkEffect", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, fromCorner ? 1 : 0, entity);
  // fromCorner is handed on as onScreen: when true, the road scroll is taken off the entity's y.
  SpawnGibChunk(entity, fromCorner);
}

void SpawnBigExplosion(AI* object, int onScreen) {
  NoteEffectRequest("BigExplosion", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, onScreen, object);
  if (object == nullptr) return;
  EffectParticle* e = Start(26, 0.0f, 0.0f, 9.0f, 8.0f, kList0to8);
  if (e == nullptr) return;
  Attach(e, object, 0.0f, 0.0f, onScreen != 0);
  e->sprite.rotation = RandomAngle();
}
void SpawnExplosionFlash(AI* object, int onScreen) {
  NoteEffectRequest("ExplosionFlash", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, onScreen, object);
  if (object == nullptr) return;
  EffectParticle* e = Start(27, 0.0f, 0.0f, 7.0f, 32.0f, kList0to6);
  if (e == nullptr) return;
  Attach(e, object, 0.0f, 0.0f, onScreen != 0);
  e->sprite.rotation = RandomAngle();
}
void SpawnCrewKilledEffect(AI* member) {
  NoteEffectRequest("CrewKilledEffect", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, member);
  if (member == nullptr) return;
  EffectParticle* e = Start(28, 0.0f, 0.0f);
  if (e == nullptr) return;
  Attach(e, member, 0.0f, 0.0f, true);
  // The angle is copied once, at the moment of the spawn.
  e->sprite.rotation = member->widget.rotation;
}
