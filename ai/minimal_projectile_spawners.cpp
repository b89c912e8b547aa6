// Minimal projectile spawners: the projectiles are not built, so every shot is
// only logged (ai/spawn_log.h) and nothing flies.
#include "ai/spawn_log.h"
#include "entities/neighbours.h"

namespace {
// Every spawner below ends in this helper, which passes its arguments on to RecordSpawn, and that
// drops the call while recording is off. Macros stamp out the spawners that share a signature;
// type 2 with two flags and type 26 with a float are written by hand. No state is kept here.
void Log(const char* name, float x, float y, float vx, float vy, float angle, int side, const void* owner,
         const void* shooter, int flagA = 0, int flagB = 0, float value = 0.0f) {
  RecordSpawn(name, x, y, vx, vy, angle, side, owner, shooter, flagA, flagB, value);
}
}  // namespace

// The type is pasted into the function name and turned into text for the log: GV_SHOT(Type0)
// defines SpawnBulletType0 and logs "BulletType0".
#define GV_SHOT(type)                                                                                       \
  void SpawnBullet##type(float x, float y, float vx, float vy, float a, int side, AI* owner, \
                         AI* shooter) {                                                                    \
    Log("Bullet" #type, x, y, vx, vy, a, side, owner, shooter);                                            \
  }
// flagType must match the declared parameter type, since bool and int would make different
// overloads. The flag lands in flagA, a bool as 0 or 1.
#define GV_SHOT_FLAG(type, flagType)                                                                        \
  void SpawnBullet##type(float x, float y, float vx, float vy, float a, int side, AI* owner, \
                         AI* shooter, flagType flag) {                                                     \
    Log("Bullet" #type, x, y, vx, vy, a, side, owner, shooter, static_cast<int>(flag));                    \
  }
// enemyFlag is logged in the record's side field.
#define GV_THROWN(type)                                                                                       \
  void SpawnBullet##type(float x, float y, float vx, float vy, float a, int enemyFlag, AI* owner, AI* shooter) { \
    Log("Bullet" #type, x, y, vx, vy, a, enemyFlag, owner, shooter);                                           \
  }

GV_SHOT(Type0)
GV_SHOT(Type0Silent)
GV_SHOT_FLAG(Type1, bool)
GV_SHOT(Type2Quiet)
GV_SHOT(Type3)
GV_SHOT_FLAG(Type4, bool)
GV_SHOT_FLAG(Type7, bool)
GV_SHOT_FLAG(Type8, bool)
GV_SHOT_FLAG(Type9, bool)
GV_SHOT(Type10)
GV_SHOT_FLAG(Type13, int)
GV_SHOT_FLAG(Type13Looped, int)
GV_SHOT_FLAG(Type13Silent, int)
GV_SHOT(Type16)
GV_SHOT_FLAG(Type21, int)
GV_SHOT(Type22)
GV_SHOT(Type24)
GV_SHOT(Type25)
GV_SHOT(Type30)
GV_SHOT(Type31)
GV_SHOT(Type32)
GV_SHOT(Type34)
GV_SHOT(Type35)
GV_SHOT(Type41)
GV_THROWN(Type5)
GV_THROWN(Type6)
GV_THROWN(Type11)
GV_THROWN(Type12)
#undef GV_SHOT
#undef GV_SHOT_FLAG
#undef GV_THROWN

void SpawnBulletType2(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter,
                      bool upgraded, bool quiet) {
  // upgraded goes to flagA and quiet to flagB, each as 0 or 1.
  Log("BulletType2", x, y, vx, vy, a, side, owner, shooter, upgraded, quiet);
}
void SpawnBulletType26(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter,
                       float strength) {
  // The two zeros fill flagA and flagB so that strength reaches value; without them it would
  // become an int, 0.5 turning into 0.
  Log("BulletType26", x, y, vx, vy, a, side, owner, shooter, 0, 0, strength);
}
