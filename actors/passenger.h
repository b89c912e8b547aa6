// A crew member: the driver or a gunner of a car, a motorbike rider, a
// gyrocopter pilot or a passenger offered at a stop. The crew character sprites,
// the crew wound surfaces, the crew character deck and the crew save section.
#pragma once

#include <cstdint>

#include "actors/ai.h"
#include "engine/render/paint_surface.h"

struct TextureRecord;

// CharacterId 0..35; 36 is an empty seat.
inline constexpr int kCharacterCount = 36;
inline constexpr int kEmptySeatCharacter = 36;
inline constexpr int kCrewPoseCount = 49;
// WeaponId 0..67; 68 is none.
inline constexpr int32_t kNoWeapon = 68;
// The turret weapons: a car's built-in weapon, or a turret gunner's.
inline constexpr int32_t kQuadTurretGun = 62;   // four barrels, two firing at a time
inline constexpr int32_t kTwinTurretGun = 63;   // two barrels firing in turn
inline constexpr int32_t kTurretGun = 64;       // one barrel
inline constexpr int32_t kTurretBlade = 65;     // a spinning blade that cuts what it touches
inline constexpr int32_t kSideGuns = 66;        // fires broadside out of the car's flagged side
inline constexpr int32_t kTurretWeaponCount = 5;

// A crew animation clock.
struct Clock {
  float value = 0.0f;
  float rate = 1.0f;
  float end = 1.0f;
  float previous = 0.0f;
  const int32_t* table = nullptr;  // pose offsets by the integer part of value
  uint8_t loop = 0;
  uint8_t done = 0;

  // previous := value; value += rate x dt; a looping clock wraps below its end
  // (an end that is not positive stops it at 0 rather than looping forever), a
  // one-shot clock stops at end - 1 and sets done.
  void Step(float dt);
};

// The three frame tables of the crew clocks (A: two-step loops, B: strikes,
// C: the throw), four words each, consecutive in memory; saves store a clock's
// table as its byte offset from table A.
extern const int32_t kCrewFrameTables[3][4];

// Streams clock, rate, end and previous value, the table as its byte offset
// from `base` (-1 for none), then the loop and done bytes. On load a table
// offset other than -1 or the start of one of `tableCount` four-word tables, a
// non-finite number, or an end that is not positive while a table or the loop
// is set, fails the load.
void SaveSpriteAnimation(Clock* clock, const int32_t* base, int tableCount);

struct Passenger : AI {
  int32_t stats[4] = {0, 0, 0, 0};
  float health = 0.0f;
  float previousHealth = 0.0f;
  float maxHealth = 0.0f;
  int32_t character = kEmptySeatCharacter;
  int32_t seatNumber = 0;  // seat 0..3; bit 2 hides the member
  uint8_t holdSpare = 0;
  uint8_t item57Flag = 0;
  uint8_t gibbed = 0;
  uint8_t remains = 0;
  uint8_t faceVariant = 0;  // which of the character's two HUD faces (0 or 1); kept by a reset
  uint8_t counted = 0;      // the member's loss has been registered
  uint8_t stateByte2 = 0;
  // Has been through one laboratory experiment (crew cards then show the name
  // prefix). The laboratory's save section keeps it for the subject and the
  // player's crew.
  uint8_t experimented = 0;
  int32_t lastHitWeapon = kNoWeapon;
  int32_t weapon = kNoWeapon;
  int32_t spareWeapon = kNoWeapon;
  int32_t upgradeLevel = 0;  // low byte damage steps, second byte speed steps
  PaintSurface* woundSurface = nullptr;
  float weaponTimer = 0.0f;
  int32_t shotCounter = 0;
  uint8_t stateBytes[7] = {};  // [0] strikeFacing, [1..6] sound latches
  float aimAngles[2] = {};     // reachClock, strikeOffset
  float controlA = 0.0f;
  int32_t controlB = 0;
  float controlC = 0.0f;
  int32_t repairZone = -1;
  int32_t patientSeat = -1;
  float repairTimer = 0.0f;
  float medicTimer = 0.0f;
  Clock clocks[7];
  float extra[3] = {};  // extra[1] is the mimic value
  const char* firstName = nullptr;
  const char* secondName = nullptr;
  const char* namePrefix = nullptr;
  int32_t serial = 0;

  Passenger();
  Passenger(const Passenger&) = default;
  Passenger& operator=(const Passenger&) = default;

  void Reset() override;
  void Update(float dt) override;
  void OnContact(AI* other) override;

  float GetMimicValue() const { return extra[1]; }
  void SetMimicValue(float v) { extra[1] = v; }

  void InitClocks();
  void RollName();
  float GetDamageFactor() const;
  bool HasWeapon53to60() const;
  int GetTrait(int t) const;
  void ApplyWoundSurface(bool clear);
  void Save();

  static void LoadTextures();
  static void WhitenCrewSurfaces();

 protected:
  bool IsLoadedIdentityValid(int32_t index, int32_t loadedKind) const override;
};

// The five name prefixes, 20 bytes each: "Uber", "Super", "Ultra", "Duper", "Mega".
extern const char NamePrefix[5][20];

// Traits 0..3 of a character: -1, 0 or +1; 0 for a character outside 0..35.
int GetCharacterTrait(int character, int t);
void RollCharacterName(const char** first, const char** second);
// The crew sprite of a pose; character 35 is drawn as the character its mimic
// value names. The fallback texture outside the table or where no picture exists.
TextureRecord* GetCharacterSprite(int pose, int character, const Passenger* member);
bool CharacterHasPose(int character, int pose);
TextureRecord* GetCrewPropTexture(int i);
TextureRecord* GetCrewBlankTexture();
TextureRecord* GetCrewFallbackTexture();
PaintSurface* GetPlayerCrewSurface(int seat);
PaintSurface* GetEnemyCrewSurface(int seat);
int GetDriverCharacterForModel(int model);
// The wound surfaces of the crews: the player's four, then 8 enemy cars x 4.
PaintSurface* GetCrewSurface(int i);
inline constexpr int kCrewSurfaceCount = 4 + 32;

// The crews' 36 wound surfaces (paint-surface registry indexes 47..82). The set
// is constructed at start-up with the game's other long-lived objects, at its
// step of trip/start_up_order.h (actors/crew_surfaces.cpp).
struct CrewSurfaceSet {
  PaintSurface player[4];
  PaintSurface enemy[32];  // car k's seat s at 4k + s
};
extern CrewSurfaceSet CrewSurfaces;

struct CrewCharacterDeck {
  static void Shuffle();
  static int Draw();
  static int GetDrawPosition();
  static int GetEntry(int i);
};

// Every crew wound surface whitened and flagged for the upload.
void UploadCrewSurfaces();
// The crew save section GLB2: the deck, then the pixels of the 36 crew surfaces.
void SaveCrewGlobals();
// The number of Passenger objects constructed so far (the serial counter).
int GetPassengerSerialCounter();
