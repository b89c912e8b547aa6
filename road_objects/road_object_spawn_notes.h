// Each road object's spawn tells the game's observer the object, its kind and
// the point and variant (look, motion, pattern or flag) it was asked for.
#pragma once

#include "engine/core/game_observer.h"
#include "actors/ai.h"

inline void NoteRoadObjectSpawn(AI* object, float x, float y, int variant) {
  if (GameObserver* o = ActiveGameObserver()) o->OnRoadObjectSpawn(object, object->kind, x, y, variant);
}
