// What the minimal road-object spawns were asked for (tests): each spawn places
// the record at (x, y) and logs its kind and variant.
#pragma once

struct AI;

struct MinimalSpawnRecord {
  AI* object;
  int kind;
  float x, y;
  int variant;
};

int GetMinimalSpawnCount();
const MinimalSpawnRecord& GetMinimalSpawn(int i);
void ResetMinimalSpawnsForTest();
