// The spawners tell the game's observer (engine/core/game_observer.h) what they
// were asked for: the projectile, flash and melee-effect calls with their
// arguments, and every effect request by kind, whether or not its pool had
// room. Without an observer each note is one test of a pointer.
#pragma once

#include "engine/core/game_observer.h"

// A projectile, flash or object-following effect spawner's call. `name` is the
// spawner's name without "Spawn", e.g. "BulletType3" or "MuzzleFlash7".
inline void NoteSpawnerCall(const char* name, float x, float y, float vx, float vy, float angle, int side,
                            const void* owner, const void* shooter, int flagA = 0, int flagB = 0,
                            float value = 0.0f) {
  if (GameObserver* o = ActiveGameObserver())
    o->OnSpawnerCall(SpawnEvent{name, x, y, vx, vy, angle, side, owner, shooter, flagA, flagB, value, nullptr});
}

// An effect request of the kind `name` (the spawner's name without "Spawn").
// `look` is the variant asked for, `value` an opacity, `texture` the picture.
inline void NoteEffectRequest(const char* name, float x = 0.0f, float y = 0.0f, float vx = 0.0f, float vy = 0.0f,
                              float angle = 0.0f, int look = 0, const void* owner = nullptr,
                              const void* shooter = nullptr, float value = 0.0f, const void* texture = nullptr) {
  if (GameObserver* o = ActiveGameObserver())
    o->OnEffectRequest(SpawnEvent{name, x, y, vx, vy, angle, 0, owner, shooter, look, 0, value, texture});
}
