// Minimal effect spawners used by the car code: the effects subsystem is not
// built, so they only count the pieces asked for (and keep the last sprite
// queued into the batch); the flash and melee-effect spawners log what they
// were asked for and place nothing.
#include "ai/minimal_effect_spawners.h"
#include "ai/spawn_log.h"
#include "engine/render/sprite.h"
#include "entities/neighbours.h"

namespace {
// Pieces and the per-spawner counts are separate totals. Most spawners raise one or the other, and
// SpawnDebrisPart raises both.
int g_pieces = 0;
MinimalEffectCounts g_counts;

void Log(const char* name, float x, float y, float vx, float vy, float angle, int side, const void* owner,
         const void* shooter, int flagA = 0, int flagB = 0) {
  RecordSpawn(name, x, y, vx, vy, angle, side, owner, shooter, flagA, flagB);
}
}  // namespace

// The number goes into both the function's name and the logged name: GV_FLASH(5) defines
// SpawnMuzzleFlash5, which logs "MuzzleFlash5". The enemy cars' view finds that entry by its exact
// text. The offsets dx and dy are logged in the position fields, with zero velocity.
#define GV_FLASH(n) \
  void SpawnMuzzleFlash##n(AI* attached, float a, float dx, float dy) { Log("MuzzleFlash" #n, dx, dy, 0, 0, a, 0, attached, nullptr); }
GV_FLASH(2)
GV_FLASH(3)
GV_FLASH(4)
GV_FLASH(5)
GV_FLASH(6)
GV_FLASH(7)
GV_FLASH(9)
GV_FLASH(11)
GV_FLASH(12)
#undef GV_FLASH

void SpawnEffectSet31(float x, float y, float vx, float vy, CarTemplate* car) {
  Log("EffectSet31", x, y, vx, vy, 0, 0, car, nullptr);
}
// The second pair is logged in the velocity fields. The enemy cars' view counts these entries by
// the name "Blast", so the text must match there.
void SpawnBlast(float x, float y, float dx, float dy) { Log("Blast", x, y, dx, dy, 0, 0, nullptr, nullptr); }
void SpawnMeleeSparksA(AI* car, const Rect& r, bool rightEdge, bool atEdge, float angle) {
  // The logged position is the middle of the rectangle: edges 10 and 30 give 20. The two edge
  // flags follow as flagA and flagB, 1 for true.
  Log("MeleeSparksA", (r.left + r.right) * 0.5f, (r.top + r.bottom) * 0.5f, 0, 0, angle, 0, car, nullptr, rightEdge,
      atEdge);
}
void SpawnMeleeSparksB(AI* car, const Rect& r, bool rightEdge, bool atEdge) {
  // Same layout as the A sparks, but this spawner is given no angle and logs 0.
  Log("MeleeSparksB", (r.left + r.right) * 0.5f, (r.top + r.bottom) * 0.5f, 0, 0, 0, 0, car, nullptr, rightEdge,
      atEdge);
}
void SpawnMeleeHitEffect(AI* car, const Rect& r, bool rightEdge, bool atEdge) {
  Log("MeleeHitEffect", (r.left + r.right) * 0.5f, (r.top + r.bottom) * 0.5f, 0, 0, 0, 0, car, nullptr, rightEdge,
      atEdge);
}
void SpawnPuffOnSprite(AI* object) { Log("PuffOnSprite", 0, 0, 0, 0, 0, 0, object, nullptr); }


// The arguments are dropped; only the request shows, in the piece total.
void SpawnFlyingPiece(TextureRecord*, float, float, bool, float, float) { ++g_pieces; }
void SpawnCrewKilledEffect(AI*) { ++g_pieces; }
void SpawnDebrisPart(float, float, int, bool) {
  // Counted twice on purpose of the two totals: one call here and one to SpawnDebrisPartSlow give
  // two pieces but one debrisParts.
  ++g_pieces;
  ++g_counts.debrisParts;
}
void SpawnCrewDebrisPart(float, float, int, bool) { ++g_pieces; }
void SpawnDebrisPartSlow(float, float, int, bool) { ++g_pieces; }
void SpawnSmokePuff(float, float) { ++g_counts.smokePuffs; }
void SpawnSparks(float x, float y) {
  // Sparks are both counted and logged, so a test can read how many were asked for and where. They
  // do not add to the piece total.
  ++g_counts.sparks;
  Log("Sparks", x, y, 0, 0, 0, 0, nullptr, nullptr);
}
void SpawnHullShard(CarTemplate*, float, float, int) { ++g_counts.hullShards; }
void SpawnBloodBurstA(float, float, float, float) { ++g_counts.bloodBurstsA; }
void SpawnBloodBurstB(float, float, float, float) { ++g_counts.bloodBurstsB; }
void SpawnExplosion(float, float, float, float) { ++g_counts.explosions; }
// Logged at the middle of the rectangle as well as counted, with the car as the owner.
void SpawnSeatBurst(CarTemplate* car, const Rect& r) {
  ++g_counts.seatBursts;
  Log("SeatBurst", (r.left + r.right) * 0.5f, (r.top + r.bottom) * 0.5f, 0, 0, 0, 0, car, nullptr);
}
void PushSpriteBatch(TextureRecord* texture, float x, float y, float angle) {
  ++g_counts.spriteBatch;
  // Only the pointer is kept, and each call replaces the one before, so the record shows the last
  // sprite and spriteBatch tells how many there were.
  g_counts.lastBatchTexture = texture;
  g_counts.lastBatchX = x;
  g_counts.lastBatchY = y;
  g_counts.lastBatchAngle = angle;
}

void SpawnChunkEffect(AI*, bool) { ++g_pieces; }

int GetMinimalEffectPieceCount() { return g_pieces; }
const MinimalEffectCounts& GetMinimalEffectCounts() { return g_counts; }
// The spawn log goes with the counts, so entries that the enemy cars' view would have gathered
// from it are cleared too.
void ResetMinimalEffectsForTest() {
  g_pieces = 0;
  g_counts = MinimalEffectCounts{};
  ResetSpawnLog();
}
