// What the entities use of the driving, AI/effects, screens and stops subsystems.
// Each is defined by the unit that owns it; a unit not built yet keeps the least
// of it in its minimal_<unit>.cpp stand-in. What a unit's own header declares is
// taken from there (the headers below), so each function has one declaration.
#pragma once

#include <cstdint>

#include "effects/effects.h"                  // the sprite batch, dust
#include "cars/cars.h"               // the current enemy driver's flag
#include "cars/arcade_rewards.h"       // dealing the pending seat items
#include "cars/pending_seat_entries.h"  // the pending seat items
#include "trip/name_tables.h"         // random names
#include "cars/victims_list.h"        // the victims list
#include "trip/car_model_decks.h"       // weapon draws
#include "road/encounter_director.h"    // the escort at the top edge, the random table
#include "trip/shuffle_bags.h"          // aim and drive pattern bags
#include "trip/trip_state.h"            // money, stage time, enemy slots, loot
#include "road/waves.h"                 // the truck wave
#include "road_objects/world_lists.h"           // mines, wreck debris, explosions

struct AI;
struct CarTemplate;
struct EnnemyCar;
struct Rect;
struct Sprite;
struct TextureRecord;

// ---- Driving (driving/, road/) ----
// The enemy car slot 0..7 that the per-car code is working on.
int GetCurrentEnemyIndex();
// Makes a slot current (values outside 0..7 are ignored) and returns its car.
EnnemyCar* SelectEnemyCar(int slot);
EnnemyCar* GetCurrentEnemyCar();
// Counts a kill of the given VictimKind (3 enemy crew, 7 the player's crew).
void RegisterKill(int kind, AI* victim);
// Closed-interval overlap on both axes; an all-zero rectangle overlaps nothing.
bool RectOverlaps(const Rect& a, const Rect& b);
// The sprite lists of this frame (ground, middle, top) are the driving screen's
// own: driving/driving_screen.h.


// ---- Screens (screens/) ----
// The tutorial's current step number.
int GetTutorialStepB();

// ---- Effects (effects/) ----
void SpawnFlyingPiece(TextureRecord* texture, float x, float y, bool playerCar, float chromaU, float chromaV);
void SpawnCrewKilledEffect(AI* member);
void SpawnDebrisPart(float x, float y, int part, bool playerCar);
void SpawnCrewDebrisPart(float x, float y, int part, bool playerCar);
void SpawnDebrisPartSlow(float x, float y, int part, bool playerCar);
void SpawnSmokePuff(float x, float y);
void SpawnSparks(float x, float y);
void SpawnBloodBurstA(float x, float y, float vx, float vy);
void SpawnBloodBurstB(float x, float y, float vx, float vy);
void SpawnExplosion(float x, float y, float vx, float vy);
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
// Muzzle flashes that follow an object (the gunner or the car) at an offset.
void SpawnMuzzleFlash2(AI* attached, float angle, float dx, float dy);
void SpawnMuzzleFlash3(AI* attached, float angle, float dx, float dy);
void SpawnMuzzleFlash4(AI* attached, float angle, float dx, float dy);
void SpawnMuzzleFlash5(AI* attached, float angle, float dx, float dy);
void SpawnMuzzleFlash6(AI* attached, float angle, float dx, float dy);
void SpawnMuzzleFlash7(AI* attached, float angle, float dx, float dy);
void SpawnMuzzleFlash9(AI* attached, float angle, float dx, float dy);
void SpawnMuzzleFlash11(AI* attached, float angle, float dx, float dy);
void SpawnMuzzleFlash12(AI* attached, float angle, float dx, float dy);
// A moving effect of the mount volleys; a blast with a random rotation.
void SpawnEffectSet31(float x, float y, float vx, float vy, CarTemplate* car);
void SpawnBlast(float x, float y, float dx, float dy);
// Melee effects attached to a car: at the rectangle's right or left edge when
// atEdge is set, else at its centre.
void SpawnMeleeSparksA(AI* car, const Rect& rect, bool rightEdge, bool atEdge, float angle);
void SpawnMeleeSparksB(AI* car, const Rect& rect, bool rightEdge, bool atEdge);
void SpawnMeleeHitEffect(AI* car, const Rect& rect, bool rightEdge, bool atEdge);
// A puff at a random point of the object's sprite.
void SpawnPuffOnSprite(AI* object);
// Projectiles and effects of the road objects: the rocket soldier's sight line
// (never hits; opacity is its colour's alpha), his rocket and its trail, the
// rocket's flash, and the blood of a run-over pedestrian.
void SpawnBulletType27(float x, float y, float vx, float vy, float heading, int side, AI* owner, AI* shooter,
                       float opacity);
void SpawnBulletType28(float x, float y, float vx, float vy, float heading, int side, AI* owner, AI* shooter);
void SpawnBulletType29(float x, float y, float vx, float vy, float heading, int side, AI* owner, AI* shooter);
void SpawnRpgMuzzleFlash(float x, float y, float heading);
void SpawnBloodSplat(float x, float y);
void SpawnBloodDrop(float x, float y, float vx, float vy);

// One chunk effect thrown off an entity (from its corner or its centre).
void SpawnChunkEffect(AI* entity, bool fromCorner);
// Wheel traces, burning, jamming and wreck effects of the cars.
void SpawnTyreTrack(float x, float y, int variant);
void SpawnTrailPuff(float x, float y, float vx, float vy);
void SpawnZoneDamageEffect(CarTemplate* car, float x, float y, float vx, float vy);
void SpawnFirePuff(float x, float y);
void SpawnJammedEffect(float x, float y);
void SpawnExplosionFlash(AI* object, int flag);
void SpawnBigExplosion(AI* object, int flag);
void SpawnPuffOnSprite(AI* object);

// Car drawing's effects: a shed mount part, the exhaust shots of models 9, 10
// and 103, the boost exhaust, and the effect textures of the hit spots and of
// the debris parts.
void SpawnRearExhaust(CarTemplate* car, float x, float y);
TextureRecord* GetFxTexture20(int i);
TextureRecord* GetFxTexture29(int i);

// ---- Effects of the enemy cars (effects/) ----
void SpawnBulletImpact(AI* car, float dx, float dy, bool attached, bool large);
// A puff at a point of the object's sprite.
void SpawnPuffOnSprite(AI* object, float x, float y);
