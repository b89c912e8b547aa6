// The world objects of this frame, in their own state record (program scope:
// the frame rebuilds the list, and the game's state reset empties it).
#include "road_objects/world_objects.h"

#include <cstdint>

#include "engine/core/state_records.h"

namespace {
struct WorldObjectList {
  int32_t count = 0;
  AI* items[kWorldObjectCapacity] = {};
};
StateRecord<WorldObjectList> g_world;
}  // namespace

AI** GetWorldObjects() { return g_world.items; }
int GetWorldObjectCount() { return g_world.count; }
AI* WorldObjectAt(int i) { return i >= 0 && i < kWorldObjectCapacity ? g_world.items[i] : nullptr; }
void AppendWorldObject(AI* object) {
  if (g_world.count < kWorldObjectCapacity) g_world.items[g_world.count++] = object;
}
void ClearWorldObjects() { g_world.count = 0; }
void ResetWorldObjects() { g_world.Reset(); }
