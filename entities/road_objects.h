// The road objects of the AI family and the projectile. Their behaviour
// (updates, contacts, spawns, saves) belongs to the road-object and projectile
// code; until that is built, minimal_road_objects.cpp holds the least of it.
// What is fixed here is each class's place in the family, its kind and its
// embedded crew records, which decide the AiTable indexes of start-up.
#pragma once

struct TextureRecord;
#include "entities/ai.h"
#include "entities/passenger.h"

struct Junk : AI_HIT {
  Junk() { kind = kEntityJunk; }
  // A wave junk piece of a random look (n is ignored).
  void SpawnRandom(float x, float y, int n, float driftX, float driftY);
  // Blast debris (looks 12-15) and wreck debris (looks 18-29).
  void SpawnWithLook(float x, float y, int look, float driftX, float driftY);
  void Update(float dt) override;
  void OnContact(AI* other) override;
  static void LoadTextures();  // 60 rows
};
struct PotHole : AI_HIT {
  PotHole() { kind = kEntityPotHole; }
  void Spawn(float x, float y, int look);
  void Update(float dt) override;
  void OnContact(AI* other) override;
  static void LoadTextures();  // 10 rows
};
struct Truck : AI {
  Truck() { kind = kEntityTruck; }
  void SpawnRandom(float x, float y);
  void Update(float dt) override;
  void OnContact(AI* other) override;
  static void LoadTextures();  // 25 rows
};
struct Oil : AI {
  Oil() { kind = kEntityOil; }
  void Spawn(float x, float y, int look);
  void Update(float dt) override;
  void OnContact(AI* other) override;
  static void LoadTextures();  // 4 rows
};
struct Pedestrian : AI {
  Pedestrian() { kind = kEntityPedestrian; }
  void Spawn(float x, float y, int motion, int forcedLook);
  void Update(float dt) override;
  void OnContact(AI* other) override;
  static void LoadTextures();  // 31 rows
};
struct RPG : AI {
  RPG() { kind = kEntityRpg; }
  void Spawn(float x, float y, int firePattern);
  void Update(float dt) override;
  void OnContact(AI* other) override;
  static void LoadTextures();  // 5 rows
};
struct SuicideBomber : AI {
  SuicideBomber() { kind = kEntitySuicideBomber; }
  void Spawn(float x, float y, int runType, int flag);
  void Update(float dt) override;
  void OnContact(AI* other) override;
  static void LoadTextures();  // 7 rows
};
// A motorbike and its two riders (the bike, then the riders take their indexes).
struct Moto : AI {
  Passenger riders[2];
  Moto() { kind = kEntityMoto; }
  void Spawn(float x, float y, int gunnerPattern, int flag);
  void Update(float dt) override;
  void OnContact(AI* other) override;
  static void LoadTextures();  // 2 rows
};
// A gyrocopter and its pilot.
struct Gyro : AI {
  Passenger pilot;
  Gyro() { kind = kEntityGyro; }
  void Spawn(float x, float y, int flightPattern, int flag);
  void Update(float dt) override;
  void OnContact(AI* other) override;
  static void LoadTextures();  // 2 rows
};
// Its constructor leaves the kind at the 0 of static storage.
struct Mine : AI {
  Mine() {}
  void Spawn(float x, float y, int flag);
  void Update(float dt) override;
  void OnContact(AI* other) override;
  static void LoadTextures();  // 2 rows
};
// The projectile: its update and contact do nothing (the projectile pass moves
// and resolves the shots).
struct Bullets : AI {
  AI* ownerCar = nullptr;  // the car that fired, null for none
  AI* shooter = nullptr;   // the shooting crew member, null for none
  int32_t shooterSide = 1;  // the owner car's side: 0 for the player's side
  Bullets() { kind = kEntityBullets; }
  void Update(float) override {}
  void OnContact(AI*) override {}
};

// A fixed pool: every element constructed in index order, then the use counter 0.
template <typename T, int N>
struct EntityPool {
  static constexpr int kCapacity = N;
  T items[N];
  int32_t used = 0;
};

// The motorbike's ground shadow (the car shadows of models 73 and 108 use it).
TextureRecord* GetMotoShadowTexture();
