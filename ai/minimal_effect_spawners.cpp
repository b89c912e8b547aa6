// Minimal effect spawners used by the crew-loss and debris code: the effects
// subsystem is not built, so they only count the pieces asked for.
#include "ai/minimal_effect_spawners.h"
#include "entities/neighbours.h"

namespace {
int g_pieces = 0;
}  // namespace

void SpawnFlyingPiece(TextureRecord*, float, float, bool, float, float) { ++g_pieces; }
void SpawnCrewKilledEffect(AI*) { ++g_pieces; }
void SpawnDebrisPart(float, float, int, bool) { ++g_pieces; }
void SpawnCrewDebrisPart(float, float, int, bool) { ++g_pieces; }
void SpawnDebrisPartSlow(float, float, int, bool) { ++g_pieces; }
void SpawnChunkEffect(AI*, bool) { ++g_pieces; }

int GetMinimalEffectPieceCount() { return g_pieces; }
void ResetMinimalEffectsForTest() { g_pieces = 0; }
