// What the entities use of the driving, AI/effects and screens subsystems. Until
// those subsystems are built, world/, ai/ and screens/ keep minimal versions of
// these in their minimal_entities_*.cpp files.
#pragma once

#include <cstdint>

struct AI;
struct CarTemplate;
struct EnnemyCar;
struct Rect;
struct Sprite;
struct TextureRecord;

// ---- Driving (world/) ----
// The enemy car slot 0..7 that the per-car code is working on.
int GetCurrentEnemyIndex();
// Makes a slot current (values outside 0..7 are ignored) and returns its car.
EnnemyCar* SelectEnemyCar(int slot);
EnnemyCar* GetCurrentEnemyCar();
// Counts a kill of the given VictimKind (3 enemy crew, 7 the player's crew).
void RegisterKill(int kind, AI* victim);
// Lays an oil slick at a point in world coordinates.
void SpawnOilSlickAt(float x, float y);
// Money: with the seat-count flag the amount is scaled by the money and seat
// factors and the sum is not clamped.
int AddMoney(int32_t amount, bool bySeats);
// A burst of loot particles at the object (or from the screen's corner).
void SpawnLootBurst(AI* object, bool fromCorner);
// Closed-interval overlap on both axes; an all-zero rectangle overlaps nothing.
bool RectOverlaps(const Rect& a, const Rect& b);
// The seat modules' kill bonuses, debris and blast junk at a world point.
void SpawnExplosionAt(float x, float y);
// The sprite lists of this frame: ground (under the cars), middle (between the
// car layers) and top (above all but the fade and the HUD); a full list drops it.
void PushGroundSprite(Sprite* sprite);
void PushMidSprite(Sprite* sprite);
void PushTopSprite(Sprite* sprite);

// ---- The enemy car's driver and gunners (ai/) ----
// The DrivePattern in force and the driver's level (models 100 and 102 ignore
// hull hits while it is below 1).
int GetEnemyDrivePattern(const EnnemyCar* car);
float GetEnemyDriverLevel(const EnnemyCar* car);
// Whether the burst gate of a seat's gunner is closed.
bool IsEnemyBurstGateClosed(const EnnemyCar* car, int seat);

// ---- Stops (stops/) ----
// Called in the arcade game type when an enemy crew member is killed.
void OnArcadeCrewKill();

// ---- Screens (screens/) ----
// The victims list and the name tables.
void AddVictim(const char* firstName, const char* lastName, int victimKind);
const char* RandomFemaleFirstName();
const char* RandomMaleFirstName();
const char* RandomSurname();
const char* RandomFemaleNickname();
const char* RandomMaleNickname();
const char* RandomMascotName(int mimic);

// ---- Effects (ai/) ----
void SpawnFlyingPiece(TextureRecord* texture, float x, float y, bool playerCar, float chromaU, float chromaV);
void SpawnCrewKilledEffect(AI* member);
void SpawnDebrisPart(float x, float y, int part, bool playerCar);
void SpawnCrewDebrisPart(float x, float y, int part, bool playerCar);
void SpawnDebrisPartSlow(float x, float y, int part, bool playerCar);
void SpawnSmokePuff(float x, float y);
void SpawnSparks(float x, float y);
void SpawnHullShard(CarTemplate* car, float dx, float dy, int flag);
void SpawnBloodBurstA(float x, float y, float vx, float vy);
void SpawnBloodBurstB(float x, float y, float vx, float vy);
void SpawnExplosion(float x, float y, float vx, float vy);
void SpawnSeatBurst(CarTemplate* car, const Rect& rect);
// Projectiles of the road objects (world coordinates; side is the shooter's
// side, owner the object that fired and shooter its crew member or null).
void SpawnBulletType0(float x, float y, float vx, float vy, float heading, int side, AI* owner, AI* shooter);
void SpawnBulletType2(float x, float y, float vx, float vy, float heading, int side, AI* owner, AI* shooter,
                      bool soundFlag, bool ownedFlag);
// The rocket soldier's sight line: never hits; opacity is its colour's alpha.
void SpawnBulletType27(float x, float y, float vx, float vy, float heading, int side, AI* owner, AI* shooter,
                       float opacity);
void SpawnBulletType28(float x, float y, float vx, float vy, float heading, int side, AI* owner, AI* shooter);
void SpawnBulletType29(float x, float y, float vx, float vy, float heading, int side, AI* owner, AI* shooter);
void SpawnMuzzleFlash11(AI* owner, float heading, float offsetX, float offsetY);
void SpawnRpgMuzzleFlash(float x, float y, float heading);
void SpawnExplosionFlash(AI* object, int flag);
void SpawnBigExplosion(AI* object, int flag);
void SpawnBloodSplat(float x, float y);
void SpawnBloodDrop(float x, float y, float vx, float vy);
void SpawnDust(float x, float y, float vx, float vy, int variant);
void SpawnEffectSet31(float x, float y, float vx, float vy, CarTemplate* car);
// Queues one sprite (colour 1, centred) into the shared sprite batch.
void PushSpriteBatch(TextureRecord* texture, float x, float y, float angle);

// One chunk effect thrown off an entity (from its corner or its centre).
void SpawnChunkEffect(AI* entity, bool fromCorner);
