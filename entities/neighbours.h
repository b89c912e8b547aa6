// What the entities use of the driving, AI/effects and screens subsystems. Until
// those subsystems are built, world/, ai/ and screens/ keep minimal versions of
// these in their minimal_entities_*.cpp files.
#pragma once

#include <cstdint>

struct AI;
struct EnnemyCar;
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
// One chunk effect thrown off an entity (from its corner or its centre).
void SpawnChunkEffect(AI* entity, bool fromCorner);
