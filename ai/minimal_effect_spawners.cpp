// Minimal effect spawners used by the car code: the effects subsystem is not
// built, so they only count the pieces asked for (and keep the last sprite
// queued into the batch); the projectile, flash and melee-effect spawners log
// what they were asked for and place nothing.
#include "ai/minimal_effect_spawners.h"
#include "engine/render/sprite.h"
#include "entities/neighbours.h"

namespace {
int g_pieces = 0;
MinimalEffectCounts g_counts;
SpawnCall g_log[kSpawnLogCapacity];
int g_logCount = 0;

void Log(const char* name, float x, float y, float vx, float vy, float angle, int side, const void* owner,
         const void* shooter, int flagA = 0, int flagB = 0, float value = 0.0f) {
  if (g_logCount < kSpawnLogCapacity) {
    SpawnCall& c = g_log[g_logCount];
    c.name = name;
    c.x = x;
    c.y = y;
    c.vx = vx;
    c.vy = vy;
    c.angle = angle;
    c.side = side;
    c.owner = owner;
    c.shooter = shooter;
    c.flagA = flagA;
    c.flagB = flagB;
    c.value = value;
  }
  if (g_logCount < 0x7FFFFFFF) ++g_logCount;
}
}  // namespace

#define GV_SHOT(type)                                                                                       \
  void SpawnBullet##type(float x, float y, float vx, float vy, float a, int side, AI* owner, \
                         AI* shooter) {                                                                    \
    Log("Bullet" #type, x, y, vx, vy, a, side, owner, shooter);                                            \
  }
#define GV_SHOT_FLAG(type, flagType)                                                                        \
  void SpawnBullet##type(float x, float y, float vx, float vy, float a, int side, AI* owner, \
                         AI* shooter, flagType flag) {                                                     \
    Log("Bullet" #type, x, y, vx, vy, a, side, owner, shooter, static_cast<int>(flag));                    \
  }
#define GV_THROWN(type)                                                                                       \
  void SpawnBullet##type(float x, float y, float vx, float vy, float a, int enemyFlag, AI* owner, AI* shooter) { \
    Log("Bullet" #type, x, y, vx, vy, a, enemyFlag, owner, shooter);                                           \
  }
#define GV_FLASH(n) \
  void SpawnMuzzleFlash##n(AI* attached, float a, float dx, float dy) { Log("MuzzleFlash" #n, dx, dy, 0, 0, a, 0, attached, nullptr); }

GV_SHOT(Type0)
GV_SHOT(Type0Silent)
GV_SHOT_FLAG(Type1, bool)
GV_SHOT(Type2Quiet)
GV_SHOT(Type3)
GV_SHOT_FLAG(Type4, bool)
GV_SHOT_FLAG(Type7, bool)
GV_SHOT_FLAG(Type8, bool)
GV_SHOT_FLAG(Type9, bool)
GV_SHOT(Type10)
GV_SHOT_FLAG(Type13, int)
GV_SHOT_FLAG(Type13Looped, int)
GV_SHOT_FLAG(Type13Silent, int)
GV_SHOT(Type16)
GV_SHOT_FLAG(Type21, int)
GV_SHOT(Type22)
GV_SHOT(Type24)
GV_SHOT(Type25)
GV_SHOT(Type30)
GV_SHOT(Type31)
GV_SHOT(Type32)
GV_SHOT(Type34)
GV_SHOT(Type35)
GV_SHOT(Type41)
GV_THROWN(Type5)
GV_THROWN(Type6)
GV_THROWN(Type11)
GV_THROWN(Type12)
GV_FLASH(2)
GV_FLASH(3)
GV_FLASH(4)
GV_FLASH(5)
GV_FLASH(6)
GV_FLASH(7)
GV_FLASH(9)
GV_FLASH(11)
GV_FLASH(12)
#undef GV_SHOT
#undef GV_SHOT_FLAG
#undef GV_THROWN
#undef GV_FLASH

void SpawnBulletType2(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter,
                      bool upgraded, bool quiet) {
  Log("BulletType2", x, y, vx, vy, a, side, owner, shooter, upgraded, quiet);
}
void SpawnBulletType26(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter,
                       float strength) {
  Log("BulletType26", x, y, vx, vy, a, side, owner, shooter, 0, 0, strength);
}
void SpawnEffectSet31(float x, float y, float vx, float vy, CarTemplate* car) {
  Log("EffectSet31", x, y, vx, vy, 0, 0, car, nullptr);
}
void SpawnBlast(float x, float y, float dx, float dy) { Log("Blast", x, y, dx, dy, 0, 0, nullptr, nullptr); }
void SpawnMeleeSparksA(AI* car, const Rect& r, bool rightEdge, bool atEdge, float angle) {
  Log("MeleeSparksA", (r.left + r.right) * 0.5f, (r.top + r.bottom) * 0.5f, 0, 0, angle, 0, car, nullptr, rightEdge,
      atEdge);
}
void SpawnMeleeSparksB(AI* car, const Rect& r, bool rightEdge, bool atEdge) {
  Log("MeleeSparksB", (r.left + r.right) * 0.5f, (r.top + r.bottom) * 0.5f, 0, 0, 0, 0, car, nullptr, rightEdge,
      atEdge);
}
void SpawnMeleeHitEffect(AI* car, const Rect& r, bool rightEdge, bool atEdge) {
  Log("MeleeHitEffect", (r.left + r.right) * 0.5f, (r.top + r.bottom) * 0.5f, 0, 0, 0, 0, car, nullptr, rightEdge,
      atEdge);
}
void SpawnPuffOnSprite(AI* object) { Log("PuffOnSprite", 0, 0, 0, 0, 0, 0, object, nullptr); }


void SpawnFlyingPiece(TextureRecord*, float, float, bool, float, float) { ++g_pieces; }
void SpawnCrewKilledEffect(AI*) { ++g_pieces; }
void SpawnDebrisPart(float, float, int, bool) {
  ++g_pieces;
  ++g_counts.debrisParts;
}
void SpawnCrewDebrisPart(float, float, int, bool) { ++g_pieces; }
void SpawnDebrisPartSlow(float, float, int, bool) { ++g_pieces; }
void SpawnSmokePuff(float, float) { ++g_counts.smokePuffs; }
void SpawnSparks(float x, float y) {
  ++g_counts.sparks;
  Log("Sparks", x, y, 0, 0, 0, 0, nullptr, nullptr);
}
void SpawnHullShard(CarTemplate*, float, float, int) { ++g_counts.hullShards; }
void SpawnBloodBurstA(float, float, float, float) { ++g_counts.bloodBurstsA; }
void SpawnBloodBurstB(float, float, float, float) { ++g_counts.bloodBurstsB; }
void SpawnExplosion(float, float, float, float) { ++g_counts.explosions; }
void SpawnSeatBurst(CarTemplate* car, const Rect& r) {
  ++g_counts.seatBursts;
  Log("SeatBurst", (r.left + r.right) * 0.5f, (r.top + r.bottom) * 0.5f, 0, 0, 0, 0, car, nullptr);
}
void PushSpriteBatch(TextureRecord* texture, float x, float y, float angle) {
  ++g_counts.spriteBatch;
  g_counts.lastBatchTexture = texture;
  g_counts.lastBatchX = x;
  g_counts.lastBatchY = y;
  g_counts.lastBatchAngle = angle;
}

void SpawnChunkEffect(AI*, bool) { ++g_pieces; }

int GetSpawnLogCount() { return g_logCount; }
const SpawnCall& GetSpawnCall(int i) {
  static const SpawnCall none;
  return i >= 0 && i < g_logCount && i < kSpawnLogCapacity ? g_log[i] : none;
}

int GetMinimalEffectPieceCount() { return g_pieces; }
const MinimalEffectCounts& GetMinimalEffectCounts() { return g_counts; }
void ResetMinimalEffectsForTest() {
  g_pieces = 0;
  g_counts = MinimalEffectCounts{};
  g_logCount = 0;
}
