// A log of the road objects' spawns (tests): each spawn notes the object, its
// kind and the position and variant (look, motion, pattern or flag) it was asked for.
#pragma once

struct AI;

struct MinimalSpawnRecord {
  AI* object;
  int kind;
  float x, y;
  int variant;
};

void NoteRoadObjectSpawn(AI* object, float x, float y, int variant);
int GetMinimalSpawnCount();
const MinimalSpawnRecord& GetMinimalSpawn(int i);
void ResetMinimalSpawnsForTest();
