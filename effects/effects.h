// The road's animated sprite pools: the effects pool (explosions, sparks,
// flashes, debris, shock waves...), the blood decals, the dust and the tyre
// tracks with the per-frame sprite batch. Each pool is a fixed static array; a
// slot is free while its sprite has no texture, a spawn takes the first free
// slot in pool order and does nothing when there is none.
#pragma once

#include <cstdint>

#include "engine/render/sprite.h"

struct AI;
struct CarTemplate;
struct TextureRecord;

// ---- The animation block shared by the animated pools ----
// Clock and rate in frames; the frame table is a list of frame-index bytes.
struct SpriteAnimation {
  float clock = 0.0f;
  float rate = 8.0f;
  float count = 4.0f;
  float previousClock = 0.0f;
  const uint8_t* frames = nullptr;
  uint8_t loop = 0;
  uint8_t finished = 0;

  // previous := clock; clock += rate x dt; a looping clock wraps below its
  // count, a one-shot clock stops at count - 1 and sets finished. A count that
  // is not positive ends the animation instead of looping for ever.
  void Step(float dt);
  // The frame-index byte the clock points at (clamped into the count).
  int Frame() const;
};

// The frame lists an animation block may point into: one blob, each list at a
// byte offset from its start.
struct FrameListSet {
  const uint8_t* base;
  const int32_t* offsets;  // the allowed offsets
  const int32_t* lengths;  // the list length at each offset
  int count;
};

// Streams one animation block (22 bytes): clock, rate, count, previous clock,
// the frame table as a byte offset from the set's base (-1 for none), loop,
// finished. On load a non-finite number, a negative clock, an offset that is
// not one of the set's, a count that is not positive, or a count beyond its
// list fails the load.
void SaveSpriteAnimation(SpriteAnimation* animation, const FrameListSet& lists);

// ---- Effects pool ----
inline constexpr int kEffectPoolSize = 512;
inline constexpr int kEffectSetCount = 35;
inline constexpr int kEffectTableSize = 250;  // 249 textures and one empty entry

struct EffectParticle {
  Sprite sprite;
  SpriteAnimation animation;
  float offsetX = 0.0f;  // velocity of a free effect, offset from the owner of an attached one
  float offsetY = 0.0f;
  int32_t setRef = -1;  // index into the effect texture table, -1 for a fixed texture
  uint8_t ownerOnScreen = 1;
  uint8_t bouncing = 0;
  float spin = 0.0f;
  uint8_t playerSide = 0;
  uint8_t withCars = 0;
  AI* owner = nullptr;
  CarTemplate* ignoredCar = nullptr;

  EffectParticle();
  bool IsLive() const { return sprite.texture != nullptr; }
};

struct EffectPool {
  EffectParticle items[kEffectPoolSize];
};
extern EffectPool Effects;

// The effect texture table in its layout order (sets 0-7, 9-29, 8, 30, 31, 32,
// one empty entry, 33, 34) and each set's first entry and size.
int GetEffectSetFirst(int set);
int GetEffectSetSize(int set);
// The light half of a set: 0 for a set without one.
int GetEffectSetLightHalf(int set);
// The set whose entries hold a table index; -1 for the empty entry or outside.
int GetEffectSetOfEntry(int entry);
TextureRecord* GetEffectTableEntry(int entry);
// The set an effect shows (-1 for a fixed texture).
int GetEffectSet(const EffectParticle& e);
// The registration order of the 249 textures: entry k of the result is the
// table index of the k-th registration.
const int16_t* GetEffectRegistrationOrder();
// The frame list at a byte offset of the effects' frame table.
const uint8_t* EffectFrameList(int offset);

int CountLiveEffects();
// Frees every slot (the stage reset does not; tests and the game-state reset do).
void ClearEffects();

// ---- Blood decals ----
inline constexpr int kBloodPoolSize = 256;
struct AnimatedBloodSprite {
  Sprite sprite;
  SpriteAnimation animation;
  float velocityX = 0.0f;
  float velocityY = 0.0f;
  AnimatedBloodSprite();
};
struct DecalPool {
  Sprite sprites[256];
  int32_t count = 0;
  DecalPool();
};
extern DecalPool BloodSplats;
extern AnimatedBloodSprite AnimatedBlood[kBloodPoolSize];
TextureRecord* GetBloodTexture(int i);  // 0..12
void SpawnBloodBurstC(float x, float y, float vx, float vy);
int CountLiveBloodSplats();
int CountLiveAnimatedBlood();
void ClearBlood();

// ---- Dust ----
inline constexpr int kDustPoolSize = 512;
struct DustParticle {
  Sprite sprite;
  SpriteAnimation animation;
  float velocityX = 0.0f;
  float velocityY = 0.0f;
  uint8_t variant = 0;
  uint8_t layoutLook = 0;
  DustParticle();
};
extern DustParticle DustPool[kDustPoolSize];
// Look 0 (A), 1 (B) or 2 (C), frame 0..7.
TextureRecord* GetDustTexture(int look, int frame);
// The back layer (under the cars) holds the frames below the layer split; the
// front layer the rest. A split below 1 leaves the back layer empty.
bool IsDustInBackLayer(const DustParticle& d);
int CountLiveDust();
void ClearDust();

// ---- Tyre tracks and the sprite batch ----
extern DecalPool TyreTracks;
extern DecalPool SpriteBatch;
TextureRecord* GetTyreTrackTexture(int i);  // 0..1
// Queues one ground sprite; returns its entry, or 256 when the batch is full.
int PushSpriteBatch(TextureRecord* texture, float x, float y, float angle);
int CountLiveTyreTracks();
void ClearTyreTracks();
// Empties the ground-sprite batch (also before a saved trip is read).
void ClearSpriteBatch();

// ---- The driving frame's steps and draws of the effects, blood, dust, tyre
// tracks and the sprite batch, in no particular order (the steps of the
// effects, blood and dust are in cars/effects_on_cars.h) ----
void UpdateTyreTracks(float dt, float roadScroll);
void ScrollDust(float d);
void SpawnDust(float x, float y, float vx, float vy, int variant);
void SpawnAmbientParticle(float x, float y);
void DrawTyreTracks(float dx, float dy);
void DrawSpriteBatch(float dx, float dy);
void DrawBloodSplats(float dx, float dy);
void DrawDustBack(float dx, float dy);
void DrawEffectsGlow(float dx, float dy);
void DrawEffectsAttached(float dx, float dy);
void DrawAnimatedBlood(float dx, float dy);
void DrawDustFront(float dx, float dy);
void DrawEffectsLoose(float dx, float dy);
void DrawEffectsTop();
void DrawEffectsOverlay(float dx, float dy);

// ---- Spawners of the effects pool ----
// Debris, smoke, sparks, shards, blood and explosions of the cars and crews.
void SpawnFlyingPiece(TextureRecord* texture, float x, float y, bool playerCar, float chromaU, float chromaV);
void SpawnCrewKilledEffect(AI* member);
void SpawnDebrisPart(float x, float y, int part, bool playerCar);
void SpawnCrewDebrisPart(float x, float y, int part, bool playerCar);
void SpawnDebrisPartSlow(float x, float y, int part, bool playerCar);
void SpawnSmokePuff(float x, float y);
void SpawnSparks(float x, float y);
void SpawnBloodBurstA(float x, float y, float vx, float vy);
void SpawnBloodBurstB(float x, float y, float vx, float vy);
void SpawnExplosion(float x, float y, float vx, float vy);
// Muzzle flashes that follow an object (the gunner or the car) at an offset.
void SpawnMuzzleFlash2(AI* attached, float angle, float dx, float dy);
void SpawnMuzzleFlash3(AI* attached, float angle, float dx, float dy);
void SpawnMuzzleFlash4(AI* attached, float angle, float dx, float dy);
void SpawnMuzzleFlash5(AI* attached, float angle, float dx, float dy);
void SpawnMuzzleFlash6(AI* attached, float angle, float dx, float dy);
void SpawnMuzzleFlash7(AI* attached, float angle, float dx, float dy);
void SpawnMuzzleFlash9(AI* attached, float angle, float dx, float dy);
void SpawnMuzzleFlash11(AI* attached, float angle, float dx, float dy);
void SpawnMuzzleFlash12(AI* attached, float angle, float dx, float dy);
// A moving effect of the mount volleys; a blast with a random rotation.
void SpawnEffectSet31(float x, float y, float vx, float vy, CarTemplate* car);
void SpawnBlast(float x, float y, float dx, float dy);
// Melee effects attached to a car: at the rectangle's right or left edge when
// atEdge is set, else at its centre.
void SpawnMeleeSparksA(AI* car, const Rect& rect, bool rightEdge, bool atEdge, float angle);
void SpawnMeleeSparksB(AI* car, const Rect& rect, bool rightEdge, bool atEdge);
void SpawnMeleeHitEffect(AI* car, const Rect& rect, bool rightEdge, bool atEdge);
// A puff at a random point of the object's sprite, or at a point of it.
void SpawnPuffOnSprite(AI* object);
void SpawnPuffOnSprite(AI* object, float x, float y);
// The rocket soldier's muzzle flash, and the blood of a run-over pedestrian.
void SpawnRpgMuzzleFlash(float x, float y, float heading);
void SpawnBloodSplat(float x, float y);
void SpawnBloodDrop(float x, float y, float vx, float vy);
// One chunk effect thrown off an entity (from its corner or its centre).
void SpawnChunkEffect(AI* entity, bool fromCorner);
// Wheel traces, burning, jamming and wreck effects of the cars.
void SpawnTyreTrack(float x, float y, int variant);
void SpawnTrailPuff(float x, float y, float vx, float vy);
void SpawnZoneDamageEffect(CarTemplate* car, float x, float y, float vx, float vy);
void SpawnFirePuff(float x, float y);
void SpawnJammedEffect(float x, float y);
void SpawnExplosionFlash(AI* object, int flag);
void SpawnBigExplosion(AI* object, int flag);
// Car drawing's effects: the boost exhaust, and the effect textures of the hit
// spots and of the debris parts.
void SpawnRearExhaust(CarTemplate* car, float x, float y);
TextureRecord* GetFxTexture20(int i);
TextureRecord* GetFxTexture29(int i);
// A hit on an enemy car (attached to it, or loose), small or large.
void SpawnBulletImpact(AI* car, float dx, float dy, bool attached, bool large);
void SpawnExplosionB(float x, float y, float vx, float vy);
void SpawnExplosionC(float x, float y, float vx, float vy);
// Hull shards thrown off a car's sprite at (dx, dy) from its centre, less the
// road scroll when onScreen is set; the B shards flicker.
void SpawnHullShard(AI* car, float dx, float dy, int onScreen);
void SpawnHullShardB(AI* car, float dx, float dy, int onScreen);
// A shed mount part of a car flying off from (x, y) with the given picture.
void SpawnCarPartDebris(TextureRecord* part, float x, float y);
// A burst attached to a car at a random point of the rectangle.
void SpawnSeatBurst(AI* car, const Rect& rect);
void SpawnMuzzleFlash1(AI* owner, float angle, float dx, float dy);
void SpawnMuzzleFlash8(AI* owner, float angle, float dx, float dy);
void SpawnMuzzleFlash10(AI* owner, float angle, float dx, float dy);
// The flashes of the enemies' scripted drive patterns; they play no sound (the
// patterns play the lead car's sound after each).
void SpawnPatternFlashA(float x, float y, float vx, float vy, float angle);
void SpawnPatternFlashB(AI* owner);
void SpawnAirburst(float x, float y);
void SpawnGibChunk(AI* owner, bool onScreen);
void SpawnShopSeatEffect(float x, float y, bool flipped);

// Frees every slot of the effect, blood, dust and track pools and empties the
// batch (the game-state reset).
void ResetEffectPools();

// The effects' sections of a saved trip, in file order: BLOD (the blood decals),
// FX (the effect pool), VREL (the tyre tracks), DUST (the dust).
void SerializeBloodDecals();
void SerializeEffects();
void SerializeTyreTracks();
void SerializeDust();
