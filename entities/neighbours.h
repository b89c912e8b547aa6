// What the entities use of the driving, AI/effects and screens subsystems. Until
// those subsystems are built, world/, ai/ and screens/ keep minimal versions of
// these in their minimal_entities_*.cpp files.
#pragma once

#include <cstdint>

struct AI;
struct CarTemplate;
struct EnnemyCar;
struct Rect;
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
// Queues one sprite (colour 1, centred) into the shared sprite batch.
void PushSpriteBatch(TextureRecord* texture, float x, float y, float angle);

// One chunk effect thrown off an entity (from its corner or its centre).
void SpawnChunkEffect(AI* entity, bool fromCorner);

// ---- Waves, shuffle bags and weapon draws (world/) ----
bool IsTruckWave();
int DrawAimPattern(int seatClass);
int DrawAimPatternBag64();
int DrawDrivePatternBag44();
int DrawDrivePatternBag67();
int DrawRangedWeaponId();
int DrawMeleeWeaponId();
// Shuffles the first `count` ids in place: each swapped with the one at rand() % count.
void ShuffleCountedIds(int32_t* ids, int32_t count);
double GetStageTime();
int GetMoney();
int GetDrivingFrameCount();
void ResetEnemySlotFlags(int slot);
// Fills the shared table of 256 random ints with fresh values.
void RefillRandomTable();
// The first enemy slot 1..7 whose car is wrecked below the screen gets a model-98
// escort at the top edge.
void DeployCarAtTopEdge();

// ---- Effects and projectiles of the enemy cars (ai/) ----
struct Passenger;
void SpawnBlast(float x, float y, float dx, float dy);
void SpawnBulletImpact(AI* car, float dx, float dy, bool attached, bool large);
void SpawnPuffOnSprite(AI* object, float x, float y);
void SpawnBulletType10(float x, float y, float vx, float vy, float angle, int side, CarTemplate* car, AI* member);
void SpawnBulletType13Silent(float x, float y, float vx, float vy, float angle, int side, CarTemplate* car,
                             AI* member, int flag);
void SpawnMuzzleFlash5(Passenger* member, float angle, float dx, float dy);
