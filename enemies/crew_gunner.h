// The aiming controller of one enemy seat: where its crew member aims, when it
// may fire (its AimPattern and the 16-beat BurstPattern), the weapon's rate and
// which fire routine runs. Four per EnnemyCar, saved with the car.
#pragma once

#include <cstdint>

struct CrewGunner;
struct EnnemyCar;
struct Passenger;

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

  // Reset from the car's constructor.
  void Init();
  // Clears fields 1-4, fire allowed, the gate, the role, the burst clock, the shot
  // copy and the path; burst rate 1; pattern 0's update. Keeps the BurstPattern
  // and the side byte.
  void Reset();
  // One step of the seat (run while the car's weapon-jam timer is not running).
  void Update(EnnemyCar* car, Passenger* member, float dt, bool mayFire);
  // Streams fields 1-15 (123 bytes) and looks the update up again on load; a
  // pattern outside 0..93 loads as 0; a path count, cursor or waypoint out of
  // range or a non-finite clock fails the load.
  void Serialize();
  // Keeps the member's angles in 0..2 pi and turns its drawn heading.
  static void WrapAngles(CrewGunner* gunner, EnnemyCar* car, Passenger* member, float dt);
};

// Reset; a pattern above 93 becomes 38 (a negative one too); store; enter; cache.
void SetAimPattern(CrewGunner* gunner, int pattern);
void RollBurstPattern4(CrewGunner* gunner);
void RollBurstPattern8(CrewGunner* gunner);
void RollBurstPattern16(CrewGunner* gunner);

// The member's aim and body angles (kept in the crew record's first and third
// controller words).
float GetMemberAimAngle(const Passenger* member);
float GetMemberBodyAngle(const Passenger* member);
void SetMemberAimAngle(Passenger* member, float a);
void SetMemberBodyAngle(Passenger* member, float a);

// The per-second timer rate of a gunner's member: by attack phase on the turret
// models 80-84, 92 and 109, else by weapon and aim pattern; 0 when the timer
// does not grow. Sets *headingFollows when the drawn heading follows the aim.
// Weapon 61 readies every frame and is reported as a rate of -1.
float GetGunnerFireRate(int model, int bossPhase, int weapon, int aimPattern, bool* headingFollows);
bool IsTurretModel(int model);

// The first flag byte of the lead car's seat-1 gunner and whether that gunner
// runs AimPattern 89.
bool IsLeadGunnerFlagSet();
bool IsLeadGunnerAimPattern89();
// Whether the burst gate of a seat's gunner is closed.
bool IsEnemyBurstGateClosed(const EnnemyCar* car, int seat);

// ---- The aim patterns (enemies/aim_patterns.cpp) ----
// The enter function of a pattern (after the reset and the store) and its update.
void EnterAimPattern(CrewGunner* gunner, int pattern);
AimPatternUpdate GetAimPatternUpdate(int pattern);
