// Helpers of the crew tests: reading the spawners' call log, and a small
// sprite record for gunners.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/recording_observer.h"
#include "engine/assets/texture_table.h"

// The logged calls, in order.
inline std::vector<SpawnCall> SpawnCalls() {
  std::vector<SpawnCall> out;
  const int n = std::min(ObservedSpawnCount(), kSpawnLogCapacity);
  for (int i = 0; i < n; ++i) out.push_back(ObservedSpawn(i));
  return out;
}

inline int CountCalls(const std::string& name) {
  int n = 0;
  for (const SpawnCall& c : SpawnCalls())
    if (name == c.name) ++n;
  return n;
}

// Projectile calls only (names starting with "Bullet").
inline std::vector<SpawnCall> Shots() {
  std::vector<SpawnCall> out;
  for (const SpawnCall& c : SpawnCalls())
    if (std::string(c.name).rfind("Bullet", 0) == 0) out.push_back(c);
  return out;
}

// Flash calls only.
inline std::vector<SpawnCall> Flashes() {
  std::vector<SpawnCall> out;
  for (const SpawnCall& c : SpawnCalls())
    if (std::string(c.name).rfind("MuzzleFlash", 0) == 0) out.push_back(c);
  return out;
}

// A sprite of w x h screen units.
struct SizedRecord {
  TextureRecord record;
  SizedRecord(float w, float h) {
    record.width = static_cast<int>(w * 160.0f);
    record.height = static_cast<int>(h * 160.0f);
    record.scaledWidth = w;
    record.scaledHeight = h;
  }
};
