// Minimal effect spawners used by the car code: the effects subsystem is not
// built, so they only count the pieces asked for (and keep the last sprite
// queued into the batch).
#include "ai/minimal_effect_spawners.h"
#include "entities/neighbours.h"

namespace {
int g_pieces = 0;
MinimalEffectCounts g_counts;
}  // namespace

void SpawnFlyingPiece(TextureRecord*, float, float, bool, float, float) { ++g_pieces; }
void SpawnCrewKilledEffect(AI*) { ++g_pieces; }
void SpawnDebrisPart(float, float, int, bool) {
  ++g_pieces;
  ++g_counts.debrisParts;
}
void SpawnCrewDebrisPart(float, float, int, bool) { ++g_pieces; }
void SpawnDebrisPartSlow(float, float, int, bool) { ++g_pieces; }
void SpawnSmokePuff(float, float) { ++g_counts.smokePuffs; }
void SpawnSparks(float, float) { ++g_counts.sparks; }
void SpawnHullShard(CarTemplate*, float, float, int) { ++g_counts.hullShards; }
void SpawnBloodBurstA(float, float, float, float) { ++g_counts.bloodBurstsA; }
void SpawnBloodBurstB(float, float, float, float) { ++g_counts.bloodBurstsB; }
void SpawnExplosion(float, float, float, float) { ++g_counts.explosions; }
void SpawnSeatBurst(CarTemplate*, const Rect&) { ++g_counts.seatBursts; }
void PushSpriteBatch(TextureRecord* texture, float x, float y, float angle) {
  ++g_counts.spriteBatch;
  g_counts.lastBatchTexture = texture;
  g_counts.lastBatchX = x;
  g_counts.lastBatchY = y;
  g_counts.lastBatchAngle = angle;
}

void SpawnChunkEffect(AI*, bool) { ++g_pieces; }

int GetMinimalEffectPieceCount() { return g_pieces; }
const MinimalEffectCounts& GetMinimalEffectCounts() { return g_counts; }
void ResetMinimalEffectsForTest() {
  g_pieces = 0;
  g_counts = MinimalEffectCounts{};
}
