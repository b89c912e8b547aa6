// The AI class family: the root of every road entity and crew member, its global
// table and the small operations every entity shares.
//
// Every object of the family is static: it is built once during start-up
// construction and lives until exit. Its constructor gives it the next entry of
// the AiTable, and that index is the object's identity in the save file.
#pragma once

#include <cstdint>

#include "engine/render/sprite.h"

// The kind word of every object; contact reactions switch on it.
enum EntityKind : int32_t {
  kEntityMine = 0,  // a Mine's constructor never writes it: static storage leaves 0
  kEntityPedestrian = 1,
  kEntityRpg = 2,
  kEntityJunk = 3,
  kEntityOil = 4,
  kEntityPotHole = 5,
  kEntitySuicideBomber = 6,
  kEntityPlayerCar = 7,
  kEntityEnnemyCar = 8,
  kEntityTruck = 9,
  kEntityBullets = 10,
  kEntityPassenger = 11,
  kEntityMoto = 12,
  kEntityGyro = 13,
};

struct AI {
  int32_t tableIndex = 0;  // place in the AiTable: the identity in saves
  int32_t kind = 0;        // EntityKind
  uint8_t hit = 0;
  uint8_t flagA = 0;
  uint8_t flagB = 0;
  uint8_t dead = 0;
  uint8_t active = 0;
  float hitPoints = 0.0f;
  BoxedSprite widget;  // position, texture and box; its rotation is the heading

  // Registers the object: the next AiTable index, or index 0 (taking over entry
  // 0) once the table is full.
  AI();
  // Copies every field, the table index included, and leaves the table alone
  // (crew records are exchanged between seats by copying).
  AI(const AI&) = default;
  AI& operator=(const AI&) = default;
  virtual ~AI() = default;

  // Back to the initial state for reuse: state bytes cleared, active, tint reset.
  // Leaves kind, index, hit points, position and texture as they were.
  virtual void Reset();
  virtual void Update(float dt) = 0;
  virtual void OnContact(AI* other) = 0;

  float GetHeading() const { return widget.rotation; }
  void SetHeading(float h) { widget.rotation = h; }

  // Streams the AI part: index, kind, the five state bytes, hit points, sprite
  // and box. On load an index or kind other than this object's own (see
  // IsLoadedIdentityValid) or a non-finite number fails the load.
  void Save();

  // Keeps the sprite inside the road band 0.175..0.825 (judged on the entry x).
  void ClampToRoad();
  // Heading towards the player car.
  void FacePlayer();
  // Heading whose forward vector points along -(a, b).
  void FaceDirection(float a, float b);
  // The forward vector of h scaled by half the texture size (the unit vector
  // without a texture).
  void GetFrontEdgeOffset(float* x, float* y, float h) const;

  void PlayHurtSound();
  void PlayDyingCry();
  void PlayKnockdownSound();
  void PlayExplosionSound();
  void PlayRicochetSound();

 protected:
  // Whether a loaded table index may stand in this object's storage. Objects
  // keep their own index; crew records carry any crew record's index, since a
  // record's identity moves with its contents when seats are exchanged.
  virtual bool IsLoadedIdentityValid(int32_t index, int32_t loadedKind) const;
};

// Adds the four car levels.
struct AIWithStats : AI {
  int32_t stats[4] = {0, 0, 0, 0};
  // AI::Save, then the four levels.
  void Save();
};

// Contact bookkeeping for objects a car drives over.
struct AI_HIT : AI {
  AI* playerTouch = nullptr;
  AI* enemyTouch = nullptr;
  int32_t wordA = 0;  // use differs by class
  int32_t wordB = 0;
  void Reset() override;
};

// The global table of every AI object.
struct AiTable {
  static constexpr int kCapacity = 32768;
  // Null below 0, entry 0 from the capacity up, otherwise the entry (null where
  // nothing registered).
  static AI* Lookup(int index);
  static int GetCount();
  // Called by AI::AI only.
  static int32_t Register(AI* object);
};

// A fixed pool of entities (the road objects', the projectiles'): every element
// constructed in index order, then the use counter 0.
template <typename T, int N>
struct EntityPool {
  static constexpr int kCapacity = N;
  T items[N];
  int32_t used = 0;
};

// Heading whose forward vector points along +(a, b).
float HeadingAlong(float a, float b);
// The forward unit vector (sin h, -cos h) of heading h.
void AngleToVector(float* x, float* y, float h);
