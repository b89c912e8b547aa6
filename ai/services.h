// Services of the AI, weapons and effects subsystem that the engine calls. Until
// those are built, ai/minimal_*.cpp keep the least of them that keeps the
// engine's behaviour true.
#pragma once

// Save sections of the effects (tags BLOD, BULT, FX, VREL, DUST), and the sprite
// batch that a saved-trip load empties first.
void SerializeBloodDecals();
void SerializeBullets();
void SerializeEffects();
void SerializeTyreTracks();
void SerializeDust();
void ClearSpriteBatch();
