// What the engine needs from the entities subsystem (the cars, crews and road
// objects). The engine declares it; the game's cars/ and
// road_objects/ folders implement it.
#pragma once

// Sets the player car's timers and boost (the game's state reset clears them).
void SetPlayerCarTimers(float weaponJamTimer, float fireTimer, bool boost);

// The player car's CarModel and its health fraction (lowest hull zone health over
// the maximum zone health), read by the car speed factors (GetTuningByKind, cars/car_speed.h).
int GetPlayerCarModel();
float GetPlayerCarHealthFraction();
void SetPlayerCarModel(int carModel);
void SetPlayerCarHealthFraction(float fraction);

// The player car has a gunner (the aim cursor shows it).
bool PlayerCarHasGunner();

// Save sections of the cars and crews (tags GLBL, GLB2, CARS).
void SaveHitSpots();
void SaveCrewGlobals();
void SaveVehicleSurfaces();

// Read by the audio module: the x (screen units) of an AI object's sprite, which
// pans the sounds it owns, and a wreck test of the car in an enemy slot 0..7 that
// only reads the car (the tutorial trip's playlist rule).
struct AI;
float GetAiSpriteX(const AI* ai);
bool IsCarSlotWrecked(int slot);

// Saves a bare sprite in the save stream (texture reference, position, flag bits
// 0-5, colours, pivot, rotation) in both directions; the chroma weights become 0.
struct Sprite;
void SaveSprite(Sprite* sprite);
