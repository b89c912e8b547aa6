// What the engine needs from the AI, weapons and effects subsystem. The engine
// declares it; the game implements it (effects/ and the folders above it).
#pragma once

// Save sections of the effects (tags BLOD, BULT, FX, VREL, DUST), and the sprite
// batch that a saved-trip load empties first.
void SerializeBloodDecals();
void SerializeBullets();
void SerializeEffects();
void SerializeTyreTracks();
void SerializeDust();
void ClearSpriteBatch();
