// Minimal effect save sections: the blood decals, effects, tyre tracks
// and dust are not built yet, so their sections hold no fields (only their tags
// are in the file). Each owner adds its fields here when it lands.
#include "engine/imports/effects.h"

void SerializeBloodDecals() {}
void SerializeEffects() {}
void SerializeTyreTracks() {}
void SerializeDust() {}
// There is no sprite batch yet, so there is nothing to empty.
void ClearSpriteBatch() {}
