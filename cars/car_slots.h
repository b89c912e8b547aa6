// The trip's car slots: the player's car and the current enemy slot's car, the
// rules of the trip that read a car (the stage's end, the seat-scaled rewards,
// finished cars, the S.W.! stop) and the loot a kill throws off. The trip record
// they read and write is trip/trip_state.h's. IsTutorialTrip is declared here for
// the game and in engine/game_interface.h for the engine. The effects, below this
// folder, read the slot model and the tutorial trip through the game's events
// (trip/game_events.h).
#pragma once

#include <cstdint>

struct AI;
struct EnemyCarRecord;
struct PlayerCar;

PlayerCar* GetPlayerCar();
// The CarModel of the car in slot 0..8 (slot 8 is the player car), 0 outside.
int GetCarSlotModel(int slot);
// The tutorial trip: the tutorial car on its first two stages (the engine's
// call too, engine/game_interface.h).
bool IsTutorialTrip();
// Makes a slot current (values outside 0..7 are ignored) and returns its car.
EnemyCarRecord* SelectEnemyCar(int slot);
EnemyCarRecord* GetCurrentEnemyCar();
// The current enemy car's x and its y less the road scroll.
float GetCurrentEnemyX();
float GetCurrentEnemyWorldY();
// Every car of the stage (slots below the enemy count) is wrecked and lies
// wholly below the screen.
bool AreEnemiesGone();
// The next stage: the stage number goes up and the player's seats are refreshed.
void AdvanceStage();
// Marks the player's car type as finished in the progress summed over all trips.
void SetCarFinished();

// Pays or charges money. Returns the money after the change.
int AddMoney(int32_t amount, bool bySeats);

// Chunk effects thrown off a killed entity, by its kind.
void SpawnLootBurst(AI* entity, bool fromCorner);

// The roulette stop may show as the S.W.! stop: a region is reached and the
// player's car and crew can take part.
bool IsSwStopAvailable();
