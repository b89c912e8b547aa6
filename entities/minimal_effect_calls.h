// What the road objects asked of the projectile and effect spawners: the shots
// with their arguments and the effect tallies. The spawners add to it
// (ai/effect_spawn_tally.cpp); tests read it.
#pragma once

struct AI;

struct ShotRecord {
  int type = -1;
  float x = 0, y = 0, vx = 0, vy = 0, heading = 0;
  AI* owner = nullptr;
  AI* shooter = nullptr;
  float opacity = 1.0f;
};

struct RoadEffectLog {
  int shots[32] = {};       // by projectile type
  ShotRecord lastShot;      // the last projectile other than a sight-line piece
  ShotRecord firstSight;    // the first sight-line piece since the reset
  ShotRecord lastSight;     // the last one
  int muzzleFlashes = 0;    // SpawnMuzzleFlash11
  int rpgFlashes = 0;
  int explosionFlashes = 0;
  int bigExplosions = 0;
  int bloodSplats = 0;
  int bloodDrops = 0;
  int dust = 0;
  int set31 = 0;
};

const RoadEffectLog& GetRoadEffectLog();
void ResetRoadEffectLog();

// The projectile spawners of types 27, 28 and 29 note each call here.
void NoteRoadShot(int type, float x, float y, float vx, float vy, float heading, AI* owner, AI* shooter,
                  float opacity);
