// The road objects of the AI family and the projectile. Their behaviour
// (updates, contacts, spawns, saves) is in road_objects_*.cpp and the projectile
// code (effects/, road/). What is fixed here is each class's place in the family, its kind and its
// embedded crew records, which decide the AiTable indexes of start-up.
#pragma once

struct TextureRecord;
#include "actors/ai.h"
#include "actors/passenger.h"
#include "cars/road_object_pictures.h"

// The road objects' animation frame tables (four words each; saves store an
// animation's table as its byte offset from the first table of its class).
// Pedestrian: walking frames, then dying frames (padded with the last frame).
extern const int32_t kPedestrianFrameTables[2][4];
extern const int32_t kRpgDyingFrames[4];
extern const int32_t kBomberRunFrames[4];

struct Junk : AI_HIT {
  // AI_HIT words: playerTouch, enemyTouch, one unread word, then lastToucher.
  AI* lastToucher = nullptr;
  float velocityX = 0.0f;
  float velocityY = 0.0f;
  int32_t look = 0;  // 0..29
  int32_t hitCount = 0;

  Junk() { kind = kEntityJunk; }
  // A wave junk piece of a random look (n is ignored).
  void SpawnRandom(float x, float y, int n, float driftX, float driftY);
  // Blast debris (looks 12-15) and wreck debris (looks 18-29).
  void SpawnWithLook(float x, float y, int look, float driftX, float driftY);
  // A harmless piece (look 16) at a random heading.
  void SpawnHarmless(float x, float y);
  void Update(float dt) override;
  void OnContact(AI* other) override;
  // AI part, drift, look and hit count. A look outside 0..29 fails the load.
  void Save();
  static void LoadTextures();  // 60 rows

 private:
  void Place(float x, float y, int look, float driftX, float driftY);
};
struct PotHole : AI_HIT {
  // The road scroll at the last rough contact.
  float rumbleScroll = 0.0f;

  PotHole() { kind = kEntityPotHole; }
  void Spawn(float x, float y, int look);
  void Update(float dt) override;
  void OnContact(AI* other) override;
  // A rough-patch piece (looks 4, 5 and 6).
  bool IsRoughLook() const;
  void Save();
  static void LoadTextures();  // 10 rows
};
struct Truck : AI {
  float speed = 0.0f;
  float startX = 0.0f;
  float pushX = 0.0f;
  float pushY = 0.0f;
  float turretBaseHeading = 0.0f;
  float turretHeading = 0.0f;
  float turretPeriod = 0.0f;
  float turretTimer = 0.0f;
  uint8_t letsShotsPass = 0;
  Sprite turretSprite;
  Sprite leftWheel;
  Sprite rightWheel;

  Truck() { kind = kEntityTruck; }
  void SpawnRandom(float x, float y);
  void SpawnTurret(float x, float y);
  void SpawnLook15(float x, float y);
  void SpawnLook16to19(float x, float y);
  // The word with its low byte replaced by the truck's letsShotsPass byte.
  static int LetsShotsPass(int word, Truck* truck);
  // The truck's look 0..19 (by its texture), -1 for another texture.
  int GetLook() const;
  void Update(float dt) override;
  void OnContact(AI* other) override;
  void Save();
  static void LoadTextures();  // 25 rows
};
struct Oil : AI {
  float spinSign = 1.0f;
  uint8_t strong = 0;

  Oil() { kind = kEntityOil; }
  void Spawn(float x, float y, int look);
  void Update(float dt) override;
  void OnContact(AI* other) override;
  void Save();
  static void LoadTextures();  // 4 rows
};
struct Pedestrian : AI {
  int32_t motion = 0;  // 0 drifting, 1 standing, 2 crossing, 3 running across
  float velocityX = 0.0f;
  float velocityY = 0.0f;
  uint8_t reachedEdge = 0;
  int32_t look = 0;  // 0..4
  Clock walkAnimation;
  Clock dyingAnimation;

  Pedestrian() { kind = kEntityPedestrian; }
  void Spawn(float x, float y, int motion, bool forceLook);
  void Update(float dt) override;
  void OnContact(AI* other) override;
  // A look outside 0..4 or an animation out of its table fails the load.
  void Save();
  static void LoadTextures();  // 31 rows
};
struct RPG : AI {
  uint8_t fired = 0;
  float aimTimer = 0.0f;
  float fireDelay = 0.0f;
  int32_t pattern = 0;
  float velocityX = 0.0f;
  float velocityY = 0.0f;
  Clock dyingAnimation;

  RPG() { kind = kEntityRpg; }
  void Spawn(float x, float y, int pattern);
  void Update(float dt) override;
  void OnContact(AI* other) override;
  void Save();
  static void LoadTextures();  // 5 rows
};
struct SuicideBomber : AI {
  int32_t runType = 0;  // 0..3
  float velocityX = 0.0f;
  float velocityY = 0.0f;
  Clock runAnimation;
  uint8_t limitedBlast = 0;
  uint8_t weak = 0;
  Sprite vestSprite;

  SuicideBomber() { kind = kEntitySuicideBomber; }
  void Spawn(float x, float y, int runType, bool limitedBlast);
  void Update(float dt) override;
  void OnContact(AI* other) override;
  void Save();
  static void LoadTextures();  // 7 rows
};
// A motorbike and its two riders (the bike, then the riders take their indexes).
struct Moto : AI {
  uint8_t firstFrame = 1;
  uint8_t aimSide = 0;
  float velocityX = 0.0f;
  float velocityY = 0.0f;
  float age = 0.0f;
  float startX = 0.0f;
  Passenger rider;
  Passenger gunner;
  Sprite riderOverlay;
  Sprite gunnerOverlay;
  float previousX = 0.0f;
  float previousY = 0.0f;
  int32_t pattern = 0;

  Moto();
  void Spawn(float x, float y, int pattern, bool aimSide);
  void Update(float dt) override;
  void OnContact(AI* other) override;
  void UpdateRoadEdge(float dt);
  void SpawnSideSparks(bool leftSide);
  void FireGunner();
  void CheckDestroyed();
  void Save();
  static void LoadTextures();  // 2 rows
};
// A gyrocopter and its pilot.
struct Gyro : AI {
  uint8_t firstFrame = 1;
  uint8_t noSecondShot = 0;
  uint8_t fired = 0;
  float velocityX = 0.0f;
  float velocityY = 0.0f;
  float age = 0.0f;
  float startX = 0.0f;
  Passenger pilot;
  Sprite pilotOverlay;
  Sprite rotor;
  int32_t pattern = 0;
  float aimOffsetX = 0.0f;
  float aimY = 0.0f;

  Gyro();
  void Spawn(float x, float y, int pattern, bool noSecondShot);
  void Update(float dt) override;
  void OnContact(AI* other) override;
  void Save();
  static void LoadTextures();  // 2 rows
};
// Its constructor leaves the kind at the 0 of static storage.
struct Mine : AI {
  uint8_t strong = 0;
  Mine() {}
  void Spawn(float x, float y, bool strong);
  void Update(float dt) override;
  void OnContact(AI* other) override;
  void Save();
  static void LoadTextures();  // 2 rows
};
// The projectile record: its update and contact do nothing (the projectile pass
// moves and resolves the shots).
#include "effects/bullets.h"

// A dead pedestrian's or rocket soldier's two motion values := 0 (it stops
// where it lies).
void StopRoadObjectMotion(AI* object);
// Clears the pot-holes' shared rough-strip state (program start, tests).
void ResetPotHoleStrip();
