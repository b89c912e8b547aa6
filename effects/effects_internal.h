// Wiring of the effect layers below what the game itself sets: the picture
// tables pointed at one picture, put back to their blank records, and the dust
// layer split fixed instead of read from the tuning value. The effects' own
// sources define them; drawing checks outside a trip use them.
#pragma once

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
