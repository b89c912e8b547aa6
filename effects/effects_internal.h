// Wiring of the effect layers below what the game itself sets: the picture
// tables pointed at one picture, put back to their blank records, and the dust
// layer split fixed instead of read from the tuning value. The effects' own
// sources define them; drawing checks outside a trip use them. Also what the
// pools' per-frame step on the cars (cars/effects_on_cars.cpp) reads of their
// insides.
#pragma once

struct DustParticle;
struct TextureRecord;

// Puts the effect, blood, dust and track tables back to their blank records.
void ResetEffectTextures();
void ResetBloodTextures();
void ResetDustTextures();
void ResetTyreTrackTextures();
// Points every entry of a table at one picture.
void SetEffectTextures(TextureRecord* all);
void SetBloodTextures(TextureRecord* all);
void SetDustTextures(TextureRecord* all);
void SetTyreTrackTextures(TextureRecord* all);
// Fixes the dust layer split; -1 puts the tuning value back.
void SetDustLayerSplit(int split);

// ---- What the pools' per-frame step reads of their insides ----
// Until the loader runs, fills the effect table with its blank records (never
// drawn), so the effects spawned before it stay live.
void EnsureEffectTable();
// A pool sprite stays while its screen y lies within -0.1 .. 1.1.
inline bool IsOnRoadBand(float screenY) { return !(screenY < -0.1f) && !(screenY > 1.1f); }
// The dust look a particle shows: 2 (C) for the road layouts' look, else 1 (B)
// for the variant, else 0 (A).
int GetDustLook(const DustParticle& d);
