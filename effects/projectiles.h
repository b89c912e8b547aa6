// The projectile pool: spawning, the damage table, the two draws, the textures
// and the save section. The driving frame calls the draws here, and the shots'
// flight and hits in road/projectile_flight.h; the spawners of every weapon
// call SpawnBullet (effects/projectile_spawners.cpp).
#pragma once

#include <cstdint>

#include "effects/bullets.h"

struct AI;
struct TextureRecord;

inline constexpr int kBulletPoolSize = 512;
// 46 projectile textures, each registered with its glow twin.
inline constexpr int kBulletTextureCount = 46;

// First free slot in index order; clears both flag bytes and the tint; the
// damage scale is multiplied by the shooter's damage factor when the shooter is
// a crew member. Null (nothing spawned) with all 512 slots live or no texture.
Bullets* SpawnBullet(float x, float y, float vx, float vy, float angle, int mode, AI* owner, int type,
                     TextureRecord* texture, AI* shooter, float damageScale);

void DrawBullets(float dx, float dy);
void DrawBulletsOverlay(float dx, float dy);
void LoadBulletTextures();

// The projectile texture i of the set (null outside 0..45 or before loading)
// and its glow twin (null where the twin has no picture).
TextureRecord* GetBulletTexture(int i);
TextureRecord* GetBulletGlowTexture(int i);

// The shared frame table of the animated types, one list after the other:
// type 13 at offset 0 (4 frames), 15 at 4 (4), 35 at 8 (6), 41 at 14 (5).
// Saves store a shot's frame table as its offset from the start.
inline constexpr int kBulletFrameTableSize = 19;
const uint8_t* GetBulletFrameTable();
int GetBulletFrameListOffset(int type);  // -1 for a type without frames

// The pool slot i (0..511).
Bullets& GetBulletSlot(int i);
int CountLiveBullets();
// Set while a type-21 beam touched the player car in the last hit step.
bool IsBeamTouchingPlayer();

// ---- The damage table ----
enum class BulletHitKind : int32_t {
  kNone = 0,     // no effect
  kExplode = 1,  // exploding hit
  kImpact = 2,   // impact hit
  kJam = 3,      // the car's weapon-jam timer := kWeaponJamDuration
  kFire = 4,     // the car's fire timer := kFireDuration
};
enum class BulletTarget : int32_t { kPlayer = 0, kEnemy = 1, kRoadside = 2 };
struct BulletHitRule {
  BulletHitKind kind = BulletHitKind::kNone;
  float amount = 0.0f;   // per second; handed over times the half-step time
  int weaponKind = 68;   // the damage kind handed to the car (68 none)
  bool stays = false;    // the shot survives a car hit
  bool bounces = false;  // types 11 and 16 throw a shard back
  uint8_t fireSource = 0;
};
// What a shot of `type` with its mode word and damage scale does to the target,
// with the lead enemy car (slot 0) of `leadModel`.
BulletHitRule GetBulletHitRule(int type, BulletTarget target, int mode, float damageScale, int leadModel);

// Puts the projectile textures in place of the registered ones (null entries
// allowed).
void SetBulletTextures(TextureRecord* const* shots, TextureRecord* const* glows);
// Frees every slot and clears the beam flag and the once-per-frame sound
// marker (the game state reset).
void ResetProjectiles();

// The spawners the driving frame calls directly: the type-15 shot of a mode and
// the type-33 shot.
void SpawnBulletType15(float x, float y, float vx, float vy, float angle, int mode, AI* owner, AI* shooter);
void SpawnBulletType33(float x, float y);
// The burning drops a car leaves behind: its own type-15 shots, no shooter.
void SpawnBulletType15(float x, float y, float vx, float vy, float angle, int side, AI* car);
// The bounce shard's own spawner (the bounce itself calls SpawnBullet).
void SpawnBulletType14(float x, float y, float vx, float vy, float angle, int side, AI* owner, AI* shooter);
// Projectiles of the crew weapons: (x, y) in world coordinates, the velocity,
// the angle, the firing car's side, the firing car and the shooter, then the
// spawner's own flags. Each takes the first free of the 512 projectile slots
// and does nothing when all are live.
void SpawnBulletType0(float x, float y, float vx, float vy, float angle, int side, AI* owner, AI* shooter);
void SpawnBulletType0Silent(float x, float y, float vx, float vy, float angle, int side, AI* owner, AI* shooter);
void SpawnBulletType1(float x, float y, float vx, float vy, float angle, int side, AI* owner, AI* shooter, bool upgraded);
void SpawnBulletType2(float x, float y, float vx, float vy, float angle, int side, AI* owner, AI* shooter, bool upgraded, bool quiet);
void SpawnBulletType2Quiet(float x, float y, float vx, float vy, float angle, int side, AI* owner, AI* shooter);
void SpawnBulletType3(float x, float y, float vx, float vy, float angle, int side, AI* owner, AI* shooter);
void SpawnBulletType4(float x, float y, float vx, float vy, float angle, int side, AI* owner, AI* shooter, bool upgraded);
void SpawnBulletType7(float x, float y, float vx, float vy, float angle, int side, AI* owner, AI* shooter, bool upgraded);
void SpawnBulletType8(float x, float y, float vx, float vy, float angle, int side, AI* owner, AI* shooter, bool flag);
void SpawnBulletType9(float x, float y, float vx, float vy, float angle, int side, AI* owner, AI* shooter, bool upgraded);
void SpawnBulletType10(float x, float y, float vx, float vy, float angle, int side, AI* owner, AI* shooter);
void SpawnBulletType13(float x, float y, float vx, float vy, float angle, int side, AI* owner, AI* shooter, int flag);
void SpawnBulletType13Looped(float x, float y, float vx, float vy, float angle, int side, AI* owner, AI* shooter, int flag);
void SpawnBulletType13Silent(float x, float y, float vx, float vy, float angle, int side, AI* owner, AI* shooter, int flag);
void SpawnBulletType16(float x, float y, float vx, float vy, float angle, int side, AI* owner, AI* shooter);
void SpawnBulletType21(float x, float y, float vx, float vy, float angle, int side, AI* owner, AI* shooter, int frame);
void SpawnBulletType22(float x, float y, float vx, float vy, float angle, int side, AI* owner, AI* shooter);
void SpawnBulletType24(float x, float y, float vx, float vy, float angle, int side, AI* owner, AI* shooter);
void SpawnBulletType25(float x, float y, float vx, float vy, float angle, int side, AI* owner, AI* shooter);
void SpawnBulletType26(float x, float y, float vx, float vy, float angle, int side, AI* owner, AI* shooter, float strength);
void SpawnBulletType30(float x, float y, float vx, float vy, float angle, int side, AI* owner, AI* shooter);
void SpawnBulletType31(float x, float y, float vx, float vy, float angle, int side, AI* owner, AI* shooter);
void SpawnBulletType32(float x, float y, float vx, float vy, float angle, int side, AI* owner, AI* shooter);
void SpawnBulletType34(float x, float y, float vx, float vy, float angle, int side, AI* owner, AI* shooter);
void SpawnBulletType35(float x, float y, float vx, float vy, float angle, int side, AI* owner, AI* shooter);
void SpawnBulletType41(float x, float y, float vx, float vy, float angle, int side, AI* owner, AI* shooter);
// Thrown crew weapons: the flag is set when the thrower sits in an enemy car.
void SpawnBulletType5(float x, float y, float vx, float vy, float heading, int enemyFlag, AI* ownerCar, AI* shooter);
void SpawnBulletType6(float x, float y, float vx, float vy, float heading, int enemyFlag, AI* ownerCar, AI* shooter);
void SpawnBulletType11(float x, float y, float vx, float vy, float heading, int enemyFlag, AI* ownerCar, AI* shooter);
void SpawnBulletType12(float x, float y, float vx, float vy, float heading, int enemyFlag, AI* ownerCar, AI* shooter);
// The rocket soldier's sight line (never hits; opacity is its colour's alpha),
// his rocket and its trail.
void SpawnBulletType27(float x, float y, float vx, float vy, float heading, int side, AI* owner, AI* shooter,
                       float opacity);
void SpawnBulletType28(float x, float y, float vx, float vy, float heading, int side, AI* owner, AI* shooter);
void SpawnBulletType29(float x, float y, float vx, float vy, float heading, int side, AI* owner, AI* shooter);

// Back to "no type-8 sound yet" (the game state reset).
void ResetProjectileSpawnerState();

// ---- Shared with the spawners ----
// PlaySound / PlayOwnedSound; each request is told to the game's observer.
void PlayProjectileSound(int soundId, AI* owner);
void PlayProjectileOwnedSound(int soundId, AI* owner, bool loop);
void StopProjectileOwnedSound(int soundId, AI* owner);
// Section BULT of a saved trip: the live bullets.
void SerializeBullets();
