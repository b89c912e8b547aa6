// The records an enemy car embeds: its driver (AIDriver) and the aiming
// controller of each of its four seats (CrewGunner), as plain data, with the
// plain readers the car code, the car drawing and the road use
// (cars/driver_records.cpp). The car records hold them by value, so they sit
// with the cars; what the records do (the driver's step, the drive and aim
// patterns, their save streams) is the enemies' own, free functions declared
// in enemies/enemy_driver.h and enemies/crew_gunner.h. The cached pattern
// functions take the enemy car, which is named here only for their type.
#pragma once

#include <cstdint>

struct AIDriver;
struct CrewGunner;
struct EnemyCarRecord;
struct EnnemyCar;
struct Passenger;

// The enemy driver: decides where its car wants to go each frame and moves it
// there. It runs one DrivePattern (0..67) at a time, a pair of plain functions
// (enter once, update every frame); around the pattern it swaps patterns on
// crew loss, road edge, stalemate and the player's wreck, steers out of blocked
// lanes, keeps a trail of the player's positions and smooths every steering
// request through a ring of the last 16.
struct AIDriver;
using DrivePatternUpdate = void (*)(AIDriver* driver, EnnemyCar* car, float dt);

inline constexpr int kTrailLength = 64;
inline constexpr int kMoveRingLength = 16;
inline constexpr int kWaypointCapacity = 64;

// Drive patterns that rules outside their own handlers ask about.
inline constexpr int kDriveOffPattern = 49;   // rolls off the bottom of the road
inline constexpr int kMirrorCarPattern = 62;  // the mirror car: drives the point mirrored through the centre

// Indexes of AIDriver::flags.
enum AIDriverFlag {
  kDriverFlagCrewRule = 0,       // the crew rule has fired (once per car)
  kDriverFlagEdgeRetreat = 1,    // the edge retreat has fired (once per car)
  kDriverFlagShock = 2,          // pattern 56 shock
  kDriverFlagWreckedPlayer = 3,  // the wrecked-player rule ran since the last pattern change
  kDriverFlagFlash = 4,          // pattern 56 flash: the player's crew aims at this car
  kDriverFlagWeaponSwap = 5,     // a boss weapon swap is under way
  kDriverFlagLaneSteering = 6,   // the lane check asks for the lane target this frame
};

// Fields 1-38 are saved in this order (1,073 bytes); the cached update function
// is looked up again after a load.
struct AIDriver {
  int32_t pattern = 0;                      // DrivePattern 0..67
  float desiredMove[2] = {};                // the (dx, dy) asked for; the smoothed move after steering
  float target[2] = {};                     // the point the pattern steers to
  float moveRing[kMoveRingLength][2] = {};  // the last 16 desired moves
  float rememberedPlayer[2] = {};           // pattern 52's snapshot of the player's position
  int32_t trailCursor = 0;                  // newest trail sample, 0..63
  int32_t ringCursor = 0;                   // next ring entry, 0..15
  float trailClock = 0.0f;                  // seconds since the last trail sample
  float trail[kTrailLength][2] = {};        // the player car's positions, one per 0.1 s
  float steeringGain = 4.0f;                // multiplies every move
  float stalemateTravel = 0.0f;
  float stalemateClock = 0.0f;
  float ownHealthAtCheck = 0.0f;
  float playerHealthAtCheck = 0.0f;
  float playerCrewHealthAtCheck = 0.0f;
  float stalematePeriod = 4.0f;             // 4..8 s
  float kindClock = 0.0f;                   // periodic re-pick of models 22-25, 98 and 106
  uint8_t scriptFlag = 0;                   // pattern 53's script; read by the gunners
  float spareFloat = 0.0f;
  float circlePhase = 0.0f;                 // pattern 50; pattern 56's second clock
  float curvePhases[4] = {};                // phase x, step x, phase y, step y (patterns 4-10)
  float curvePeriods[2] = {1.0f, 1.0f};     // x and y curve periods, 4..16
  uint8_t axisFlag = 0;                     // patterns 53 and 54; read by the gunners
  int32_t subState = 0;                     // script step of the scripted and boss patterns
  int32_t lastChoice = 0;                   // pattern 63's last branch; pattern 64's drop count
  float patternClock = 0.0f;                // seconds in the current script step
  int32_t waypointCursor = 0;
  int32_t waypoints[kWaypointCapacity] = {};  // PathPoints indexes
  int32_t waypointCount = 0;
  uint8_t flags[7] = {};                    // AIDriverFlag
  float laneTargetX = 0.0f;                 // x of the lane chosen by the lane check
  float mineClock = 0.0f;                   // models 52-55's mines; pattern 67's last bomber time
  float spareValue = 1.0f;                  // 1..3, drawn at reset
  float weaponSwapBlend = 1.0f;             // boss weapon swaps; models 100 and 102 ignore hull hits below 1
  float bossWear = 0.8f;                    // pattern 63; the offset of model 100's core part
  float mountExtension[4] = {0.0f, 0.05f, 0.1f, 0.15f};  // blade mounts of models 100 and 102, 0..1
  float edgeClock = 0.0f;                   // time spent at the road edge
  int32_t spareWord = 0;
  DrivePatternUpdate update = nullptr;      // not saved

  // The trail sample k back from the newest, (cursor - k) mod 64.
  void GetTrailSample(int k, float* x, float* y) const;
};

// AimPattern 0..93.
inline constexpr int kAimPatternCount = 94;
// One aim pattern's update: aims the member and usually sets fire allowed.
using AimPatternUpdate = void (*)(CrewGunner* gunner, EnnemyCar* car, Passenger* member);

struct CrewGunner {
  int32_t aimPattern = 0;          // 1. AimPattern 0..93
  float orbitAngle = 0.0f;         // 2. stepping angle of the circling aims
  float pathClock = 0.0f;          // 3. time on the current waypoint; pattern 83's spot clock
  float rerollClock = 0.0f;        // 4. time toward model 98's next pattern
  uint8_t fireAllowed = 0;         // 5. the pattern (or the burst gate) lets the member fire;
                                   //    model 30's seat-1 byte also works its shield
  uint8_t side = 0;                // 6. pattern 81's random side
  uint8_t burstGating = 0;         // 7. the BurstPattern decides whether fire is allowed
  int32_t orderNumber = 0;         // 8. role 0..2 among the car's synchronised gunners
  uint8_t burstPattern[16] = {};   // 9. on/off beats
  float burstRate = 1.0f;          // 10. beats per second
  float burstClock = 0.0f;         // 11. beat position
  int32_t lastPlayerShotCount = 0; // 12. pattern 89's copy of the player car's shot counter
  int32_t pathCursor = 0;          // 13. 0..15 into the path list
  int32_t pathList[16] = {};       // 14. PathPoints indexes
  int32_t pathCount = 0;           // 15. entries used
  AimPatternUpdate update = nullptr;  // cached, not saved
};

// ---- What the car code, the drawing and the road read of the records ----
// The DrivePattern in force and the driver's weapon-swap blend (models 100 and 102 ignore
// hull hits while it is below 1).
int GetEnemyDrivePattern(const EnemyCarRecord* car);
float GetEnemyDriverLevel(const EnemyCarRecord* car);
// Whether the burst gate of a seat's gunner is closed.
bool IsEnemyBurstGateClosed(const EnemyCarRecord* car, int seat);
// Whether the car's driver makes it the player crew's forced target (they aim
// at it and fire as if the trigger were held).
bool IsEnemyForcedTarget(const EnemyCarRecord* car);
// What the car drawing reads of the driver: the second level (model 100's core
// offset), the extent of disc pair 0..3 (models 100 and 102), the script step
// (model 34's overlay) and the pattern clock (model 107's flash).
float GetEnemyDriverSecondLevel(const EnemyCarRecord* car);
float GetEnemyDriverDiscExtent(const EnemyCarRecord* car, int pair);
int GetEnemyDriverSubState(const EnemyCarRecord* car);
float GetEnemyDriverClock(const EnemyCarRecord* car);
// The current enemy car's driver has its pattern-56 shock flag set and its pattern clock below 0.5.
bool IsCurrentEnemyDriverFlagged();
